/*
 * Checks the project path helpers against files and folders made in a temporary folder: finding
 * the newest numbered revision of a stage file, building numbered stage names, and creating the
 * project folder tree. The last test also covers creation after the user_data root has been moved
 * elsewhere. Files are written with forward-slash host paths, while the helpers take and return
 * backslash-separated names.
 */
#include "data/ProjectPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../support/TempFolder.h"
#include "platform/PathRoots.h"

namespace fs = std::filesystem;

namespace {

class ProjectPaths : public testing::Test {
protected:
    cTempFolder m_Folder;
};

TEST_F(ProjectPaths, FindLatestRevisionTakesTheHighestNumber) {
    // Only the three-digit x revisions win here: the result is _010, so the unnumbered x.stg4, the
    // four-digit _1000 and y's _999 are all passed over.
    for (const char* name : {"x.stg4_000", "x.stg4_007", "x.stg4_010", "x.stg4", "x.stg4_1000", "y.stg4_999"})
        WriteTestFile(fs::path("data/stg4") / name, "");
    std::string out;
    EXPECT_TRUE(FindLatestRevision(out, "data\\stg4\\x.stg4", "stg4"));
    EXPECT_EQ(out, "data\\stg4\\x.stg4_010");
    // The extension is replaced first, and a differently cased file still counts.
    WriteTestFile("data/stg4/C01-1.STG4_003", "");
    // The asked-for .tmp extension is swapped for stg4 before matching. The returned name keeps
    // the caller's lowercase base and only takes the number from the upper-case file found on
    // disk.
    EXPECT_TRUE(FindLatestRevision(out, "data\\stg4\\c01-1.tmp", "stg4"));
    EXPECT_EQ(out, "data\\stg4\\c01-1.stg4_003");
}

TEST_F(ProjectPaths, FindLatestRevisionNeedsANumberedFile) {
    WriteTestFile("data/stg4/x.stg4", "");
    // A directory whose name looks like a revision is ignored, which leaves only the unnumbered
    // file and so no match.
    fs::create_directories("data/stg4/x.stg4_005");  // a folder is no revision
    std::string out = "untouched";
    EXPECT_FALSE(FindLatestRevision(out, "data\\stg4\\x.stg4", "stg4"));
    // On failure the output string keeps whatever it held before the call.
    EXPECT_EQ(out, "untouched");
}

TEST_F(ProjectPaths, NumbersStagesWithTwoDigits) {
    EXPECT_EQ(NumberedStageName(1), "data\\stg4\\c01-1.stg4");
    EXPECT_EQ(NumberedStageName(42), "data\\stg4\\c42-1.stg4");
    // Numbers above 99 widen to three digits rather than being cut to two.
    EXPECT_EQ(NumberedStageName(100), "data\\stg4\\c100-1.stg4");
}

TEST_F(ProjectPaths, CreatesEveryProjectFolderAndToleratesExistingOnes) {
    // A folder that already exists must not stop creation. The second call checks the same for a
    // tree that is already complete.
    fs::create_directory("bmp");
    CreateProjectFolders();
    CreateProjectFolders();
    for (const char* folder : kProjectFolders) {
        std::string host = folder;
        // kProjectFolders holds backslash names, so each is turned into a host path before the
        // check.
        std::replace(host.begin(), host.end(), '\\', '/');
        EXPECT_TRUE(fs::is_directory(host)) << host;
    }
    EXPECT_FALSE(fs::exists("e_data"));
}

TEST_F(ProjectPaths, WithAUserFolderOnlyTheMovedFoldersAreMade) {
    fs::create_directory("project");
    fs::current_path("project");
    // The user_data root is moved before its parent folder exists. The parent "user" is created
    // only afterwards, just before CreateProjectFolders runs.
    MovePathRoot("user_data", (m_Folder.Path() / "user" / "user_data").string());
    fs::create_directory(m_Folder.Path() / "user");
    CreateProjectFolders();
    // The roots are restored right after the call, so the moved root cannot affect later tests.
    ResetPathRoots();
    EXPECT_TRUE(fs::is_empty("."));  // the project folder is not written
    for (const char* folder : {"user_data", "user_data/story", "user_data/challenge", "user_data/free", "user_data/rpl4"})
        EXPECT_TRUE(fs::is_directory(m_Folder.Path() / "user" / folder)) << folder;
    EXPECT_FALSE(fs::exists(m_Folder.Path() / "user" / "data"));
}

}  // namespace
