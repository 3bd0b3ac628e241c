/*
 * Keeps one Ogg player per channel on a single mixer and remembers which channel is playing, so
 * starting any channel first stops the previous one.
 */
#include "sound/OggChannels.h"

#include "core/Report.h"
#include "sound/OggPlayer.h"

cOggChannels::cOggChannels() = default;
cOggChannels::~cOggChannels() = default;

bool cOggChannels::Init(cMixer* mixer) {
    // Starting again drops the old players, so Channels must be called after each Init.
    UnInit();
    if (!mixer) {
        ErrorBox("oggの初期化に失敗！");
        return false;
    }
    m_pMixer = mixer;
    return true;
}

void cOggChannels::Channels(int n) {
    // The old players are destroyed first; without a mixer, no new ones are made.
    m_apVox.clear();
    if (!m_pMixer) return;
    for (int i = 0; i < n; ++i) m_apVox.push_back(std::make_unique<cOggPlayer>(*m_pMixer));
}

bool cOggChannels::Play(int channel, const std::string& file, bool bLoop) {
    if (file.empty()) return false;
    // Stop runs before the range check, so an out-of-range channel still stops whatever is
    // playing.
    Stop();
    if (channel < 0 || channel >= static_cast<int>(m_apVox.size())) return false;
    cOggPlayer& player = *m_apVox[static_cast<size_t>(channel)];
    if (!player.Load(file)) {
        m_nPlaying = -1;
        return false;
    }
    player.SetLoop(bLoop ? cOggPlayer::kLoopForever : 0);
    player.Play();
    m_nPlaying = channel;
    return true;
}

void cOggChannels::Stop() {
    if (m_nPlaying >= 0 && m_nPlaying < static_cast<int>(m_apVox.size()))
        m_apVox[static_cast<size_t>(m_nPlaying)]->Stop();
    m_nPlaying = -1;
}

void cOggChannels::UnInit() {
    m_apVox.clear();
    m_nPlaying = -1;
    m_pMixer = nullptr;
}
