#pragma once
// One dialog frame after another: the frame's events go to the dialog, then
// the dialog is drawn over the dimmed game picture. The modal loop of the
// main thread calls Frame once per frame and hands the canvas on; nothing
// here touches a window, so a run can be scripted or headless.
#include "ui/Dialog.h"
#include "ui/UiCanvas.h"

class cDialogRun {
public:
    // Starts the dialog (focus on its default button).
    cDialogRun(cUiDialog& dialog, cUiCanvas& canvas);

    // Events after the one that ended the dialog are dropped; the joystick
    // word counts only when the events did not end it.
    sDialogOutcome Frame(const sUiFrameInput& input);
    // The answer of a run that has no input at all.
    sDialogOutcome DefaultAnswer() const { return m_Dialog.DefaultAnswer(); }
    bool WantsTextInput() const { return m_Dialog.WantsTextInput(); }
    const sDialogOutcome& Outcome() const { return m_Outcome; }

private:
    cUiDialog& m_Dialog;
    cUiCanvas& m_Canvas;
    sDialogOutcome m_Outcome;
};
