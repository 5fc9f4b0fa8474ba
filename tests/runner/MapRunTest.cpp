// The runner on the sample world map: the option that opens it, the account of what it built,
// and the back key that leaves it.
#include "runner/Runner.h"
#include "runner/RunnerProgram.h"

#include <engine/SettingsStore.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

const runner::MapNode* findNode(const runner::MapAccount& map, int level) {
    const auto found = std::find_if(map.nodes.begin(), map.nodes.end(),
                                    [level](const runner::MapNode& node) { return node.level == level; });
    return found != map.nodes.end() ? &*found : nullptr;
}

TEST(MapRun, TheScreenOptionOpensTheMapAndExcludesALevel) {
    const struct {
        std::vector<const char*> args;
        bool accepted;
        bool map;
    } rows[] = {
        {{"runner", "--screen", "map"}, true, true},
        {{"runner", "--screen", "map", "--screen", "menu"}, true, false},
        {{"runner", "--screen", "lobby"}, false, false},
        {{"runner", "--screen", "map", "--level", "2"}, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args.back());
        std::string error;
        const auto options = runner::parseOptions(static_cast<int>(row.args.size()), row.args.data(), error);
        ASSERT_EQ(options.has_value(), row.accepted) << error;
        if (options) {
            EXPECT_EQ(options->map, row.map);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(MapRun, TheSampleMapIsBuiltAndAccountedFor) {
    runner::Options options;
    options.map = true;
    options.frames = 300;
    const runner::Report report = runner::run(options);
    ASSERT_EQ(report.scenes.size(), 2U);
    EXPECT_EQ(report.scenes[1].name, "MapScene");
    ASSERT_TRUE(report.map.has_value());
    const runner::MapAccount& map = *report.map;
    EXPECT_TRUE(map.live);
    EXPECT_TRUE(map.world);
    EXPECT_EQ(map.nodes.size(), 17U) << "twelve levels and five tutorial levels";
    // A first start: the tutorial runs, level 1 and the first tutorial level are open.
    const runner::MapNode* first = findNode(map, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->shown);
    EXPECT_EQ(first->label, "1-1");
    ASSERT_NE(findNode(map, 801), nullptr);
    EXPECT_TRUE(findNode(map, 801)->shown);
    ASSERT_NE(findNode(map, 2), nullptr);
    EXPECT_FALSE(findNode(map, 2)->shown);
    EXPECT_EQ(map.counters, std::vector<std::string>{"shown, showing 00"});
}

TEST(MapRun, ATapOnALevelNodeThenOnPlayStartsTheLevelFromTheMap) {
    // Where the map shows level 1 once it takes taps: the head's walk to the first tutorial
    // level has ended, the tutorial level's own popup is still to come.
    runner::Options look;
    look.map = true;
    look.frames = 320;
    const runner::Report map = runner::run(look);
    ASSERT_TRUE(map.map.has_value());
    const runner::MapNode* first = findNode(*map.map, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->shown);
    // The level popup stands 25 units right of the middle and 15 below it; its Play button 92
    // below its middle.
    const engine::Vec2 play{map.visibleSize.width / 2.0f + 25.0f,
                            map.visibleSize.height / 2.0f - 15.0f - 92.0f};

    runner::Options options = look;
    options.frames = 570;
    options.inputs.push_back({runner::InputEvent::Kind::Tap, 320, first->onScreen, 0});
    options.inputs.push_back({runner::InputEvent::Kind::Tap, 360, play, 0});
    const runner::Report report = runner::run(options);
    EXPECT_EQ(report.failure, "");
    ASSERT_EQ(report.scenes.size(), 3U);
    EXPECT_EQ(report.scenes[1].name, "MapScene");
    EXPECT_EQ(report.scenes[2].name, "gameEngine");
    EXPECT_GT(report.scenes[2].frame, 360U) << "the level follows the Play button";
    ASSERT_TRUE(report.level.has_value());
    EXPECT_NE(report.level->liveFrom, 0U) << "the level went live";
    const auto asked =
        std::find_if(report.hostRequests.begin(), report.hostRequests.end(),
                     [](const std::string& line) { return line.rfind("showInterstitial", 0) == 0; });
    EXPECT_NE(asked, report.hostRequests.end()) << "the start asked for an interstitial first";

    // A tap beside every node opens nothing, and Play's place is then only the map.
    options.inputs = {{runner::InputEvent::Kind::Tap, 320, first->onScreen + engine::Vec2{60.0f, -60.0f}, 0},
                      {runner::InputEvent::Kind::Tap, 360, play, 0}};
    const runner::Report missed = runner::run(options);
    ASSERT_EQ(missed.scenes.size(), 2U);
    EXPECT_EQ(missed.scenes[1].name, "MapScene");
}

TEST(MapRun, APlayerWithNoHeartLeftPlaysOnTheHeartsTheMapGives) {
    // Every map entry turns unlimited hearts on, and the map fills the hearts before it takes taps.
    testing_support::TempDir dir;
    const std::string settings = dir.file("player.store");
    ASSERT_EQ(runner_testing::runProgram({"--settings", settings.c_str(), "--frames", "10"}).exitCode, 0);
    {
        engine::SettingsStore store;
        ASSERT_TRUE(store.load(settings));
        store.setInt("iHerzLifes", 0);
        store.setBool("tutorialFinish", true);
        ASSERT_TRUE(store.flush());
    }
    const runner_testing::ProgramRun run =
        runner_testing::runProgram({"--settings", settings.c_str(), "--level", "1", "--frames", "400"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("no heart is left"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find(": gameEngine"), std::string::npos) << run.out;
}

TEST(MapRun, TheBackKeyLeavesTheMapForTheMenu) {
    runner::Options options;
    options.map = true;
    options.frames = 330;
    options.inputs.push_back({runner::InputEvent::Kind::Back, 300, {}, 0});
    const runner::Report report = runner::run(options);
    ASSERT_EQ(report.scenes.size(), 3U);
    EXPECT_EQ(report.scenes[1].name, "MapScene");
    EXPECT_EQ(report.scenes[2].name, "MenuScene");
}

}  // namespace
