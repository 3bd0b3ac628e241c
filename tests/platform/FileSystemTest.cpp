/*
 * Exercises the path layer that maps game-style paths, with backslashes, any letter case and
 * Shift-JIS bytes, onto host files, along with its whole-file read, atomic write, tree copy and
 * removal, and directory helpers. Each test runs inside the cTempFolder held by the fixture, which
 * is also the current directory, as ChangesTheCurrentDirectory checks. Lookups match folder
 * listings case-insensitively, prefer the exact spelling, cache listings and reread them when a
 * folder changes. Names that exist nowhere on disk are turned from Shift-JIS into UTF-8.
 */
#include "platform/FileSystem.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <thread>

#include "../support/TempFolder.h"

namespace fs = std::filesystem;

// Shift-JIS bytes and the UTF-8 names the same characters have on disk.
#define SJIS_HYOU "\x95\x5C"                                     // 表, trail byte 0x5C
#define UTF8_HYOU "\xE8\xA1\xA8"
#define SJIS_STAGE "\x83\x58\x83\x65\x81\x5B\x83\x57"            // ステージ
#define UTF8_STAGE "\xE3\x82\xB9\xE3\x83\x86\xE3\x83\xBC\xE3\x82\xB8"
#define SJIS_A_KATAKANA "\x83\x41"                               // ア, trail byte 'A'
#define UTF8_A_KATAKANA "\xE3\x82\xA2"

namespace {

// Copies the characters into bytes so they can be compared with what ReadWholeFile or
// WriteFileAtomic use.
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The names directly inside folder; used to prove that no temporary file or partial copy was left
// next to the result.
std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Sets both access and modification time; a failing ASSERT here returns only from this helper, not
// from the calling test.
void SetModified(const char* path, time_t seconds) {
    timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path, times, 0), 0);
}

class FileSystem : public testing::Test {
protected:
    // Created before and destroyed after each test, so no test sees another's files.
    cTempFolder m_Folder;
};

TEST_F(FileSystem, ResolvesMixedCaseAndBackslashes) {
    WriteTestFile("Data/Stg4/C01-1.stg4_000", "x");
    // Each segment is matched against its folder's listing regardless of case and rejoined with
    // slashes, giving the spelling on disk.
    EXPECT_EQ(ResolvePath("data\\stg4\\c01-1.STG4_000"), "Data/Stg4/C01-1.stg4_000");
    // ".." and the trailing separator pass through as given; only the named segments take the disk
    // spelling.
    EXPECT_EQ(ResolvePath("DATA/stg4\\..\\STG4\\"), "Data/Stg4/../Stg4/");
    EXPECT_TRUE(FileExists("data\\STG4\\c01-1.stg4_000"));
    EXPECT_TRUE(DirectoryExists("DATA\\stg4"));
    // A folder is never reported as a file, nor a file as a folder.
    EXPECT_FALSE(FileExists("data\\stg4"));
    EXPECT_FALSE(DirectoryExists("data\\stg4\\c01-1.stg4_000"));
}

TEST_F(FileSystem, PrefersTheExactNameAndPassesHostPathsThrough) {
    WriteTestFile("a.txt", "lower");
    WriteTestFile("A.TXT", "upper");
    // With both a.txt and A.TXT present, the exact spelling wins over a case-folded match.
    EXPECT_EQ(ResolvePath("A.TXT"), "A.TXT");
    EXPECT_EQ(ResolvePath("a.txt"), "a.txt");
    std::string absolute = (m_Folder.Path() / "A.TXT").string();
    // An absolute host path comes back unchanged.
    EXPECT_EQ(ResolvePath(absolute), absolute);
}

TEST_F(FileSystem, TrailByteBackslashStaysInsideTheName) {
    // A folder whose name is the raw Shift-JIS bytes, as an archive may unpack it.
    WriteTestFile(SJIS_HYOU "/f.txt", "raw");
    // The path splits only at the backslash after the two-byte character, never at the character's
    // own trail byte.
    EXPECT_EQ(ResolvePath(SJIS_HYOU "\\F.TXT"), SJIS_HYOU "/f.txt");
    EXPECT_TRUE(FileExists(SJIS_HYOU "\\f.txt"));
}

TEST_F(FileSystem, FindsShiftJisNamesStoredAsUtf8) {
    WriteTestFile(UTF8_HYOU "/" UTF8_STAGE ".stg4", "x");
    // The Shift-JIS request finds files whose names are stored in UTF-8.
    EXPECT_EQ(ResolvePath(SJIS_HYOU "\\" SJIS_STAGE ".STG4"), UTF8_HYOU "/" UTF8_STAGE ".stg4");
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(SJIS_HYOU "\\" SJIS_STAGE ".stg4", bytes));
    EXPECT_EQ(bytes, Bytes("x"));
}

