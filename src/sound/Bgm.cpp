/*
 * Keeps an Ogg name, a MIDI name and a kind for each track, and plays a track on a channel with
 * the Ogg channels or a MIDI player, as its kind allows. Init builds the tables and sets the ready
 * flag. SetTrack rewrites one track's names and kind from a file's extension. PlayTrack picks the
 * player, records what the channel plays and stops the other player. Every public method except
 * the constructor takes the controller's lock, and the private MIDI helpers run only from methods
 * that already hold it.
 */
#include "sound/Bgm.h"

#include <algorithm>

#include "core/PathOps.h"
#include "core/Report.h"
#include "core/ShiftJis.h"
#include "sound/MidiPlayer.h"

namespace {

// The name fields hold 260 and 264 bytes with their terminator.
constexpr size_t kOggNameMax = 259;
constexpr size_t kMidNameMax = 263;

// The extension of the last path component; false when it has none.
bool Extension(const std::string& file, std::string& extension) {
    // Both separators count, and the later of the two marks where the last component begins. For
    // "bgm\\a.b/c" the slash comes last, so the dot belongs to a directory and the result is
    // false.
    const size_t backslash = SjisFindLast(file, '\\');
    const size_t slash = file.rfind('/');
    size_t separator = std::string::npos;
    if (backslash != std::string::npos) separator = backslash;
    if (slash != std::string::npos && (separator == std::string::npos || slash > separator)) separator = slash;
    const size_t dot = file.rfind('.');
    // A dot before the last separator belongs to a directory name. "file." gives true with an
    // empty extension.
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return false;
    extension = file.substr(dot + 1);
    return true;
}

// Rebuilds the table with exactly tracks entries, each cut to maxLength bytes. Names beyond tracks
// are dropped and missing ones are empty: with tracks 5 and three names, entries 3 and 4 are
// empty.
void StoreNames(cVector<std::string>& table, const std::vector<std::string>& names, int tracks, size_t maxLength) {
    table.clear();
    for (int i = 0; i < tracks; ++i)
        table.push_back(i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)].substr(0, maxLength) : "");
}

}  // namespace

const std::vector<std::string>& DefaultBgmOggNames() {
    static const std::vector<std::string> names = {"bgm\\Title.ogg", "bgm\\WorldMap.ogg", "bgm\\Challenge.ogg",
                                                   "bgm\\Option.ogg", "bgm\\Stage.ogg"};
    return names;
}

const std::vector<std::string>& DefaultBgmMidNames() {
    static const std::vector<std::string> names = {"bgm\\Title.mid", "bgm\\WorldMap.mid", "bgm\\Challenge.mid",
                                                   "bgm\\Option.mid", "bgm\\Stage.mid"};
    return names;
}

cBgm::cBgm(cMixer* mixer, cMidiOut* midiOut) : m_pMixer(mixer), m_pMidiOut(midiOut) {}

cBgm::~cBgm() { UnInit(); }

int cBgm::Init(int channels, const std::vector<std::string>& oggNames, const std::vector<std::string>& midNames,
               int tracks) {
    std::lock_guard lock(m_Mutex);
    // m_bInit is set before the Ogg part starts and m_bReady only after the tables exist, so a
    // failed start leaves the controller started but not ready.
    m_bInit = true;
    m_bReady = false;
    // A restart releases the previous Ogg channels and MIDI players. Clearing the current track
    // keeps the next PlayTrack from being skipped as a repeat.
    m_Vox.UnInit();
    m_aMidi.clear();
    m_nTrack = -1;
    if (!m_Vox.Init(m_pMixer)) {
        Report("m_Vox.Init失敗！");
        return 0;
    }
    // A count below 1 becomes 1, so the channel tables are never empty.
    channels = std::max(channels, 1);
    m_Vox.Channels(channels);
    m_aMidi.resize(static_cast<size_t>(channels));
    m_anPlaying.clear();
    m_anPlaying.resize(static_cast<size_t>(channels), BGM_PLAYING_NONE);
    // The same holds for tracks. Callers must pass track and channel indexes below these counts,
    // because the methods index the tables directly.
    tracks = std::max(tracks, 1);
    StoreNames(m_aszOgg, oggNames, tracks, kOggNameMax);
    StoreNames(m_aszMid, midNames, tracks, kMidNameMax);
    m_anKind.clear();
    m_anKind.resize(static_cast<size_t>(tracks), BGM_KIND_UNKNOWN);
    m_bReady = true;
    return 1;
}

int cBgm::SetTrack(int track, const std::string& file) {
    std::lock_guard lock(m_Mutex);
    if (!m_bInit) return 1;
    if (!m_bReady) return 0;
    std::string extension;
    // With no extension, both names are cleared and the kind becomes unknown.
    if (!Extension(file, extension)) {
        m_aszOgg[track].clear();
        m_aszMid[track].clear();
        m_anKind[track] = BGM_KIND_UNKNOWN;
        return 0;
    }
    // Exactly these spellings: a mixed-case extension is another extension.
    if (extension == "mid" || extension == "MID") {
        // MidiPlay accepts only the exact extension "mid", so the stored name is passed through
        // ReplaceExtension with that spelling. The Ogg name is left as it was.
        std::string name;
        ReplaceExtension(name, file, "mid");
        m_aszMid[track] = name.substr(0, kMidNameMax);
        m_anKind[track] = BGM_KIND_MIDI;
        return 1;
    }
    if (extension == "ogg" || extension == "OGG") {
        m_aszOgg[track] = file.substr(0, kOggNameMax);
        m_anKind[track] = BGM_KIND_OGG;
        return 1;
    }
    // Any other extension goes into both names with the kind unknown. PlayTrack then tries the Ogg
    // player with it, and MidiPlay rejects it for its extension.
    m_aszOgg[track] = file.substr(0, kOggNameMax);
    m_aszMid[track] = file.substr(0, kMidNameMax);
    m_anKind[track] = BGM_KIND_UNKNOWN;
    return 0;
}

