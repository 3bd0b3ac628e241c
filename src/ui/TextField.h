#pragma once
// A one-line text field whose text is CP932 (what project and user files
// store). Its maximum counts characters, a double-byte one as one; a
// character CP932 cannot hold is refused. The IME's unfinished string is
// shown at the caret until it is committed as typed text.
#include <string>
#include <vector>

#include "ui/Widget.h"

class cUiTextField : public cUiWidget {
public:
    cUiTextField(int nId, const sUiRect& rect, int nMaxChars);

    bool TakesFocus() const override { return Enabled(); }
    bool WantsText() const override { return true; }
    void Draw(cUiCanvas& canvas, const sUiRect& rect, const sUiDrawState& state) const override;
    bool OnKey(const sUiEvent& event) override;
    void OnText(const sUiEvent& event) override;
    eUiActivation OnClick(int x, int y, int nClicks) override;

    // CP932 text, cut to the maximum; bSelectAll: the first typed character
    // replaces it all.
    void SetText(const std::string& sjis, bool bSelectAll = false);
    std::string Text() const;
    std::string TextUtf8() const;
    int Length() const { return int(m_Chars.size()); }
    int Caret() const { return m_nCaret; }
    bool AllSelected() const { return m_bAllSelected; }
    // Types UTF-8 text at the caret; returns the characters taken (typing
    // stops at the first one refused).
    int Insert(const std::string& utf8);
    // The character at the caret replaced (used by joystick name entry).
    void ReplaceAtCaret(const std::string& sjisChar);

private:
    void DropSelection();
    int TextX(const cUiCanvas& canvas, int nChars) const;

    int m_nMaxChars;
    std::vector<std::string> m_Chars;  // CP932, one character each
    int m_nCaret = 0;
    bool m_bAllSelected = false;
    std::string m_szComposition;  // UTF-8
    mutable std::vector<int> m_CharWidths;  // as last drawn, for placing the caret by a click
};
