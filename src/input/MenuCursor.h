#pragma once
// The cursor of the menus: a stack of levels (a sub-menu pushes one and
// pops back to the menu it came from), each holding the column and row
// chosen and the screen point of the cursor. Menus move it with the
// player's word once per frame (after RepeatDirections), either over a
// grid that wraps round or along a list that scrolls and clamps.
#include <vector>

#include "input/InputWord.h"

enum ePopMode : int {
    POP_ZERO = 0,     // the level below starts afresh
    POP_KEEP = 1,     // the level below is as it was left
    POP_RETURN = 2,   // the level below takes the dropped level's values
};

struct sMenuLevel {
    int nColumn = 0, nRow = 0;
    int nX = 0, nY = 0;
    bool operator==(const sMenuLevel&) const = default;
};

// A list: the index moves along it (the row when vertical, else the
// column), the top is its first visible entry.
struct sMenuList {
    bool bVertical = true;
    int nTop = 0;
    int nOrigin = 0, nStep = 0;  // the coordinate along the list of the top entry, and between entries
    int nOther = 0;              // the other coordinate
    int nVisible = 1, nCount = 0;
    bool bPaging = false;        // the other two directions page by a screenful
};

class cMenuCursor {
public:
    cMenuCursor() { Reset(); }
    // One level, all zero.
    void Reset();
    // A new level on top: a copy of the current one, or zero.
    void Push(bool bCopy);
    // Drops the top level (nothing with a single level).
    void Pop(int nMode);
    // Moves over columns x rows (nothing when either is negative), wrapping
    // round; the point is (x0 + dx x column, y0 + dy x row).
    void MoveGrid(const INPUTWORD& word, int x0, int y0, int dx, int dy, int nColumns, int nRows);
    // Moves along a list, scrolling its top; index and top are clamped, not
    // wrapped.
    void MoveList(const INPUTWORD& word, sMenuList& list);

    sMenuLevel& Current() { return m_aLevel.back(); }
    const sMenuLevel& Current() const { return m_aLevel.back(); }
    int Depth() const { return int(m_aLevel.size()); }

private:
    std::vector<sMenuLevel> m_aLevel;
};
