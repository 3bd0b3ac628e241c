/*
 * Writes each key change into the shared key state, and a press of a scancode mapped to Escape
 * also posts a close request.
 */
#include "app/KeyEvents.h"

#include "app/MainRequests.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"

void OnKeyEvent(int nScancode, bool bDown) {
    KeyState().Set(nScancode, bDown);
    if (bDown && IsScancodeOfVirtualKey(VK_ESCAPE, nScancode)) PostCloseRequest();
}

void OnScriptedKey(int nVirtualKey, bool bDown) {
    OnKeyEvent(ScancodesOfVirtualKey(nVirtualKey).anScancode[0], bDown);
}
