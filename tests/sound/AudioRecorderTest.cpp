// Headless recording on the simulated clock: the file is as long as the
// frames run, and a sound starts on the frame that asked for it.
#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "SoundTestSupport.h"
#include "core/Clock.h"
#include "sound/AudioRecorder.h"
#include "sound/Mixer.h"
#include "sound/SoundEffect.h"
#include "sound/WavWriter.h"

TEST(AudioRecorder, RecordsTheClocksTimeWithSoundsOnTheirFrames) {
    cTempFolder folder;
    WriteBytes("dc.wav", BuildWav16(std::vector<int16_t>(100, 16384), 1, 44100));
    cSimulatedClock clock;
    cMixer mixer(44100);
    cSound sound;
    ASSERT_TRUE(LoadSound(&mixer, sound, "dc.wav", 1, 0));

    cAudioRecorder recorder(mixer, clock);
    ASSERT_TRUE(recorder.Start((folder.Path() / "out.wav").string()));
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 30 || frame == 61) {
            recorder.CatchUp();
            PlaySound(sound, 0);
        }
        clock.AdvanceFrame(60);
    }
    ASSERT_TRUE(recorder.Finish());

    sSampleData samples;
    ASSERT_TRUE(WavSamples(ReadBytes(folder.Path() / "out.wav"), samples));
    EXPECT_EQ(samples.nChannels, 2);
    EXPECT_EQ(samples.Frames(), 66150u) << "90 frames at 60 per second are 1.5 s";

    // Frame 30 begins at 0.5 s = sample 22050; frame 61 at 1016 ms (whole
    // milliseconds of the clock) = sample 44805.
    std::vector<size_t> starts;
    for (size_t i = 1; i < samples.Frames(); ++i)
        if (samples.samples[2 * i] > 0.4f && samples.samples[2 * i - 2] < 0.1f) starts.push_back(i);
    EXPECT_EQ(starts, (std::vector<size_t>{22050, 44805}));
}
