// t4tool dump / build / check / demo, run as the program itself.
#include <gtest/gtest.h>

#include "RecordingServices.h"
#include "core/Report.h"
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/Database.h"
#include "data/KeyConfig.h"
#include "data/Progress.h"
#include "data/RankingSet.h"
#include "data/ReplayFile.h"
#include "data/SjisText.h"
#include "data/StageData.h"
#include "data/StageLoad.h"
#include "data/CommonPalette.h"
#include "data/WorldMap.h"
#include "data/SystemData.h"
#include "data/UserRecords.h"

namespace fs = std::filesystem;

namespace {

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = UniqueTempFolder("t4tool");
        fs::create_directories(m_Folder / "database");
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    // Runs the tool; its output goes to outFile (or nowhere).
    static int Run(const std::string& arguments, const fs::path& outFile = "/dev/null") {
        const std::string command = std::string(T4_TOOL_PATH) + " " + arguments + " > " + outFile.string() + " 2>/dev/null";
        return WEXITSTATUS(std::system(command.c_str()));
    }
    fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        fs::path path = m_Folder / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static std::vector<uint8_t> ReadBack(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string ReadTestText(const fs::path& path) {
        const std::vector<uint8_t> bytes = ReadBack(path);
        return std::string(bytes.begin(), bytes.end());
    }
    // dump then build gives the same bytes.
    void ExpectRoundTrip(const fs::path& file) {
        const fs::path json = file.string() + ".json", rebuilt = file.string() + ".rebuilt";
        ASSERT_EQ(Run("dump " + file.string(), json), 0) << file;
        ASSERT_EQ(Run("build " + json.string() + " -o " + rebuilt.string()), 0) << file;
        EXPECT_EQ(ReadBack(rebuilt), ReadBack(file)) << file;
        EXPECT_EQ(Run("check " + file.string()), 0) << file;
    }

    fs::path m_Folder;
};

}  // namespace

TEST_F(ToolTest, EveryFileTypeRoundTripsThroughJson) {
    cSystemData system;
    system.m_szTitle = SjisText("ゲーム\r\nタイトル");  // carriage returns are kept by the tool
    system.m_aszMessage[0] = std::string("\x82\xa0\xff\xfe", 4);  // not convertible: kept as hex
    ExpectRoundTrip(Write("System.dat", SerializeRecordFile(system)));

    cDatabase db;
    db.ForEachFile([](const char*, auto& list) { list.resize(2); });
    db.m_aAnimeSet[1].m_aAnime.resize(4);
    db.m_aAnime[1].m_aFrame.resize(2);
    db.m_aAnime[1].m_nValue3 = -7;
    db.m_aSwordType[1].m_aFrame.resize(1);
    db.m_aEffect[1].m_aPart.resize(3);
    db.m_aBgm[1].m_szFile = "bgm\\曲.ogg";
    db.ForEachFile([&](const char* path, auto& list) {
        const std::string name = fs::path(std::string(path).substr(14)).string();  // after "data\database\"
        ExpectRoundTrip(Write("database/" + name, SerializeRecordListFile(list)));
    });

    cOption option;
    option.m_szRankingName = SjisText("なまえ");
    ExpectRoundTrip(Write("Option.dat", SerializeRecordFile(option)));
    cBootChoice boot;
    ExpectRoundTrip(Write("Boot.dat", SerializeRecordFile(boot)));
    cWindowPlace place;
    place.m_nX = -20;
    ExpectRoundTrip(Write("Window.dat", SerializeRecordFile(place)));
    cRankingSet ranking;
    ranking.m_aGenre[0].m_aEntry[0].m_szName = "abc";
    ExpectRoundTrip(Write("c01-1.stg4_000rkg", SerializeRecordFile(ranking)));
    cKeyConfig keys;
    keys.m_nMode = 1;
    ExpectRoundTrip(Write("KeyConfig.dat", keys.Serialize()));
}

