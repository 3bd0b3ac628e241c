#include "DemoProject.h"

#include <cstdio>
#include <filesystem>

#include "DemoImages.h"
#include "DemoSound.h"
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

// Data paths are stored with backslashes; in the demo folder they are files.
fs::path HostPath(const fs::path& root, std::string stored) {
    for (char& c : stored)
        if (c == '\\') c = '/';
    return root / stored;
}

// One 20 x 15 stage: a floor along the bottom row and the hero above it.
cStageData DemoStage() {
    cStageData stage;
    stage.m_nWidth = 20;
    stage.m_nHeight = 15;
    stage.m_Palette.m_aBlock = {cBlockRecord::NoneEntry(), cBlockRecord()};
    stage.m_Palette.m_aChara = {cCharaRecord::NoneEntry(), cCharaRecord()};
    stage.m_Palette.m_aItem = {cItemRecord::NoneEntry(), cItemRecord()};
    cBlockRecord floor;
    floor.m_nGraphicNo = 1;
    floor.m_nHit = 1;
    floor.m_nY = 14;
    for (int16_t x = 0; x < 20; ++x) {
        floor.m_nX = x;
        stage.m_MapBlocks.push_back(floor);
    }
    cCharaRecord hero = cCharaRecord::NoneEntry();
    hero.m_bComputer = 0;
    hero.m_nGraphicNo = 1;
    hero.m_nItemLink = -1;
    hero.m_nX = 2;
    hero.m_nY = 12;
    stage.m_StageCharas.push_back(hero);
    return stage;
}

}  // namespace

bool WriteDemoProject(const std::string& folder) {
    const fs::path root(folder);
    const fs::path defaults = root / "default";
    bool ok = true;

    cSystemData systemData;
    cDatabase database = DemoDatabase();
    ok = ok && WriteDemoSound(root, systemData, database);
    ok = ok && WriteHostFile(defaults / "System.dat", SerializeRecordFile(systemData));

    database.ForEachFile([&](const char* path, auto& list) {
        // "data\database\X.dat" lives in "default\database\X.dat".
        std::string relative = std::string(path).substr(std::string("data\\").size());
        ok = ok && WriteHostFile(HostPath(defaults, relative), SerializeRecordListFile(list));
    });

    ok = ok && WriteDemoImages(root);

    cWorldMap worldMap;
    ok = ok && WriteHostFile(HostPath(defaults, std::string(paths::kWorldMap).substr(5)), SerializeRecordFile(worldMap));
    cCommonPalette common;
    common.PrepareAfterLoad();
    ok = ok && WriteHostFile(HostPath(defaults, std::string(paths::kCommonPalette).substr(5)),
                             SerializeRecordFile(common));
    cStageData stage = DemoStage();
    ok = ok && WriteHostFile(HostPath(defaults, NumberedStageName(1).substr(5)), SerializeRecordFile(stage));

    const std::string ini = "Direct3D=1\nWindowMode=1\nExit\n";
    ok = ok && WriteHostFile(root / "System.ini", std::vector<uint8_t>(ini.begin(), ini.end()));
    if (!ok) std::fprintf(stderr, "t4tool demo: cannot write the project into %s\n", folder.c_str());
    return ok;
}
