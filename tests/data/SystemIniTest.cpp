/*
 * Checks cSystemIni: seeding INISETTINGS from the startup key table in cSystemData, parsing
 * System.ini text, falling back to defaults when loading fails, and ApplyBootChoice choosing the
 * Direct3D setting. ParseIni resets before every parse, so each case starts from the key-table
 * defaults; that is why Direct3D reads 2 wherever the text did not set it.
 */
#include <gtest/gtest.h>

#include "data/SystemIni.h"

namespace {

struct IniRun {
    bool ok;
    INISETTINGS ini;
};

IniRun ParseIni(const std::string& text) {
    cSystemData data;
    cSystemIni settings;
    settings.ResetToDefaults(data.m_aIniEntry);
    // The span covers exactly the string's bytes; the NUL case gets its embedded zero from an
    // explicit length of 19.
    bool ok = settings.Parse(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), data.m_aIniEntry);
    return {ok, settings.m_Ini};
}

}  // namespace

TEST(SystemIni, ResetTakesTheKeyTableDefaults) {
    cSystemData data;
    data.m_aIniEntry[3].m_nValue = 0;
    data.m_aIniEntry[8].m_szText = "stage.stg4";
    cSystemIni settings;
    settings.m_Ini.English = 5;
    // English was set to 5 beforehand, yet after the reset it reads 0, and the edited table
    // entries 3 and 8 come through as VSync and FreeStage.
    settings.ResetToDefaults(data.m_aIniEntry);
    EXPECT_EQ(settings.m_Ini.Direct3D, 2);
    EXPECT_EQ(settings.m_Ini.VSync, 0);
    EXPECT_EQ(settings.m_Ini.DD_FontCache, 1);
    EXPECT_EQ(settings.m_Ini.ShowFps, 1);
    EXPECT_EQ(settings.m_Ini.FreeStage, "stage.stg4");
    EXPECT_EQ(settings.m_Ini.English, 0);
}

// Keys match only in their exact letter case and without surrounding spaces, a value without
// digits reads as 0, a one-character or 260-character FreeStage is left empty, and a file without
// an Exit line keeps what it read but still reports failure.
TEST(SystemIni, ReadingRules) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        int direct3D, windowMode, english;
        std::string freeStage;
    } cases[] = {
        {"exit line", "Direct3D=1\nWindowMode=1\nExit\n", true, 1, 1, 0, ""},
        {"comment after the value", "Direct3D=1 /use it\nExit\n", true, 1, 0, 0, ""},
        {"crlf", "Direct3D=0\r\nEnglish=3\r\nExit\r\n", true, 0, 0, 3, ""},
        {"nul ends the file", std::string("WindowMode=2\n\0junk", 19), true, 2, 2, 0, ""},
        {"no exit: values read, still failed", "Direct3D=1\nWindowMode=1\n", false, 1, 1, 0, ""},
        {"other letter case is ignored", "direct3d=1\nExit\n", true, 2, 0, 0, ""},
        {"unknown keys and blank lines", "\n\nFoo=7\n Bpp = 16\nExit\n", true, 2, 0, 0, ""},
        {"one-character free stage ignored", "FreeStage=a\nExit\n", true, 2, 0, 0, ""},
        {"free stage path", "FreeStage=data\\stg4\\x.stg4\r\nExit\n", true, 2, 0, 0, "data\\stg4\\x.stg4"},
        {"too long free stage", "FreeStage=" + std::string(260, 'p') + "\nExit\n", true, 2, 0, 0, ""},
        {"no digits", "Direct3D=yes\nExit\n", true, 0, 0, 0, ""},
        {"empty file", "", false, 2, 0, 0, ""},
    };
    for (const Case& c : cases) {
        IniRun run = ParseIni(c.text);
        EXPECT_EQ(run.ok, c.ok) << c.what;
        EXPECT_EQ(run.ini.Direct3D, c.direct3D) << c.what;
        EXPECT_EQ(run.ini.WindowMode, c.windowMode) << c.what;
        EXPECT_EQ(run.ini.English, c.english) << c.what;
        EXPECT_EQ(run.ini.FreeStage, c.freeStage) << c.what;
    }
    // Bpp is checked on its own because the case table has no column for it.
    EXPECT_EQ(ParseIni("Bpp=16\nExit\n").ini.Bpp, 16);
}

// Ten thousand lines of "x" use up the entry limit; parsing then reports success even without an
// Exit line, and the Direct3D line after them keeps its default.
TEST(SystemIni, StopsAfterTenThousandEntries) {
    std::string text;
    for (int i = 0; i < 10000; ++i) text += "x\n";
    text += "Direct3D=0\n";  // entry 10001: never read
    IniRun run = ParseIni(text);
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.ini.Direct3D, 2);
}

TEST(SystemIni, FailedLoadFallsBackToDefaults) {
    cSystemData data;
    cSystemIni settings;
    settings.m_Ini.Direct3D = 0;
    // A missing file returns false and leaves m_Ini equal to a value-initialised INISETTINGS,
    // replacing the Direct3D 0 set beforehand; an empty path fails the same way.
    EXPECT_FALSE(settings.Load("no such System.ini", data.m_aIniEntry));
    EXPECT_EQ(settings.m_Ini, INISETTINGS{});
    EXPECT_FALSE(settings.Load("", data.m_aIniEntry));
}

TEST(SystemIni, AskTakesTheBootChoice) {
    INISETTINGS ini;
    cBootChoice boot;
    ApplyBootChoice(ini, boot);
    EXPECT_EQ(ini.Direct3D, 1);
    // The next two calls use the same boot choice and differ only in the starting Direct3D: from 3
    // it is replaced by the boot choice's 0, from 1 it is left alone.
    ini.Direct3D = 3;
    boot.m_bDirect3D = 0;
    ApplyBootChoice(ini, boot);
    EXPECT_EQ(ini.Direct3D, 0);
    ini.Direct3D = 1;  // not asking: the file's choice stands
    ApplyBootChoice(ini, boot);
    EXPECT_EQ(ini.Direct3D, 1);
}
