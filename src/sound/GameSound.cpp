/*
 * Holds the game's single sound system in one function-local static and exposes it through free
 * functions for start-up, main-thread requests, the options scene and shutdown. SetSoundOptions
 * chooses the soundfonts and output mode, DS_Init opens the output and loads the effects, and
 * StartMusic and the request handlers drive the music controller. Every function from
 * SetSeVolumeLevel onward first calls SyncToClock, so a headless recording reaches the game clock
 * before any change of the sound.
 */
#include "sound/GameSound.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/Report.h"
#include "data/Database.h"
#include "data/SystemData.h"
#include "platform/FileSystem.h"
#include "sound/AudioOutput.h"
#include "sound/Bgm.h"
#include "sound/MidiOut.h"
#include "sound/Mixer.h"
#include "sound/MusicState.h"
#include "sound/SoundTable.h"
#include "sound/Volume.h"

namespace {

// Members in the order they depend on each other: everything that plays
// into the mixer goes before it does.
struct sGameSound {
    // Members are built top to bottom and destroyed bottom to top. The mixer is therefore built
    // first and destroyed last, and the controller goes before the MIDI output it points to.
    cMixer mixer{kMixRate};
    cMidiOut midiOut{mixer};
    cAudioOutput output{mixer};
    cSoundTable sounds;
    cBgm bgm{&mixer, &midiOut};
    sSoundOptions options;
};

// The sound system is built on the first call and destroyed at program exit. Every accessor goes
// through this function, so the first sound call of any kind builds all the members.
sGameSound& Sound() {
    static sGameSound sound;
    return sound;
}

const char* const kDebianSoundfonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

// The command line's choice, then T4_SOUNDFONT, then the first installed
// General MIDI soundfont.
std::vector<std::string> SoundfontCandidates(const std::string& option) {
    // The order here is the order in which cMidiOut::LoadSynth tries them. An empty variable is
    // skipped, duplicates are kept, and only listed files that exist are added.
    std::vector<std::string> candidates;
    if (!option.empty()) candidates.push_back(option);
    if (const char* variable = std::getenv("T4_SOUNDFONT"); variable && *variable) candidates.emplace_back(variable);
    for (const char* path : kDebianSoundfonts)
        if (FileExists(path)) candidates.emplace_back(path);
    return candidates;
}

}  // namespace

cMixer& GameMixer() { return Sound().mixer; }
cMidiOut& GameMidiOut() { return Sound().midiOut; }
cSoundTable& GameSoundTable() { return Sound().sounds; }
cBgm& GameBgm() { return Sound().bgm; }

void SetSoundOptions(const sSoundOptions& options) {
    Sound().options = options;
    // Setting the soundfonts clears the synthesizer's tried flag, so the new list is used when the
    // next stream opens.
    Sound().midiOut.SetSoundfonts(SoundfontCandidates(options.szSoundfont));
}

void StartMusic(bool bBgmOn) {
    // With BGM off, the controller stays not started, and ApplyBgmOption(true) initializes it
    // later.
    if (!bBgmOn) return;
    cBgm& bgm = Sound().bgm;
    // The controller gets one channel and the default tracks. If the Ogg part fails, it is started
    // but not ready, and the PlayTrack below returns 0.
    bgm.Init(1, DefaultBgmOggNames(), DefaultBgmMidNames(), kBgmTracks);
    // The title track: its Ogg file, else its MIDI file.
    const cSystemData& system = SystemData();
    // Looping defaults to true when the system data has no entry for scene 0.
    const bool loop = system.m_abSceneBgmLoop.InRange(0) ? system.m_abSceneBgmLoop[0] != 0 : true;
    bgm.PlayTrack(0, 0, loop, false, false);
}

void BuildSoundTable(const cSystemData& systemData, const cDatabase& database) {
    Sound().sounds.Build(systemData, database);
}

