/*
 * Draws the dialog widgets (label, group box, button, check box) into the canvas rectangle the
 * dialog passes, using the fixed ui_theme colours. The check box reuses the label's drawing for
 * its text, shifted right past its box, and buttons and check boxes share the dotted outline from
 * DrawFocusMark. Hover, press and focus come only from the sUiDrawState argument; the widgets keep
 * no drawing state of their own.
 */
#include "ui/Widget.h"

#include <algorithm>

void DrawFocusMark(cUiCanvas& canvas, const sUiRect& rect) {
    // Every second pixel along each edge, starting at the corner, gives the dotted line.
    for (int x = rect.x; x < rect.x + rect.w; x += 2) {
        canvas.FillRect({x, rect.y, 1, 1}, ui_theme::kFocus);
        canvas.FillRect({x, rect.y + rect.h - 1, 1, 1}, ui_theme::kFocus);
    }
    for (int y = rect.y; y < rect.y + rect.h; y += 2) {
        canvas.FillRect({rect.x, y, 1, 1}, ui_theme::kFocus);
        canvas.FillRect({rect.x + rect.w - 1, y, 1, 1}, ui_theme::kFocus);
    }
}

void cUiLabel::Draw(cUiCanvas& canvas, const sUiRect& rect, const sUiDrawState&) const {
    const uint32_t colour = Enabled() ? ui_theme::kText : ui_theme::kDisabledText;
    // An unwrapped label is one line centred vertically and clipped to its rectangle.
    if (!m_bWrap) {
        canvas.DrawText(rect.x, TextTop(rect), m_szText, colour, rect);
        return;
    }
    // Wrapped lines run from the top, kUiLineHeight apart; lines past the bottom are cut off by
    // the clip rectangle.
    int y = rect.y;
    for (const std::string& line : canvas.WrapText(m_szText, rect.w)) {
        canvas.DrawText(rect.x, y, line, colour, rect);
        y += kUiLineHeight;
    }
}

void cUiGroupBox::Draw(cUiCanvas& canvas, const sUiRect& rect, const sUiDrawState&) const {
    // An etched frame whose top line runs through the caption's middle.
    const int top = rect.y + cUiCanvas::kTextHeight / 2;
    const sUiRect frame{rect.x, top, rect.w, rect.h - (top - rect.y)};
    // The light frame one pixel down and right, then the shadow frame over it, gives the etched
    // look; the shadow must be drawn second.
    canvas.FrameRect(frame.Offset(1, 1), ui_theme::kPanelLight);
    canvas.FrameRect(frame, ui_theme::kPanelShadow);
    const int width = canvas.TextWidth(Text());
    // A panel-coloured patch two pixels wider on each side than the caption erases the frame line
    // behind the text.
    canvas.FillRect({rect.x + 6, rect.y, width + 4, cUiCanvas::kTextHeight}, ui_theme::kPanel);
    canvas.DrawText(rect.x + 8, rect.y, Text(), ui_theme::kText, rect);
}

void cUiButton::Draw(cUiCanvas& canvas, const sUiRect& rect, const sUiDrawState& state) const {
    canvas.FillRect(rect, state.bHovered ? ui_theme::kHover : ui_theme::kPanel);
    sUiRect face = rect;
    // The default or focused button gets a black outer line, and its bevel moves one pixel in.
    if (m_bDefaultLook || state.bFocused) {
        canvas.FrameRect(rect, ui_theme::kText);
        face = {rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2};
    }
    // Sunken only while pressed with the mouse still over it, so dragging off shows it raised
    // again.
    canvas.Bevel(face, state.bPressed && state.bHovered);
    const int shift = state.bPressed && state.bHovered ? 1 : 0;
    // Centred: a button 80 wide with text 30 wide starts the text 25 pixels in, one more when
    // pressed.
    const int x = rect.x + (rect.w - canvas.TextWidth(Text())) / 2 + shift;
    canvas.DrawText(x, TextTop(rect) + shift, Text(), Enabled() ? ui_theme::kText : ui_theme::kDisabledText, face);
    if (state.bFocused) DrawFocusMark(canvas, {rect.x + 4, rect.y + 4, rect.w - 8, rect.h - 8});
}

void cUiCheckBox::Draw(cUiCanvas& canvas, const sUiRect& rect, const sUiDrawState& state) const {
    // The 13-pixel box is centred vertically beside the text.
    const sUiRect box{rect.x, rect.y + (rect.h - 13) / 2, 13, 13};
    canvas.FillRect(box, state.bHovered ? ui_theme::kHover : ui_theme::kField);
    canvas.Bevel(box, true);
    if (m_bChecked) {
        // A tick: a short stroke down, a longer one up, three pixels thick.
        for (int i = 0; i < 7; ++i) {
            // Columns 0 to 2 step down from row 3 to row 5, columns 3 to 6 step up to row 1; each
            // column is three pixels tall.
            const int y = box.y + (i <= 2 ? 3 + i : 5 - (i - 2));
            canvas.FillRect({box.x + 3 + i, y, 1, 3}, ui_theme::kText);
        }
    }
    const sUiRect textRect{rect.x + 18, rect.y, rect.w - 18, rect.h};
    cUiLabel::Draw(canvas, textRect, state);
    if (state.bFocused) {
        // The focus mark wraps the text plus two pixels each side, never wider than the text area.
        const int width = std::min(canvas.TextWidth(Text()) + 4, textRect.w);
        DrawFocusMark(canvas, {textRect.x - 2, TextTop(rect) - 1, width, cUiCanvas::kTextHeight + 2});
    }
}
