#pragma once
// Text of project data is Shift-JIS (code page 932) bytes, never converted in
// memory. These helpers walk such text safely and convert it at the edges
// (file names, window titles, message boxes, the report).
#include <optional>
#include <string>
#include <string_view>

// First byte of a double-byte character: 0x81-0x9F or 0xE0-0xFC.
inline bool IsSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Byte length of the character at text[pos]: 2 for a lead byte followed by a
// trail byte, else 1 (a lead byte at the very end counts as one byte, so a
// walker never reads past the text).
inline size_t SjisCharLength(std::string_view text, size_t pos) {
    return (IsSjisLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()) ? 2 : 1;
}

// Position of the last single-byte `c` that is not the trail byte of a
// double-byte character, or npos.
size_t SjisFindLast(std::string_view text, char c);

// Conversions through iconv; nullopt when the bytes do not convert.
std::optional<std::string> SjisToUtf8(std::string_view sjis);
std::optional<std::string> Utf8ToSjis(std::string_view utf8);
// For showing stored text: converted when possible, else the bytes as they are.
std::string SjisForDisplay(std::string_view sjis);

bool IsValidUtf8(std::string_view text);
bool IsAscii(std::string_view text);
