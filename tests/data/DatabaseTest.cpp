/*
 * Checks the record-list database files: every list round-trips and rejects every truncation,
 * older file versions read back with their missing fields set to defaults, entry zero is reset to
 * no effect, and the files load from a data folder. It also checks the conversion of stored
 * animations into run-time frames and the animation player's control codes.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"

#include <climits>
#include <filesystem>

#include "ByteBuilder.h"
#include "data/AnimeTables.h"
#include "data/Database.h"
#include "data/SjisText.h"

namespace {

// One database of each kind with a little content, so each class's nested
// data and strings are on the way.
cDatabase SampleDatabase() {
    // ForEachFile hands every list to the lambda, so each gets two records before single records
    // are given nested frames, parts, parameters and strings.
    cDatabase db;
    db.ForEachFile([](const char*, auto& list) { list.resize(2); });
    db.m_aAnimeSet[1].m_aAnime.resize(4);
    db.m_aAnimeSet[1].m_aAnime[2].m_aFrame.resize(2);
    db.m_aAnime[1].m_aFrame.resize(3);
    db.m_aAnime[1].m_nValue1 = -3;
    db.m_aAnime[1].m_byValue2 = 200;
    db.m_aSwordType[1].m_aFrame.resize(2);
    db.m_aSwordType[1].m_aFrame[1].m_bMirrorY = 1;
    db.m_aEffect[1].m_aPart.resize(2);
    db.m_aCharaEffect[1].m_anParam[4] = 77;
    db.m_aSound[1].m_szFile = "se.wav";
    db.m_aBgm[1].m_szName = SjisText("曲");
    return db;
}

// Besides a byte-exact round trip, every prefix shorter than the full file must fail to parse, so
// any missing byte is caught.
template <class T>
void ExpectRoundTrip(cVector<T>& list, const char* path) {
    const std::vector<uint8_t> bytes = SerializeRecordListFile(list);
    cVector<T> back;
    std::string error;
    ASSERT_TRUE(ParseRecordListFile(back, bytes, {}, &error)) << path << ": " << error;
    EXPECT_EQ(SerializeRecordListFile(back), bytes) << path;
    for (size_t length = 0; length < bytes.size(); ++length) {
        cVector<T> partial;
        EXPECT_FALSE(ParseRecordListFile(partial, std::span<const uint8_t>(bytes.data(), length))) << path << length;
    }
}

}  // namespace

TEST(Database, EveryFileRoundTripsAndEveryTruncationFails) {
    cDatabase db = SampleDatabase();
    db.ForEachFile([](const char* path, auto& list) { ExpectRoundTrip(list, path); });
}

TEST(Database, Version150SoundReadsTheTwoStringsOnly) {
    // Version 150 bytes carry only the two strings per record; m_nOption is absent and reads as 0.
    auto bytes = cByteBuilder().U32(150).U32(1).U32(0).U32(2).Str("name").Str("a.wav").Bytes();
    cVector<cDbSound> list;
    ASSERT_TRUE(ParseRecordListFile(list, bytes));
    EXPECT_EQ(list[0].m_nOption, 0);
    EXPECT_EQ(list[0].m_szFile, "a.wav");
}

TEST(Database, Version100AnimeSetGetsFourNamedAnimations) {
    cVector<cDbAnimeSet> sets(1);
    sets[0].m_aAnime.resize(2);
    sets[0].m_nFlyCell = 5;  // not in version 100 files
    cVector<cDbAnimeSet> back;
    // Written as version 100, a set with two animations reads back with four, the last two named
    // by fixed strings, and without m_nFlyCell.
    ASSERT_TRUE(ParseRecordListFile(back, SerializeRecordListFile(sets, 100)));
    ASSERT_EQ(back[0].m_aAnime.size(), 4u);
    EXPECT_EQ(back[0].m_nFlyCell, 0);
    EXPECT_EQ(back[0].m_aAnime[2].m_szName, SjisText("飛行"));
    EXPECT_EQ(back[0].m_aAnime[3].m_szName, SjisText("飛行移動"));
}

TEST(Database, OldSwordFramesHaveNoMirrorFlags) {
    cVector<cDbSwordType> swords(1);
    swords[0].m_aFrame.resize(1);
    swords[0].m_aFrame[0].m_bMirrorX = 1;
    swords[0].m_aFrame[0].m_nTime = 9;
    cVector<cDbSwordType> back;
    std::vector<uint8_t> bytes = SerializeRecordListFile(swords, 137);
    // With one sword of one frame, version 153 adds 12 bytes over version 137: 4 for m_nOption and
    // 8 for the frame's mirror flags, so the old file reads back with m_bMirrorX cleared but
    // m_nTime kept.
    EXPECT_EQ(bytes.size() + 8, SerializeRecordListFile(swords, 153).size() - 4);  // 153 adds m_nOption too
    ASSERT_TRUE(ParseRecordListFile(back, bytes));
    EXPECT_EQ(back[0].m_aFrame[0].m_bMirrorX, 0);
    EXPECT_EQ(back[0].m_aFrame[0].m_nTime, 9);
}

TEST(Database, OldEffectDefinitionsTakeTheNewParameterDefaults) {
    cVector<cDbCharaEffect> chara(3);
    chara[0].m_nKind = 4;
    chara[1].m_nKind = 10;
    chara[2].m_nKind = 2;
    cVector<cDbCharaEffect> back;
    // Old files fill new parameters by effect kind: kind 4 gets m_anParam[4] = 2, kind 10 gets
    // m_anParam[3] = 2, kind 2 keeps 0; a screen effect of kind 7 gets m_anParam[4] = 10 at
    // version 300 but 0 at version 511.
    ASSERT_TRUE(ParseRecordListFile(back, SerializeRecordListFile(chara, 510)));
    EXPECT_EQ(back[0].m_anParam[4], 2);
    EXPECT_EQ(back[1].m_anParam[3], 2);
    EXPECT_EQ(back[2].m_anParam[3], 0);
    cVector<cDbScrEffect> screen(1);
    screen[0].m_nKind = 7;
    cVector<cDbScrEffect> screenBack;
    ASSERT_TRUE(ParseRecordListFile(screenBack, SerializeRecordListFile(screen, 300)));
    EXPECT_EQ(screenBack[0].m_anParam[4], 10);
    ASSERT_TRUE(ParseRecordListFile(screenBack, SerializeRecordListFile(screen, 511)));
    EXPECT_EQ(screenBack[0].m_anParam[4], 0);
}

TEST(Database, EntryZeroNeverHasAnEffectEvenWithEmptyFiles) {
    cDatabase db;
    db.m_aCharaEffect.resize(1);
    db.m_aCharaEffect[0].m_nKind = 3;
    // ResetNoneEntries clears entry zero of the effect lists; the screen-effect list was empty,
    // yet it comes back with one cleared entry.
    db.ResetNoneEntries();
    EXPECT_EQ(db.m_aCharaEffect[0].m_nKind, 0);
    ASSERT_EQ(db.m_aScrEffect.size(), 1u);  // padded before the reset
    EXPECT_EQ(db.m_aScrEffect[0].m_nKind, 0);
}

TEST(Database, LoadsTheTenFilesAndFailsOnAMissingOne) {
    namespace fs = std::filesystem;
    const fs::path folder = UniqueTempFolder("t4db");
    fs::create_directories(folder / "data" / "database");
    cDatabase db = SampleDatabase();
    db.m_aScrEffect[0].m_nKind = 5;
    db.ForEachFile([&](const char* path, auto& list) {
        std::string name = fs::path(std::string(path).substr(std::string("data\\database\\").size())).string();
        auto bytes = SerializeRecordListFile(list);
        FILE* f = std::fopen((folder / "data" / "database" / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    });
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    // LoadDatabases reads relative to the current directory, the temporary folder here; entry zero
    // of the screen effects comes back cleared although the file stored kind 5.
    EXPECT_TRUE(LoadDatabases());
    EXPECT_EQ(Database().m_aSound[1].m_szFile, "se.wav");
    EXPECT_EQ(Database().m_aScrEffect[0].m_nKind, 0);
    fs::remove(folder / "data" / "database" / "Picture.dat");
    cDatabase other;
    EXPECT_FALSE(LoadDatabasesInto(other, "data"));
    fs::current_path(before);
    fs::remove_all(folder);
}

TEST(AnimeTables, AnimeEntriesBecomeRunTimeFrames) {
    cDbAnime anime;
    anime.m_aFrame.resize(3);
    anime.m_aFrame[0].m_nCell = 3;
    anime.m_aFrame[0].m_nTime = 5;
    anime.m_aFrame[1].m_nCell = 4;
    anime.m_aFrame[1].m_nTime = 2;
    anime.m_aFrame[1].m_bHold = 1;
    anime.m_aFrame[2].m_nCell = 6;
    EXPECT_EQ(ConvertAnime(anime, false),
              (cAnimation{{3, 30, 0}, {4, 12, 1}, {6, 6, 1}, {ANIMECODE_END, 0, 0}}));
    EXPECT_EQ(ConvertAnime(anime, true), (cAnimation{{3, 0, 1}, {4, 0, 1}, {6, 0, 1}, {ANIMECODE_LOOP, 0, 1}}));

    cDbEffect effect;
    effect.m_aPart.resize(1);
    effect.m_aPart[0].m_nCell = 2;
    effect.m_aPart[0].m_nTime = 3;
    EXPECT_EQ(ConvertEffect(effect, false), (cAnimation{{2, 18, 0}, {ANIMECODE_END, 0, 0}}));

    cDbAnimeSet set;
    set.m_aAnime.resize(2);
    set.m_aAnime[1].m_aFrame.resize(1);
    // An animation with no frames converts to a lone ANIMECODE_LOOP entry.
    auto base = ConvertAnimeSet(set);
    ASSERT_EQ(base.size(), 2u);
    EXPECT_EQ(base[0], (cAnimation{{ANIMECODE_LOOP, 0, 1}}));
    EXPECT_EQ(base[1], (cAnimation{{0, 6, 1}, {ANIMECODE_LOOP, 0, 1}}));
}

TEST(AnimeTables, HugeStoredTimesSaturateInsteadOfWrapping) {
    cDbAnime anime;
    anime.m_aFrame.resize(2);
    anime.m_aFrame[0].m_nTime = 357913942;  // x 6 is past INT_MAX
    anime.m_aFrame[1].m_nTime = -357913942;
    const cAnimation frames = ConvertAnime(anime, false);
    EXPECT_EQ(frames[0].nTime, INT_MAX);
    EXPECT_EQ(frames[1].nTime, INT_MIN);
    // 357913941 x 6 = 2147483646 still fits, so it is returned as it is.
    EXPECT_EQ(FramesOfTenths(357913941), 2147483646);
}

// Step returns the current cell: a one-frame loop repeats cell 5, a hold keeps the last cell,
// ANIMECODE_END comes back on every later step, and ANIMECODE_JUMP 1 switches to animation 1
// within the same step.
TEST(AnimePlayer, LoopHoldEndAndInterruption) {
    cAnimePlayer loop({{{5, 3, 0}, {ANIMECODE_LOOP, 0, 0}}});
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(loop.Step(), 5);
        EXPECT_EQ(loop.FrameIndex(), 0);
    }

    cAnimePlayer hold({{{1, 2, 0}, {2, 2, 0}, {ANIMECODE_HOLD, 0, 0}}});
    std::vector<int32_t> cells;
    for (int i = 0; i < 8; ++i) cells.push_back(hold.Step());
    EXPECT_EQ(cells, (std::vector<int32_t>{1, 2, 2, 2, 2, 2, 2, 2}));

    cAnimePlayer end({{{7, 1, 0}, {ANIMECODE_END, 0, 0}}});
    EXPECT_EQ(end.Step(), ANIMECODE_END);
    EXPECT_EQ(end.Step(), ANIMECODE_END);

    cAnimePlayer jump({{{1, 1, 0}, {ANIMECODE_JUMP, 1, 0}}, {{9, 4, 1}}});
    EXPECT_EQ(jump.Step(), 9);
    EXPECT_EQ(jump.AnimationNo(), 1);
    EXPECT_FALSE(jump.Set(0, false));  // the shown frame cannot be interrupted
    EXPECT_TRUE(jump.Change(1, false));
    EXPECT_EQ(jump.FrameCounter(), 0);
    jump.Step();
    EXPECT_TRUE(jump.Change(1, false));  // already current: no restart
    EXPECT_EQ(jump.FrameCounter(), 1);
    EXPECT_TRUE(jump.Set(0, true));
    EXPECT_EQ(cAnimePlayer().Step(), 0);
}
