// t4tool dump / build / check / demo, run as the program itself.
#include <gtest/gtest.h>


#include "RecordingServices.h"
#include "core/Report.h"
#include "TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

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

// Each test gets its own temporary folder with a database subfolder, removed afterwards, plus
// helpers that run the tool as a shell command and move bytes in and out of files.
class ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = UniqueTempFolder("t4tool");
        fs::create_directories(m_Folder / "database");
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    // Runs the tool; its output goes to outFile (or nowhere).
    static int Run(const std::string& arguments, const fs::path& outFile = "/dev/null") {
        // Arguments and paths are pasted into the shell line as they are, so each must be a single
        // shell word; standard output goes to outFile and standard error is thrown away.
        const std::string command = std::string(T4_TOOL_PATH) + " " + arguments + " > " + outFile.string() + " 2>/dev/null";
        // std::system returns a wait status, and WEXITSTATUS takes the tool's exit code from it:
        // the tests expect 0 for success, 1 for a refused file, and 2 for the bad option
        // combinations tried near the end.
        return WEXITSTATUS(std::system(command.c_str()));
    }
    // Writes in binary mode, so CR LF pairs reach the file unchanged; an existing file of the same
    // name is overwritten. The path is returned so a call can be nested inside Run.
    fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        fs::path path = m_Folder / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // A missing or unreadable file yields an empty vector rather than an error.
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
        // The JSON and the rebuilt file sit next to the input, so files under database/ keep their
        // outputs there too.
        const fs::path json = file.string() + ".json", rebuilt = file.string() + ".rebuilt";
        ASSERT_EQ(Run("dump " + file.string(), json), 0) << file;
        ASSERT_EQ(Run("build " + json.string() + " -o " + rebuilt.string()), 0) << file;
        // The rebuilt file is compared byte for byte, not merely parsed, so any field the JSON
        // loses or alters fails here.
        EXPECT_EQ(ReadBack(rebuilt), ReadBack(file)) << file;
        // After the round trip, check must also accept the input file.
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
    // ForEachFile visits every database list with its relative path; two records each make index 1
    // available for the changes below.
    db.ForEachFile([](const char*, auto& list) { list.resize(2); });
    db.m_aAnimeSet[1].m_aAnime.resize(4);
    db.m_aAnime[1].m_aFrame.resize(2);
    db.m_aAnime[1].m_nValue3 = -7;
    db.m_aSwordType[1].m_aFrame.resize(1);
    db.m_aEffect[1].m_aPart.resize(3);
    db.m_aBgm[1].m_szFile = "bgm\\曲.ogg";
    db.ForEachFile([&](const char* path, auto& list) {
        // The substring assumes every path ForEachFile gives starts with that 14-character prefix.
        const std::string name = fs::path(std::string(path).substr(14)).string();  // after "data\database\"
        // Each list file keeps its own name; an unrecognised name makes dump fail unless --type is
        // given, as a later test shows.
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
    // KeyConfig goes through its own Serialize rather than SerializeRecordFile.
    ExpectRoundTrip(Write("KeyConfig.dat", keys.Serialize()));
}

TEST_F(ToolTest, StageFilesRoundTripAndCheckWantsAHero) {
    cStageData stage;
    stage.m_Palette.m_aChara.resize(2);
    stage.m_StageCharas.resize(1);
    // The flow mixes a shot command, a move command and a command holding a nested flow, so dump
    // and build must handle both kinds of attached data and recursion.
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
    // With the only stage character at graphic 0, check refuses the stage; setting m_nGraphicNo to
    // 1 below is enough for it to be accepted.
    EXPECT_EQ(Run("check " + Write("nohero.stg4", SerializeRecordFile(stage)).string()), 1);

    stage.m_StageCharas[0].m_nGraphicNo = 1;
    ExpectRoundTrip(Write("c01-1.stg4_002", SerializeRecordFile(stage)));

    cWorldMap map;
    map.m_aPoint.resize(1);
    map.m_aPoint[0].m_aEntry.resize(1);
    ExpectRoundTrip(Write("WorldMap.dat", SerializeRecordFile(map)));
    map.m_nPitch = 16;  // narrower than the map
    // The same file name is written again, replacing the accepted map with the refused one.
    EXPECT_EQ(Run("check " + Write("WorldMap.dat", SerializeRecordFile(map)).string()), 1);
    cCommonPalette common;
    common.m_Palette = stage.m_Palette;
    ExpectRoundTrip(Write("CommonPalette.cplt4", SerializeRecordFile(common)));
}

// One progress record is saved under three file names; each name must be recognised as a save file
// and round trip.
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
    // Each case writes a stage at a version, optionally damages it, then asks both the player's
    // LoadStageFile and the tool's check. Both must accept or both must refuse, and the tool must
    // print the player's own message.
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
        // Flipping bit 0x40 of the last byte damages the trailer: version 173 reads it without
        // checking, so the stage still loads, while 174 and 698 refuse it.
        if (c.damageTrailer) bytes.back() ^= 0x40;
        const std::string path = Write(c.name, bytes).string();
        // The expected text is the message with the file path put in; an empty string means the
        // stage must load.
        const std::string expected = c.message.empty() ? "" : FormatText(c.message.c_str(), path.c_str());

        cRecordingServices boxes;
        // Message boxes go into the recorder instead of being shown; the services are cleared
        // right after loading, because the recorder is a local that ends with this loop pass.
        SetAppServices(&boxes);
        cDatabase database;
        cPalette common;
        cStageData loaded;
        // The load uses an empty database and palette.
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
        // Only the substring "<path>: cannot be played: <message>" followed by a newline is looked
        // for in the tool's output.
        if (!expected.empty()) EXPECT_NE(printed.find(": cannot be played: " + expected + "\n"), std::string::npos) << printed;
    }
}

