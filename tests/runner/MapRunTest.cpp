// The runner on the sample world map: the option that opens it, the account of what it built,
// and the back key that leaves it.
#include "runner/Runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
