#pragma once
// The input word: what one player's devices amount to in one frame. Every
// consumer (the hero's control, the menus, the replay, the key conditions)
// sees only these words, never a key or a joystick.
#include <cstdint>

inline constexpr uint16_t kDirLeft = 1;
inline constexpr uint16_t kDirRight = 2;
inline constexpr uint16_t kDirUp = 4;
inline constexpr uint16_t kDirDown = 8;
inline constexpr uint16_t kDirHorizontal = kDirLeft | kDirRight;
inline constexpr uint16_t kDirVertical = kDirUp | kDirDown;
inline constexpr uint16_t kDirAll = kDirHorizontal | kDirVertical;

inline constexpr int kInputButtonCount = 8;
inline constexpr uint16_t kAllButtons = 0xFF;

// Neutral direction code; 4 left, 6 right, 2 up, 8 down, 1 3 7 9 diagonals.
inline constexpr int kDirCodeNeutral = 5;

struct INPUTWORD {
    uint16_t dirBits = 0;  // kDirLeft | kDirRight | kDirUp | kDirDown, any combination
    uint16_t buttons = 0;  // bit i: button i + 1
    bool operator==(const INPUTWORD&) const = default;
};

// Bit of button 1..8 in INPUTWORD::buttons.
constexpr uint16_t ButtonBit(int nButton) { return static_cast<uint16_t>(1u << (nButton - 1)); }

// 1..9 with 5 neutral: left -1, right +1, up -3, down +3. Left is taken before
// right and up before down, so left and right together read as left.
int DirCode(const INPUTWORD& word);

// Used to lock the hero's directions or buttons and before a replayed word is applied.
void ClearDirections(INPUTWORD& word);
void ClearButtons(INPUTWORD& word);