TEST_F(ToolTest, ReplayFilesRoundTripAndCheckTheirRecordingAndStage) {
    cReplayFile replay;
    replay.m_Stage.m_StageCharas.resize(1);
    replay.m_Stage.m_StageCharas[0].m_nGraphicNo = 1;
    replay.m_Stage.m_Texts.resize(1);
    replay.m_Stage.m_Texts[0].m_szText = SjisText("テキスト\r\n");
    // The seed lies above the signed 32-bit range, so dump and build must carry it as unsigned.
    replay.m_ReplayData.m_nSeed = 0xFFFFFFF0u;
    replay.m_ReplayData.m_anDir = {0, 2, -1};
    replay.m_ReplayData.m_anDirRun = {120, 10, -2};  // runs are u32: 4294967294
    replay.m_ReplayData.m_anBtn = {0};
    replay.m_ReplayData.m_anBtnRun = {130};
    replay.m_Progress.m_anVar = {1, 2, 3};
    replay.m_Progress.m_aStageScore.resize(1);
    ExpectRoundTrip(Write("c01-1_00.rpl4_698", SerializeRecordFile(replay)));

    // m_anBtn still holds one entry while m_anBtnRun is empty; check refuses that recording, and
    // the runs are restored before the hero is taken away.
    replay.m_ReplayData.m_anBtnRun.clear();
    EXPECT_EQ(Run("check " + Write("runs.rpl4_698", SerializeRecordFile(replay)).string()), 1);
    replay.m_ReplayData.m_anBtnRun = {130};
    replay.m_Stage.m_StageCharas[0].m_nGraphicNo = 0;
    EXPECT_EQ(Run("check " + Write("nohero.rpl4_698", SerializeRecordFile(replay)).string()), 1);
}

