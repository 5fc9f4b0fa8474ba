/*
 * Checks the timed sequence after a new level opens: the hero's head jumps from the old node to
 * the new one, the view follows, the new node fades in, and a popup, event offer, story or
 * tutorial ends it. Tests seed the old and new level with opened() and call build(), whose end is
 * time zero. They then advance the clock in small steps and look just before and just after a
 * milestone. The steps add up, so changing one shifts the checks after it.
 */
#include "map/MapTest.h"

#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>
#include <engine/Touch.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "popups/eventPopup.h"
#include "support/Fixtures.h"

namespace {

using map_testing::MapTest;

/// The map of a player who just opened level 7 (the head stood on level 6).
class MapHeadWalk : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        useRow("1..2..3..4..5..6..7", "",
               {{'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}, {'5', 5}, {'6', 6}, {'7', 7}});
        // The default for the tests below. Those needing another walk call opened() again before
        // build(), which overwrites both values.
        opened(6, 7);
    }
    // Different numbers cause a walk and equal ones none; 0 to 1 stands for the first visit.
    static void opened(int from, int to) {
        settings().setInt("mapLevelAnimation", from);
        settings().setInt("1tempLevel", to);
    }
    /// The map just after its build: the walk's clock starts here.
    MapScene& build() {
        make();
        stepThroughBuild();
        return *m_map;
    }
    // Allows less than half a unit on either axis, so rounding in the jump's end position does not
    // matter.
    [[nodiscard]] bool headNear(const engine::Vec2& at) const {
        const engine::Vec2 head = m_map->heroHead->getPosition();
        return std::abs(head.x - at.x) < 0.5f && std::abs(head.y - at.y) < 0.5f;
    }
    /// The newest level's popup was asked for (it writes the level as the selected one) and is open.
    [[nodiscard]] bool popupAsked(int level) const {
        // The stored selection is the evidence, so it must not already equal the level when a test
        // starts. Calling this also checks that a popup is open exactly when the selection
        // matches, so even a call expected to return false can fail the test.
        const bool asked = settings().getInt("selectedLevel") == level;
        EXPECT_EQ(m_map->levelPopup != nullptr, asked) << "the popup opens exactly when asked for";
        // Tutorial levels carry an offset of 800: selected level 2 must then show as popup level
        // 802. A popup for another level gives false.
        return asked && m_map->popupLevel == level + (m_map->tutorialLevel != 0 ? 800 : 0);
    }
};

TEST_F(MapHeadWalk, TheHeadJumpsToTheNewLevelAndItsPopupFollows) {
    MapScene& map = build();
    ASSERT_NE(map.heroHead, nullptr);
    ASSERT_NE(node(6), nullptr);
    ASSERT_NE(node(7), nullptr);
    EXPECT_TRUE(headNear(node(6)->getPosition())) << "the head starts where it stood";
    EXPECT_EQ(map.currentLevelPosition, node(7)->getPosition());
    // Its label and three pots (this look has no medal on the node).
    for (std::size_t i = 0; i < 4; ++i) ASSERT_NE(map.newNodeParts[i], nullptr) << i;
    for (engine::Node* part : map.newNodeParts) {
        // Parts this look does not have are null, such as the medal, so the loop skips them.
        if (part != nullptr) {
            EXPECT_EQ(part->getOpacity(), 0) << "the new node waits for the head";
        }
    }

    EXPECT_FALSE(map.ready) << "the walk keeps the map until it is interactive";
    stepSeconds(2.3f);  // the map is interactive by now, the walk not yet begun
    EXPECT_TRUE(headNear(node(6)->getPosition()));
    EXPECT_FALSE(map.autoScroll);

    stepSeconds(0.2f);
    EXPECT_TRUE(map.autoScroll) << "the view follows the jump";
    EXPECT_FALSE(headNear(node(6)->getPosition()));

    // Now 3.6 s after the build. The jump began between 2.3 and 2.5 s and must be over here.
    stepSeconds(1.1f);
    EXPECT_TRUE(headNear(node(7)->getPosition()));
    EXPECT_EQ(map.headPosition, node(7)->getPosition()) << "the locate button finds it there";
    stepSeconds(0.8f);
    EXPECT_EQ(map.newNodeParts[0]->getOpacity(), 255) << "the label shows";
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(map.newNodeParts[i]->getOpacity(), 100) << "the pots stay faint";
    EXPECT_FALSE(map.autoScroll);
    EXPECT_TRUE(map.ready) << "the scroll has ended";

    stepSeconds(0.9f);  // just under 5.4 s after the build
    EXPECT_FALSE(popupAsked(7));
    // The steps now total 5.6 s, after 5.3 s at the check before, so the popup has to open within
    // that gap.
    stepSeconds(0.3f);
    EXPECT_TRUE(popupAsked(7)) << "the walk ends in the new level's popup";
}

TEST_F(MapHeadWalk, TheMapTakesNoTapsUntilTheWalkEnds) {
    MapScene& map = build();
    const auto tap = [this, &map](int level) {
        // Turns the node's place in the tile map into a screen position using the map's offset and
        // scale. Since the view scrolls, this is worked out anew for each tap.
        const engine::Vec2 at = map.tileMap->getPosition() + node(level)->getPosition() * map.tileMap->getScale();
        const std::vector<engine::Touch*> touch{engine::Touch::create(1, at)};
        map.onTouchesBegan(touch, nullptr);
        map.onTouchesEnded(touch, nullptr);
    };
    stepSeconds(2.3f);
    // With these two conditions met, the ignored tap can only be explained by the walk still to
    // come.
    ASSERT_TRUE(map.ready) << "the map is interactive before the walk begins";
    ASSERT_FALSE(map.startLock);
    tap(6);
    EXPECT_EQ(map.levelPopup, nullptr) << "a node tap waits for the walk";
    const engine::Vec2 layer = map.tileMap->getPosition();
    map.pushLocate(nullptr);
    EXPECT_EQ(map.levelPopup, nullptr);
    EXPECT_EQ(map.tileMap->getPosition(), layer) << "the locate button leaves the view to the walk";

    stepSeconds(0.4f);
    ASSERT_TRUE(map.autoScroll);
    tap(7);
    EXPECT_EQ(map.levelPopup, nullptr) << "nor while the view follows the jump";

    // 4.2 s in, the scroll is over but the popup milestone is still ahead, leaving room to open
    // level 6 by hand.
    stepSeconds(1.5f);
    ASSERT_FALSE(map.autoScroll);
    tap(6);
    ASSERT_NE(map.levelPopup, nullptr) << "once the view has caught up, taps are taken";
    EXPECT_EQ(map.popupLevel, 6);
    // 5.7 s is past the moment at which level 7's popup would have opened, and level 6 must still
    // be showing.
    stepSeconds(1.5f);
    EXPECT_EQ(map.popupLevel, 6) << "the milestone leaves an open popup alone";
}

TEST_F(MapHeadWalk, TheMilestoneWaitsLongerWhileTheTreasureCountdownsStart) {
    opened(1, 2);
    build();
    // After a walk from 6 to 7 the popup is open by 5.6 s; here it must still be closed at 5.7 s
    // and open by 5.9 s.
    stepSeconds(5.7f);
    EXPECT_FALSE(popupAsked(2));
    stepSeconds(0.2f);
    EXPECT_TRUE(popupAsked(2));
}

TEST_F(MapHeadWalk, WithoutANewLevelThereIsNoWalk) {
    opened(7, 7);
    settings().setInt("selectedLevel", 7);  // not a replay of an earlier level
    MapScene& map = build();
    ASSERT_NE(node(7), nullptr);
    EXPECT_TRUE(headNear(node(7)->getPosition()));
    // Longer than the whole walk with its popup, so a late start would show too.
    stepSeconds(6.0f);
    EXPECT_TRUE(headNear(node(7)->getPosition()));
    EXPECT_TRUE(map.ready);
    EXPECT_FALSE(map.autoScroll);
}

TEST_F(MapHeadWalk, TheEventOfferTakesThePopupsPlace) {
    for (const bool newLevel : {true, false}) {
        SCOPED_TRACE(newLevel ? "after the walk" : "without a walk");
        opened(newLevel ? 6 : 7, 7);
        settings().setBool("eventPopupShowAble", true);
        build();
        // With a walk the offer is due by 5.6 s. Without one it must be absent at 0.9 s and
        // present at 1.9 s.
        stepSeconds(newLevel ? 5.6f : 0.9f);
        EXPECT_EQ(eventPopup::sharedInstance() != nullptr, newLevel) << "without a walk, once the map takes taps";
        stepSeconds(newLevel ? 0.0f : 1.0f);
        EXPECT_NE(eventPopup::sharedInstance(), nullptr);
        EXPECT_FALSE(popupAsked(7));
        // The popup is reached through a shared instance that would outlast this round, and the
        // next one begins by expecting none.
        eventPopup::setSharedHelperToNULL();
    }
}

TEST_F(MapHeadWalk, TheFirstVisitEndsInTheMapTutorial) {
    opened(0, 1);
    MapScene& map = build();
    EXPECT_TRUE(map.firstVisit);
    EXPECT_TRUE(map.busy);
    EXPECT_FLOAT_EQ(map.tileMap->getScale(), 0.86f);
    stepSeconds(3.2f);
    EXPECT_TRUE(map.firstVisit);
    stepSeconds(0.2f);  // 3.4 s: the walk's gap is 0.9 s on a first visit
    EXPECT_FALSE(map.firstVisit) << "the map tutorial has started";
    EXPECT_TRUE(map.busy) << "the tutorial owns the map";
    // 6.4 s in all, well past the time a level popup takes after an ordinary walk.
    stepSeconds(3.0f);
    EXPECT_FALSE(popupAsked(1)) << "no level popup over the tutorial";
}

TEST_F(MapHeadWalk, APendingTreasureKeepsThePopupBack) {
    MapScene& map = build();
    // Set after the build but before the milestone, which therefore has to look at the state when
    // it comes due and not at the start.
    map.treasureState = 2;  // the bag's reward has come and waits for its tap
    stepSeconds(6.0f);
    EXPECT_FALSE(popupAsked(7)) << "the bag's tap opens it";
}

TEST_F(MapHeadWalk, DuringTheTutorialTheWalkOpensTheTutorialLevel) {
    settings().setInt("tutorialVar", 2);
    settings().setBool("eventPopupShowAble", true);
    // The nodes carry the ids 801 and 802, while opened() and the stored selection go on using the
    // plain numbers 1 and 2.
    useRow("1..2", "", {{'1', 801}, {'2', 802}});
    opened(1, 2);
    build();
    stepSeconds(5.6f);
    EXPECT_EQ(eventPopup::sharedInstance(), nullptr) << "no offer while the tutorial runs";
    EXPECT_TRUE(popupAsked(2));
}

TEST_F(MapHeadWalk, AGhoulTownWorldsEndOpensItsStory) {
    const struct {
        int from;
        int to;
        bool story;
    } rows[] = {{10, 11, true}, {50, 51, true}, {11, 12, false}};
    // Levels 10 and 50 are the last of their worlds, so stepping past them brings the story. Going
    // from 11 to 12 stays inside a world and ends in the usual popup.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.from);
        settings().setBool("ghoulTownEnabled", true);
        settings().setInt("1tempZapfen", 3);
        // The casts are required: a braced list does not accept an int variable where an unsigned
        // value is expected.
        useRow("A..B", "", {{'A', static_cast<std::uint32_t>(row.from)}, {'B', static_cast<std::uint32_t>(row.to)}});
        opened(row.from, row.to);
        // popupAsked() reads this value, so a level selected in an earlier row must not linger.
        settings().setInt("selectedLevel", 0);
        MapScene& map = build();
        stepSeconds(5.6f);
        // The story counts whether it is still waiting or already open at this moment.
        EXPECT_EQ(map.storyPending || MapScene::storyPop != nullptr, row.story);
        EXPECT_EQ(popupAsked(row.to), !row.story);
    }
}

TEST_F(MapHeadWalk, ANewLevelAsksForARating) {
    const struct {
        int from;
        int to;
        const char* stored;
        const char* after;
        bool rate;
    } rows[] = {
        {6, 7, "false", "true", false},
        {6, 7, "true", "true", false},
        {7, 7, "false", "false", false},
        {8, 9, "", "true", true},
        {9, 9, "no", "no", true},
    };
    // Opening a new level leaves "true" in the store whatever was there, while equal levels leave
    // it untouched. The request itself appears in the two level 9 rows, whose stored text is
    // neither "true" nor "false".
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + " to " + std::to_string(row.to) + " " + row.stored);
        settings().setString("MapSceneRateIt", row.stored);
        opened(row.from, row.to);
        MapScene& map = build();
        EXPECT_EQ(settings().getString("MapSceneRateIt"), row.after);
        EXPECT_EQ(map.rateIt, row.rate);
    }
}

