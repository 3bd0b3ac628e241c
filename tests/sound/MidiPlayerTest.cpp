// The MIDI player on our stream device, rendered offline through the mixer:
// note timing by division and tempo, looping, pausing, refilling, the
// limits of a buffer, closing under load, and refused files.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../support/TempFolder.h"
#include "SoundTestSupport.h"
#include "sound/MidiOut.h"
#include "sound/MidiPlayer.h"
#include "sound/Mixer.h"
#include "sound/SmfWriter.h"

namespace {

constexpr int kRate = 44100;
constexpr int kDrums = 9;
constexpr int kClaves = 75;

std::string InstalledSoundfont() {
    for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                             "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
        if (std::filesystem::exists(path)) return path;
    return {};
}

// Where sounds begin after a quiet stretch: the first sample of a 32-frame
// block that rises well above the 8 blocks before it.
std::vector<size_t> Onsets(const std::vector<float>& stereo) {
    constexpr size_t kBlock = 32;
    std::vector<float> block;
    for (size_t i = 0; i * kBlock < stereo.size() / 2; ++i) block.push_back(PeakOf(stereo, i * kBlock, (i + 1) * kBlock));
    std::vector<size_t> onsets;
    for (size_t i = 0; i < block.size(); ++i) {
        float before = 0;
        for (size_t j = i >= 8 ? i - 8 : 0; j < i; ++j) before = std::max(before, block[j]);
        if (block[i] > 0.01f && block[i] > 4 * before) {
            size_t frame = i * kBlock;
            while (std::fabs(stereo[2 * frame]) < block[i] / 4) ++frame;
            onsets.push_back(frame);
            i += 100;  // one onset per note
        }
    }
    return onsets;
}

class MidiPlayerTest : public ::testing::Test {
protected:
    void UseSoundfont() {
        const std::string soundfont = InstalledSoundfont();
        if (soundfont.empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
        m_Out.SetSoundfonts({soundfont});
        ASSERT_TRUE(m_Out.LoadSynth());
    }
    void WriteSong(const std::string& name, const cSmfTrack& track, uint16_t division = 480) {
        WriteBytes(name, BuildSmf(0, division, {track}));
    }
    std::vector<float> Render(size_t frames) {
        std::vector<float> out(frames * 2);
        m_Mixer.RenderSettled(out.data(), static_cast<int>(frames));
        return out;
    }
    // Frames of a rendered quarter note at the default tempo.
    static constexpr size_t kQuarter = kRate / 2;

    cTempFolder m_Folder;
    cMixer m_Mixer{kRate};
    cMidiOut m_Out{m_Mixer};
};

// Claves at ticks 0, 480, 960 (where the tempo doubles), 1440 and 1920, a
// marker in between; the song ends at 2400.
cSmfTrack TempoSong() {
    cSmfTrack track;
    track.NoteOn(0, kDrums, kClaves, 127)
        .Meta(240, 0x06, {'m'})
        .NoteOn(240, kDrums, kClaves, 127)
        .Tempo(480, 250000)
        .NoteOn(0, kDrums, kClaves, 127)
        .NoteOn(480, kDrums, kClaves, 127)
        .NoteOn(480, kDrums, kClaves, 127)
        .EndOfTrack(480);
    return track;
}
constexpr size_t kTempoSongFrames = 77175;  // 1 s, then 1440 ticks at 0.25 s a quarter
const std::vector<size_t> kTempoSongOnsets = {0, 22050, 44100, 55125, 66150};

void ExpectOnsets(const std::vector<size_t>& found, const std::vector<size_t>& expected, size_t offset) {
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // The synthesizer starts notes on its own 64-frame grid.
        EXPECT_NEAR(static_cast<double>(found[i]), static_cast<double>(expected[i] + offset), cMixer::kBlockFrames)
            << "note " << i;
    }
}

}  // namespace

TEST_F(MidiPlayerTest, NotesSoundWhereDivisionAndTempoPutThem) {
    UseSoundfont();
    WriteSong("tempo.mid", TempoSong());
    cMidi midi(m_Out, "tempo.mid");
    ASSERT_TRUE(midi.Loaded());
    EXPECT_DOUBLE_EQ(midi.Seconds(), kTempoSongFrames / double(kRate));
    midi.Play(false);
    const std::vector<float> out = Render(kTempoSongFrames + kQuarter);
    ExpectOnsets(Onsets(out), kTempoSongOnsets, 0);
    EXPECT_EQ(midi.PlayState(), cMidi::STOPPED);
}

TEST_F(MidiPlayerTest, LoopingRestartsTheSongAtItsEndWithItsOwnTempo) {
    UseSoundfont();
    WriteSong("tempo.mid", TempoSong());
    cMidi midi(m_Out, "tempo.mid");
    midi.Play(true);
    const std::vector<float> out = Render(2 * kTempoSongFrames - kQuarter / 4);
    std::vector<size_t> expected = kTempoSongOnsets;
    for (size_t onset : kTempoSongOnsets) expected.push_back(onset + kTempoSongFrames);
    ExpectOnsets(Onsets(out), expected, 0);
    EXPECT_EQ(midi.PlayState(), cMidi::PLAYING);
}

