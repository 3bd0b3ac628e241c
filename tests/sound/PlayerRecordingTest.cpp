// The player itself, headless on the demo project, recording its sound:
// the title music, as long as the frames run, the same on every run.
#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "SoundTestSupport.h"
#include "sound/Mixer.h"
#include "sound/OggPlayer.h"
#include "sound/WavWriter.h"

namespace {

int RunQuietly(const std::string& command) { return std::system((command + " > /dev/null 2>&1").c_str()); }

}  // namespace

TEST(PlayerRecording, HeadlessRunRecordsTheTitleMusicOnTheGameClock) {
    cTempFolder folder;
    const std::filesystem::path demo = folder.Path() / "demo";
    ASSERT_EQ(RunQuietly(std::string(T4_TOOL_PATH) + " demo " + demo.string()), 0);
    // Its own lock folder, so a player another test runs is no second instance.
    const std::string player = "XDG_RUNTIME_DIR=" + folder.Path().string() + " " + T4_PLAYER_PATH +
                               " --headless --project " + demo.string() + " --frames 300 --audio-out ";
    ASSERT_EQ(RunQuietly(player + "first.wav"), 0);
    ASSERT_EQ(RunQuietly(player + "second.wav"), 0);
    const std::vector<uint8_t> first = ReadBytes("first.wav");
    EXPECT_EQ(first, ReadBytes("second.wav")) << "the same run gives the same sound";

    sSampleData recorded;
    ASSERT_TRUE(WavSamples(first, recorded));
    ASSERT_EQ(recorded.nRate, 44100);
    EXPECT_EQ(recorded.Frames(), 220500u) << "300 frames at 60 per second are 5 seconds";
    EXPECT_GT(PeakOf(recorded.samples, 0, recorded.Frames()), 0.1f);

    // The music starts with the game: its first frame is the title music's
    // first 735 samples exactly.
    cMixer mixer(44100);
    cOggPlayer title(mixer);
    ASSERT_TRUE(title.Load((demo / "bgm" / "Title.ogg").string()));
    title.Play();
    std::vector<float> expected(735 * 2);
    mixer.Render(expected.data(), 735);
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(std::lround(recorded.samples[i] * 32768), FloatToPcm16(expected[i])) << "sample " << i;
}
