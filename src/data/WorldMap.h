#pragma once
// The world map of story mode ("data\WorldMap.dat"): chips, a cell grid
// whose rows are a power of two apart, and the stage points.
#include <cstdint>
#include <string>

#include "data/Record.h"

class cWorldChip : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    int32_t m_nValue1 = 0;
    int32_t m_bImpassable = 0;
    int32_t m_nGraphicNo = 0;
    std::string m_szName;
    std::string m_szLabel;
};

class cWorldEntry : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    int32_t m_nKind = 0;  // 0 stage point, 1 road, 2 wall
    int32_t m_nGraphicRow = 0;
    int32_t m_nClearedFlag = 0;
    int32_t m_bNeedsDecide = 0;
    int32_t m_bReplayable = 0;
    int32_t m_nValue6 = 0;
    int32_t m_nRequiredFlag = 0;
    int32_t m_nVarNo = 0;
    int32_t m_nVarValue = 0;
    int32_t m_nVarCompare = 0;
    int32_t m_nRequiredTotal = 0;
    std::string m_szName;
    std::string m_szStageFile;
};

class cWorldPoint : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;

    int32_t m_nX = 0;
    int32_t m_nY = 0;
    std::string m_szName;
    cVector<cWorldEntry> m_aEntry;
};

class cWorldMap : public cRecord {
public:
    cWorldMap();

    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;

    // Resizes the map keeping the cells inside both sizes. False (and no
    // change) for sizes that are not positive or too large to hold.
    bool SetSize(int nWidth, int nHeight);
    // Checks the stored size against the stored pitch, pads the cell list,
    // clamps the start and removes the points outside the map, each with a
    // report line. False (with the reason) when the size cannot be used.
    bool PrepareAfterLoad(std::string& error);

    int32_t Cell(int nColumn, int nRow) const;
    void SetCell(int nColumn, int nRow, int32_t nChip);
    // The first stage point at the cell, or nullptr.
    const cWorldPoint* PointAt(int nColumn, int nRow) const;

    // The largest map held: cells counted with the row pitch.
    static constexpr int64_t kMaxCells = 1 << 24;

    int32_t m_nWidth = 20;
    int32_t m_nHeight = 15;
    int32_t m_nPitch = 32;
    int32_t m_nPitchShift = 5;
    int32_t m_nStartX = 9;
    int32_t m_nStartY = 7;
    int32_t m_nBackPalette = 16;
    int32_t m_nBackImage = 0;
    std::string m_szName;
    std::string m_szBackFile;
    cVector<cWorldChip> m_aChip;
    cVector<int32_t> m_anCell;
    cVector<cWorldPoint> m_aPoint;
    cVector<cWorldPoint> m_aPoint2;
};

// The smallest power of two not below nWidth (nWidth at least 1), and its log2.
int32_t PitchShiftOf(int64_t nWidth);
