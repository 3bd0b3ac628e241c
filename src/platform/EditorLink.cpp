/*
 * Reads the editor's socket name from the environment on every call and sends each notification as
 * one 12-byte datagram through a fresh Unix datagram socket, which is closed straight after
 * sending. No state is kept between calls.
 */
#include "platform/EditorLink.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {
const char* SocketPath() {
    const char* path = std::getenv("T4_EDITOR_SOCKET");
    // An empty value counts as unset, so EditorLinkConfigured and SendEditorNotification give the
    // same answer.
    return (path && *path) ? path : nullptr;
}

void PutLe32(unsigned char* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}
}  // namespace

bool EditorLinkConfigured() { return SocketPath() != nullptr; }

bool SendEditorNotification(uint32_t tag, int32_t value) {
    const char* path = SocketPath();
    if (!path) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that would not fit together with its terminating NUL is rejected rather than cut
    // short.
    if (std::strlen(path) >= sizeof address.sun_path) return false;
    std::strcpy(address.sun_path, path);

    unsigned char datagram[12];
    PutLe32(datagram, tag);
    PutLe32(datagram + 4, 4);
    PutLe32(datagram + 8, static_cast<uint32_t>(value));

    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ssize_t sent = sendto(fd, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
    close(fd);
    // A partial send counts as a failure.
    return sent == static_cast<ssize_t>(sizeof datagram);
}
