#pragma once
// A fresh folder under /tmp for tests that use the disk: it is the current
// directory while the object lives; afterwards the previous current directory
// comes back and the folder is removed with everything in it.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

class cTempFolder {
public:
    cTempFolder() {
        std::string pattern = "/tmp/t4test.XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        m_Path = pattern;
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Path);
    }
    ~cTempFolder() {
        std::error_code ignored;
        std::filesystem::current_path(m_Previous, ignored);
        std::filesystem::remove_all(m_Path, ignored);
    }
    cTempFolder(const cTempFolder&) = delete;
    cTempFolder& operator=(const cTempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
    std::filesystem::path m_Previous;
};

// Writes text to a host path (relative to the current directory), making the
// folders on the way.
inline void WriteTestFile(const std::filesystem::path& path, const std::string& text) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadTestFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
