#pragma once
// The formatted forms of the text routines: C formatting into one bounded
// buffer; a longer result is cut at the buffer's end, never overrun.
#include <cstdarg>
#include <string>

inline constexpr size_t kTextFormatBuffer = 1024;

std::string FormatTextV(const char* format, va_list args);