bool DS_Init(int seVolumeLevel) {
    sGameSound& sound = Sound();
    sAudioSettings settings;
    settings.bMute = sound.options.bMute;
    settings.bHeadless = sound.options.bHeadless;
    settings.szRecordPath = sound.options.szAudioOut;
    // A failed open returns before the sounds load, and the effects stay unloaded.
    if (!sound.output.Open(settings)) return false;
    sound.sounds.LoadSounds(&sound.mixer, SeVolumeOfLevel(seVolumeLevel));
    return true;
}

void SetSeVolumeLevel(int level) {
    Sound().output.SyncToClock();
    Sound().sounds.SetVolume(SeVolumeOfLevel(level));
}

intptr_t OnPlaySeRequest(uintptr_t slot) {
    sGameSound& sound = Sound();
    // While the output is closed, the request is dropped; the result is 0 in every case.
    if (!sound.output.IsOpen()) return 0;
    sound.output.SyncToClock();
    sound.sounds.Play(static_cast<long long>(slot));
    return 0;
}

void PlayCursorSound(int input, int axes, int slot) {
    sGameSound& sound = Sound();
    if (!sound.output.IsOpen()) return;
    sound.output.SyncToClock();
    sound.sounds.PlayCursor(input, axes, slot);
}

intptr_t OnBgmRequest(uintptr_t wParam, intptr_t lParam) {
    sGameSound& sound = Sound();
    sound.output.SyncToClock();
    const cSystemData& system = SystemData();
    const cDatabase& database = Database();
    cBgm& bgm = sound.bgm;
    // The low byte of wParam is the slot. Bit 0x100 is the loop flag, and it is read only for the
    // stage slot.
    int slot = static_cast<int>(wParam & 0xFF);
    // The stage slot takes its database entry from lParam, not from the system data. Entry 0 still
    // names the track, then stops the music.
    if (slot == kStageMusicSlot) {
        const long long number = static_cast<long long>(lParam);
        g_nStageBgm = static_cast<int32_t>(number);
        bgm.SetTrack(kStageMusicSlot, database.m_aBgm[number].m_szFile);
        if (number != 0)
            bgm.PlayTrack(0, kStageMusicSlot, (wParam & 0x100) != 0, false, true);
        else
            bgm.StopAll();
        return 0;
    }
    const int32_t setting = system.m_anSceneBgm[slot];  // a bad slot reports its fault and reads slot 0
    if (!system.m_anSceneBgm.InRange(slot)) slot = 0;
    // A zero setting means no music for the scene. A nonzero setting is a database entry, played
    // forced with the loop flag from the same slot.
    if (setting != 0) {
        bgm.SetTrack(slot, database.m_aBgm[setting].m_szFile);
        bgm.PlayTrack(0, slot, system.m_abSceneBgmLoop[slot] != 0, false, true);
    } else {
        bgm.StopAll();
    }
    return 0;
}

void ApplyBgmOption(bool bOn) {
    Sound().output.SyncToClock();
    cBgm& bgm = Sound().bgm;
    // Only a change of state acts: on to off releases the players, and off to on re-initializes
    // with the defaults. No track starts here, and g_nMusicNow is reset in every case.
    if (bgm.Started() && !bOn) {
        bgm.UnInit();
    } else if (!bgm.Started() && bOn) {
        bgm.UnInit();
        bgm.Init(1, DefaultBgmOggNames(), DefaultBgmMidNames(), kBgmTracks);
    }
    g_nMusicNow = 0;
}

void StopMusic() {
    Sound().output.SyncToClock();
    Sound().bgm.StopAll();
}

void ReleaseSounds() {
    sGameSound& sound = Sound();
    sound.output.SyncToClock();  // everything up to now is heard before the sounds go
    // The effects are released before the output closes.
    sound.sounds.Release();
    sound.output.Close();
}

void CloseMusic() {
    Sound().output.SyncToClock();
    Sound().bgm.UnInit();
}
