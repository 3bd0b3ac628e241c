/*
 * Reads the wall-clock time to the microsecond and converts it to local calendar fields with
 * localtime_r. It then shifts the year and month to their usual ranges.
 */
#include "platform/LocalTime.h"

#include <sys/time.h>
#include <time.h>

LOCALDATETIME CurrentLocalTime() {
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    LOCALDATETIME out;
    out.nYear = local.tm_year + 1900;
    out.nMonth = local.tm_mon + 1;
    out.nDayOfWeek = local.tm_wday;
    out.nDay = local.tm_mday;
    out.nHour = local.tm_hour;
    out.nMinute = local.tm_min;
    out.nSecond = local.tm_sec;
    out.nMilliseconds = static_cast<int>(now.tv_usec / 1000);
    return out;
}
