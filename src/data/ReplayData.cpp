/*
 * Reads, writes and compares a replay recording. The seed is the one generic field, and the two
 * value lists and their run lists follow as sections. A read fails when a run list's length
 * differs from its value list's.
 */
#include "data/ReplayData.h"

#include "data/RecordStream.h"

void cReplayData::RegisterFields(cFieldDeclarations& decl, int) { T4_FIELD(decl, m_nSeed); }

void cReplayData::VisitSections(cSectionVisitor& visitor, int) {
    visitor.Int16s("m_anDir", m_anDir);
    visitor.Int16s("m_anBtn", m_anBtn);
    visitor.Ints("m_anDirRun", m_anDirRun);
    visitor.Ints("m_anBtnRun", m_anBtnRun);
}

bool cReplayData::Read(cRecordReader& in) {
    *this = cReplayData();
    if (!cRecord::Read(in)) return false;
    // For example, 3 direction values need exactly 3 runs; 2 runs fail the read here.
    if (m_anDirRun.size() != m_anDir.size())
        return in.Fail("m_anDirRun holds %zu runs for %zu values of m_anDir", m_anDirRun.size(), m_anDir.size());
    if (m_anBtnRun.size() != m_anBtn.size())
        return in.Fail("m_anBtnRun holds %zu runs for %zu values of m_anBtn", m_anBtnRun.size(), m_anBtn.size());
    return true;
}

bool cReplayData::operator==(const cReplayData& other) const {
    return m_nSeed == other.m_nSeed && m_anDir == other.m_anDir && m_anBtn == other.m_anBtn &&
           m_anDirRun == other.m_anDirRun && m_anBtnRun == other.m_anBtnRun;
}
