#include "platform/HeapTuning.h"

#include <malloc.h>

void KeepFreedMemoryForReuse() {
    // Blocks up to 32 MB come from the heap instead of their own mapping,
    // and the heap is trimmed only when 512 MB lie unused at its top.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
}
