// The music controller: extension rules, which player a track takes, the
// same track not restarting, and a controller whose Ogg part failed.
#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "SoundTestSupport.h"
#include "sound/Bgm.h"
#include "sound/MidiOut.h"
#include "sound/MidiPlayer.h"
#include "sound/Mixer.h"
#include "sound/SmfWriter.h"
#include "sound/VorbisEncoder.h"

namespace {

class BgmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty soundfont list there is no synthesizer, but MIDI playback keeps its
        // timing.
        m_Out.SetSoundfonts({});
        // Title exists as both Ogg and MIDI, Only as MIDI alone; the tests below rely on these
        // files when they try Ogg before MIDI.
        WriteBytes("bgm/Title.ogg", EncodeVorbis(std::vector<float>(4410, 0.1f), 1, 44100, 0.1f));
        WriteBytes("bgm/Title.mid", BuildSmf(0, 96, {cSmfTrack().NoteOn(0, 0, 60, 1).EndOfTrack(96)}));
        WriteBytes("bgm/Only.mid", BuildSmf(0, 96, {cSmfTrack().NoteOn(0, 0, 60, 1).EndOfTrack(96)}));
        ASSERT_EQ(m_Bgm.Init(1, DefaultBgmOggNames(), DefaultBgmMidNames(), kBgmTracks), 1);
    }

    // Declaration order matters: m_Bgm holds pointers to m_Mixer and m_Out, so it is constructed
    // after them and destroyed before them.
    cTempFolder m_Folder;
    cMixer m_Mixer{44100};
    cMidiOut m_Out{m_Mixer};
    cBgm m_Bgm{&m_Mixer, &m_Out};
};

}  // namespace

TEST_F(BgmTest, SetTrackChoosesThePlayerByTheExactExtension) {
    struct sCase {
        const char* file;
        int result, kind;
        const char* ogg;
        const char* mid;
    };
    // Only all-lower or all-upper extensions count. .MID is stored as .mid, .OGG is kept as
    // written, and .Ogg is refused. A known kind replaces only its own name, so the other slot
    // keeps its default. An unknown extension puts the file into both names, and a name with no
    // extension empties both. In bgm.d\noext the dot belongs to the folder and is not an
    // extension.
    const sCase cases[] = {
        {"bgm\\a.mid", 1, BGM_KIND_MIDI, "bgm\\Title.ogg", "bgm\\a.mid"},
        {"bgm\\a.MID", 1, BGM_KIND_MIDI, "bgm\\Title.ogg", "bgm\\a.mid"},
        {"bgm\\a.ogg", 1, BGM_KIND_OGG, "bgm\\a.ogg", "bgm\\Title.mid"},
        {"bgm\\a.OGG", 1, BGM_KIND_OGG, "bgm\\a.OGG", "bgm\\Title.mid"},
        {"bgm\\a.Ogg", 0, BGM_KIND_UNKNOWN, "bgm\\a.Ogg", "bgm\\a.Ogg"},
        {"bgm\\a.wav", 0, BGM_KIND_UNKNOWN, "bgm\\a.wav", "bgm\\a.wav"},
        {"bgm\\noext", 0, BGM_KIND_UNKNOWN, "", ""},
        {"bgm.d\\noext", 0, BGM_KIND_UNKNOWN, "", ""},
    };
    for (const sCase& c : cases) {
        // Init runs again for every case and restores the default names, so each case starts from
        // the same table.
        ASSERT_EQ(m_Bgm.Init(1, DefaultBgmOggNames(), DefaultBgmMidNames(), kBgmTracks), 1);
        EXPECT_EQ(m_Bgm.SetTrack(0, c.file), c.result) << c.file;
        EXPECT_EQ(m_Bgm.Kind(0), c.kind) << c.file;
        EXPECT_EQ(m_Bgm.OggName(0), c.ogg) << c.file;
        EXPECT_EQ(m_Bgm.MidName(0), c.mid) << c.file;
    }
}

