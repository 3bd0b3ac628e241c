#pragma once
// Path operations on stored paths: Shift-JIS bytes with backslash separators,
// exactly as project data and the program's own path table spell them.
// A 0x5C byte that is the trail byte of a double-byte character is never a
// separator. Nothing here touches the disk.
#include <string>
#include <string_view>

// Copies name to out and replaces everything after its last "." by ext; with
// an empty ext the dot and the old extension go. Returns false (out = name)
// when name has no dot in its last component.
bool ReplaceExtension(std::string& out, std::string_view name, std::string_view ext);

// "a.rpl4_698", 0, 1 -> "a_01.rpl4_698". False (out = name) without a dot.
bool InsertVariantSuffix(std::string& out, std::string_view name, int i, int j);

// The part after the last backslash (or slash).
std::string StripDirectory(std::string_view path);

// The part up to and including the last separator ("" when there is none).
std::string DirectoryPart(std::string_view path);

// True for "/x", "\x" and drive forms like "C:\x".
bool IsAbsolutePath(std::string_view path);

// Relative <-> absolute against a given current directory (a host path with
// "/" separators). Results use backslashes like every stored path; ".." and
// "." components are folded. MakeRelativePath returns a path that is already
// relative as it is.
std::string MakeAbsolutePath(std::string_view path, std::string_view currentDirectory);
std::string MakeRelativePath(std::string_view path, std::string_view currentDirectory);

// Backslashes to slashes, Shift-JIS aware.
std::string ToHostSeparators(std::string_view storedPath);
