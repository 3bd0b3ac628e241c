/*
 * Builds every sound file of the demo project and enters their names in the System data and the
 * Sound and Bgm databases. Effects() lists each effect as gliding tone or noise segments,
 * Synthesise turns a segment list into 16-bit mono samples at 22050 Hz, and WriteDemoSound writes
 * them as WAV files. The first kSystemEffects effects fill the System sound slots in order, and
 * the rest become Sound records. Tune() gives the title tune once, as notes measured in half
 * beats. TuneAsMidi writes those notes as a format-1 SMF, and TuneAsPcm renders them to
 * interleaved stereo floats for the Vorbis encoder, so both files play the same notes at 140 beats
 * a minute.
 */
#include "DemoSound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "ToolFiles.h"
#include "data/Database.h"
#include "data/SystemData.h"
#include "sound/SmfWriter.h"
#include "sound/VorbisEncoder.h"
#include "sound/WavWriter.h"

namespace {

constexpr double kPi = std::numbers::pi;

// ---- Sound effects -------------------------------------------------------

constexpr int kEffectRate = 22050;

enum eWave { SINE, SQUARE, NOISE };

// One stretch of an effect: a tone gliding from f0 to f1 Hz, fading out.
struct sSegment {
    // Start and end frequency in Hz; the pitch moves linearly between them across the segment.
    // Noise segments leave the sound unaffected by them, so they use 0.
    double f0, f1;
    // Length in milliseconds, truncated to whole frames: 40 ms at 22050 Hz gives 882 frames.
    int ms;
    eWave wave;
    // Peak scale from 0 to 1, applied before the 32767 full-scale factor.
    double volume;
};

struct sEffect {
    const char* file;  // under "wave\"
    std::vector<sSegment> segments;
};

// Concatenates the segments' samples. The phase carries over from one segment into the next, so a
// pitch step (decide.wav goes from 660 to 990 Hz) does not jump the waveform, while the envelope
// restarts at each segment. The noise generator starts from the same fixed value on every call, so
// each noise effect comes out identical on every run.
std::vector<int16_t> Synthesise(const std::vector<sSegment>& segments) {
    std::vector<int16_t> samples;
    uint32_t noise = 0x1234567;
    double phase = 0;
    for (const sSegment& s : segments) {
        const int frames = s.ms * kEffectRate / 1000;
        for (int i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / frames;
            // Phase is counted in cycles and advanced by the current frequency over the rate; at
            // 880 Hz that is about 0.0399 of a cycle per frame.
            phase += (s.f0 + (s.f1 - s.f0) * t) / kEffectRate;
            double value;
            if (s.wave == NOISE) {
                // A linear congruential step; bits 16..30 give 0..32767, which the next line
                // scales to about -1..1.
                noise = noise * 1103515245u + 12345u;
                value = static_cast<double>((noise >> 16) & 0x7FFF) / 16384.0 - 1.0;
            } else if (s.wave == SQUARE) {
                // Square wave at ±0.6 rather than ±1, high for the first half of each cycle.
                value = std::fmod(phase, 1.0) < 0.5 ? 0.6 : -0.6;
            } else {
                value = std::sin(2 * kPi * phase);
            }
            // A 2 ms attack, then a fade to nothing at the segment's end.
            const double envelope = std::min(1.0, i / (0.002 * kEffectRate)) * (1.0 - t) * (1.0 - t);
            // The attack lasts 44.1 frames (0.002 s at 22050 Hz), and the (1 - t) squared fade is
            // down to half by t ≈ 0.29. The largest product, volume 0.7 at full scale, stays
            // within int16.
            samples.push_back(static_cast<int16_t>(std::lround(value * envelope * s.volume * 32767)));
        }
    }
    return samples;
}

// The effects in file order. The order matters, because WriteDemoSound sends the first
// kSystemEffects of them to System sound slots by position and the rest to Sound records; the 17
// entries from cursor.wav to register.wav come before coin.wav and explosion.wav.
const std::vector<sEffect>& Effects() {
    static const std::vector<sEffect> effects = {
        {"cursor.wav", {{880, 880, 40, SQUARE, 0.5}}},
        {"decide.wav", {{660, 660, 50, SQUARE, 0.5}, {990, 990, 90, SQUARE, 0.5}}},
        {"cancel.wav", {{700, 300, 120, SQUARE, 0.5}}},
        {"buzzer.wav", {{110, 110, 200, SQUARE, 0.6}}},
        {"pause.wav", {{523, 523, 60, SINE, 0.7}, {784, 784, 100, SINE, 0.7}}},
        {"save.wav", {{523, 523, 60, SINE, 0.7}, {659, 659, 60, SINE, 0.7}, {784, 784, 120, SINE, 0.7}}},
        {"ranking.wav", {{1000, 1000, 60, SINE, 0.7}}},
        {"hit.wav", {{0, 0, 80, NOISE, 0.6}}},
        {"miss.wav", {{600, 100, 500, SQUARE, 0.5}}},
        {"defeat.wav", {{0, 0, 150, NOISE, 0.5}, {200, 80, 100, SQUARE, 0.4}}},
        {"jump.wav", {{300, 900, 150, SQUARE, 0.4}}},
        {"message.wav", {{1200, 1200, 30, SINE, 0.6}}},
        {"close.wav", {{900, 900, 30, SINE, 0.6}}},
        {"timer.wav", {{1500, 1500, 60, SQUARE, 0.4}}},
        {"clear.wav", {{523, 523, 100, SQUARE, 0.5}, {659, 659, 100, SQUARE, 0.5}, {784, 784, 100, SQUARE, 0.5},
                       {1047, 1047, 300, SQUARE, 0.5}}},
        {"extra.wav", {{784, 784, 60, SINE, 0.7}, {1047, 1047, 60, SINE, 0.7}, {1319, 1319, 160, SINE, 0.7}}},
        {"register.wav", {{1319, 1319, 80, SINE, 0.7}}},
        {"coin.wav", {{988, 988, 60, SQUARE, 0.4}, {1319, 1319, 200, SQUARE, 0.4}}},
        {"explosion.wav", {{0, 0, 400, NOISE, 0.7}}},
    };
    return effects;
}

// The System data's 17 system sounds are the first 17 effects, in slot order.
constexpr int kSystemEffects = kSystemSoundCount;
// Names of the Sound records, one for each effect after the system ones and in the same order, so
// coin.wav is named "coin" and explosion.wav "explosion".
const char* const kRecordNames[] = {"coin", "explosion"};

// ---- Title tune ------------------------------------------------------------

constexpr int kDivision = 480;
// Microseconds per quarter note, as SMF tempo is given: 60,000,000 / 140 ≈ 428571.
constexpr uint32_t kTempo = 428571;     // 140 quarter notes a minute
constexpr int kMusicRate = 44100;
constexpr int kFramesPerBeat = 18900;   // 44100 * 60 / 140
constexpr int kBeats = 32;              // eight bars of four

struct sNote {
    int start;   // in half beats
    int length;  // in half beats
    int key;
    int channel;  // 0 melody, 1 bass
};

// Each melody bar sums to eight half beats (for example 3 + 1 + 4), so bar b starts at half beat
// 8b and the tune fills the 64 half beats of kBeats. A rest only moves the position. The bass
// plays each bar's root at half beat 8b and its fifth, seven semitones up, at 8b + 4.
std::vector<sNote> Tune() {
    std::vector<sNote> notes;
    // Melody: (key, half beats) per bar; key 0 is a rest.
    const std::vector<std::vector<std::pair<int, int>>> bars = {
        {{76, 2}, {79, 2}, {84, 2}, {79, 2}}, {{81, 3}, {79, 1}, {76, 4}},
        {{77, 2}, {81, 2}, {86, 2}, {81, 2}}, {{79, 6}, {0, 2}},
        {{76, 2}, {79, 2}, {84, 2}, {88, 2}}, {{86, 3}, {84, 1}, {81, 4}},
        {{83, 2}, {86, 2}, {79, 2}, {83, 2}}, {{84, 6}, {0, 2}},
    };
    int at = 0;
    for (const auto& bar : bars)
        for (auto [key, length] : bar) {
            if (key != 0) notes.push_back({at, length, key, 0});
            at += length;
        }
    // Bass: root and fifth, a half note each.
    const int roots[] = {48, 45, 41, 43, 48, 41, 43, 48};
    for (int bar = 0; bar < 8; ++bar) {
        notes.push_back({bar * 8, 4, roots[bar], 1});
        notes.push_back({bar * 8 + 4, 4, roots[bar] + 7, 1});
    }
    return notes;
}

// Each note becomes an on event at start × 240 ticks and an off event 20 ticks before its end. A
// note of 2 half beats at 0 therefore sounds from tick 0 to 460, and a repeated key is struck
// again. Events are written as deltas from the previous event, and each track is padded to end at
// 32 × 480 = 15360 ticks.
std::vector<uint8_t> TuneAsMidi(const std::vector<sNote>& notes) {
    struct sTimed {
        int tick;
        bool on;
        sNote note;
    };
    cSmfTrack conductor;
    // Meta type 0x03 is the SMF track name.
    conductor.Meta(0, 0x03, {'T', 'i', 't', 'l', 'e'}).Tempo(0, kTempo).EndOfTrack(kBeats * kDivision);
    std::vector<cSmfTrack> tracks = {conductor};
    const int programs[] = {11, 33};  // vibraphone, electric bass
    for (int channel = 0; channel < 2; ++channel) {
        std::vector<sTimed> events;
        for (const sNote& n : notes) {
            if (n.channel != channel) continue;
            events.push_back({n.start * kDivision / 2, true, n});
            events.push_back({(n.start + n.length) * kDivision / 2 - 20, false, n});
        }
        // The sort is stable, so events on the same tick keep their order. Offs fall 20 ticks
        // short of a multiple of 240 and ons fall on one, so an off never shares a tick with an
        // on.
        std::stable_sort(events.begin(), events.end(), [](const sTimed& a, const sTimed& b) { return a.tick < b.tick; });
        cSmfTrack track;
        track.Program(0, channel, programs[channel]);
        int last = 0;
        for (const sTimed& e : events) {
            // After the sort, ticks never decrease, so the delta is never negative.
            const uint32_t delta = static_cast<uint32_t>(e.tick - last);
            if (e.on)
                track.NoteOn(delta, channel, e.note.key, channel == 0 ? 96 : 100);
            else
                track.NoteOff(delta, channel, e.note.key);
            last = e.tick;
        }
        // Pads every track to 15360 ticks. For the bass, whose last fifth ends on the final half
        // beat, the off falls at 15340 and this delta is 20; for the melody it is 500.
        track.EndOfTrack(static_cast<uint32_t>(kBeats * kDivision - last));
        tracks.push_back(track);
    }
    return BuildSmf(1, kDivision, tracks);
}

// The same tune played by a small additive synthesizer. The piece is exactly
// eight bars long and what rings past the end is folded back onto its start,
// so it loops without a seam.
std::vector<float> TuneAsPcm(const std::vector<sNote>& notes) {
    // 32 beats of 18900 frames each: 604800 frames, about 13.7 s.
    const size_t frames = static_cast<size_t>(kBeats) * kFramesPerBeat;
    std::vector<float> stereo(frames * 2, 0.0f);
    for (const sNote& n : notes) {
        // Equal temperament from MIDI key 69 = 440 Hz; key 76 gives about 659 Hz.
        const double frequency = 440.0 * std::pow(2.0, (n.key - 69) / 12.0);
        // A half beat is 9450 frames, so half beat 4 starts at frame 37800.
        const size_t start = static_cast<size_t>(n.start) * kFramesPerBeat / 2;
        const size_t held = static_cast<size_t>(n.length) * kFramesPerBeat / 2;
        // Each note rings 0.1 s (4410 frames) past its written length, fading linearly to zero
        // over that time.
        const size_t release = kMusicRate / 10;
        const double pan = n.channel == 0 ? 0.6 : 0.5;  // share of the right channel
        for (size_t i = 0; i < held + release; ++i) {
            const double t = static_cast<double>(i) / kMusicRate;
            // A 10 ms attack, then exponential decay: 2.5 per second for the melody, faster than
            // the bass at 1.5.
            double envelope = std::min(1.0, t / 0.01) * std::exp(-t * (n.channel == 0 ? 2.5 : 1.5));
            if (i >= held) envelope *= 1.0 - static_cast<double>(i - held) / release;
            // The phase restarts at every note, because t counts from the note's own start.
            const double phase = 2 * kPi * frequency * t;
            const double value = n.channel == 0 ? std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase)
                                                : std::sin(phase) + 0.3 * std::sin(3 * phase);
            const double level = (n.channel == 0 ? 0.22 : 0.28) * envelope * value;
            // Frames past the end wrap to the start. For example, the last bass fifth holds until
            // exactly frame 604800, so its release lands in frames 0..4409.
            const size_t frame = (start + i) % frames;
            // Stereo is interleaved left then right. At pan 0.5 both sides get the plain level; at
            // 0.6 the right gets 1.2 times it and the left 0.8. Notes are summed with no limiting.
            stereo[2 * frame] += static_cast<float>(level * (1.0 - pan) * 2);
            stereo[2 * frame + 1] += static_cast<float>(level * pan * 2);
        }
    }
    return stereo;
}

