#pragma once
// A fresh folder under the system's temporary folder, unique to this run,
// so that tests of several builds can run at the same time.
#include <filesystem>
#include <random>
#include <string>

inline std::filesystem::path UniqueTempFolder(const std::string& stem) {
    std::random_device random;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (stem + "_" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::remove_all(folder);
    return folder;
}