TEST_F(ToolTest, StageFilesRoundTripAndCheckWantsAHero) {
    cStageData stage;
    stage.m_Palette.m_aChara.resize(2);
    stage.m_StageCharas.resize(1);
    cEdFlow& flow = stage.m_StageCharas[0].m_aFlow.emplace_back();
    flow.m_szMemo = "memo\r\n";
    flow.m_aKeyCondition.resize(1);
    cEdCommand& shot = flow.m_aCommand.emplace_back();
    shot.m_nKind = 11;
    shot.m_pShot = std::make_shared<cEdShot>();
    shot.m_pShot->m_nPower = -3;
    cEdCommand& move = flow.m_aCommand.emplace_back();
    move.m_nKind = 2;
    move.m_pMove = std::make_shared<cEdMove>();
    move.m_pMove->m_fFactor = 0.25;
    flow.m_aCommand.emplace_back().Flows().resize(1);
    EXPECT_EQ(Run("check " + Write("nohero.stg4", SerializeRecordFile(stage)).string()), 1);

    stage.m_StageCharas[0].m_nGraphicNo = 1;
    ExpectRoundTrip(Write("c01-1.stg4_002", SerializeRecordFile(stage)));

    cWorldMap map;
    map.m_aPoint.resize(1);
    map.m_aPoint[0].m_aEntry.resize(1);
    ExpectRoundTrip(Write("WorldMap.dat", SerializeRecordFile(map)));
    map.m_nPitch = 16;  // narrower than the map
    EXPECT_EQ(Run("check " + Write("WorldMap.dat", SerializeRecordFile(map)).string()), 1);
    cCommonPalette common;
    common.m_Palette = stage.m_Palette;
    ExpectRoundTrip(Write("CommonPalette.cplt4", SerializeRecordFile(common)));
}

TEST_F(ToolTest, SaveFilesRoundTrip) {
    cProgress progress;
    progress.m_SaveDate.wYear = 2026;
    progress.m_aCarry.resize(1);
    progress.m_aCarry[0].m_Chara.m_aFlow.resize(1);
    progress.m_aStageScore.emplace_back().m_szStageFile = SjisText("ステージ.stg4");
    progress.m_aChallenge.resize(3);
    progress.m_anCleared = {1, 0, 1};
    ExpectRoundTrip(Write("Story01.dat", SerializeRecordFile(progress)));
    ExpectRoundTrip(Write("Story99.dat", SerializeRecordFile(progress)));
    ExpectRoundTrip(Write("Challenge.dat", SerializeRecordFile(progress)));
}

// The tool's check and the player's load agree on every stage, with the
// player's own words.
TEST_F(ToolTest, StageCheckAgreesWithThePlayersLoad) {
    cStageData stage;
    stage.m_StageCharas.resize(1);
    stage.m_StageCharas[0].m_nGraphicNo = 1;
    cStageData noHero;
    struct Case {
        const char* name;
        cStageData* stage;
        int version;
        bool damageTrailer;
        std::string message;  // the player's refusal, %s for the path
    } cases[] = {
        {"ok.stg4_000", &stage, 698, false, ""},
        {"old.stg4_000", &stage, 173, true, ""},  // trailer read, not checked
        {"damaged.stg4_000", &stage, 174, true, kDamagedStageMessage},
        {"damaged698.stg4_000", &stage, 698, true, kDamagedStageMessage},
        {"nohero.stg4_000", &noHero, 698, false, kNoHeroMessage},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = SerializeRecordFile(*c.stage, c.version);
        if (c.damageTrailer) bytes.back() ^= 0x40;
        const std::string path = Write(c.name, bytes).string();
        const std::string expected = c.message.empty() ? "" : FormatText(c.message.c_str(), path.c_str());

        cRecordingServices boxes;
        SetAppServices(&boxes);
        cDatabase database;
        cPalette common;
        cStageData loaded;
        const bool bPlayerLoads = LoadStageFile(loaded, path, false, {database, common});
        SetAppServices(nullptr);
        EXPECT_EQ(bPlayerLoads, expected.empty()) << c.name;
        if (!expected.empty()) {
            ASSERT_FALSE(boxes.boxes.empty()) << c.name;
            EXPECT_EQ(boxes.boxes[0], expected) << c.name;
        }

        const fs::path output = m_Folder / "check.txt";
        EXPECT_EQ(Run("check " + path, output), expected.empty() ? 0 : 1) << c.name;
        const std::string printed = ReadTestText(output);
        if (!expected.empty()) EXPECT_NE(printed.find(": cannot be played: " + expected + "\n"), std::string::npos) << printed;
    }
}