TEST_F(BgmTest, UndeterminedTrackTriesOggThenMidi) {
    EXPECT_EQ(m_Bgm.PlayTrack(0, 0, true, false, false), 1);  // the default names: Title.ogg exists
    EXPECT_EQ(m_Bgm.Playing(0), BGM_PLAYING_OGG);
    EXPECT_EQ(m_Bgm.Track(), 0);

    m_Bgm.SetTrack(1, "bgm\\Only.wav");  // kind 0: both names "bgm\Only.wav", neither plays
    // A failed play also resets Track to -1.
    EXPECT_EQ(m_Bgm.PlayTrack(0, 1, true, false, true), 0);
    EXPECT_EQ(m_Bgm.Playing(0), BGM_PLAYING_NONE);
    EXPECT_EQ(m_Bgm.Track(), -1);

    m_Bgm.SetTrack(2, "bgm\\Only.mid");
    EXPECT_EQ(m_Bgm.PlayTrack(0, 2, true, false, true), 1);
    EXPECT_EQ(m_Bgm.Playing(0), BGM_PLAYING_MIDI);
    ASSERT_NE(m_Bgm.Midi(0), nullptr);
    EXPECT_EQ(m_Bgm.Midi(0)->PlayState(), cMidi::PLAYING);
}

TEST_F(BgmTest, MidiNameTriesOnlyTheMidiPlayer) {
    m_Bgm.SetTrack(0, "bgm\\Title.mid");  // Title.ogg exists but is not tried
    EXPECT_EQ(m_Bgm.PlayTrack(0, 0, true, false, true), 1);
    EXPECT_EQ(m_Bgm.Playing(0), BGM_PLAYING_MIDI);

    m_Bgm.SetTrack(0, "bgm\\Missing.mid");
    // A missing .mid fails without falling back to the Ogg player.
    EXPECT_EQ(m_Bgm.PlayTrack(0, 0, true, false, true), 0);
    EXPECT_EQ(m_Bgm.Playing(0), BGM_PLAYING_NONE);
}

TEST_F(BgmTest, SameTrackGoesOnUnlessForced) {
    m_Bgm.SetTrack(3, "bgm\\Title.mid");
    ASSERT_EQ(m_Bgm.PlayTrack(0, 3, true, false, true), 1);
    cMidi* first = m_Bgm.Midi(0);
    // With the last argument false, a request for the track already playing keeps the same player
    // object.
    EXPECT_EQ(m_Bgm.PlayTrack(0, 3, true, false, false), 1);
    EXPECT_EQ(m_Bgm.Midi(0), first) << "not restarted";
    EXPECT_EQ(m_Bgm.PlayTrack(0, 3, true, false, true), 1);

    // Ogg after MIDI stops the MIDI player; StopAll stops everything.
    m_Bgm.SetTrack(0, "bgm\\Title.ogg");
    ASSERT_EQ(m_Bgm.PlayTrack(0, 0, true, false, true), 1);
    EXPECT_EQ(m_Bgm.Playing(0), BGM_PLAYING_OGG);
    m_Bgm.StopAll();
    m_Bgm.UnInit();
    EXPECT_FALSE(m_Bgm.Started());
    EXPECT_EQ(m_Bgm.SetTrack(0, "bgm\\x.wav"), 1) << "not started: nothing to do";
    // A controller that is not started accepts play requests and reports success.
    EXPECT_EQ(m_Bgm.PlayTrack(0, 0, true, false, true), 1);
}

TEST(BgmWithoutOgg, AFailedStartRefusesRequestsCleanly) {
    cTempFolder folder;
    cReportCapture report;
    cMixer mixer(44100);
    cMidiOut out(mixer);
    cBgm bgm(nullptr, &out);  // no mixer: the Ogg part cannot start
    // Init returns 0, yet the controller counts as started and refuses the requests that follow.
    EXPECT_EQ(bgm.Init(1, DefaultBgmOggNames(), DefaultBgmMidNames(), kBgmTracks), 0);
    EXPECT_TRUE(bgm.Started());
    EXPECT_NE(report.Text().find("m_Vox.Init失敗！"), std::string::npos);
    // Even a MIDI name is refused, although the MIDI output exists.
    EXPECT_EQ(bgm.SetTrack(4, "bgm\\Title.mid"), 0);
    EXPECT_EQ(bgm.PlayTrack(0, 4, true, false, true), 0);
    bgm.StopAll();
    EXPECT_EQ(bgm.Playing(0), BGM_PLAYING_NONE);
    EXPECT_EQ(report.Text().find("err V["), std::string::npos) << "no table was indexed";
}
