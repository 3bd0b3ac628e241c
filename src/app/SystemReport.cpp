/*
 * Formats the machine's facts into seven fixed report lines, one per fact, and writes them to the
 * report in that order.
 */
#include "app/SystemReport.h"

#include "core/Report.h"
#include "platform/SystemFacts.h"

std::vector<std::string> FormatSystemReport(const sSystemFacts& facts) {
    return {
        FormatText("OS : %s %s PID %d Build %d", facts.osName.c_str(), facts.osRelease.c_str(), facts.nPlatformId,
                   facts.nBuild),
        FormatText("CPU : %s %s %d", facts.cpuVendor.c_str(), facts.cpuName.c_str(), facts.nCpuMHz),
        FormatText("Mem Total : %.3fMB", facts.memTotalMB),
        FormatText("Mem Free : %3.fMB", facts.memFreeMB),
        FormatText("Vir Total : %.3fMB", facts.virTotalMB),
        FormatText("Vir Free : %3.fMB", facts.virFreeMB),
        FormatText("HD Free : %3.fMB", facts.diskFreeMB),
    };
}

void WriteSystemReport() {
    // Each line goes through a "%s" format, so a percent sign inside a fact is printed as it
    // stands rather than read as a format.
    for (const std::string& line : FormatSystemReport(ReadSystemFacts())) Report("%s", line.c_str());
}
