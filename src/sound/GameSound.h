#pragma once
// The game's sound and music as start-up, the main-thread requests and
// shutdown use them: one mixer, its output, the sound-effect slots, the
// MIDI output and the music controller, process-wide.
#include <cstdint>
#include <string>

class cBgm;
class cDatabase;
class cMidiOut;
class cMixer;
class cSoundTable;
class cSystemData;

inline constexpr int kMixRate = 44100;

struct sSoundOptions {
    bool bMute = false;
    bool bHeadless = false;
    std::string szAudioOut;    // headless: record into this WAV file
    std::string szSoundfont;   // the soundfont asked for on the command line
};

// Before anything else of this file.
void SetSoundOptions(const sSoundOptions& options);

// Start-up: the music controller with the default track names; the title
// music starts when the BGM option is on.
void StartMusic(bool bBgmOn);
// Start-up: the slots from the System data and the Sound database.
void BuildSoundTable(const cSystemData& systemData, const cDatabase& database);
// Start-up: opens the output and loads the sounds at the volume of the
// option's level. False when the device cannot be opened.
bool DS_Init(int seVolumeLevel);
// Start-up and the options: every slot at the volume of level 0..10.
void SetSeVolumeLevel(int level);

// The main-thread requests.
intptr_t OnPlaySeRequest(uintptr_t slot);
intptr_t OnBgmRequest(uintptr_t wParam, intptr_t lParam);
// The menus' cursor sound, played by the calling thread itself.
void PlayCursorSound(int input, int axes, int slot = 0);

// The options scene's BGM switch: stops or restarts the controller.
void ApplyBgmOption(bool bOn);

// Shutdown: the close handler stops the music; UnInitGame releases the
// sound output, then closes the music players. Like every change of the
// sound, each first brings a headless recording up to the game clock.
void StopMusic();
void ReleaseSounds();
void CloseMusic();

cMixer& GameMixer();
cMidiOut& GameMidiOut();
cSoundTable& GameSoundTable();
cBgm& GameBgm();
