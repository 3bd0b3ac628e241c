/*
 * Runs a body on a std::thread that shares a cState block with its owner: the message queue, the
 * suspension flag, the end flag and the exit code. A thread-local pointer, set when the thread
 * starts, lets the static TakeMessage find the calling thread's block. The owner posts, suspends
 * and resumes under the block's mutex and condition variable. It ends the thread through WaitEnd,
 * which waits without limit, or Exit, which posts the quit message repeatedly and detaches after
 * 200 polls.
 */
#include "platform/Thread.h"

#include <chrono>

#include "core/Report.h"

namespace {
// Set only inside threads started by Start, so TakeMessage called from any other thread finds null
// and returns false.
thread_local std::shared_ptr<void> t_pCurrentState;
}  // namespace

cThread::~cThread() {
    if (m_pState) Exit();
}

bool cThread::Start(Body body) {
    // A second Start while a body is tracked fails; only Release or Exit's detach drops the
    // tracked state.
    if (m_pState) return false;
    auto state = std::make_shared<cState>();
    try {
        // The thread shares only the state block, never this object: a
        // detached thread may outlive its cThread.
        m_hThread = std::thread([state, body = std::move(body)] {
            t_pCurrentState = state;
            state->nExitCode = body();
            // bEnded is set last, so once it reads true the exit code is already stored.
            t_pCurrentState.reset();
            state->bEnded = true;
        });
    } catch (const std::system_error&) {
        return false;
    }
    // Stored only after the thread exists, so a failed creation leaves the object as if it had
    // never started.
    m_pState = std::move(state);
    return true;
}

// An object with no tracked thread (never started, released or detached) counts as ended.
bool cThread::Ended() const { return !m_pState || m_pState->bEnded.load(); }

bool cThread::PostMessage(uint32_t message) {
    if (!m_pState) return false;
    std::lock_guard lock(m_pState->mutex);
    m_pState->messages.push_back(message);
    return true;
}

bool cThread::TakeMessage(uint32_t& message) {
    auto state = std::static_pointer_cast<cState>(t_pCurrentState);
    if (!state) return false;
    std::unique_lock lock(state->mutex);
    // A quit message ends a suspension: a suspended thread must still be able to stop.
    state->resumed.wait(lock, [&] {
        if (!state->bSuspended) return true;
        for (uint32_t m : state->messages)
            if (m == THREAD_MSG_QUIT) return true;
        return false;
    });
    // When the thread is not suspended there is no wait, so an empty queue returns false at once
    // rather than blocking for a message.
    if (state->messages.empty()) return false;
    message = state->messages.front();
    state->messages.pop_front();
    return true;
}

void cThread::Release() {
    if (m_hThread.joinable()) m_hThread.join();
    // Copied before the block is dropped, because ExitCode reads this member after the state is
    // gone.
    m_nExitCode = m_pState->nExitCode;
    m_pState.reset();
}

void cThread::WaitEnd() {
    // Polls every 1 ms without limit and posts no quit message, so the body must return by itself.
    if (!m_pState) return;
    while (!m_pState->bEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Release();
}

bool cThread::Suspend() {
    if (!m_pState) return true;
    std::lock_guard lock(m_pState->mutex);
    // The suspension takes effect only at the body's next TakeMessage.
    m_pState->bSuspended = true;
    return true;
}

bool cThread::Resume() {
    if (!m_pState) return true;
    {
        std::lock_guard lock(m_pState->mutex);
        m_pState->bSuspended = false;
    }
    m_pState->resumed.notify_all();
    return true;
}

void cThread::Exit() {
    if (!m_pState) return;
    if (std::this_thread::get_id() == m_hThread.get_id()) return;  // a thread cannot wait for itself
    // Clearing the suspension first means later TakeMessage calls do not block either.
    Resume();
    Trace("Exit A");
    PostMessage(THREAD_MSG_QUIT);
    m_pState->resumed.notify_all();
    Trace("Exit B");
    Trace("Exit C");
    // Each 1 ms poll posts another quit message, so a body that has already taken one still finds
    // another; 200 polls make about 200 ms.
    for (int polls = 0; !m_pState->bEnded; ++polls) {
        if (polls == 200) {
            // No forced termination on Linux: let it run out on its own.
            Report("Exit : thread did not end after 200 ms and was detached");
            // The detached thread keeps its own share of the state block, and dropping this share
            // lets a later Start begin afresh.
            m_hThread.detach();
            m_pState.reset();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        PostMessage(THREAD_MSG_QUIT);
        m_pState->resumed.notify_all();
    }
    Trace("Exit D");
    Release();
    Trace("Exit E");
}
