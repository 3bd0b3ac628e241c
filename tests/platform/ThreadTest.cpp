/*
 * Tests the cooperative worker thread and the channel that carries requests to the main thread. A
 * cThread body polls with TakeMessage and returns on THREAD_MSG_QUIT. Exit, Suspend and Resume
 * depend on that loop shape, and the body's return value becomes ExitCode. cMainThreadChannel
 * holds Post and Send requests from other threads until the main thread calls Serve. Send blocks
 * until its handler's result comes back or Close releases it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/MainThreadChannel.h"
#include "platform/Thread.h"

namespace {
// A body shaped like every worker loop: take messages, end on quit, else work.
int CountingLoop(std::atomic<int>& turns) {
    // Messages are checked before every turn, so a quit is noticed within about one 1 ms turn.
    for (;;) {
        uint32_t message = 0;
        if (cThread::TakeMessage(message)) {
            // The distinct value 7 shows that the thread ended through the quit path.
            if (message == THREAD_MSG_QUIT) return 7;
            // Other messages, such as THREAD_MSG_APP, are consumed without counting a turn.
            continue;
        }
        ++turns;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
}  // namespace

TEST(Thread, ExitEndsACooperativeLoopAndKeepsItsResult) {
    std::atomic<int> turns{0};
    cThread thread;
    ASSERT_TRUE(thread.Start([&] { return CountingLoop(turns); }));
    EXPECT_TRUE(thread.PostMessage(THREAD_MSG_APP));
    while (turns < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Exit returns only after the body has ended, because Running is already false on the next
    // line.
    thread.Exit();
    EXPECT_FALSE(thread.Running());
    EXPECT_EQ(thread.ExitCode(), 7);
    thread.Exit();  // no thread: nothing happens
}

TEST(Thread, SuspendHoldsTheLoopAtItsBoundaryAndQuitStillEndsIt) {
    std::atomic<int> turns{0};
    cThread thread;
    ASSERT_TRUE(thread.Start([&] { return CountingLoop(turns); }));
    while (turns < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(thread.Suspend());
    // The pause lets a turn already under way finish before the baseline count is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int held = turns;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_LE(turns - held, 1);  // at most the turn that was under way
    ASSERT_TRUE(thread.Resume());
    while (turns < held + 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    thread.Suspend();
    thread.Exit();  // a suspended thread is resumed so it can take its quit message
    EXPECT_EQ(thread.ExitCode(), 7);
}

TEST(Thread, WaitEndReturnsWhenTheBodyReturns) {
    cThread thread;
    // This body returns without ever taking a message, so WaitEnd has no quit to send.
    ASSERT_TRUE(thread.Start([] { return 3; }));
    thread.WaitEnd();
    EXPECT_FALSE(thread.Running());
    EXPECT_EQ(thread.ExitCode(), 3);
}

TEST(MainThreadChannel, SendBlocksUntilTheMainThreadHandledIt) {
    cMainThreadChannel channel;
    std::vector<uint32_t> handled;
    channel.Open([&](const sMainMessage& message) -> intptr_t {
        handled.push_back(message.nMessage);
        // Send returns the handler's value, so Send(0x405, 21) yields 42.
        return static_cast<intptr_t>(message.wParam * 2);
    });
    std::atomic<intptr_t> answer{0};
    std::thread sender([&] {
        channel.Post(0x10);
        answer = channel.Send(0x405, 21);
    });
    // The handler runs only inside Serve; answer stays 0 until Send returns, which keeps this loop
    // serving.
    while (answer == 0) {
        channel.Serve();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sender.join();
    EXPECT_EQ(answer, 42);
    // A Post followed by a Send from one thread is handled in that order.
    EXPECT_EQ(handled, (std::vector<uint32_t>{0x10, 0x405}));
    EXPECT_EQ(channel.Send(0x406, 5), 10);  // on the main thread itself: handled at once
}

TEST(MainThreadChannel, CloseReleasesABlockedSender) {
    cMainThreadChannel channel;
    channel.Open([](const sMainMessage&) -> intptr_t { return 1; });
    std::atomic<bool> returned{false};
    std::atomic<intptr_t> answer{-1};
    std::thread sender([&] {
        answer = channel.Send(0x402);
        returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The sender is still blocked, because nothing called Serve.
    EXPECT_FALSE(returned);
    channel.Close();
    sender.join();
    // Close makes the blocked Send return 0 instead of the handler's 1, and a later Send returns 0
    // at once.
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(channel.Send(0x402), 0);
}
