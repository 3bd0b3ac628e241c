#pragma once
// The demo project's sound: sound effects synthesised here, a short title
// tune as a MIDI file and as an Ogg Vorbis version of it, and their names in
// the System data and the Sound and Bgm databases (Bgm 1 the Ogg Vorbis
// tune, 2 the MIDI one).
#include <filesystem>

class cDatabase;
class cSystemData;

// Writes DIR/wave/*.wav, DIR/bgm/Title.mid and DIR/bgm/Title.ogg. False
// (with a message on stderr) when a file cannot be written.
bool WriteDemoSound(const std::filesystem::path& root, cSystemData& systemData, cDatabase& database);