TEST_F(FileSystem, NewNamesBecomeUtf8AndTrailBytesAreNotCaseFolded) {
    // 0x83 0x61 differs from ア (0x83 0x41) only by the "case" of its trail byte.
    WriteTestFile("\x83\x61.txt", "another character");
    // The existing file differs only in the trail byte's case, so it must not be matched; the
    // missing name is given in UTF-8 instead.
    EXPECT_EQ(ResolvePath(SJIS_A_KATAKANA ".txt"), UTF8_A_KATAKANA ".txt");
    // Folders that do not exist yet are converted to UTF-8 too, segment by segment.
    EXPECT_EQ(ResolvePath("New\\" SJIS_STAGE "\\x.dat"), "New/" UTF8_STAGE "/x.dat");
    // Bytes that are not Shift-JIS either keep what they are.
    EXPECT_EQ(ResolvePath("\xFF\xFE.dat"), "\xFF\xFE.dat");

    // The write lands in the UTF-8 name and leaves the similar file untouched.
    ASSERT_TRUE(WriteFileAtomic(SJIS_A_KATAKANA ".txt", Bytes("new")));
    EXPECT_EQ(ReadTestFile(UTF8_A_KATAKANA ".txt"), "new");
    EXPECT_EQ(ReadTestFile("\x83\x61.txt"), "another character");
}

TEST_F(FileSystem, SeesFilesCreatedAfterTheFolderWasListed) {
    fs::create_directory("old");
    // An hour-old mtime lets the later write visibly change the folder's timestamp.
    SetModified("old", time(nullptr) - 3600);
    EXPECT_EQ(ResolvePath("old\\FILE.txt"), "old/FILE.txt");  // listed and cached now
    WriteTestFile("old/file.txt", "x");
    // The file created after the listing was cached is found under its lower-case disk spelling.
    EXPECT_EQ(ResolvePath("old\\FILE.txt"), "old/file.txt");
}

TEST_F(FileSystem, RereadsListingsTakenWithinTheTimestampGranularity) {
    // Coarse file-system clocks can give a change the mtime the folder already
    // had. A listing read no later than its folder's mtime (here: a stamp in
    // the future, so no timing can spoil the test) must not be trusted.
    fs::create_directory("d");
    time_t stamp = time(nullptr) + 60;
    SetModified("d", stamp);
    EXPECT_EQ(ResolvePath("d\\FILE.txt"), "d/FILE.txt");
    WriteTestFile("d/file.txt", "x");
    // Putting back the same stamp hides the change from any mtime comparison, so only the rule
    // against trusting such listings finds the file.
    SetModified("d", stamp);
    EXPECT_EQ(ResolvePath("d\\FILE.txt"), "d/file.txt");
}

TEST_F(FileSystem, ResolvesFromSeveralThreadsAtOnce) {
    for (int i = 0; i < 20; ++i) WriteTestFile("Many/File" + std::to_string(i) + ".txt", "x");
    std::vector<std::thread> threads;
    std::atomic<int> found{0};
    for (int t = 0; t < 4; ++t) {
        // found is atomic, so the concurrent increments are not lost; 4 threads times 50 rounds
        // times 20 files must all succeed.
        threads.emplace_back([&found] {
            for (int round = 0; round < 50; ++round)
                for (int i = 0; i < 20; ++i) found += FileExists("many\\file" + std::to_string(i) + ".TXT");
        });
    }
    WriteTestFile("Many/Late.txt", "x");  // changes the listing while they read it
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(found.load(), 4 * 50 * 20);
}

TEST_F(FileSystem, CreatesOneFolderLevel) {
    EXPECT_TRUE(CreateDirectory("user_data"));
    // The folder already exists under another case, so a second create fails.
    EXPECT_FALSE(CreateDirectory("USER_DATA"));  // exists already
    EXPECT_FALSE(CreateDirectory("a\\b"));       // no parent
    EXPECT_FALSE(CreateDirectory(""));
    EXPECT_TRUE(fs::is_directory("user_data"));
}

