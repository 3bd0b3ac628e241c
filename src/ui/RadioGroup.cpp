/*
 * A radio group forming one focus stop: the keys move the selection, a click picks an option, and
 * Draw marks the selected dot.
 */
#include "ui/RadioGroup.h"

#include <SDL_keycode.h>

#include <algorithm>

cUiRadioGroup::cUiRadioGroup(int nId, const sUiRect& rect, std::vector<sOption> options, int nSelected)
    : cUiWidget(nId, rect), m_Options(std::move(options)), m_nSelected(0) {
    SetSelected(nSelected);
}

void cUiRadioGroup::SetSelected(int n) {
    // Clamps into range: with 3 options, 5 gives 2 and -1 gives 0; with no options the selection
    // stays 0.
    if (!m_Options.empty()) m_nSelected = std::clamp(n, 0, int(m_Options.size()) - 1);
}

void cUiRadioGroup::Draw(cUiCanvas& canvas, const sUiRect& rect, const sUiDrawState& state) const {
    // Option rectangles are in panel coordinates; this shift moves them onto the canvas along with
    // the group.
    const int dx = rect.x - Rect().x, dy = rect.y - Rect().y;
    for (size_t i = 0; i < m_Options.size(); ++i) {
        const sUiRect option = m_Options[i].rect.Offset(dx, dy);
        const sUiRect dot{option.x, option.y + (option.h - 12) / 2, 12, 12};
        // Three overlapping fills cut the dot's corners, giving a rounded 12 x 12 shape.
        canvas.FillRect({dot.x + 2, dot.y, 8, 12}, ui_theme::kField);
        canvas.FillRect({dot.x, dot.y + 2, 12, 8}, ui_theme::kField);
        canvas.FillRect({dot.x + 1, dot.y + 1, 10, 10}, ui_theme::kField);
        canvas.FrameRect({dot.x + 1, dot.y + 1, 10, 10}, ui_theme::kPanelShadow);
        if (int(i) == m_nSelected) canvas.FillRect({dot.x + 4, dot.y + 4, 4, 4}, ui_theme::kText);
        const sUiRect text{option.x + 17, option.y, option.w - 17, option.h};
        canvas.DrawText(text.x, TextTop(text), m_Options[i].szText, Enabled() ? ui_theme::kText : ui_theme::kDisabledText, text);
        if (state.bFocused && int(i) == m_nSelected) {
            const int width = std::min(canvas.TextWidth(m_Options[i].szText) + 4, text.w);
            DrawFocusMark(canvas, {text.x - 2, TextTop(text) - 1, width, cUiCanvas::kTextHeight + 2});
        }
    }
}

bool cUiRadioGroup::OnKey(const sUiEvent& event) {
    if (event.kind != eUiEventKind::KeyDown) return false;
    int step = 0;
    if (event.nKey == SDLK_UP || event.nKey == SDLK_LEFT) step = -1;
    if (event.nKey == SDLK_DOWN || event.nKey == SDLK_RIGHT) step = 1;
    if (step == 0) return false;
    const int next = m_nSelected + step;
    // At either end the key is declined, so the dialog moves the focus on.
    if (next < 0 || next >= int(m_Options.size())) return false;  // the dialog moves the focus on
    m_nSelected = next;
    return true;
}

eUiActivation cUiRadioGroup::OnClick(int x, int y, int) {
    for (size_t i = 0; i < m_Options.size(); ++i) {
        // Click coordinates are relative to the group; adding Rect() makes them panel coordinates
        // like the option rectangles.
        if (m_Options[i].rect.Contains(x + Rect().x, y + Rect().y)) {
            m_nSelected = int(i);
            return eUiActivation::Done;
        }
    }
    // A click between options selects nothing and keeps the dialog running.
    return eUiActivation::None;
}
