#pragma once
// Numbers made 32-bit only through a range check: wider integers held at
// the limits, reals toward zero and held within int (a huge count at a
// crawl does not wrap round), NaN as 0.
#include <climits>
#include <cstdint>

inline int32_t Saturated32(int64_t nValue) {
    return nValue < INT32_MIN ? INT32_MIN : nValue > INT32_MAX ? INT32_MAX : int32_t(nValue);
}

inline int SaturatedCount(double dValue) {
    if (!(dValue == dValue)) return 0;
    if (dValue >= double(INT_MAX)) return INT_MAX;
    if (dValue <= double(INT_MIN)) return INT_MIN;
    return int(dValue);
}
