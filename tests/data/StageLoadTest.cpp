/*
 * Tests LoadStageFile and CheckStageTrailer on files written into a temporary folder made for each
 * test. The fixture installs cRecordingServices, so error boxes and close requests can be counted,
 * and removes them again in TearDown. Load reads into the fixture's m_Stage, using its empty
 * database and empty common palette.
 */
#include <gtest/gtest.h>

#include "RecordingServices.h"
#include "TempFolder.h"

#include <filesystem>
#include <fstream>

#include "core/AppServices.h"
#include "data/Database.h"
#include "data/RecordFile.h"
#include "data/StageLoad.h"

namespace fs = std::filesystem;

namespace {

cStageData StageWithHero(int nMaxHP) {
    cStageData stage;
    stage.m_StageCharas.resize(1);
    stage.m_StageCharas[0].m_nGraphicNo = 1;
    stage.m_StageCharas[0].m_nMaxHP = nMaxHP;
    return stage;
}

class StageLoad : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = UniqueTempFolder("t4stage");
        fs::create_directories(m_Folder);
        SetAppServices(&m_Boxes);
    }
    void TearDown() override {
        SetAppServices(nullptr);
        fs::remove_all(m_Folder);
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const fs::path path = m_Folder / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    bool Load(const std::string& name, bool bResolve, cStageData* pCopy = nullptr) {
        return LoadStageFile(m_Stage, name, bResolve, {m_Database, m_Common}, pCopy);
    }

    fs::path m_Folder;
    cRecordingServices m_Boxes;
    cDatabase m_Database;
    cPalette m_Common;
    cStageData m_Stage;
};

}  // namespace

TEST_F(StageLoad, LoadsTheNewestRevisionAndGivesThePristineCopy) {
    cStageData old = StageWithHero(1), newest = StageWithHero(3);
    Write("st.stg4_001", SerializeRecordFile(old));
    Write("st.stg4_003", SerializeRecordFile(newest));
    cStageData copy;
    // The requested name has no revision number; the newest file, _003, is loaded. The copy
    // receives the same loaded values.
    ASSERT_TRUE(Load((m_Folder / "st.stg4").string(), true, &copy));
    EXPECT_EQ(m_Stage.m_StageCharas[0].m_nMaxHP, 3);
    EXPECT_EQ(copy.m_StageCharas[0].m_nMaxHP, 3);
    // A chara palette size of 2 shows the stage went through play preparation after loading.
    EXPECT_EQ(m_Stage.m_Palette.m_aChara.size(), 2u);  // made ready for play
    // A missing file just returns false, with no error box.
    EXPECT_FALSE(Load((m_Folder / "none.stg4").string(), true));
    EXPECT_TRUE(m_Boxes.boxes.empty());
}

TEST_F(StageLoad, TrailerIsCheckedFrom174) {
    cStageData stage = StageWithHero(1);
    std::vector<uint8_t> bytes = SerializeRecordFile(stage, 174);
    // Flipping one bit of the last byte breaks the trailer.
    bytes.back() ^= 1;
    const std::string damaged = Write("damaged.stg4", bytes);
    EXPECT_FALSE(CheckStageTrailer(damaged));
    EXPECT_FALSE(Load(damaged, false));
    // CheckStageTrailer and Load each show a box and request a close.
    ASSERT_EQ(m_Boxes.boxes.size(), 2u);
    EXPECT_EQ(m_Boxes.boxes[0], "ステージファイル " + damaged + " が破損しています！");
    EXPECT_GE(m_Boxes.closeRequests, 2);

    bytes = SerializeRecordFile(stage, 173);
    bytes.back() ^= 1;
    // At version 173 the trailer is not checked. A file that does not exist also passes the
    // trailer check.
    EXPECT_TRUE(CheckStageTrailer(Write("old.stg4", bytes)));
    EXPECT_TRUE(Load((m_Folder / "old.stg4").string(), false));
    EXPECT_TRUE(CheckStageTrailer((m_Folder / "missing.stg4").string()));
}

TEST_F(StageLoad, RefusesUnreadableFilesAndStagesWithoutAHero) {
    m_Stage = StageWithHero(9);
    // A default stage has no hero. It parses, but loading it is refused.
    std::vector<uint8_t> bytes = SerializeRecordFile(*std::make_unique<cStageData>());
    EXPECT_FALSE(Load(Write("nohero.stg4", bytes), false));
    bytes.resize(bytes.size() / 2);
    // The valid trailer appended to half a file gets past the trailer check, so the failure comes
    // from parsing.
    bytes.insert(bytes.end(), {0x15, 0xCD, 0x5B, 0x07});
    const std::string cut = Write("cut.stg4", bytes);
    EXPECT_FALSE(Load(cut, false));
    ASSERT_EQ(m_Boxes.boxes.size(), 2u);
    EXPECT_EQ(m_Boxes.boxes[0], "主人公が配置されていないのでプレイできません！");
    EXPECT_EQ(m_Boxes.boxes[1], "ステージファイル " + cut + " の読み込みに失敗しました！");
    EXPECT_EQ(m_Stage.m_StageCharas[0].m_nMaxHP, 9);  // a failed load leaves the stage as it was
}
