/*
 * Checks that out-of-range indexing into cVector and cList writes an error line to the report
 * file, asks the app to close and yields element zero, or throws cRangeError when there is no
 * element zero, and that OpenReport truncates the report.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "../support/FakeAppServices.h"
#include "core/RangeFault.h"
#include "core/Report.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class RangeFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One file per test: ctest runs the tests of this fixture in parallel processes.
        path = ::testing::TempDir() + "range_fault_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
        ASSERT_TRUE(OpenReport(path));
    }
    void TearDown() override { std::remove(path.c_str()); }
    std::string path;
    cFakeAppServices services;
};

}  // namespace

TEST_F(RangeFaultTest, BadIndexReportsClosesAndUsesElementZero) {
    cVector<int32_t> values{7, 8, 9};
    EXPECT_EQ(values[1], 8);
    EXPECT_EQ(services.closeRequests, 0);

    // Indices above the size and below zero both fall back to values[0].
    EXPECT_EQ(values[5], 7);
    EXPECT_EQ(values[-1], 7);
    cList<double> list{1.5};
    EXPECT_EQ(list[3], 1.5);

    // The two numbers after the index match the sequence's size and the size of its element: 3 and
    // 4 for int32_t, 1 and 8 for double.
    EXPECT_EQ(ReadFile(path), "err V[5] ( 3 , 4 )\nerr V[-1] ( 3 , 4 )\nerr L[3] ( 1 , 8 )\n");
    EXPECT_EQ(services.closeRequests, 3);
}

TEST_F(RangeFaultTest, EmptySequenceRaisesAfterReporting) {
    cVector<int16_t> empty;
    EXPECT_THROW(empty[0], cRangeError);
    EXPECT_EQ(ReadFile(path), "err V[0] ( 0 , 2 )\n");
}

TEST_F(RangeFaultTest, ReportIsTruncatedAtOpenAndAppendedPerLine) {
    Report("first %d", 1);
    ASSERT_TRUE(OpenReport(path));  // a second start keeps only its own lines
    Report("App : ver %s", "698");
    ReportTrace("traced %s", "too");
    Trace("only in the trace");     // the trace channel is off: no visible effect
    EXPECT_EQ(ReadFile(path), "App : ver 698\ntraced too\n");
}
