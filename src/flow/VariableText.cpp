/*
 * SubstituteVariables copies text and replaces each reference of the form "#", a number 1..255, a
 * C or S scope mark, then optionally "_" with a width digit, Z (zero fill) and P (plus sign), with
 * the current value of that variable. Valid Shift-JIS pairs are copied whole, so a trail byte is
 * never taken for a "#". An invalid reference yields a plain "#", and scanning resumes at the next
 * byte.
 */
#include "flow/VariableText.h"

#include <cstdint>
#include <cstdlib>

#include "core/ShiftJis.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kFirstVariable = 1;
constexpr int kLastVariable = 255;

bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct sReference {
    size_t nLength = 0;  // from the "#" on, a closing full stop included
    bool bDigits = false;
    int nNumber = 0;     // kept small: any value above the last variable is as bad as another
    bool bCommon = false;
    bool bStage = false;
    int nWidth = 0;
    bool bZeroFill = false;
    bool bPlus = false;

    // A reference needs digits, a number from 1 to 255 and at least one scope mark.
    bool Valid() const { return bDigits && nNumber >= kFirstVariable && nNumber <= kLastVariable && (bCommon || bStage); }
};

// Reads the reference whose "#" is at text[at].
sReference ReadReference(std::string_view text, size_t at) {
    sReference ref;
    size_t i = at + 1;
    bool format = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (!format && IsDigit(c)) {
            ref.bDigits = true;
            // Growth stops once the number passes 255. For example, "#99999" reads 9, 99 and 999,
            // stays at 999, and remains invalid.
            if (ref.nNumber <= kLastVariable) ref.nNumber = ref.nNumber * 10 + (c - '0');
        } else if (!format && (c == 'C' || c == 'c')) {
            ref.bCommon = true;
        } else if (!format && (c == 'S' || c == 's')) {
            ref.bStage = true;
        } else if (!format && c == '_') {
            // After "_", only a width digit, Z or P are read; a later digit replaces the width, so
            // "_12" means width 2.
            format = true;
        } else if (format && IsDigit(c)) {
            ref.nWidth = c - '0';
        } else if (format && (c == 'Z' || c == 'z')) {
            ref.bZeroFill = true;
        } else if (format && (c == 'P' || c == 'p')) {
            ref.bPlus = true;
        } else {
            // A full stop ends the reference and is consumed, while any other character ends it
            // and is copied as text.
            if (c == '.') ++i;
            break;
        }
    }
    ref.nLength = i - at;
    return ref;
}

void AppendValue(std::string& out, int32_t value, const sReference& ref) {
    // The magnitude is taken in 64 bits, so the lowest int32_t value negates without overflow.
    const int64_t magnitude = std::llabs(int64_t(value));
    const std::string digits = std::to_string(magnitude);
    // The width only pads and never cuts, and the sign is not counted in it. For example, -42 with
    // width 5 and Z gives "-00042".
    const size_t width = ref.nWidth != 0 && size_t(ref.nWidth) >= digits.size() ? size_t(ref.nWidth) : digits.size();
    if (value < 0) out += '-';
    else if (ref.bPlus) out += '+';
    out.append(width - digits.size(), ref.bZeroFill ? '0' : ' ');
    out += digits;
}

}  // namespace

std::string SubstituteVariables(const cStageWorld& world, std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsSjisLeadByte(c) && i + 1 < text.size() && IsTrailByte(static_cast<unsigned char>(text[i + 1]))) {
            out.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        if (c != '#') {
            out += char(c);
            ++i;
            continue;
        }
        const sReference ref = ReadReference(text, i);
        if (!ref.Valid()) {
            // Only the "#" is emitted here, and the bytes after it are scanned again as ordinary
            // text.
            out += '#';
            ++i;
            continue;
        }
        // C wins when both marks were written.
        const cVector<int32_t>& variables = ref.bCommon ? world.m_Progress.m_anVar : world.m_anStageVar;
        AppendValue(out, variables[ref.nNumber], ref);
        i += ref.nLength;
    }
    return out;
}
