// When "ショット" fires and what it sounds, and the volley it emits.
#include <memory>

#include "../stage/ScriptedRules.h"
#include "FlowFixture.h"
#include "flow/ShotCommands.h"
#include "flow/ShotPath.h"

namespace {

std::shared_ptr<cEdShot> OneShot() {
    auto def = std::make_shared<cEdShot>();
    def->m_nPatternCount = 1;
    def->m_nPattern = 4;  // "爆発"
    def->m_nSpeed = 20;
    return def;
}

// A shot command with a one-shot volley; its sound index defaults to 3.
cEdCommand ShotCommand(int time, int sound = 3) {
    cEdCommand command = Cmd(kCmdShot, time);
    command.m_pShot = OneShot();
    command.m_nSound = int16_t(sound);
    return command;
}

// The sub-steps (from 0) in which the owner's shots grew in number.
std::vector<int> FiringSubSteps(cFlowWorld& f, int nFrames, bool bOnScreen = true) {
    std::vector<int> fired;
    cStageWorld& w = f.test.world;
    int step = 0;
    for (int frame = 0; frame < nFrames; ++frame) {
        // Flow flags are cleared once per frame, while Act runs once per sub-step, so step counts
        // sub-steps across all frames.
        f.rules.ClearFlowFlags(w, *f.owner);
        for (int s = 0; s < w.SubSteps(); ++s, ++step) {
            const size_t before = w.m_lstShot.Count();
            // Set before every Act, since whether the shot's sound plays depends on it.
            f.owner->m_bOnScreen = bOnScreen;
            f.rules.Act(w, *f.owner);
            if (w.m_lstShot.Count() > before) fired.push_back(step);
        }
    }
    return fired;
}

TEST(ShotCommand, FiresEveryTenthOfASecond) {
    struct sCase {
        int time, subSteps;
        std::vector<int> fired;
    };
    // Firings come every 6 sub-steps at one sub-step per frame and every 12 at two. Time 5 gives
    // five firings, and time 0 or a time shorter than one interval gives only the first.
    const sCase cases[] = {
        {5, 1, {0, 6, 12, 18, 24}},
        {5, 2, {0, 12, 24, 36, 48}},
        {0, 1, {0}},
        {1, 2, {0}},
    };
    for (const sCase& c : cases) {
        cRecordedSounds sounds;
        cFlowWorld f({Flow(TRIGGER_ALWAYS, {ShotCommand(c.time), Rec("after", 100)})}, c.subSteps);
        EXPECT_EQ(FiringSubSteps(f, 40), c.fired) << c.time << " at L " << c.subSteps;
        // One sound is recorded per firing, each with the value 19.
        EXPECT_EQ(sounds.sounds, std::vector<int>(c.fired.size(), 19));
    }
}

TEST(ShotCommand, SoundWaitsForTheOwnerOnScreen) {
    cRecordedSounds sounds;
    cFlowWorld f({Flow(TRIGGER_ALWAYS, {ShotCommand(2), Rec("after", 100)})});
    // Off screen, the time-2 command still fires twice, at sub-steps 0 and 6, but plays nothing.
    EXPECT_EQ(FiringSubSteps(f, 20, false).size(), 2u);
    EXPECT_TRUE(sounds.sounds.empty());
    cEdCommand always = ShotCommand(2);
    always.m_bSoundIfVisible = 0;
    cFlowWorld g({Flow(TRIGGER_ALWAYS, {always, Rec("after", 100)})});
    FiringSubSteps(g, 20, false);
    // With m_bSoundIfVisible cleared, both off-screen firings sound.
    EXPECT_EQ(sounds.sounds.size(), 2u);
    cFlowWorld silent({Flow(TRIGGER_ALWAYS, {ShotCommand(2, 0), Rec("after", 100)})});
    FiringSubSteps(silent, 20);
    // A sound of 0 adds nothing, so the count stays at the two from g.
    EXPECT_EQ(sounds.sounds.size(), 2u);
}

TEST(ShotCommand, VolleyMakesEveryStepsShotsWithTheirPaths) {
    cFlowWorld f({});
    cStageWorld& w = f.test.world;
    auto def = OneShot();
    def->m_nPatternCount = 3;
    def->m_nVolley = 2;
    def->m_nSpeedStep = 10;
    def->m_nTrajectory = PATH_HOME_TARGET;
    def->m_anTrajectoryParam[1] = 4;
    // The homing path takes its target from the owner's m_nTarget.
    f.owner->m_nTarget = kHeroId;
    const uint32_t seed = w.m_Random.State();
    EmitShots(w, *f.owner, 0, def);
    // Three patterns in each of three levels, the first plus m_nVolley further ones, give nine
    // shots.
    ASSERT_EQ(w.m_lstShot.Count(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        const cShot& shot = *w.m_lstShot.Slot(i);
        const int level = int(i / 3);
        EXPECT_EQ(shot.m_Path.nKind, PATH_HOME_TARGET);
        EXPECT_EQ(shot.m_Path.nTarget, kHeroId);
        // Speed 20 tenths gives 2 per level-0 shot, and each level's m_nSpeedStep of 10 adds 1, so
        // the speeds are 2, 3 and 4.
        EXPECT_DOUBLE_EQ(shot.m_Path.dSpeed, 2 + level);
        EXPECT_EQ(shot.m_nOwner, f.owner->m_nId);
    }
    EXPECT_EQ(w.m_Random.State(), seed);  // no spread, no draw
}

}  // namespace
