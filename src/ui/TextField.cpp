/*
 * A one-line CP932 field that keeps its text as a list of single characters, with a caret index
 * between 0 and the count. Typed text arrives as UTF-8 from OnText or Insert and is converted one
 * character at a time. Draw records each character's width, and OnClick later uses those widths to
 * place the caret. A select-all flag makes the next edit replace the whole text.
 */
#include "ui/TextField.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "core/ShiftJis.h"

cUiTextField::cUiTextField(int nId, const sUiRect& rect, int nMaxChars)
    : cUiWidget(nId, rect), m_nMaxChars(std::max(nMaxChars, 0)) {}

void cUiTextField::SetText(const std::string& sjis, bool bSelectAll) {
    m_Chars.clear();
    // Splits at CP932 character boundaries and stops at the maximum, so overlong text is cut.
    for (size_t pos = 0; pos < sjis.size() && int(m_Chars.size()) < m_nMaxChars;) {
        const size_t length = SjisCharLength(sjis, pos);
        m_Chars.push_back(sjis.substr(pos, length));
        pos += length;
    }
    m_nCaret = int(m_Chars.size());
    // An empty text never counts as selected.
    m_bAllSelected = bSelectAll && !m_Chars.empty();
}

std::string cUiTextField::Text() const {
    std::string text;
    for (const std::string& c : m_Chars) text += c;
    return text;
}

std::string cUiTextField::TextUtf8() const { return SjisForDisplay(Text()); }

void cUiTextField::DropSelection() {
    if (!m_bAllSelected) return;
    m_Chars.clear();
    m_nCaret = 0;
    m_bAllSelected = false;
}

int cUiTextField::Insert(const std::string& utf8) {
    int taken = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t start = pos;
        const char32_t code = NextUtf8CodePoint(utf8, pos);
        // Typing stops at the first refused character; the characters before it stay.
        if (code < 0x20 || code == 0x7F) return taken;  // control characters never go into a name
        const std::optional<std::string> sjis = Utf8ToSjis(utf8.substr(start, pos - start));
        if (!sjis || sjis->empty()) return taken;
        // A full field still accepts the first character while all is selected, since it replaces
        // everything: max 8, all 8 selected, "ab" gives "ab".
        if (!m_bAllSelected && int(m_Chars.size()) >= m_nMaxChars) return taken;
        DropSelection();
        m_Chars.insert(m_Chars.begin() + m_nCaret, *sjis);
        ++m_nCaret;
        ++taken;
    }
    return taken;
}

void cUiTextField::ReplaceAtCaret(const std::string& sjisChar) {
    // Overwrites in place without moving the caret; at the end it appends only while there is
    // room, otherwise it does nothing.
    m_bAllSelected = false;
    if (m_nCaret < int(m_Chars.size()))
        m_Chars[m_nCaret] = sjisChar;
    else if (int(m_Chars.size()) < m_nMaxChars)
        m_Chars.push_back(sjisChar);
}

void cUiTextField::OnText(const sUiEvent& event) {
    if (event.kind == eUiEventKind::Composition) {
        // A new composition replaces the old preview; committed text clears it.
        m_szComposition = event.szText;
        return;
    }
    m_szComposition.clear();
    Insert(event.szText);
}

