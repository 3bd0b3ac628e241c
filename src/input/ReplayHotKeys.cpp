/*
 * Watches F1 and F2 each frame and, through ReplayServices, plays a sound and saves the chosen
 * recording. A latch makes a held key save only once. CheckReplayHotKeys keeps one static
 * instance.
 */
#include "input/ReplayHotKeys.h"

#include "input/Replay.h"
#include "input/ReplayServices.h"

int cReplayHotKeys::Check(const cInputDevices& devices, bool bReplayPlay, bool bRecordingOn) {
    if (bReplayPlay || !bRecordingOn) return 0;
    // The cool-down counts down on every checked frame, whether a key is pressed or not.
    if (m_nCoolDown > 0) --m_nCoolDown;
    int which = 0;
    // F1 wins when both keys are held.
    if (devices.IsKeyDown(kReplaySaveKeyNow)) {
        which = 0;
    } else if (devices.IsKeyDown(kReplaySaveKeyPrev)) {
        which = 1;
    } else {
        // Letting go of both keys re-arms the save.
        m_bSavedWhileHeld = false;
        return 0;
    }
    if (m_bSavedWhileHeld) return 0;
    if (!ReplayRecording(which).HasDirections()) {
        // A refusal does not set the latch, so a held key is refused again every 60 frames.
        if (m_nCoolDown <= 0) {
            ReplayServices().PlaySystemSound(kSystemSoundRefuse);
            m_nCoolDown = kReplayRefuseCoolDown;
        }
        return 0;
    }
    ReplayServices().PlaySystemSound(kSystemSoundDecide);
    ReplayServices().SaveReplayNow(which);
    m_bSavedWhileHeld = true;
    return 1;
}

int CheckReplayHotKeys(const cInputDevices& devices, bool bReplayPlay, bool bRecordingOn) {
    static cReplayHotKeys hotKeys;
    return hotKeys.Check(devices, bReplayPlay, bRecordingOn);
}
