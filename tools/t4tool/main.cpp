// t4tool: prints project and user files as JSON, builds them back, checks
// them the way the player loads them, and writes the bundled demo project.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DemoProject.h"
#include "FileTypes.h"
#include "ToolFiles.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: t4tool dump FILE [--type T]\n"
                 "       t4tool build FILE.json -o OUT\n"
                 "       t4tool check FILE [--project DIR]\n"
                 "       t4tool demo DIR\n");
    return 2;
}

// FILE plus "--name value" options.
struct cArgs {
    std::string file;
    std::string type, output, project;
    bool ok = true;
};

cArgs ParseArgs(const std::vector<std::string>& args) {
    cArgs parsed;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 < args.size()) into = args[++i];
            else parsed.ok = false;
        };
        if (a == "--type") value(parsed.type);
        else if (a == "-o") value(parsed.output);
        else if (a == "--project") value(parsed.project);
        else if (parsed.file.empty()) parsed.file = a;
        else parsed.ok = false;
    }
    if (parsed.file.empty()) parsed.ok = false;
    return parsed;
}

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

int Dump(const cArgs& args) {
    const cFileType* type = TypeFor(args);
    std::vector<uint8_t> bytes;
    if (!type || !ReadInput(args.file, bytes)) return 1;
    cJson out;
    std::string error;
    if (!type->dump(bytes, out, error)) {
        std::fprintf(stderr, "t4tool: %s: %s\n", args.file.c_str(), error.c_str());
        return 1;
    }
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
}

int Build(const cArgs& args) {
    if (args.output.empty()) return Usage();
    std::ifstream in(args.file);
    cJson document = cJson::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("type") || !document.contains("data")) {
        std::fprintf(stderr, "t4tool: %s is not a dumped file (needs \"type\" and \"data\")\n", args.file.c_str());
        return 1;
    }
    const cFileType* type = document["type"].is_string() ? FileTypeByName(document["type"].get<std::string>()) : nullptr;
    if (!type) {
        std::fprintf(stderr, "t4tool: %s: unknown type\n", args.file.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes;
    std::string error;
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
    cCheckContext context;
    context.filePath = args.file;
    if (!args.project.empty()) context.projectFolder = std::filesystem::absolute(args.project).string();
    std::string message;
    if (!type->check(bytes, context, message)) {
        std::printf("%s: cannot be played: %s\n", args.file.c_str(), message.c_str());
        return 1;
    }
    std::printf("%s: ok%s%s\n", args.file.c_str(), message.empty() ? "" : " (", message.empty() ? "" : (message + ")").c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string& command = args[0];
    if (command == "demo") return args.size() == 2 ? (WriteDemoProject(args[1]) ? 0 : 1) : Usage();
    cArgs parsed = ParseArgs(args);
    if (!parsed.ok) return Usage();
    if (command == "dump") return Dump(parsed);
    if (command == "build") return Build(parsed);
    if (command == "check") return Check(parsed);
    return Usage();
}
