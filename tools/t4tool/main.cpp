// t4tool: prints project and user files as JSON, builds them back, checks
// them the way the player loads them, and writes the bundled demo project.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DemoProject.h"
#include "FileTypes.h"
#include "ToolFiles.h"
#include "platform/DesktopSize.h"

namespace {

// Printed to stderr by Usage on bad input and to stdout for --help, so the same text serves both
// the error path and the help path.
constexpr const char* kUsage =
    "usage: t4tool dump FILE [--type T] [--as-loaded [--project DIR] [--desktop WxH]]\n"
    "       t4tool build FILE.json -o OUT\n"
    "       t4tool check FILE [--type T] [--project DIR]\n"
    "       t4tool demo DIR\n"
    "       t4tool --help\n"
    "  dump           print the file as JSON, as stored (\"view\": \"stored\")\n"
    "  --as-loaded    what the player holds after reading it (\"view\": \"as-loaded\")\n"
    "  --project DIR  the project the file belongs to (dump --as-loaded: default the current folder)\n"
    "  --desktop WxH  the desktop a Window.dat placement is kept on (default: the display's)\n"
    "  --type T       the file type when the name does not tell it\n"
    "  build          write the JSON of a dump back as the binary file OUT (-o OUT)\n"
    "  check          load the file as the player does: exit 0, or 1 with the reason\n"
    "  demo           write the bundled demo project into DIR\n"
    "  --help         show this text\n";

// Returns 2, which keeps usage errors apart from the exit code 1 that the commands return when a
// file cannot be read, loaded or written.
int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// FILE plus "--name value" options.
struct cArgs {
    std::string file;
    std::string type, output, project, desktop;
    // Zero means --desktop was not given, since ParseDesktop accepts only positive sides.
    int nDesktopW = 0, nDesktopH = 0;  // --desktop WxH
    bool bAsLoaded = false;
    // Cleared on an option with no value after it, on a second file argument, on no file at all,
    // or on a malformed --desktop.
    bool ok = true;
};

// "WxH" with both sides positive.
bool ParseDesktop(const std::string& text, int& width, int& height) {
    // Tracing "1920x1080": width reads 1920 and stops at 'x', then height reads 1080 and must end
    // exactly at the text's end. "1920x" fails because no digits follow, and "0x5" or "-3x4" parse
    // but fail the positivity test.
    const char* end = text.data() + text.size();
    auto [x, ec] = std::from_chars(text.data(), end, width);
    if (ec != std::errc() || x == end || *x != 'x') return false;
    auto [rest, ec2] = std::from_chars(x + 1, end, height);
    return ec2 == std::errc() && rest == end && width > 0 && height > 0;
}

cArgs ParseArgs(const std::vector<std::string>& args) {
    cArgs parsed;
    // Starts at 1 because args[0] is the command that main already dispatched on.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Consumes the next argument by advancing the loop index, so an option's value is never
        // taken as the file.
        auto value = [&](std::string& into) {
            if (i + 1 < args.size()) into = args[++i];
            else parsed.ok = false;
        };
        if (a == "--type") value(parsed.type);
        else if (a == "-o") value(parsed.output);
        else if (a == "--project") value(parsed.project);
        else if (a == "--desktop") value(parsed.desktop);
        else if (a == "--as-loaded") parsed.bAsLoaded = true;
        else if (parsed.file.empty()) parsed.file = a;
        else parsed.ok = false;
    }
    if (parsed.file.empty()) parsed.ok = false;
    if (!parsed.desktop.empty() && !ParseDesktop(parsed.desktop, parsed.nDesktopW, parsed.nDesktopH)) parsed.ok = false;
    return parsed;
}

// An explicit --type overrides whatever the file name implies. On failure it lists every known
// type name before returning null.
const cFileType* TypeFor(const cArgs& args) {
    const cFileType* type = args.type.empty() ? FileTypeOfPath(args.file) : FileTypeByName(args.type);
    if (!type) {
        std::fprintf(stderr, "t4tool: unknown file type for %s; name one with --type:", args.file.c_str());
        for (const cFileType& t : FileTypes()) std::fprintf(stderr, " %s", t.name.c_str());
        std::fprintf(stderr, "\n");
    }
    return type;
}

bool ReadInput(const std::string& file, std::vector<uint8_t>& bytes) {
    if (ReadHostFile(file, bytes)) return true;
    std::fprintf(stderr, "t4tool: cannot read %s\n", file.c_str());
    return false;
}

