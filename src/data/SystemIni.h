#pragma once
// The machine settings of "System.ini" (drawing back end, window mode,
// colour depth, vertical sync, font caches, frame-rate display, a stage to
// play at once, English texts). Key names and defaults are not built in:
// they come from the key table of the System data.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/SystemData.h"
#include "data/UserRecords.h"

// The ten start-up settings; the slot number is the key's position in the
// key table.
struct INISETTINGS {
    int32_t Direct3D = 2;         // 0 DirectDraw, 1 Direct3D, 2 or more: ask
    int32_t WindowMode = 0;       // 0 full screen, 1 window, 2 window with a sizing border
    int32_t Bpp = 0;              // 0 automatic, else 8, 16 or 32
    int32_t VSync = 2;            // 0 off, 1 on, 2 automatic
    int32_t D3D_FontCache = 0;
    int32_t DD_FontCache = 1;
    int32_t DD_VideoStretch = 0;
    int32_t ShowFps = 1;
    std::string FreeStage;        // a stage or replay file to play at once
    int32_t English = 0;
    bool operator==(const INISETTINGS&) const = default;
};

inline constexpr int kIniTextSlot = 8;
inline constexpr int kMaxIniEntries = 10000;
inline constexpr size_t kMaxFreeStageLength = 259;

class cSystemIni {
public:
    // Integer defaults of entries 0..7, the text default of entry 8, and 0
    // for slot 9. Entries missing from the table keep the built-in values.
    void ResetToDefaults(const cVector<cIniEntry>& keyTable);

    // Parses the file's bytes over the current values. True when the
    // reading ended at an "Exit" line, a NUL byte or after 10000 entries;
    // false when the bytes ran out first (the values read stay set).
    bool Parse(std::span<const uint8_t> bytes, const cVector<cIniEntry>& keyTable);

    // Reset, read path, and reset again when the reading fails (a missing
    // file fails). The caller reports the failure.
    bool Load(std::string_view path, const cVector<cIniEntry>& keyTable);

    // The integer setting of slot 0..7 or 9; null for slot 8 and others.
    int32_t* IntSlot(int nSlot);

    INISETTINGS m_Ini;
};

// Until a start-up dialog asks, a "Direct3D" of 2 or more (ask) takes the
// saved choice: 1 when the Boot.dat choice is Direct3D, else 0.
void ApplyBootChoice(INISETTINGS& ini, const cBootChoice& boot);

// The process-wide settings read at start-up.
cSystemIni& SystemIni();
