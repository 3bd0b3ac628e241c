#pragma once
// Moved roots. The player addresses every file by a stored path relative to
// the project folder; the folders it writes in ("user_data", and "data" when
// it had to make that from "default") can live elsewhere, so that a game can
// be installed read-only for all users of a machine. A stored path keeps its
// meaning: only the folder its first component names moves.
//
// Set at start-up, before other threads run; read by every path resolution.
#include <string>
#include <string_view>

// From now on a stored path whose first component is root (ignoring ASCII
// case) resolves under hostFolder instead of the current directory.
void MovePathRoot(std::string_view root, std::string hostFolder);
void ResetPathRoots();

// True when the stored path's first component names a moved root.
bool PathRootMoved(std::string_view storedPath);
// True when any root has moved (the project folder is then never written).
bool AnyPathRootMoved();

// A path with host separators, its moved root replaced by the root's folder;
// any other path unchanged.
std::string ApplyPathRoots(std::string hostPath);