// The as-loaded view holds what the player holds after its fix-ups, while
// the stored view of the same file still rebuilds it byte for byte; an
// as-loaded JSON builds a file whose stored view is that JSON's data.
TEST_F(ToolTest, AsLoadedViewShowsThePlayersFixUps) {
    // A project whose databases hold only their none entries.
    const fs::path project = m_Folder / "project";
    // The project is laid out as data/database plus data/System.dat and data/WorldMap.dat, which
    // --project then points at.
    fs::create_directories(project / "data" / "database");
    cDatabase none;
    none.ForEachFile([&](const char* path, auto& list) {
        list.resize(1);
        Write("project/data/database/" + std::string(path).substr(14), SerializeRecordListFile(list));
    });
    cSystemData system;
    // Story mode gets 4 finite lives; the save case relies on this when kInfiniteLives comes out
    // as 4.
    system.m_anModeLives[PLAYMODE_STORY] = 4;
    system.m_anModeInfinite[PLAYMODE_STORY] = 0;
    Write("project/data/System.dat", SerializeRecordFile(system));
    cWorldMap projectMap;  // 20 x 15, starting at (9, 7)
    Write("project/data/WorldMap.dat", SerializeRecordFile(projectMap));

    cVector<cDbCharaEffect> effects;
    effects.resize(2);
    effects[0].m_nKind = 5;
    effects[1].m_szName = "a\r\nb";
    cStageData stage;
    stage.m_StageCharas.resize(1);
    stage.m_StageCharas[0].m_nGraphicNo = 1;
    stage.m_Palette.m_aChara.resize(2);
    stage.m_Palette.m_aChara[0].m_nGraphicNo = 5;
    stage.m_Palette.m_aChara[0].m_nMaxHP = 99;
    cWorldMap map;  // 20 x 15
    // Both start values lie outside the 20 x 15 map; the as-loaded view gives 19 and 14, the last
    // column and row.
    map.m_nStartX = 50;
    map.m_nStartY = 40;
    cWindowPlace place;
    place.m_nX = 5000;
    place.m_nY = -300;
    cProgress save;
    // The as-loaded view moves it to 9, the start X of the project's map.
    save.m_nMapX = 30;  // off the project's map
    save.m_nLivesLeft = kInfiniteLives;

    using nlohmann::json;
    struct Case {
        std::string file;
        std::vector<uint8_t> bytes;
        std::string options;
        // Each tuple is a JSON pointer under "data", the value expected in the stored view and the
        // value expected in the as-loaded view.
        std::vector<std::tuple<std::string, json, json>> values;  // pointer into "data", stored, as loaded
    } cases[] = {
        {"database/CharaEffect.dat", SerializeRecordListFile(effects), "",
         {{"/0/m_nKind", 5, 0}, {"/1/m_szName", "a\r\nb", "a\nb"}}},
        {"c01-1.stg4_000", SerializeRecordFile(stage), "--project " + project.string(),
         {{"/m_CharaPalette/0/m_nGraphicNo", 5, 0}, {"/m_CharaPalette/0/m_nMaxHP", 99, 10}}},
        {"WorldMap.dat", SerializeRecordFile(map), "", {{"/m_nStartX", 50, 19}, {"/m_nStartY", 40, 14}}},
        {"Window.dat", SerializeRecordFile(place), "--desktop 1024x768", {{"/m_nX", 5000, 384}, {"/m_nY", -300, 0}}},
        {"Story01.dat", SerializeRecordFile(save), "--project " + project.string(),
         {{"/m_nMapX", 30, 9}, {"/m_nLivesLeft", kInfiniteLives, 4}}},
    };
    for (const Case& c : cases) {
        const fs::path file = Write(c.file, c.bytes);
        // Every file must first round trip in its stored view before the as-loaded view is
        // compared.
        ExpectRoundTrip(file);
        const fs::path stored = m_Folder / "stored.json", loaded = m_Folder / "loaded.json";
        ASSERT_EQ(Run("dump " + file.string(), stored), 0) << c.file;
        ASSERT_EQ(Run("dump " + file.string() + " --as-loaded " + c.options, loaded), 0) << c.file;
        const json storedView = json::parse(ReadTestText(stored)), loadedView = json::parse(ReadTestText(loaded));
        EXPECT_EQ(storedView["view"], "stored") << c.file;
        EXPECT_EQ(loadedView["view"], "as-loaded") << c.file;
        for (const auto& [pointer, storedValue, loadedValue] : c.values) {
            const json::json_pointer at("/data" + pointer);
            EXPECT_EQ(storedView.at(at), storedValue) << c.file << pointer;
            EXPECT_EQ(loadedView.at(at), loadedValue) << c.file << pointer;
        }

        const fs::path rebuilt = m_Folder / ("rebuilt_" + file.filename().string());
        // A file built from the as-loaded JSON must dump, in stored view, to exactly the as-loaded
        // data, so the player's adjustments become part of the rebuilt file.
        ASSERT_EQ(Run("build " + loaded.string() + " -o " + rebuilt.string()), 0) << c.file;
        // The rebuilt_ prefix keeps the name from showing the file type, so the type is taken from
        // the as-loaded JSON; this dump overwrites stored.json.
        ASSERT_EQ(Run("dump " + rebuilt.string() + " --type " + loadedView["type"].get<std::string>(), stored), 0);
        EXPECT_EQ(json::parse(ReadTestText(stored))["data"], loadedView["data"]) << c.file;
    }

    // A Window.dat needs a desktop; without a project's databases a stage
    // cannot be loaded; --as-loaded belongs to dump.
    const fs::path window = m_Folder / "Window.dat", stageFile = m_Folder / "c01-1.stg4_000";
    // Exit code 2 answers a zero-width desktop and --as-loaded given to check, while 1 answers a
    // project whose databases cannot be read, since m_Folder has database/ but no data/database.
    EXPECT_EQ(Run("dump " + window.string() + " --as-loaded --desktop 0x768"), 2);
    EXPECT_EQ(Run("dump " + stageFile.string() + " --as-loaded --project " + m_Folder.string()), 1);
    EXPECT_EQ(Run("check " + stageFile.string() + " --as-loaded"), 2);
}