TEST_F(ToolTest, ReplayFilesRoundTripAndCheckTheirRecordingAndStage) {
    cReplayFile replay;
    replay.m_Stage.m_StageCharas.resize(1);
    replay.m_Stage.m_StageCharas[0].m_nGraphicNo = 1;
    replay.m_Stage.m_Texts.resize(1);
    replay.m_Stage.m_Texts[0].m_szText = SjisText("テキスト\r\n");
    replay.m_ReplayData.m_nSeed = 0xFFFFFFF0u;
    replay.m_ReplayData.m_anDir = {0, 2, -1};
    replay.m_ReplayData.m_anDirRun = {120, 10, -2};  // runs are u32: 4294967294
    replay.m_ReplayData.m_anBtn = {0};
    replay.m_ReplayData.m_anBtnRun = {130};
    replay.m_Progress.m_anVar = {1, 2, 3};
    replay.m_Progress.m_aStageScore.resize(1);
    ExpectRoundTrip(Write("c01-1_00.rpl4_698", SerializeRecordFile(replay)));

    replay.m_ReplayData.m_anBtnRun.clear();
    EXPECT_EQ(Run("check " + Write("runs.rpl4_698", SerializeRecordFile(replay)).string()), 1);
    replay.m_ReplayData.m_anBtnRun = {130};
    replay.m_Stage.m_StageCharas[0].m_nGraphicNo = 0;
    EXPECT_EQ(Run("check " + Write("nohero.rpl4_698", SerializeRecordFile(replay)).string()), 1);
}

TEST_F(ToolTest, CheckRefusesDamagedFilesAndDumpNeedsAKnownType) {
    std::vector<uint8_t> bytes = SerializeRecordFile(*std::make_unique<cSystemData>());
    bytes.resize(bytes.size() - 1);
    EXPECT_EQ(Run("check " + Write("System.dat", bytes).string()), 1);
    EXPECT_EQ(Run("check " + Write("KeyConfig.dat", std::vector<uint8_t>(107)).string()), 1);
    const fs::path unknown = Write("mystery.bin", {1, 2, 3, 4});
    EXPECT_NE(Run("dump " + unknown.string()), 0);
    EXPECT_EQ(Run("check " + unknown.string() + " --type Boot.dat"), 1);
}

TEST_F(ToolTest, BuildRefusesUnknownMembersAndOutOfRangeValues) {
    const fs::path json = m_Folder / "bad.json";
    std::ofstream(json) << R"({"type": "Boot.dat", "data": {"m_bDirect3D": 1, "m_bNope": 2}})";
    EXPECT_EQ(Run("build " + json.string() + " -o " + (m_Folder / "out").string()), 1);
    std::ofstream(json, std::ios::trunc) << R"({"type": "Anime.dat", "data": [{"m_byValue2": 256}]})";
    EXPECT_EQ(Run("build " + json.string() + " -o " + (m_Folder / "out").string()), 1);
    std::ofstream(json, std::ios::trunc) << R"({"type": "Boot.dat", "data": {"m_bDontAsk": 1}})";
    ASSERT_EQ(Run("build " + json.string() + " -o " + (m_Folder / "Boot.dat").string()), 0);
    cBootChoice boot;
    ASSERT_TRUE(ParseRecordFile(boot, ReadBack(m_Folder / "Boot.dat")));
    EXPECT_EQ(boot.m_bDontAsk, 1);
    EXPECT_EQ(boot.m_bDirect3D, 1);  // missing members keep their defaults
}

TEST_F(ToolTest, DemoWritesAProjectThePlayerLoads) {
    ASSERT_EQ(Run("demo " + (m_Folder / "demo").string()), 0);
    const fs::path defaults = m_Folder / "demo" / "default";
    cSystemData system;
    EXPECT_TRUE(ParseRecordFile(system, ReadBack(defaults / "System.dat")));
    cDatabase db;
    db.ForEachFile([&](const char* path, auto& list) {
        const std::string name = std::string(path).substr(14);
        EXPECT_TRUE(ParseRecordListFile(list, ReadBack(defaults / "database" / name))) << name;
        EXPECT_GE(list.size(), 1u) << name;  // at least the "none" entry
    });
    std::ifstream ini(m_Folder / "demo" / "System.ini");
    std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Direct3D=1\nWindowMode=1\nExit\n");
    fs::copy(defaults, m_Folder / "demo" / "data", fs::copy_options::recursive);
    EXPECT_EQ(Run("check " + (defaults / "System.dat").string() + " --project " + (m_Folder / "demo").string()), 0);
    // Without the project's databases the player cannot start on it.
    EXPECT_EQ(Run("check " + (defaults / "System.dat").string() + " --project " + m_Folder.string()), 1);
}
