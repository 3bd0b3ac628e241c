/*
 * Tests the replay formats. cReplayData stores direction and button values as run-length lists,
 * whose run and value counts must agree. cReplayFile wraps a stage image, a progress snapshot
 * present from version 173 on, and the recording. RecordingBytes builds a recording by hand, so
 * the test can control the layout order and break the run count on purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ByteBuilder.h"
#include "data/RecordFile.h"
#include "data/ReplayData.h"
#include "data/ReplayFile.h"

namespace {

// seed 7; directions 0 x120, 2 x10; buttons 0 x130.
std::vector<uint8_t> RecordingBytes(uint32_t btnRunCount) {
    // Both value lists are written before both run lists. btnRunCount sets how many button runs
    // follow the single button value, so a caller can make them disagree.
    cByteBuilder bytes;
    bytes.U32(698).U32(1).U32(7).U32(0);        // generic part: one field, no strings
    bytes.U32(2).U16(0).U16(2);                 // m_anDir
    bytes.U32(1).U16(0);                        // m_anBtn
    bytes.U32(2).U32(120).U32(10);              // m_anDirRun
    bytes.U32(btnRunCount);                     // m_anBtnRun
    for (uint32_t i = 0; i < btnRunCount; ++i) bytes.U32(130);
    return bytes.Bytes();
}

}  // namespace

TEST(ReplayData, StoresBothValueListsBeforeBothRunLists) {
    const std::vector<uint8_t> bytes = RecordingBytes(1);
    cReplayData data;
    std::string error;
    ASSERT_TRUE(ParseRecordFile(data, bytes, {}, &error)) << error;
    EXPECT_EQ(data.m_nSeed, 7u);
    EXPECT_EQ(data.m_anDir.Items(), (std::vector<int16_t>{0, 2}));
    EXPECT_EQ(data.m_anDirRun.Items(), (std::vector<int32_t>{120, 10}));
    EXPECT_EQ(data.m_anBtn.Items(), (std::vector<int16_t>{0}));
    EXPECT_EQ(data.m_anBtnRun.Items(), (std::vector<int32_t>{130}));
    EXPECT_EQ(SerializeRecordFile(data), bytes);
}

TEST(ReplayData, RunListsThatDoNotMatchTheirValuesAreDamaged) {
    for (uint32_t runs : {0u, 2u}) {
        cReplayData data;
        std::string error;
        EXPECT_FALSE(ParseRecordFile(data, RecordingBytes(runs), {}, &error)) << runs;
        // The error names the run count found and the single value it should match.
        EXPECT_NE(error.find("m_anBtnRun holds " + std::to_string(runs) + " runs for 1 values"), std::string::npos)
            << error;
    }
    cReplayData data;
    // Only eight bytes, cut off just after the start of the generic part.
    EXPECT_FALSE(ParseRecordFile(data, std::vector<uint8_t>{0xBA, 0x02, 0, 0, 1, 0, 0, 0}));  // ends early
}

TEST(ReplayFile, SnapshotFollowsTheRecordingFromVersion173) {
    cReplayFile file;
    file.m_ReplayData.m_nSeed = 3;
    file.m_Progress.m_nTotal = 900;
    // Version 172 predates the snapshot: m_bHasProgress is false and the total stays 0, while the
    // recording still reads at every version.
    for (int version : {172, 173, 698}) {
        cReplayFile back;
        std::string error;
        ASSERT_TRUE(ParseRecordFile(back, SerializeRecordFile(file, version), {}, &error)) << version << error;
        EXPECT_EQ(back.m_bHasProgress, version >= 173) << version;
        EXPECT_EQ(back.m_Progress.m_nTotal, version >= 173 ? 900 : 0) << version;
        EXPECT_EQ(back.m_ReplayData.m_nSeed, 3u) << version;
    }
    // Nothing of its own between the parts: the stage image, then the recording.
    cRecordWriter stageOnly;
    file.m_Stage.Write(stageOnly);
    const std::vector<uint8_t> whole = SerializeRecordFile(file);
    // The 4 bytes skipped are the leading word of the whole file. The stage image starts right
    // after it, with nothing of the replay's own in between.
    EXPECT_TRUE(std::equal(stageOnly.Bytes().Bytes().begin(), stageOnly.Bytes().Bytes().end(), whole.begin() + 4));
}
