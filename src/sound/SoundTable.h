#pragma once
// The sound-effect slots: 0..16 the system sounds named by the System data,
// then slot 16 + n for record n (n >= 1) of the Sound database. The main
// thread plays slots on request, the game thread the menus' cursor sound;
// the table's lock keeps the two apart.
#include <cstdint>
#include <mutex>

#include "core/RangeFault.h"
#include "sound/SoundEffect.h"

class cMixer;
class cSystemData;
class cDatabase;

inline constexpr int kSoundSlotOfRecord = 16;  // slot = 16 + Sound record number
inline constexpr int kCursorSoundSlot = 0;

class cSoundTable {
public:
    // One description per slot: count 1, volume 0, flag 1.
    void Build(const cSystemData& systemData, const cDatabase& database);
    // Loads every slot not loaded yet with the common volume, or each
    // description's own volume where the common one is 0. mixer null: no
    // sound device, nothing is loaded.
    void LoadSounds(cMixer* mixer, int32_t volume);
    // A slot outside the table is a range fault (reported, the program asked
    // to close) and plays slot 0.
    void Play(long long slot);
    // The menus' cursor sound: once for a left/right input when axes has bit
    // 1, once for an up/down input when axes has bit 2 (a diagonal restarts
    // the same buffer, so one sound is heard).
    void PlayCursor(int input, int axes, long long slot);
    // The same volume on buffer 0 of every slot.
    void SetVolume(int32_t volume);
    void Release();

    size_t Size() const;
    int32_t Volume(long long slot) const;  // of buffer 0; 0 when not loaded
    bool Loaded(long long slot) const;
    bool Playing(long long slot) const;
    std::string FileName(long long slot) const;

private:
    mutable std::mutex m_Mutex;
    cVector<sSoundDesc> m_aDesc;
    cVector<cSound> m_aSound;
};
