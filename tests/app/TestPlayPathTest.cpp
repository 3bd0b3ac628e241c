/*
 * Checks ResolveTestPlayPath against files made in a temporary folder: stage names resolve to
 * their highest numbered revision, existing replays pass through, and anything unmatched gives an
 * empty string.
 */
#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "app/InitGame.h"

TEST(TestPlayPath, StagesTakeTheirNewestRevisionAndReplaysStayReplays) {
    cTempFolder folder;
    WriteTestFile("data/stg4/x.stg4_000", "old");
    WriteTestFile("data/stg4/x.stg4_002", "new");
    WriteTestFile("user_data/rpl4/run.rpl4_698", "replay");

    // Both the _000 and _002 revisions exist; the higher suffix is chosen.
    EXPECT_EQ(ResolveTestPlayPath("data\\stg4\\x.stg4"), "data\\stg4\\x.stg4_002");
    EXPECT_EQ(ResolveTestPlayPath("data\\stg4\\x.txt"), "data\\stg4\\x.stg4_002");  // the extension is replaced
    EXPECT_EQ(ResolveTestPlayPath("user_data\\rpl4\\run.rpl4_698"), "user_data\\rpl4\\run.rpl4_698");
    EXPECT_EQ(ResolveTestPlayPath("user_data\\rpl4\\gone.rpl4_698"), "");  // no such replay, no such stage
    EXPECT_EQ(ResolveTestPlayPath("data\\stg4\\y.stg4"), "");
    EXPECT_EQ(ResolveTestPlayPath(""), "");
}
