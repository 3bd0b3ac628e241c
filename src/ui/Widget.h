#pragma once
// The widgets of the in-window dialogs. A widget knows its rectangle inside
// the dialog's panel, draws itself and answers keys, text and clicks; focus,
// tab order and the dialog's ending belong to cUiDialog.
#include <string>

#include "ui/UiCanvas.h"
#include "ui/UiEvent.h"

struct sUiDrawState {
    bool bFocused = false;
    bool bHovered = false;
    bool bPressed = false;  // the mouse button went down on it and is still held
};

// What an activation (Space, joystick decide, a click) asks of the dialog.
enum class eUiActivation {
    None,           // nothing happened
    Done,           // the widget changed itself
    Press,          // a button was pressed: the dialog ends with it
    PressDefault,   // press the dialog's default button (a list's double-click)
};

class cUiWidget {
public:
    cUiWidget(int nId, const sUiRect& rect) : m_nId(nId), m_Rect(rect) {}
    virtual ~cUiWidget() = default;

    int Id() const { return m_nId; }
    const sUiRect& Rect() const { return m_Rect; }  // inside the panel
    bool Enabled() const { return m_bEnabled; }
    void SetEnabled(bool b) { m_bEnabled = b; }

    virtual bool TakesFocus() const { return false; }
    virtual bool IsButton() const { return false; }
    virtual bool WantsText() const { return false; }

    // rect: the widget's rectangle on the canvas.
    virtual void Draw(cUiCanvas& canvas, const sUiRect& rect, const sUiDrawState& state) const = 0;
    // A key while focused; true when the widget used it (then the dialog's
    // own navigation does not see it).
    virtual bool OnKey(const sUiEvent&) { return false; }
    // Typed text or the IME's composition string, only while focused.
    virtual void OnText(const sUiEvent&) {}
    virtual eUiActivation Activate() { return eUiActivation::None; }
    // A click released where it was pressed; (x, y) inside the widget.
    virtual eUiActivation OnClick(int /*x*/, int /*y*/, int /*nClicks*/) { return Activate(); }
    // Wheel steps (positive: up); true when used.
    virtual bool OnWheel(int) { return false; }

private:
    int m_nId;
    sUiRect m_Rect;
    bool m_bEnabled = true;
};

class cUiLabel : public cUiWidget {
public:
    cUiLabel(int nId, const sUiRect& rect, std::string szText) : cUiWidget(nId, rect), m_szText(std::move(szText)) {}
    void Draw(cUiCanvas& canvas, const sUiRect& rect, const sUiDrawState& state) const override;
    void SetText(std::string szText) { m_szText = std::move(szText); }
    const std::string& Text() const { return m_szText; }
    // Several lines from the top, wrapped to the width (message texts); the
    // default is one line centred vertically.
    void SetWrap(bool b) { m_bWrap = b; }

private:
    std::string m_szText;  // UTF-8
    bool m_bWrap = false;
};

// A captioned frame around other widgets (which are added separately).
class cUiGroupBox : public cUiLabel {
public:
    using cUiLabel::cUiLabel;
    void Draw(cUiCanvas& canvas, const sUiRect& rect, const sUiDrawState& state) const override;
};

class cUiButton : public cUiLabel {
public:
    using cUiLabel::cUiLabel;
    bool TakesFocus() const override { return Enabled(); }
    bool IsButton() const override { return true; }
    void Draw(cUiCanvas& canvas, const sUiRect& rect, const sUiDrawState& state) const override;
    eUiActivation Activate() override { return eUiActivation::Press; }
    // Drawn with the heavier frame of the dialog's default button.
    void SetDefaultLook(bool b) { m_bDefaultLook = b; }

private:
    bool m_bDefaultLook = false;
};

class cUiCheckBox : public cUiLabel {
public:
    cUiCheckBox(int nId, const sUiRect& rect, std::string szText, bool bChecked = false)
        : cUiLabel(nId, rect, std::move(szText)), m_bChecked(bChecked) {}
    bool TakesFocus() const override { return Enabled(); }
    void Draw(cUiCanvas& canvas, const sUiRect& rect, const sUiDrawState& state) const override;
    eUiActivation Activate() override {
        m_bChecked = !m_bChecked;
        return eUiActivation::Done;
    }
    bool Checked() const { return m_bChecked; }
    void SetChecked(bool b) { m_bChecked = b; }

private:
    bool m_bChecked;
};

// Draws the focus mark: a dotted outline inside rect.
void DrawFocusMark(cUiCanvas& canvas, const sUiRect& rect);
// Line spacing of wrapped text.
inline constexpr int kUiLineHeight = cUiCanvas::kTextHeight + 2;
// The cell top that centres one text line in rect.
inline int TextTop(const sUiRect& rect) { return rect.y + (rect.h - cUiCanvas::kTextHeight) / 2; }
