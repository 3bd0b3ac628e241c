/*
 * Turns a text script of key changes into a frame-sorted list that a test run drains frame by
 * frame. Each line is split into words, and the key name is resolved to a virtual-key code that
 * must have at least one scancode. The first bad line aborts the whole parse and leaves the
 * previous list in place. TakeUntil hands out changes through a cursor, so each change is returned
 * once.
 */
#include "input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/VirtualKeys.h"

namespace {

struct sKeyName {
    const char* szName;
    int nVirtualKey;
};

// Names beyond the letters, digits and F keys.
constexpr sKeyName kKeyNames[] = {
    {"left", VK_LEFT},         {"right", VK_RIGHT},       {"up", VK_UP},
    {"down", VK_DOWN},         {"escape", VK_ESCAPE},     {"esc", VK_ESCAPE},
    {"space", VK_SPACE},       {"enter", VK_RETURN},      {"return", VK_RETURN},
    {"tab", VK_TAB},           {"backspace", VK_BACK},    {"insert", VK_INSERT},
    {"delete", VK_DELETE},     {"home", VK_HOME},         {"end", VK_END},
    {"pageup", VK_PRIOR},      {"pagedown", VK_NEXT},     {"pause", VK_PAUSE},
    {"shift", VK_SHIFT},       {"ctrl", VK_CONTROL},      {"control", VK_CONTROL},
    {"alt", VK_MENU},          {"lshift", VK_LSHIFT},     {"rshift", VK_RSHIFT},
    {"lctrl", VK_LCONTROL},    {"rctrl", VK_RCONTROL},    {"lalt", VK_LMENU},
    {"ralt", VK_RMENU},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Succeeds only when the whole non-empty text is a number in the given base, so "12a" and "" both
// fail.
bool ParseInteger(std::string_view text, long long& value, int base = 10) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    return ec == std::errc() && ptr == end && !text.empty();
}

// A numbered key name such as "f12" or "numpad3": its number, or -1.
long long NumberAfter(std::string_view name, std::string_view prefix) {
    long long number = -1;
    // The prefix must be followed by at least one character, all of which must parse as the
    // number.
    if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix &&
        ParseInteger(name.substr(prefix.size()), number))
        return number;
    return -1;
}

}  // namespace

int VirtualKeyOfName(std::string_view name) {
    const std::string key = Lower(name);
    // A single letter maps to its upper-case character code and a digit to its own code, so "z"
    // gives 'Z'.
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return std::toupper(key[0]);
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return key[0];
    for (const sKeyName& entry : kKeyNames)
        if (key == entry.szName) return entry.nVirtualKey;
    // "f12" gives VK_F1 + 11, while "f0" and "f25" fall through; since only the number's value is
    // checked, "f012" is also F12.
    if (long long f = NumberAfter(key, "f"); f >= 1 && f <= 24) return VK_F1 + static_cast<int>(f) - 1;
    if (long long n = NumberAfter(key, "numpad"); n >= 0 && n <= 9) return VK_NUMPAD0 + static_cast<int>(n);
    long long code = -1;
    // The hex form is, for example, "0x41"; code 0 and codes at or above kVirtualKeyCount are
    // rejected. Because the name was lower-cased, "0X41" works too.
    if (key.size() > 2 && key.substr(0, 2) == "0x" && ParseInteger(key.substr(2), code, 16) && code > 0 &&
        code < kVirtualKeyCount)
        return static_cast<int>(code);
    return -1;
}

bool cInputScript::Parse(std::string_view text, const std::string& name, std::string& error) {
    std::vector<sKeyChange> changes;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        auto fail = [&](const std::string& why) {
            error = name + ":" + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        // Everything from '#' onward is dropped before the line is split.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string frame, key, state, extra;
        // A line with no first word is blank or was only a comment, and is skipped.
        if (!(words >> frame)) continue;  // blank or comment only
        // A line must have exactly three words; a fourth one is an error.
        if (!(words >> key >> state) || (words >> extra))
            return fail("expected FRAME KEY down|up");
        sKeyChange change;
        if (!ParseInteger(frame, change.nFrame) || change.nFrame < 0) return fail("not a frame number: " + frame);
        change.nVirtualKey = VirtualKeyOfName(key);
        if (change.nVirtualKey < 0 || ScancodesOfVirtualKey(change.nVirtualKey).Count() == 0)
            return fail("unknown key: " + key);
        const std::string lowerState = Lower(state);
        if (lowerState != "down" && lowerState != "up") return fail("expected down or up, not " + state);
        change.bDown = lowerState == "down";
        changes.push_back(change);
    }
    // The sort is stable, so two changes in one frame, such as down then up, keep their file
    // order.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const sKeyChange& a, const sKeyChange& b) { return a.nFrame < b.nFrame; });
    // Only a fully valid script replaces the list and restarts the cursor.
    m_Changes = std::move(changes);
    m_nNext = 0;
    return true;
}

bool cInputScript::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the input script " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, error);
}

std::vector<sKeyChange> cInputScript::TakeUntil(long long nFrame) {
    std::vector<sKeyChange> due;
    while (m_nNext < m_Changes.size() && m_Changes[m_nNext].nFrame <= nFrame) due.push_back(m_Changes[m_nNext++]);
    return due;
}
