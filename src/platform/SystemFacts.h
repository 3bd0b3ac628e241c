#pragma once
// Facts about this machine for the report that players send to authors.
#include <string>

struct sSystemFacts {
    std::string osName;      // "Linux"
    std::string osRelease;   // kernel release
    int nPlatformId = 0;     // no such notion here: 0
    int nBuild = 0;          // the kernel's build number ("#N" of its version)
    std::string cpuVendor;
    std::string cpuName;
    int nCpuMHz = 0;
    double memTotalMB = 0, memFreeMB = 0;
    double virTotalMB = 0, virFreeMB = 0;  // commit limit and what is left of it
    double diskFreeMB = 0;                  // of the current folder's file system
};

sSystemFacts ReadSystemFacts();
