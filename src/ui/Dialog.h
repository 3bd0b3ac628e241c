#pragma once
// A modal dialog: a titled panel on the canvas with widgets in tab order
// (the order they were added), a default and a cancel button. Keys, text,
// the mouse and player 1's joystick move the focus and press buttons; the
// dialog ends when a button is pressed or it is cancelled.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/ButtonEdge.h"
#include "input/DirectionRepeat.h"
#include "ui/Widget.h"

enum class eDialogState { Running, Accepted, Cancelled };

struct sDialogOutcome {
    eDialogState state = eDialogState::Running;
    int nButton = 0;  // Accepted: the button pressed; Cancelled: the cancel button, or 0
    bool operator==(const sDialogOutcome&) const = default;
};

class cUiDialog {
public:
    static constexpr int kTitleHeight = 20;

    // panel: on the 640 x 480 canvas; widget rectangles are inside it, the
    // title bar taking its top kTitleHeight pixels.
    cUiDialog(std::string szTitleUtf8, const sUiRect& panel);

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto widget = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *widget;
        m_Widgets.push_back(std::move(widget));
        return ref;
    }
    cUiWidget* Find(int nId);
    template <class T>
    T* FindAs(int nId) {
        return dynamic_cast<T*>(Find(nId));
    }

    // The default button is focused first (see Start) and pressed by Enter
    // when the focus is not on a button; the cancel button's press and
    // Escape cancel the dialog.
    void SetDefaultButton(int nId);
    void SetCancelButton(int nId) { m_nCancelId = nId; }
    int DefaultButton() const { return m_nDefaultId; }

    // The focus goes to the default button (else the first widget taking
    // it) and the joystick state starts anew.
    void Start();
    void SetFocus(int nId);
    int FocusedId() const;  // 0 when nothing has the focus
    // True while a text field has the focus: text input is on only then.
    bool WantsTextInput() const;

    // One event; the outcome is Running until the dialog ends.
    sDialogOutcome HandleEvent(const sUiEvent& event);
    // Player 1's raw joystick word of a frame: directions as cursor keys
    // (with the menu repeat), button 1 decides, button 2 cancels (on a new
    // press only).
    sDialogOutcome HandleJoystick(INPUTWORD word);

    // The answer taken without input (a headless run): the default button,
    // or a cancel when there is none, unless one was set.
    sDialogOutcome DefaultAnswer() const;
    void SetDefaultAnswer(const sDialogOutcome& outcome) { m_DefaultAnswer = outcome; }

    void Draw(cUiCanvas& canvas) const;
    const sUiRect& Panel() const { return m_Panel; }

private:
    int FocusIndex() const { return m_nFocus; }
    void MoveFocus(int step);
    int WidgetAt(int x, int y) const;  // canvas pixels; -1 none
    sDialogOutcome Finish(eUiActivation activation, int nIndex);
    sDialogOutcome PressButton(int nId);
    sDialogOutcome Cancel() const { return {eDialogState::Cancelled, m_nCancelId}; }
    sDialogOutcome OnKeyDown(const sUiEvent& event);
    sDialogOutcome OnMouseButton(const sUiEvent& event);
    sUiRect CanvasRect(const cUiWidget& widget) const { return widget.Rect().Offset(m_Panel.x, m_Panel.y); }

    std::string m_szTitle;
    sUiRect m_Panel;
    std::vector<std::unique_ptr<cUiWidget>> m_Widgets;
    int m_nDefaultId = 0;
    int m_nCancelId = 0;
    int m_nFocus = -1;
    int m_nHover = -1;
    int m_nPressed = -1;
    std::optional<sDialogOutcome> m_DefaultAnswer;
    cDirectionRepeat m_Repeat;
    cButtonEdge m_ButtonEdge;
};
