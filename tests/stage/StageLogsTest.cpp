/*
 * Tests StageStateHash and StageStateJson. Two stages built the same way must hash equal after
 * set-up and again after five frames with the default rules, and changing any one part of the
 * state must change the hash. The JSON test checks that the state is written as a single line with
 * a fixed field order, that every object list is present, and that reals print so that strtod
 * reads back the exact value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>

#include "StageFixture.h"
#include "stage/StageFrame.h"
#include "stage/StageLogs.h"

namespace {

// The hero plus computer characters in groups 1 and 2 and one item; hit level 3.
cTestStage ThreeCharacters() {
    cStageData data = MakeStage(40, 15, 2, 12, 3);
    AddChara(data, 10, 12, 1);
    AddChara(data, 11, 12, 2);
    AddItem(data, 5, 12);
    return cTestStage(data);
}

TEST(StageLogsTest, TheHashFollowsTheStateAndNothingElse) {
    cTestStage a = ThreeCharacters(), b = ThreeCharacters();
    ASSERT_TRUE(a.SetUp());
    ASSERT_TRUE(b.SetUp());
    EXPECT_EQ(StageStateHash(a.world), StageStateHash(b.world));
    for (int i = 0; i < 5; ++i) {
        RunFrameSteps(a.world, DefaultStageRules());
        RunFrameSteps(b.world, DefaultStageRules());
    }
    EXPECT_EQ(StageStateHash(a.world), StageStateHash(b.world));

    // Each part of the state changes the hash.
    const uint64_t same = StageStateHash(a.world);
    // Each check rebuilds a third stage, runs it to the same hash, applies one change and expects
    // a different hash.
    auto changes = [&](const char* what, auto change) {
        cTestStage c = ThreeCharacters();
        ASSERT_TRUE(c.SetUp());
        for (int i = 0; i < 5; ++i) RunFrameSteps(c.world, DefaultStageRules());
        ASSERT_EQ(StageStateHash(c.world), same);
        change(c);
        EXPECT_NE(StageStateHash(c.world), same) << what;
    };
    changes("generator", [](cTestStage& c) { c.world.m_Random.Next(); });
    // Even a change of 1e-9 in the view must show in the hash.
    changes("camera", [](cTestStage& c) { c.world.m_Scroll[0].m_dPos += 1e-9; });
    // -0.0 compares equal to 0.0, yet setting it must still change the hash.
    changes("hero speed", [](cTestStage& c) { c.world.m_pHero->m_dVX = -0.0; });
    changes("character hp", [](cTestStage& c) { c.world.FindChara(2)->m_nHP = 1; });
    changes("item removed", [](cTestStage& c) { c.world.RemoveItem(*c.world.m_lstItem.Find(1)); });
    changes("variable", [](cTestStage& c) { c.progress.m_anVar.Items().push_back(0); });
    changes("lives", [](cTestStage& c) { ++c.progress.m_nLivesLeft; });
    changes("map cell", [](cTestStage& c) { c.world.m_Map.Cell(100).m_bChanged = true; });
}

TEST(StageLogsTest, StateLinesListEveryObjectWithRealsThatReadBack) {
    cTestStage t = ThreeCharacters();
    ASSERT_TRUE(t.SetUp());
    // 0.1 + 0.2 is not exactly 0.3, so only a full-precision print reads back equal.
    t.world.m_pHero->m_dVX = 0.1 + 0.2;
    t.world.m_Scroll[1].m_dPos = std::nextafter(320.0, 400.0);
    // A NaN speed is written as null.
    t.world.FindChara(1)->m_dVY = std::nan("");
    const std::string line = StageStateJson(t.world, 2);

    EXPECT_EQ(line.find('\n'), std::string::npos);
    // rfind at position 0 tests that the line starts with this prefix.
    EXPECT_EQ(line.rfind("{\"frame\":0,\"rng\":0,\"state\":2,\"time\":999,\"score\":0,\"lives\":0,\"result\":0,", 0), 0u)
        << line;
    const std::regex hero(R"re("chars":\[\{"id":0,"x":392,"y":712,"vx":([^,]+),"vy":0,"player":1,"group":0,"hp":10,"sp":0,"dead":false\})re");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(line, match, hero)) << line;
    EXPECT_EQ(std::strtod(match[1].str().c_str(), nullptr), 0.1 + 0.2);
    const std::regex camera(R"re("camera":\[320,([^\]]+)\])re");
    ASSERT_TRUE(std::regex_search(line, match, camera)) << line;
    EXPECT_EQ(std::strtod(match[1].str().c_str(), nullptr), std::nextafter(320.0, 400.0));
    EXPECT_NE(line.find("{\"id\":1,\"x\":"), std::string::npos);
    EXPECT_NE(line.find("\"vy\":null,\"player\":0,\"group\":1,\"hp\":5"), std::string::npos) << line;
    EXPECT_NE(line.find("\"items\":[{\"id\":1,"), std::string::npos);
    // The shot list is empty and closes the object.
    EXPECT_NE(line.find("\"shots\":[]}"), std::string::npos);
}

}  // namespace