cCheckContext ContextFor(const cArgs& args) {
    cCheckContext context;
    context.filePath = args.file;
    context.bAsLoaded = args.bAsLoaded;
    // Like the player, the as-loaded view plays in the current folder unless told otherwise.
    const std::string project = args.project.empty() && args.bAsLoaded ? "." : args.project;
    // Made absolute and normalized, so the default "." becomes the full path of the current
    // folder.
    if (!project.empty()) context.projectFolder = std::filesystem::absolute(project).lexically_normal().string();
    // Captures args by copy, so the callback stays valid after this function returns. Because main
    // allows --as-loaded only for dump, a check run without --desktop gets false here and the
    // display is never queried.
    context.desktop = [args](int& width, int& height) {
        if (args.nDesktopW == 0) return args.bAsLoaded && QueryDesktopSize(width, height);
        width = args.nDesktopW;
        height = args.nDesktopH;
        return true;
    };
    return context;
}

int Dump(const cArgs& args) {
    const cFileType* type = TypeFor(args);
    std::vector<uint8_t> bytes;
    if (!type || !ReadInput(args.file, bytes)) return 1;
    cJson out;
    std::string error;
    // The stored view decodes the bytes alone. The as-loaded view also needs the project folder
    // and desktop from the context.
    const bool ok = args.bAsLoaded ? type->load(bytes, ContextFor(args), out, error) : type->dump(bytes, out, error);
    if (!ok) {
        std::fprintf(stderr, "t4tool: %s: %s\n", args.file.c_str(), error.c_str());
        return 1;
    }
    // A successful load can still leave a message; it goes to stderr as a note while the JSON
    // still goes to stdout.
    if (args.bAsLoaded && !error.empty()) std::fprintf(stderr, "t4tool: %s: %s\n", args.file.c_str(), error.c_str());
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
}

int Build(const cArgs& args) {
    if (args.output.empty()) return Usage();
    std::ifstream in(args.file);
    // The false argument turns off exceptions, so unreadable or malformed JSON shows up as a
    // discarded value and is rejected by the test below.
    cJson document = cJson::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("type") || !document.contains("data")) {
        std::fprintf(stderr, "t4tool: %s is not a dumped file (needs \"type\" and \"data\")\n", args.file.c_str());
        return 1;
    }
    // A "type" that is not a string is handled like an unknown name.
    const cFileType* type = document["type"].is_string() ? FileTypeByName(document["type"].get<std::string>()) : nullptr;
    if (!type) {
        std::fprintf(stderr, "t4tool: %s: unknown type\n", args.file.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    // Only the "data" member reaches the builder; "type" only chooses it.
    if (!type->build(document["data"], bytes, error)) {
        std::fprintf(stderr, "t4tool: %s: %s\n", args.file.c_str(), error.c_str());
        return 1;
    }
    if (!WriteHostFile(args.output, bytes)) {
        std::fprintf(stderr, "t4tool: cannot write %s\n", args.output.c_str());
        return 1;
    }
    return 0;
}

int Check(const cArgs& args) {
    const cFileType* type = TypeFor(args);
    std::vector<uint8_t> bytes;
    if (!type || !ReadInput(args.file, bytes)) return 1;
    cJson asLoaded;
    std::string message;
    // Unlike Dump, the verdict goes to stdout so that scripts can capture it alongside the exit
    // code.
    if (!type->load(bytes, ContextFor(args), asLoaded, message)) {
        std::printf("%s: cannot be played: %s\n", args.file.c_str(), message.c_str());
        return 1;
    }
    // A load that succeeds with a message prints, for example, "Window.dat: ok (note)", and one
    // with no message prints just "Window.dat: ok".
    std::printf("%s: ok%s%s\n", args.file.c_str(), message.empty() ? "" : " (", message.empty() ? "" : (message + ")").c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Drops the program name, so args[0] is the command.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // demo takes exactly one DIR and bypasses ParseArgs and its options.
    if (command == "demo") return args.size() == 2 ? (WriteDemoProject(args[1]) ? 0 : 1) : Usage();
    cArgs parsed = ParseArgs(args);
    // --as-loaded and its --desktop belong to dump.
    if (!parsed.ok || (parsed.bAsLoaded && command != "dump") || (!parsed.desktop.empty() && !parsed.bAsLoaded))
        return Usage();
    if (command == "dump") return Dump(parsed);
    if (command == "build") return Build(parsed);
    if (command == "check") return Check(parsed);
    // An unknown command gets its arguments parsed first, so it reaches this line only if those
    // arguments were valid.
    return Usage();
}
