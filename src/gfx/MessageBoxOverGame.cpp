// Message boxes above the game. In full screen the scene is ended and the
// device set aside (dialog mode) while the box is up; in a window, or
// before the device is up, the box is a plain one. The box itself is the
// application's (shown on the main thread, caption "エラー" for errors).
#include "core/AppServices.h"
#include "gfx/GraphicsDevice.h"

void DDSetDialogMode(bool bOn) { GfxDevice().bDialogMode = bOn; }
bool DDInDialogMode() { return GfxDevice().bDialogMode; }

bool DDMesBox(const std::string& text, const std::string& caption, bool bYesNo) {
    const sGraphicsDevice& device = GfxDevice();
    const bool overGame = device.bRunning && !device.params.bWindowed;
    const bool wasInDialogMode = device.bDialogMode;
    if (overGame) {
        DDEndScene();
        DDSetDialogMode(true);
    }
    const bool answer = bYesNo ? AppServices().AskYesNo(text, caption, false) : (AppServices().ShowErrorBox(text), true);
    if (overGame) DDSetDialogMode(wasInDialogMode);
    return answer;
}