TEST_F(ToolTest, CheckRefusesDamagedFilesAndDumpNeedsAKnownType) {
    std::vector<uint8_t> bytes = SerializeRecordFile(*std::make_unique<cSystemData>());
    // Dropping the last byte of a default System.dat is enough for check to refuse it.
    bytes.resize(bytes.size() - 1);
    EXPECT_EQ(Run("check " + Write("System.dat", bytes).string()), 1);
    // A KeyConfig.dat of 107 zero bytes is refused.
    EXPECT_EQ(Run("check " + Write("KeyConfig.dat", std::vector<uint8_t>(107)).string()), 1);
    const fs::path unknown = Write("mystery.bin", {1, 2, 3, 4});
    // With no recognisable name, dump fails with some nonzero code; forcing --type Boot.dat makes
    // check parse the four bytes as a boot choice, which it refuses with 1.
    EXPECT_NE(Run("dump " + unknown.string()), 0);
    EXPECT_EQ(Run("check " + unknown.string() + " --type Boot.dat"), 1);
}

TEST_F(ToolTest, BuildRefusesUnknownMembersAndOutOfRangeValues) {
    const fs::path json = m_Folder / "bad.json";
    // A member the type does not have makes build fail with 1.
    std::ofstream(json) << R"({"type": "Boot.dat", "data": {"m_bDirect3D": 1, "m_bNope": 2}})";
    EXPECT_EQ(Run("build " + json.string() + " -o " + (m_Folder / "out").string()), 1);
    // 256 is outside the range of a byte member, so build refuses it as well.
    std::ofstream(json, std::ios::trunc) << R"({"type": "Anime.dat", "data": [{"m_byValue2": 256}]})";
    EXPECT_EQ(Run("build " + json.string() + " -o " + (m_Folder / "out").string()), 1);
    // A partial object is accepted: members it leaves out are written with their default values.
    std::ofstream(json, std::ios::trunc) << R"({"type": "Boot.dat", "data": {"m_bDontAsk": 1}})";
    ASSERT_EQ(Run("build " + json.string() + " -o " + (m_Folder / "Boot.dat").string()), 0);
    cBootChoice boot;
    ASSERT_TRUE(ParseRecordFile(boot, ReadBack(m_Folder / "Boot.dat")));
    EXPECT_EQ(boot.m_bDontAsk, 1);
    EXPECT_EQ(boot.m_bDirect3D, 1);  // missing members keep their defaults
}

namespace {

// The demo project, written once for the tests that read it.
class DemoProjectTest : public ToolTest {
protected:
    // The demo is written once for the whole suite; its exit code is kept so that each test's
    // SetUp can fail on it.
    static void SetUpTestSuite() {
        s_Root = new fs::path(UniqueTempFolder("t4demo"));
        s_nDemoResult = Run("demo " + s_Root->string());
    }
    static void TearDownTestSuite() {
        fs::remove_all(*s_Root);
        // The path was allocated in SetUpTestSuite and is freed only after the folder is removed.
        delete s_Root;
    }
    // The base SetUp still gives each test its own m_Folder beside the shared demo project.
    void SetUp() override {
        ToolTest::SetUp();
        ASSERT_EQ(s_nDemoResult, 0);
    }

    static fs::path Root() { return *s_Root; }
    // default/ is where the demo writes its data files.
    static fs::path Defaults() { return *s_Root / "default"; }
    static int Check(const fs::path& file, const fs::path& project) {
        return Run("check " + file.string() + " --project " + project.string());
    }

