#include "platform/VirtualKeys.h"

#include <SDL_scancode.h>

namespace {

struct sEntry {
    int nVirtualKey;
    SDL_Scancode first;
    SDL_Scancode second = SDL_SCANCODE_UNKNOWN;
};

// Keys are matched by physical position, as the scancodes are. Where a code
// depends on the keyboard layout (the OEM punctuation keys and the Japanese
// input keys), this table follows the Japanese 106/109-key (JIS) layout the
// games were made with: each code is the key that produces it on a JIS
// keyboard under Windows, at the position a US keyboard calls by another name.
//
// The numeric keypad is read as if NumLock were always on: its digit keys
// are VK_NUMPAD0..9 only, never the navigation codes (Home, Up...) that
// Windows sends for them with NumLock off, and the navigation codes mean only
// the dedicated keys. Keypad Enter counts as Enter, as under Windows.
constexpr sEntry kTable[] = {
    {0x08, SDL_SCANCODE_BACKSPACE},
    {0x09, SDL_SCANCODE_TAB},
    {0x0C, SDL_SCANCODE_CLEAR},  // VK_CLEAR
    {0x0D, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
    // Shift, Control and Alt without a side: either key.
    {0x10, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT},
    {0x11, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},
    {0x12, SDL_SCANCODE_LALT, SDL_SCANCODE_RALT},
    {0x13, SDL_SCANCODE_PAUSE},
    {0x14, SDL_SCANCODE_CAPSLOCK},  // VK_CAPITAL: the Eisu/Caps Lock key
    {0x15, SDL_SCANCODE_INTERNATIONAL2},  // VK_KANA: the Katakana/Hiragana key
    // VK_KANJI: the Hankaku/Zenkaku key, top left where US keyboards have the
    // grave accent; Linux reports it as the grave key or, for keyboards that
    // send the Japanese usage, as LANG5.
    {0x19, SDL_SCANCODE_GRAVE, SDL_SCANCODE_LANG5},
    {0x1B, SDL_SCANCODE_ESCAPE},
    {0x1C, SDL_SCANCODE_INTERNATIONAL4},  // VK_CONVERT: Henkan
    {0x1D, SDL_SCANCODE_INTERNATIONAL5},  // VK_NONCONVERT: Muhenkan
    {0x20, SDL_SCANCODE_SPACE},
    {0x21, SDL_SCANCODE_PAGEUP},
    {0x22, SDL_SCANCODE_PAGEDOWN},
    {0x23, SDL_SCANCODE_END},
    {0x24, SDL_SCANCODE_HOME},
    {0x25, SDL_SCANCODE_LEFT},
    {0x26, SDL_SCANCODE_UP},
    {0x27, SDL_SCANCODE_RIGHT},
    {0x28, SDL_SCANCODE_DOWN},
    {0x29, SDL_SCANCODE_SELECT},
    {0x2B, SDL_SCANCODE_EXECUTE},
    {0x2C, SDL_SCANCODE_PRINTSCREEN},  // VK_SNAPSHOT
    {0x2D, SDL_SCANCODE_INSERT},
    {0x2E, SDL_SCANCODE_DELETE},
    {0x2F, SDL_SCANCODE_HELP},
    // '0'..'9' and 'A'..'Z' follow below the table (contiguous ranges).
    {0x5B, SDL_SCANCODE_LGUI},
    {0x5C, SDL_SCANCODE_RGUI},
    {0x5D, SDL_SCANCODE_APPLICATION},  // VK_APPS: the menu key
    {0x5F, SDL_SCANCODE_SLEEP},
    // VK_NUMPAD0..9 follow below the table.
    {0x6A, SDL_SCANCODE_KP_MULTIPLY},
    {0x6B, SDL_SCANCODE_KP_PLUS},
    {0x6C, SDL_SCANCODE_KP_COMMA},  // VK_SEPARATOR
    {0x6D, SDL_SCANCODE_KP_MINUS},
    {0x6E, SDL_SCANCODE_KP_PERIOD},
    {0x6F, SDL_SCANCODE_KP_DIVIDE},
    // VK_F1..VK_F24 follow below the table.
    {0x90, SDL_SCANCODE_NUMLOCKCLEAR},
    {0x91, SDL_SCANCODE_SCROLLLOCK},
    {0x92, SDL_SCANCODE_KP_EQUALS},  // VK_OEM_NEC_EQUAL
    {0xA0, SDL_SCANCODE_LSHIFT},
    {0xA1, SDL_SCANCODE_RSHIFT},
    {0xA2, SDL_SCANCODE_LCTRL},
    {0xA3, SDL_SCANCODE_RCTRL},
    {0xA4, SDL_SCANCODE_LALT},
    {0xA5, SDL_SCANCODE_RALT},
    {0xA6, SDL_SCANCODE_AC_BACK},
    {0xA7, SDL_SCANCODE_AC_FORWARD},
    {0xA8, SDL_SCANCODE_AC_REFRESH},
    {0xA9, SDL_SCANCODE_AC_STOP},
    {0xAA, SDL_SCANCODE_AC_SEARCH},
    {0xAB, SDL_SCANCODE_AC_BOOKMARKS},
    {0xAC, SDL_SCANCODE_AC_HOME},
    {0xAD, SDL_SCANCODE_MUTE, SDL_SCANCODE_AUDIOMUTE},
    {0xAE, SDL_SCANCODE_VOLUMEDOWN},
    {0xAF, SDL_SCANCODE_VOLUMEUP},
    {0xB0, SDL_SCANCODE_AUDIONEXT},
    {0xB1, SDL_SCANCODE_AUDIOPREV},
    {0xB2, SDL_SCANCODE_AUDIOSTOP},
    {0xB3, SDL_SCANCODE_AUDIOPLAY},
    {0xB4, SDL_SCANCODE_MAIL},
    {0xB5, SDL_SCANCODE_MEDIASELECT},
    {0xB6, SDL_SCANCODE_COMPUTER},
    {0xB7, SDL_SCANCODE_CALCULATOR},
    // The OEM keys on the JIS layout, row by row:
    // number row  - ^ yen            (US positions: - = and an extra key)
    // top row     @ [                (US positions: [ ])
    // home row    ; : ]              (US positions: ; ' and the key left of Enter)
    // bottom row  , . / \_           (US positions: , . / and an extra key)
    {0xBA, SDL_SCANCODE_APOSTROPHE},    // VK_OEM_1: ':' '*'
    {0xBB, SDL_SCANCODE_SEMICOLON},     // VK_OEM_PLUS: ';' '+'
    {0xBC, SDL_SCANCODE_COMMA},         // VK_OEM_COMMA: ',' '<'
    {0xBD, SDL_SCANCODE_MINUS},         // VK_OEM_MINUS: '-' '='
    {0xBE, SDL_SCANCODE_PERIOD},        // VK_OEM_PERIOD: '.' '>'
    {0xBF, SDL_SCANCODE_SLASH},         // VK_OEM_2: '/' '?'
    {0xC0, SDL_SCANCODE_LEFTBRACKET},   // VK_OEM_3: '@' '`'
    {0xDB, SDL_SCANCODE_RIGHTBRACKET},  // VK_OEM_4: '[' '{'
    {0xDC, SDL_SCANCODE_INTERNATIONAL3},  // VK_OEM_5: the yen key, '|'
    // VK_OEM_6: ']' '}', left of Enter's lower half. Linux reports that key as
    // the backslash key; a keyboard may also send the ISO '#' usage for it.
    {0xDD, SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH},
    {0xDE, SDL_SCANCODE_EQUALS},        // VK_OEM_7: '^' '~'
    // VK_OEM_8 has no key on the JIS (or US) layout.
    // VK_OEM_102: '\' '_' right of '/' on JIS; on ISO keyboards the same code
    // comes from the extra key left of Z.
    {0xE2, SDL_SCANCODE_INTERNATIONAL1, SDL_SCANCODE_NONUSBACKSLASH},
    // The Japanese keyboard's own codes (without an input method running).
    {0xF0, SDL_SCANCODE_CAPSLOCK},                             // Eisu
    {0xF1, SDL_SCANCODE_INTERNATIONAL2, SDL_SCANCODE_LANG3},   // Katakana
    {0xF2, SDL_SCANCODE_INTERNATIONAL2, SDL_SCANCODE_LANG4},   // Hiragana
    {0xF3, SDL_SCANCODE_GRAVE, SDL_SCANCODE_LANG5},            // Hankaku
    {0xF4, SDL_SCANCODE_GRAVE, SDL_SCANCODE_LANG5},            // Zenkaku
    {0xF5, SDL_SCANCODE_INTERNATIONAL2},                       // Romaji (Alt+Katakana/Hiragana)
    {0xF7, SDL_SCANCODE_CRSEL},
    {0xF8, SDL_SCANCODE_EXSEL},
    {0xFE, SDL_SCANCODE_CLEAR},  // VK_OEM_CLEAR
};

struct sTable {
    std::array<sKeyScancodes, kVirtualKeyCount> entries{};

    constexpr void Set(int nVirtualKey, SDL_Scancode first, SDL_Scancode second = SDL_SCANCODE_UNKNOWN) {
        sKeyScancodes& keys = entries[static_cast<size_t>(nVirtualKey)];
        keys.anScancode[0] = static_cast<uint16_t>(first);
        keys.anScancode[1] = static_cast<uint16_t>(second);
    }

    constexpr sTable() {
        for (const sEntry& entry : kTable) Set(entry.nVirtualKey, entry.first, entry.second);
        for (int i = 0; i < 26; ++i) Set('A' + i, static_cast<SDL_Scancode>(SDL_SCANCODE_A + i));
        // SDL counts the digit row from 1 to 9, then 0.
        Set('0', SDL_SCANCODE_0);
        for (int i = 1; i <= 9; ++i) Set('0' + i, static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i - 1));
        // The keypad counts 1 to 9, then 0, too.
        Set(VK_NUMPAD0, SDL_SCANCODE_KP_0);
        for (int i = 1; i <= 9; ++i) Set(VK_NUMPAD0 + i, static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + i - 1));
        // F1..F12 and F13..F24 are two separate runs.
        for (int i = 0; i < 12; ++i) Set(VK_F1 + i, static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i));
        for (int i = 0; i < 12; ++i) Set(VK_F1 + 12 + i, static_cast<SDL_Scancode>(SDL_SCANCODE_F13 + i));
    }
};

constexpr sTable kScancodes;

}  // namespace

sKeyScancodes ScancodesOfVirtualKey(int nVirtualKey) {
    if (nVirtualKey < 0 || nVirtualKey >= kVirtualKeyCount) return {};
    return kScancodes.entries[static_cast<size_t>(nVirtualKey)];
}

bool IsScancodeOfVirtualKey(int nVirtualKey, int nScancode) {
    if (nScancode <= 0) return false;
    for (uint16_t scancode : ScancodesOfVirtualKey(nVirtualKey).anScancode)
        if (scancode == nScancode) return true;
    return false;
}