TEST_F(FileSystem, ReadWholeFileRefusesWhatIsNotAFile) {
    // The vector starts filled to show that a failed read clears it.
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(ReadWholeFile("", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadWholeFile("missing.dat", bytes));
    fs::create_directory("folder");
    EXPECT_FALSE(ReadWholeFile("folder", bytes));
    WriteTestFile("empty.dat", "");
    // An empty file is a successful read of zero bytes.
    EXPECT_TRUE(ReadWholeFile("EMPTY.dat", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FileSystem, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    std::string big(200000, 'z');
    ASSERT_TRUE(WriteFileAtomic("save.dat", Bytes(big)));
    // The second write, spelled in upper case, replaces the same file instead of creating another.
    ASSERT_TRUE(WriteFileAtomic("SAVE.DAT", Bytes("second")));
    EXPECT_EQ(ReadTestFile("save.dat"), "second");
    EXPECT_EQ(Entries("."), std::set<std::string>{"save.dat"});
    EXPECT_FALSE(WriteFileAtomic("", Bytes("x")));
    EXPECT_FALSE(WriteFileAtomic("no_folder\\x.dat", Bytes("x")));
}

TEST_F(FileSystem, FailedAtomicWriteKeepsTheOldFile) {
    WriteTestFile("save.dat", "previous");
    // A file-size limit makes the write itself fail half way, as a full disk would.
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, going past the size limit makes the write report an error instead of
    // ending the process.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = WriteFileAtomic("save.dat", Bytes("much longer than four bytes"));
    // The limit and the handler are restored before any expectation, so the rest of the run is not
    // limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadTestFile("save.dat"), "previous");
    EXPECT_EQ(Entries("."), std::set<std::string>{"save.dat"});

    // A folder in the way cannot be replaced by a file either.
    fs::create_directory("taken");
    EXPECT_FALSE(WriteFileAtomic("taken", Bytes("x")));
    EXPECT_EQ(Entries("."), (std::set<std::string>{"save.dat", "taken"}));
}

TEST_F(FileSystem, CopyTreeCopiesEverythingAtOnce) {
    WriteTestFile("default/System.dat", "sys");
    WriteTestFile("default/database/Bgm.dat", std::string(100000, 'b'));
    WriteTestFile("default/stg4/" UTF8_STAGE ".stg4_000", "stage");
    fs::create_directories("default/empty/inner");

    // The source given in upper case resolves to the existing default folder.
    ASSERT_TRUE(CopyTreeAtomic("DEFAULT", "data"));
    EXPECT_EQ(ReadTestFile("data/System.dat"), "sys");
    EXPECT_EQ(ReadTestFile("data/database/Bgm.dat"), std::string(100000, 'b'));
    EXPECT_EQ(ReadTestFile("data/stg4/" UTF8_STAGE ".stg4_000"), "stage");
    EXPECT_TRUE(fs::is_directory("data/empty/inner"));
    // Only the two folders remain: no staging folder is left beside the copy.
    EXPECT_EQ(Entries("."), (std::set<std::string>{"data", "default"}));
    EXPECT_EQ(ReadTestFile("default/System.dat"), "sys");
}

TEST_F(FileSystem, FailedCopyTreeLeavesNothingBehind) {
    WriteTestFile("default/a/one.dat", "1");
    WriteTestFile("default/z/two.dat", "2");
    ASSERT_EQ(mkfifo("default/z/pipe", 0666), 0);  // copied by nobody
    EXPECT_FALSE(CopyTreeAtomic("default", "data"));
    // Nothing of the partial copy remains after the failure.
    EXPECT_EQ(Entries("."), std::set<std::string>{"default"});

    fs::remove("default/z/pipe");
    WriteTestFile("file", "not a folder");
    // The destination's parent is a file, so the copy must fail.
    EXPECT_FALSE(CopyTreeAtomic("default", "file\\data"));
    EXPECT_FALSE(CopyTreeAtomic("missing", "data"));
    EXPECT_FALSE(CopyTreeAtomic("default", "default\\a\\data"));  // would copy itself
    EXPECT_EQ(Entries("."), (std::set<std::string>{"default", "file"}));
    EXPECT_EQ(Entries("default/a"), std::set<std::string>{"one.dat"});
}

TEST_F(FileSystem, CopyTreeNeverMergesIntoAnExistingDestination) {
    WriteTestFile("default/new.dat", "new");
    WriteTestFile("data/old.dat", "old");
    // An existing destination makes the copy fail and keeps its contents as they were.
    EXPECT_FALSE(CopyTreeAtomic("default", "data"));
    EXPECT_EQ(Entries("data"), std::set<std::string>{"old.dat"});
}

TEST_F(FileSystem, RemoveTreeRemovesEverythingBelow) {
    WriteTestFile("tree/a/b/c.dat", "x");
    ASSERT_EQ(symlink("/tmp", "tree/link"), 0);  // removed, not followed
    EXPECT_TRUE(RemoveTree("TREE"));
    EXPECT_FALSE(fs::exists("tree"));
    EXPECT_TRUE(fs::is_directory("/tmp"));
    // Removing a tree that is already gone counts as success.
    EXPECT_TRUE(RemoveTree("tree"));  // nothing left to remove
}

TEST_F(FileSystem, ChangesTheCurrentDirectory) {
    fs::create_directory("sub");
    std::string start = CurrentDirectory();
    EXPECT_EQ(fs::path(start), fs::canonical(m_Folder.Path()));
    ASSERT_TRUE(ChangeDirectory("sub"));
    EXPECT_EQ(CurrentDirectory(), start + "/sub");
    // A failed change leaves the current directory where it was.
    EXPECT_FALSE(ChangeDirectory("missing"));
    EXPECT_EQ(CurrentDirectory(), start + "/sub");
}

}  // namespace
