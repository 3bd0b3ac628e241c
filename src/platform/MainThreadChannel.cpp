/*
 * Runs messages on one thread through a queue of pointers to pending records. Send from the main
 * thread calls the handler directly. From any other thread it queues a record kept on its own
 * stack and waits on m_Done until Serve or Close marks it done. Posted records are allocated on
 * the heap and deleted by whichever of Serve or Close takes them.
 */
#include "platform/MainThreadChannel.h"


void cMainThreadChannel::Open(Handler handler) {
    std::lock_guard lock(m_Mutex);
    m_Handler = std::move(handler);
    m_MainThread = std::this_thread::get_id();
    m_bOpen = true;
}

void cMainThreadChannel::Close() {
    std::lock_guard lock(m_Mutex);
    m_bOpen = false;
    for (cPending* pending : m_Queue) {
        // A sent record lives on its sender's stack, so it is only marked done (its result stays
        // 0) to wake the sender, never deleted.
        if (pending->bSent) {
            pending->bDone = true;
        } else {
            delete pending;
        }
    }
    m_Queue.clear();
    m_Done.notify_all();
}

intptr_t cMainThreadChannel::Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (OnMainThread()) {
        Handler handler;
        {
            std::lock_guard lock(m_Mutex);
            if (!m_bOpen) return 0;
            // The handler is copied and then called outside the lock, so it can itself Send or
            // Post without deadlocking.
            handler = m_Handler;
        }
        return handler({message, wParam, lParam});
    }
    cPending pending{{message, wParam, lParam}, true, false, 0};
    std::unique_lock lock(m_Mutex);
    if (!m_bOpen) return 0;
    m_Queue.push_back(&pending);
    m_Done.wait(lock, [&] { return pending.bDone; });
    return pending.result;
}

void cMainThreadChannel::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::lock_guard lock(m_Mutex);
    if (!m_bOpen) return;
    m_Queue.push_back(new cPending{{message, wParam, lParam}, false, false, 0});
}

int cMainThreadChannel::Serve() {
    int handled = 0;
    for (;;) {
        cPending* pending = nullptr;
        Handler handler;
        {
            std::lock_guard lock(m_Mutex);
            if (m_Queue.empty() || !m_bOpen) return handled;
            pending = m_Queue.front();
            m_Queue.pop_front();
            handler = m_Handler;
        }
        // The lock is not held while the handler runs, so other threads can keep queueing.
        intptr_t result = handler(pending->message);
        ++handled;
        if (pending->bSent) {
            std::lock_guard lock(m_Mutex);
            pending->result = result;
            pending->bDone = true;
            m_Done.notify_all();
        } else {
            delete pending;
        }
    }
}
