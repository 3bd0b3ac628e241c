#pragma once
// What a dialog sees of one frame: the window's key, text and mouse events in
// order, and player 1's joystick word. Kept free of SDL's event types so that
// tests and the input script can build frames without a window; keys are SDL
// keycodes (SDLK_*) and modifiers SDL's KMOD_* bits.
#include <cstdint>
#include <string>
#include <vector>

#include "input/InputWord.h"

enum class eUiEventKind { KeyDown, KeyUp, Text, Composition, MouseMove, MouseButton, MouseWheel };

struct sUiEvent {
    eUiEventKind kind = eUiEventKind::KeyDown;
    int32_t nKey = 0;      // KeyDown / KeyUp: SDL keycode
    uint16_t wMod = 0;     // KeyDown / KeyUp: KMOD_* bits
    std::string szText;    // Text: typed UTF-8; Composition: the IME's unfinished string
    int nX = 0, nY = 0;    // mouse events: canvas pixels
    bool bDown = false;    // MouseButton: pressed (true) or released
    int nButton = 1;       // MouseButton: 1 left, 2 middle, 3 right
    int nClicks = 1;       // MouseButton: 2 for a double-click
    int nWheel = 0;        // MouseWheel: positive away from the user (up)

    static sUiEvent Key(int32_t key, uint16_t mod = 0, bool down = true) {
        sUiEvent e;
        e.kind = down ? eUiEventKind::KeyDown : eUiEventKind::KeyUp;
        e.nKey = key;
        e.wMod = mod;
        return e;
    }
    static sUiEvent TextInput(std::string utf8, bool composition = false) {
        sUiEvent e;
        e.kind = composition ? eUiEventKind::Composition : eUiEventKind::Text;
        e.szText = std::move(utf8);
        return e;
    }
    static sUiEvent Mouse(eUiEventKind kind, int x, int y, bool down = false, int clicks = 1) {
        sUiEvent e;
        e.kind = kind;
        e.nX = x;
        e.nY = y;
        e.bDown = down;
        e.nClicks = clicks;
        return e;
    }
};

struct sUiFrameInput {
    std::vector<sUiEvent> events;
    INPUTWORD joystick;  // player 1's configured directions and buttons, raw
};

struct sUiRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    sUiRect Offset(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
};