int cBgm::PlayTrack(int channel, int track, bool bLoop, bool bPause, bool bForce) {
    std::lock_guard lock(m_Mutex);
    if (!m_bInit) return 1;
    if (!m_bReady) return 0;
    // A request for the track already current returns 1 and does nothing unless bForce is set.
    // OnBgmRequest always forces, so a new file for the same slot restarts the music.
    if (track == m_nTrack && !bForce) return 1;
    m_nTrack = track;
    const int kind = m_anKind[track];
    // For an unknown or Ogg kind, the Ogg player is tried first. If it starts, the MIDI players
    // stop; for an unknown kind with bPause they are only paused rather than rewound.
    if (kind == BGM_KIND_UNKNOWN || kind == BGM_KIND_OGG) {
        if (m_Vox.Play(channel, m_aszOgg[track], bLoop)) {
            m_anPlaying[channel] = BGM_PLAYING_OGG;
            MidiStopAll(kind == BGM_KIND_UNKNOWN && bPause);
            return 1;
        }
    }
    // This is reached when the Ogg attempt failed or was skipped. MidiPlay builds a new player for
    // the channel, and the Ogg channels are stopped.
    if (kind == BGM_KIND_UNKNOWN || kind == BGM_KIND_MIDI) {
        if (MidiPlay(channel, m_aszMid[track], bLoop)) {
            m_anPlaying[channel] = BGM_PLAYING_MIDI;
            m_Vox.Stop();
            return 1;
        }
    }
    // When neither player started, everything stops and the current track is forgotten, so the
    // same track can be asked for again without bForce.
    m_anPlaying[channel] = BGM_PLAYING_NONE;
    m_nTrack = -1;
    m_Vox.Stop();
    MidiStopAll(false);
    return 0;
}

void cBgm::StopAll() {
    std::lock_guard lock(m_Mutex);
    // Nothing is done unless the controller is ready. m_nTrack is kept, so a later unforced
    // PlayTrack of the same track returns 1 without playing it.
    if (!Ready()) return;
    MidiStopAll(false);
    m_Vox.Stop();
}

// The destructor also runs this, and running it twice leaves the same state.
void cBgm::UnInit() {
    std::lock_guard lock(m_Mutex);
    m_Vox.UnInit();
    m_aMidi.clear();
    m_bInit = false;
    m_bReady = false;
    m_nTrack = -1;
}

// The caller holds the lock. bPause true pauses each player; false stops and rewinds it, as
// cMidi::StopLocked does.
void cBgm::MidiStopAll(bool bPause) {
    for (auto& midi : m_aMidi)
        if (midi) midi->Stop(bPause);
}

bool cBgm::MidiPlay(int channel, const std::string& file, bool bLoop) {
    // Every existing player is paused and then destroyed, so at most one MIDI player exists across
    // all channels.
    MidiStopAll(true);
    for (auto& midi : m_aMidi) midi.reset();
    std::string extension;
    // Only the exact lower-case extension "mid" is played. A null MIDI output fails here, before
    // any player is made.
    if (!m_pMidiOut || !Extension(file, extension) || extension != "mid") return false;
    auto& slot = m_aMidi[channel];
    slot = std::make_unique<cMidi>(*m_pMidiOut, file);
    // A file that fails to load or open leaves its unloaded player in the slot, and Midi(channel)
    // then returns it.
    if (!slot->Loaded()) return false;
    slot->Play(bLoop);
    return true;
}

bool cBgm::Started() const {
    std::lock_guard lock(m_Mutex);
    return m_bInit;
}

int cBgm::Track() const {
    std::lock_guard lock(m_Mutex);
    return m_nTrack;
}

int cBgm::Kind(int track) const {
    std::lock_guard lock(m_Mutex);
    return Ready() ? m_anKind[track] : BGM_KIND_UNKNOWN;
}

int cBgm::Playing(int channel) const {
    std::lock_guard lock(m_Mutex);
    return Ready() ? m_anPlaying[channel] : BGM_PLAYING_NONE;
}

std::string cBgm::OggName(int track) const {
    std::lock_guard lock(m_Mutex);
    return Ready() ? m_aszOgg[track] : std::string();
}

std::string cBgm::MidName(int track) const {
    std::lock_guard lock(m_Mutex);
    return Ready() ? m_aszMid[track] : std::string();
}

cMidi* cBgm::Midi(int channel) {
    std::lock_guard lock(m_Mutex);
    // Only this accessor checks the channel with InRange; Kind, Playing, OggName and MidName index
    // directly.
    return Ready() && m_aMidi.InRange(channel) ? m_aMidi[channel].get() : nullptr;
}
