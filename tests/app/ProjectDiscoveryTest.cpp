/*
 * Tests FindProjectOfPlayFile with a table of cases over one temporary tree. A folder with
 * System.dat under data or default, in any letter case, marks a project; the nearest one above the
 * play file wins, and the options are rewritten to that project and a path relative to it, with a
 * report line naming the folder. When the current folder is already a project, --project is given
 * or no file is named, nothing is searched; when the file lies in a per-user folder or in no
 * project, the options stay unchanged.
 */
#include "app/ProjectDiscovery.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../support/TempFolder.h"

namespace fs = std::filesystem;

TEST(ProjectDiscovery, TakesTheNearestProjectAboveThePlayFile) {
    cTempFolder folder;
    const fs::path root = folder.Path();
    WriteTestFile("outer/data/System.dat", "s");
    WriteTestFile("outer/inner/default/System.dat", "s");  // unpacked, never started
    WriteTestFile("Upper/DATA/SYSTEM.DAT", "s");           // the start-up reads it all the same
    // home/data has no System.dat, so it does not make home a project.
    fs::create_directories("home/data");                    // a data folder is no project by itself
    // This project lies inside the folder passed as per-user, so it must not be taken.
    WriteTestFile("share/t4player/inner/data/System.dat", "s");
    const std::string share = (root / "share/t4player").string();

    struct sCase {
        const char* name;
        const char* currentDir;  // under root
        const char* projectDir;  // --project
        std::string file;
        const char* expectedProject;  // under root; "" when options stay as they are
        const char* expectedPlayPath;
        bool bSearched;
    };
    // Prefix for building absolute file paths inside the tree.
    const std::string abs = root.string() + "/";
    const sCase cases[] = {
        {"a stage deep inside a project", "home", "", abs + "outer/data/stg4/c01-1.stg4_000", "outer",
         "data/stg4/c01-1.stg4_000", true},
        {"the nearest of two projects", "home", "", abs + "outer/inner/default/stg4/c01-1.stg4_000", "outer/inner",
         "default/stg4/c01-1.stg4_000", true},
        {"a relative file and a folder spelled in other case", "home", "", "../Upper/./user_data/rpl4/a.rpl4_698",
         "Upper", "user_data/rpl4/a.rpl4_698", true},
        {"a file in a per-user folder", "home", "", abs + "share/t4player/inner/user_data/rpl4/a.rpl4_698", "", "",
         true},
        {"a file in no project", "home", "", abs + "home/data/notes.stg4_000", "", "", true},
        {"the current folder is a project", "outer", "", abs + "outer/inner/default/stg4/c01-1.stg4_000", "", "",
         false},
        {"--project given", "home", "elsewhere", abs + "outer/data/stg4/c01-1.stg4_000", "", "", false},
        {"no file", "home", "", "", "", "", false},
    };
    for (const sCase& test : cases) {
        sCommandLine options;
        options.projectDir = test.projectDir;
        options.playPath = test.file;
        // The current folder is the case's folder under root, and share is the only per-user
        // folder.
        const sProjectOfFile found = FindProjectOfPlayFile(options, (root / test.currentDir).string(), {share});
        EXPECT_EQ(found.bSearched, test.bSearched) << test.name;
        // An empty expected project means nothing should be found.
        const bool bFound = *test.expectedProject != 0;
        EXPECT_EQ(found.bFound, bFound) << test.name;
        if (bFound) {
            const std::string project = (root / test.expectedProject).string();
            EXPECT_EQ(options.projectDir, project) << test.name;
            EXPECT_EQ(options.playPath, test.expectedPlayPath) << test.name;
            // The report starts with "Project folder : " and the absolute project path followed by
            // " (".
            EXPECT_EQ(found.reportLine.rfind("Project folder : " + project + " (", 0), 0u) << found.reportLine;
        } else {
            EXPECT_EQ(options.projectDir, test.projectDir) << test.name;
            EXPECT_EQ(options.playPath, test.file) << test.name;
            // Nothing found: the line names the file the user opened.
            if (test.bSearched)
                EXPECT_NE(found.reportLine.find(fs::path(test.file).filename().string()), std::string::npos)
                    << found.reportLine;
            else
                EXPECT_EQ(found.reportLine, "") << test.name;
        }
    }
}
