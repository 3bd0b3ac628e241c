/*
 * Tests the single-instance lock file placed in XDG_RUNTIME_DIR and the editor link that sends
 * notifications as datagrams to the Unix socket named by T4_EDITOR_SOCKET. Each test points its
 * variable at a temporary folder and unsets it at the end, so later tests see it absent.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "../support/TempFolder.h"
#include "platform/EditorLink.h"
#include "platform/InstanceLock.h"

TEST(InstanceLock, SecondClaimFailsUntilTheOwnerReleases) {
    cTempFolder folder;
    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
    cInstanceLock first("t4-test");
    cInstanceLock second("t4-test");
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_EQ(first.Path(), folder.Path().string() + "/t4-test.lock");
    EXPECT_FALSE(second.TryAcquire());
    // The failed claimant reads the holder's pid, which is this process because first holds the
    // lock.
    EXPECT_EQ(second.OwnerPid(), getpid());
    // This very process is never "another copy" to be ended.
    EXPECT_FALSE(IsSameProgram(getpid()));
    EXPECT_FALSE(IsSameProgram(1));  // init is not this program
    first.Release();
    // Once released, the lock can be taken by the other object.
    EXPECT_TRUE(second.TryAcquire());
    unsetenv("XDG_RUNTIME_DIR");
}

TEST(EditorLink, SendsTagSizeAndValueAsOneDatagram) {
    cTempFolder folder;
    const std::string path = (folder.Path() / "editor.sock").string();
    int editor = socket(AF_UNIX, SOCK_DGRAM, 0);
    ASSERT_GE(editor, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    // The test binds the receiving end itself, playing the editor, before anything is sent.
    ASSERT_EQ(bind(editor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    unsetenv("T4_EDITOR_SOCKET");
    EXPECT_FALSE(EditorLinkConfigured());
    // Without the variable set, sending returns false.
    EXPECT_FALSE(SendEditorNotification(1, 1));  // nobody named: nothing is sent

    setenv("T4_EDITOR_SOCKET", path.c_str(), 1);
    EXPECT_TRUE(EditorLinkConfigured());
    ASSERT_TRUE(SendEditorNotification(1, 1));
    ASSERT_TRUE(SendEditorNotification(0, 0));
    unsigned char datagram[64];
    // Each call arrives as its own 12-byte datagram, in send order, and is compared byte for byte.
    ASSERT_EQ(recv(editor, datagram, sizeof datagram, 0), 12);
    const unsigned char started[12] = {1, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(datagram, started, 12), 0);
    ASSERT_EQ(recv(editor, datagram, sizeof datagram, 0), 12);
    const unsigned char failed[12] = {0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(datagram, failed, 12), 0);
    unsetenv("T4_EDITOR_SOCKET");
    close(editor);
}
