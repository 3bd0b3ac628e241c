// The sound's share of one core at 44.1 kHz: the mixer with 32 sound-effect
// voices, the MIDI synthesizer playing a busy song, an Ogg Vorbis stream,
// and all three together, rendered in device-sized blocks. The counter
// core_share is the processor time spent per second of sound (goal: under
// 0.05).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>

#include "sound/MidiOut.h"
#include "sound/MidiPlayer.h"
#include "sound/Mixer.h"
#include "sound/OggPlayer.h"
#include "sound/SmfWriter.h"
#include "sound/SoundEffect.h"
#include "sound/VorbisEncoder.h"
#include "sound/WavWriter.h"

namespace fs = std::filesystem;

namespace {

// Used as the mixer's rate and as the number of frames in one rendered second.
constexpr int kRate = 44100;
// Each Render call fills this many stereo frames, so the block buffer holds twice as many floats.
constexpr int kDeviceBlock = 512;  // the device block of the player

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Sixteen bars at 140 a minute: held piano chords, an eighth-note melody,
// a bass line and sixteenth-note drums, about twenty notes sounding at once.
std::vector<uint8_t> BusySong() {
    cSmfTrack track;
    // A tempo of 428,571 microseconds a quarter note is 60,000,000 / 140, the stated 140 a minute.
    track.Tempo(0, 428571).Program(0, 0, 0).Program(0, 1, 73).Program(0, 2, 33);
    const int roots[] = {48, 45, 41, 43};
    // Holds the ticks since the last event: std::exchange gives them to the first event at a
    // moment and resets them, so later events at the same moment get a delta of 0.
    uint32_t pending = 0;
    for (int bar = 0; bar < 16; ++bar) {
        const int root = roots[bar % 4];
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
            if (sixteenth == 0)
                for (int key : {root + 12, root + 16, root + 19}) track.NoteOn(std::exchange(pending, 0), 0, key, 80);
            // Key root + 24 + (sixteenth × 5) % 12; at sixteenth 2 that is root + 34. The note-off
            // at the next odd sixteenth recomputes the same key from sixteenth − 1, 240 ticks
            // later, which makes an eighth note.
            if (sixteenth % 2 == 0) track.NoteOn(std::exchange(pending, 0), 1, root + 24 + (sixteenth * 5) % 12, 90);
            if (sixteenth % 4 == 0) track.NoteOn(std::exchange(pending, 0), 2, root - 12, 100);
            track.NoteOn(std::exchange(pending, 0), 9, 42, 70);
            // These take a delta of 0 directly, because the hi-hat note just before has already
            // consumed the pending ticks.
            if (sixteenth % 8 == 0) track.NoteOn(0, 9, 36, 110);
            if (sixteenth % 8 == 4) track.NoteOn(0, 9, 38, 100);
            // At 480 ticks a quarter note, a sixteenth is 120 ticks.
            pending += 120;
            if (sixteenth % 2 == 1) track.NoteOff(std::exchange(pending, 0), 1, root + 24 + ((sixteenth - 1) * 5) % 12);
            if (sixteenth == 15)
                for (int key : {root + 12, root + 16, root + 19}) track.NoteOff(std::exchange(pending, 0), 0, key);
        }
    }
    track.EndOfTrack(pending);
    return BuildSmf(0, 480, {track});
}

// Returns interleaved stereo, two frames' worth of floats per frame: sines at 220 and 331 Hz, peak
// at most 0.5, with the right channel at 0.8 of the left.
std::vector<float> Music(size_t frames) {
    std::vector<float> stereo;
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        const double v = 0.3 * std::sin(2 * std::numbers::pi * 220 * t) + 0.2 * std::sin(2 * std::numbers::pi * 331 * t);
        stereo.push_back(float(v));
        stereo.push_back(float(v * 0.8));
    }
    return stereo;
}

struct sScene {
    // The steady clock's count makes the folder name different for each scene.
    fs::path folder = fs::temp_directory_path() / ("t4-sound-bench-" + std::to_string(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    cMixer mixer{kRate};
    // Declared after the mixer, which it takes by reference, so the mixer is built first.
    cMidiOut midiOut{mixer};
    std::vector<cSound> sounds;
    std::unique_ptr<cMidi> midi;
    std::unique_ptr<cOggPlayer> ogg;

    sScene(bool voices, bool synth, bool stream) {
        fs::create_directories(folder);
        if (voices) {
            // Effects at the old primary rate, so every voice also resamples.
            std::vector<int16_t> samples;
            // One second of a decaying sine at 22,050 Hz, peaking at 8,000.
            for (int i = 0; i < 22050; ++i) samples.push_back(int16_t(8000 * std::sin(i * 0.07) * std::exp(-i / 8000.0)));
            WriteFile(folder / "effect.wav", BuildWav16(samples, 1, 22050));
            sounds.resize(32);
            for (size_t i = 0; i < sounds.size(); ++i) {
                LoadSound(&mixer, sounds[i], (folder / "effect.wav").string(), 1, -300);
                // Voice i starts at sample i × 500, so the 32 voices sit at different points of
                // the same sound.
                sounds[i].m_apBuffer[0]->SetCurrentPosition(i * 500);
                sounds[i].m_apBuffer[0]->Play(true);
            }
        }
        if (synth) {
            midiOut.SetSoundfonts({"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"});
            WriteFile(folder / "song.mid", BusySong());
            midi = std::make_unique<cMidi>(midiOut, (folder / "song.mid").string());
            midi->Play(true);
        }
        if (stream) {
            // Four seconds of music, set to loop forever so the stream keeps playing however long
            // the timing runs.
            WriteFile(folder / "music.ogg", EncodeVorbis(Music(kRate * 4), 2, kRate, 0.4f));
            ogg = std::make_unique<cOggPlayer>(mixer);
            ogg->Load((folder / "music.ogg").string());
            ogg->SetLoop(cOggPlayer::kLoopForever);
            ogg->Play();
        }
    }
    ~sScene() {
        // The players and sounds are released before remove_all deletes the files they were loaded
        // from.
        midi.reset();
        ogg.reset();
        sounds.clear();
        fs::remove_all(folder);
    }
};

void RenderOneSecond(benchmark::State& state, bool voices, bool synth, bool stream) {
    sScene scene(voices, synth, stream);
    std::vector<float> block(kDeviceBlock * 2);
    for (auto _ : state) {
        // 44,100 / 512 is not whole, so this makes 87 calls, or 44,544 frames, slightly more than
        // one second.
        for (int done = 0; done < kRate; done += kDeviceBlock) scene.mixer.Render(block.data(), kDeviceBlock);
        benchmark::DoNotOptimize(block.data());
    }
    // Seconds of processor time per second of sound.
    state.counters["core_share"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// Process CPU time counts every thread of the process, not only the one calling Render.
BENCHMARK_CAPTURE(RenderOneSecond, voices32, true, false, false)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(RenderOneSecond, midi_synth, false, true, false)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(RenderOneSecond, ogg_stream, false, false, true)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(RenderOneSecond, all_together, true, true, true)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