TEST_F(MapHeadWalk, AReplayThatCompletesAWorldWalksToItsPotCounter) {
    testing_support::MapText map;
    map.layers = {
        {"Levels", {"..n..n..n..n..n....."}, {{'n', 1}}},
        {"Information", {"..1..2..3..4..5..w.."}, {{'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}, {'5', 5}, {'w', 1}}},
        {"Pfad", {"..pppppppppppppppp.."}, {{'p', 2}}},
        {"GoldPot", {".................c.."}, {{'c', 329}}},
        {"Deko", {".."}, {}},
    };
    // The counter 'c' and the world number 'w' share column 17, where the path also ends, three
    // cells beyond level 5.
    useMap(map);
    // Level 4 played again took its last pot: all ten levels of world 1 are complete.
    opened(5, 5);
    // Level 4 lies below the newest level 5, which makes this a replay. The ten '3's stand for
    // three pots in each of ten levels, although the map draws just five of them.
    settings().setInt("selectedLevel", 4);
    settings().setString("ultGoldtoepfe", "3333333333");
    MapScene& m = build();
    ASSERT_EQ(m.completedWorld, 1);
    ASSERT_NE(node(4), nullptr);
    EXPECT_TRUE(headNear(node(4)->getPosition())) << "the head stands on the replayed level";
    // The walk's target is kept in the same field that holds the new level's node in an ordinary
    // walk.
    const engine::Vec2 counter = m.currentLevelPosition;
    EXPECT_NE(counter, node(5)->getPosition()) << "it walks to the counter, not to a level";
    stepSeconds(3.7f);
    EXPECT_TRUE(headNear(counter));
    // At 5.5 s the sequence is over and has stored world 1 as the bonus level, with its popup
    // open.
    stepSeconds(1.8f);
    EXPECT_EQ(settings().getInt("BonusLevel"), 1) << "the world's bonus level is offered";
    EXPECT_NE(m.levelPopup, nullptr);
}

}  // namespace
