/*
 * Picks the folder the player writes in and moves the path roots to match. Without --user-dir a
 * writable project folder is kept as it is; otherwise the chosen folder is made, its canonical
 * path is compared with the project's, and the user data root, plus the data root when the project
 * has none, are moved there with a report line for each.
 */
#include "app/UserFolder.h"

#include "core/PathOps.h"
#include "core/Report.h"
#include "data/ProjectPaths.h"
#include "platform/FileSystem.h"
#include "platform/HostFolders.h"
#include "platform/PathRoots.h"

namespace {

// Games are told apart by their folder's name.
std::string ProjectName(const std::string& projectFolder) {
    const std::string name = StripDirectory(projectFolder);
    // A project path with nothing after its last separator, such as a root, is named "project".
    return name.empty() ? "project" : name;
}

}  // namespace

std::string PerUserFolderRoot() {
    const std::string dataHome = XdgDataHome();
    return dataHome.empty() ? "" : dataHome + "/t4player";
}

bool ChooseUserFolder(const std::string& userDir, sUserFolder& chosen, std::string& error) {
    // Roots and the result are reset before any return, including the failing ones.
    ResetPathRoots();
    chosen = {};
    const std::string project = CanonicalFolder(CurrentDirectory());
    std::string folder = userDir;
    const char* reason = "--user-dir";
    if (folder.empty()) {
        if (FolderIsWritable(project)) {
            chosen.hostFolder = project;
            return true;
        }
        const std::string root = PerUserFolderRoot();
        if (root.empty()) {
            error = "the project folder cannot be written and there is no home folder to write in";
            return false;
        }
        // Example: a project at /games/foo gives the per-user root followed by "/foo".
        folder = root + "/" + ProjectName(project);
        reason = "the project folder cannot be written";
    }
    if (!MakeFolders(folder)) {
        error = "cannot make the folder " + folder;
        return false;
    }
    folder = CanonicalFolder(folder);
    // A --user-dir that resolves to the project folder itself moves nothing and adds no report
    // line.
    if (folder == project) {
        chosen.hostFolder = project;
        return true;
    }
    // The project's own data stays where it is; only a missing one is made
    // (and then read) in the user folder.
    const bool projectHasData = DirectoryExists(paths::kDataFolder);
    MovePathRoot(paths::kUserDataFolder, folder + "/" + paths::kUserDataFolder);
    if (!projectHasData) MovePathRoot(paths::kDataFolder, folder + "/" + paths::kDataFolder);
    chosen.hostFolder = folder;
    chosen.reportLines.push_back(FormatText("User folder : %s (%s)", folder.c_str(), reason));
    if (!projectHasData)
        chosen.reportLines.push_back(FormatText("Data folder : %s/%s", folder.c_str(), paths::kDataFolder));
    return true;
}
