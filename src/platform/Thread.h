#pragma once
// A worker thread with its own small message queue.
//
// The game was built on threads that can be suspended and killed from
// outside. Linux threads cannot, so both are cooperative here: a thread body
// takes its messages with TakeMessage() once per loop turn, and that call is
// where a pending suspension is honoured and where the quit message arrives.
// Exit() still gives up after 200 polls of 1 ms; the thread is then detached
// and the fact written to the report, because nothing can end it by force.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

enum : uint32_t {
    THREAD_MSG_QUIT = 0x0012,  // the quit message
    THREAD_MSG_APP = 0x8000,   // the start handshake; bodies ignore it
};

class cThread {
public:
    using Body = std::function<int()>;

    cThread() = default;
    ~cThread();
    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;

    // Starts body on a new thread. False when the thread cannot be created.
    bool Start(Body body);
    bool Running() const { return m_pState != nullptr; }
    // True once the body has returned.
    bool Ended() const;

    bool PostMessage(uint32_t message);
    void WaitEnd();
    bool Suspend();
    bool Resume();
    void Exit();

    // For the body: takes one pending message of the calling thread's queue
    // (false when there is none). Waits here while the thread is suspended.
    static bool TakeMessage(uint32_t& message);
    int ExitCode() const { return m_nExitCode; }

private:
    struct cState {
        std::mutex mutex;
        std::condition_variable resumed;
        std::deque<uint32_t> messages;
        bool bSuspended = false;
        std::atomic<bool> bEnded{false};
        int nExitCode = 0;
    };
    void Release();

    std::shared_ptr<cState> m_pState;
    std::thread m_hThread;
    int m_nExitCode = 0;
};
