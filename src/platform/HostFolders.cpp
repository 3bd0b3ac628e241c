/*
 * Finds and prepares host folders for per-user data. XdgDataHome picks $XDG_DATA_HOME or a default
 * under the home folder. MakeFolders builds a chain one component at a time, FolderIsWritable
 * tests by really creating a file, and CanonicalFolder resolves a path through realpath. An empty
 * string returned means no folder could be found or resolved.
 */
#include "platform/HostFolders.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool IsFolder(const std::string& hostPath) {
    struct stat info;
    return stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // A relative or empty $HOME is ignored, and the user database is asked instead.
    if (home && *home == '/') return home;
    const passwd* entry = getpwuid(getuid());
    return (entry && entry->pw_dir && *entry->pw_dir == '/') ? entry->pw_dir : "";
}

}  // namespace

std::string XdgDataHome() {
    // A relative value is to be ignored, as if it were not set.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/') return data;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.local/share";
}

bool MakeFolders(const std::string& hostFolder) {
    if (hostFolder.empty()) return false;
    // The search starts at index 1 so a leading "/" gives no empty first part: for "/a/b" the
    // parts made are "/a", then "/a/b" once find returns npos.
    for (size_t slash = hostFolder.find('/', 1);; slash = hostFolder.find('/', slash + 1)) {
        const std::string part = hostFolder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // EEXIST is also returned when a plain file holds the name, so this check decides whether a
    // folder really exists.
    return IsFolder(hostFolder);
}

bool FolderIsWritable(const std::string& hostFolder) {
    // mkstemp replaces the six X's with a unique suffix, so probes running at the same time never
    // collide; "" stands for the current directory.
    std::string probe = (hostFolder.empty() ? std::string(".") : hostFolder) + "/.t4player-probe-XXXXXX";
    int fd = mkstemp(probe.data());
    if (fd < 0) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

std::string CanonicalFolder(const std::string& hostFolder) {
    // With a null buffer, realpath allocates the result, which is freed below. It fails for a path
    // that does not exist.
    char* resolved = realpath(hostFolder.empty() ? "." : hostFolder.c_str(), nullptr);
    if (!resolved) return {};
    std::string folder = resolved;
    free(resolved);
    return IsFolder(folder) ? folder : std::string();
}
