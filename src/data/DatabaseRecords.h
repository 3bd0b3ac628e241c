#pragma once
// The record classes of the ten database files in "data\database\".
// Entry 0 of every database is the "none" entry.
#include <cstdint>
#include <string>

#include "data/Record.h"

// An entry that stands for one file (music, sound, picture).
class cDbFileEntry : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    int32_t m_nOption = 0;
    std::string m_szName;
    std::string m_szFile;
};

class cDbBgm : public cDbFileEntry {};
class cDbSound : public cDbFileEntry {};
class cDbPicture : public cDbFileEntry {};

// A screen or character effect: kind, then the execution time in tenths of
// a second and the parameters p1..p4.
class cDbEffectDef : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    int32_t m_nKind = 0;
    int32_t m_anParam[5] = {10, 0, 0, 0, 0};
    std::string m_szName;

protected:
    // Files up to version 510 predate one parameter of some kinds; it takes
    // the editor's default for the kind.
    void SetParamDefault(int nParam, int32_t nValue) { m_anParam[nParam] = nValue; }
};

class cDbScrEffect : public cDbEffectDef {
public:
    void AfterRead(int nReadVersion) override;
};

class cDbCharaEffect : public cDbEffectDef {
public:
    void AfterRead(int nReadVersion) override;
};

// A screen or character effect definition of one kind: its time in tenths
// of a second and p1..p4.
template <class T>
T MakeEffectDef(int32_t nKind, int32_t nTenths, int32_t p1 = 0, int32_t p2 = 0, int32_t p3 = 0, int32_t p4 = 0) {
    T def;
    def.m_nKind = nKind;
    def.m_anParam[0] = nTenths;
    def.m_anParam[1] = p1;
    def.m_anParam[2] = p2;
    def.m_anParam[3] = p3;
    def.m_anParam[4] = p4;
    return def;
}

// One frame of an effect image.
class cDbEffectPart : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    int32_t m_nCell = 0;
    int32_t m_nTime = 1;  // tenths of a second
};

class cDbEffect : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    int32_t m_nOption = 0;
    int32_t m_nFrameW = 32;
    int32_t m_nFrameH = 32;
    int32_t m_bScaleWithSize = 0;
    std::string m_szName;
    std::string m_szFile;
    cVector<cDbEffectPart> m_aPart;
};

// One frame of a sword swing.
class cDbSwordFrame : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    int32_t m_nOffsetX = 0;
    int32_t m_nOffsetY = 0;
    int32_t m_bMirrorX = 0;
    int32_t m_bMirrorY = 0;
    int32_t m_nPosKind = 0;  // 0 in front, 1 behind, 2 above, 3 below
    int32_t m_nValue6 = 0;
    int32_t m_nValue7 = 0;
    int32_t m_nWidth = 32;
    int32_t m_nHeight = 32;
    int32_t m_nTime = 1;  // tenths of a second
};

class cDbSwordType : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    int32_t m_nOption = 0;
    std::string m_szName;
    std::string m_szFile;
    std::string m_szText3;
    cVector<cDbSwordFrame> m_aFrame;
};

// A dedicated character image ("Bmp_CharaExc.dat").
class cDbCharaImage : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    int32_t m_nSize = 0;
    int32_t m_bOwnCellSize = 0;
    int32_t m_nCellSize = 1;  // cells are m_nCellSize x 32 dots when own
    std::string m_szName;
    std::string m_szFile;
};

// One frame of an animation.
class cDbAnimeFrame : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    int32_t m_nCell = 0;
    int32_t m_nTime = 1;  // tenths of a second
    int32_t m_bHold = 0;  // from this frame on the animation cannot be interrupted
};

class cDbAnime : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;

    int16_t m_nValue1 = 0;
    uint8_t m_byValue2 = 0;
    int16_t m_nValue3 = 0;
    std::string m_szName;
    cVector<cDbAnimeFrame> m_aFrame;
};

// The base animations of a character: 0 standing, 1 walking, 2 flying,
// 3 flying while moving.
class cDbAnimeSet : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    int32_t m_nInvincibleCell = 0;
    int32_t m_nBlockCell = 0;
    int32_t m_nFlyCell = 0;
    std::string m_szName;
    cVector<cDbAnime> m_aAnime;
};
