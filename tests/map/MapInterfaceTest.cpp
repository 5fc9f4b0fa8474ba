/*
 * Builds the map scene from stored settings and checks both what it shows and what it writes back
 * to the store. A test stores its keys, pins the random source or the clock where the result
 * depends on them, and then calls build(), which makes the scene and steps it through its
 * construction before m_map is read. Stored keys outlive a build, so the table-driven tests write
 * the keys they vary again on each pass. Later tests rely on rules that earlier ones check, such
 * as the cap on the highest level and the part mapLevelAnimation plays in a first visit.
 */
#include "map/MapTest.h"

#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/Host.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/ObjCppInterface.h"
#include "support/Fixtures.h"
#include "support/FreshEngineState.h"

namespace {

using map_testing::MapTest;

class MapInterface : public MapTest {
protected:
    // The row string places the nodes and the pairs tie each character to a level number, so the
    // usual map here has levels 1 to 3. A test that needs more nodes calls useRow again before
    // build().
    void SetUp() override {
        MapTest::SetUp();
        useRow("1..2..3", "", {{'1', 1}, {'2', 2}, {'3', 3}});
    }
    // Runs for tests that pinned nothing as well, so no fixed draw or fixed clock can leak into
    // the next test.
    void TearDown() override {
        engine::unpinRandom();
        engine::unpinTime();
    }
    /// The host answers which sibling products are installed.
    static void installed(const std::set<std::string>& siblings) {
        // The set is captured by copy because the handler is called during a later build, when a
        // reference to the argument could already dangle.
        engine::registerHostMethod(objcppwrapper::AppActivityClassName, "isOnDevice", "(Ljava/lang/String;)Z",
                                   [siblings](const engine::HostArgs& args) {
                                       // A missing argument, or one that is not a string, leaves
                                       // the pointer null and answers 0, the same as an unknown
                                       // product.
                                       const auto* id = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
                                       return id != nullptr && siblings.count(*id) != 0 ? 1 : 0;
                                   });
    }
    /// The texts of a node's labels, in child order (a caption gives its shadow, then its text).
    static std::vector<std::string> textsOn(const engine::Node* node) {
        // A null node gives an empty list, so a missing parent shows up as a failed comparison and
        // not as a crash. Labels deeper than the direct children are not collected.
        std::vector<std::string> texts;
        if (node == nullptr) return texts;
        for (const engine::Node* child : node->getChildren())
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) texts.push_back(label->getString());
        return texts;
    }
    // Each call makes the scene again from the settings as they stand at that moment, so a loop
    // has to write its keys before calling it.
    MapScene& build() {
        make();
        stepThroughBuild();
        return *m_map;
    }
};

