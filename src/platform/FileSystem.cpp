#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "core/PathOps.h"
#include "core/ShiftJis.h"
#include "platform/PathRoots.h"

namespace {

// ---- directory listings, cached per directory ------------------------------

struct sListing {
    timespec modified{};
    timespec readAt{};
    // Sorted, so a case-insensitive pick is stable; shared so a lookup can use
    // it while another thread replaces the entry.
    std::shared_ptr<const std::vector<std::string>> names;
};

// Directory timestamps are only as fine as the file system's clock: a clock
// tick (a few milliseconds) where stamps carry nanoseconds, up to two seconds
// where they do not. A listing read within that span of the directory's mtime
// may miss a change that kept the same mtime; such a listing is read again on
// every use until it is old enough to trust.
constexpr int64_t kFineStampSlackNs = 50'000'000;
constexpr int64_t kCoarseStampSlackNs = 2'000'000'000;

int64_t Nanoseconds(const timespec& time) { return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; }

bool ListingIsTrustworthy(const sListing& listing, const struct stat& directory) {
    if (Nanoseconds(listing.modified) != Nanoseconds(directory.st_mtim)) return false;
    int64_t slack = directory.st_mtim.tv_nsec != 0 ? kFineStampSlackNs : kCoarseStampSlackNs;
    return Nanoseconds(listing.readAt) - Nanoseconds(directory.st_mtim) > slack;
}

std::optional<std::vector<std::string>> ReadDirectoryNames(const std::string& hostDirectory) {
    DIR* dir = opendir(hostDirectory.empty() ? "." : hostDirectory.c_str());
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

class cListingCache {
public:
    // The names in a directory, or null when it cannot be read. Keyed by
    // device and inode so a change of the current directory cannot confuse
    // two folders reached by the same relative path.
    std::shared_ptr<const std::vector<std::string>> Names(const std::string& hostDirectory) {
        struct stat info;
        if (stat(hostDirectory.empty() ? "." : hostDirectory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return nullptr;
        std::pair<dev_t, ino_t> key{info.st_dev, info.st_ino};
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto found = m_Listings.find(key);
        if (found != m_Listings.end() && ListingIsTrustworthy(found->second, info)) return found->second.names;
        sListing listing;
        clock_gettime(CLOCK_REALTIME, &listing.readAt);
        auto names = ReadDirectoryNames(hostDirectory);
        if (!names) return nullptr;
        listing.modified = info.st_mtim;
        listing.names = std::make_shared<const std::vector<std::string>>(std::move(*names));
        return (m_Listings[key] = std::move(listing)).names;
    }

private:
    std::mutex m_Mutex;
    std::map<std::pair<dev_t, ino_t>, sListing> m_Listings;
};

cListingCache& ListingCache() {
    static cListingCache cache;
    return cache;
}

// ---- matching one path component -------------------------------------------

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares ignoring ASCII case. In Shift-JIS text a trail byte may look like
// an ASCII letter, so double-byte characters are compared exactly.
bool EqualsIgnoringAsciiCase(std::string_view wanted, std::string_view candidate, bool wantedIsSjis) {
    if (wanted.size() != candidate.size()) return false;
    size_t pos = 0;
    while (pos < wanted.size()) {
        size_t length = wantedIsSjis ? SjisCharLength(wanted, pos) : 1;
        if (length == 1) {
            if (AsciiLower(wanted[pos]) != AsciiLower(candidate[pos])) return false;
        } else if (wanted.substr(pos, length) != candidate.substr(pos, length)) {
            return false;
        }
        pos += length;
    }
    return true;
}

std::string JoinHost(const std::string& directory, std::string_view name) {
    if (directory.empty()) return std::string(name);
    if (directory.back() == '/') return directory + std::string(name);
    return directory + '/' + std::string(name);
}

bool Exists(const std::string& hostPath) {
    struct stat info;
    return stat(hostPath.c_str(), &info) == 0;
}

std::optional<std::string> FindIgnoringCase(const std::vector<std::string>& names, std::string_view wanted,
                                            bool wantedIsSjis) {
    for (const std::string& name : names)
        if (EqualsIgnoringAsciiCase(wanted, name, wantedIsSjis)) return name;
    return std::nullopt;
}

// The on-disk name of one component inside an existing directory, or nullopt.
std::optional<std::string> MatchExisting(const std::string& hostDirectory, std::string_view component) {
    if (Exists(JoinHost(hostDirectory, component))) return std::string(component);
    auto names = ListingCache().Names(hostDirectory);
    if (!names) return std::nullopt;
    bool isUtf8 = IsValidUtf8(component);
    if (auto match = FindIgnoringCase(*names, component, !isUtf8)) return match;
    if (IsAscii(component)) return std::nullopt;
    auto utf8 = SjisToUtf8(component);
    if (!utf8) return std::nullopt;
    if (Exists(JoinHost(hostDirectory, *utf8))) return utf8;
    return FindIgnoringCase(*names, *utf8, false);
}

// The name a component gets when nothing on disk matches it: Linux names are
// UTF-8, so Shift-JIS bytes are converted where they can be.
std::string NameForNewComponent(std::string_view component) {
    if (IsValidUtf8(component)) return std::string(component);
    if (auto utf8 = SjisToUtf8(component)) return *utf8;
    return std::string(component);
}

// ---- whole files and trees -------------------------------------------------

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Feeds the rest of fd to consume(data, size) chunk by chunk; false on a
// read error or when consume refuses.
template <typename Consume>
bool ReadChunks(int fd, Consume consume) {
    uint8_t buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got == 0;
        if (!consume(buffer, static_cast<size_t>(got))) return false;
    }
}

void SyncDirectory(const std::string& hostDirectory) {
    int fd = open(hostDirectory.empty() ? "." : hostDirectory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

std::pair<std::string, std::string> SplitHostPath(const std::string& hostPath) {
    size_t slash = hostPath.find_last_of('/');
    if (slash == std::string::npos) return {"", hostPath};
    return {hostPath.substr(0, slash == 0 ? 1 : slash), hostPath.substr(slash + 1)};
}

// Creates a new entry beside hostTarget under a name nobody else uses (a
// hidden name with the process id and a counter); create(path) returns false
// with errno EEXIST when the name is taken. The chosen path lands in tempPath.
template <typename Create>
bool CreateTemporarySibling(const std::string& hostTarget, std::string& tempPath, Create create) {
    static std::atomic<unsigned> counter{0};
    auto [directory, name] = SplitHostPath(hostTarget);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = JoinHost(directory, "." + name + "." + std::to_string(getpid()) + "." +
                                           std::to_string(counter.fetch_add(1)) + ".tmp");
        if (create(tempPath)) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

bool CopyFileContents(const std::string& from, const std::string& to) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = ReadChunks(in, [out](const uint8_t* data, size_t size) { return WriteAll(out, data, size); });
    ok = ok && fsync(out) == 0;
    close(in);
    ok = close(out) == 0 && ok;
    return ok;
}

// Folders and regular files only (links are followed); anything else (pipes,
// devices, sockets) fails the copy, as does a link cycle (nesting deeper than kMaxTreeDepth).
constexpr int kMaxTreeDepth = 64;

bool CopyTreeContents(const std::string& from, const std::string& to, int depth) {
    if (depth > kMaxTreeDepth) return false;
    auto names = ReadDirectoryNames(from);
    if (!names) return false;
    for (const std::string& name : *names) {
        std::string source = JoinHost(from, name);
        std::string target = JoinHost(to, name);
        struct stat info;
        if (stat(source.c_str(), &info) != 0) return false;
        if (S_ISDIR(info.st_mode)) {
            if (mkdir(target.c_str(), 0777) != 0 || !CopyTreeContents(source, target, depth + 1)) return false;
        } else if (!S_ISREG(info.st_mode) || !CopyFileContents(source, target)) {
            return false;
        }
    }
    return true;
}

int RemoveEntry(const char* path, const struct stat*, int type, struct FTW*) {
    return (type == FTW_DP ? rmdir(path) : unlink(path)) == 0 ? 0 : -1;
}

bool RemoveHostTree(const std::string& hostPath) {
    struct stat info;
    if (lstat(hostPath.c_str(), &info) != 0) return errno == ENOENT;
    if (!S_ISDIR(info.st_mode)) return unlink(hostPath.c_str()) == 0;
    return nftw(hostPath.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

// True when hostPath is folder or lies inside it (both must exist).
bool IsInsideFolder(const std::string& hostPath, const std::string& folder) {
    char* path = realpath(hostPath.empty() ? "." : hostPath.c_str(), nullptr);
    char* root = realpath(folder.c_str(), nullptr);
    bool inside = false;
    if (path && root) {
        std::string_view p = path, r = root;
        inside = p == r || (p.size() > r.size() && p.substr(0, r.size()) == r && (r == "/" || p[r.size()] == '/'));
    }
    free(path);
    free(root);
    return inside;
}

}  // namespace

std::string ResolvePath(std::string_view storedPath) {
    // A moved root (the per-user folder) takes the place of its first component.
    std::string host = ApplyPathRoots(ToHostSeparators(storedPath));
    // "/" is never a Shift-JIS trail byte, so the host form splits bytewise.
    std::string resolved = host.starts_with('/') ? "/" : "";
    bool parentExists = true;
    size_t start = 0;
    while (start <= host.size()) {
        size_t end = host.find('/', start);
        if (end == std::string::npos) end = host.size();
        std::string_view component = std::string_view(host).substr(start, end - start);
        start = end + 1;
        if (component.empty()) continue;
        std::string name;
        if (component == "." || component == "..") {
            name = component;
        } else if (auto existing = parentExists ? MatchExisting(resolved, component) : std::nullopt) {
            name = std::move(*existing);
        } else {
            parentExists = false;
            name = NameForNewComponent(component);
        }
        resolved = JoinHost(resolved, name);
    }
    if (host.size() > 1 && host.ends_with('/') && !resolved.ends_with('/')) resolved += '/';
    return resolved;
}

bool FileExists(std::string_view storedPath) {
    struct stat info;
    return !storedPath.empty() && stat(ResolvePath(storedPath).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(std::string_view storedPath) {
    struct stat info;
    return !storedPath.empty() && stat(ResolvePath(storedPath).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateDirectory(std::string_view storedPath) {
    return !storedPath.empty() && mkdir(ResolvePath(storedPath).c_str(), 0777) == 0;
}

bool ReadWholeFile(std::string_view storedPath, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (storedPath.empty()) return false;
    int fd = open(ResolvePath(storedPath).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        bytes.reserve(static_cast<size_t>(info.st_size));
        ok = ReadChunks(fd, [&bytes](const uint8_t* data, size_t size) {
            bytes.insert(bytes.end(), data, data + size);
            return true;
        });
    }
    close(fd);
    if (!ok) bytes.clear();
    return ok;
}

bool WriteFileAtomic(std::string_view storedPath, const std::vector<uint8_t>& bytes) {
    if (storedPath.empty()) return false;
    std::string target = ResolvePath(storedPath);
    std::string temp;
    int fd = -1;
    auto createFile = [&fd](const std::string& path) {
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd >= 0;
    };
    if (!CreateTemporarySibling(target, temp, createFile)) return false;
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    SyncDirectory(SplitHostPath(target).first);
    return true;
}

bool CopyTreeAtomic(std::string_view fromStored, std::string_view toStored) {
    if (fromStored.empty() || toStored.empty()) return false;
    std::string from = ResolvePath(fromStored);
    std::string to = ResolvePath(toStored);
    while (to.size() > 1 && to.ends_with('/')) to.pop_back();
    struct stat info;
    if (stat(from.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    // Never merge into or replace something that is already there.
    if (lstat(to.c_str(), &info) == 0 || errno != ENOENT) return false;
    auto [parent, name] = SplitHostPath(to);
    // A destination inside the source would copy itself without end.
    if (IsInsideFolder(parent, from)) return false;

    std::string temp;
    auto createFolder = [](const std::string& path) { return mkdir(path.c_str(), 0777) == 0; };
    if (!CreateTemporarySibling(to, temp, createFolder)) return false;
    if (CopyTreeContents(from, temp, 0) && rename(temp.c_str(), to.c_str()) == 0) {
        SyncDirectory(parent);
        return true;
    }
    RemoveHostTree(temp);
    return false;
}

bool RemoveTree(std::string_view storedPath) { return !storedPath.empty() && RemoveHostTree(ResolvePath(storedPath)); }

std::string CurrentDirectory() {
    std::string buffer(256, '\0');
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return std::string();
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return buffer;
}

bool ChangeDirectory(const std::string& hostPath) { return chdir(hostPath.c_str()) == 0; }
