/*
 * Declares, per file version, which fields and nested record lists each database record reads, and
 * corrects records after reading. RegisterFields names the fields, leaving out those a version
 * predates so they keep their defaults. VisitSections names the nested record lists. AfterRead
 * runs with the version that was read and resets or fills in values that older files lack.
 */
#include "data/DatabaseRecords.h"

#include "data/SjisText.h"

void cDbFileEntry::RegisterFields(cFieldDeclarations& decl, int nVersion) {
    if (nVersion >= 151) T4_FIELD(decl, m_nOption);
    T4_STRING(decl, m_szName);
    T4_STRING(decl, m_szFile);
}

void cDbFileEntry::AfterRead(int nReadVersion) {
    // Files of version 151 and 152 do contain the option, but it is read and then replaced by 0
    // here; only files from 153 on keep it.
    if (nReadVersion < 153) m_nOption = 0;
}

void cDbEffectDef::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_nKind);
    T4_FIELD(decl, m_anParam);
    T4_STRING(decl, m_szName);
}

// The parameters that came in after version 510: the wave roughness (p4)
// of the wave kinds and the circle roughness (p3) of the circle kind.
void cDbScrEffect::AfterRead(int nReadVersion) {
    // Files after 510 carry the parameter themselves. Index 0 holds the time, so index 4 is p4: a
    // kind 7 entry from a version 500 file gets p4 = 10 whatever it held.
    if (nReadVersion > 510) return;
    if (m_nKind == 6) SetParamDefault(4, 8);
    if (m_nKind == 7) SetParamDefault(4, 10);
    if (m_nKind == 10) SetParamDefault(3, 8);
}

void cDbCharaEffect::AfterRead(int nReadVersion) {
    if (nReadVersion > 510) return;
    // The same rule as the screen effects, with the character kinds' defaults.
    if (m_nKind == 4 || m_nKind == 5) SetParamDefault(4, 2);
    if (m_nKind == 10) SetParamDefault(3, 2);
}

void cDbEffectPart::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_nCell);
    T4_FIELD(decl, m_nTime);
}

void cDbEffect::RegisterFields(cFieldDeclarations& decl, int nVersion) {
    if (nVersion >= 151) T4_FIELD(decl, m_nOption);
    T4_FIELD(decl, m_nFrameW);
    T4_FIELD(decl, m_nFrameH);
    T4_FIELD(decl, m_bScaleWithSize);
    T4_STRING(decl, m_szName);
    T4_STRING(decl, m_szFile);
}

void cDbEffect::VisitSections(cSectionVisitor& visitor, int) { visitor.Records("m_aPart", m_aPart); }

void cDbEffect::AfterRead(int nReadVersion) {
    if (nReadVersion < 153) m_nOption = 0;
}

void cDbSwordFrame::RegisterFields(cFieldDeclarations& decl, int nVersion) {
    T4_FIELD(decl, m_nOffsetX);
    T4_FIELD(decl, m_nOffsetY);
    // Frames from older files keep both mirror flags at their default of 0.
    if (nVersion >= 138) {
        T4_FIELD(decl, m_bMirrorX);
        T4_FIELD(decl, m_bMirrorY);
    }
    T4_FIELD(decl, m_nPosKind);
    T4_FIELD(decl, m_nValue6);
    T4_FIELD(decl, m_nValue7);
    T4_FIELD(decl, m_nWidth);
    T4_FIELD(decl, m_nHeight);
    T4_FIELD(decl, m_nTime);
}

void cDbSwordType::RegisterFields(cFieldDeclarations& decl, int nVersion) {
    if (nVersion >= 151) T4_FIELD(decl, m_nOption);
    T4_STRING(decl, m_szName);
    T4_STRING(decl, m_szFile);
    T4_STRING(decl, m_szText3);
}

void cDbSwordType::VisitSections(cSectionVisitor& visitor, int) { visitor.Records("m_aFrame", m_aFrame); }

void cDbSwordType::AfterRead(int nReadVersion) {
    if (nReadVersion < 153) m_nOption = 0;
}

void cDbCharaImage::RegisterFields(cFieldDeclarations& decl, int nVersion) {
    if (nVersion >= 152) T4_FIELD(decl, m_nSize);
    if (nVersion >= 172) {
        T4_FIELD(decl, m_bOwnCellSize);
        T4_FIELD(decl, m_nCellSize);
    }
    T4_STRING(decl, m_szName);
    T4_STRING(decl, m_szFile);
}

void cDbCharaImage::AfterRead(int nReadVersion) {
    // The size is read from version 152 on, so a 152 file's size is read and then dropped; files
    // from 153 on keep it.
    if (nReadVersion < 153) m_nSize = 0;
}

void cDbAnimeFrame::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_nCell);
    T4_FIELD(decl, m_nTime);
    T4_FIELD(decl, m_bHold);
}

void cDbAnime::RegisterFields(cFieldDeclarations& decl, int nVersion) {
    if (nVersion >= 55) {
        T4_FIELD(decl, m_nValue1);
        T4_FIELD(decl, m_byValue2);
        T4_FIELD(decl, m_nValue3);
    }
    T4_STRING(decl, m_szName);
}

void cDbAnime::VisitSections(cSectionVisitor& visitor, int) { visitor.Records("m_aFrame", m_aFrame); }

void cDbAnimeSet::RegisterFields(cFieldDeclarations& decl, int nVersion) {
    T4_FIELD(decl, m_nInvincibleCell);
    T4_FIELD(decl, m_nBlockCell);
    if (nVersion >= 119) T4_FIELD(decl, m_nFlyCell);
    T4_STRING(decl, m_szName);
}

void cDbAnimeSet::VisitSections(cSectionVisitor& visitor, int) { visitor.Records("m_aAnime", m_aAnime); }

void cDbAnimeSet::AfterRead(int nReadVersion) {
    // The flying animations (2 and 3) came in two steps.
    if (nReadVersion < 119) m_aAnime.resize(4);
    // resize(4) also cuts a longer list down to four entries, and the two names overwrite whatever
    // the file held. Files below 119 pass through both branches.
    if (nReadVersion < 128) {
        m_aAnime.resize(4);
        m_aAnime[2].m_szName = SjisText("飛行");
        m_aAnime[3].m_szName = SjisText("飛行移動");
    }
}
