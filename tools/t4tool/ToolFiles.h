#pragma once
// Host-file helpers of the data tool (paths as given on its command line).
#include <cstdint>
#include <filesystem>
#include <vector>

// Writes bytes to path, creating its folders. False on failure.
bool WriteHostFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
bool ReadHostFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes);
