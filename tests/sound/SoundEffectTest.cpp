// Sound effects through the mixer, rendered offline: volumes, restarts,
// duplicates, rates, the slot table and the cursor sound.
#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "SoundTestSupport.h"
#include "data/Database.h"
#include "data/SystemData.h"
#include "sound/Mixer.h"
#include "sound/SoundEffect.h"
#include "sound/SoundTable.h"
#include "sound/Volume.h"
#include "sound/WavWriter.h"

namespace {

// The mixer's output rate and the default rate of the test tones, so a tone file plays one sample
// per output frame.
constexpr int kRate = 44100;

class SoundEffectTest : public ::testing::Test {
protected:
    // Renders frames of interleaved stereo, two floats per frame.
    std::vector<float> Render(size_t frames) {
        std::vector<float> out(frames * 2);
        m_Mixer.Render(out.data(), static_cast<int>(frames));
        return out;
    }
    // A 16-bit mono sine at amplitude 0.5, 1000 Hz, at rate.
    void WriteTone(const std::string& name, size_t frames, int rate = kRate) {
        // At 44100 a 1000 Hz cycle spans about 44 frames, so any few hundred frames reach the 0.5
        // peak.
        WriteBytes(name, BuildWav16(Sine16(1000, 0.5, frames, rate), 1, rate));
    }

    // A table with only the cursor sound (slot 0) and no database sounds.
    void LoadCursorOnly(cSoundTable& table) {
        // One database record, which takes no slot, leaves 17 system slots, 0 to 16, with the
        // cursor in slot 0.
        cSystemData system;
        system.m_aszSystemSound[0] = "cursor.wav";
        cDatabase database;
        database.m_aSound.resize(1);
        WriteTone("cursor.wav", 2000);
        table.Build(system, database);
        // Volume 0 is full volume.
        table.LoadSounds(&m_Mixer, 0);
    }

    cTempFolder m_Folder;
    cMixer m_Mixer{kRate};
};

}  // namespace

// Volumes are hundredths of a decibel, so the gain is 10^(volume/2000). Level 10 (0) peaks at 0.5,
// and level 0 (-10000) gives a gain of 1e-5, within tolerance of silence. Both channels are
// checked because an unpanned sound plays equally on each. Each 4410-frame render plays the
// 4410-frame tone to its end.
TEST_F(SoundEffectTest, EachVolumeStepGivesItsGain) {
    WriteTone("tone.wav", 4410);
    for (int level = 0; level <= 10; ++level) {
        cSound sound;
        ASSERT_TRUE(LoadSound(&m_Mixer, sound, "tone.wav", 1, SeVolumeOfLevel(level)));
        PlaySound(sound, 0);
        const std::vector<float> out = Render(4410);
        const double expected = level == 0 ? 0.0 : 0.5 * std::pow(10.0, kSeVolumeTable[static_cast<size_t>(level)] / 2000.0);
        EXPECT_NEAR(PeakOf(out, 0, 4410, 0), expected, 1e-3) << "level " << level;
        EXPECT_NEAR(PeakOf(out, 0, 4410, 1), expected, 1e-3) << "level " << level;
    }
    EXPECT_EQ(SeVolumeOfLevel(0), -10000);
    EXPECT_EQ(SeVolumeOfLevel(10), 0);
    EXPECT_EQ(SeVolumeOfLevel(42), 0);  // a damaged option file plays at full volume, not past the table
}

TEST_F(SoundEffectTest, PlayingAgainRestartsFromTheBeginning) {
    WriteTone("tone.wav", 1000);
    cSound sound;
    ASSERT_TRUE(LoadSound(&m_Mixer, sound, "tone.wav", 1, 0));
    PlaySound(sound, 0);
    const std::vector<float> first = Render(300);
    PlaySound(sound, 0);  // cuts the first play off
    const std::vector<float> again = Render(300);
    // A restart replays exactly the same samples.
    EXPECT_EQ(first, again);
    const std::vector<float> rest = Render(800);
    // rest covers frames 300 to 1100 of the restarted play: tone up to frame 1000, silence after.
    EXPECT_GT(PeakOf(rest, 0, 700), 0.4f);
    EXPECT_EQ(PeakOf(rest, 700, 800), 0.0f) << "the sound ends 1000 frames after the restart";
}

