#pragma once
// The name proposed when a replay is saved.
#include <string>
#include <string_view>

// "rpl4_698": the replay marker and the format version written.
std::string ReplayExtension();

// The stage file's name with the replay extension in "user_data\rpl4\",
// made unique with "_ij" before the extension (i, j = 0..8: 00, 01 ... 88):
// the first variant that does not exist, or 88 when all do. out receives
// the file name without its folder. False (nothing proposed) for an empty
// stage path.
bool ChooseReplaySaveName(std::string& out, std::string_view stagePath);
