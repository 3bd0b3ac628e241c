// t4tool: prints project and user files as JSON, builds them back, checks
// them the way the player loads them, and writes the bundled demo project.
#include <cstdio>
#include <string>
#include <vector>

#include "DemoProject.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: t4tool dump FILE [--type T]\n"
                 "       t4tool build FILE.json -o OUT\n"
                 "       t4tool check FILE [--project DIR]\n"
                 "       t4tool demo DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string& command = args[0];
    if (command == "demo" && args.size() == 2) return WriteDemoProject(args[1]) ? 0 : 1;
    return Usage();
}
