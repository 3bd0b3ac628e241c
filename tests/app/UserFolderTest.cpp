/*
 * Runs ChooseUserFolder over four layouts of a fresh project folder and checks the folder it
 * picks, whether the user_data and data path roots are moved, and that it writes one report line
 * per moved root. Each case starts from removed folders and ends with a reset of the path roots,
 * so no case sees another's results.
 */
#include "app/UserFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../support/TempFolder.h"
#include "platform/PathRoots.h"

namespace fs = std::filesystem;

TEST(UserFolder, MovesUserDataAndOnlyAMissingDataFolder) {
    cTempFolder folder;
    const fs::path project = folder.Path() / "game";
    const fs::path user = folder.Path() / "saves" / "game";
    struct sCase {
        const char* name;
        bool bProjectHasData;
        std::string userDir;
        fs::path expectedFolder;
        bool bUserDataMoves, bDataMoves;
    };
    // The last case names the project folder with a trailing dot, which must still count as the
    // project itself and move nothing.
    const sCase cases[] = {
        {"a writable project keeps everything", false, "", project, false, false},
        {"the user folder takes a missing data folder", false, user.string(), user, true, true},
        {"the project's own data stays", true, user.string(), user, true, false},
        {"the project folder named as the user folder", true, project.string() + "/.", project, false, false},
    };
    for (const sCase& test : cases) {
        fs::remove_all(folder.Path() / "saves");
        fs::remove_all(project);
        fs::create_directories(project / "default");
        if (test.bProjectHasData) fs::create_directories(project / "data");
        // The choice is made with the project as the current directory; the loop's end switches
        // back before the next case removes the project.
        fs::current_path(project);

        sUserFolder chosen;
        std::string error;
        ASSERT_TRUE(ChooseUserFolder(test.userDir, chosen, error)) << test.name << ": " << error;
        EXPECT_EQ(chosen.hostFolder, test.expectedFolder.string()) << test.name;
        EXPECT_EQ(PathRootMoved("user_data\\Option.dat"), test.bUserDataMoves) << test.name;
        EXPECT_EQ(PathRootMoved("data\\System.dat"), test.bDataMoves) << test.name;
        EXPECT_EQ(chosen.reportLines.size(), size_t{test.bUserDataMoves} + size_t{test.bDataMoves}) << test.name;
        if (test.bUserDataMoves) {
            EXPECT_TRUE(fs::is_directory(user)) << test.name;
        }
        fs::current_path(folder.Path());
        ResetPathRoots();
    }
}
