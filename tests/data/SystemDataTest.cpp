/*
 * Checks the system-settings record: what a fresh cSystemData holds, byte-for-byte serialize and
 * parse round trips, upgrading of files written at older layout versions to the current layout,
 * clamping of scene music indices, and refusal of every truncated prefix. Older files are made by
 * passing a version number to SerializeRecordFile, so each upgrade test writes and reads through
 * the same pair of functions. Read is the shared parse helper used by the round-trip and upgrade
 * tests.
 */
#include <gtest/gtest.h>

#include "data/RecordFile.h"
#include "data/SjisText.h"
#include "data/SystemData.h"

namespace {

// The check is non-fatal, so a failed parse is reported with the parser's error text and the test
// carries on against whatever the parser filled in.
cSystemData Read(const std::vector<uint8_t>& bytes) {
    cSystemData data;
    std::string error;
    EXPECT_TRUE(ParseRecordFile(data, bytes, {}, &error)) << error;
    return data;
}

}  // namespace

TEST(SystemData, NewDataHasTheDocumentedDefaults) {
    cSystemData data;
    // A fresh record holds 25 carry switches; the version-160 test below shows three of them, at
    // indices 9, 15 and 18, are added when an older file is upgraded.
    EXPECT_EQ(data.m_abCarrySwitch.Items(),
              (std::vector<uint8_t>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(data.m_aszMessage.size(), 28u);
    EXPECT_EQ(data.m_aszMessage[16], SjisText("保存先が不明です！一度は「セーブ」して下さい！"));
    EXPECT_EQ(data.m_aszMessage[27], SjisText("F3キーでランキングへ登録"));
    EXPECT_EQ(data.m_aszSystemSound.size(), 17u);
    EXPECT_EQ(data.m_aWorldMenu[1].m_szText, SjisText("オートセーブ"));
    EXPECT_EQ(data.m_aTitleMenu.size(), 7u);
    EXPECT_EQ(data.m_aOptionMenu[0].m_szText, "");
    EXPECT_EQ(data.m_aStatusItem[4].m_nOption2, 2);
    EXPECT_EQ(data.m_aModeRule[3].m_bRanking, 0);
    ASSERT_EQ(data.m_aIniEntry.size(), 10u);
    EXPECT_EQ(data.m_aIniEntry[9].m_szKey, "English");
    EXPECT_EQ(data.m_aIniEntry[0].m_nValue, 2);
}

// The title holds a newline and m_byTransG a non-default value, so a field that is dropped,
// reordered or written at the wrong width shows up as a byte difference in the second
// serialization.
TEST(SystemData, CurrentVersionRoundTripsByteForByte) {
    cSystemData data;
    data.m_szTitle = SjisText("テスト\nゲーム");
    data.m_byTransG = 200;
    data.m_aszSystemSound[3] = "wave\\jump.wav";
    data.m_aModeRule[1].m_abRule = {1, 0, 1};
    const std::vector<uint8_t> bytes = SerializeRecordFile(data);
    cSystemData back = Read(bytes);
    EXPECT_EQ(back.m_szTitle, data.m_szTitle);
    EXPECT_EQ(SerializeRecordFile(back), bytes);
}

TEST(SystemData, Version160FileIsBroughtToTheCurrentLayout) {
    // A version-160 file as that editor wrote it: 22 carry switches, three
    // world-menu entries, 24 messages, no colour settings.
    cSystemData old;
    old.m_abCarrySwitch.resize(22);
    // Values 100 to 121 mark each old switch, so their new positions can be read off the upgraded
    // array.
    for (size_t i = 0; i < 22; ++i) old.m_abCarrySwitch[static_cast<long long>(i)] = static_cast<uint8_t>(100 + i);
    old.m_aWorldMenu = {cMenuEntry(1, "save"), cMenuEntry(0, "back"), cMenuEntry(1, "title")};
    old.m_aszMessage.resize(24);
    for (size_t i = 0; i < 24; ++i) old.m_aszMessage[static_cast<long long>(i)] = "m" + std::to_string(i);

    cSystemData data = Read(SerializeRecordFile(old, 160));

    // Worked trace: old switches 0 to 8 keep their places, index 9 is a new 0 and old value 109
    // moves to 10, a new 1 goes in at 15 and another at 18, and old 116 to 121 end at 19 to 24,
    // giving 25 entries.
    const std::vector<uint8_t> s1 = {100, 101, 102, 103, 104, 105, 106, 107, 108, 0,   109, 110, 111,
                                     112, 113, 1,   114, 115, 1,   116, 117, 118, 119, 120, 121};
    EXPECT_EQ(data.m_abCarrySwitch.Items(), s1);
    ASSERT_EQ(data.m_aWorldMenu.size(), 4u);
    EXPECT_EQ(data.m_aWorldMenu[0].m_szText, "save");
    EXPECT_EQ(data.m_aWorldMenu[1].m_szText, SjisText("オートセーブ"));
    // The new world-menu entry goes in at index 1 and is enabled, pushing the disabled "back"
    // entry to index 2.
    EXPECT_EQ(data.m_aWorldMenu[1].m_bEnabled, 1);
    EXPECT_EQ(data.m_aWorldMenu[2].m_bEnabled, 0);
    EXPECT_EQ(data.m_aWorldMenu[3].m_szText, "title");
    ASSERT_EQ(data.m_aszMessage.size(), 28u);
    EXPECT_EQ(data.m_aszMessage[13], "m13");
    EXPECT_EQ(data.m_aszMessage[14], SjisText("オートセーブＯＮ"));
    EXPECT_EQ(data.m_aszMessage[17], "m14");
    EXPECT_EQ(data.m_aszMessage[22], SjisText("リトライ"));
    EXPECT_EQ(data.m_aszMessage[23], SjisText("マップへ戻る"));
    EXPECT_EQ(data.m_aszMessage[27], "m23");
    // Settings absent from a version-160 file come out with these values rather than zero.
    EXPECT_EQ(data.m_byTransG, 177);
    EXPECT_EQ(data.m_nFontNo, 60);
    EXPECT_EQ(data.m_bExtraLifeOn, 1);
    EXPECT_EQ(data.m_anModeInfinite.Items(), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(data.m_abSwitch2.Items(), std::vector<uint8_t>(25, 0));
    EXPECT_EQ(data.m_bPaletteAnim, 1);
    EXPECT_EQ(data.m_nSetting37, 1);
    EXPECT_EQ(data.m_bEarlyStartTrigger, 1);
    // In every mode rule, elements 3 and 4 are zero after the upgrade.
    for (const cModeRule& rule : data.m_aModeRule) EXPECT_EQ(rule.m_abRule.Items()[3] + rule.m_abRule.Items()[4], 0);
}

TEST(SystemData, Version230FileSkipsItsExtraField) {
    cSystemData old;
    old.m_nDiscarded = 12345;
    old.m_nSetting29 = 0;
    old.m_byTransB = 9;
    std::vector<uint8_t> bytes = SerializeRecordFile(old, 230);
    // Version 230 writes a 4-byte field that 260 does not; the reader must step over it, or every
    // later field, such as m_byTransB, would be read 4 bytes off.
    EXPECT_EQ(SerializeRecordFile(old, 260).size() + 4, bytes.size());  // 230 has it, 260 does not
    cSystemData data = Read(bytes);
    EXPECT_EQ(data.m_nSetting29, 0);
    EXPECT_EQ(data.m_byTransB, 9);
    EXPECT_EQ(data.m_bResizeCentred, 1);  // below 261
    EXPECT_EQ(data.m_bInvincibleTint, 0);
}

// A version-600 file with only nine startup keys gets the tenth appended on reading, while the
// values already stored are kept.
TEST(SystemData, OldStartupKeyTableGetsTheMissingKeys) {
    cSystemData old;
    old.m_aIniEntry.resize(9);  // before "English"
    old.m_aIniEntry[0].m_nValue = 1;
    cSystemData data = Read(SerializeRecordFile(old, 600));
    ASSERT_EQ(data.m_aIniEntry.size(), 10u);
    EXPECT_EQ(data.m_aIniEntry[0].m_nValue, 1);
    EXPECT_EQ(data.m_aIniEntry[9].m_szKey, "English");
}

TEST(SystemData, SceneMusicBeyondTheBgmDatabaseBecomesNone) {
    cSystemData data;
    data.m_anSceneBgm = {0, 3, 4, -1};
    // Worked example with 4 BGM entries: 0 and 3 are valid and kept, 4 is past the end and -1 is
    // negative, and both become 0.
    data.NormaliseSceneBgm(4);
    EXPECT_EQ(data.m_anSceneBgm.Items(), (std::vector<int32_t>{0, 3, 0, 0}));
}

TEST(SystemData, EveryTruncationFails) {
    cSystemData data;
    const std::vector<uint8_t> bytes = SerializeRecordFile(data);
    // Every prefix from length 0 to one byte short must be refused, so running out of input before
    // any field is detected.
    for (size_t length = 0; length < bytes.size(); ++length) {
        cSystemData partial;
        std::span<const uint8_t> cut(bytes.data(), length);
        EXPECT_FALSE(ParseRecordFile(partial, cut)) << length;
    }
}
