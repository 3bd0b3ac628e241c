// A stage written by the test (through the data tool) played headless: the
// hero falls, lands on a conveyor and rides it, as the state log shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "PlayerRun.h"

namespace {

using nlohmann::json;

int RunTool(const std::vector<std::string>& arguments, const std::string& output) {
    cChildProcess tool;
    std::vector<std::string> argv = {T4_TOOL_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    if (!tool.Start(argv, {}, output)) return -1000;
    auto code = tool.Wait(60000);
    return code ? *code : -1001;
}

// The demo's first stage turned into hit level 1, G 0.4, the hero on block
// (2, 2) and one row of right-hand conveyors (X 20) along row 10.
bool WriteConveyorStage(const sPlayerRun& run, const std::string& name) {
    const std::filesystem::path stages = std::filesystem::path(run.project) / "default" / "stg4";
    const std::string dumped = (run.folder.Path() / "c01-1.json").string();
    if (RunTool({"dump", (stages / "c01-1.stg4_000").string()}, dumped) != 0) return false;
    json file = json::parse(ReadTestFile(dumped));
    json& stage = file["data"];
    stage["m_nHitLevel"] = 1;
    stage["m_dGravity"] = 0.4;
    stage["m_StageCharas"][0]["m_nX"] = 2;
    stage["m_StageCharas"][0]["m_nY"] = 2;
    json conveyor = stage["m_MapBlocks"][0];
    conveyor["m_nEffect"] = 5;
    conveyor["m_nEffectParam"] = 20;
    conveyor["m_nY"] = 10;
    stage["m_MapBlocks"] = json::array();
    for (int x = 0; x < 20; ++x) {
        conveyor["m_nX"] = x;
        stage["m_MapBlocks"].push_back(conveyor);
    }
    const std::string edited = (run.folder.Path() / "conveyor.json").string();
    std::ofstream(edited) << file.dump();
    return RunTool({"build", edited, "-o", (stages / (name + ".stg4_000")).string()},
                   (run.folder.Path() / "build.txt").string()) == 0;
}

json Hero(const std::string& line) { return json::parse(line)["chars"][0]; }

TEST(TerrainRun, TheHeroFallsOntoAConveyorAndRidesIt) {
    sPlayerRun run;
    ASSERT_TRUE(run.MakeDemoProject());
    ASSERT_TRUE(WriteConveyorStage(run, "t01-1"));
    const std::string states = (run.folder.Path() / "states.txt").string();
    ASSERT_EQ(run.RunHeadless({"--frames", "300", "--seed", "1", "--state-log", states, "data/stg4/t01-1.stg4"}), 0)
        << run.Output() << run.Report();

    std::istringstream in(ReadTestFile(states));
    int landing = 0;
    for (std::string line; std::getline(in, line);) {
        const json state = json::parse(line);
        const int frame = state["frame"];
        const json hero = Hero(line);
        if (!landing && hero["y"] == 616.0) landing = frame;
        if (!landing) {
            EXPECT_LT(double(hero["y"]), 616.0) << line;
            EXPECT_EQ(hero["x"], 392.0) << line;
            continue;
        }
        // Standing on the conveyor the hero moves 2 dots a frame to the right.
        EXPECT_EQ(hero["x"], 392.0 + 2 * (frame - landing)) << line;
        if (frame == landing + 60) break;
    }
    EXPECT_EQ(landing, 45);
}

}  // namespace
