/*
 * Tests BootstrapDataFolder with a scripted cAppServices that records the yes/no question and
 * returns a set answer. Each test runs in a fresh temporary folder: an existing data folder is
 * used as it is, a missing default folder means no question and failure, and otherwise the default
 * data is copied after a yes, with nothing left behind after a no or a failed copy.
 */
#include "app/DataBootstrap.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "../support/TempFolder.h"
#include "core/AppServices.h"

namespace fs = std::filesystem;

namespace {

class cScriptedServices final : public cAppServices {
public:
    void ShowErrorBox(const std::string&) override {}
    // Records each question's text, caption and default, and answers with m_bAnswer.
    bool AskYesNo(const std::string& text, const std::string& caption, bool defaultYes) override {
        ++m_Questions;
        m_Text = text;
        m_Caption = caption;
        m_bDefaultYes = defaultYes;
        return m_bAnswer;
    }
    void PostCloseRequest() override {}

    bool m_bAnswer = true;
    int m_Questions = 0;
    std::string m_Text, m_Caption;
    bool m_bDefaultYes = false;
};

class DataBootstrap : public testing::Test {
protected:
    // The services are installed for each test and removed afterwards, so later tests do not see
    // this object.
    DataBootstrap() { SetAppServices(&m_Services); }
    ~DataBootstrap() override { SetAppServices(nullptr); }

    // The tests use relative paths, so this lists what the bootstrap left in the working folder.
    std::set<std::string> TopLevel() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename().string());
        return names;
    }

    cTempFolder m_Folder;
    cScriptedServices m_Services;
};

TEST_F(DataBootstrap, ExistingDataIsUsedWithoutAQuestion) {
    // Even an empty data folder counts as existing; nothing is copied into it.
    fs::create_directory("data");  // even an empty one
    WriteTestFile("default/System.dat", "default");
    EXPECT_TRUE(BootstrapDataFolder());
    EXPECT_EQ(m_Services.m_Questions, 0);
    EXPECT_TRUE(fs::is_empty("data"));
}

TEST_F(DataBootstrap, WithoutDefaultDataNothingIsAsked) {
    EXPECT_FALSE(BootstrapDataFolder());
    EXPECT_EQ(m_Services.m_Questions, 0);
    EXPECT_TRUE(TopLevel().empty());
}

TEST_F(DataBootstrap, AsksThenCopiesTheDefaultData) {
    WriteTestFile("default/System.dat", "system");
    WriteTestFile("default/database/Anime.dat", "anime");
    EXPECT_TRUE(BootstrapDataFolder());
    EXPECT_EQ(m_Services.m_Questions, 1);
    // The question and caption are the Japanese texts, with yes as the default.
    EXPECT_EQ(m_Services.m_Text, "データが存在しません！デフォルトデータを作成しますか？\n");
    EXPECT_EQ(m_Services.m_Caption, "デフォルトデータ作成の確認");
    EXPECT_TRUE(m_Services.m_bDefaultYes);
    EXPECT_EQ(ReadTestFile("data/System.dat"), "system");
    EXPECT_EQ(ReadTestFile("data/database/Anime.dat"), "anime");
}

TEST_F(DataBootstrap, AnsweringNoCreatesNothing) {
    WriteTestFile("default/System.dat", "system");
    m_Services.m_bAnswer = false;
    EXPECT_FALSE(BootstrapDataFolder());
    EXPECT_EQ(m_Services.m_Questions, 1);
    EXPECT_EQ(TopLevel(), std::set<std::string>{"default"});
}

TEST_F(DataBootstrap, FailedCopyLeavesNoHalfDataFolder) {
    WriteTestFile("default/System.dat", "system");
    fs::create_directory("default/zz");
    // A named pipe in the default data makes the copy fail; the check is that no partial data
    // folder remains.
    ASSERT_EQ(mkfifo("default/zz/pipe", 0666), 0);
    EXPECT_FALSE(BootstrapDataFolder());
    EXPECT_EQ(TopLevel(), std::set<std::string>{"default"});
}

}  // namespace