TEST_F(MidiPlayerTest, SongLongerThanTwoBuffersPlaysToItsEnd) {
    cReportCapture report;
    m_Out.SetSoundfonts({});  // silent MIDI keeps its timing
    EXPECT_FALSE(m_Out.LoadSynth());
    EXPECT_NE(report.Text().find("no General MIDI soundfont"), std::string::npos);

    // 5000 notes of 12 bytes each fill more than two 24000-byte buffers.
    cSmfTrack track;
    for (int i = 0; i < 5000; ++i) track.NoteOn(i == 0 ? 0 : 1, 0, 60 + i % 12, 1);
    track.EndOfTrack(1);
    WriteSong("long.mid", track, 96);
    cMidi midi(m_Out, "long.mid");
    ASSERT_TRUE(midi.Loaded());
    midi.Play(false);
    const size_t end = 5000 * 229 + 5000 * 11 / 16;  // 5000 ticks of 229.6875 frames
    Render(end - 1000);
    EXPECT_EQ(midi.PlayState(), cMidi::PLAYING);
    Render(1000 + cMixer::kBlockFrames);
    EXPECT_EQ(midi.PlayState(), cMidi::STOPPED);
}

TEST_F(MidiPlayerTest, PauseHoldsTheSongAndPlayResumesIt) {
    cSmfTrack track;
    track.NoteOn(0, 0, 60, 1).EndOfTrack(960);  // one second
    WriteSong("second.mid", track);
    cMidi midi(m_Out, "second.mid");
    midi.Play(false);
    Render(kRate / 2);
    midi.Stop(true);
    EXPECT_EQ(midi.PlayState(), cMidi::PAUSED);
    Render(kRate);
    EXPECT_EQ(midi.PlayState(), cMidi::PAUSED);
    midi.Play(false);
    Render(kRate / 2 - cMixer::kBlockFrames);
    EXPECT_EQ(midi.PlayState(), cMidi::PLAYING);
    Render(2 * cMixer::kBlockFrames);
    EXPECT_EQ(midi.PlayState(), cMidi::STOPPED);

    // Stopped, it is ready to play from the start again.
    midi.Play(false);
    Render(kRate - cMixer::kBlockFrames);
    EXPECT_EQ(midi.PlayState(), cMidi::PLAYING);
}

TEST_F(MidiPlayerTest, SysexTooLongForABufferIsSkippedKeepingItsTime) {
    cSmfTrack track;
    track.NoteOn(0, 0, 60, 1).SysEx(480, std::vector<uint8_t>(30000, 0x11)).EndOfTrack(480);
    WriteSong("sysex.mid", track);
    cMidi midi(m_Out, "sysex.mid");
    ASSERT_TRUE(midi.Loaded());
    midi.Play(false);
    Render(kRate - cMixer::kBlockFrames);
    EXPECT_EQ(midi.PlayState(), cMidi::PLAYING);
    Render(2 * cMixer::kBlockFrames);
    EXPECT_EQ(midi.PlayState(), cMidi::STOPPED);
}

TEST_F(MidiPlayerTest, ClosingWhileTheDeviceNotifiesTouchesNoFreedPlayer) {
    // A song a few frames long, looping, posts notices all the time.
    cSmfTrack track;
    track.NoteOn(0, 0, 60, 1).EndOfTrack(1);
    WriteSong("short.mid", track, 960);
    std::atomic<bool> stop{false};
    std::thread device([&] {
        std::vector<float> out(2 * 64);
        while (!stop) m_Mixer.Render(out.data(), 64);
    });
    for (int i = 0; i < 50; ++i) {
        cMidi midi(m_Out, "short.mid");
        midi.Play(true);
        std::this_thread::sleep_for(std::chrono::microseconds(200 * (i % 5)));
    }
    stop = true;
    device.join();
}

TEST_F(MidiPlayerTest, UnreadableFilesAreReportedAndPlayNothing) {
    cReportCapture report;
    std::vector<uint8_t> seven = BuildSmf(0, 96, {cSmfTrack().EndOfTrack(0)});
    seven[7] = 7;
    WriteBytes("seven.mid", seven);
    cMidi bad(m_Out, "seven.mid");
    cMidi missing(m_Out, "missing.mid");
    EXPECT_FALSE(bad.Loaded());
    EXPECT_FALSE(missing.Loaded());
    bad.Play(true);
    EXPECT_EQ(bad.PlayState(), cMidi::STOPPED);
    const std::string text = report.Text();
    EXPECT_NE(text.find("Midi seven.mid Init 標準MIDIでない(6)"), std::string::npos) << text;
    EXPECT_NE(text.find("Midi missing.mid Create ファイルが開けません"), std::string::npos) << text;
}
