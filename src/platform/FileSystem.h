#pragma once
// The file-system boundary. Every file the program opens goes through here.
//
// Stored paths keep their bytes (Shift-JIS, backslashes, relative to the
// current directory). ResolvePath turns one into a host path: separators
// become "/", a component that does not exist is matched ignoring ASCII case
// (directory listings cached and refreshed when the directory changes), and a
// Shift-JIS component is also tried as its UTF-8 name. Host paths given on the
// command line (UTF-8, "/") pass through unchanged when they exist.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

std::string ResolvePath(std::string_view storedPath);

bool FileExists(std::string_view storedPath);
bool DirectoryExists(std::string_view storedPath);
// One level; false when it exists already or cannot be made.
bool CreateDirectory(std::string_view storedPath);

// Whole-file reads and writes. An empty path fails.
bool ReadWholeFile(std::string_view storedPath, std::vector<uint8_t>& bytes);
// Writes a temporary file in the same folder and renames it over the target,
// so an interrupted save never destroys the previous file.
bool WriteFileAtomic(std::string_view storedPath, const std::vector<uint8_t>& bytes);

// Copies the tree from into to, all or nothing: the copy is made in a
// temporary sibling of to and renamed into place; on failure nothing is left.
// Fails when to exists already (it is never merged into) and on anything in
// the tree that is neither a folder nor a regular file.
bool CopyTreeAtomic(std::string_view fromStored, std::string_view toStored);
// Removes a file or a whole folder (links inside are removed, not followed).
// True when nothing is left at the path, also when nothing was there.
bool RemoveTree(std::string_view storedPath);

std::string CurrentDirectory();                 // host path
bool ChangeDirectory(const std::string& hostPath);
