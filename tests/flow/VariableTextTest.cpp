// "#" references in message texts, replaced by the values of the common
// and stage variables.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/Progress.h"
#include "data/StageData.h"
#include "flow/VariableText.h"
#include "stage/StageWorld.h"

namespace {

struct sTextCase {
    const char* text;
    const char* shown;
};

TEST(VariableText, ReferencesAreReplacedByFormattedValues) {
    cStageData stage;
    cProgress progress;
    progress.ResetRecord();
    cStageWorld world(stage, progress);
    world.m_anStageVar.Items().assign(kGameVariableCount, 0);
    progress.m_anVar[1] = 42;
    progress.m_anVar[3] = -7;
    progress.m_anVar[4] = 0;
    progress.m_anVar[5] = INT_MIN;
    progress.m_anVar[12] = 5;
    world.m_anStageVar[1] = 1000;
    world.m_anStageVar[2] = 8;

    const sTextCase cases[] = {
        {"#C1.", "42"},
        {"#C1_5.", "   42"},
        {"#C1_5Z", "00042"},
        {"#c1_3p", "+ 42"},
        {"#C3_3", "-  7"},
        {"#C3_3Z", "-007"},
        {"#C4_3zp", "+000"},
        {"#C4_3", "  0"},
        {"#C1_12", "42"},    // the last width digit counts
        {"#C1_0", "42"},
        {"#C1_1", "42"},     // a width below the digits is ignored
        {"#C1_", "42"},
        {"#C1_3x.", " 42x."},
        {"#C5", "-2147483648"},
        {"#1c", "42"},       // mark and number in any order
        {"#S1C", "42"},      // C wins over S
        {"#C1S2", "5"},      // the digits make one number: 12
        {"#S2 ", "8 "},
        {"#s1..", "1000."},
        {"#S2_3Z.", "008"},
        {"a#C1b#S2", "a42b8"},
        {"##C1", "#42"},
        {"#C1#C1", "4242"},
        {"#C255", "0"},
        {"#C0", "#C0"},
        {"#C300", "#C300"},
        {"#C256", "#C256"},
        {"#C99999999999", "#C99999999999"},
        {"#X1", "#X1"},
        {"#12", "#12"},
        {"#C", "#C"},
        {"#", "#"},
        {"", ""},
        {"\x82\x23\x43\x31", "\x82" "42"},               // no trail byte: 82 is one byte
        {"\x93\xfa\x96\x7b#C1", "\x93\xfa\x96\x7b" "42"},  // double-byte text passes whole
        {"#C1\x82", "42\x82"},                         // a final lead byte stays
    };
    for (const sTextCase& c : cases) EXPECT_EQ(SubstituteVariables(world, c.text), c.shown) << c.text;
}

}  // namespace
