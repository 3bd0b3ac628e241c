#pragma once
// One key changed: the keyboard state the input poll reads is updated, and
// the keys the shell itself answers (Escape closes the game) act. Real key
// events (main thread) and scripted ones (--input, game thread) both come
// through here, so a script key behaves exactly like a real one.
void OnKeyEvent(int nScancode, bool bDown);

// A scripted change of a virtual key: fed as its key's first scancode.
void OnScriptedKey(int nVirtualKey, bool bDown);
