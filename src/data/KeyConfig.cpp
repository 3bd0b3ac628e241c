/*
 * Reads and writes the 108-byte key configuration file, which holds twelve 8-byte bindings
 * followed by three 32-bit counts (12 × 8 + 3 × 4 = 108). Parse fills a scratch configuration and
 * copies it into the object only when every check passes, so a rejected file leaves the object
 * unchanged. Serialize writes the same fields in the same order. LoadKeyConfig resets to the
 * defaults before reading, so any failure leaves the defaults in place.
 */
#include "data/KeyConfig.h"

#include "core/ByteReader.h"
#include "core/ByteWriter.h"
#include "core/Report.h"
#include "core/ShiftJis.h"
#include "data/RecordFile.h"

cKeyConfig::cKeyConfig() {
    // Codes follow the binding order: the four arrows, then Z X C V A S D F for buttons 1 to 8.
    const uint16_t codes[kKeyBindingCount] = {37, 39, 38, 40, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
    for (int i = 0; i < kKeyBindingCount; ++i) m_aBinding[static_cast<size_t>(i)].m_nCode = codes[i];
}

bool cKeyConfig::Parse(std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // The size is checked first because the fixed layout is read without further bounds checks.
    if (bytes.size() != kKeyConfigFileSize)
        return fail(FormatText("%zu bytes instead of %zu", bytes.size(), kKeyConfigFileSize));
    cByteReader in(bytes);
    cKeyConfig read;
    for (KEYBINDING& binding : read.m_aBinding) {
        in.ReadS32(binding.m_nDevice);
        in.ReadU16(binding.m_nCode);
        in.ReadU16(binding.m_nUnused);
        // Checked binding by binding, so the first bad device ends the parse; 8 is the keyboard
        // and 0..7 are joysticks.
        if (binding.m_nDevice < 0 || binding.m_nDevice > kKeyboardDevice)
            return fail(FormatText("device %d out of range", binding.m_nDevice));
    }
    in.ReadU32(read.m_nBindingCount);
    in.ReadU32(read.m_nJoystickCount);
    in.ReadU32(read.m_nMode);
    // m_nMode is stored as read without any range check.
    if (read.m_nBindingCount < 4 || read.m_nBindingCount > kKeyBindingCount)
        return fail(FormatText("binding count %u out of range", read.m_nBindingCount));
    if (read.m_nJoystickCount > kMaxJoysticks)
        return fail(FormatText("joystick count %u out of range", read.m_nJoystickCount));
    *this = read;
    return true;
}

std::vector<uint8_t> cKeyConfig::Serialize() const {
    cByteWriter out(kKeyConfigFileSize);
    for (const KEYBINDING& binding : m_aBinding) {
        out.WriteS32(binding.m_nDevice);
        out.WriteU16(binding.m_nCode);
        out.WriteU16(binding.m_nUnused);
    }
    out.WriteU32(m_nBindingCount);
    out.WriteU32(m_nJoystickCount);
    out.WriteU32(m_nMode);
    return out.Take();
}

bool LoadKeyConfig(cKeyConfig& config, std::string_view path) {
    // Reset before reading, so every failure path leaves the defaults.
    config = cKeyConfig();
    std::vector<uint8_t> bytes;
    // A missing or unreadable file returns false here without a report line.
    if (!ReadFileBytes(path, bytes)) return false;
    std::string error;
    if (config.Parse(bytes, &error)) return true;
    Report("%s : %s; the default key configuration is used", SjisForDisplay(path).c_str(), error.c_str());
    return false;
}