TEST_F(SoundEffectTest, DuplicatesShareSamplesAndSoundTogether) {
    // A constant level makes the sum easy to read.
    WriteBytes("dc.wav", BuildWav16(std::vector<int16_t>(1000, 8192), 1, kRate));
    cSound sound;
    ASSERT_TRUE(LoadSound(&m_Mixer, sound, "dc.wav", 2, 0));
    ASSERT_EQ(sound.m_apBuffer.size(), 2u);
    // Both buffers point at one block of samples.
    EXPECT_EQ(&sound.m_apBuffer[0]->Data(), &sound.m_apBuffer[1]->Data());
    PlaySound(sound, 0);
    PlaySound(sound, 0);
    // 8192 / 32768 is 0.25 per buffer, so two buffers playing together sum to 0.5.
    EXPECT_NEAR(PeakOf(Render(10), 0, 10), 0.5f, 1e-4);
    PlaySound(sound, 0);  // back to the first buffer: it restarts, the second goes on
    EXPECT_NEAR(PeakOf(Render(10), 0, 10), 0.5f, 1e-4);
    // Three plays over two buffers went to 0, 1, 0, so the next play goes to buffer 1.
    EXPECT_EQ(sound.m_nNext, 1);
}

TEST_F(SoundEffectTest, RatePanAndFrequencyShapeThePlay) {
    // An 8-bit 22050 Hz file lasts twice as many output frames.
    WriteBytes("low.wav", BuildWav8(std::vector<uint8_t>(500, 192), 1, 22050));
    cSound sound;
    ASSERT_TRUE(LoadSound(&m_Mixer, sound, "low.wav", 1, 0));
    PlaySound(sound, 0);
    std::vector<float> out = Render(1100);
    // (192 - 128) / 128 = 0.5. The 500 samples at 22050 Hz stretch to 1000 frames at 44100. The
    // check stops two frames short of 1000, and everything from 1000 on is silence.
    EXPECT_NEAR(PeakOf(out, 0, 998), 0.5f, 1e-4);
    EXPECT_EQ(PeakOf(out, 1000, 1100), 0.0f);

    // Pan to the left silences the right; a frequency twice the file's
    // rate halves the length again.
    sound.m_apBuffer[0]->SetPan(-10000);
    // At 44100 the 500 samples take 500 output frames.
    sound.m_apBuffer[0]->SetFrequency(44100);
    PlaySound(sound, 0);
    out = Render(600);
    EXPECT_NEAR(PeakOf(out, 0, 499, 0), 0.5f, 1e-4);
    EXPECT_EQ(PeakOf(out, 0, 600, 1), 0.0f);
    EXPECT_EQ(PeakOf(out, 500, 600, 0), 0.0f);
}

TEST_F(SoundEffectTest, SetSoundVolumeClampsAndAddsWhenRelative) {
    WriteTone("tone.wav", 100);
    cSound sound;
    ASSERT_TRUE(LoadSound(&m_Mixer, sound, "tone.wav", 1, -500));
    // SetSoundVolume returns the volume it set. Relative -300 on -500 gives -800, and results are
    // held within -10000..0. Adding INT32_MIN to -10000 still gives -10000. An index past the
    // buffers returns 0.
    EXPECT_EQ(SetSoundVolume(sound, 0, -300, true), -800);
    EXPECT_EQ(SetSoundVolume(sound, 0, 500, false), 0);
    EXPECT_EQ(SetSoundVolume(sound, 0, -20000, false), -10000);
    EXPECT_EQ(SetSoundVolume(sound, 0, INT32_MIN, true), -10000);
    EXPECT_EQ(SetSoundVolume(sound, 1, -100, false), 0) << "no such buffer";
}

TEST_F(SoundEffectTest, FilesThatDoNotLoadAreReportedAndStaySilent) {
    cReportCapture report;
    std::vector<uint8_t> floatWav = BuildWav16({1, 2, 3, 4}, 1, kRate);
    floatWav[20] = 3;  // format tag 3: floating point
    WriteBytes("float.wav", floatWav);
    // Bits per sample at offset 34 becomes 24, a depth the sound cannot be made from.
    WriteBytes("mono24.wav", [] {
        std::vector<uint8_t> file = BuildWav16({1, 2, 3}, 1, kRate);
        file[34] = 24;  // bits per sample
        return file;
    }());
    cSound a, b, c;
    EXPECT_FALSE(LoadSound(&m_Mixer, a, "float.wav", 1, 0));
    EXPECT_FALSE(LoadSound(&m_Mixer, b, "missing.wav", 1, 0));
    EXPECT_FALSE(LoadSound(&m_Mixer, c, "mono24.wav", 1, 0));
    // A sound that failed to load can still be played, and it adds nothing to the mix.
    PlaySound(a, 0);
    EXPECT_EQ(PeakOf(Render(10), 0, 10), 0.0f);
    const std::string text = report.Text();
    // Files that fail to read and the 24-bit file that reads but cannot be made into a sound are
    // reported with different messages, each after the file name.
    EXPECT_NE(text.find("float.wav読み込み失敗！"), std::string::npos) << text;
    EXPECT_NE(text.find("missing.wav読み込み失敗！"), std::string::npos) << text;
    EXPECT_NE(text.find("mono24.wav生成失敗！"), std::string::npos) << text;

    cSound none;  // no sound device: nothing is loaded, nothing fails
    // Without a mixer, LoadSound succeeds but loads nothing.
    EXPECT_TRUE(LoadSound(nullptr, none, "float.wav", 1, 0));
    EXPECT_FALSE(none.Loaded());
}

