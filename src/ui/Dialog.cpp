/*
 * Runs a modal dialog: keyboard, text, mouse and joystick input arrive through HandleEvent and
 * HandleJoystick, move the focus among the widgets and end in a button press, a cancel or nothing
 * (Running). Widgets are kept in the order they were added, which is both the tab order and the
 * drawing order. m_nFocus, m_nHover and m_nPressed are indexes into that list, or -1. Start must
 * run before input so that the focus and the joystick filters begin from a known state.
 */
#include "ui/Dialog.h"

#include <SDL_keycode.h>

namespace {
// Running with button 0: the answer of every input that does not end the dialog.
constexpr sDialogOutcome kRunning{};
}

cUiDialog::cUiDialog(std::string szTitleUtf8, const sUiRect& panel) : m_szTitle(std::move(szTitleUtf8)), m_Panel(panel) {}

// Returns the first widget with the id, so a duplicate id after it is never found.
cUiWidget* cUiDialog::Find(int nId) {
    for (auto& widget : m_Widgets)
        if (widget->Id() == nId) return widget.get();
    return nullptr;
}

// Only buttons change their look; an id of 0 leaves no button drawn as the default.
void cUiDialog::SetDefaultButton(int nId) {
    m_nDefaultId = nId;
    for (auto& widget : m_Widgets)
        if (auto* button = dynamic_cast<cUiButton*>(widget.get())) button->SetDefaultLook(button->Id() == nId);
}

void cUiDialog::Start() {
    m_nFocus = -1;
    // The default goes first; when it is missing or takes no focus, the first focusable widget
    // gets it, since MoveFocus(1) from -1 starts at index 0.
    if (m_nDefaultId != 0) SetFocus(m_nDefaultId);
    if (m_nFocus < 0) MoveFocus(1);
    m_nHover = m_nPressed = -1;
    m_Repeat = cDirectionRepeat();
    m_ButtonEdge = cButtonEdge();
}

void cUiDialog::SetFocus(int nId) {
    // When several widgets share the id, the last focusable one wins; when none matches, the focus
    // stays as it was.
    for (size_t i = 0; i < m_Widgets.size(); ++i)
        if (m_Widgets[i]->Id() == nId && m_Widgets[i]->TakesFocus()) m_nFocus = int(i);
}

int cUiDialog::FocusedId() const { return m_nFocus >= 0 ? m_Widgets[m_nFocus]->Id() : 0; }

bool cUiDialog::WantsTextInput() const { return m_nFocus >= 0 && m_Widgets[m_nFocus]->WantsText(); }

void cUiDialog::MoveFocus(int step) {
    const int count = int(m_Widgets.size());
    // With no focus, +1 starts from index 0 and -1 from the last widget. Example: 4 widgets, focus
    // 3, step 1 gives (3 + 1 + 4) % 4 = 0. With no widgets the loop never runs, so there is no
    // modulo by zero; when none takes focus, the focus is unchanged.
    int n = m_nFocus < 0 ? (step > 0 ? -1 : count) : m_nFocus;
    for (int tries = 0; tries < count; ++tries) {
        n = (n + step + count) % count;
        if (m_Widgets[n]->TakesFocus()) {
            m_nFocus = n;
            return;
        }
    }
}

// Disabled widgets are skipped, so a click goes through them to whatever lies below.
int cUiDialog::WidgetAt(int x, int y) const {
    // Last added first: a widget added later lies above a group box around it.
    for (int i = int(m_Widgets.size()) - 1; i >= 0; --i)
        if (m_Widgets[i]->Enabled() && CanvasRect(*m_Widgets[i]).Contains(x, y)) return i;
    return -1;
}

sDialogOutcome cUiDialog::PressButton(int nId) {
    // Id 0, an unknown id or a disabled widget leaves the dialog running.
    if (nId == 0) return kRunning;
    cUiWidget* button = Find(nId);
    if (!button || !button->Enabled()) return kRunning;
    if (nId == m_nCancelId) return Cancel();
    return {eDialogState::Accepted, nId};
}

sDialogOutcome cUiDialog::Finish(eUiActivation activation, int nIndex) {
    switch (activation) {
    // Press ends the dialog with the widget's own id; Done and None keep it running.
    case eUiActivation::Press: return PressButton(m_Widgets[nIndex]->Id());
    case eUiActivation::PressDefault: return PressButton(m_nDefaultId);
    default: return kRunning;
    }
}

sDialogOutcome cUiDialog::OnKeyDown(const sUiEvent& event) {
    cUiWidget* focused = m_nFocus >= 0 ? m_Widgets[m_nFocus].get() : nullptr;
    switch (event.nKey) {
    case SDLK_ESCAPE:
        // A field may use it first (dropping the IME's unfinished string).
        return focused && focused->OnKey(event) ? kRunning : Cancel();
    // Enter presses the focused button, else the default button.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return PressButton(focused && focused->IsButton() ? focused->Id() : m_nDefaultId);
    case SDLK_TAB:
        // Tab moves the focus without asking the widget, so no field can keep it.
        MoveFocus((event.wMod & KMOD_SHIFT) ? -1 : 1);
        return kRunning;
    default: break;
    }
    // Any other key goes to the widget first; arrows move the focus only when it declines (a radio
    // group at either end).
    if (focused && focused->OnKey(event)) return kRunning;
    switch (event.nKey) {
    case SDLK_UP:
    case SDLK_LEFT: MoveFocus(-1); break;
    case SDLK_DOWN:
    case SDLK_RIGHT: MoveFocus(1); break;
    case SDLK_SPACE:
        if (focused) return Finish(focused->Activate(), m_nFocus);
        break;
    default: break;
    }
    return kRunning;
}

