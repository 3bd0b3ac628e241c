#include "data/SystemIni.h"

#include <algorithm>
#include <climits>

#include "data/RecordFile.h"

int32_t* cSystemIni::IntSlot(int nSlot) {
    switch (nSlot) {
        case 0: return &m_Ini.Direct3D;
        case 1: return &m_Ini.WindowMode;
        case 2: return &m_Ini.Bpp;
        case 3: return &m_Ini.VSync;
        case 4: return &m_Ini.D3D_FontCache;
        case 5: return &m_Ini.DD_FontCache;
        case 6: return &m_Ini.DD_VideoStretch;
        case 7: return &m_Ini.ShowFps;
        case 9: return &m_Ini.English;
        default: return nullptr;
    }
}

void cSystemIni::ResetToDefaults(const cVector<cIniEntry>& keyTable) {
    m_Ini = INISETTINGS{};
    const auto& entries = keyTable.Items();
    for (int slot = 0; slot < kIniTextSlot && static_cast<size_t>(slot) < entries.size(); ++slot)
        *IntSlot(slot) = entries[static_cast<size_t>(slot)].m_nValue;
    if (entries.size() > kIniTextSlot) m_Ini.FreeStage = entries[kIniTextSlot].m_szText.substr(0, kMaxFreeStageLength);
    m_Ini.English = 0;
}

namespace {

// The C library's integer conversion: leading blanks, a sign, digits; 0
// when there are none. Values beyond the range saturate.
int32_t LeadingInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX + 1LL) value = INT_MAX + 1LL;
    }
    if (negative) value = -value;
    return static_cast<int32_t>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

bool cSystemIni::Parse(std::span<const uint8_t> bytes, const cVector<cIniEntry>& keyTable) {
    size_t pos = 0;
    std::string key, value;
    for (int entry = 0; entry < kMaxIniEntries; ++entry) {
        // Key: up to "="; a line feed ends a line without one (an "Exit"
        // line ends the file); blanks and carriage returns are skipped.
        key.clear();
        bool haveValue = false;
        while (!haveValue) {
            if (pos >= bytes.size()) return false;
            char c = static_cast<char>(bytes[pos++]);
            if (c == '=') haveValue = true;
            else if (c == '\0') return true;
            else if (c == '\n') {
                if (key == "Exit") return true;
                break;
            } else if (c != '\r' && c != ' ' && c != '\t') key += c;
        }
        if (!haveValue) continue;

        // Value: up to a blank, "/", a line feed or NUL. What follows a
        // blank or "/" is read as the next key and dropped at its line feed,
        // which makes "/" a comment.
        value.clear();
        while (pos < bytes.size()) {
            char c = static_cast<char>(bytes[pos++]);
            if (c == ' ' || c == '\t' || c == '/' || c == '\n' || c == '\0') break;
            value += c;
        }

        const auto& entries = keyTable.Items();
        for (size_t slot = 0; slot < entries.size(); ++slot) {
            if (entries[slot].m_szKey != key) continue;
            if (slot == kIniTextSlot) {
                // A path never ends in the carriage return of a CR LF line.
                if (!value.empty() && value.back() == '\r') value.pop_back();
                if (value.size() > 1 && value.size() <= kMaxFreeStageLength) m_Ini.FreeStage = value;
            } else if (int32_t* target = IntSlot(static_cast<int>(slot))) {
                *target = LeadingInteger(value);
            }
            break;
        }
    }
    return true;
}

bool cSystemIni::Load(std::string_view path, const cVector<cIniEntry>& keyTable) {
    ResetToDefaults(keyTable);
    std::vector<uint8_t> bytes;
    if (ReadFileBytes(path, bytes) && Parse(bytes, keyTable)) return true;
    ResetToDefaults(keyTable);
    return false;
}

void ApplyBootChoice(INISETTINGS& ini, const cBootChoice& boot) {
    if (ini.Direct3D > 1) ini.Direct3D = boot.m_bDirect3D == 1 ? 1 : 0;
}

cSystemIni& SystemIni() {
    static cSystemIni settings;
    return settings;
}
