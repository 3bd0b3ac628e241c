// The animation a command asks for is scheduled to end as the command
// starts, or cut at its front when the flow has not run long enough.
#include "FlowFixture.h"
#include "data/Database.h"

namespace {

// Animation 1: 30 frames (five tenths) before its held frame.
class LeadIn : public ::testing::Test {
protected:
    void SetUp() override {
        cDatabase database;
        database.m_aAnime.resize(2);
        cDbAnimeFrame frame;
        frame.m_nTime = 2;
        database.m_aAnime[1].m_aFrame.push_back(frame);
        frame.m_nTime = 3;
        database.m_aAnime[1].m_aFrame.push_back(frame);
        frame.m_bHold = 1;
        frame.m_nTime = 50;  // held: not part of the lead-in
        database.m_aAnime[1].m_aFrame.push_back(frame);
        SetDatabase(database);
    }
    void TearDown() override { SetDatabase(cDatabase()); }

    static std::vector<sLeadIn> Schedule(int waitTenths, int subSteps, int commandTenths = 1) {
        cEdCommand animated = Rec("Animated", commandTenths);
        animated.m_nAnime = 1;
        cFlowWorld f({Flow(TRIGGER_NONE, {Rec("Wait", waitTenths), animated})}, subSteps);
        return f.Run(0).m_lstLeadIn;
    }
};

TEST_F(LeadIn, EndsAsItsCommandStartsOrIsCutAtTheFront) {
    struct sCase {
        int wait, subSteps;
        int start, skip, length;
    };
    const sCase cases[] = {
        {10, 1, 30, 0, 30},  // a long wait before: starts 30 frames ahead
        {2, 1, 0, 18, 12},   // a short one: starts with the flow, 18 frames skipped
        {10, 2, 60, 0, 30},  // two sub-steps a frame: 60 sub-steps ahead
        {2, 2, 0, 18, 12},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.wait << " tenths at L " << c.subSteps);
        const std::vector<sLeadIn> schedule = Schedule(c.wait, c.subSteps);
        ASSERT_EQ(schedule.size(), 1u);
        EXPECT_EQ(schedule[0].nStart, c.start);
        EXPECT_EQ(schedule[0].nSkip, c.skip);
        EXPECT_EQ(schedule[0].nLength, c.length);
        EXPECT_EQ(schedule[0].nCommandTime, 6);
        EXPECT_EQ(schedule[0].nTail, 1);
    }
}

TEST_F(LeadIn, LongCommandTimesDoNotWrap) {
    const std::vector<sLeadIn> schedule = Schedule(10, 1, 6000);
    ASSERT_EQ(schedule.size(), 1u);
    EXPECT_EQ(schedule[0].nCommandTime, 36000);
}

TEST_F(LeadIn, IsHandedToTheAnimationsWhenItFallsDue) {
    cEdCommand animated = Rec("Animated", 1);
    animated.m_nAnime = 1;
    cFlowWorld f({Flow(TRIGGER_ALWAYS, {Rec("Wait", 10), animated})});
    f.Frames(70);
    // The flow has run 30 frames at the start of frame 31; the command
    // starts in frame 61, when the 30 frames are over.
    EXPECT_EQ(f.rules.leadIns, std::vector<std::string>{"31:1"});
    EXPECT_EQ(f.RunsOf("Animated"), Span(61, 66));
}

}  // namespace
