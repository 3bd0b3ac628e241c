/*
 * Checks ChooseReplaySaveName, which proposes a replay name made of the stage path's base name, an
 * underscore, two digits from 0 to 8 and ReplayExtension(). It picks the lowest pair not yet
 * present in user_data/rpl4, and the last pair, 88, when all 81 exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "input/ReplaySaveName.h"

namespace {

// Builds all 81 names in the order the chooser tries them, first digit outer and second inner, so
// index 9*i+j holds digits i then j.
std::vector<std::string> AllVariants() {
    std::vector<std::string> names;
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) names.push_back("c01-1_" + std::to_string(i) + std::to_string(j) + ".rpl4_698");
    return names;
}

}  // namespace

TEST(ReplaySaveName, FirstVariantThatDoesNotExist) {
    const std::vector<std::string> all = AllVariants();
    // The nine names 00 to 08, so the next free one is 10 and never 09.
    const std::vector<std::string> firstRow(all.begin(), all.begin() + 9);
    struct Case {
        const char* name;
        std::vector<std::string> existing;
        std::string expected;
    };
    const Case cases[] = {
        {"none saved", {}, "c01-1_00.rpl4_698"},
        {"00 taken", {"c01-1_00.rpl4_698"}, "c01-1_01.rpl4_698"},
        {"gap is reused", {"c01-1_00.rpl4_698", "c01-1_02.rpl4_698"}, "c01-1_01.rpl4_698"},
        {"second digit runs 0..8", firstRow, "c01-1_10.rpl4_698"},
        {"all taken: the last", all, "c01-1_88.rpl4_698"},
    };
    for (const Case& c : cases) {
        // A fresh folder per case keeps one case's saved files out of the next.
        cTempFolder folder;
        for (const std::string& name : c.existing) WriteTestFile("user_data/rpl4/" + name, "x");
        std::string proposal;
        ASSERT_TRUE(ChooseReplaySaveName(proposal, "data\\stg4\\c01-1.stg4_002")) << c.name;
        EXPECT_EQ(proposal, c.expected) << c.name;
    }
}

TEST(ReplaySaveName, NothingWithoutAStageAndAnExtensionForANameWithoutOne) {
    cTempFolder folder;
    std::string proposal = "unchanged";
    // An empty stage path gives false and must leave the output string as it was.
    EXPECT_FALSE(ChooseReplaySaveName(proposal, ""));
    EXPECT_EQ(proposal, "unchanged");
    ASSERT_TRUE(ChooseReplaySaveName(proposal, "free\\stage"));
    EXPECT_EQ(proposal, "stage_00.rpl4_698");
    EXPECT_EQ(ReplayExtension(), "rpl4_698");
}
