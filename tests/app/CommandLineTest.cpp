/*
 * Tests ParseCommandLine: each option and the play path are read, file options are made absolute
 * against the current folder, and malformed argument lists are refused with a one-line error.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/CommandLine.h"

TEST(CommandLine, ReadsEveryOptionAndThePlayPath) {
    std::string error;
    // The backslashed play path is kept exactly as given.
    auto options = ParseCommandLine({"--project", "games/a", "--window", "--scale", "2", "--headless", "--frames",
                                     "120", "--mute", "data\\stg4\\x.stg4"},
                                    error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->projectDir, "games/a");
    EXPECT_TRUE(options->bWindow);
    EXPECT_EQ(options->nScale, 2);
    EXPECT_TRUE(options->bHeadless);
    EXPECT_EQ(options->nFrames, 120);
    EXPECT_TRUE(options->bMute);
    EXPECT_EQ(options->playPath, "data\\stg4\\x.stg4");

    // Files named on the command line are the caller's: made absolute.
    auto files = ParseCommandLine({"--input", "keys.txt", "--input-log", "/tmp/log.txt", "--user-dir", "saves"}, error);
    ASSERT_TRUE(files) << error;
    // Relative input and user folders are joined to the current folder; the already absolute log
    // path stays unchanged.
    EXPECT_EQ(files->inputScript, (std::filesystem::current_path() / "keys.txt").string());
    EXPECT_EQ(files->userDir, (std::filesystem::current_path() / "saves").string());
    EXPECT_EQ(files->inputLog, "/tmp/log.txt");

    auto plain = ParseCommandLine({}, error);
    ASSERT_TRUE(plain);
    // Without --frames the count is -1.
    EXPECT_EQ(plain->nFrames, -1);
    EXPECT_TRUE(plain->playPath.empty());
}

TEST(CommandLine, RefusesWhatItCannotUse) {
    // Missing values, non-numbers, negative frames, scales out of range, two play files and window
    // with fullscreen.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},        {"--frames"},        {"--frames", "x"},   {"--frames", "-3"},
        {"--scale", "0"},   {"--scale", "99"},   {"a.stg4", "b.stg4"}, {"--window", "--fullscreen"},
        {"--input"},        {"--input-log"},       {"--user-dir"},
    };
    for (const auto& args : bad) {
        std::string error;
        // args[0] names the failing case in the test output.
        EXPECT_FALSE(ParseCommandLine(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);  // one line
    }
}
