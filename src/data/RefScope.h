#pragma once
// What references in palette records and commands are checked against when
// a stage is made ready for play: the databases and the entry counts of the
// common and the stage palette.
#include <cstddef>
#include <cstdint>

class cDatabase;

struct cPaletteCounts {
    size_t nBlock = 0;
    size_t nChara = 0;
    size_t nItem = 0;
};

struct cRefScope {
    const cDatabase& database;
    cPaletteCounts common;
    cPaletteCounts stage;

    // Palette numbers as links, drops and block events store them: 1 common,
    // 2 stage; nullptr for any other value.
    const cPaletteCounts* Palette(int nPalette) const {
        if (nPalette == 1) return &common;
        if (nPalette == 2) return &stage;
        return nullptr;
    }
};

// A stored index is out of range when it is negative or not below count.
inline bool OutOfRange(long long index, size_t count) { return index < 0 || static_cast<size_t>(index) >= count; }

// The index an out-of-range reference is repaired to: nRepair (0 or 1), but
// never 1 when the list holds only its none entry, where 1 is out of range
// itself.
template <class T>
void RepairIndex(T& index, size_t count, int nRepair) {
    if (!OutOfRange(index, count)) return;
    index = static_cast<T>(nRepair == 1 && count > 1 ? 1 : 0);
}
