#pragma once
// "user_data\KeyConfig.dat": the key configuration, 108 raw bytes with no
// version header, written by the editor's key tool.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kKeyBindingCount = 12;  // left, right, up, down, buttons 1 to 8
inline constexpr int kKeyboardDevice = 8;    // devices 0..7 are joysticks
inline constexpr int kMaxJoysticks = 8;
inline constexpr size_t kKeyConfigFileSize = 108;

struct KEYBINDING {
    int32_t m_nDevice = kKeyboardDevice;
    uint16_t m_nCode = 0;    // virtual-key code, or a joystick button mask / axis code
    uint16_t m_nUnused = 0;
    bool operator==(const KEYBINDING&) const = default;
};

class cKeyConfig {
public:
    // The default configuration: every binding on the keyboard (arrows,
    // then Z X C V A S D F), 12 bindings in use, 1 joystick, fixed mode.
    cKeyConfig();

    // Accepts exactly 108 bytes with 4..12 bindings in use, every device
    // 0..8 and a joystick count 0..8; otherwise false with the reason.
    bool Parse(std::span<const uint8_t> bytes, std::string* error = nullptr);
    std::vector<uint8_t> Serialize() const;

    std::array<KEYBINDING, kKeyBindingCount> m_aBinding;
    uint32_t m_nBindingCount = kKeyBindingCount;  // 4 + number of buttons
    uint32_t m_nJoystickCount = 1;
    uint32_t m_nMode = 0;  // 1 configured mode, 0 fixed mode
    bool operator==(const cKeyConfig&) const = default;
};

// Loads the file into config. A missing file leaves the defaults quietly; a
// file that is not a valid configuration leaves the defaults and writes a
// report line. True when the file was taken.
bool LoadKeyConfig(cKeyConfig& config, std::string_view path);
