#pragma once
// Scripted key input for test runs (--input FILE): one key change per line,
// `FRAME KEY down|up`, FRAME counted from 0. Blank lines and `#` comments are
// allowed. Keys are named `left`, `z`, `f1`, `escape`, `space`... or given as
// a virtual-key code `0x..`.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct sKeyChange {
    long long nFrame = 0;
    int nVirtualKey = 0;
    bool bDown = false;
};

// The virtual-key code of a script key name (any letter case), or -1.
int VirtualKeyOfName(std::string_view name);

class cInputScript {
public:
    // Parses a script; name is the file name used in error messages.
    // On a bad line returns false and error is "NAME:LINE: why".
    bool Parse(std::string_view text, const std::string& name, std::string& error);
    bool Load(const std::string& path, std::string& error);

    // The changes of every frame up to nFrame not taken yet, in frame order
    // and, within a frame, in file order.
    std::vector<sKeyChange> TakeUntil(long long nFrame);
    bool Empty() const { return m_Changes.empty(); }

private:
    std::vector<sKeyChange> m_Changes;
    size_t m_nNext = 0;
};
