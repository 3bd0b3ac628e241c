// `cmake --install` into a temporary prefix: the two programs, their manual
// pages (which must document every option the programs' help prints), the
// desktop entry, the AppStream metainfo and the MIME types, checked with the
// desktop's own validators where they are installed.
#include <gtest/gtest.h>

#include <fnmatch.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct sRun {
    int status = -1;
    std::string output;
};

// Runs a shell command; output is its standard output, with its standard
// error too when bWithErrors.
sRun RunCommand(const std::string& command, bool bWithErrors = true) {
    sRun run;
    FILE* pipe = popen((command + (bWithErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

bool HaveProgram(const std::string& name) { return RunCommand("command -v " + name).status == 0; }

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The options a help or usage text names ("--project", "-o"), each once.
std::set<std::string> OptionsIn(const std::string& text) {
    static const std::regex option(R"((?:^|[\s\[(|,])(--?[A-Za-z][A-Za-z0-9-]*))");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1].str());
    return found;
}

// The tags of a manual page's entries (the line after each ".TP"), as the
// reader sees them: font changes dropped, "\-" a hyphen.
std::string ManPageTags(const std::string& roff) {
    static const std::regex fonts(R"(\\f(\[[A-Z]*\]|\([A-Z]{2}|[A-Z]))");
    std::istringstream lines(roff);
    std::string line, tags;
    bool bTag = false;
    while (std::getline(lines, line)) {
        if (bTag) {
            std::string text = std::regex_replace(line, fonts, "");
            text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
            text = std::regex_replace(text, std::regex(R"(^\.[A-Z]+ )"), "");  // .B, .BI, .BR
            tags += text + "\n";
        }
        bTag = line.rfind(".TP", 0) == 0;
    }
    return tags;
}

// The value of "Key=" in a desktop entry's lines.
std::string DesktopValue(const std::string& entry, const std::string& key) {
    std::istringstream lines(entry);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}

class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "t4install.XXXXXX").string();
        s_Prefix = new fs::path(mkdtemp(pattern.data()) ? pattern : "");
        s_Install = new sRun(RunCommand(Quoted(T4_CMAKE_COMMAND) + " --install " + Quoted(T4_BUILD_DIR) +
                                        " --prefix " + Quoted(*s_Prefix)));
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(*s_Prefix, ignored);
        delete s_Prefix;
        delete s_Install;
    }
    void SetUp() override {
        ASSERT_FALSE(s_Prefix->empty());
        ASSERT_EQ(s_Install->status, 0) << s_Install->output;
    }

    static fs::path Installed(const std::string& path) { return *s_Prefix / path; }
    static std::string AppFile(const std::string& folder, const std::string& suffix) {
        return folder + "/" + T4_APP_ID + suffix;
    }

    static inline fs::path* s_Prefix = nullptr;
    static inline sRun* s_Install = nullptr;
};

}  // namespace

TEST_F(InstallTest, InstallsTheProgramsAndTheirDesktopFiles) {
    for (const char* program : {"bin/t4player", "bin/t4tool"}) {
        const fs::path path = Installed(program);
        ASSERT_TRUE(fs::exists(path)) << program;
        EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_exec, fs::perms::none) << program;
    }
    EXPECT_EQ(RunCommand(Quoted(Installed("bin/t4player")) + " --version").status, 0);
    for (const std::string& file :
         {std::string("share/man/man6/t4player.6"), std::string("share/man/man1/t4tool.1"),
          AppFile("share/applications", ".desktop"), AppFile("share/metainfo", ".metainfo.xml"),
          AppFile("share/mime/packages", ".xml")})
        EXPECT_TRUE(fs::is_regular_file(Installed(file))) << file;

    // The entry starts an installed program on the file, and every type it
    // opens is defined by the MIME package and named by the metainfo.
    const std::string entry = ReadText(Installed(AppFile("share/applications", ".desktop")));
    const std::string exec = DesktopValue(entry, "Exec");
    EXPECT_EQ(exec, "t4player %f");
    EXPECT_TRUE(fs::exists(Installed("bin/" + exec.substr(0, exec.find(' ')))));
    const std::string mime = ReadText(Installed(AppFile("share/mime/packages", ".xml")));
    const std::string metainfo = ReadText(Installed(AppFile("share/metainfo", ".metainfo.xml")));
    std::istringstream types(DesktopValue(entry, "MimeType"));
    int count = 0;
    for (std::string type; std::getline(types, type, ';'); ++count) {
        EXPECT_NE(mime.find("<mime-type type=\"" + type + "\">"), std::string::npos) << type;
        EXPECT_NE(metainfo.find("<mediatype>" + type + "</mediatype>"), std::string::npos) << type;
    }
    EXPECT_EQ(count, 2);  // stages and replays
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + std::string(T4_APP_ID) + ".desktop</launchable>"),
              std::string::npos);
}

