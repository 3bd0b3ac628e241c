#pragma once
// One recording of a stage play: the seed the stage started with and the
// first player's input of every frame, direction bits and button bits each
// run-length encoded on its own (value i held for run i frames), so a frame
// whose input equals the previous one costs a counter increment.
#include <cstdint>

#include "data/Record.h"

class cReplayData : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    // Values of both streams first, then both run lists.
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;
    // A stream whose run list is not as long as its value list cannot be
    // played back: the read fails and names the lists.
    bool Read(cRecordReader& in) override;

    bool operator==(const cReplayData& other) const;

    uint32_t m_nSeed = 0;
    cVector<int16_t> m_anDir;
    cVector<int16_t> m_anBtn;
    // Frame counts, u32 on disk.
    cVector<int32_t> m_anDirRun;
    cVector<int32_t> m_anBtnRun;
};
