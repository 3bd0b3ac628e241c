#pragma once
// The face names the System data's m_nFontNo chooses from: a table built
// into the program, not stored in the file.
#include <string>

inline constexpr int kFontNameCount = 123;
inline constexpr int kDefaultFontNo = 60;  // "ＭＳ Ｐゴシック"

// Shift-JIS face name; an index outside the table gives the empty name.
const std::string& FontName(int nFontNo);