// The stored level is held between 1 and maxLevels, and the corrected value is written back: 140
// becomes 100 and 0 becomes 1. The tutorial is different: its step 3 becomes the scene's highest
// level while the stored 7 survives.
TEST_F(MapInterface, TheHighestLevelIsCorrectedIntoItsRange) {
    const struct {
        const char* name;
        int stored;
        int tutorial;
        int highest;
        int storedAfter;
        // Rows that leave this out get 100. The last row gives 0, which means no cap, so its level
        // 40 stays 40.
        int maximum = 100;
    } rows[] = {
        {"above the maximum", 140, 0, 100, 100},
        {"a stored 0", 0, 0, 1, 1},
        {"during the tutorial", 7, 3, 3, 7},
        {"in range", 5, 0, 5, 5},
        {"without a stored maximum", 40, 0, 40, 40, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("1tempLevel", row.stored);
        settings().setInt("tutorialVar", row.tutorial);
        settings().setInt("maxLevels", row.maximum);
        build();
        EXPECT_EQ(m_map->highestLevel, row.highest);
        EXPECT_EQ(settings().getInt("1tempLevel"), row.storedAfter);
        // This key follows the scene's level, not the stored one: in the tutorial row it becomes 3
        // although 1tempLevel stays 7.
        EXPECT_EQ(settings().getInt("mapLevelAnimation"), row.highest);
    }
}

// The string holds three digits per friend, 39 in all, so 13 friends. Friends move only when
// newLevel is set, and the build clears that flag so that one new level moves them once.
TEST_F(MapInterface, FriendsAdvanceOnlyAfterANewLevelWithTheirChance) {
    // Friend 1 on 5, friend 2 on 998, friend 3 on 999, the rest on 0.
    const std::string before = "005998999" + std::string(30, '0');
    settings().setString("ultFriendsArray", before);
    // 99 is a draw that would move a friend, so an unchanged string shows that the missing flag
    // alone held them back.
    engine::pinRandom({99});
    build();
    EXPECT_EQ(settings().getString("ultFriendsArray"), before) << "no new level, no move";

    // rand() % 100 of 66 or more moves a friend on (34 %), 65 keeps it.
    const struct {
        // With 66, friend 1 goes from 005 to 006, friend 2 from 998 to 999, and the fourth from
        // 000 to 001. Friend 3 is already on 999 and stays there, since a fourth digit would not
        // fit its field.
        std::uint32_t draw;
        std::string after;
    } rows[] = {
        {66, "006999999001"},
        {65, before},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.draw);
        settings().setString("ultFriendsArray", before);
        // Set again on each pass because the previous build cleared it.
        settings().setBool("newLevel", true);
        engine::pinRandom({row.draw});
        build();
        // Only the first four friends are compared. The expected text of the first row is 12
        // characters long and that of the second is the full 39, so both sides are cut to the same
        // length.
        EXPECT_EQ(settings().getString("ultFriendsArray").substr(0, 12), row.after.substr(0, 12));
        EXPECT_FALSE(settings().getBool("newLevel"));
    }
}

// The short text "0x7" is read as 007 and the other 12 friends are filled in with 000, which
// brings the string back to 39 digits.
TEST_F(MapInterface, ADamagedFriendsStringIsRewrittenWhole) {
    settings().setString("ultFriendsArray", "0x7");
    settings().setBool("newLevel", true);
    // A draw of 0 is below 66 and moves nobody, so the repair is the only change to the string.
    engine::pinRandom({0});
    build();
    EXPECT_EQ(settings().getString("ultFriendsArray"), "007" + std::string(36, '0')) << "a letter reads as 0";
}

