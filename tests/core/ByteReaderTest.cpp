/*
 * Checks the byte reader and writer: little-endian values, a failure flag that sticks once a read
 * runs past the end, refusal of sizes whose byte count overflows, and that the writer's output
 * reads back.
 */
#include <gtest/gtest.h>

#include "core/ByteReader.h"
#include "core/ByteWriter.h"

TEST(ByteReader, ReadsLittleEndianAndStopsAtTheEnd) {
    const uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0xFE, 0xFF, 0x7F};
    cByteReader in(bytes, sizeof bytes);
    uint32_t u32 = 0;
    uint16_t u16 = 0;
    uint8_t u8 = 0;
    ASSERT_TRUE(in.ReadU32(u32));
    EXPECT_EQ(u32, 0x04030201u);
    ASSERT_TRUE(in.ReadU16(u16));
    EXPECT_EQ(u16, 0xFFFEu);
    EXPECT_FALSE(in.ReadU16(u16));  // one byte left
    EXPECT_TRUE(in.Failed());
    // A failed reader stays failed even where bytes remain.
    EXPECT_FALSE(in.ReadU8(u8));
}

TEST(ByteReader, RefusesSizesThatOverflow) {
    const uint8_t bytes[8] = {};
    uint32_t sink[2];
    cByteReader in(bytes, sizeof bytes);
    // SIZE_MAX / 2 items of 4 bytes each come to more than SIZE_MAX, so the read is expected to
    // fail and mark the reader failed.
    EXPECT_FALSE(in.ReadItems(sink, SIZE_MAX / 2, 4));
    EXPECT_TRUE(in.Failed());
    cByteReader view(bytes, sizeof bytes);
    EXPECT_EQ(view.ReadView(9), nullptr);
    EXPECT_EQ(view.Position(), 0u);
}

TEST(ByteWriter, WritesWhatTheReaderReads) {
    cByteWriter out;
    out.WriteU32(0xDEADBEEF);
    out.WriteS32(-2);
    out.WriteU16(0x1234);
    const int16_t items[] = {-1, 2};
    out.WriteItems(items, 2, 2);
    // -2 as an int32 is FE FF FF FF and -1 as an int16 is FF FF, both low byte first.
    EXPECT_EQ(out.Bytes(), (std::vector<uint8_t>{0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12,
                                                 0xFF, 0xFF, 0x02, 0x00}));
    cByteReader in(out.Bytes());
    int32_t s32;
    uint32_t u32;
    in.ReadU32(u32);
    in.ReadS32(s32);
    EXPECT_EQ(s32, -2);
    EXPECT_TRUE(in.Skip(2));
    int16_t back[2];
    EXPECT_TRUE(in.ReadItems(back, 2, 2));
    EXPECT_EQ(back[0], -1);
    EXPECT_TRUE(in.AtEnd());
}
