/*
 * Walks Shift-JIS text whole characters at a time and converts between CP932 and UTF-8 through
 * iconv. Pure ASCII input is returned unchanged without opening a converter.
 */
#include "core/ShiftJis.h"

#include <iconv.h>

#include <cerrno>

size_t SjisFindLast(std::string_view text, char c) {
    size_t found = std::string_view::npos;
    // Stepping by SjisCharLength skips the second byte of every double-byte character, so a trail
    // byte equal to c is never reported.
    for (size_t pos = 0; pos < text.size(); pos += SjisCharLength(text, pos)) {
        if (text[pos] == c) found = pos;
    }
    return found;
}

namespace {

std::optional<std::string> Convert(const char* to, const char* from, std::string_view input) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // Allows four output bytes per input byte plus 16. If that runs out, iconv returns -1 and the
    // result is nullopt.
    std::string output(input.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char* out = output.data();
    size_t outLeft = output.size();
    size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    // Invalid or truncated input makes iconv return -1. Any input left unconverted also counts as
    // failure, so partial output is never returned.
    if (result == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
    // Drops the unused tail of the buffer.
    output.resize(output.size() - outLeft);
    return output;
}

}  // namespace

std::optional<std::string> SjisToUtf8(std::string_view sjis) {
    if (IsAscii(sjis)) return std::string(sjis);
    return Convert("UTF-8", "CP932", sjis);
}

std::optional<std::string> Utf8ToSjis(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    return Convert("CP932", "UTF-8", utf8);
}

std::string SjisForDisplay(std::string_view sjis) {
    if (auto utf8 = SjisToUtf8(sjis)) return *utf8;
    return std::string(sjis);
}

bool IsAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t extra;
        // 0xC0, 0xC1 and every lead byte above 0xF4 are refused.
        if (c < 0x80) extra = 0;
        else if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if ((c & 0xF0) == 0xE0) extra = 2;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        // Written this way so the subtraction cannot wrap; i < size keeps the right side at 0 or
        // more.
        if (extra > text.size() - i - 1) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}
