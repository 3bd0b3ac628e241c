// The data steps of start-up, in a project folder made for each test, and
// the player started on a demo project.
#include <gtest/gtest.h>

#include "RecordingServices.h"
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/AppServices.h"
#include "core/Report.h"
#include "data/AnimeTables.h"
#include "data/Database.h"
#include "data/KeyConfig.h"
#include "data/StartupLoad.h"
#include "data/SystemData.h"
#include "data/SystemIni.h"
#include "data/ProjectPaths.h"
#include "data/StageLoad.h"
#include "data/UserFiles.h"
#include "data/WorldData.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes, with no line-ending conversion.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

// A project folder with the demo's data in data/, made by the tool; the
// test runs inside it.
class StartupLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests change into the project folder, so the old working directory is kept and
        // restored in TearDown.
        m_Before = fs::current_path();
        m_Folder = UniqueTempFolder("t4start");
        // The tool builds the demo project; its default folder is then copied to data, where the
        // loaders look.
        ASSERT_EQ(std::system((std::string(T4_TOOL_PATH) + " demo " + m_Folder.string()).c_str()), 0);
        fs::copy(m_Folder / "default", m_Folder / "data", fs::copy_options::recursive);
        fs::create_directories(m_Folder / "user_data");
        fs::current_path(m_Folder);
        // The report goes inside the project, so Report() can read back the messages a test
        // produced.
        ASSERT_TRUE(OpenReport((m_Folder / "Report_Game.txt").string()));
        SetAppServices(&m_Services);
    }
    void TearDown() override {
        SetAppServices(nullptr);
        // The report is pointed at /dev/null before the project folder and its report file are
        // removed.
        OpenReport("/dev/null");
        fs::current_path(m_Before);
        fs::remove_all(m_Folder);
    }
    std::string Report() const { return ReadText(m_Folder / "Report_Game.txt"); }
    // The player on this project, headless, with a runtime folder of its
    // own: a player another test runs at the same time holds the shared
    // one's single-instance lock.
    std::string PlayerCommand() const {
        const fs::path runtime = m_Folder / "runtime";
        fs::create_directories(runtime);
        // The audio driver is set to dummy, so the headless player needs no sound device.
        return "XDG_RUNTIME_DIR=" + runtime.string() + " SDL_AUDIODRIVER=dummy " + T4_PLAYER_PATH +
               " --headless --project " + m_Folder.string();
    }

    fs::path m_Before, m_Folder;
    cRecordingServices m_Services;
};

}  // namespace

TEST_F(StartupLoad, DemoProjectLoadsEveryStep) {
    ASSERT_TRUE(LoadStartupDatabases());
    EXPECT_EQ(Database().m_aBgm.size(), 3u);  // "none" and the title music as Ogg Vorbis and as MIDI
    EXPECT_EQ(AnimeTables().m_aAnime.size(), 1u);
    ASSERT_TRUE(LoadStartupSystemData());
    LoadStartupSystemIni();
    EXPECT_EQ(SystemIni().m_Ini.Direct3D, 1);
    EXPECT_EQ(SystemIni().m_Ini.WindowMode, 1);
    EXPECT_TRUE(m_Services.boxes.empty());
}

TEST_F(StartupLoad, MissingOrDamagedFilesStopTheStartWithTheirMessages) {
    fs::remove("data/database/Sound.dat");
    EXPECT_FALSE(LoadStartupDatabases());
    ASSERT_EQ(m_Services.boxes.size(), 2u);
    // A missing file produces two boxes: first its own load failure, then the general database
    // failure.
    EXPECT_EQ(m_Services.boxes[0], "data\\database\\Sound.dat のロードに失敗！");
    EXPECT_EQ(m_Services.boxes[1], "データベースの読み込みに失敗…");

    std::string system = ReadText("data/System.dat");
    // Cutting System.dat to 40 bytes makes the read fail. The byte offset and the failure text go
    // to the report rather than to a box.
    WriteBytes("data/System.dat", std::vector<uint8_t>(system.begin(), system.begin() + 40));
    EXPECT_FALSE(LoadStartupSystemData());
    const std::string report = Report();
    EXPECT_NE(report.find("data\\System.dat : byte"), std::string::npos) << report;
    EXPECT_NE(report.find("data\\System.dat の読み込みに失敗…"), std::string::npos) << report;
}

