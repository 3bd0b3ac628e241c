/*
 * Implements the list widget's behaviour. Keys, clicks and wheel steps all end in Select or
 * ScrollTo, which keep the selection inside the entries and the first shown row (m_nTop) between 0
 * and entries minus visible rows. Select scrolls just far enough to bring the selection into view,
 * so each path that changes the selection also keeps it shown. Draw reads the same two indices to
 * paint the rows, the highlight and a scroll-bar thumb placed by m_nTop, and OnClick maps a click
 * on that bar back to a page up or down.
 */
#include "ui/UiList.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cctype>

// Top and selection are reset before Select runs, so a negative nSelected leaves no selection with
// the list shown from its first entry.
void cUiList::SetItems(std::vector<std::string> items, int nSelected) {
    m_Items = std::move(items);
    m_nTop = 0;
    m_nSelected = -1;
    if (nSelected >= 0) Select(nSelected);
}

// The upper bound is never below 0, so a list shorter than the window always keeps top 0; with 10
// entries and 4 rows, ScrollTo(9) gives 6.
void cUiList::ScrollTo(int nTop) { m_nTop = std::clamp(nTop, 0, std::max(int(m_Items.size()) - VisibleRows(), 0)); }

void cUiList::Select(int n) {
    if (m_Items.empty()) {
        m_nSelected = -1;
        return;
    }
    // Clamping lets callers overshoot: Select(-3) on 5 entries gives 0, and Select(7) gives 4.
    m_nSelected = std::clamp(n, 0, int(m_Items.size()) - 1);
    if (m_nSelected < m_nTop) ScrollTo(m_nSelected);
    // Example: top 0, 4 rows, Select(6) scrolls to 3, so rows 3 to 6 show with the selection on
    // the bottom row.
    if (m_nSelected >= m_nTop + VisibleRows()) ScrollTo(m_nSelected - VisibleRows() + 1);
}

int cUiList::TypeAhead(char letter) const {
    const int count = int(m_Items.size());
    for (int i = 1; i <= count; ++i) {
        // The search starts one past the selection and wraps, so the current entry is checked last
        // and repeated presses cycle. With 5 entries and selection 2 it visits 3, 4, 0, 1, 2; with
        // no selection (-1) it visits 0 to 4.
        const int n = (std::max(m_nSelected, 0) + i - (m_nSelected < 0 ? 1 : 0)) % count;
        const std::string& item = m_Items[n];
        // Only the first byte is compared, so an entry starting with a non-ASCII character never
        // matches.
        if (!item.empty() && std::tolower(static_cast<unsigned char>(item[0])) == letter) return n;
    }
    return -1;
}

bool cUiList::OnKey(const sUiEvent& event) {
    // Returning false hands the key to the dialog's own navigation.
    if (event.kind != eUiEventKind::KeyDown || m_Items.empty()) return false;
    const int last = int(m_Items.size()) - 1;
    const int page = VisibleRows();
    switch (event.nKey) {
    case SDLK_UP:
        // Up on the first entry, or with nothing selected, is left to the dialog.
        if (m_nSelected <= 0) return false;
        Select(m_nSelected - 1);
        return true;
    case SDLK_DOWN:
        if (m_nSelected >= last) return false;
        Select(m_nSelected + 1);
        return true;
    // Paging starts from 0 when nothing is selected; Select clamps the result, so Page Up from
    // entry 2 with 4 rows lands on 0.
    case SDLK_PAGEUP: Select(std::max(m_nSelected, 0) - page); return true;
    case SDLK_PAGEDOWN: Select(std::max(m_nSelected, 0) + page); return true;
    case SDLK_HOME: Select(0); return true;
    case SDLK_END: Select(last); return true;
    default: break;
    }
    const bool plain = (event.wMod & (KMOD_CTRL | KMOD_ALT)) == 0;
    // Keys below 0x80 keep std::isalnum within the range it accepts; a letter is used even when no
    // entry starts with it.
    if (plain && event.nKey < 0x80 && std::isalnum(event.nKey)) {
        const int found = TypeAhead(char(std::tolower(event.nKey)));
        if (found >= 0) Select(found);
        return true;
    }
    return false;
}

eUiActivation cUiList::OnClick(int x, int y, int nClicks) {
    // The scroll bar is the kScrollBarWidth-pixel strip inside the 2-pixel sunken edge.
    if (HasScrollBar() && x >= Rect().w - 2 - kScrollBarWidth) {
        // Above the thumb a page up, below it a page down.
        const int thumbCentre = 2 + (Rect().h - 4) * (2 * m_nTop + VisibleRows()) / (2 * int(m_Items.size()));
        ScrollTo(m_nTop + (y < thumbCentre ? -VisibleRows() : VisibleRows()));
        return eUiActivation::Done;
    }
    const int row = m_nTop + (y - 2) / kRowHeight;
    // Because (y - 2) / kRowHeight truncates toward zero, y of 0 or 1 would map to the top row,
    // hence the separate y < 2 test; clicks below the last entry do nothing.
    if (y < 2 || row >= int(m_Items.size())) return eUiActivation::None;
    Select(row);
    return nClicks >= 2 ? eUiActivation::PressDefault : eUiActivation::Done;
}

bool cUiList::OnWheel(int nSteps) {
    // Each positive (upward) step moves up 3 rows; true is returned even when clamped at an end.
    ScrollTo(m_nTop - nSteps * kWheelRows);
    return true;
}

void cUiList::Draw(cUiCanvas& canvas, const sUiRect& rect, const sUiDrawState& state) const {
    canvas.FillRect(rect, ui_theme::kField);
    canvas.Bevel(rect, true);
    const int barWidth = HasScrollBar() ? kScrollBarWidth : 0;
    // Rows lie inside the 2-pixel bevel and end where the scroll bar starts.
    const sUiRect inner{rect.x + 2, rect.y + 2, rect.w - 4 - barWidth, rect.h - 4};
    // The last page can hold fewer entries than the window has rows.
    const int rows = std::min(VisibleRows(), int(m_Items.size()) - m_nTop);
    for (int i = 0; i < rows; ++i) {
        const int n = m_nTop + i;
        const sUiRect row{inner.x, inner.y + i * kRowHeight, inner.w, kRowHeight};
        const bool selected = n == m_nSelected;
        // The highlight is grey when the list does not have focus.
        if (selected) canvas.FillRect(row, state.bFocused ? ui_theme::kSelection : ui_theme::kPanelShadow);
        // Text is clipped to inner so long entries never run over the scroll bar.
        canvas.DrawText(row.x + 3, TextTop(row), m_Items[n], selected ? ui_theme::kSelectionText : ui_theme::kText, inner);
        if (selected && state.bFocused) DrawFocusMark(canvas, row);
    }
    if (barWidth > 0) {
        const sUiRect track{inner.x + inner.w, inner.y, barWidth, inner.h};
        canvas.FillRect(track, ui_theme::kScrollTrack);
        const int count = int(m_Items.size());
        // Thumb height follows the shown share, at least 8 pixels: track 72, 4 rows, 20 entries
        // gives 14, and top 5 places it 58 * 5 / 16 = 18 pixels down.
        const int thumbHeight = std::max(track.h * VisibleRows() / count, 8);
        const int range = std::max(count - VisibleRows(), 1);
        const int thumbY = track.y + (track.h - thumbHeight) * m_nTop / range;
        const sUiRect thumb{track.x, thumbY, barWidth, thumbHeight};
        canvas.FillRect(thumb, ui_theme::kPanel);
        canvas.Bevel(thumb, false);
    }
}
