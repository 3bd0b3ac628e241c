#pragma once
// F1 saves the recording of the stage being played, F2 that of the stage
// before it. A recording without directions is refused with a sound, at
// most once per cool-down.
#include "input/InputDevices.h"

inline constexpr int kReplaySaveKeyNow = 0x70;   // F1
inline constexpr int kReplaySaveKeyPrev = 0x71;  // F2
inline constexpr int kSystemSoundDecide = 1;
inline constexpr int kSystemSoundRefuse = 3;
inline constexpr int kReplayRefuseCoolDown = 60;  // frames

class cReplayHotKeys {
public:
    // Once per frame of play and of the end screens. Nothing happens in a
    // replay play or with recording off. Returns 1 when a save ran this
    // frame (the stage then skips the frame).
    int Check(const cInputDevices& devices, bool bReplayPlay, bool bRecordingOn);

private:
    int m_nCoolDown = 0;
    // A save ran and its key has not been let go since: a key held over
    // several frames saves once, not once per frame.
    bool m_bSavedWhileHeld = false;
};

// The process-wide hot keys of the stage.
int CheckReplayHotKeys(const cInputDevices& devices, bool bReplayPlay, bool bRecordingOn);
