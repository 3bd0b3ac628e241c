/*
 * Pure string operations on stored Shift-JIS paths. Every scan steps one character at a time with
 * SjisCharLength, so a 0x5C trail byte is never taken as a separator. Absolute and relative
 * conversion split paths into folded component lists and join them back with backslashes under the
 * stored root.
 */
#include "core/PathOps.h"

#include <vector>

#include "core/ShiftJis.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Position of the last separator that is not a Shift-JIS trail byte, or npos.
size_t LastSeparator(std::string_view path) {
    size_t found = std::string_view::npos;
    // Scanning from the start keeps lead and trail bytes in step; the last separator found wins.
    for (size_t pos = 0; pos < path.size(); pos += SjisCharLength(path, pos)) {
        if (IsSeparator(path[pos])) found = pos;
    }
    return found;
}

// Position of the dot that starts the extension of the last component, or npos.
size_t ExtensionDot(std::string_view name) {
    size_t dot = SjisFindLast(name, '.');
    size_t separator = LastSeparator(name);
    // The last dot counts only when it lies after the last separator, so "dir.d\file" has no
    // extension.
    if (dot == std::string_view::npos) return dot;
    if (separator != std::string_view::npos && dot < separator) return std::string_view::npos;
    return dot;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Length of the root of an absolute path: 1 for "\x" or "/x", 3 for "C:\x".
size_t RootLength(std::string_view path) {
    if (!path.empty() && IsSeparator(path[0])) return 1;
    // The drive form needs a separator after the colon, so "C:file" has no root and is relative.
    if (path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == ':' && IsSeparator(path[2])) return 3;
    return 0;
}

// The root spelled as a stored path: "\" or "C:\".
std::string StoredRoot(std::string_view path) {
    size_t length = RootLength(path);
    // A drive root keeps its letter as given and always ends in a backslash: "c:/x" gives "c:\".
    if (length == 3) return std::string(path.substr(0, 2)) + '\\';
    return length == 1 ? "\\" : "";
}

// Splits after the root at separators (not trail bytes), dropping empty and
// "." components and folding ".." into its parent. A ".." that would climb
// above the root of an absolute path is dropped, as the file system does.
void AppendFoldedComponents(std::vector<std::string>& components, std::string_view path, bool absolute) {
    size_t start = RootLength(path);
    auto take = [&](std::string_view component) {
        if (component.empty() || component == ".") return;
        if (component == "..") {
            // A ".." cancels the previous real component; an earlier ".." is kept in a relative
            // path, so "..\..\a" stays as it is.
            if (!components.empty() && components.back() != "..") {
                components.pop_back();
                return;
            }
            // In an absolute path a ".." with nothing left to cancel is dropped: "\..\a" gives
            // "\a".
            if (absolute) return;
        }
        components.emplace_back(component);
    };
    size_t pos = start;
    while (pos < path.size()) {
        if (IsSeparator(path[pos])) {
            take(path.substr(start, pos - start));
            start = pos + 1;
            pos = start;
        } else {
            // A 0x5C trail byte is stepped over with its character here, so it never splits a
            // component.
            pos += SjisCharLength(path, pos);
        }
    }
    // The text after the last separator is the final component; a trailing separator leaves it
    // empty, and it is dropped.
    take(path.substr(start));
}

std::string JoinStored(std::string root, const std::vector<std::string>& components, size_t from = 0) {
    for (size_t i = from; i < components.size(); ++i) {
        // Backslashes go only between components, so an empty list gives the root alone.
        if (i > from) root += '\\';
        root += components[i];
    }
    return root;
}

}  // namespace

bool ReplaceExtension(std::string& out, std::string_view name, std::string_view ext) {
    size_t dot = ExtensionDot(name);
    if (dot == std::string_view::npos) {
        out.assign(name);
        return false;
    }
    // Example: "a.txt" with "bmp" gives "a.bmp"; with "" it gives "a".
    std::string result(name.substr(0, ext.empty() ? dot : dot + 1));
    result += ext;
    out = std::move(result);
    return true;
}

bool InsertVariantSuffix(std::string& out, std::string_view name, int i, int j) {
    size_t dot = ExtensionDot(name);
    if (dot == std::string_view::npos) {
        out.assign(name);
        return false;
    }
    std::string result(name.substr(0, dot));
    result += '_';
    result += std::to_string(i);
    // The two numbers are written back to back without padding: 0 and 1 give "_01", and 10 and 2
    // give "_102".
    result += std::to_string(j);
    result += name.substr(dot);
    out = std::move(result);
    return true;
}

std::string StripDirectory(std::string_view path) {
    size_t separator = LastSeparator(path);
    // With no separator the whole path is the name.
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string DirectoryPart(std::string_view path) {
    size_t separator = LastSeparator(path);
    return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator + 1));
}

bool IsAbsolutePath(std::string_view path) { return RootLength(path) != 0; }

std::string MakeAbsolutePath(std::string_view path, std::string_view currentDirectory) {
    std::vector<std::string> components;
    if (IsAbsolutePath(path)) {
        AppendFoldedComponents(components, path, true);
        return JoinStored(StoredRoot(path), components);
    }
    // The current directory's components and then the path's are folded onto one list, so a
    // leading ".." climbs out of it: "../b" in "/home/u" gives "\home\b".
    AppendFoldedComponents(components, currentDirectory, true);
    AppendFoldedComponents(components, path, true);
    return JoinStored(StoredRoot(currentDirectory), components);
}

std::string MakeRelativePath(std::string_view path, std::string_view currentDirectory) {
    if (!IsAbsolutePath(path)) return std::string(path);
    std::string root = StoredRoot(path);
    std::vector<std::string> target;
    AppendFoldedComponents(target, path, true);
    // Another drive (or a relative current directory) has no relative form.
    if (root != StoredRoot(currentDirectory)) return JoinStored(root, target);

    std::vector<std::string> base;
    AppendFoldedComponents(base, currentDirectory, true);
    size_t common = 0;
    while (common < target.size() && common < base.size() && target[common] == base[common]) ++common;

    // Example: "\a\b\c" from "/a/x/y" shares one component, so two ".." followed by "b" and "c"
    // give "..\..\b\c".
    std::vector<std::string> relative(base.size() - common, "..");
    relative.insert(relative.end(), target.begin() + common, target.end());
    // A path equal to the current directory gives "."; the empty root leaves no leading separator.
    return relative.empty() ? std::string(".") : JoinStored("", relative);
}

std::string ToHostSeparators(std::string_view storedPath) {
    std::string host(storedPath);
    // Only lead positions are checked, so trail bytes of double-byte characters stay untouched.
    for (size_t pos = 0; pos < host.size(); pos += SjisCharLength(host, pos)) {
        if (host[pos] == '\\') host[pos] = '/';
    }
    return host;
}