// A boost at 0 or 1 is raised to 2 and gets its available flag, while BoostB with 4 keeps its
// count and gets no flag.
TEST_F(MapInterface, TheFirstVisitTopsUpTheBoostsAfterTheTutorial) {
    // A 0 here marks the visit as the first; the build then overwrites it with the highest level.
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

// Checks that the gift reaches the file during the build itself. The simulated end of the process
// drops whatever was held only in memory, so the values read afterwards are those that had been
// saved.
TEST_F(MapInterface, TheGhoulTownFirstVisitsHeartsAreInTheStoreFile) {
    settings().setBool("ghoulTownEnabled", true);
    settings().setInt("1tempZapfen", 3);
    settings().setInt("mapLevelAnimation", 0);
    settings().setInt("1tempLevel", 1);
    settings().setInt("iHerzLifes", 3);
    // Boosts already stocked: the hearts are the only gift.
    for (const char* boost : {"BoostA", "BoostB", "BoostC", "BoostD", "BoostE"}) settings().setInt(boost, 4);
    // Puts the starting values in the file. If the build failed to save its gift, the count read
    // back would be the 3 stored here.
    settings().flush();
    build();
    ASSERT_EQ(m_map->headPosition, (engine::Vec2{624.0f, 245.0f}));
    testing_support::FreshEngineState::killProcess([] { engine::Director::reset(); });
    // The director's reset ends the scene, so the pointer must not be used after it.
    m_map = nullptr;
    EXPECT_EQ(settings().getInt("iHerzLifes"), 10);
    EXPECT_EQ(settings().getInt("BoostA"), 4);
}

// A running tutorial suppresses the gift even though the first-visit marker is 0, and the head
// stands at a different place.
TEST_F(MapInterface, DuringTheTutorialTheFirstVisitGivesNothing) {
    settings().setInt("mapLevelAnimation", 0);
    settings().setInt("tutorialVar", 1);
    settings().setInt("BoostA", 0);
    build();
    EXPECT_EQ(settings().getInt("BoostA"), 0);
    EXPECT_EQ(m_map->headPosition, (engine::Vec2{198.0f, 260.0f}));
}

// Siblings are tried in a fixed order, QX1, QX2, QX3, QXZ, and the first one missing is offered.
// When all four are installed the choice falls back to the first title.
TEST_F(MapInterface, ThePromotionShowsTheFirstSiblingNotInstalled) {
    const struct {
        std::set<std::string> installed;
        const char* title;
    } rows[] = {
        {{}, "Pimvale 1"},
        {{"QX1"}, "Pimvale 2"},
        {{"QX1", "QX2", "QX3"}, "Pimvale Z"},
        {{"QX1", "QX2", "QX3", "QXZ"}, "Pimvale 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        installed(row.installed);
        build();
        ASSERT_NE(m_map->promoButton, nullptr);
        EXPECT_EQ(textsOn(m_map->promoButton), (std::vector<std::string>{row.title, row.title}));
        ASSERT_NE(m_map->promoMenu, nullptr);
        EXPECT_EQ(m_map->promoMenu->getParent(), m_map) << "its menu joins the scene with the buttons";
        EXPECT_EQ(m_map->promoMenu->getLocalZOrder(), 15);
        EXPECT_EQ(m_map->promoButton->getPosition(), (engine::Vec2{448.0f, 285.0f}));
    }
}

TEST_F(MapInterface, TheTopBarShowsTheGemsAndTenHearts) {
    settings().setInt("tempGems", 345);
    settings().setInt("iHerzLifes", 3);
    build();
    ASSERT_NE(m_map->gemCountLabel, nullptr);
    EXPECT_EQ(m_map->gemCountLabel->getString(), "345");
    EXPECT_EQ(m_map->gemCountLabel->getParent(), m_map);
    ASSERT_NE(m_map->heartsRow, nullptr);
    EXPECT_EQ(m_map->heartsRow->getChildrenCount(), 20u) << "an empty and a full heart each";
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // These are the full hearts. All ten exist whatever the player owns; those beyond the
        // count have zero width, so with 3 hearts the indices 0 to 2 show and 3 to 9 let the empty
        // heart be seen.
        const engine::Sprite* heart = m_map->heartSprites[static_cast<std::size_t>(i)];
        ASSERT_NE(heart, nullptr);
        EXPECT_EQ(heart->getParent(), m_map->heartsRow);
        // 480 wide: the row starts 71 left of the centre, 15 apart, 10 under the top bar's offset.
        EXPECT_EQ(heart->getPosition(), (engine::Vec2{169.0f + 15.0f * static_cast<float>(i), 302.0f}));
        EXPECT_EQ(heart->getContentSize().width > 0.0f, i < 3) << "only the hearts the player has show full";
    }
    ASSERT_NE(m_map->heartButton, nullptr);
    EXPECT_EQ(m_map->heartButton->getPosition(), (engine::Vec2{240.0f, 299.0f}));
}

// The stored 2 is replaced both in the scene and in the store, so the two cannot disagree.
TEST_F(MapInterface, BeforeTheTutorialEndsTheMapGivesTenHearts) {
    settings().setBool("tutorialFinish", false);
    settings().setInt("iHerzLifes", 2);
    build();
    EXPECT_EQ(settings().getInt("iHerzLifes"), 10);
    EXPECT_EQ(m_map->hearts, 10);
}

TEST_F(MapInterface, TheSkyTakesTheLooksColour) {
    for (const bool ghoulTown : {false, true}) {
        SCOPED_TRACE(ghoulTown);
        settings().setBool("ghoulTownEnabled", ghoulTown);
        build();
        ASSERT_NE(m_map->sky, nullptr);
        const engine::Color3B colour = m_map->sky->getColor();
        EXPECT_EQ(colour.r, ghoulTown ? 63 : 41);
        EXPECT_EQ(colour.g, ghoulTown ? 136 : 186);
        EXPECT_EQ(colour.b, ghoulTown ? 165 : 246);
    }
}

TEST_F(MapInterface, TheTutorialHidesTheCornerButtons) {
    for (const int tutorial : {0, 2}) {
        SCOPED_TRACE(tutorial);
        settings().setInt("tutorialVar", tutorial);
        build();
        // The list needs one common element type, hence the casts from the different node classes.
        // The tutorial hides these nodes but still builds them, so the pointers are valid in both
        // passes.
        for (const engine::Node* node : {static_cast<const engine::Node*>(m_map->locateButton),
                                         static_cast<const engine::Node*>(m_map->characterButton),
                                         static_cast<const engine::Node*>(m_map->promoButton),
                                         static_cast<const engine::Node*>(m_map->rightBar)}) {
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->isVisible(), tutorial == 0);
        }
        ASSERT_NE(m_map->backButton, nullptr);
        EXPECT_TRUE(m_map->backButton->isVisible());
    }
}

