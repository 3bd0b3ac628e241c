#pragma once
// Notifications to the editor that started the player for a test play. The
// editor names a Unix datagram socket in T4_EDITOR_SOCKET; each notification
// is one datagram of 12 little-endian bytes: tag (u32), size (u32, always 4),
// value (i32). Without the variable nothing is sent.
#include <cstdint>

// True when an editor socket is named (the player then counts as started by the editor).
bool EditorLinkConfigured();
// Sends one notification; false when nothing could be delivered.
bool SendEditorNotification(uint32_t tag, int32_t value);
