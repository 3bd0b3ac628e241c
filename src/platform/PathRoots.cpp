/*
 * Keeps a mutex-guarded table of moved roots, each pairing a first path component with a host
 * folder. A lookup takes a relative host path's first component after any "./" prefixes and
 * matches it against the table, ignoring ASCII case. ApplyPathRoots then swaps that component for
 * the folder and keeps the rest, including its leading "/".
 */
#include "platform/PathRoots.h"

#include <mutex>
#include <utility>
#include <vector>

#include "core/PathOps.h"

namespace {

struct sMovedRoot {
    std::string root;
    std::string hostFolder;
};

std::mutex g_Mutex;
std::vector<sMovedRoot> g_Roots;

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded, so non-ASCII bytes in UTF-8 names must match exactly.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The first component of a relative host path (leading "./" skipped) and
// where the rest begins; nothing for an absolute path.
std::pair<std::string_view, size_t> FirstComponent(std::string_view hostPath) {
    // An absolute path gives an empty component, which FindRoot never matches.
    if (hostPath.starts_with('/')) return {{}, 0};
    size_t start = 0;
    while (hostPath.substr(start).starts_with("./")) start += 2;
    size_t end = hostPath.find('/', start);
    if (end == std::string_view::npos) end = hostPath.size();
    return {hostPath.substr(start, end - start), end};
}

const sMovedRoot* FindRoot(std::string_view component) {
    if (component.empty()) return nullptr;
    for (const sMovedRoot& moved : g_Roots)
        if (SameIgnoringAsciiCase(moved.root, component)) return &moved;
    return nullptr;
}

}  // namespace

void MovePathRoot(std::string_view root, std::string hostFolder) {
    std::lock_guard lock(g_Mutex);
    while (hostFolder.size() > 1 && hostFolder.ends_with('/')) hostFolder.pop_back();
    for (sMovedRoot& moved : g_Roots) {
        // Moving a root again replaces its folder instead of adding a second entry.
        if (SameIgnoringAsciiCase(moved.root, root)) {
            moved.hostFolder = std::move(hostFolder);
            return;
        }
    }
    g_Roots.push_back({std::string(root), std::move(hostFolder)});
}

void ResetPathRoots() {
    std::lock_guard lock(g_Mutex);
    g_Roots.clear();
}

bool PathRootMoved(std::string_view storedPath) {
    // The stored path is converted to host separators first, so its first component is found the
    // same way as in ApplyPathRoots.
    const std::string host = ToHostSeparators(storedPath);
    std::lock_guard lock(g_Mutex);
    return FindRoot(FirstComponent(host).first) != nullptr;
}

bool AnyPathRootMoved() {
    std::lock_guard lock(g_Mutex);
    return !g_Roots.empty();
}

std::string ApplyPathRoots(std::string hostPath) {
    std::lock_guard lock(g_Mutex);
    if (g_Roots.empty()) return hostPath;
    auto [component, rest] = FirstComponent(hostPath);
    const sMovedRoot* moved = FindRoot(component);
    if (!moved) return hostPath;
    // Example: with "user_data" moved to "/opt/saves", "./User_Data/save1.dat" gives the component
    // "User_Data" and a rest starting at index 11, which produces "/opt/saves/save1.dat".
    return moved->hostFolder + hostPath.substr(rest);
}