// Joins with a backslash, the separator the stored names use, giving names such as
// wave\cursor.wav.
std::string Stored(const char* folder, const std::string& file) { return std::string(folder) + "\\" + file; }

}  // namespace

// Every write sits behind ok &&, so the first failed write skips all later file writes. The System
// slots and the Sound and Bgm records are still filled in either way.
bool WriteDemoSound(const std::filesystem::path& root, cSystemData& systemData, cDatabase& database) {
    bool ok = true;
    const std::vector<sEffect>& effects = Effects();
    for (size_t i = 0; i < effects.size(); ++i) {
        const sEffect& effect = effects[i];
        ok = ok && WriteHostFile(root / "wave" / effect.file, BuildWav16(Synthesise(effect.segments), 1, kEffectRate));
        // Effect i below the system count fills System sound slot i; each later effect is appended
        // as the next Sound record.
        if (static_cast<int>(i) < kSystemEffects) {
            systemData.m_aszSystemSound[static_cast<long long>(i)] = Stored("wave", effect.file);
        } else {
            cDbSound& record = database.m_aSound.emplace_back();
            record.m_szName = kRecordNames[i - kSystemEffects];
            record.m_szFile = Stored("wave", effect.file);
        }
    }

    const std::vector<sNote> notes = Tune();
    ok = ok && WriteHostFile(root / "bgm" / "Title.mid", TuneAsMidi(notes));
    // Two channels at 44100 Hz. An empty result from the encoder counts as a failure.
    const std::vector<uint8_t> ogg = EncodeVorbis(TuneAsPcm(notes), 2, kMusicRate, 0.2f);
    ok = ok && !ogg.empty() && WriteHostFile(root / "bgm" / "Title.ogg", ogg);

    // The title scene's music: Bgm record 1, looping.
    cDbBgm& title = database.m_aBgm.emplace_back();
    title.m_szName = "Title";
    title.m_szFile = "bgm\\Title.ogg";
    // The zero-based index of the record just added. It is taken before the MIDI record is
    // appended, so it points at the Ogg tune.
    systemData.m_anSceneBgm[0] = static_cast<int32_t>(database.m_aBgm.size() - 1);
    systemData.m_abSceneBgmLoop[0] = 1;
    // The same tune on the MIDI synthesizer, Bgm record 2, for stages that
    // switch their music.
    cDbBgm& midi = database.m_aBgm.emplace_back();
    midi.m_szName = "Title (MIDI)";
    midi.m_szFile = "bgm\\Title.mid";

    if (!ok) std::fprintf(stderr, "t4tool demo: cannot write the sound files into %s\n", root.string().c_str());
    return ok;
}
