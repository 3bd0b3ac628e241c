/*
 * Checks the user-data record files. Each record type must serialize, parse back to the same
 * bytes, and refuse every shorter prefix. A hand-built option fixture must match the stored field
 * order. Window places are clamped onto a desktop, and ranking sets from older files grow to five
 * genres. Ranking file paths keep only the stage name's last component inside the play mode's
 * folder. Key configurations have fixed defaults and a 108-byte layout, and invalid files are
 * refused with a reason.
 */
#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "data/KeyConfig.h"
#include "data/RankingSet.h"
#include "data/RecordFile.h"
#include "data/SjisText.h"
#include "data/UserRecords.h"

namespace {

// Parses into a fresh T and compares the re-serialized bytes, not the fields, so no operator== is
// needed on T.
template <class T>
void ExpectRecordRoundTrip(T& record) {
    const std::vector<uint8_t> bytes = SerializeRecordFile(record);
    T back;
    ASSERT_TRUE(ParseRecordFile(back, bytes));
    EXPECT_EQ(SerializeRecordFile(back), bytes);
    // Every prefix, from empty to one byte short, must be refused; the streamed length names the
    // cut that was wrongly accepted.
    for (size_t length = 0; length < bytes.size(); ++length) {
        T partial;
        EXPECT_FALSE(ParseRecordFile(partial, std::span<const uint8_t>(bytes.data(), length))) << length;
    }
}

}  // namespace

TEST(UserFiles, RecordsRoundTripAndEveryTruncationFails) {
    cOption option;
    // A non-ASCII name makes the round trip carry text beyond plain ASCII.
    option.m_szRankingName = SjisText("なまえ");
    option.m_nSeVolume = 10;
    ExpectRecordRoundTrip(option);
    cBootChoice boot;
    boot.m_bDontAsk = 1;
    ExpectRecordRoundTrip(boot);
    cWindowPlace place;
    // A negative coordinate checks that signed values survive the file.
    place.m_nX = -50;
    ExpectRecordRoundTrip(place);
    cRankingSet ranking;
    // Only one entry in genre 2 is filled, so the rest of the set stays at its defaults through
    // the round trip.
    ranking.m_aGenre[2].m_aEntry[0] = cRankingEntry();
    ranking.m_aGenre[2].m_aEntry[0].m_bUsed = 1;
    ranking.m_aGenre[2].m_aEntry[0].m_szName = "abc";
    ExpectRecordRoundTrip(ranking);
}

TEST(UserFiles, OptionFixtureInStoredOrder) {
    // After 698 and 4, the four integers land in m_nHbtNo, m_bBgm, m_nSeVolume and m_nRankingMode
    // in that order, and the name follows the final 1.
    auto bytes = cByteBuilder().U32(698).U32(4).Ints({3, 0, 9, 2}).U32(1).Str("me").Bytes();
    cOption option;
    ASSERT_TRUE(ParseRecordFile(option, bytes));
    EXPECT_EQ(option.m_nHbtNo, 3);
    EXPECT_EQ(option.m_bBgm, 0);
    EXPECT_EQ(option.m_nSeVolume, 9);
    EXPECT_EQ(option.m_nRankingMode, 2);
    EXPECT_EQ(option.m_szRankingName, "me");
    // Writing the parsed option back must reproduce the fixture, so the writer keeps the same
    // order as the reader.
    EXPECT_EQ(SerializeRecordFile(option), bytes);
}

TEST(UserFiles, WindowIsKeptInsideTheDesktop) {
    struct Case {
        int x, y, wantX, wantY;
    } cases[] = {
        {-50, 10, 0, 10}, {1900, 1000, 1920 - 656, 1080 - 519}, {300, -1, 300, 0}, {5000, 5000, 1920 - 656, 1080 - 519},
    };
    for (const Case& c : cases) {
        cWindowPlace place;
        place.m_nX = c.x;
        place.m_nY = c.y;
        // The arguments are the desktop size and then the window size; e.g. x 1900 becomes 1920 -
        // 656 = 1264 and y 1000 becomes 1080 - 519 = 561, while -50 and -1 become 0.
        place.KeepOnDesktop(1920, 1080, 656, 519);
        EXPECT_EQ(place.m_nX, c.wantX);
        EXPECT_EQ(place.m_nY, c.wantY);
    }
    cWindowPlace big;  // a window larger than the desktop keeps its corner on it
    big.m_nX = 40;
    // Here 320 - 656 = -336 would put the corner off the left edge, so x ends at 0.
    big.KeepOnDesktop(320, 200, 656, 519);
    EXPECT_EQ(big.m_nX, 0);
}

