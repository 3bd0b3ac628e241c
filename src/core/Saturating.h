#pragma once
// Reals made integers only through a range check: toward zero, held within
// int (a huge count at a crawl does not wrap round), NaN as 0.
#include <climits>

inline int SaturatedCount(double dValue) {
    if (!(dValue == dValue)) return 0;
    if (dValue >= double(INT_MAX)) return INT_MAX;
    if (dValue <= double(INT_MIN)) return INT_MIN;
    return int(dValue);
}
