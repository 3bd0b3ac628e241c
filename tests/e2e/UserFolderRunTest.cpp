#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "PlayerRun.h"

namespace fs = std::filesystem;

namespace {

const char* const kUserFolders[] = {"user_data", "user_data/story", "user_data/challenge", "user_data/free",
                                    "user_data/rpl4"};

// Every entry below a folder with a hash of its bytes (folders as 0), to
// compare before and after a run.
std::map<std::string, size_t> Snapshot(const fs::path& root) {
    std::map<std::string, size_t> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        entries[fs::relative(entry.path(), root).string()] =
            entry.is_directory() ? 0 : std::hash<std::string>{}(ReadTestFile(entry.path()));
    return entries;
}

// Takes the write permission from a whole tree while it lives.
class cReadOnlyTree {
public:
    explicit cReadOnlyTree(fs::path root) : m_Root(std::move(root)) { Set(fs::perm_options::remove); }
    ~cReadOnlyTree() { Set(fs::perm_options::add); }

private:
    void Set(fs::perm_options change) {
        const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        fs::permissions(m_Root, write, change);
        for (const auto& entry : fs::recursive_directory_iterator(m_Root)) fs::permissions(entry.path(), write, change);
    }
    fs::path m_Root;
};

class UserFolderRun : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.MakeDemoProject());
        // Another user must reach the project and write the data home (see AsUnprivileged).
        fs::permissions(run.folder.Path(), fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                                               fs::perms::others_exec, fs::perm_options::add);
        fs::create_directories(dataHome);
        fs::permissions(dataHome, fs::perms::all);
        fs::permissions(run.runtime, fs::perms::all);
    }

    // A headless run of 300 frames: its exit code.
    int Play(std::vector<std::string> arguments, bool bUnprivileged) {
        std::vector<std::string> argv = {T4_PLAYER_PATH, "--project", run.project, "--headless", "--frames", "300"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        // Root writes into a read-only folder all the same: as root the run
        // is made as nobody, who cannot.
        if (bUnprivileged && geteuid() == 0)
            argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"});
        auto env = run.Environment();
        env["XDG_DATA_HOME"] = dataHome.string();
        cChildProcess player;
        if (!player.Start(argv, env, run.output)) return -1000;
        auto code = player.Wait(120000);
        return code ? *code : -1001;
    }

    sPlayerRun run;
    fs::path dataHome = run.folder.Path() / "share";
};

TEST_F(UserFolderRun, AReadOnlyProjectPlaysAndWritesUnderTheDataHome) {
    if (geteuid() == 0 && std::system("command -v setpriv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "root writes into read-only folders, and setpriv is missing to run the player as another user";
    const auto before = Snapshot(run.project);
    const fs::path saves = dataHome / "t4player" / "project";
    {
        cReadOnlyTree readOnly(run.project);
        ASSERT_EQ(Play({}, true), 0) << run.Output();
        const std::string report = ReadTestFile(saves / "Report_Game.txt");
        EXPECT_NE(report.find("\nUser folder : " + saves.string() + " (the project folder cannot be written)\n"),
                  std::string::npos)
            << report;
        for (const char* folder : kUserFolders) EXPECT_TRUE(fs::is_directory(saves / folder)) << folder;
        // The project has no data/: its copy of default/ is made there, once,
        // and read from there.
        EXPECT_TRUE(fs::is_regular_file(saves / "data" / "System.dat"));
        EXPECT_NE(run.Output().find("デフォルトデータ作成の確認"), std::string::npos);
        ASSERT_EQ(Play({}, true), 0) << run.Output();
        EXPECT_EQ(run.Output().find("デフォルトデータ作成の確認"), std::string::npos) << run.Output();
        EXPECT_EQ(Snapshot(run.project), before);
    }
}

TEST_F(UserFolderRun, UserDirTakesEverythingThePlayerWrites) {
    fs::copy(fs::path(run.project) / "default", fs::path(run.project) / "data", fs::copy_options::recursive);
    const auto before = Snapshot(run.project);
    const fs::path mine = run.folder.Path() / "mine";
    {
        cReadOnlyTree readOnly(run.project);
        ASSERT_EQ(Play({"--user-dir", mine.string()}, false), 0) << run.Output();
        EXPECT_EQ(Snapshot(run.project), before);
    }
    const std::string report = ReadTestFile(mine / "Report_Game.txt");
    EXPECT_NE(report.find("\nUser folder : " + mine.string() + " (--user-dir)\n"), std::string::npos) << report;
    for (const char* folder : kUserFolders) EXPECT_TRUE(fs::is_directory(mine / folder)) << folder;
    EXPECT_FALSE(fs::exists(mine / "data"));  // the project's own data is read where it is
    EXPECT_FALSE(fs::exists(dataHome / "t4player"));
}

}  // namespace
