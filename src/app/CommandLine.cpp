/*
 * Turns the player's argument list into an sCommandLine and supplies the usage text.
 * ParseCommandLine walks the arguments once, left to right. Options that take a value consume the
 * next argument through the value lambda, and numeric ones go through ParseNumber with a lower
 * bound. File and folder options are made absolute against the current folder while parsing. After
 * the walk, combinations that exclude each other are rejected. Any error ends the parse with
 * nullopt and a one-line message in error.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>

namespace {
// Accepts only a whole decimal integer, because from_chars must consume every character. So "12x",
// "" and "+5" fail (from_chars takes no leading plus), and so does a value beyond the range of
// long long.
bool ParseNumber(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// A file named on the command line belongs to the caller's folder, not to
// the project's that the player changes into.
std::string CallerPath(const std::string& file) {
    std::error_code failed;
    // The error_code overload does not throw; when absolute fails, the name is kept as typed.
    const std::string path = std::filesystem::absolute(file, failed).string();
    return failed ? file : path;
}
}  // namespace

const char* UsageText() {
    return "usage: t4player [options] [stage-or-replay-file]\n"
           "  --project DIR   play the project in DIR (default: the current folder, or else the\n"
           "                  nearest folder above the file named that holds a project)\n"
           "  --window        play in a window\n"
           "  --fullscreen    play full screen\n"
           "  --scale N       window size N times 640 x 480\n"
           "  --headless      no window and no audio; frames run unpaced on a simulated clock\n"
           "  --frames N      stop after N frames\n"
           "  --mute          no sound output\n"
           "  --soundfont FILE  the General MIDI soundfont for MIDI music\n"
           "  --audio-out FILE  with --headless: record the sound into a WAV file\n"
           "  --screenshot FILE  write the last presented frame as a PNG file at exit\n"
           "  --input FILE    scripted key changes, one per line: FRAME KEY down|up\n"
           "  --input-log FILE  write player 1's input word of every frame (tests)\n"
           "  --seed N        the random seed of every stage start instead of the clock\n"
           "  --hash-log FILE   a hash of the stage's state per frame of play\n"
           "  --state-log FILE  the stage's objects as JSON per frame of play\n"
           "  --user-dir DIR  write user_data/ and the report under DIR (default: the project folder,\n"
           "                  or $XDG_DATA_HOME/t4player/<project folder name>/ when it cannot be written)\n"
           "  --help          show this text\n"
           "  --version       show the version\n";
}

std::optional<sCommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    sCommandLine options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as this option's value and moves i past it, so the value is
        // never read as an option itself; "--project --window" sets projectDir to "--window". At
        // the end of the list it sets error and yields null.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string("option ") + name + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // Rejects text that is not a number, and any value below minimum, with the same message;
        // upper limits are left to the callers. For example, "--scale 0" fails here because its
        // minimum is 1.
        auto number = [&](const char* name, long long minimum, long long& out) {
            const std::string* text = value(name);
            if (!text) return false;
            if (!ParseNumber(*text, out) || out < minimum) {
                error = std::string("option ") + name + ": not a valid number: " + *text;
                return false;
            }
            return true;
        };
        if (arg == "--project") {
            const std::string* dir = value("--project");
            if (!dir) return std::nullopt;
            options.projectDir = *dir;
        } else if (arg == "--window") {
            options.bWindow = true;
        } else if (arg == "--fullscreen") {
            options.bFullscreen = true;
        } else if (arg == "--scale") {
            long long scale = 0;
            if (!number("--scale", 1, scale)) return std::nullopt;
            // The accepted range is 1 to 16. nScale stays 0 unless --scale is given, so 0 keeps
            // meaning "as the settings say".
            if (scale > 16) {
                error = "option --scale: at most 16";
                return std::nullopt;
            }
            options.nScale = static_cast<int>(scale);
        } else if (arg == "--headless") {
            options.bHeadless = true;
        } else if (arg == "--frames") {
            // The minimum is 0, so "--frames 0" is accepted, while the default of -1 (no limit)
            // cannot be given on the command line.
            if (!number("--frames", 0, options.nFrames)) return std::nullopt;
        } else if (arg == "--mute") {
            options.bMute = true;
        } else if (arg == "--soundfont" || arg == "--audio-out") {
            const std::string* file = value(arg.c_str());
            if (!file) return std::nullopt;
            // Files named here belong to the caller's folder, not the project's
            // that the player changes into.
            std::error_code failed;
            const std::string path = std::filesystem::absolute(*file, failed).string();
            (arg == "--soundfont" ? options.soundfont : options.audioOut) = failed ? *file : path;
        } else if (arg == "--seed") {
            long long seed = 0;
            if (!number("--seed", 0, seed)) return std::nullopt;
            // The seed must fit in 32 bits: 4294967295 is accepted and 4294967296 is rejected. The
            // optional stays empty only when --seed is absent, so even a seed of 0 is a fixed
            // seed.
            if (seed > 0xFFFFFFFFll) {
                error = "option --seed: at most 4294967295";
                return std::nullopt;
            }
            options.seed = static_cast<uint32_t>(seed);
        } else if (arg == "--screenshot" || arg == "--input" || arg == "--input-log" || arg == "--hash-log" ||
                   arg == "--state-log") {
            const std::string* file = value(arg.c_str());
            if (!file) return std::nullopt;
            // One branch serves all five file options; the conditional chain picks the field by
            // the option's name.
            std::string& target = arg == "--screenshot" ? options.screenshotPath
                                  : arg == "--input"    ? options.inputScript
                                  : arg == "--input-log" ? options.inputLog
                                  : arg == "--hash-log"  ? options.hashLog
                                                         : options.stateLog;
            target = CallerPath(*file);
        } else if (arg == "--user-dir") {
            const std::string* dir = value("--user-dir");
            if (!dir) return std::nullopt;
            options.userDir = CallerPath(*dir);
        } else if (arg == "--help" || arg == "-h") {
            options.bHelp = true;
        } else if (arg == "--version") {
            options.bVersion = true;
        } else if (arg == "--") {
            // Only the one argument after "--" is taken as the play file, even if it starts with
            // '-', and it replaces any earlier one. Arguments after it are parsed as usual.
            if (i + 1 < args.size()) options.playPath = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option: " + arg;
            return std::nullopt;
        } else if (options.playPath.empty()) {
            options.playPath = arg;
        } else {
            error = "only one stage or replay file can be given: " + arg;
            return std::nullopt;
        }
    }
    // These checks run after the walk, so the order of options does not matter: "--audio-out x.wav
    // --headless" is accepted.
    if (!options.audioOut.empty() && !options.bHeadless) {
        error = "--audio-out records headless runs only (add --headless)";
        return std::nullopt;
    }
    if (options.bWindow && options.bFullscreen) {
        error = "--window and --fullscreen exclude each other";
        return std::nullopt;
    }
    return options;
}
