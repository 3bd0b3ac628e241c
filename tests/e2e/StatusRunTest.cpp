// The demo's status stage played headless: a 30-second limit counts down a
// second every 60 frames of play, and the top of the screen (the status
// bar and the time in large digits) matches its golden picture.
//
// The golden, golden/StatusRun-c11-1-top.png, is the top 64 rows of the
// screenshot. After an intended change of the demo's pictures, the stage or
// the drawing, look at the new screenshot, then write the golden anew with
//     T4_UPDATE_GOLDENS=1 ./e2e_tests --gtest_filter='StatusRun.*'
// from the build's tests folder, and commit the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerRun.h"
#include "PngFile.h"
#include "gfx/GlyphFace.h"
#include "gfx/PngWriter.h"

namespace {

using nlohmann::json;

constexpr const char* kStatusStage = "data/stg4/c11-1.stg4";
// The run's frame that is the first frame of play, after the fade-in.
constexpr int kPlayStart = 90;
constexpr int kWidth = 640, kTopRows = 64;

// The file of the face the demo's texts are drawn with (its System data
// names "ＭＳ Ｐゴシック").
std::string DemoFaceFile() {
    cGlyphFace face;
    return face.Open("ＭＳ Ｐゴシック", 16, 0) ? face.FilePath() : std::string();
}

TEST(StatusRun, TheTimeReadsTwentyOnPlayFrameSixHundredAndTheTopOfTheScreenMatchesItsGolden) {
    sPlayerRun run;
    ASSERT_TRUE(run.MakeDemoProject());
    const std::string states = (run.folder.Path() / "run.state").string();
    const std::string shot = (run.folder.Path() / "shot.png").string();
    ASSERT_EQ(run.RunHeadless({"--frames", std::to_string(kPlayStart + 600), "--seed", "7", "--state-log", states,
                               "--screenshot", shot, kStatusStage}),
              0)
        << run.Output() << run.Report();

    std::istringstream log(ReadTestFile(states));
    std::string line, last;
    while (std::getline(log, line))
        if (!line.empty()) last = line;
    ASSERT_FALSE(last.empty()) << run.Output();
    const json state = json::parse(last);
    EXPECT_EQ(state["frame"], 600);
    EXPECT_EQ(state["time"], 20);

    int width = 0, height = 0;
    std::vector<uint32_t> pixels = ReadPng(shot, width, height);
    ASSERT_EQ(width, kWidth);
    ASSERT_GE(height, kTopRows);
    pixels.resize(size_t(kWidth) * kTopRows);
    const std::filesystem::path folder = std::filesystem::path(T4_TEST_SOURCE_DIR) / "e2e" / "golden";
    const std::string golden = (folder / "StatusRun-c11-1-top.png").string();
    if (std::getenv("T4_UPDATE_GOLDENS")) {
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(WritePngFile(golden, kWidth, kTopRows, pixels.data()));
        GTEST_SKIP() << "wrote " << golden;
    }
    // The golden holds the glyphs of the bundled gothic face.
    const std::string face = DemoFaceFile();
    if (face.find("ipagp.ttf") == std::string::npos) GTEST_SKIP() << "the texts are drawn with " << face;

    int goldenWidth = 0, goldenHeight = 0;
    const std::vector<uint32_t> expected = ReadPng(golden, goldenWidth, goldenHeight);
    ASSERT_EQ(goldenWidth, kWidth) << golden;
    ASSERT_EQ(goldenHeight, kTopRows) << golden;
    int wrong = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] != expected[i] && ++wrong <= 5)
            ADD_FAILURE() << "(" << i % kWidth << ", " << i / kWidth << ") is " << std::hex << pixels[i]
                          << ", golden " << expected[i];
    EXPECT_EQ(wrong, 0);
}

}  // namespace
