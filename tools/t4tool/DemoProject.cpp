#include "DemoProject.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "DemoImages.h"
#include "DemoSound.h"
#include "DemoStages.h"
#include "ToolFiles.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/ProjectPaths.h"
#include "data/StageData.h"
#include "data/SystemData.h"
#include "data/WorldMap.h"

namespace fs = std::filesystem;

namespace {

// Every database starts with its "none" entry.
cDatabase DemoDatabase() {
    cDatabase database;
    database.ForEachFile([](const char*, auto& list) { list.resize(1); });
    // Characters index the four base animations of their set.
    database.m_aAnimeSet[0].m_aAnime.resize(4);
    return database;
}

// A data path ("data\X") as the file of its pristine copy in default/.
fs::path DefaultPath(const fs::path& root, std::string_view stored) {
    return DemoHostPath(root / paths::kDefaultFolder, stored.substr(std::string_view(paths::kDataFolder).size() + 1));
}

// Stages are written as their first revision, the name the player looks for.
fs::path StagePath(const fs::path& root, int stageNumber) {
    return DefaultPath(root, NumberedStageName(stageNumber) + "_000");
}

}  // namespace

bool WriteDemoProject(const std::string& folder) {
    const fs::path root(folder);
    bool ok = true;

    cSystemData systemData;
    cDatabase database = DemoDatabase();
    ok = ok && WriteDemoSound(root, systemData, database);
    ok = ok && WriteHostFile(DefaultPath(root, paths::kSystemData), SerializeRecordFile(systemData));
    database.ForEachFile([&](const char* path, auto& list) {
        ok = ok && WriteHostFile(DefaultPath(root, path), SerializeRecordListFile(list));
    });

    ok = ok && WriteDemoImages(root);

    cWorldMap worldMap;
    ok = ok && WriteHostFile(DefaultPath(root, paths::kWorldMap), SerializeRecordFile(worldMap));
    cCommonPalette common;
    common.PrepareAfterLoad();
    ok = ok && WriteHostFile(DefaultPath(root, paths::kCommonPalette), SerializeRecordFile(common));
    cStageData stages[] = {DemoFirstStage(), DemoScrollingStage(), DemoTerrainStage()};
    for (int i = 0; i < 3; ++i) ok = ok && WriteHostFile(StagePath(root, i + 1), SerializeRecordFile(stages[i]));

    const std::string ini = "Direct3D=1\nWindowMode=1\nExit\n";
    ok = ok && WriteHostFile(root / "System.ini", std::vector<uint8_t>(ini.begin(), ini.end()));
    if (!ok) std::fprintf(stderr, "t4tool demo: cannot write the project into %s\n", folder.c_str());
    return ok;
}
