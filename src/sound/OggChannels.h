#pragma once
// The Ogg part of the music controller (its `m_Vox`): one Ogg player per
// channel and the channel now playing.
#include <memory>
#include <string>
#include <vector>

class cMixer;
class cOggPlayer;

class cOggChannels {
public:
    cOggChannels();
    ~cOggChannels();

    // Starts the part on mixer. Without one it cannot play: the error box
    // "oggの初期化に失敗！" is shown and false returned.
    bool Init(cMixer* mixer);
    bool Started() const { return m_pMixer != nullptr; }
    // Makes n players.
    void Channels(int n);
    // An empty name fails. Stops what plays, loads file into the channel's
    // player and starts it, looping endlessly or playing once.
    bool Play(int channel, const std::string& file, bool bLoop);
    // Stops the playing channel; none plays afterwards.
    void Stop();
    // Deletes the players.
    void UnInit();

    int PlayingChannel() const { return m_nPlaying; }

private:
    cMixer* m_pMixer = nullptr;
    std::vector<std::unique_ptr<cOggPlayer>> m_apVox;
    int m_nPlaying = -1;
};