// The button has three states: not built at all for edition 3, built and offered, or built but
// disabled, in a hidden menu and moved 12100 to the right. An offer needs the exact text "true",
// so "TRUE" does not count, and no running subscription.
TEST_F(MapInterface, ThePremiumButtonStaysOnlyForAnOfferedSubscription) {
    const struct {
        int edition;
        const char* update;
        bool subscribed;
        bool built;
        bool offered;
    } rows[] = {
        {1, "true", false, true, true},
        {1, "true", true, true, false},
        {1, "TRUE", false, true, false},
        {2, "true", false, true, true},
        {3, "true", false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.edition) + " " + row.update + (row.subscribed ? " subscribed" : ""));
        settings().setInt("QX_Version", row.edition);
        settings().setString("subscriptionUpdate", row.update);
        settings().setBool("PremiumSub", row.subscribed);
        build();
        ASSERT_EQ(m_map->premiumButton != nullptr, row.built);
        if (!row.built) continue;
        EXPECT_EQ(m_map->premiumButton->isEnabled(), row.offered);
        EXPECT_EQ(m_map->premiumMenu->isVisible(), row.offered);
        EXPECT_EQ(m_map->premiumButton->getPositionX(), row.offered ? 136.0f : 12236.0f);
    }
}

TEST_F(MapInterface, TheCharacterButtonCountsNewCharacters) {
    for (const int news : {0, 2}) {
        SCOPED_TRACE(news);
        settings().setInt("characterInfoUpdate", news);
        build();
        ASSERT_NE(m_map->characterButton, nullptr);
        EXPECT_EQ(m_map->characterButton->getPosition(), (engine::Vec2{450.0f, 217.0f}));
        EXPECT_EQ(m_map->characterInfoBadge != nullptr, news != 0);
        if (news == 0) continue;
        // The badge is also reachable as the button's child with tag 124, and both ways have to
        // lead to the same node.
        EXPECT_EQ(m_map->characterInfoBadge, m_map->characterButton->getChildByTag(124));
        EXPECT_EQ(textsOn(m_map->characterInfoBadge), (std::vector<std::string>{"2"}));
    }
}

