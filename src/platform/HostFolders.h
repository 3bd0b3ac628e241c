#pragma once
// Host folders for the per-user folder: where per-user data lives on this
// machine, making a folder chain, and whether a folder takes new files.
// Host paths (UTF-8, "/").
#include <string>

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share (the home
// folder from $HOME, else from the user database). "" when there is no home.
std::string XdgDataHome();

// Makes hostFolder and its missing parents (new ones private to the user,
// 0700, as the base-directory rules ask). True when it is a folder afterwards.
bool MakeFolders(const std::string& hostFolder);

// True when a file can be created in hostFolder. Tried for real with a probe
// file that is removed at once: permission bits alone do not tell (root
// writes anywhere, read-only mounts, access lists, network file systems).
bool FolderIsWritable(const std::string& hostFolder);

// The folder's canonical absolute path, or "" when it does not exist.
std::string CanonicalFolder(const std::string& hostFolder);
