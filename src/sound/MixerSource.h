#pragma once
// Something the mixer renders besides the sound-effect voices: a music
// stream or the MIDI synthesizer.

class cMixerSource {
public:
    virtual ~cMixerSource() = default;
    // Adds frames of interleaved stereo samples into out. Runs with the
    // mixer's lock held, so it sees no command half done.
    virtual void Mix(float* out, int frames) = 0;
    // False while the source waits for work it asked another thread to do
    // (a MIDI player refilling its stream). Offline rendering waits for it
    // between blocks, so what is heard does not depend on thread timing.
    virtual bool Settled() const { return true; }
};
