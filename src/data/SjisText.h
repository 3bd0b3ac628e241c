#pragma once
// Built-in texts (default menu entries, messages, names) are written in the
// sources as UTF-8 and held, like all project text, as Shift-JIS bytes.
#include <string>
#include <string_view>

// The Shift-JIS bytes of a UTF-8 literal that code page 932 can represent.
std::string SjisText(std::string_view utf8);
