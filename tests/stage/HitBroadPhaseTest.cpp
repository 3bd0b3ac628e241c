#include <gtest/gtest.h>

#include <random>

#include "HitFixture.h"
#include "ScriptedRules.h"
#include "StageFixture.h"
#include "stage/StageFrame.h"
#include "stage/StageLogs.h"

namespace {

constexpr int kFrames = 40;

// Rules that also write down the world's hash after the hit passes of
// every sub-step, and whose death flows and item commands move and add
// objects, as real ones may.
class cBusyRules : public cRecordingRules {
public:
    std::vector<uint64_t> hashes;

    cBusyRules() {
        onDeathFlows = [this](cStageWorld& w, cChara& dead) {
            // The next character in the list jumps onto the dead one, and
            // the dead one leaves a shot behind.
            w.m_lstChara.ForEach([&](cChara& c) {
                if (c.m_nId == dead.m_nId + 1) {
                    c.m_dX = dead.m_dX;
                    c.m_dY = dead.m_dY;
                    c.UpdateBoxes();
                }
            });
            cShot& shot = AddTestShot(w, int(m_Random() % 6), dead.m_dX, dead.m_dY, 16, 16, 0.5, 0);
            shot.m_nPower = 2;
        };
        onItem = [this](cStageWorld& w, const cItemRecord&) {
            cChara* c = w.m_lstChara.Slot(m_Random() % w.m_lstChara.Slots());
            if (c) {
                c->m_dX = 1200 + double(m_Random() % 600);
                c->UpdateBoxes();
            }
            return 0;
        };
    }
    int HitPasses(cStageWorld& w) override {
        const int result = cRecordingRules::HitPasses(w);
        hashes.push_back(StageStateHash(w));
        return result;
    }

private:
    std::mt19937 m_Random{5};
};

// 120 flying characters in four groups and 300 shots of six groups milling
// about in the middle of an 80 x 30 stage at three sub-steps a frame; the
// hero stands far off at the left, out of reach.
cStageData BusyStage() {
    cStageData data = MakeStage(80, 30, 2, 27, 3);
    data.m_bHitsOnScreen = 0;  // the crowd fights all over the stage
    AddBlock(data, 2, 28);
    cCharaRecord& hero = data.m_StageCharas.Items()[0];
    hero.m_nInvincible = 2;
    std::mt19937 random(3);
    for (int n = 0; n < 120; ++n) {
        cCharaRecord& chara = AddChara(data, 25 + int(random() % 40), 4 + int(random() % 20), 1 + n % 4);
        chara.m_nFlying = 1;
        chara.m_nActiveRange = 3;
        chara.m_nStopEase = 0;
        chara.m_nMaxHP = 3 + int(random() % 12);
        chara.m_nPower = int(random() % 6);
        chara.m_nImpact = int8_t(int(random() % 9) - 4);
        chara.m_nScore = 10;
        chara.m_bBlockChara = n % 29 == 0;
        if (n % 17 == 0) chara.m_nInvincible = int8_t(1 + n % 2);
    }
    data.m_nComInvincible = 2;
    data.m_nComImmunity = 5;
    cItemRecord bonus = cItemRecord::NoneEntry();
    data.m_Palette.m_aItem.push_back(bonus);
    data.m_Palette.m_aItem.push_back(bonus);
    return data;
}

void AddBusyShots(cStageWorld& world) {
    std::mt19937 random(9);
    auto between = [&random](double from, double to) { return from + (to - from) * double(random() % 1001) / 1000.0; };
    world.m_lstChara.ForEach([&](cChara& c) {
        c.m_dInertiaX = between(-1.5, 1.5);
        c.m_dInertiaY = between(-1, 1);
    });
    for (int n = 0; n < 300; ++n) {
        cShot& shot = AddTestShot(world, n % 6, between(1100, 2400), between(400, 1000), 8 + int(random() % 16),
                                  8 + int(random() % 16), between(-1, 1), between(-0.5, 0.5));
        shot.m_nPower = int(random() % 6);
        shot.m_nImpact = int(random() % 5) - 2;
        shot.m_bMoving = n % 7 != 0;
        shot.m_nDir = n % 2;
        shot.m_nPierceChara = int(random() % 2);
        shot.m_nPierceBlockChara = int(random() % 2);
        shot.m_bCancellable = n % 3 == 0;
        shot.m_nCancelStrength = int(random() % 4);
        if (n % 23 == 0) {
            shot.m_nBonusPalette = 2;
            shot.m_nBonusIndex = 1;
        }
    }
}

TEST(HitBroadPhaseTest, FindsTheSameHitsInTheSameOrderAsTestingEveryPair) {
    cRecordedSounds sounds;
    cBusyRules rules[2];
    for (int broad : {0, 1}) {
        cTestStage t(BusyStage());
        ASSERT_TRUE(t.SetUp(false, rules[broad]));
        t.world.m_bHitBroadPhase = broad != 0;
        AddBusyShots(t.world);
        for (int frame = 0; frame < kFrames; ++frame)
            ASSERT_EQ(RunFrameSteps(t.world, rules[broad]).end, eFrameEnd::Draw) << frame;
    }
    EXPECT_EQ(rules[0].log, rules[1].log);
    ASSERT_EQ(rules[0].hashes.size(), size_t(3 * kFrames));
    EXPECT_EQ(rules[0].hashes, rules[1].hashes);
    // A busy scene: many shots and touches, deaths, bonus items.
    const cBusyRules& busy = rules[1];
    auto count = [&busy](const std::string& prefix) {
        return std::count_if(busy.log.begin(), busy.log.end(), [&](const auto& e) { return e.starts_with(prefix); });
    };
    EXPECT_GT(count("T7 "), 400);
    EXPECT_GT(count("T4 "), 100);
    EXPECT_GT(count("Die "), 20);
    EXPECT_GT(count("Item "), 3);
}

}  // namespace
