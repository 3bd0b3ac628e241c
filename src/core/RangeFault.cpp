/*
 * Reports a range fault of a checked vector or list and asks the application to close.
 */
#include "core/RangeFault.h"

#include "core/AppServices.h"
#include "core/Report.h"

void ReportRangeFault(eRangeKind kind, long long index, size_t count, size_t elementSize) {
    // The index, count and size are narrowed to int for the %d fields.
    Report("err %c[%d] ( %d , %d )", static_cast<char>(kind), static_cast<int>(index),
           static_cast<int>(count), static_cast<int>(elementSize));
    AppServices().PostCloseRequest();
}
