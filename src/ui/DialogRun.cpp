/*
 * Drives a dialog one frame at a time; once an outcome other than Running is reached, later frames
 * skip input but keep redrawing and return that same outcome.
 */
#include "ui/DialogRun.h"

cDialogRun::cDialogRun(cUiDialog& dialog, cUiCanvas& canvas) : m_Dialog(dialog), m_Canvas(canvas) { m_Dialog.Start(); }

sDialogOutcome cDialogRun::Frame(const sUiFrameInput& input) {
    if (m_Outcome.state == eDialogState::Running) {
        for (const sUiEvent& event : input.events) {
            m_Outcome = m_Dialog.HandleEvent(event);
            if (m_Outcome.state != eDialogState::Running) break;
        }
        if (m_Outcome.state == eDialogState::Running) m_Outcome = m_Dialog.HandleJoystick(input.joystick);
    }
    m_Canvas.Clear();
    m_Dialog.Draw(m_Canvas);
    return m_Outcome;
}
