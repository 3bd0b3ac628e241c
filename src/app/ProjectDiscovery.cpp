#include "app/ProjectDiscovery.h"

#include <filesystem>

#include "core/Report.h"
#include "platform/FileSystem.h"

namespace fs = std::filesystem;

namespace {

// What the start-up reads first, in the host's spelling: the System data, or
// its default twin that the first start copies into data/.
constexpr const char* kSystemDataFile = "data/System.dat";
constexpr const char* kDefaultSystemDataFile = "default/System.dat";

bool IsInside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

bool InUserFolder(const fs::path& folder, const std::vector<std::string>& userFolders) {
    for (const std::string& user : userFolders)
        if (!user.empty() && IsInside(folder, fs::path(user).lexically_normal())) return true;
    return false;
}

}  // namespace

bool IsProjectFolder(const std::string& folder) {
    // Host separators: the folder part is UTF-8, which a Shift-JIS scan for
    // backslashes could misread.
    return FileExists(folder + "/" + kSystemDataFile) || FileExists(folder + "/" + kDefaultSystemDataFile);
}

sProjectOfFile FindProjectOfPlayFile(sCommandLine& options, const std::string& currentDir,
                                     const std::vector<std::string>& userFolders) {
    sProjectOfFile result;
    if (options.playPath.empty() || !options.projectDir.empty() || IsProjectFolder(currentDir)) return result;
    result.bSearched = true;
    // Lexical: the folders the user sees above the file, links not followed.
    const fs::path file = (fs::path(currentDir) / options.playPath).lexically_normal();
    for (fs::path folder = file.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (!InUserFolder(folder, userFolders) && IsProjectFolder(folder.string())) {
            result.bFound = true;
            options.projectDir = folder.string();
            // Host separators, kept as typed: the stored-path resolver takes
            // an existing host path as it is.
            options.playPath = file.lexically_relative(folder).string();
            result.reportLine = FormatText("Project folder : %s (the project of %s)", options.projectDir.c_str(),
                                           file.c_str());
            return result;
        }
        if (folder == folder.root_path()) break;
    }
    result.reportLine = FormatText(
        "no project folder found for %s: neither the current folder nor a folder above the file holds %s or %s "
        "(name the project with --project DIR)",
        file.c_str(), kSystemDataFile, kDefaultSystemDataFile);
    return result;
}
