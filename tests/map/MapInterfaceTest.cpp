#include "map/MapTest.h"

#include <engine/Random.h>
#include <engine/SettingsStore.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using map_testing::MapTest;

class MapInterface : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        useRow("1..2..3", "", {{'1', 1}, {'2', 2}, {'3', 3}});
    }
    void TearDown() override { engine::unpinRandom(); }
    MapScene& build() {
        make();
        stepThroughBuild();
        return *m_map;
    }
};

TEST_F(MapInterface, TheHighestLevelIsCorrectedIntoItsRange) {
    const struct {
        const char* name;
        int stored;
        int tutorial;
        int highest;
        int storedAfter;
    } rows[] = {
        {"above the maximum", 140, 0, 100, 100},
        {"a stored 0", 0, 0, 1, 1},
        {"during the tutorial", 7, 3, 3, 7},
        {"in range", 5, 0, 5, 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("1tempLevel", row.stored);
        settings().setInt("tutorialVar", row.tutorial);
        build();
        EXPECT_EQ(m_map->highestLevel, row.highest);
        EXPECT_EQ(settings().getInt("1tempLevel"), row.storedAfter);
        EXPECT_EQ(settings().getInt("mapLevelAnimation"), row.highest);
    }
}

TEST_F(MapInterface, FriendsAdvanceOnlyAfterANewLevelWithTheirChance) {
    // Friend 1 on 5, friend 2 on 998, friend 3 on 999, the rest on 0.
    const std::string before = "005998999" + std::string(30, '0');
    settings().setString("ultFriendsArray", before);
    engine::pinRandom({99});
    build();
    EXPECT_EQ(settings().getString("ultFriendsArray"), before) << "no new level, no move";

    // rand() % 100 of 66 or more moves a friend on (34 %), 65 keeps it.
    const struct {
        std::uint32_t draw;
        std::string after;
    } rows[] = {
        {66, "006999999001"},
        {65, before},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.draw);
        settings().setString("ultFriendsArray", before);
        settings().setBool("newLevel", true);
        engine::pinRandom({row.draw});
        build();
        EXPECT_EQ(settings().getString("ultFriendsArray").substr(0, 12), row.after.substr(0, 12));
        EXPECT_FALSE(settings().getBool("newLevel"));
    }
}

TEST_F(MapInterface, ADamagedFriendsStringIsRewrittenWhole) {
    settings().setString("ultFriendsArray", "0x7");
    settings().setBool("newLevel", true);
    engine::pinRandom({0});
    build();
    EXPECT_EQ(settings().getString("ultFriendsArray"), "007" + std::string(36, '0')) << "a letter reads as 0";
}

TEST_F(MapInterface, TheFirstVisitTopsUpTheBoostsAfterTheTutorial) {
    settings().setInt("mapLevelAnimation", 0);
    settings().setInt("1tempLevel", 1);
    settings().setInt("BoostA", 1);
    settings().setInt("BoostB", 4);
    settings().setInt("BoostE", 0);
    build();
    EXPECT_EQ(settings().getInt("BoostA"), 2);
    EXPECT_TRUE(settings().getBool("BoostAavailable"));
    EXPECT_EQ(settings().getInt("BoostB"), 4) << "more than one stays";
    EXPECT_FALSE(settings().getBool("BoostBavailable"));
    EXPECT_EQ(settings().getInt("BoostC"), 2);
    EXPECT_EQ(settings().getInt("BoostD"), 2);
    EXPECT_EQ(settings().getInt("BoostE"), 2);
    EXPECT_EQ(m_map->headPosition, (engine::Vec2{528.0f, 208.0f}));
}

TEST_F(MapInterface, DuringTheTutorialTheFirstVisitGivesNothing) {
    settings().setInt("mapLevelAnimation", 0);
    settings().setInt("tutorialVar", 1);
    settings().setInt("BoostA", 0);
    build();
    EXPECT_EQ(settings().getInt("BoostA"), 0);
    EXPECT_EQ(m_map->headPosition, (engine::Vec2{198.0f, 260.0f}));
}

}  // namespace
