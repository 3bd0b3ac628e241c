// The first scene's fade-in as a headless run shows it: the screenshot after
// 5 frames (the fade's 5th call) against the one after 10 (fully clear), in
// the texture mode and in the 8-bit palette mode. The frame-rate display,
// drawn over the fade, is switched off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayerRun.h"
#include "PngFile.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint32_t> Screenshot(const char* ini, int frames) {
    sPlayerRun run;
    if (!run.MakeDemoProject()) return {};
    WriteTestFile(fs::path(run.project) / "System.ini", ini);
    const std::string shot = (run.folder.Path() / "shot.png").string();
    EXPECT_EQ(run.RunHeadless({"--frames", std::to_string(frames), "--screenshot", shot}), 0) << run.Output();
    int width = 0, height = 0;
    std::vector<uint32_t> pixels = ReadPng(shot, width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    return pixels;
}

// Texture mode: black at opacity 92 over the picture, each channel
// c x 163 / 255 within rounding. Palette mode: each palette entry scaled by
// 164 / 256, exactly.
TEST(SceneFadeRun, TheFifthFrameOfTheFirstSceneShowsTheFadeInsFifthStep) {
    struct sMode {
        const char* szIni;
        bool bPalette;
    };
    for (const sMode& mode : {sMode{"Direct3D=1\nWindowMode=1\nShowFps=0\nExit\n", false},
                              sMode{"Direct3D=0\nBpp=8\nWindowMode=1\nShowFps=0\nExit\n", true}}) {
        const std::vector<uint32_t> clear = Screenshot(mode.szIni, 10);
        const std::vector<uint32_t> fading = Screenshot(mode.szIni, 5);
        ASSERT_EQ(clear.size(), size_t(640 * 480)) << mode.szIni;
        ASSERT_EQ(fading.size(), clear.size()) << mode.szIni;
        int wrong = 0;
        for (size_t i = 0; i < clear.size(); ++i) {
            for (int shift : {16, 8, 0}) {
                const int c = int(clear[i] >> shift) & 0xFF, shown = int(fading[i] >> shift) & 0xFF;
                const bool ok = mode.bPalette ? shown == (c * 164) >> 8 : std::abs(shown - c * 163 / 255) <= 1;
                if (!ok && ++wrong <= 5)
                    ADD_FAILURE() << mode.szIni << "(" << i % 640 << ", " << i / 640 << ") channel " << shift
                                  << ": " << shown << " where the clear frame has " << c;
            }
        }
        EXPECT_EQ(wrong, 0) << mode.szIni;
        // The scene shows something that a fade can be seen on.
        EXPECT_NE(clear[0] & 0xFFFFFFu, 0u) << mode.szIni;
    }
}

}  // namespace
