/*
 * Wraps a FluidSynth instance loaded with one soundfont, so the mixer can send it MIDI messages
 * and pull rendered audio from it. Create makes the settings and the synth and routes FluidSynth's
 * log to the report. It returns null with a message at the first step that fails. sImpl owns both
 * handles and frees them on every path, the early returns included. The message methods turn
 * status bytes into FluidSynth calls, and Render writes straight into the caller's interleaved
 * buffer.
 */
#include "sound/Synth.h"

#include <fluidsynth.h>

#include <mutex>

#include "core/Report.h"

namespace {

// FluidSynth's own messages go to the report, not to the terminal; only
// its errors matter to a player.
void LogToReport(int level, const char* message, void*) {
    // Only the panic and error levels reach here, because the other levels are silenced.
    if (level <= FLUID_ERR) Report("fluidsynth: %s", message);
}

void RouteLogOnce() {
    // call_once sets the log routing once for the whole process, however many synths are made and
    // from whichever threads.
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_PANIC, LogToReport, nullptr);
        fluid_set_log_function(FLUID_ERR, LogToReport, nullptr);
        // A null function silences that level.
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    });
}

}  // namespace

struct cSynth::sImpl {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    ~sImpl() {
        // The synth is deleted before the settings it was made from.
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

cSynth::cSynth(std::unique_ptr<sImpl> impl) : m_pImpl(std::move(impl)) {}

cSynth::~cSynth() = default;

std::unique_ptr<cSynth> cSynth::Create(int rate, const std::string& soundfontPath, std::string& error) {
    RouteLogOnce();
    // If a later step returns null, impl's destructor frees whatever was already made.
    auto impl = std::make_unique<sImpl>();
    impl->settings = new_fluid_settings();
    if (!impl->settings) {
        error = "the synthesizer settings cannot be made";
        return nullptr;
    }
    // Rendered frames come out at the rate the caller passes in.
    fluid_settings_setnum(impl->settings, "synth.sample-rate", rate);
    // The mixer's lock already serialises every call.
    fluid_settings_setint(impl->settings, "synth.threadsafe-api", 0);
    // FluidSynth's default level leaves General MIDI banks far quieter than
    // the game's Ogg music and effects.
    fluid_settings_setnum(impl->settings, "synth.gain", 0.5);
    impl->synth = new_fluid_synth(impl->settings);
    if (!impl->synth) {
        error = "the synthesizer cannot be made";
        return nullptr;
    }
    // The nonzero last argument resets presets, so channels take their programs from the new font.
    if (fluid_synth_sfload(impl->synth, soundfontPath.c_str(), 1) == FLUID_FAILED) {
        error = "the soundfont cannot be loaded: " + soundfontPath;
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<cSynth>(new cSynth(std::move(impl)));
}

void cSynth::ShortMessage(uint8_t status, uint8_t data1, uint8_t data2) {
    fluid_synth_t* synth = m_pImpl->synth;
    const int channel = status & 0x0F;
    // Masked to 7 bits, so a stray high bit cannot act as a status byte.
    data1 &= 0x7F;
    data2 &= 0x7F;
    switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, channel, data1); break;
    case 0x90: fluid_synth_noteon(synth, channel, data1, data2); break;
    case 0xA0: fluid_synth_key_pressure(synth, channel, data1, data2); break;
    case 0xB0: fluid_synth_cc(synth, channel, data1, data2); break;
    case 0xC0: fluid_synth_program_change(synth, channel, data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth, channel, data1); break;
    // LSB and MSB join into 14 bits; 0x00 0x40 gives 8192, the centre.
    case 0xE0: fluid_synth_pitch_bend(synth, channel, data1 | (data2 << 7)); break;
    default: break;  // system messages, the End of Track among them
    }
}

void cSynth::SystemExclusive(const uint8_t* data, uint32_t length) {
    // FluidSynth takes the bytes between 0xF0 and 0xF7.
    if (length < 2 || data[0] != 0xF0) return;
    uint32_t body = length - 1;
    // The closing 0xF7 is optional: both F0 41 10 F7 and F0 41 10 pass the two bytes 41 10.
    if (data[length - 1] == 0xF7) --body;
    fluid_synth_sysex(m_pImpl->synth, reinterpret_cast<const char*>(data + 1), static_cast<int>(body), nullptr,
                      nullptr, nullptr, 0);
}

// -1 addresses every channel.
void cSynth::AllNotesOff() { fluid_synth_all_notes_off(m_pImpl->synth, -1); }

void cSynth::Reset() {
    fluid_synth_all_sounds_off(m_pImpl->synth, -1);
    // Sounds off cuts the voices at once, and then the system reset restores controllers and
    // programs.
    fluid_synth_system_reset(m_pImpl->synth);
}

void cSynth::Render(float* interleavedStereo, int frames) {
    // Left and right share one buffer at offsets 0 and 1 with stride 2, giving interleaved stereo.
    fluid_synth_write_float(m_pImpl->synth, frames, interleavedStereo, 0, 2, interleavedStereo, 1, 2);
}
