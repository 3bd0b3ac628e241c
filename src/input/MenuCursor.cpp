/*
 * Keeps a stack of menu levels that never drops below one and moves the top level by a frame's
 * direction bits. MoveGrid wraps the column and row round a grid, and MoveList scrolls a list
 * window and clamps. Both then write the cursor's screen point into the level, so callers read
 * Current() after moving.
 */
#include "input/MenuCursor.h"

#include <algorithm>

namespace {

// One step along an axis of n entries, wrapping round.
int Wrapped(int value, int n) {
    // Only steps of one are expected. For example, with n 4, -1 becomes 3 and 4 becomes 0.
    if (value < 0) return n - 1;
    if (value >= n) return 0;
    return value;
}

}  // namespace

void cMenuCursor::Reset() { m_aLevel.assign(1, sMenuLevel()); }

void cMenuCursor::Push(bool bCopy) { m_aLevel.push_back(bCopy ? Current() : sMenuLevel()); }

void cMenuCursor::Pop(int nMode) {
    // The bottom level is never dropped, so Current() always has a level to return.
    if (m_aLevel.size() < 2) return;
    // The level is copied before pop_back destroys it.
    const sMenuLevel dropped = m_aLevel.back();
    m_aLevel.pop_back();
    // POP_KEEP, or any other mode, leaves the level below as it was.
    if (nMode == POP_ZERO)
        Current() = sMenuLevel();
    else if (nMode == POP_RETURN)
        Current() = dropped;
}

void cMenuCursor::MoveGrid(const INPUTWORD& word, int x0, int y0, int dx, int dy, int nColumns, int nRows) {
    if (nColumns < 0 || nRows < 0) return;
    sMenuLevel& level = Current();
    // Left wins over right and up over down when both bits are set, and a horizontal and a
    // vertical bit together move diagonally.
    if (word.dirBits & kDirLeft)
        level.nColumn = Wrapped(level.nColumn - 1, nColumns);
    else if (word.dirBits & kDirRight)
        level.nColumn = Wrapped(level.nColumn + 1, nColumns);
    if (word.dirBits & kDirUp)
        level.nRow = Wrapped(level.nRow - 1, nRows);
    else if (word.dirBits & kDirDown)
        level.nRow = Wrapped(level.nRow + 1, nRows);
    // The point is recomputed on every call, even with no direction. For example, x0 16, dx 24 and
    // column 2 give nX 64.
    level.nX = x0 + dx * level.nColumn;
    level.nY = y0 + dy * level.nRow;
}

void cMenuCursor::MoveList(const INPUTWORD& word, sMenuList& list) {
    sMenuLevel& level = Current();
    // This is a reference into the level, so moving the index moves the cursor's row or column.
    int& index = list.bVertical ? level.nRow : level.nColumn;
    const int page = list.nVisible - 1;
    if (word.dirBits & kDirUp) {
        // The list scrolls up when the index is on the first visible entry, so the index stays in
        // view.
        if (index - list.nTop < 1) --list.nTop;
        --index;
    } else if (word.dirBits & kDirDown) {
        // The list scrolls down when the index is on the last visible entry.
        if (index - list.nTop >= list.nVisible - 1) ++list.nTop;
        ++index;
    }
    // Right jumps a screenful (nVisible - 1 entries), or to the last entry when the last page is
    // already shown. Left jumps back a screenful, or to the first entry at the top.
    if (list.bPaging) {
        if (word.dirBits & kDirRight) {
            if (list.nTop == list.nCount - list.nVisible) {
                index = list.nCount - 1;
            } else {
                list.nTop += page;
                index += page;
            }
        } else if (word.dirBits & kDirLeft) {
            if (list.nTop != 0) {
                list.nTop -= page;
                index -= page;
            } else {
                index = 0;
            }
        }
    }
    // Clamping after the moves takes back scrolls past either end. For example, with nCount 10 and
    // nVisible 4, top stays in 0..6 and index in 0..9; an empty list gives 0 for both.
    index = std::clamp(index, 0, std::max(0, list.nCount - 1));
    list.nTop = std::clamp(list.nTop, 0, std::max(0, list.nCount - list.nVisible));
    // The index's offset within the window, times nStep, places the cursor. For example, origin
    // 40, step 16, index 5 and top 3 give 72.
    const int along = list.nOrigin + list.nStep * (index - list.nTop);
    (list.bVertical ? level.nY : level.nX) = along;
    (list.bVertical ? level.nX : level.nY) = list.nOther;
}
