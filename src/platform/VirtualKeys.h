#pragma once
// Windows virtual-key codes, the codes the key configuration stores and the
// game asks about, and the SDL scancodes (physical key positions) that stand
// for each of them here. Every key the program reads goes through this table.
#include <array>
#include <cstdint>

// The virtual-key codes the program names itself.
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;  // Alt
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_NUMPAD0 = 0x60;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F24 = 0x87;
inline constexpr int VK_LSHIFT = 0xA0;
inline constexpr int VK_RSHIFT = 0xA1;
inline constexpr int VK_LCONTROL = 0xA2;
inline constexpr int VK_RCONTROL = 0xA3;
inline constexpr int VK_LMENU = 0xA4;
inline constexpr int VK_RMENU = 0xA5;
// Letters and digits are their ASCII capitals: 'A'..'Z', '0'..'9'.

inline constexpr int kVirtualKeyCount = 256;

// The scancodes of one virtual key: up to two physical keys answer to one
// code (Shift of either side, main and keypad Enter...). Unused entries are 0.
struct sKeyScancodes {
    std::array<uint16_t, 2> anScancode{};
    int Count() const { return (anScancode[0] != 0) + (anScancode[1] != 0); }
};

// The physical keys of a virtual-key code; none for codes outside 0..255 and
// for codes no key produces here (mouse buttons, IME messages...).
sKeyScancodes ScancodesOfVirtualKey(int nVirtualKey);

// True when the scancode is one of the keys of the virtual-key code.
bool IsScancodeOfVirtualKey(int nVirtualKey, int nScancode);
