/*
 * Table-driven checks of the path helpers: extension replacement, variant suffixes, splitting into
 * directory and file, absolute-path detection, rewriting against a current directory in both
 * directions, and separator conversion. The cases with SJIS_HYOU check that a Shift-JIS trail byte
 * equal to a backslash is never taken as a separator.
 */
#include <gtest/gtest.h>

#include "core/PathOps.h"

// Shift-JIS "表" is 0x95 0x5C: its trail byte is a backslash.
#define SJIS_HYOU "\x95\x5C"

namespace {

struct sRenameCase {
    const char* name;
    const char* ext;
    bool ok;
    const char* expected;
};

class ReplaceExtensionTable : public testing::TestWithParam<sRenameCase> {};

TEST_P(ReplaceExtensionTable, ReplacesTheLastExtension) {
    const sRenameCase& c = GetParam();
    // The output starts non-empty so each case shows it is overwritten even when the call returns
    // false; on failure it holds the unchanged input.
    std::string out = "stale";
    EXPECT_EQ(ReplaceExtension(out, c.name, c.ext), c.ok);
    EXPECT_EQ(out, c.expected);
}

// An empty extension drops the dot too, a trailing dot gains the extension, and a dot that only
// appears in a directory name is no extension, with either separator.
INSTANTIATE_TEST_SUITE_P(
    PathOps, ReplaceExtensionTable,
    testing::Values(sRenameCase{"data\\stg4\\c01-1.stg4", "stg4", true, "data\\stg4\\c01-1.stg4"},
                    sRenameCase{"a.txt", "dat", true, "a.dat"},
                    sRenameCase{"a.b.txt", "dat", true, "a.b.dat"},
                    sRenameCase{"a.txt", "", true, "a"},
                    sRenameCase{"a.", "dat", true, "a.dat"},
                    sRenameCase{"noext", "dat", false, "noext"},
                    sRenameCase{"dir.v2\\noext", "dat", false, "dir.v2\\noext"},
                    sRenameCase{"dir.v2/noext", "dat", false, "dir.v2/noext"},
                    sRenameCase{SJIS_HYOU ".txt", "dat", true, SJIS_HYOU ".dat"},
                    sRenameCase{"d.x\\" SJIS_HYOU, "dat", false, "d.x\\" SJIS_HYOU}));

// Output and input are the same string here, and the longer extension must still come out whole.
TEST(PathOps, ReplaceExtensionMayWriteOverItsInput) {
    std::string name = "a.txt";
    EXPECT_TRUE(ReplaceExtension(name, name, "longer"));
    EXPECT_EQ(name, "a.longer");
}

// The two digits go after an underscore just before the last dot of the file name, so 0 and 1 give
// _01; with a dot only in the directory there is no place for them, the call fails and the output
// is a copy of the input.
TEST(PathOps, InsertVariantSuffixGoesBeforeTheLastDot) {
    std::string out;
    EXPECT_TRUE(InsertVariantSuffix(out, "a.rpl4_698", 0, 1));
    EXPECT_EQ(out, "a_01.rpl4_698");
    EXPECT_TRUE(InsertVariantSuffix(out, "user_data\\rpl4\\r.x.rpl4_698", 2, 3));
    EXPECT_EQ(out, "user_data\\rpl4\\r.x_23.rpl4_698");
    EXPECT_FALSE(InsertVariantSuffix(out, "my.dir\\replay", 0, 1));
    EXPECT_EQ(out, "my.dir\\replay");
}

struct sSplitCase {
    const char* path;
    const char* directory;
    const char* file;
};

class SplitTable : public testing::TestWithParam<sSplitCase> {};

TEST_P(SplitTable, SplitsAtTheLastRealSeparator) {
    const sSplitCase& c = GetParam();
    EXPECT_EQ(DirectoryPart(c.path), c.directory);
    EXPECT_EQ(StripDirectory(c.path), c.file);
}

// Each row gives the path, what DirectoryPart keeps, including its trailing separator, and what
// StripDirectory keeps; only real separators split the path.
INSTANTIATE_TEST_SUITE_P(PathOps, SplitTable,
                         testing::Values(sSplitCase{"data\\stg4\\c01-1.stg4", "data\\stg4\\", "c01-1.stg4"},
                                         sSplitCase{"data/stg4/x", "data/stg4/", "x"},
                                         sSplitCase{"plain.txt", "", "plain.txt"},
                                         sSplitCase{"dir\\", "dir\\", ""},
                                         sSplitCase{"dir\\" SJIS_HYOU, "dir\\", SJIS_HYOU},
                                         sSplitCase{SJIS_HYOU SJIS_HYOU ".bmp", "", SJIS_HYOU SJIS_HYOU ".bmp"},
                                         sSplitCase{"a\\" SJIS_HYOU "\\b.bmp", "a\\" SJIS_HYOU "\\", "b.bmp"}));

// Absolute means a leading slash or backslash, or a drive letter followed by a separator; a drive
// letter alone, as in C:x, is relative.
TEST(PathOps, RecognisesAbsoluteForms) {
    for (const char* path : {"/x", "\\x", "C:\\x", "c:/x", "\\"}) EXPECT_TRUE(IsAbsolutePath(path)) << path;
    for (const char* path : {"x", "C:x", "", "..\\x", SJIS_HYOU "\\x"}) EXPECT_FALSE(IsAbsolutePath(path)) << path;
}

// One table for both directions: each row names the operation it checks.
struct sAgainstDirectoryCase {
    // Points at MakeAbsolutePath or MakeRelativePath; both take the path and then the current
    // directory.
    std::string (*operation)(std::string_view, std::string_view);
    const char* path;
    const char* currentDirectory;
    const char* expected;
};

class AgainstDirectoryTable : public testing::TestWithParam<sAgainstDirectoryCase> {};

TEST_P(AgainstDirectoryTable, RewritesAgainstTheCurrentDirectory) {
    const sAgainstDirectoryCase& c = GetParam();
    EXPECT_EQ(c.operation(c.path, c.currentDirectory), c.expected) << c.path << " from " << c.currentDirectory;
}

constexpr auto kAbsolute = &MakeAbsolutePath;
constexpr auto kRelative = &MakeRelativePath;

// Results use backslashes whatever the current directory's separator; dot and dot-dot parts are
// folded, a trailing separator is dropped, and dot-dot above the root stops there. Relative
// results climb with dot-dot to the common prefix, matched per whole component, so /home/pq is not
// inside /home/p. MakeRelativePath returns a relative input or a drive-letter path unchanged.
INSTANTIATE_TEST_SUITE_P(
    PathOps, AgainstDirectoryTable,
    testing::Values(sAgainstDirectoryCase{kAbsolute, "data\\System.dat", "/home/p", "\\home\\p\\data\\System.dat"},
                    sAgainstDirectoryCase{kAbsolute, "default\\", "/home/p", "\\home\\p\\default"},
                    sAgainstDirectoryCase{kAbsolute, "..\\other\\.\\f", "/home/p", "\\home\\other\\f"},
                    sAgainstDirectoryCase{kAbsolute, "..\\..\\..\\f", "/a", "\\f"},
                    sAgainstDirectoryCase{kAbsolute, "\\x\\y\\..\\z", "/home", "\\x\\z"},
                    sAgainstDirectoryCase{kAbsolute, "C:\\x\\..\\y", "/home", "C:\\y"},
                    sAgainstDirectoryCase{kAbsolute, "a\\" SJIS_HYOU "\\..\\b", "/p", "\\p\\a\\b"},
                    sAgainstDirectoryCase{kAbsolute, SJIS_HYOU "\\a", "/", "\\" SJIS_HYOU "\\a"},
                    sAgainstDirectoryCase{kAbsolute, ".", "/p/q/", "\\p\\q"},
                    sAgainstDirectoryCase{kRelative, "\\home\\p\\data\\x", "/home/p", "data\\x"},
                    sAgainstDirectoryCase{kRelative, "/home/q/x", "/home/p", "..\\q\\x"},
                    sAgainstDirectoryCase{kRelative, "\\home\\pq\\a", "/home/p", "..\\pq\\a"},
                    sAgainstDirectoryCase{kRelative, "\\home\\p\\..\\p\\a", "/home/p/", "a"},
                    sAgainstDirectoryCase{kRelative, "\\home\\p", "/home/p", "."},
                    sAgainstDirectoryCase{kRelative, "/x", "/", "x"},
                    sAgainstDirectoryCase{kRelative, "\\" SJIS_HYOU "\\a", "/" SJIS_HYOU "/b", "..\\a"},
                    sAgainstDirectoryCase{kRelative, "data\\..\\x", "/home/p", "data\\..\\x"},
                    sAgainstDirectoryCase{kRelative, "C:\\x", "/home/p", "C:\\x"}));

// Going to absolute and back must give the original relative path, with its dot-dot and Shift-JIS
// part kept.
TEST(PathOps, RelativeAndAbsoluteFormsRoundTrip) {
    const char* currentDirectory = "/work/project";
    std::string absolute = MakeAbsolutePath("..\\shared\\" SJIS_HYOU "\\x.bmp", currentDirectory);
    EXPECT_EQ(MakeRelativePath(absolute, currentDirectory), "..\\shared\\" SJIS_HYOU "\\x.bmp");
}

// Both kinds of separator become slashes, but the backslash that is the trail byte of SJIS_HYOU
// stays.
TEST(PathOps, HostSeparatorsSpareTrailBytes) {
    EXPECT_EQ(ToHostSeparators("a\\b/c\\" SJIS_HYOU "\\d"), "a/b/c/" SJIS_HYOU "/d");
    EXPECT_EQ(ToHostSeparators(SJIS_HYOU SJIS_HYOU), SJIS_HYOU SJIS_HYOU);
}

}  // namespace