TEST(UserFiles, NewRankingSetAndOldFileUpgrade) {
    cRankingSet fresh;
    ASSERT_EQ(fresh.m_aGenre.size(), 5u);
    EXPECT_EQ(fresh.m_aGenre[2].m_bHigherBetter, 0);
    EXPECT_EQ(fresh.m_aGenre[4].m_aEntry.size(), 20u);

    cRankingSet old;
    old.m_aGenre.resize(3);
    cRankingSet back;
    // Three genres are written with 180 as the version argument; the parse pads the set to five,
    // and the added genres take the defaults.
    ASSERT_TRUE(ParseRecordFile(back, SerializeRecordFile(old, 180)));
    ASSERT_EQ(back.m_aGenre.size(), 5u);
    EXPECT_EQ(back.m_aGenre[3].m_bHigherBetter, 1);
    EXPECT_EQ(back.m_aGenre[4].m_aEntry.size(), 20u);
}

TEST(UserFiles, RankingPathFollowsThePlayModeFolder) {
    // Mode 0 maps to story and 2 to free, the stage's folders are dropped, and "rkg" is appended
    // to the file name.
    EXPECT_EQ(RankingFilePath(0, "data\\stg4\\c01-1.stg4_003"), "user_data\\story\\c01-1.stg4_003rkg");
    EXPECT_EQ(RankingFilePath(2, "free.stg4_000"), "user_data\\free\\free.stg4_000rkg");
    // A mode without a folder gives an empty path.
    EXPECT_EQ(RankingFilePath(3, "x"), "");
}

TEST(KeyConfig, DefaultsAndRoundTrip) {
    cKeyConfig config;
    EXPECT_EQ(config.m_aBinding[0].m_nCode, 37);
    EXPECT_EQ(config.m_aBinding[11].m_nCode, 'F');
    EXPECT_EQ(config.m_aBinding[5].m_nDevice, 8);
    std::vector<uint8_t> bytes = config.Serialize();
    ASSERT_EQ(bytes.size(), 108u);
    cKeyConfig back;
    // m_nMode is changed before parsing, so the equality shows that Parse overwrites it from the
    // file.
    back.m_nMode = 1;
    ASSERT_TRUE(back.Parse(bytes));
    EXPECT_EQ(back, config);
}

TEST(KeyConfig, InvalidFilesAreRefusedWithTheirReason) {
    cKeyConfig valid;
    valid.m_aBinding[4] = {2, 0x0001, 0};
    valid.m_nBindingCount = 6;
    valid.m_nJoystickCount = 2;
    const std::vector<uint8_t> good = valid.Serialize();

    // Writes value little-endian over four bytes of a copy of good, leaving good untouched for the
    // other cases.
    auto patched = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        for (int b = 0; b < 4; ++b) bytes[at + static_cast<size_t>(b)] = static_cast<uint8_t>(value >> (8 * b));
        return bytes;
    };
    // Offsets 0 and 24 hold devices, 96 the binding count and 100 the joystick count. The valid
    // file has 6 bindings and 2 joysticks, while 3 or 13 bindings and 9 joysticks are refused.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"long", [&] { auto b = good; b.push_back(0); return b; }()},
        {"bad device", patched(8 * 3, 9)},
        {"negative device", patched(0, 0xFFFFFFFF)},
        {"too few bindings", patched(96, 3)},
        {"too many bindings", patched(96, 13)},
        {"too many joysticks", patched(100, 9)},
    };
    // A refused file must give a reason and leave the config equal to a default one, with nothing
    // partly applied.
    for (const Case& c : cases) {
        cKeyConfig config;
        std::string error;
        EXPECT_FALSE(config.Parse(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(config, cKeyConfig()) << c.what;
    }
    cKeyConfig config;
    ASSERT_TRUE(config.Parse(good));
    EXPECT_EQ(config, valid);
}

TEST(UserFiles, RankingPathNeverLeavesTheModeFolder) {
    // The stage name is stored text: only its last component names the file.
    EXPECT_EQ(RankingFilePath(1, "..\\..\\evil"), "user_data\\challenge\\evilrkg");
    EXPECT_EQ(RankingFilePath(1, "a/../b.stg4"), "user_data\\challenge\\b.stg4rkg");
    // ".." alone is kept as a file name, giving "..rkg" inside the story folder, not a step to its
    // parent.
    EXPECT_EQ(RankingFilePath(0, ".."), "user_data\\story\\..rkg");
}
