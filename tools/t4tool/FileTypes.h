#pragma once
// The file types the data tool knows, each with its dump, build and check.
#include <cstdint>
#include <functional>
#include "JsonRecord.h"
#include <string>
#include <vector>

struct cCheckContext {
    std::string projectFolder;  // empty: no project to validate against
    std::string filePath;       // the checked file, as messages name it
    bool bAsLoaded = false;     // the load must make every fix-up (dump --as-loaded)
    // The desktop a saved window placement is kept on; false when none is known.
    std::function<bool(int& nWidth, int& nHeight)> desktop;
};

struct cFileType {
    std::string name;  // as --type takes it, e.g. "System.dat", "Bgm.dat", "rkg"
    bool bDatabase;    // lives in a "database" folder
    std::function<bool(const std::vector<uint8_t>&, cJson&, std::string&)> dump;
    std::function<bool(const cJson&, std::vector<uint8_t>&, std::string&)> build;
    // Loads as the player does, with its fix-ups: false with the reason when
    // it cannot be played; otherwise asLoaded is the document of what the
    // player holds and the message notes what the load changed, if anything.
    std::function<bool(const std::vector<uint8_t>&, const cCheckContext&, cJson& asLoaded, std::string&)> load;
};

const std::vector<cFileType>& FileTypes();
const cFileType* FileTypeByName(const std::string& name);
// From a file name: "System.dat", "database/X.dat", "Option.dat",
// "KeyConfig.dat", "Boot.dat", "Window.dat", "StoryNN.dat", "Challenge.dat",
// "*rkg", "*.stg4*", "*.rpl4_*".
const cFileType* FileTypeOfPath(const std::string& path);
