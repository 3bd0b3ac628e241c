#pragma once
// Messages to the main thread, which owns the window, the dialogs and the
// audio device. Send() blocks the sending thread until the main thread has
// run the handler (the game thread relies on that: a request is complete when
// the send returns). Post() only queues.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

struct sMainMessage {
    uint32_t nMessage = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

class cMainThreadChannel {
public:
    using Handler = std::function<intptr_t(const sMainMessage&)>;

    // The thread calling this becomes the main thread; handler runs there.
    void Open(Handler handler);
    // After Close, Send returns 0 at once and Post drops the message, so no
    // thread can hang on a main thread that is gone.
    void Close();

    intptr_t Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
    void Post(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

    // Main thread: runs every queued message (sent and posted) once, in order.
    // Returns the number handled.
    int Serve();
    bool OnMainThread() const { return std::this_thread::get_id() == m_MainThread; }

private:
    struct cPending {
        sMainMessage message;
        bool bSent = false;
        bool bDone = false;
        intptr_t result = 0;
    };
    std::mutex m_Mutex;
    std::condition_variable m_Done;
    std::deque<cPending*> m_Queue;
    Handler m_Handler;
    std::thread::id m_MainThread;
    bool m_bOpen = false;
};
