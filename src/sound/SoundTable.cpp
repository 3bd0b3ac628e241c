/*
 * Keeps one description and one cSound per slot. Build lays out the system sounds and then the
 * Sound database records, and LoadSounds loads each slot that is still unloaded from its
 * description. Every member takes m_Mutex, so calls from the main and game threads run one at a
 * time.
 */
#include "sound/SoundTable.h"

#include "data/Database.h"
#include "data/SystemData.h"
#include "sound/Volume.h"

namespace {
constexpr size_t kFileNameMax = 259;  // the description holds 260 bytes with the terminator

sSoundDesc Description(const std::string& file) {
    sSoundDesc desc;
    // Longer names are cut; a 300-byte name keeps its first 259 bytes.
    desc.szFileName = file.substr(0, kFileNameMax);
    return desc;
}
}  // namespace

void cSoundTable::Build(const cSystemData& systemData, const cDatabase& database) {
    std::lock_guard lock(m_Mutex);
    m_aDesc.clear();
    // A system entry missing from the System data gets an empty name, so later slots keep their
    // numbers.
    for (int i = 0; i < kSystemSoundCount; ++i)
        m_aDesc.push_back(Description(systemData.m_aszSystemSound.InRange(i) ? systemData.m_aszSystemSound[i] : ""));
    // Record 0 is skipped, so record n lands at kSystemSoundCount + n - 1.
    for (size_t n = 1; n < database.m_aSound.size(); ++n)
        m_aDesc.push_back(Description(database.m_aSound[static_cast<long long>(n)].m_szFile));
    // The sounds are dropped and recreated empty, so every slot is unloaded after Build.
    m_aSound.clear();
    m_aSound.resize(m_aDesc.size());
}

void cSoundTable::LoadSounds(cMixer* mixer, int32_t volume) {
    std::lock_guard lock(m_Mutex);
    for (size_t i = 0; i < m_aSound.size(); ++i) {
        cSound& sound = m_aSound.Items()[i];
        const sSoundDesc& desc = m_aDesc.Items()[i];
        // A loaded slot keeps its buffers and volume, so a repeated call only fills slots that are
        // still unloaded, such as ones that failed.
        if (sound.Loaded()) continue;
        LoadSound(mixer, sound, desc.szFileName, desc.nCount, volume != 0 ? volume : desc.nVolume);
    }
}

void cSoundTable::Play(long long slot) {
    std::lock_guard lock(m_Mutex);
    // With an empty table nothing plays and the slot is not looked up.
    if (m_aSound.empty()) return;
    PlaySound(m_aSound[slot], 0);
}

void cSoundTable::PlayCursor(int input, int axes, long long slot) {
    std::lock_guard lock(m_Mutex);
    if (m_aSound.empty()) return;
    // Input bits 1|2 are tested for the horizontal axis and bits 4|8 for the vertical one; both
    // may fire in one call.
    if ((axes & 1) && (input & (1 | 2))) PlaySound(m_aSound[slot], 0);
    if ((axes & 2) && (input & (4 | 8))) PlaySound(m_aSound[slot], 0);
}

void cSoundTable::SetVolume(int32_t volume) {
    std::lock_guard lock(m_Mutex);
    // Only buffer 0 changes, and duplicates keep their volume; unloaded slots fail
    // SetSoundVolume's buffer check and stay as they are.
    for (cSound& sound : m_aSound) SetSoundVolume(sound, 0, volume, false);
}

void cSoundTable::Release() {
    std::lock_guard lock(m_Mutex);
    for (cSound& sound : m_aSound) ReleaseSound(sound);
}

size_t cSoundTable::Size() const {
    std::lock_guard lock(m_Mutex);
    return m_aSound.size();
}

int32_t cSoundTable::Volume(long long slot) const {
    std::lock_guard lock(m_Mutex);
    const cSound& sound = m_aSound[slot];
    return sound.Loaded() ? sound.m_apBuffer[0]->Volume() : 0;
}

bool cSoundTable::Loaded(long long slot) const {
    std::lock_guard lock(m_Mutex);
    return m_aSound[slot].Loaded();
}

bool cSoundTable::Playing(long long slot) const {
    std::lock_guard lock(m_Mutex);
    const cSound& sound = m_aSound[slot];
    // True while any buffer of the rotation still sounds.
    for (const auto& buffer : sound.m_apBuffer)
        if (buffer->IsPlaying()) return true;
    return false;
}

std::string cSoundTable::FileName(long long slot) const {
    std::lock_guard lock(m_Mutex);
    return m_aDesc[slot].szFileName;
}