bool cUiTextField::OnKey(const sUiEvent& event) {
    if (event.kind != eUiEventKind::KeyDown) return false;
    const int count = int(m_Chars.size());
    switch (event.nKey) {
    case SDLK_LEFT:
        m_bAllSelected = false;
        m_nCaret = std::max(m_nCaret - 1, 0);
        return true;
    case SDLK_RIGHT:
        m_bAllSelected = false;
        m_nCaret = std::min(m_nCaret + 1, count);
        return true;
    case SDLK_HOME:
        m_bAllSelected = false;
        m_nCaret = 0;
        return true;
    case SDLK_END:
        m_bAllSelected = false;
        m_nCaret = count;
        return true;
    case SDLK_BACKSPACE:
        // With everything selected, either delete key empties the field.
        if (m_bAllSelected) {
            DropSelection();
        } else if (m_nCaret > 0) {
            m_Chars.erase(m_Chars.begin() + --m_nCaret);
        }
        return true;
    case SDLK_DELETE:
        if (m_bAllSelected) {
            DropSelection();
        } else if (m_nCaret < count) {
            m_Chars.erase(m_Chars.begin() + m_nCaret);
        }
        return true;
    case SDLK_SPACE:
        return true;  // typed as text, never an activation here
    case SDLK_ESCAPE:
        // While a composition is shown, Escape only drops it and the dialog stays open.
        if (m_szComposition.empty()) return false;  // the dialog's cancel
        m_szComposition.clear();
        return true;
    default:
        // Letters and digits come again as text; they must not reach the dialog.
        return event.nKey >= 0x20 && event.nKey < 0x7F && (event.wMod & (KMOD_CTRL | KMOD_ALT)) == 0;
    }
}

int cUiTextField::TextX(const cUiCanvas& canvas, int nChars) const {
    std::string before;
    for (int i = 0; i < nChars; ++i) before += m_Chars[i];
    return canvas.TextWidth(SjisForDisplay(before));
}

eUiActivation cUiTextField::OnClick(int x, int, int) {
    // The caret goes to the character boundary nearest the click; widths are
    // those of the face the last picture used.
    m_bAllSelected = false;
    m_nCaret = int(m_Chars.size());
    // Starts at 3 to match the text origin Draw uses. Example: widths 8 and 8, click at x 9: 9 < 3
    // + 4 fails, pen becomes 11, 9 < 11 + 4 holds, so the caret goes to 1.
    int pen = 3;
    for (size_t i = 0; i < m_Chars.size(); ++i) {
        // Before the first draw, or for characters added since, a half-height width stands in.
        const int width = m_CharWidths.empty() || i >= m_CharWidths.size() ? cUiCanvas::kTextHeight / 2 : m_CharWidths[i];
        if (x < pen + width / 2) {
            m_nCaret = int(i);
            break;
        }
        pen += width;
    }
    return eUiActivation::Done;
}

void cUiTextField::Draw(cUiCanvas& canvas, const sUiRect& rect, const sUiDrawState& state) const {
    canvas.FillRect(rect, Enabled() ? ui_theme::kField : ui_theme::kPanel);
    canvas.Bevel(rect, true);
    const sUiRect inner{rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4};
    const int x = rect.x + 3, y = TextTop(rect);
    // Refilled on every draw so OnClick matches what is shown.
    m_CharWidths.clear();
    for (const std::string& c : m_Chars) m_CharWidths.push_back(canvas.TextWidth(SjisForDisplay(c)));
    const std::string text = TextUtf8();
    // Selection is shown only while focused; unfocused, the text is drawn plainly with its caret.
    if (m_bAllSelected && state.bFocused) {
        canvas.FillRect({x, y, canvas.TextWidth(text), cUiCanvas::kTextHeight}, ui_theme::kSelection);
        canvas.DrawText(x, y, text, ui_theme::kSelectionText, inner);
        return;
    }
    const int caretX = x + TextX(canvas, m_nCaret);
    std::string after;
    for (size_t i = size_t(m_nCaret); i < m_Chars.size(); ++i) after += m_Chars[i];
    // The text before the caret is the whole text minus the bytes of the part after it.
    canvas.DrawText(x, y, SjisForDisplay(Text().substr(0, Text().size() - after.size())), ui_theme::kText, inner);
    // The composition sits at the caret, underlined, and pushes the rest on.
    const int compositionWidth = canvas.DrawText(caretX, y, m_szComposition, ui_theme::kText, inner);
    if (compositionWidth > 0) canvas.FillRect({caretX, y + cUiCanvas::kTextHeight, compositionWidth, 1}, ui_theme::kText);
    canvas.DrawText(caretX + compositionWidth, y, SjisForDisplay(after), ui_theme::kText, inner);
    // The caret sits after the composition, where committed text will land.
    if (state.bFocused) canvas.FillRect({caretX + compositionWidth, y, 1, cUiCanvas::kTextHeight}, ui_theme::kText);
}
