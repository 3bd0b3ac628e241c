#include "data/SjisText.h"

#include <stdexcept>

#include "core/ShiftJis.h"

std::string SjisText(std::string_view utf8) {
    auto sjis = Utf8ToSjis(utf8);
    // Only the program's own literals come here; one that does not convert
    // is a programming error, not a data fault.
    if (!sjis) throw std::logic_error("built-in text not representable in code page 932");
    return *sjis;
}