// The rows sit on the edges of the range: level 6 shows the marker and 5 does not, 500 shows it
// and 501 does not. The Tuesday row has a fitting level, so the day alone hides it.
TEST_F(MapInterface, TheEventMarkerShowsOnItsDaysAndLevels) {
    // 2026-12-28 is a Monday, the 29th a Tuesday.
    const struct {
        int day;
        int level;
        bool shown;
    } rows[] = {{28, 6, true}, {28, 5, false}, {29, 6, false}, {31, 500, true}, {31, 501, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.day) + " level " + std::to_string(row.level));
        // The year counts from 1900 and the month from 0, so 11 is December. A daylight saving
        // value of -1 lets mktime work it out, and noon keeps the date away from midnight.
        std::tm noon{};
        noon.tm_year = 2026 - 1900;
        noon.tm_mon = 11;
        noon.tm_mday = row.day;
        noon.tm_hour = 12;
        noon.tm_isdst = -1;
        engine::pinTime(std::mktime(&noon));
        // Raised above the tested levels, since a lower maximum would cut 501 down before the
        // marker is decided.
        settings().setInt("maxLevels", 600);
        settings().setInt("1tempLevel", row.level);
        settings().setInt("mapLevelAnimation", row.level);
        build();
        ASSERT_NE(m_map->eventMarker, nullptr);
        EXPECT_EQ(m_map->eventMarker->isVisible(), row.shown);
    }
}

TEST_F(MapInterface, NodeNumbersAreDrawnAsOneLabelWhereTheyStood) {
    // Each character is given an advance of 10, so the letters of a number have known, separate
    // places. The page picture is registered below along with the font.
    testing_support::FntSpec font{.chars = testing_support::charsWithAdvance("0123456789-", 10)};
    (void)state().dir().write("res/Jump_GUI_font.fnt", testing_support::buildFnt(font));
    usePictureFiles(std::vector<std::string_view>{font.pageFile});
    // Level 6 was just opened: its label fades in on its own.
    useRow("1..2..3..4..5..6", "", {{'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}, {'5', 5}, {'6', 6}});
    settings().setInt("1tempLevel", 6);
    build();
    ASSERT_NE(m_map->mergedLabels, nullptr);
    ASSERT_EQ(m_map->mergedLabels->getParent(), m_map->tileMap);
    // The newest node's label has to fade by itself, so it is left out of the merge and of the
    // expected list below.
    const auto* fresh = dynamic_cast<const engine::Label*>(m_map->newNodeParts[0]);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->getLetter(0), nullptr) << "the new node keeps its letters";

    // Where each node number's letters stood: the middle of its glyph, on the map.
    std::vector<engine::Vec2> expected;
    for (const engine::Node* child : m_map->tileMap->getChildren()) {
        const auto* label = dynamic_cast<const engine::Label*>(child);
        if (label == nullptr || label == m_map->mergedLabels || label == fresh) continue;
        for (int i = 0; i < label->getStringLength(); ++i) {
            // A merged label no longer has letter sprites of its own but still reports where its
            // glyphs lie, and those rectangles give the expected places.
            EXPECT_EQ(label->getLetter(i), nullptr) << label->getString() << " kept a letter";
            const auto rect = label->getLetterRect(i);
            if (!rect) continue;
            expected.push_back(label->convertToWorldSpace({rect->getMidX(), rect->getMidY()}));
        }
    }
    // Without this, a map with no merged numbers would pass the comparison with nothing compared.
    ASSERT_FALSE(expected.empty());
    std::vector<engine::Vec2> merged;
    for (const engine::Node* letter : m_map->mergedLabels->getChildren())
        merged.push_back(m_map->mergedLabels->convertToWorldSpace(letter->getPosition()));
    // Equal counts together with a match for each expected place rule out lost letters and
    // left-over ones.
    ASSERT_EQ(merged.size(), expected.size());
    for (const engine::Vec2& at : expected) {
        // The order of the letters in the merged label does not matter, only their places. World
        // coordinates make the two lists comparable, and 0.01 allows for float rounding.
        const bool found = std::any_of(merged.begin(), merged.end(), [&](const engine::Vec2& p) {
            return std::abs(p.x - at.x) < 0.01f && std::abs(p.y - at.y) < 0.01f;
        });
        EXPECT_TRUE(found) << "a letter moved from " << at.x << ", " << at.y;
    }
}

}  // namespace
