// Any bytes as System.ini, against the default key table.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/SystemIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const cSystemData systemData;
    cSystemIni settings;
    settings.ResetToDefaults(systemData.m_aIniEntry);
    settings.Parse(std::span<const uint8_t>(data, size), systemData.m_aIniEntry);
    if (settings.m_Ini.FreeStage.size() > kMaxFreeStageLength) std::abort();
    return 0;
}
