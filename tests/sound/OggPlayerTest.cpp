// Ogg Vorbis music through the mixer: decoding, playing once, looping
// without a gap or click at the seam, rates, and files that do not load.
#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "SoundTestSupport.h"
#include "sound/Mixer.h"
#include "sound/OggPlayer.h"
#include "sound/VorbisEncoder.h"

namespace {

constexpr int kRate = 44100;
// 441 Hz has a period of exactly 100 frames: a one-second file ends where
// its sine begins again, so a seamless loop is one unbroken sine.
constexpr double kFrequency = 441;
constexpr size_t kLength = 44100;

std::vector<float> SineFloats(size_t frames, int rate, int channels) {
    std::vector<float> samples;
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * kFrequency * static_cast<double>(i) / rate)));
    return samples;
}

class OggPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<uint8_t> ogg = EncodeVorbis(SineFloats(kLength, kRate, 2), 2, kRate, 0.6f);
        ASSERT_FALSE(ogg.empty());
        WriteBytes("sine.ogg", ogg);
    }
    std::vector<float> Render(size_t frames) {
        std::vector<float> out(frames * 2);
        m_Mixer.Render(out.data(), static_cast<int>(frames));
        return out;
    }
    // Largest difference from the ideal sine over [from, to) of the output.
    static double ErrorFromSine(const std::vector<float>& out, size_t from, size_t to) {
        double worst = 0;
        for (size_t i = from; i < to; ++i) {
            const double ideal = 0.5 * std::sin(2 * std::numbers::pi * kFrequency * static_cast<double>(i % kLength) / kRate);
            worst = std::max(worst, std::fabs(out[2 * i] - ideal));
        }
        return worst;
    }

    cTempFolder m_Folder;
    cMixer m_Mixer{kRate};
};

}  // namespace

TEST_F(OggPlayerTest, LoopsWithoutGapOrClickAtTheSeam) {
    cOggPlayer player(m_Mixer);
    ASSERT_TRUE(player.Load("sine.ogg"));
    player.SetLoop(cOggPlayer::kLoopForever);
    player.Play();
    std::vector<float> out;
    // Odd block sizes, so seams fall inside blocks.
    for (size_t done = 0; done < 3 * kLength;) {
        const size_t n = std::min<size_t>(777, 3 * kLength - done);
        const std::vector<float> block = Render(n);
        out.insert(out.end(), block.begin(), block.end());
        done += n;
    }
    // Lossy coding leaves a small error everywhere; at the seams it is no larger.
    const double body = ErrorFromSine(out, 1000, kLength - 1000);
    EXPECT_LT(body, 0.05);
    for (size_t seam : {kLength, 2 * kLength}) EXPECT_LT(ErrorFromSine(out, seam - 200, seam + 200), 2 * body + 0.01) << seam;
    // Neighbouring samples of a 441 Hz sine differ by at most 0.5 * 2 pi / 100.
    double steepest = 0;
    for (size_t i = kLength - 200; i < kLength + 200; ++i) steepest = std::max<double>(steepest, std::fabs(out[2 * (i + 1)] - out[2 * i]));
    EXPECT_LT(steepest, 0.04);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(OggPlayerTest, PlaysOnceOrAsOftenAsTheLoopCountSays) {
    for (int32_t loops : {0, 1}) {
        cOggPlayer player(m_Mixer);
        ASSERT_TRUE(player.Load("sine.ogg"));
        player.SetLoop(loops);
        player.Play();
        const size_t length = kLength * static_cast<size_t>(loops + 1);
        const std::vector<float> out = Render(length + 1000);
        EXPECT_GT(PeakOf(out, length - 1000, length), 0.4f) << loops;
        EXPECT_EQ(PeakOf(out, length + 1, length + 1000), 0.0f) << loops;
        EXPECT_FALSE(player.IsPlaying());
    }
}

TEST_F(OggPlayerTest, StopRewindsAndAnotherRateIsConverted) {
    cOggPlayer player(m_Mixer);
    ASSERT_TRUE(player.Load("sine.ogg"));
    player.Play();
    const std::vector<float> start = Render(500);
    player.Stop();
    EXPECT_EQ(PeakOf(Render(100), 0, 100), 0.0f);
    player.Play();
    EXPECT_EQ(Render(500), start);

    // Half a second at 22050 Hz lasts half a second at the mixer's rate.
    WriteBytes("low.ogg", EncodeVorbis(SineFloats(11025, 22050, 1), 1, 22050, 0.5f));
    ASSERT_TRUE(player.Load("low.ogg"));
    player.Play();
    const std::vector<float> out = Render(23000);
    EXPECT_GT(PeakOf(out, 21000, 22000), 0.4f);
    EXPECT_EQ(PeakOf(out, 22100, 23000), 0.0f);
}

TEST_F(OggPlayerTest, FilesThatAreNotOggVorbisDoNotLoad) {
    cReportCapture report;
    WriteBytes("text.ogg", {'n', 'o', 't', ' ', 'o', 'g', 'g'});
    cOggPlayer player(m_Mixer);
    EXPECT_FALSE(player.Load("text.ogg"));
    EXPECT_FALSE(player.Load("missing.ogg"));
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_NE(report.Text().find("text.ogg : not an Ogg Vorbis file"), std::string::npos);
}
