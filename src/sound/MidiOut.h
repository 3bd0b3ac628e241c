#pragma once
// The MIDI output device: one synthesizer, rendered inside the mixer, and
// the streams that feed it timed events. Events are placed on the audio
// clock to the sample, so the music keeps time however the audio is pulled.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sound/MixerSource.h"

class cMidiNoticeQueue;
class cMidiStream;
class cMixer;
class cSynth;

class cMidiOut : public cMixerSource {
public:
    explicit cMidiOut(cMixer& mixer);
    ~cMidiOut() override;

    // Soundfonts to try, in order, the first time a stream is opened.
    void SetSoundfonts(std::vector<std::string> hostPaths);
    // Loads the synthesizer now (done by the first OpenStream otherwise).
    // False when no soundfont could be loaded: MIDI then plays silently.
    bool LoadSynth();
    bool HasSynth() const;

    // A new stream, stopped, that sends its notices to notices.
    std::unique_ptr<cMidiStream> OpenStream(std::shared_ptr<cMidiNoticeQueue> notices);

    void Mix(float* out, int frames) override;
    bool Settled() const override;

    cMixer& Mixer() { return m_Mixer; }

private:
    friend class cMidiStream;
    void Detach(cMidiStream* stream);  // mixer lock held

    cMixer& m_Mixer;
    std::mutex m_LoadMutex;
    bool m_bSynthTried = false;
    std::vector<std::string> m_aszSoundfont;
    std::unique_ptr<cSynth> m_pSynth;  // set under the mixer lock
    std::vector<cMidiStream*> m_apStream;
    std::vector<float> m_afRender;
};