TEST_F(SoundEffectTest, SlotTableFollowsSystemSoundsThenTheSoundDatabase) {
    cSystemData system;
    system.m_aszSystemSound[0] = "wave\\cursor.wav";
    system.m_aszSystemSound[16] = "wave\\rank.wav";
    cDatabase database;
    database.m_aSound.resize(3);
    database.m_aSound[0].m_szFile = "wave\\none.wav";  // record 0 has no slot
    database.m_aSound[1].m_szFile = "wave\\first.wav";
    database.m_aSound[2].m_szFile = "wave\\second.wav";
    // The files are written with '/' where the names use '\\'. Slots 0 and 17 still load, so the
    // names are converted when loading.
    for (const char* name : {"wave/cursor.wav", "wave/first.wav", "wave/second.wav"}) WriteTone(name, 2000);

    cSoundTable table;
    table.Build(system, database);
    // Slots 0 to 16 are system sounds, and database records from 1 on follow. Record 0 takes no
    // slot, so 3 records give 19 slots.
    ASSERT_EQ(table.Size(), 19u);  // records + 16
    EXPECT_EQ(table.FileName(16), "wave\\rank.wav");
    EXPECT_EQ(table.FileName(17), "wave\\first.wav");
    EXPECT_EQ(table.FileName(18), "wave\\second.wav");

    table.LoadSounds(&m_Mixer, SeVolumeOfLevel(7));
    EXPECT_TRUE(table.Loaded(0));
    EXPECT_FALSE(table.Loaded(1)) << "a system sound without a file stays silent";
    EXPECT_TRUE(table.Loaded(17));
    // Level 7 is -150, and loading gives each slot that volume.
    EXPECT_EQ(table.Volume(17), -150);
    table.SetVolume(SeVolumeOfLevel(0));
    // SetVolume also changes slots that are already loaded.
    EXPECT_EQ(table.Volume(0), -10000);
}

TEST_F(SoundEffectTest, ASlotOutsideTheTableIsARangeFaultThatPlaysTheCursorSound) {
    cReportCapture report;
    cSoundTable table;
    LoadCursorOnly(table);
    // Size() is one past the last slot, 17 here. Playing it reports the index and falls back to
    // slot 0.
    table.Play(static_cast<long long>(table.Size()));
    EXPECT_TRUE(table.Playing(0));
    EXPECT_NE(report.Text().find("err V[17] ( 17 ,"), std::string::npos) << report.Text();
}

TEST_F(SoundEffectTest, CursorSoundFollowsTheAxesAndPlaysOnceForADiagonal) {
    cSoundTable table;
    LoadCursorOnly(table);

    struct sCase {
        int input, axes;
        bool plays;
    };
    // Inputs 1 and 2 sound with axes 1, and 8 sounds with axes 2. Input 4 with axes 1, 1 with axes
    // 2, input 0 and axes 0 give nothing. Input 5 (1 and 4) with axes 3 sounds.
    const sCase cases[] = {
        {1, 1, true},  {2, 1, true},  {4, 1, false}, {8, 2, true},
        {1, 2, false}, {5, 3, true},  {0, 3, false}, {4, 0, false},
    };
    for (const sCase& c : cases) {
        // The cursor tone lasts 2000 frames, so 4000 frames let the last play end and Playing
        // reflects only this call.
        Render(4000);  // let the last play end
        table.PlayCursor(c.input, c.axes, 0);
        EXPECT_EQ(table.Playing(0), c.plays) << "input " << c.input << " axes " << c.axes;
    }
    // Left+up with both axes: two plays on one buffer, so one sound from the start.
    table.PlayCursor(5, 3, 0);
    const std::vector<float> out = Render(100);
    // The second play restarts the buffer instead of adding to it, so the peak stays near 0.5
    // rather than 1.0.
    EXPECT_NEAR(PeakOf(out, 0, 100), 0.5f, 0.01f);
    EXPECT_LT(PeakOf(out, 0, 100), 0.51f);
}