TEST_F(StartupLoad, WorldMapAndCommonPaletteLoadOrStopWithTheirMessage) {
    ASSERT_TRUE(LoadStartupWorldData());
    EXPECT_EQ(WorldMap().m_nPitch, 32);
    EXPECT_EQ(CommonPalette().m_Palette.m_aChara.size(), 2u);
    // Without the common palette the step fails.
    fs::remove(m_Folder / "data" / "CommonPalette.cplt4");
    EXPECT_FALSE(LoadStartupWorldData());
    cWorldMap tooWide;
    tooWide.m_nWidth = 100;  // wider than its stored pitch
    WriteBytes(m_Folder / "data" / "WorldMap.dat", SerializeRecordFile(tooWide));
    // The palette is still missing at this point, yet the only new box names the world map. So the
    // world map is checked first, and the step stops at its first failure.
    EXPECT_FALSE(LoadStartupWorldData());
    ASSERT_EQ(m_Services.boxes.size(), 2u);
    EXPECT_EQ(m_Services.boxes[0], "data\\CommonPalette.cplt4 のロードに失敗！");
    EXPECT_EQ(m_Services.boxes[1], "data\\WorldMap.dat のロードに失敗！");
}

TEST_F(StartupLoad, DemoStageLoadsWithItsHero) {
    ASSERT_TRUE(LoadStartupDatabases());
    cStageData stage;
    // An empty common palette stands in, so the stage loads without LoadStartupWorldData.
    const cPalette noCommon;
    ASSERT_TRUE(LoadStageFile(stage, NumberedStageName(1), true, {Database(), noCommon}));
    ASSERT_NE(stage.FindHero(), nullptr);
    EXPECT_EQ(stage.FindHero()->m_nX, 2);
    EXPECT_EQ(stage.m_MapBlocks.size(), 20u);
    EXPECT_TRUE(m_Services.boxes.empty());
}

TEST_F(StartupLoad, SystemIniFailureKeepsTheDefaultsAndGoesOn) {
    std::ofstream("System.ini") << "Direct3D=0\nWindowMode=1\n";  // no "Exit"
    LoadStartupSystemIni();
    // With no "Exit" line the whole ini is rejected, so even the given keys are dropped and every
    // setting keeps its default.
    EXPECT_EQ(SystemIni().m_Ini, INISETTINGS{});
    ASSERT_EQ(m_Services.boxes.size(), 1u);
    EXPECT_EQ(m_Services.boxes[0], "System.ini の読み込みに失敗しました！");
}

TEST_F(StartupLoad, AskTakesTheBootChoice) {
    std::ofstream("System.ini") << "Direct3D=2\nExit\n";
    LoadStartupSystemIni();
    // Direct3D=2 in the ini leaves the choice to ChooseDrawingBackEnd.
    ChooseDrawingBackEnd();
    EXPECT_EQ(SystemIni().m_Ini.Direct3D, 1);  // no Boot.dat: Direct3D
    cBootChoice boot;
    boot.m_bDirect3D = 0;
    boot.m_bDontAsk = 1;
    ASSERT_TRUE(SaveRecordFile(boot, "user_data\\Boot.dat"));
    // The ini is read again, so Direct3D goes back to 2 before Boot.dat's stored answer is
    // applied.
    LoadStartupSystemIni();
    ChooseDrawingBackEnd();
    EXPECT_EQ(SystemIni().m_Ini.Direct3D, 0);
}