    static inline fs::path* s_Root = nullptr;
    static inline int s_nDemoResult = -1;
};

// An uncompressed 8-bit BMP as the demo writes it: its size and the colour
// index of every dot, rows top-down. Empty when the file is not one.
struct sIndexedBmp {
    // dots holds width * height colour indices, row by row starting with the top row.
    int width = 0, height = 0;
    std::vector<uint8_t> dots;

    // Whether the rectangle holds a dot that is not the transparent colour.
    bool Drawn(int x, int y, int w, int h) const {
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col)
                if (dots[size_t(row) * size_t(width) + size_t(col)] != 0) return true;
        return false;
    }
};

// Gives back an empty sIndexedBmp (width 0) unless the file is an uncompressed 8-bit BMP with a
// 40-byte info header and a size field equal to the file's real size.
sIndexedBmp ReadIndexedBmp(const std::vector<uint8_t>& file) {
    // Little-endian readers; each one reads its bytes without checking the offset, so the length
    // check must come before any call.
    auto u16 = [&](size_t at) { return uint32_t(file[at] | file[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    sIndexedBmp bmp;
    // Offset 2 holds the file size and offset 14 the info header size; the 54-byte minimum covers
    // both headers.
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || u32(2) != file.size() || u32(14) != 40) return bmp;
    // Width and height are cast to int, so a negative (top-down) height is refused by the check
    // below.
    const int width = int(u32(18)), height = int(u32(22));
    // Rows are padded to a multiple of 4 bytes: width 50 gives stride 52; offset 10 holds where
    // the dots start.
    const size_t stride = (size_t(width) + 3) & ~size_t(3), offset = u32(10);
    // The header must give 1 plane, 8 bits per dot and no compression, and every padded row must
    // fit in the file.
    if (width <= 0 || height <= 0 || u16(26) != 1 || u16(28) != 8 || u32(30) != 0 ||
        offset + stride * size_t(height) > file.size())
        return bmp;
    bmp.width = width;
    bmp.height = height;
    // BMP rows are stored bottom-up, so reading from the last stored row makes dots top-down; only
    // width bytes are copied, leaving the padding out.
    for (int row = height - 1; row >= 0; --row) {
        const auto begin = file.begin() + std::ptrdiff_t(offset + stride * size_t(row));
        bmp.dots.insert(bmp.dots.end(), begin, begin + width);
    }
    return bmp;
}

}  // namespace

TEST_F(DemoProjectTest, WritesAProjectThePlayerLoads) {
    cSystemData system;
    EXPECT_TRUE(ParseRecordFile(system, ReadBack(Defaults() / "System.dat")));
    cDatabase db;
    db.ForEachFile([&](const char* path, auto& list) {
        const std::string name = std::string(path).substr(14);
        EXPECT_TRUE(ParseRecordListFile(list, ReadBack(Defaults() / "database" / name))) << name;
        EXPECT_GE(list.size(), 1u) << name;  // at least the "none" entry
    });
    const std::vector<uint8_t> ini = ReadBack(Root() / "System.ini");
    // The demo's System.ini must hold exactly these three lines.
    EXPECT_EQ(std::string(ini.begin(), ini.end()), "Direct3D=1\nWindowMode=1\nExit\n");

    // Freshly unpacked there is no data/ yet: the player makes it from
    // default/, and the check reads default/ the same way.
    ASSERT_FALSE(fs::exists(Root() / "data"));
    // Each demo stage passes check against the demo root, even though only default/ exists there.
    for (const char* stage : {"c01-1.stg4_000", "c02-1.stg4_000", "c03-1.stg4_000", "c09-1.stg4_000", "c09-2.stg4_000"})
        EXPECT_EQ(Check(Defaults() / "stg4" / stage, Root()), 0) << stage;
    EXPECT_EQ(Check(Defaults() / "System.dat", Root()), 0);
    // Without the project's databases the player cannot start on it.
    fs::create_directories(m_Folder / "data");
    // m_Folder has an empty data/ and no databases under it, so check refuses System.dat with 1.
    EXPECT_EQ(Check(Defaults() / "System.dat", m_Folder), 1);
}

// Every picture a stage cannot start without (the entries of the fixed
// surface table from 1 to 65 that are not optional) and the backgrounds of
// the scrolling stage, with the cells the player reads drawn.
TEST_F(DemoProjectTest, DrawsEveryPictureAStageNeeds) {
    const char* const required[] = {"Debug.bmp",   "Block.bmp",        "Character1.bmp", "Shot.bmp",
                                    "Item.bmp",    "Item_Mini.bmp",    "Mark.bmp",       "Window.bmp",
                                    "StatusWindow.bmp", "Title.bmp",   "Accessory.bmp",  "Symbol.bmp",
                                    "Word.bmp",    "WorldMapChip.bmp", "WorldEvent.bmp", "BackSky.bmp",
                                    "BackCloud.bmp"};
    std::map<std::string, sIndexedBmp> images;
    for (const char* name : required) {
        images[name] = ReadIndexedBmp(ReadBack(Root() / "bmp" / name));
        EXPECT_GT(images[name].width, 0) << name << " is missing or not an 8-bit BMP";
    }
    // Missing pictures stop the test here, since the cell checks below would read the dots of
    // empty images.
    if (HasFailure()) return;

    // Each cell is a rectangle of a picture that must hold at least one non-transparent dot.
    struct Cell {
        const char* file;
        int x, y, w, h;
    } cells[] = {
        {"Word.bmp", 0, 0, 128, 32},     {"Word.bmp", 160, 0, 80, 32},   {"Word.bmp", 0, 32, 128, 32},
        {"Word.bmp", 0, 64, 128, 32},    {"Word.bmp", 0, 96, 144, 32},   {"Block.bmp", 0, 32, 32, 32},
        {"Character1.bmp", 0, 32, 32, 32}, {"Item.bmp", 0, 32, 32, 32},  {"Item_Mini.bmp", 0, 16, 16, 16},
        {"Shot.bmp", 0, 16, 16, 16},     {"Accessory.bmp", 0, 0, 32, 32}, {"Accessory.bmp", 64, 0, 16, 16},
        {"Accessory.bmp", 0, 48, 16, 16}, {"Accessory.bmp", 0, 128, 50, 16}, {"Accessory.bmp", 0, 144, 50, 16},
        {"StatusWindow.bmp", 0, 0, 640, 20},
    };
    for (const Cell& c : cells) {
        const sIndexedBmp& image = images[c.file];
        // These assertions keep Drawn inside the image before it reads dots.
        ASSERT_LE(c.x + c.w, image.width) << c.file;
        ASSERT_LE(c.y + c.h, image.height) << c.file;
        EXPECT_TRUE(image.Drawn(c.x, c.y, c.w, c.h)) << c.file << " (" << c.x << ", " << c.y << ")";
    }
    // Digits are 32-pixel cells in two rows at y 128 and 160: digit 9 reads x 288 to 319, so
    // Word.bmp must be at least 320 wide and 192 high for these reads.
    for (int digit = 0; digit < 10; ++digit)
        for (int row : {128, 160})
            EXPECT_TRUE(images["Word.bmp"].Drawn(32 * digit, row, 32, 32)) << digit << " " << row;
    // Pictures drawn opaque must not show the transparent colour anywhere.
    for (const char* opaque : {"Window.bmp", "Title.bmp", "BackSky.bmp"})
        EXPECT_EQ(std::ranges::count(images[opaque].dots, 0), 0) << opaque;
}

TEST_F(DemoProjectTest, StagesAreWrittenAsTheirFirstRevision) {
    cStageData first;
    ASSERT_TRUE(ParseRecordFile(first, ReadBack(Defaults() / "stg4" / "c01-1.stg4_000")));
    EXPECT_EQ(first.m_nWidth, 20);
    EXPECT_EQ(first.m_nHeight, 15);
    // FindHero is checked for null before its coordinates are read.
    ASSERT_NE(first.FindHero(), nullptr);
    EXPECT_EQ(first.FindHero()->m_nX, 2);
    EXPECT_EQ(first.FindHero()->m_nY, 12);

    cStageData scrolling;
    ASSERT_TRUE(ParseRecordFile(scrolling, ReadBack(Defaults() / "stg4" / "c02-1.stg4_000")));
    EXPECT_EQ(scrolling.m_nWidth, 60);
    EXPECT_EQ(scrolling.m_nHeight, 20);
    EXPECT_EQ(scrolling.m_bAutoScrollX, 1);
    EXPECT_EQ(scrolling.m_nAutoSpeedX, 10);
    EXPECT_EQ(scrolling.m_bTimeLimit, 1);
    EXPECT_EQ(scrolling.m_nTimeLimit, 90);
    ASSERT_EQ(scrolling.m_Backgrounds.size(), 2u);
    EXPECT_EQ(scrolling.m_Backgrounds[1].m_bAutoX, 1);
    // Background paths are stored with backslashes; they are turned into slashes and looked up
    // under the demo root.
    for (const cBackgroundLayer& layer : scrolling.m_Backgrounds) {
        std::string file = layer.m_szFile;
        std::ranges::replace(file, '\\', '/');
        EXPECT_TRUE(fs::exists(Root() / file)) << file;
    }
    bool parts = false, carries = false;
    // Every computer character must be in group 1; at least one must have two parts, and at least
    // one must carry an item whose index lies inside m_MapItems.
    for (const cCharaRecord& chara : scrolling.m_StageCharas) {
        if (!chara.m_bComputer) continue;
        EXPECT_EQ(chara.m_nGroup, 1);
        parts = parts || chara.m_nPartCount == 2;
        if (chara.m_nItemLink >= 0) {
            carries = true;
            EXPECT_LT(size_t(chara.m_nItemLink), scrolling.m_MapItems.size());
        }
    }
    EXPECT_TRUE(parts);
    EXPECT_TRUE(carries);

    // The terrain stage has one cell of every kind of block behaviour.
    cStageData terrain;
    ASSERT_TRUE(ParseRecordFile(terrain, ReadBack(Defaults() / "stg4" / "c03-1.stg4_000")));
    EXPECT_EQ(terrain.m_nHitLevel, 1);
    std::set<int> effects, hits;
    bool passGroup = false, conditional = false, event = false;
    // Gathers the effect and hit kinds across all blocks and notes whether any block has pass
    // group 0, conditions or an event palette.
    for (const cBlockRecord& block : terrain.m_MapBlocks) {
        effects.insert(block.m_nEffect);
        hits.insert(block.m_nHit);
        passGroup = passGroup || block.m_nPassGroup == 0;
        conditional = conditional || !block.m_aCondition.empty();
        event = event || block.m_nEventPalette != 0;
    }
    EXPECT_EQ(effects, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(hits, (std::set<int>{1, 2}));
    EXPECT_TRUE(passGroup && conditional && event);
    // The terrain stage must also hold at least one block character.
    EXPECT_TRUE(std::ranges::any_of(terrain.m_StageCharas, [](const cCharaRecord& c) { return c.m_bBlockChara != 0; }));

    // The hits series starts the hero (100 HP) on a standing enemy of power
    // 30, at hit level 1 with the default timers (30 frames apart per
    // attacker, no invincibility), and free play counts three lives.
    cStageData series;
    ASSERT_TRUE(ParseRecordFile(series, ReadBack(Defaults() / "stg4" / "c09-1.stg4_000")));
    EXPECT_EQ(series.m_nHitLevel, 1);
    EXPECT_EQ(series.m_nHeroImmunity, 30);
    EXPECT_EQ(series.m_nHeroInvincible, 0);
    ASSERT_GE(series.m_StageCharas.size(), 2u);
    // Index 0 is taken as the hero and index 1 as the enemy, so the stage must keep that order.
    const cCharaRecord& hero = series.m_StageCharas[0];
    const cCharaRecord& bramble = series.m_StageCharas[1];
    EXPECT_EQ(hero.m_bComputer, 0);
    EXPECT_EQ(hero.m_nMaxHP, 100);
    EXPECT_EQ(bramble.m_nPower, 30);
    EXPECT_EQ(std::pair(bramble.m_nX, bramble.m_nY), std::pair(hero.m_nX, hero.m_nY));
    EXPECT_TRUE(fs::exists(Defaults() / "stg4" / "c09-2.stg4_000"));
    cSystemData system;
    ASSERT_TRUE(ParseRecordFile(system, ReadBack(Defaults() / "System.dat")));
    // Free play gives 3 lives, and the zero in m_anModeInfinite makes them finite.
    EXPECT_EQ(system.m_anModeLives[PLAYMODE_FREE], 3);
    EXPECT_EQ(system.m_anModeInfinite[PLAYMODE_FREE], 0);
}
