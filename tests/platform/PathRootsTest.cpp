/*
 * Tests three things: moving a path root sends stored relative paths to a new folder, the data
 * home follows the XDG base directory rules, and folder chains are created private and probed for
 * writes. The fixture owns a temporary folder and calls ResetPathRoots after each test, so a moved
 * root never reaches the next test. cEnvironmentValue does the same for one environment variable:
 * it restores the earlier value, or unsets it again, when it leaves scope.
 */
#include "platform/PathRoots.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "../support/TempFolder.h"
#include "platform/FileSystem.h"
#include "platform/HostFolders.h"

namespace fs = std::filesystem;

namespace {

class PathRoots : public testing::Test {
protected:
    // Moved roots live outside the fixture and are read by ResolvePath and the file functions, so
    // they must be cleared here.
    void TearDown() override { ResetPathRoots(); }
    cTempFolder m_Folder;
};

// Sets an environment variable for one scope (nullopt: unset).
class cEnvironmentValue {
public:
    // The old value is copied into a string before setenv runs, because a later setenv may
    // overwrite the memory that getenv's pointer refers to.
    cEnvironmentValue(const char* name, std::optional<std::string> value) : m_Name(name) {
        if (const char* old = getenv(name)) m_Old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~cEnvironmentValue() {
        if (m_Old) setenv(m_Name, m_Old->c_str(), 1);
        else unsetenv(m_Name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; every caller here passes a
    // string literal.
    const char* m_Name;
    // nullopt records that the variable was unset at construction, so the destructor unsets it
    // instead of leaving it empty.
    std::optional<std::string> m_Old;
};

TEST_F(PathRoots, AMovedRootTakesTheStoredPathsThatStartWithIt) {
    const std::string user = (m_Folder.Path() / "home" / "game").string();
    WriteTestFile(m_Folder.Path() / "home/game/user_data/Option.dat", "moved");
    WriteTestFile("user_data/Option.dat", "project");
    WriteTestFile("data/System.dat", "project data");
    // The target has a trailing slash, yet ResolvePath("user_data") below expects none, so the
    // stored root is normalised.
    MovePathRoot("user_data", user + "/user_data/");

    EXPECT_TRUE(PathRootMoved("user_data\\Option.dat"));
    EXPECT_FALSE(PathRootMoved("data\\System.dat"));
    // The stored spelling keeps its meaning, only the folder moved; the root
    // is matched ignoring case like any other component.
    for (const char* stored : {"user_data\\Option.dat", "USER_DATA\\option.DAT", ".\\user_data\\Option.dat"}) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadWholeFile(stored, bytes)) << stored;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "moved") << stored;
    }
    EXPECT_EQ(ResolvePath("user_data"), user + "/user_data");
    // Other roots, longer names and absolute paths stay where they are.
    EXPECT_EQ(ResolvePath("data\\System.dat"), "data/System.dat");
    // user_data2 shares the text prefix but is a different first component: matching is by whole
    // component.
    EXPECT_EQ(ResolvePath("user_data2\\x"), "user_data2/x");
    const std::string absolute = (m_Folder.Path() / "user_data" / "Option.dat").string();
    EXPECT_EQ(ResolvePath(absolute), absolute);
    // Writes follow the root.
    ASSERT_TRUE(WriteFileAtomic("user_data\\Window.dat", {1, 2}));
    EXPECT_TRUE(fs::exists(fs::path(user) / "user_data/Window.dat"));
    // The write lands only under the moved root; no copy appears in the project folder.
    EXPECT_FALSE(fs::exists("user_data/Window.dat"));

    // After the reset, the stored path resolves to the project folder again, with its backslashes
    // turned into slashes.
    ResetPathRoots();
    EXPECT_FALSE(AnyPathRootMoved());
    EXPECT_EQ(ResolvePath("user_data\\Option.dat"), "user_data/Option.dat");
}

TEST_F(PathRoots, TheDataHomeFollowsTheBaseDirectoryRules) {
    // HOME is pinned so the fallback is known: every case except an absolute XDG_DATA_HOME gives
    // HOME plus /.local/share.
    const cEnvironmentValue home("HOME", "/home/player");
    struct sCase {
        std::optional<std::string> dataHome;
        std::string expected;
    };
    const sCase cases[] = {
        {"/var/games/share", "/var/games/share"},
        {"relative/share", "/home/player/.local/share"},  // a relative value counts as unset
        {"", "/home/player/.local/share"},
        {std::nullopt, "/home/player/.local/share"},
    };
    for (const sCase& test : cases) {
        // Each override is undone at the end of its own iteration, so no case sees another case's
        // value.
        const cEnvironmentValue dataHome("XDG_DATA_HOME", test.dataHome);
        EXPECT_EQ(XdgDataHome(), test.expected) << test.dataHome.value_or("(unset)");
    }
}

TEST_F(PathRoots, MakesPrivateFolderChainsAndProbesForWrites) {
    const fs::path chain = m_Folder.Path() / "share/t4player/game";
    ASSERT_TRUE(MakeFolders(chain.string()));
    // A second call on a chain that already exists still reports success.
    ASSERT_TRUE(MakeFolders(chain.string()));  // already there
    struct stat info;
    ASSERT_EQ(stat(chain.c_str(), &info), 0);
    // 0700 grants read, write and search to the owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(FolderIsWritable(chain.string()));
    EXPECT_TRUE(fs::is_empty(chain));  // the probe is gone again

    WriteTestFile("file", "x");
    // A regular file in the middle of the chain makes creation fail.
    EXPECT_FALSE(MakeFolders((m_Folder.Path() / "file/below").string()));
    // A folder that is missing counts as not writable and is not created by the probe.
    EXPECT_FALSE(FolderIsWritable((m_Folder.Path() / "missing").string()));
}

}  // namespace
