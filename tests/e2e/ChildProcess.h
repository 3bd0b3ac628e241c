/*
 * Start merges the environment and spawns the child. The child reads /dev/null and writes stdout
 * and stderr to one file. m_Pid is nonzero only while a started child has not been reaped. Running
 * polls without blocking, and when it reaps the child it stores the status and clears the pid.
 * Wait polls Running every 10 ms, and Kill and the destructor send SIGKILL and then wait to reap.
 */
#pragma once
// Runs a program of ours (or a tool such as Xvfb) as a child process for
// end-to-end tests: its own environment additions, output to files, waiting
// with a time limit, and ending it by its process id.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class cChildProcess {
public:
    cChildProcess() = default;
    ~cChildProcess() { Kill(); }
    cChildProcess(const cChildProcess&) = delete;
    cChildProcess& operator=(const cChildProcess&) = delete;

    // env entries replace or add variables of this process's environment.
    bool Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env = {},
               const std::string& outputFile = "/dev/null") {
        // The map lets env override inherited variables, and inherited entries without '=' are
        // skipped.
        std::map<std::string, std::string> merged;
        for (char** entry = environ; *entry; ++entry) {
            std::string text(*entry);
            size_t eq = text.find('=');
            if (eq != std::string::npos) merged[text.substr(0, eq)] = text.substr(eq + 1);
        }
        for (const auto& [key, value] : env) merged[key] = value;
        std::vector<std::string> envText;
        for (const auto& [key, value] : merged) envText.push_back(key + "=" + value);
        std::vector<char*> envp, args;
        for (auto& text : envText) envp.push_back(text.data());
        envp.push_back(nullptr);
        // The string copies give the char* the spawn call needs, and they outlive that call.
        std::vector<std::string> argCopy = argv;
        for (auto& text : argCopy) args.push_back(text.data());
        args.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Order matters here: fd 1 is opened (created or truncated, mode 0644) before dup2 copies
        // it to fd 2, so stderr lands in the same file.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        int rc = posix_spawnp(&m_Pid, args[0], &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // A failed spawn leaves m_Pid at 0, so Running, Signal and Kill treat the process as
        // absent.
        if (rc != 0) m_Pid = 0;
        return rc == 0;
    }

    pid_t Pid() const { return m_Pid; }
    bool Running() {
        if (m_Pid == 0) return false;
        int status = 0;
        // Once the child is reaped, the status is kept and the pid is cleared, so a pid number the
        // system reuses is never signalled.
        pid_t done = waitpid(m_Pid, &status, WNOHANG);
        if (done == m_Pid) {
            m_Status = status;
            m_Pid = 0;
            return false;
        }
        return true;
    }

    // The exit code, -signal when killed by a signal, nullopt on time-out.
    std::optional<int> Wait(int timeoutMs) {
        // For example, exit(1) gives 1 and a SIGKILL gives -9.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Running()) {
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // No status is stored when the child was never started.
        if (!m_Status) return std::nullopt;
        if (WIFEXITED(*m_Status)) return WEXITSTATUS(*m_Status);
        if (WIFSIGNALED(*m_Status)) return -WTERMSIG(*m_Status);
        return std::nullopt;
    }

    void Signal(int signal) {
        if (m_Pid) kill(m_Pid, signal);
    }
    void Kill() {
        if (!Running()) return;
        kill(m_Pid, SIGKILL);
        // After SIGKILL, Wait reaps the child so no zombie remains, giving up after 5 s.
        Wait(5000);
    }

private:
    pid_t m_Pid = 0;
    std::optional<int> m_Status;
};