TEST_F(StartupLoad, UserFilesKeepDefaultsWhenDamagedAndSayWhy) {
    cOption option;
    option.m_nSeVolume = 3;
    std::vector<uint8_t> bytes = SerializeRecordFile(option);
    // With the last byte dropped, Option.dat fails to parse. KeyConfig.dat gets 100 zero bytes
    // instead of the 108 expected, a size mismatch that is reported as such.
    bytes.pop_back();
    WriteBytes("user_data/Option.dat", bytes);
    WriteBytes("user_data/KeyConfig.dat", std::vector<uint8_t>(100));
    // UserOption is global state, so it is reset before and after these tests to keep them from
    // seeing each other's values.
    UserOption() = cOption();
    LoadStartupUserFiles();
    EXPECT_EQ(UserOption().m_nSeVolume, 7);
    EXPECT_EQ(UserKeyConfig(), cKeyConfig());
    const std::string report = Report();
    EXPECT_NE(report.find("user_data\\Option.dat : byte"), std::string::npos) << report;
    EXPECT_NE(report.find("user_data\\KeyConfig.dat : 100 bytes instead of 108"), std::string::npos) << report;

    WriteBytes("user_data/Option.dat", SerializeRecordFile(option));
    LoadStartupUserFiles();
    EXPECT_EQ(UserOption().m_nSeVolume, 3);
}

TEST_F(StartupLoad, WindowPlacementIsSavedAndComesBackOnTheDesktop) {
    cWindowPlace place;
    place.m_nX = -50;
    place.m_nY = 3000;
    ASSERT_TRUE(SaveWindowPlace(place));
    cWindowPlace loaded;
    // The desktop is 1280 × 720 and the window 646 × 509. An x of -50 is moved to 0, and a y of
    // 3000 to 720 - 509 = 211.
    ASSERT_TRUE(LoadWindowPlace(loaded, 1280, 720, 646, 509));
    EXPECT_EQ(loaded.m_nX, 0);
    EXPECT_EQ(loaded.m_nY, 720 - 509);
}

TEST_F(StartupLoad, PlayerRunsTheDemoAndStopsWithoutSystemData) {
    const std::string player = PlayerCommand();
    // The player must exit with status 0 after 60 frames and leave no failure text in the report.
    ASSERT_EQ(std::system((player + " --frames 60 > /dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(Report().find("失敗"), std::string::npos) << Report();
    fs::remove("data/System.dat");
    // The exit status is not checked here; only the System.dat message in the report matters.
    std::system((player + " --frames 60 > /dev/null 2>&1").c_str());
    EXPECT_NE(Report().find("data\\System.dat の読み込みに失敗…"), std::string::npos) << Report();
}

// On an 8-bit display the option's colour set is part of the start: its
// mixing table must be there.
TEST_F(StartupLoad, AnEightBitStartNeedsItsColourSet) {
    const std::string player = PlayerCommand();
    const std::string ini = "Direct3D=0\nBpp=8\nWindowMode=1\nExit\n";
    WriteBytes(m_Folder / "System.ini", std::vector<uint8_t>(ini.begin(), ini.end()));
    ASSERT_EQ(std::system((player + " --frames 30 > /dev/null 2>&1").c_str()), 0);
    EXPECT_NE(Report().find("Bpp : 8"), std::string::npos) << Report();
    EXPECT_EQ(Report().find("失敗"), std::string::npos) << Report();
    // Removing this mixing table file must make the 8-bit start report its own load failure.
    ASSERT_TRUE(fs::remove(m_Folder / "bmp/hbt/hbt00.dat"));
    std::system((player + " --frames 30 > /dev/null 2>&1").c_str());
    EXPECT_NE(Report().find("bmp\\hbt\\hbt00.dat の読み込みに失敗！"), std::string::npos) << Report();
}

// Out-of-range option values (a colour set 99 would stop an 8-bit start, a
// ranking mode 7 has no name) are taken to the nearest end of their range.
TEST_F(StartupLoad, OptionValuesOutsideTheirRangesAreClamped) {
    cOption option;
    option.m_nHbtNo = 99;
    option.m_bBgm = -4;
    option.m_nSeVolume = 11;
    option.m_nRankingMode = 7;
    WriteBytes("user_data/Option.dat", SerializeRecordFile(option));
    LoadStartupUserFiles();
    const cOption& loaded = UserOption();
    // Each value is taken to the nearest end of its range: 99 becomes 23, -4 becomes 0, 11 becomes
    // 10 and 7 becomes 3.
    EXPECT_EQ(loaded.m_nHbtNo, 23);
    EXPECT_EQ(loaded.m_bBgm, 0);
    EXPECT_EQ(loaded.m_nSeVolume, 10);
    EXPECT_EQ(loaded.m_nRankingMode, 3);
    UserOption() = cOption();
}
