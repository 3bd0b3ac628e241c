#pragma once
// `cBgm`: the music controller. Five music tracks (0 title, 1 world map,
// 2 challenge, 3 options, 4 stage), each with a name for the Ogg player and
// one for the MIDI player, played one at a time on a channel; the player is
// chosen by the file's extension. Guarded by its own lock: the main thread
// serves the music requests, the options scene restarts it from the game
// thread, and the MIDI notification threads run beside both.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/RangeFault.h"
#include "sound/OggChannels.h"

class cMidi;
class cMidiOut;
class cMixer;

enum eBgmKind { BGM_KIND_UNKNOWN = 0, BGM_KIND_OGG = 1, BGM_KIND_MIDI = 2 };
enum eBgmPlaying { BGM_PLAYING_NONE = 0, BGM_PLAYING_OGG = 1, BGM_PLAYING_MIDI = 2 };

inline constexpr int kBgmTracks = 5;
const std::vector<std::string>& DefaultBgmOggNames();
const std::vector<std::string>& DefaultBgmMidNames();

class cBgm {
public:
    // mixer null: the Ogg part cannot start; midiOut null: MIDI never plays.
    cBgm(cMixer* mixer, cMidiOut* midiOut);
    ~cBgm();

    // Marks the controller started, then starts the Ogg part; when that
    // fails ("m_Vox.Init失敗！" in the report) returns 0 and the started
    // controller refuses every request (result 0, nothing plays).
    int Init(int channels, const std::vector<std::string>& oggNames, const std::vector<std::string>& midNames,
             int tracks);
    // Names the track's file. Result 1 for an Ogg or MIDI name (and when the
    // controller is not started), 0 for another or no extension.
    int SetTrack(int track, const std::string& file);
    // 1 when the track plays (or nothing had to be done).
    int PlayTrack(int channel, int track, bool bLoop, bool bPause, bool bForce);
    void StopAll();
    void UnInit();

    bool Started() const;
    int Track() const;
    int Kind(int track) const;
    int Playing(int channel) const;
    std::string OggName(int track) const;
    std::string MidName(int track) const;
    // The channel's MIDI player (tests); null when there is none.
    cMidi* Midi(int channel);

private:
    void MidiStopAll(bool bPause);
    bool MidiPlay(int channel, const std::string& file, bool bLoop);
    bool Ready() const { return m_bInit && m_bReady; }

    mutable std::mutex m_Mutex;
    cMixer* m_pMixer;
    cMidiOut* m_pMidiOut;
    bool m_bInit = false;
    bool m_bReady = false;  // the Ogg part started and the tables exist
    cOggChannels m_Vox;
    cVector<std::unique_ptr<cMidi>> m_aMidi;
    cVector<std::string> m_aszOgg;
    cVector<std::string> m_aszMid;
    cVector<int> m_anKind;
    cVector<int> m_anPlaying;
    int m_nTrack = -1;
};
