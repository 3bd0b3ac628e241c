/*
 * Creates the project's folder tree at start and builds stage file names: the newest numbered
 * revision of a file, and the first file of a numbered stage series.
 */
#include "data/ProjectPaths.h"

#include <cstdio>
#include <utility>

#include "core/PathOps.h"
#include "platform/FileSystem.h"
#include "platform/PathRoots.h"

const char* const kProjectFolders[22] = {
    "user_data",     "user_data\\story", "user_data\\challenge", "user_data\\free", "user_data\\rpl4",
    "data",          "data\\database",   "data\\stg4",           "data\\stg4\\old_ver", "data\\work",
    "data\\plt4",    "bmp",              "bmp\\back",            "bmp\\chara_sp",   "bmp\\effect",
    "bmp\\picture",  "bmp\\sword",       "bmp\\convert",         "bmp\\plt",        "bmp\\hbt",
    "wave",          "bgm",
};

void CreateProjectFolders() {
    // With a per-user folder the project folder is never written.
    const bool userFolder = AnyPathRootMoved();
    // When no root is moved, every folder is created. Otherwise only the folders that
    // PathRootMoved reports as moved are created.
    for (const char* folder : kProjectFolders)
        if (!userFolder || PathRootMoved(folder)) CreateDirectory(folder);
}

bool FindLatestRevision(std::string& out, std::string_view name, std::string_view ext) {
    std::string base;
    ReplaceExtension(base, name, ext);
    // Counting down makes the highest existing revision win. When none exists, this costs 1000
    // existence checks.
    for (int revision = 999; revision >= 0; --revision) {
        char suffix[8];
        // Revision 7 gives base + "_007".
        std::snprintf(suffix, sizeof suffix, "_%03d", revision);
        std::string candidate = base + suffix;
        if (FileExists(candidate)) {
            out = std::move(candidate);
            return true;
        }
    }
    return false;
}

std::string NumberedStageName(int stageNumber) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", stageNumber);
    // Stage 3 gives data\stg4\c03-1.stg4. Numbers from 100 up take three digits.
    return std::string(paths::kNumberedStagePrefix) + number + "-1." + paths::kExtStage;
}
