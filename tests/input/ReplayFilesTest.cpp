/*
 * Checks saving and loading replay files. SaveReplay writes the chosen recording together with a
 * stage built from the working and pristine stages, and the bytes must parse back and reserialize
 * unchanged. LoadReplay fills the stage, its copy, the progress and the global recording, and
 * older file versions load without a progress snapshot. Unusable files are refused without
 * changing any of that state, and the file name and reason are written to the report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/FakeAppServices.h"
#include "../support/TempFolder.h"
#include "core/Report.h"
#include "data/Database.h"
#include "data/RecordFile.h"
#include "data/ReplayFile.h"
#include "input/Replay.h"
#include "input/ReplayFiles.h"
#include "platform/FileSystem.h"

namespace {

// SetUp creates the user_data/rpl4 folder that this path names.
constexpr const char* kPath = "user_data\\rpl4\\c01-1_00.rpl4_698";

// One stage character with graphic 1 is what counts as a hero here. The default stage, with none,
// is refused when loaded.
cStageData StageWithHero(int nWidth) {
    cStageData stage;
    stage.m_nWidth = nWidth;
    stage.m_StageCharas.resize(1);
    stage.m_StageCharas[0].m_nGraphicNo = 1;
    return stage;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

class ReplayFiles : public ::testing::Test {
protected:
    // Each test gets the replay folder, a report in its own temp folder and empty global
    // recordings.
    void SetUp() override {
        std::filesystem::create_directories("user_data/rpl4");
        OpenReport((m_Folder.Path() / "Report_Game.txt").string());
        ResetReplayRecordings();
        m_Working = StageWithHero(30);
        m_Pristine = StageWithHero(30);
        m_Working.m_Palette.m_aChara.resize(3);  // play only changes the rest
        // The pristine stage keeps its default time limit, so a saved 200 shows that this value
        // was not taken from the working stage.
        m_Working.m_nTimeLimit = 5;
    }
    void TearDown() override {
        // Recordings are reset again so no test leaks into the next.
        OpenReport("/dev/null");
        ResetReplayRecordings();
    }
    // Loads into m_Stage, m_Copy and m_Progress.
    bool Load(const std::string& path) {
        return LoadReplay(path, {m_Database, m_Common}, m_Stage, m_Copy, m_Progress);
    }
    std::string ReportText() { return ReadTestFile(m_Folder.Path() / "Report_Game.txt"); }

    cTempFolder m_Folder;
    cFakeAppServices m_Services;
    cDatabase m_Database;
    cPalette m_Common;
    cStageData m_Working, m_Pristine;
    cStageData m_Stage, m_Copy;  // loaded into
    cProgress m_Progress;
};

}  // namespace

TEST_F(ReplayFiles, SavedReplayLoadsBackAndRewritesByteForByte) {
    cProgress start;
    start.m_nScore = 77;
    // Starts a recording with score 77 in its snapshot and seed 4242. Fifty frames follow, with
    // direction 2 from frame 20 on and button 1 on every seventh frame.
    ReplayStageStart(start, 4242);
    for (int frame = 0; frame < 50; ++frame) g_ReplayNow.ReplayAppend(frame < 20 ? 0 : 2, frame % 7 == 0 ? 1 : 0);
    const cReplayData recorded = g_ReplayNow.m_Data;

    ASSERT_TRUE(SaveReplay(0, kPath, m_Working, m_Pristine));
    const std::vector<uint8_t> bytes = FileBytes(kPath);
    cReplayFile file;
    std::string error;
    // The reparsed file must serialize to exactly the saved bytes.
    ASSERT_TRUE(ParseRecordFile(file, bytes, {}, &error)) << error;
    EXPECT_EQ(SerializeRecordFile(file), bytes);
    // Palettes and placements from the working stage, the rest pristine.
    EXPECT_EQ(file.m_Stage.m_Palette.m_aChara.size(), 3u);
    EXPECT_EQ(file.m_Stage.m_nTimeLimit, 200);

    // The recording is emptied first, so equality after the load shows the file restored it.
    g_ReplayNow.ReplayReset();
    ASSERT_TRUE(Load(kPath));
    EXPECT_TRUE(g_ReplayNow.m_Data == recorded);
    EXPECT_EQ(m_Progress.m_nScore, 77);
    EXPECT_EQ(m_Stage.m_nWidth, 30);
    EXPECT_EQ(m_Copy.m_Palette.m_aChara.size(), 3u);
    uint16_t dir = 0, btn = 0;
    // Playback starts at frame 0 again, and since 0 % 7 == 0 the button is 1.
    EXPECT_EQ(g_ReplayNow.ReplayNext(dir, btn), 0);  // rewound
    EXPECT_EQ(btn, 1);
    EXPECT_EQ(m_Services.closeRequests, 0);
}

TEST_F(ReplayFiles, Version172HasNoSnapshotAndKeepsThePlayState) {
    cReplayFile file;
    file.m_Stage = StageWithHero(25);
    file.m_ReplayData.m_nSeed = 9;
    file.m_Progress.m_nScore = 1234;  // not in a file of this version
    // Serializing with version 172 leaves out the progress.
    WriteFileAtomic("old.rpl4_172", SerializeRecordFile(file, 172));

    m_Progress.m_nScore = 5;
    // Loading it keeps the existing score of 5 but still takes the stage and the seed.
    ASSERT_TRUE(Load("old.rpl4_172"));
    EXPECT_EQ(m_Progress.m_nScore, 5);
    EXPECT_EQ(m_Stage.m_nWidth, 25);
    EXPECT_EQ(g_ReplayNow.m_Data.m_nSeed, 9u);
}

TEST_F(ReplayFiles, UnusableFilesAreRefusedWithTheirNameAndChangeNothing) {
    cReplayFile mismatched;
    mismatched.m_Stage = StageWithHero(1);
    mismatched.m_ReplayData.m_anBtn.push_back(1);  // a value without its run
    // One button value with no run makes the streams disagree.
    WriteFileAtomic("runs.rpl4_698", SerializeRecordFile(mismatched));

    cReplayFile noHero;
    WriteFileAtomic("nohero.rpl4_698", SerializeRecordFile(noHero));

    std::vector<uint8_t> truncated = SerializeRecordFile(mismatched);
    // Cutting the bytes in half leaves a file that cannot be parsed.
    truncated.resize(truncated.size() / 2);
    WriteFileAtomic("short.rpl4_698", truncated);

    // A recording and a score exist before the loads, so each refusal can be seen to leave them
    // untouched.
    g_ReplayNow.ReplayAppend(2, 0);
    m_Progress.m_nScore = 5;
    for (const char* path : {"runs.rpl4_698", "nohero.rpl4_698", "short.rpl4_698", "missing.rpl4_698"}) {
        EXPECT_FALSE(Load(path)) << path;
        EXPECT_EQ(m_Stage.m_nWidth, 0) << path;
        EXPECT_EQ(m_Progress.m_nScore, 5) << path;
        EXPECT_TRUE(g_ReplayNow.HasDirections()) << path;
    }
    // The report names each bad file followed by " : " and the reason.
    const std::string report = ReportText();
    EXPECT_NE(report.find("runs.rpl4_698 : "), std::string::npos) << report;
    EXPECT_NE(report.find("m_anBtnRun holds 0 runs for 1 values of m_anBtn"), std::string::npos) << report;
    EXPECT_NE(report.find("short.rpl4_698 : "), std::string::npos) << report;
    EXPECT_NE(report.find("missing.rpl4_698 : cannot be opened"), std::string::npos) << report;
    // Exactly one error box is shown for the four refusals.
    EXPECT_EQ(m_Services.errorBoxes, std::vector<std::string>{"主人公が配置されていないのでプレイできません！"});
}

TEST_F(ReplayFiles, SaveFailsWhenTheFileCannotBeWritten) {
    // The folder does not exist, so the write fails and the report says so.
    EXPECT_FALSE(SaveReplay(1, "no_such_folder\\x.rpl4_698", m_Working, m_Pristine));
    EXPECT_NE(ReportText().find("x.rpl4_698 : cannot be written"), std::string::npos);
}
