/*
 * Formats into a stack buffer of kTextFormatBuffer bytes. An encoding error gives an empty string;
 * otherwise the text is cut to 1023 characters.
 */
#include "gfx/TextFormat.h"

#include <algorithm>
#include <cstdio>

std::string FormatTextV(const char* format, va_list args) {
    char buffer[kTextFormatBuffer];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (length < 0) return {};
    return std::string(buffer, std::min(size_t(length), sizeof buffer - 1));
}
