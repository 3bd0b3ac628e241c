/*
 * End-to-end tests that start the player on a throwaway project and check what a start leaves
 * behind: the data/ copy of default/ and the folder tree, the report's opening lines, the messages
 * for failures, exit status 2 for refused command lines, a zero exit on SIGTERM, and the datagrams
 * sent to an editor socket. Each test builds its own sPlayerRun, so no two runs share a folder.
 * Most call MakeDemoProject first, which leaves default/ but no data/.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <filesystem>

#include "PlayerRun.h"

namespace fs = std::filesystem;

namespace {

// Folders that a fresh start must have created under the project, each checked after the first
// run.
const char* const kFolders[] = {"user_data",  "user_data/story", "user_data/challenge", "user_data/free",
                                "user_data/rpl4", "data",         "data/database",       "data/stg4",
                                "data/stg4/old_ver", "data/work",  "data/plt4",           "bmp",
                                "bmp/back",   "bmp/chara_sp",   "bmp/effect",          "bmp/picture",
                                "bmp/sword",  "bmp/convert",    "bmp/plt",             "bmp/hbt",
                                "wave",       "bgm"};

}  // namespace

TEST(HeadlessStart, FreshProjectIsBootstrappedAndRunsItsFrames) {
    sPlayerRun run;
    ASSERT_TRUE(run.MakeDemoProject());
    // Precondition: the demo starts without data/, so anything found there afterwards was made by
    // this run.
    ASSERT_FALSE(fs::exists(fs::path(run.project) / "data"));

    EXPECT_EQ(run.RunHeadless({"--frames", "120"}), 0) << run.Output();

    // default/ was copied to data/ file for file, and the folders exist.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(run.project) / "default")) {
        // Each entry of default/ maps to the same relative path under data/, so
        // default/stg4/a.stg4 must reappear as data/stg4/a.stg4 with equal bytes.
        fs::path relative = fs::relative(entry.path(), fs::path(run.project) / "default");
        fs::path copy = fs::path(run.project) / "data" / relative;
        ASSERT_TRUE(fs::exists(copy)) << copy;
        if (entry.is_regular_file()) {
            EXPECT_EQ(ReadTestFile(copy), ReadTestFile(entry.path())) << copy;
        }
    }
    for (const char* folder : kFolders) EXPECT_TRUE(fs::is_directory(fs::path(run.project) / folder)) << folder;

    const std::string report = run.Report();
    // rfind from position 0 matches only at the very start, so the report must begin with these
    // lines.
    EXPECT_EQ(report.rfind("App : ver 698\nOS : ", 0), 0u) << report;
    for (const char* line : {"\nCPU : ", "\nMem Total : ", "\nMem Free : ", "\nVir Total : ", "\nVir Free : ",
                             "\nHD Free : "})
        EXPECT_NE(report.find(line), std::string::npos) << line;
    // The question was asked (on stderr, as nobody can answer a headless run) and taken as Yes.
    EXPECT_NE(run.Output().find("デフォルトデータ作成の確認"), std::string::npos);
}

// An empty project folder with neither data/ nor default/, so there is nothing to copy.
TEST(HeadlessStart, WithoutDataOrDefaultItEndsWithTheFolderMessage) {
    sPlayerRun run;
    fs::create_directories(run.project);
    EXPECT_EQ(run.RunHeadless({"--frames", "10"}), 0);
    EXPECT_NE(run.Report().find("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。"),
              std::string::npos);
    // The confirmation text is absent, so the question is asked only when default/ exists.
    EXPECT_EQ(run.Output().find("デフォルトデータ作成の確認"), std::string::npos);  // nothing was asked
    EXPECT_FALSE(fs::exists(fs::path(run.project) / "data"));
}

TEST(HeadlessStart, AReportThatCannotBeCreatedEndsTheProgramSilently) {
    sPlayerRun run;
    ASSERT_TRUE(run.MakeDemoProject());
    // A directory at the report's path means the report file cannot be created; the run still
    // exits 0, yet neither data/ nor user_data/ appears, so it stops before the bootstrap.
    fs::create_directories(fs::path(run.project) / "Report_Game.txt");  // a folder in the report's place
    EXPECT_EQ(run.RunHeadless({"--frames", "10"}), 0);
    EXPECT_FALSE(fs::exists(fs::path(run.project) / "data"));
    EXPECT_FALSE(fs::exists(fs::path(run.project) / "user_data"));
}

TEST(HeadlessStart, MissingTestPlayStageIsReportedAndTheGameGoesOn) {
    sPlayerRun run;
    ASSERT_TRUE(run.MakeDemoProject());
    // The stage path is written with backslashes, and the report quotes it exactly as given.
    EXPECT_EQ(run.RunHeadless({"--frames", "30", "data\\stg4\\nothing.stg4"}), 0);
    EXPECT_NE(run.Report().find("「data\\stg4\\nothing.stg4」の読み込みに失敗しました！"), std::string::npos)
        << run.Report();
}

TEST(HeadlessStart, BadCommandLinesAreRefusedWithStatusTwo) {
    sPlayerRun run;
    fs::create_directories(run.project);
    cChildProcess player;
    // Started directly rather than through sPlayerRun::Start, so no --project is added and the
    // unknown option is the only argument.
    ASSERT_TRUE(player.Start({T4_PLAYER_PATH, "--no-such-option"}, run.Environment(), run.output));
    EXPECT_EQ(player.Wait(30000), 2);
    EXPECT_EQ(run.Output().rfind("t4player: unknown option: --no-such-option\nusage: t4player", 0), 0u) << run.Output();

    cChildProcess missing;
    // A --project folder that does not exist is refused with the same status 2.
    ASSERT_TRUE(missing.Start({T4_PLAYER_PATH, "--project", run.project + "/absent"}, run.Environment(), run.output));
    EXPECT_EQ(missing.Wait(30000), 2);
}

TEST(HeadlessStart, TerminationSignalClosesInOrder) {
    sPlayerRun run;
    ASSERT_TRUE(run.MakeDemoProject());
    cChildProcess player;
    ASSERT_TRUE(run.Start(player, {"--headless"}));
    // Wait until the game runs (the report has its first lines), then ask it to stop.
    for (int waited = 0; waited < 30000 && run.Report().find("HD Free") == std::string::npos; waited += 20)
        usleep(20 * 1000);
    // After the report's last header line shows up, frames are given time to run before SIGTERM
    // arrives.
    usleep(300 * 1000);
    player.Signal(SIGTERM);
    EXPECT_EQ(player.Wait(30000), 0) << run.Output();
}

TEST(HeadlessStart, EditorIsToldOfTheStartAndTheEnd) {
    sPlayerRun run;
    ASSERT_TRUE(run.MakeDemoProject());
    const std::string socketPath = (run.folder.Path() / "editor.sock").string();
    // Nonblocking, so the recv loop below ends once the queue is drained; the player has already
    // exited, so all it sent is queued by then.
    int editor = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(editor, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(editor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    cChildProcess player;
    auto env = run.Environment();
    env["T4_EDITOR_SOCKET"] = socketPath;
    ASSERT_TRUE(player.Start({T4_PLAYER_PATH, "--project", run.project, "--headless", "--frames", "20"}, env,
                             run.output));
    EXPECT_EQ(player.Wait(120000), 0) << run.Output();

    std::vector<std::vector<unsigned char>> received;
    unsigned char datagram[64];
    for (ssize_t length; (length = recv(editor, datagram, sizeof datagram, 0)) > 0;)
        received.emplace_back(datagram, datagram + length);
    close(editor);
    // The start and end datagrams differ only in their first byte.
    const std::vector<unsigned char> started = {1, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0};
    const std::vector<unsigned char> ended = {0, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0};
    // Exactly two datagrams, start before end; extra, missing or reordered ones fail.
    EXPECT_EQ(received, (std::vector<std::vector<unsigned char>>{started, ended}));
}
