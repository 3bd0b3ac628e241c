#pragma once
// The local date and time, for the dates the save files carry.
#include <cstdint>

struct LOCALDATETIME {
    int nYear = 0, nMonth = 0, nDayOfWeek = 0, nDay = 0;  // month 1..12, day of week 0 = Sunday
    int nHour = 0, nMinute = 0, nSecond = 0, nMilliseconds = 0;
};

LOCALDATETIME CurrentLocalTime();