sDialogOutcome cUiDialog::OnMouseButton(const sUiEvent& event) {
    // Only the left button counts; others do nothing.
    if (event.nButton != 1) return kRunning;
    const int at = WidgetAt(event.nX, event.nY);
    m_nHover = at;  // a click without a move before it still shows where it is
    if (event.bDown) {
        m_nPressed = at;
        // A press only focuses; the click happens on release over the same widget.
        if (at >= 0 && m_Widgets[at]->TakesFocus()) m_nFocus = at;
        return kRunning;
    }
    const int pressed = m_nPressed;
    m_nPressed = -1;
    if (at < 0 || at != pressed) return kRunning;  // released elsewhere: no click
    const sUiRect rect = CanvasRect(*m_Widgets[at]);
    // The widget gets coordinates relative to its own top-left corner.
    return Finish(m_Widgets[at]->OnClick(event.nX - rect.x, event.nY - rect.y, event.nClicks), at);
}

sDialogOutcome cUiDialog::HandleEvent(const sUiEvent& event) {
    switch (event.kind) {
    case eUiEventKind::KeyDown: return OnKeyDown(event);
    case eUiEventKind::KeyUp: return kRunning;
    case eUiEventKind::Text:
    case eUiEventKind::Composition:
        // Text and IME composition reach the focused widget only when it takes text.
        if (WantsTextInput()) m_Widgets[m_nFocus]->OnText(event);
        return kRunning;
    case eUiEventKind::MouseMove: m_nHover = WidgetAt(event.nX, event.nY); return kRunning;
    case eUiEventKind::MouseButton: return OnMouseButton(event);
    case eUiEventKind::MouseWheel: {
        const int at = WidgetAt(event.nX, event.nY);
        // The wheel goes to the widget under the pointer first, else to the focused one.
        if (at >= 0 && m_Widgets[at]->OnWheel(event.nWheel)) return kRunning;
        if (m_nFocus >= 0) m_Widgets[m_nFocus]->OnWheel(event.nWheel);
        return kRunning;
    }
    }
    return kRunning;
}

sDialogOutcome cUiDialog::HandleJoystick(INPUTWORD word) {
    // Both filters run before the word is read below.
    m_Repeat.RepeatDirections(word);
    m_ButtonEdge.ButtonEdge(word, ButtonBit(1) | ButtonBit(2));
    // Vertical before horizontal, as a held diagonal reads in the menus.
    static constexpr struct {
        uint16_t bit;
        int32_t key;
    } kDirectionKeys[] = {{kDirUp, SDLK_UP}, {kDirDown, SDLK_DOWN}, {kDirLeft, SDLK_LEFT}, {kDirRight, SDLK_RIGHT}};
    for (const auto& direction : kDirectionKeys) {
        if (!(word.dirBits & direction.bit)) continue;
        // Directions go through OnKeyDown, so a focused radio group can take them before the focus
        // moves; the first one that ends the dialog wins.
        const sDialogOutcome outcome = OnKeyDown(sUiEvent::Key(direction.key));
        if (outcome.state != eDialogState::Running) return outcome;
    }
    // Button 2 is tested first, so pressing both buttons cancels.
    if (word.buttons & ButtonBit(2)) return Cancel();
    if (word.buttons & ButtonBit(1)) {
        // Decide: what Space does to the focused widget; a field or a
        // widget without an action presses the default button.
        cUiWidget* focused = m_nFocus >= 0 ? m_Widgets[m_nFocus].get() : nullptr;
        const eUiActivation activation = focused ? focused->Activate() : eUiActivation::None;
        return activation == eUiActivation::None ? PressButton(m_nDefaultId) : Finish(activation, m_nFocus);
    }
    return kRunning;
}

sDialogOutcome cUiDialog::DefaultAnswer() const {
    // An answer set explicitly wins; a default button that is also the cancel button gives a
    // cancel.
    if (m_DefaultAnswer) return *m_DefaultAnswer;
    if (m_nDefaultId != 0 && m_nDefaultId != m_nCancelId) return {eDialogState::Accepted, m_nDefaultId};
    return Cancel();
}

void cUiDialog::Draw(cUiCanvas& canvas) const {
    canvas.FillRect(m_Panel, ui_theme::kPanel);
    canvas.Bevel(m_Panel, false);
    // The title bar sits 2 pixels inside the panel's bevel; its text is centred vertically.
    const sUiRect title{m_Panel.x + 2, m_Panel.y + 2, m_Panel.w - 4, kTitleHeight - 3};
    canvas.FillRect(title, ui_theme::kTitle);
    canvas.DrawText(title.x + 4, title.y + (title.h - cUiCanvas::kTextHeight) / 2, m_szTitle, ui_theme::kTitleText, title);
    // Widgets are drawn in added order, so later ones lie on top, as WidgetAt assumes when it
    // scans in reverse.
    for (size_t i = 0; i < m_Widgets.size(); ++i) {
        const sUiDrawState state{int(i) == m_nFocus, int(i) == m_nHover, int(i) == m_nPressed};
        m_Widgets[i]->Draw(canvas, CanvasRect(*m_Widgets[i]), state);
    }
}
