/*
 * Gathers the report's machine facts from uname, /proc/cpuinfo, /proc/meminfo and statvfs of the
 * current folder. Each source is read on its own, and a source that fails or lacks a key leaves
 * its fields empty or zero.
 */
#include "platform/SystemFacts.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

constexpr double kMB = 1048576.0;

// Leading spaces and tabs and trailing whitespace are cut, and a line of only whitespace gives an
// empty string.
std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t\r\n");
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

// "Key : value" files of /proc, first occurrence of each key.
std::map<std::string, std::string> ReadProcTable(const char* path) {
    std::map<std::string, std::string> table;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        // emplace keeps the first value of a key, so on a machine with several processors the
        // first processor's cpuinfo entries win.
        table.emplace(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return table;
}

double KilobytesToMB(const std::map<std::string, std::string>& table, const char* key) {
    auto it = table.find(key);
    // strtod stops at the " kB" unit, and meminfo values are in kilobytes. For example, "16384000
    // kB" gives 16384000 * 1024 / 1048576 = 16000 MB.
    return it == table.end() ? 0.0 : std::strtod(it->second.c_str(), nullptr) * 1024.0 / kMB;
}

}  // namespace

sSystemFacts ReadSystemFacts() {
    sSystemFacts facts;
    utsname names{};
    if (uname(&names) == 0) {
        facts.osName = names.sysname;
        facts.osRelease = names.release;
        const char* hash = std::strchr(names.version, '#');
        // A version such as "#42 SMP ..." gives 42, and a version without '#' leaves 0.
        if (hash) facts.nBuild = std::atoi(hash + 1);
    }

    auto cpu = ReadProcTable("/proc/cpuinfo");
    facts.cpuVendor = cpu.count("vendor_id") ? cpu["vendor_id"] : "";
    facts.cpuName = cpu.count("model name") ? cpu["model name"] : "";
    if (cpu.count("cpu MHz")) facts.nCpuMHz = static_cast<int>(std::lround(std::strtod(cpu["cpu MHz"].c_str(), nullptr)));

    auto memory = ReadProcTable("/proc/meminfo");
    facts.memTotalMB = KilobytesToMB(memory, "MemTotal");
    facts.memFreeMB = KilobytesToMB(memory, "MemAvailable");
    facts.virTotalMB = KilobytesToMB(memory, "CommitLimit");
    // Committed memory can exceed the commit limit, so the remainder is clamped at 0.
    facts.virFreeMB = std::max(0.0, facts.virTotalMB - KilobytesToMB(memory, "Committed_AS"));

    struct statvfs disk{};
    // f_bavail counts the blocks that unprivileged users may use, in units of f_frsize.
    if (statvfs(".", &disk) == 0) facts.diskFreeMB = static_cast<double>(disk.f_bavail) * disk.f_frsize / kMB;
    return facts;
}
