// The status bar's layout, the low rule of gauges, a character gauge's
// frames and the time warning.
#include <gtest/gtest.h>

#include "ScriptedRules.h"
#include "StageFixture.h"
#include "data/SystemData.h"
#include "stage/Damage.h"
#include "stage/StatusDisplay.h"

namespace {

TEST(StatusBar, LaysOutTheShownItemsWithEqualGaps) {
    cVector<cStatusItem> items = cSystemData().m_aStatusItem;
    sStatusLayout layout = LayOutStatusBar(items);
    EXPECT_EQ(layout.anWidth, (std::array<int, 5>{80, 64, 66, 66, 48}));
    EXPECT_EQ(layout.nGap, 52);
    // Each item starts one gap after the previous one ends, e.g. 52 + 80 + 52 = 184 and 184 + 64 +
    // 52 = 300.
    EXPECT_EQ(layout.anX, (std::array<int, 5>{52, 184, 300, 418, 536}));

    items[1].m_bShow = 0;
    items[0].m_nOption1 = 0;
    items[0].m_szLabel = "SCORE";
    layout = LayOutStatusBar(items);
    // The hidden item gets width 0 and x 0. The label "SCORE" with its value measures 5 × 16 + 64
    // = 144, and the four shown items are spread with a gap of 62 (62 + 144 + 62 = 268).
    EXPECT_EQ(layout.anWidth, (std::array<int, 5>{144, 0, 66, 66, 48}));
    EXPECT_EQ(layout.nGap, 62);
    EXPECT_EQ(layout.anX, (std::array<int, 5>{62, 0, 268, 396, 524}));

    items[0].m_szLabel = "\x83\x58\x83\x52\n";  // two double-byte characters and a line feed
    EXPECT_EQ(LayOutStatusBar(items).anWidth[0], 32 + 64);

    for (cStatusItem& item : items) item.m_bShow = 0;
    // With every item hidden, nothing is counted as shown.
    EXPECT_EQ(LayOutStatusBar(items).nShown, 0);
}

TEST(StatusBar, LowGaugesByValueOrPercentage) {
    cStatusItem item;
    item.m_nOption4 = 33;
    item.m_nOption5 = 1;
    // In percentage mode, 1 of 3 is above 33 % and so not low. At 30 %, 30 of 100 is low, so the
    // threshold counts as low.
    EXPECT_FALSE(GaugeLow(item, 1, 3));  // 33.3 %
    EXPECT_FALSE(GaugeLow(item, 0, 0));  // no maximum: never low
    item.m_nOption4 = 30;
    EXPECT_TRUE(GaugeLow(item, 30, 100));
    item.m_nOption5 = 0;
    // In value mode, the HP value itself is compared: 30 is low against a threshold of 30, and 31
    // is not.
    EXPECT_TRUE(GaugeLow(item, 30, 1000));
    EXPECT_FALSE(GaugeLow(item, 31, 1000));
}

TEST(CharaGauge, ShowsTheChangeForSixtyOneFramesThenTheBarAlone) {
    cChara chara;
    chara.m_nMaxHP = chara.m_nHP = 100;
    ChangeHP(chara, -30, false, true);
    sGauge& gauge = chara.m_HpGauge;
    for (int drawn = 1; drawn <= 121; ++drawn) {
        StepGauge(gauge);
        if (drawn <= 120) {
            EXPECT_GT(gauge.nFrames, 0) << drawn;
            // From 100 to 70, the bar keeps 35 dots throughout and the lost 15 dots show for drawn
            // frames 1–61. The change then reads 0 until frame 120, and on frame 121 the frame
            // count reaches 0.
            EXPECT_EQ(gauge.nBar, 35);
            EXPECT_EQ(gauge.dChange, drawn <= 61 ? -15 : 0) << drawn;
        } else {
            EXPECT_EQ(gauge.nFrames, 0);
        }
    }
}

TEST(TimeWarning, SoundsInTheFrameASecondIsCountedAtOrBelowTheThreshold) {
    cRecordedSounds sounds;
    cStageData data = MakeStage(20, 15, 2, 5);
    data.m_bTimeLimit = 1;
    data.m_nTimeLimit = 30;
    data.m_nTimeWarning = 20;
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp());
    cStageWorld& w = t.world;
    struct sCase {
        int time, counter;
        bool still, noLimit, sounds;
    };
    // The warning sounds only when all of these hold: the time is at or below 20 and above 0, the
    // frame counter is 0, the world is not still, and a limit is set.
    for (const sCase& c : {sCase{20, 0, false, false, true}, sCase{21, 0, false, false, false},
                           sCase{20, 1, false, false, false}, sCase{0, 0, false, false, false},
                           sCase{1, 0, false, false, true}, sCase{5, 0, true, false, false},
                           sCase{5, 0, false, true, false}}) {
        sounds.sounds.clear();
        w.m_nTime = c.time;
        w.m_nTimeFrames = c.counter;
        w.m_bNoTimeLimit = c.noLimit;
        SoundTimeWarning(w, c.still);
        EXPECT_EQ(!sounds.sounds.empty(), c.sounds) << c.time << " " << c.counter << " " << c.still;
    }
}

}  // namespace
