/*
 * Allows one running instance by taking flock on a lock file named after the instance, and offers
 * helpers to identify and end its owner. TryAcquire opens the file once, keeps the descriptor,
 * takes a non-blocking exclusive lock and writes its pid. Acquire polls TryAcquire every 10 ms,
 * and Release clears the pid before unlocking. A later start can read OwnerPid, confirm it with
 * IsSameProgram, ask it to go with EndProcess and then wait in Acquire.
 */
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::string LockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An empty XDG_RUNTIME_DIR counts as unset.
    return (runtime && *runtime) ? runtime : "/tmp";
}

std::string ExecutableOf(const std::string& procExe) {
    char buffer[PATH_MAX];
    // readlink writes no terminator, so the string is built from the returned length.
    ssize_t length = readlink(procExe.c_str(), buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    std::string path(buffer, static_cast<size_t>(length));
    // A rebuilt binary shows as "path (deleted)" in the running process.
    const std::string deleted = " (deleted)";
    // Stripping the suffix lets a process started before a rebuild still match the path of the new
    // binary.
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        path.resize(path.size() - deleted.size());
    return path;
}

// A zombie has ended even though it still answers signals.
bool ProcessAlive(pid_t pid) {
    // EPERM means the process exists under another user, so it counts as present. Any other
    // failure means it is gone.
    if (kill(pid, 0) != 0 && errno != EPERM) return false;
    int fd = open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[512] = {};
    ssize_t length = read(fd, buffer, sizeof buffer - 1);
    close(fd);
    if (length <= 0) return false;
    // The state letter follows the last ")": for "12 (my game) Z ..." this finds the ")" before "
    // Z", and the process reads as ended.
    const char* close = std::strrchr(buffer, ')');  // the name may hold spaces
    return !(close && close[1] == ' ' && close[2] == 'Z');
}

}  // namespace

cInstanceLock::cInstanceLock(std::string name) : m_Path(LockFolder() + "/" + name + ".lock") {}

cInstanceLock::~cInstanceLock() { Release(); }

bool cInstanceLock::TryAcquire() {
    if (m_bOwned) return true;
    if (m_nFd < 0) {
        m_nFd = open(m_Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // Returning true without owning lets the game run when the lock folder cannot be written;
        // Owned() then stays false.
        if (m_nFd < 0) return true;  // no lock possible here: do not stop the game for it
    }
    // LOCK_NB makes a held lock fail at once instead of blocking. The descriptor stays open, so
    // the next try reuses it.
    if (flock(m_nFd, LOCK_EX | LOCK_NB) != 0) return false;
    m_bOwned = true;
    std::string pid = std::to_string(getpid()) + "\n";
    // Truncating first stops a shorter pid from leaving behind trailing digits of a longer old
    // one.
    if (ftruncate(m_nFd, 0) == 0 && pwrite(m_nFd, pid.data(), pid.size(), 0) < 0) {
        // The pid is only needed to end this instance from a second start.
    }
    return true;
}

bool cInstanceLock::Acquire(int timeoutMs) {
    // Time is counted in 10 ms steps rather than measured, so the real wait can run longer than
    // timeoutMs. A timeout of 0 tries once.
    for (int waited = 0;; waited += 10) {
        if (TryAcquire()) return true;
        if (waited >= timeoutMs) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void cInstanceLock::Release() {
    if (m_nFd < 0) return;
    if (m_bOwned) {
        // Clearing the pid while the lock is still held keeps a later owner from reading this
        // process's id.
        if (ftruncate(m_nFd, 0) != 0) {
            // An old pid left in the file is harmless: the lock itself is gone.
        }
        flock(m_nFd, LOCK_UN);
    }
    close(m_nFd);
    m_nFd = -1;
    m_bOwned = false;
}

pid_t cInstanceLock::OwnerPid() const {
    int fd = open(m_Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char buffer[32] = {};
    ssize_t length = read(fd, buffer, sizeof buffer - 1);
    close(fd);
    if (length <= 0) return 0;
    // strtol stops at the newline; an empty or non-numeric file gives 0.
    long pid = std::strtol(buffer, nullptr, 10);
    return pid > 0 ? static_cast<pid_t>(pid) : 0;
}

bool IsSameProgram(pid_t pid) {
    // The process's own pid is refused, so a start never ends itself.
    if (pid <= 0 || pid == getpid()) return false;
    std::string mine = ExecutableOf("/proc/self/exe");
    std::string theirs = ExecutableOf("/proc/" + std::to_string(pid) + "/exe");
    return !mine.empty() && mine == theirs;
}

bool EndProcess(pid_t pid, int timeoutMs) {
    if (pid <= 0) return false;
    // When the signal cannot be sent, the result depends only on whether the process is already
    // gone.
    if (kill(pid, SIGTERM) != 0) return !ProcessAlive(pid);
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        if (!ProcessAlive(pid)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // After timeoutMs the process is killed and given up to 500 ms more to disappear.
    kill(pid, SIGKILL);
    for (int waited = 0; waited < 500; waited += 10) {
        if (!ProcessAlive(pid)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
