/*
 * Runs the player headless for 30 frames with a screenshot requested, once in the texture mode and
 * once in the 8-bit palette mode. Each run must exit with 0, leave a 640 x 480 PNG, and have its
 * report name the bit depth in use. PngSize reads the size straight from the file's header.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PlayerRun.h"

namespace fs = std::filesystem;

namespace {

// Width and height from a PNG's header chunk, or {0, 0}.
std::pair<uint32_t, uint32_t> PngSize(const std::string& bytes) {
    // Width sits at byte 16 and height at byte 20, after the 8-byte signature, the chunk length
    // and "IHDR"; a shorter or foreign file gives {0, 0}, which fails the size check.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // Each char goes through uint8_t first so that bytes above 127 do not sign-extend into the
    // higher bits.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

}  // namespace

TEST(Screenshot, HeadlessRunWritesTheLastFrameInBothBackEnds) {
    struct sCase {
        const char* ini;
        const char* bppLine;
    };
    for (const sCase& mode : {sCase{"Direct3D=1\nWindowMode=1\nExit\n", "Bpp : 32"},
                              sCase{"Direct3D=0\nBpp=8\nWindowMode=1\nExit\n", "Bpp : 8"}}) {
        sPlayerRun run;
        ASSERT_TRUE(run.MakeDemoProject());
        WriteTestFile(fs::path(run.project) / "System.ini", mode.ini);
        const std::string shot = (run.folder.Path() / "shot.png").string();
        cChildProcess player;
        ASSERT_TRUE(run.Start(player, {"--headless", "--frames", "30", "--screenshot", shot}));
        ASSERT_EQ(player.Wait(120000), 0) << run.Output();
        EXPECT_EQ(PngSize(ReadTestFile(shot)), (std::pair<uint32_t, uint32_t>{640, 480})) << mode.ini;
        // The texture case expects "Bpp : 32" although its ini sets no Bpp.
        EXPECT_NE(run.Report().find(mode.bppLine), std::string::npos) << run.Report();
    }
}
