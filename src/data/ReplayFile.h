#pragma once
// A replay file ("user_data\rpl4\*.rpl4_698"): after the version header the
// stage exactly as a stage file stores it after its header (trailer
// included), the recording, and from version 173 on the play state at the
// stage start. The parts follow one another with nothing in between, so the
// file has no generic part of its own.
#include "data/Progress.h"
#include "data/ReplayData.h"
#include "data/StageData.h"

// The version from which a replay carries its start snapshot.
inline constexpr int kReplaySnapshotVersion = 173;

class cReplayFile : public cRecord {
public:
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;
    bool Read(cRecordReader& in) override;
    void Write(cRecordWriter& out) override;

    cStageData m_Stage;
    cReplayData m_ReplayData;
    cProgress m_Progress;
    bool m_bHasProgress = true;  // false after reading a file older than 173
};
