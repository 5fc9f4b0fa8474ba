#include "map/MapScene.h"

#include <engine/Director.h>
#include <engine/SettingsStore.h>

#include "map/MapTest.h"
#include "map/dailyChallengeScene.h"

namespace {

class MapGameMode : public map_testing::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        useRow("1..2..3", "", {{'1', 1}, {'2', 2}, {'3', 3}});
    }
    static engine::Scene* running() { return engine::Director::getInstance().getRunningScene(); }
};

TEST_F(MapGameMode, TheLobbyOpensFromTwentyFiveGoldPots) {
    const struct {
        int pots;
        const char* subscriptionUpdate;
        bool lobby;
    } rows[] = {{24, "false", false}, {25, "false", true}, {25, "true", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.pots) + " " + row.subscriptionUpdate);
        settings().setString("subscriptionUpdate", row.subscriptionUpdate);
        settings().setBool("PremiumSub", false);
        MapScene& map = enter();
        map.totalGoldPots = row.pots;
        map.pushChangeGameMode(nullptr);
        EXPECT_EQ(map.busy, row.lobby) << "busy only while it leaves";
        stepSeconds(1.5f);
        EXPECT_EQ(dynamic_cast<dailyChallengeScene*>(running()) != nullptr, row.lobby);
        EXPECT_EQ(MapScene::sharedInstance() == &map, !row.lobby);
    }
}

TEST_F(MapGameMode, AnyScoreChangeCountsAsTheMapIsEntered) {
    for (int delta : {10, -12}) {
        SCOPED_TRACE(delta);
        settings().setInt("pimEloScore", 500);
        settings().setInt("newEloPoints", delta);
        (void)enter();
        EXPECT_EQ(settings().getInt("pimEloScore"), 500 + delta);
        EXPECT_EQ(settings().getInt("newEloPoints"), 0);
    }
}

}  // namespace
