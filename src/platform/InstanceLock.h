#pragma once
// The single-instance rule: an advisory lock file in $XDG_RUNTIME_DIR (else
// /tmp) that holds the owner's process id. The kernel drops the lock when the
// owner ends, however it ends, so a stale file never blocks a start.
#include <string>
#include <sys/types.h>

class cInstanceLock {
public:
    explicit cInstanceLock(std::string name);
    ~cInstanceLock();
    cInstanceLock(const cInstanceLock&) = delete;
    cInstanceLock& operator=(const cInstanceLock&) = delete;

    // True when this process now owns the lock; false when another does.
    bool TryAcquire();
    // Waits up to timeoutMs for the lock (after the owner was asked to end).
    bool Acquire(int timeoutMs);
    void Release();
    bool Owned() const { return m_nFd >= 0 && m_bOwned; }

    // The process id the current owner wrote, or 0.
    pid_t OwnerPid() const;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
    int m_nFd = -1;
    bool m_bOwned = false;
};

// True when pid runs the same executable as this process. Before ending a
// process we make sure it really is another copy of this program.
bool IsSameProgram(pid_t pid);
// Ends the process (a termination request, then a kill when it does not end
// within timeoutMs). True when it ended.
bool EndProcess(pid_t pid, int timeoutMs);
