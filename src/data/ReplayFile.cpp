/*
 * Reads and writes a replay as records placed back to back: the stage, the recording and, from
 * kReplaySnapshotVersion on, the start snapshot.
 */
#include "data/ReplayFile.h"

#include "data/RecordStream.h"

void cReplayFile::VisitSections(cSectionVisitor& visitor, int nVersion) {
    visitor.Record("m_Stage", m_Stage);
    visitor.Record("m_ReplayData", m_ReplayData);
    if (nVersion >= kReplaySnapshotVersion) visitor.Record("m_Progress", m_Progress);
}

bool cReplayFile::Read(cRecordReader& in) {
    // Set from the read version, so callers can tell whether m_Progress came from the file.
    m_bHasProgress = in.Version() >= kReplaySnapshotVersion;
    cSectionReader sections(in);
    VisitSections(sections, in.Version());
    return !in.Failed();
}

void cReplayFile::Write(cRecordWriter& out) {
    cSectionWriter sections(out);
    VisitSections(sections, out.Version());
}
