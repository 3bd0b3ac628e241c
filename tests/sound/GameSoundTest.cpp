// The program's sound as start-up and the main-thread requests use it: the
// music requests by scene slot and stage number, the BGM option, and the
// output's start-up.
#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "SoundTestSupport.h"
#include "data/Database.h"
#include "data/SystemData.h"
#include "sound/Bgm.h"
#include "sound/GameSound.h"
#include "sound/MidiPlayer.h"
#include "sound/MusicState.h"
#include "sound/SmfWriter.h"
#include "sound/VorbisEncoder.h"

namespace {

class GameSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes("bgm/Title.mid", BuildSmf(0, 96, {cSmfTrack().NoteOn(0, 0, 60, 1).EndOfTrack(960)}));
        WriteBytes("bgm/Stage.ogg", EncodeVorbis(std::vector<float>(4410, 0.1f), 1, 44100, 0.1f));
        cDatabase database;
        database.m_aBgm.resize(3);
        database.m_aBgm[1].m_szFile = "bgm\\Title.mid";
        database.m_aBgm[2].m_szFile = "bgm\\Stage.ogg";
        SetDatabase(database);
        cSystemData system;
        system.m_anSceneBgm = {1, 0, 0, 0};
        SetSystemData(system);
        sSoundOptions options;
        options.bMute = true;
        SetSoundOptions(options);
    }
    void TearDown() override {
        ReleaseSounds();
        CloseMusic();
        SetDatabase(cDatabase());
        SetSystemData(cSystemData());
    }

    cTempFolder m_Folder;
    cReportCapture m_Report;
};

}  // namespace

TEST_F(GameSoundTest, MusicRequestsFollowSceneSettingsAndStageNumbers) {
    cBgm& bgm = GameBgm();
    StartMusic(true);  // the title track: no Title.ogg, so Title.mid
    EXPECT_EQ(bgm.Playing(0), BGM_PLAYING_MIDI);
    EXPECT_EQ(bgm.Track(), 0);

    OnBgmRequest(0, 0);  // the title's setting names Bgm record 1
    EXPECT_EQ(bgm.Kind(0), BGM_KIND_MIDI);
    ASSERT_NE(bgm.Midi(0), nullptr);
    EXPECT_EQ(bgm.Midi(0)->PlayState(), cMidi::PLAYING);

    OnBgmRequest(1, 0);  // the world map has no music: everything stops
    EXPECT_EQ(bgm.Midi(0)->PlayState(), cMidi::STOPPED);

    OnBgmRequest(StageMusicRequest(true), 2);
    EXPECT_EQ(g_nStageBgm, 2);
    EXPECT_EQ(bgm.Playing(0), BGM_PLAYING_OGG);
    EXPECT_EQ(bgm.Track(), kStageMusicSlot);
    EXPECT_EQ(bgm.OggName(kStageMusicSlot), "bgm\\Stage.ogg");

    OnBgmRequest(StageMusicRequest(false), 0);
    EXPECT_EQ(g_nStageBgm, 0);

    OnBgmRequest(9, 0);  // no such scene slot: a range fault, then slot 0
    EXPECT_NE(m_Report.Text().find("err V[9] ( 4 , 4 )"), std::string::npos) << m_Report.Text();
    EXPECT_EQ(bgm.Track(), 0);
}

TEST_F(GameSoundTest, BgmOptionStopsAndRestartsTheController) {
    StartMusic(true);
    g_nMusicNow = 1;
    ApplyBgmOption(false);
    EXPECT_FALSE(GameBgm().Started());
    EXPECT_EQ(g_nMusicNow, 0);
    OnBgmRequest(0, 0);  // nothing plays, nothing fails
    EXPECT_EQ(GameBgm().Playing(0), BGM_PLAYING_NONE);

    ApplyBgmOption(true);
    EXPECT_TRUE(GameBgm().Started());
    EXPECT_EQ(GameBgm().Track(), -1) << "restarted without playing";
    OnBgmRequest(0, 0);
    EXPECT_EQ(GameBgm().Playing(0), BGM_PLAYING_MIDI);
}

TEST_F(GameSoundTest, OutputStartsMutedOrRecordingAndFailsOnAnUnwritableRecording) {
    EXPECT_TRUE(DS_Init(7));
    ReleaseSounds();

    sSoundOptions options;
    options.bHeadless = true;
    options.szAudioOut = (m_Folder.Path() / "no-such-folder" / "out.wav").string();
    SetSoundOptions(options);
    EXPECT_FALSE(DS_Init(7));
    EXPECT_NE(m_Report.Text().find("cannot be written"), std::string::npos);
}
