#include "DemoProject.h"

#include <cstdio>
#include <filesystem>
#include <string>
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
    database.m_aAnimeSet.push_back(DemoHeroAnimeSet());
    database.m_aSwordType.push_back(DemoSwordType());
    for (const cDbScrEffect& effect : DemoScreenEffects()) database.m_aScrEffect.push_back(effect);
    for (const cDbCharaEffect& effect : DemoCharaEffects()) database.m_aCharaEffect.push_back(effect);
    database.m_aEffect.push_back(DemoSparkleEffect());
    database.m_aPicture.push_back(DemoWelcomePicture());
    return database;
}

// A data path ("data\X") as the file of its pristine copy in default/.
fs::path DefaultPath(const fs::path& root, std::string_view stored) {
    return DemoHostPath(root / paths::kDefaultFolder, stored.substr(std::string_view(paths::kDataFolder).size() + 1));
}

// Stages are written as their first revision, the name the player looks
// for; area n > 1 of a numbered stage is its series' next file.
fs::path StagePath(const fs::path& root, int stageNumber, int area = 1) {
    std::string name = NumberedStageName(stageNumber);
    if (area != 1) name.replace(name.rfind("-1."), 3, "-" + std::to_string(area) + ".");
    return DefaultPath(root, name + "_000");
}

}  // namespace

bool WriteDemoProject(const std::string& folder) {
    const fs::path root(folder);
    bool ok = true;

    cSystemData systemData;
    // Free play counts its lives, so that a series can be lost.
    systemData.m_anModeLives[PLAYMODE_FREE] = 3;
    systemData.m_anModeInfinite[PLAYMODE_FREE] = 0;
    cDatabase database = DemoDatabase();
    ok = ok && WriteDemoSound(root, systemData, database);
    ok = ok && WriteHostFile(DefaultPath(root, paths::kSystemData), SerializeRecordFile(systemData));
    database.ForEachFile([&](const char* path, auto& list) {
        ok = ok && WriteHostFile(DefaultPath(root, path), SerializeRecordListFile(list));
    });

    ok = ok && WriteDemoImages(root) && WriteDemoColourSets(root);

    cWorldMap worldMap;
    ok = ok && WriteHostFile(DefaultPath(root, paths::kWorldMap), SerializeRecordFile(worldMap));
    cCommonPalette common;
    common.PrepareAfterLoad();
    ok = ok && WriteHostFile(DefaultPath(root, paths::kCommonPalette), SerializeRecordFile(common));
    struct {
        int number, area;
        cStageData stage;
    } stages[] = {{1, 1, DemoFirstStage()}, {2, 1, DemoScrollingStage()}, {3, 1, DemoTerrainStage()},
                  {4, 1, DemoFlowStage()},  {5, 1, DemoMoveStage()},      {6, 1, DemoCommandStage()},
                  {7, 1, DemoEffectStage()},  {8, 1, DemoMessageStage()},
                  {9, 1, DemoHitsStage()},  {9, 2, DemoHitsStage2()},     {10, 1, DemoShotStage()},
                  {11, 1, DemoStatusStage()}};
    for (auto& s : stages)
        ok = ok && WriteHostFile(StagePath(root, s.number, s.area), SerializeRecordFile(s.stage));

    const std::string ini = "Direct3D=1\nWindowMode=1\nExit\n";
    ok = ok && WriteHostFile(root / "System.ini", std::vector<uint8_t>(ini.begin(), ini.end()));
    if (!ok) std::fprintf(stderr, "t4tool demo: cannot write the project into %s\n", folder.c_str());
    return ok;
}