// Every option and command that a program's help prints has an entry of its
// own in the manual page.
TEST_F(InstallTest, ManualPagesDocumentEveryOptionOfTheHelp) {
    struct Case {
        std::string program, page;
    } cases[] = {{"t4player", "share/man/man6/t4player.6"}, {"t4tool", "share/man/man1/t4tool.1"}};
    for (const Case& c : cases) {
        const sRun help = RunCommand(Quoted(Installed("bin/" + c.program)) + " --help", false);
        ASSERT_EQ(help.status, 0) << c.program;
        const std::set<std::string> options = OptionsIn(help.output);
        EXPECT_GE(options.size(), 3u) << help.output;
        const std::string page = ReadText(Installed(c.page));
        const std::set<std::string> documented = OptionsIn(ManPageTags(page));
        for (const std::string& option : options)
            EXPECT_TRUE(documented.count(option)) << c.page << " has no entry for " << option;

        // Commands: "usage: t4tool dump FILE ..." and the lines below it.
        static const std::regex command(R"((?:^usage:|^ +)\s*t4\w+ ([a-z]+))");
        std::istringstream lines(help.output);
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (!std::regex_search(line, match, command)) continue;
            const std::regex tag("(^|\\n)" + match[1].str() + "\\n");
            EXPECT_TRUE(std::regex_search(ManPageTags(page), tag)) << c.page << " has no entry for " << match[1];
        }
    }
}

TEST_F(InstallTest, DesktopEntryPassesItsValidator) {
    if (!HaveProgram("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
    const sRun run = RunCommand("desktop-file-validate " + Quoted(Installed(AppFile("share/applications", ".desktop"))));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");  // not even a hint
}

TEST_F(InstallTest, MetainfoPassesItsValidator) {
    const fs::path file = Installed(AppFile("share/metainfo", ".metainfo.xml"));
    sRun run;
    if (HaveProgram("appstreamcli")) run = RunCommand("appstreamcli validate --no-net " + Quoted(file));
    else if (HaveProgram("appstream-util")) run = RunCommand("appstream-util validate-relax --nonet " + Quoted(file));
    else GTEST_SKIP() << "no AppStream validator is installed";
    EXPECT_EQ(run.status, 0) << run.output;
}

// The MIME database built from the package sends stage files of every
// revision and replays of every version to their types, and keeps a
// stage's ranking file apart.
TEST_F(InstallTest, MimeTypesMatchStageAndReplayNames) {
    if (!HaveProgram("update-mime-database")) GTEST_SKIP() << "update-mime-database is not installed";
    const fs::path database = Installed("share/mime");
    const sRun run = RunCommand("update-mime-database " + Quoted(database));
    ASSERT_EQ(run.status, 0) << run.output;

    // globs2: "weight:type:pattern"; the highest weight wins, then the
    // longest pattern.
    struct sGlob {
        int weight;
        std::string type, pattern;
    };
    std::vector<sGlob> globs;
    std::istringstream lines(ReadText(database / "globs2"));
    for (std::string line; std::getline(lines, line);) {
        const size_t a = line.find(':'), b = line.find(':', a + 1);
        if (line.empty() || line[0] == '#' || b == std::string::npos) continue;
        globs.push_back({std::atoi(line.c_str()), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    auto typeOf = [&](const std::string& name) {
        const sGlob* best = nullptr;
        for (const sGlob& glob : globs) {
            if (fnmatch(glob.pattern.c_str(), name.c_str(), 0) != 0) continue;
            if (!best || glob.weight > best->weight ||
                (glob.weight == best->weight && glob.pattern.size() > best->pattern.size()))
                best = &glob;
        }
        return best ? best->type : std::string();
    };
    EXPECT_EQ(typeOf("c01-1.stg4"), "application/x-tolvenar4-stage");
    EXPECT_EQ(typeOf("c01-1.stg4_012"), "application/x-tolvenar4-stage");
    EXPECT_EQ(typeOf("c01-1_00.rpl4_698"), "application/x-tolvenar4-replay");
    EXPECT_EQ(typeOf("c01-1.stg4_000rkg"), "application/x-tolvenar4-ranking");
    EXPECT_EQ(typeOf("notes.txt"), "");
}
