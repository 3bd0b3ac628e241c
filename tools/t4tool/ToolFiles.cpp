/*
 * Reads and writes whole host files as raw bytes.
 */
#include "ToolFiles.h"

#include <fstream>
#include <iterator>

// Failure to create the parent folders is held in ec and ignored; it shows up when the stream
// fails. An existing file is truncated. Returns whether the write and flush succeeded.
bool WriteHostFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

// False when the file cannot be opened or a read error occurs. An empty file gives empty bytes and
// true.
bool ReadHostFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
