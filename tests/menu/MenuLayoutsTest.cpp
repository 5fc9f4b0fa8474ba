/*
 * Checks what the title menu builds from its settings: the pot count, tournament button and medal
 * of edition 1, and the clouds, headline and drifting sprites of edition 3. Each fixture launches
 * and writes its edition in SetUp; a test then adds its own settings and loads a menu, which reads
 * them as it is built. Tests with random or moving parts pin the random draw or hold the menu
 * still, so that exact places can be compared.
 */
#include "menu/MenuScene.h"
#include "menu/MenuTest.h"

#include "app/TournamentMedal.h"

#include <engine/FileUtils.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>

#include <cstdio>
#include <string>
#include <vector>

namespace menu_testing {
namespace {

/// The texts of a node's labels, in child order.
std::vector<std::string> labelsOf(const engine::Node* node) {
    std::vector<std::string> texts;
    // A missing node gives an empty list, so comparing the texts fails cleanly instead of reading
    // through a null pointer.
    if (node == nullptr) return texts;
    for (const engine::Node* child : node->getChildren())
        if (const auto* label = dynamic_cast<const engine::Label*>(child)) texts.push_back(label->getString());
    return texts;
}

class EditionOneMenu : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        launchOn();
        settings().setInt("QX_Version", 1);
        // Zeroes the tutorial codes, so that pots come only from what a test writes itself.
        for (const char* key : {"tutLevelA", "tutLevelB", "tutLevelC", "tutLevelD", "tutLevelE"})
            settings().setInt(key, 0);
    }
};

// The rows fit one table: codes 1, 4 and 5 give one pot, 2, 6 and 7 give two, 3 gives three, and
// anything else gives none. The first row reads six characters, 3 8 9 4 7 1, as 3 + 0 + 0 + 1 + 2
// + 1 = 7 and leaves the final 2 out.
TEST_F(EditionOneMenu, GoldPotsCountEachLevelsCodeByTheTable) {
    const struct {
        int levels;
        const char* digits;
        std::vector<int> tutorial;  // "tutLevelA" ...
        int pots;
    } rows[] = {
        {6, "3894712", {}, 7},             // '8' and '9' are no codes; level 7 lies beyond the count
        {6, "", {}, 0},                    // nothing won yet
        {10, "37", {}, 5},                 // a short string holds only its levels
        {3, "x3-", {}, 3},                 // characters that are no digits
        {0, "333", {3, 8, 0, 7, 9}, 5},    // tutorial codes: 8 and 9 add nothing either
        {4, "5566", {1, 2, 3, 4, 5}, 14},  // 1+1+2+2, then 1+2+3+1+1
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.levels << " levels, \"" << row.digits << "\"");
        settings().setInt("maxLevels", row.levels);
        settings().setString("ultGoldtoepfe", row.digits);
        const char* keys[] = {"tutLevelA", "tutLevelB", "tutLevelC", "tutLevelD", "tutLevelE"};
        // Writes all five keys for each row, with 0 where the row names no code, so that nothing
        // is carried over from the row before.
        for (std::size_t i = 0; i < 5; ++i)
            settings().setInt(keys[i], i < row.tutorial.size() ? row.tutorial[i] : 0);
        MenuScene& menu = loadedMenu();
        EXPECT_EQ(menu.goldPots, row.pots);
        const std::vector<std::string> labels = labelsOf(menu.potBadge);
        ASSERT_EQ(labels.size(), 2U);
        // The first label is the count with at least two digits, so 7 pots read "07".
        EXPECT_EQ(labels[0], (row.pots < 10 ? "0" : "") + std::to_string(row.pots));
    }
}

// Eight levels with code 3 give 24 pots, one short; tutorial code 1 adds the missing one. The
// second label changes with the state: the 25 needed while locked, then 39, which equals three
// pots for each of 8 levels and 5 tutorials.
TEST_F(EditionOneMenu, TheTournamentOpensAtTwentyFivePots) {
    const struct {
        const char* digits;  // eight levels
        int tutorialA;
        bool open;
        std::vector<std::string> badge;
    } rows[] = {{"33333333", 0, false, {"24", "25"}}, {"33333333", 1, true, {"025", "39"}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.open ? "25 pots" : "24 pots");
        settings().setInt("maxLevels", 8);
        settings().setString("ultGoldtoepfe", row.digits);
        settings().setInt("tutLevelA", row.tutorialA);
        settings().setInt("pimEloScore", 640);
        MenuScene& menu = loadedMenu();
        ASSERT_NE(menu.potBadge, nullptr);
        ASSERT_NE(menu.tournamentItem, nullptr);
        EXPECT_EQ(labelsOf(menu.potBadge), row.badge);
        ASSERT_NE(menu.tournamentMedal, nullptr);
        // Opening moves the badge from the button to the menu itself, at 0.7 of its size, and pads
        // its count to three digits. The score panel exists only in this state, while the medal
        // stays on the button in both.
        if (row.open) {
            EXPECT_EQ(menu.potBadge->getParent(), &menu);
            EXPECT_FLOAT_EQ(menu.potBadge->getScale(), 0.7f);
            EXPECT_EQ(pictureOf(menu.tournamentItem->getNormalImage()), "Button_Tournaments.png");
            ASSERT_NE(menu.scorePanel, nullptr);
            EXPECT_EQ(labelsOf(menu.scorePanel), std::vector<std::string>{"640"});
            // 640 points: the third medal, shining through its frames.
            EXPECT_NE(pictureOf(menu.tournamentMedal).find("medalTournament_3_"), std::string::npos);
        } else {
            EXPECT_EQ(menu.potBadge->getParent(), menu.tournamentItem);
            EXPECT_EQ(pictureOf(menu.tournamentItem->getNormalImage()), "Button_TournamentsLocked.png");
            EXPECT_EQ(menu.scorePanel, nullptr);
            EXPECT_EQ(pictureOf(menu.tournamentMedal), "medalTournament_0_3.png");
        }
        EXPECT_EQ(menu.tournamentMedal->getParent(), menu.tournamentItem);
    }
}

// The buttons exist well before they work: at 0.6 seconds the menu is built but disabled and
// locked, and by 1.6 it is open. The share item is built too, so its pointer is not null, but it
// stays hidden and disabled in this first check.
TEST_F(EditionOneMenu, ButtonsWaitForTheLoadingFinish) {
    settings().setInt("chineseVersion", 1);
    MenuScene& menu = openMenu();
    stepToMenuSecond(0.6f);
    ASSERT_NE(menu.mainMenu, nullptr);
    EXPECT_FALSE(menu.mainMenu->isEnabled());
    EXPECT_FALSE(menu.buttonsEnabled);
    ASSERT_NE(menu.shareItem, nullptr);
    EXPECT_FALSE(menu.shareItem->isVisible());
    EXPECT_FALSE(menu.shareItem->isEnabled());
    stepToMenuSecond(1.6f);
    EXPECT_TRUE(menu.mainMenu->isEnabled());
    EXPECT_TRUE(menu.buttonsEnabled);
    EXPECT_EQ(menu.mainMenu->getChildrenCount(), 5U);
    // The play action's overlay waits hidden.
    ASSERT_NE(menu.loadingOverlayPicture, nullptr);
    EXPECT_FALSE(menu.loadingOverlayPicture->isVisible());
    EXPECT_EQ(menu.headlineText, nullptr);
}

TEST_F(EditionOneMenu, MissingPicturesLeaveTheirPartsOut) {
    std::remove(state().dir().file("res/Icons/Button_Tournaments.png").c_str());
    // Drops what the engine remembers about files, since a remembered entry could still answer for
    // the picture just removed.
    engine::FileUtils::shared().purgeCachedEntries();
    settings().setInt("maxLevels", 3);
    settings().setString("ultGoldtoepfe", "333");
    MenuScene& menu = loadedMenu();
    stepFrames(2);  // the frames' pools have drained what nothing holds
    EXPECT_EQ(menu.tournamentItem, nullptr);
    // With 3 * 3 = 9 pots the tournament is locked, and the badge and medal belong on its button.
    // Without the button they have no place, so their fields must be null too, and the menu keeps
    // four items instead of five.
    EXPECT_EQ(menu.tournamentMedal, nullptr);
    EXPECT_EQ(menu.potBadge, nullptr);
    ASSERT_NE(menu.mainMenu, nullptr);
    EXPECT_EQ(menu.mainMenu->getChildrenCount(), 4U);
    EXPECT_TRUE(menu.mainMenu->isEnabled());
}

// The rows agree with score / 200 in whole numbers, held between 1 and 7: 1399 / 200 is 6, 1400 /
// 200 is 7, and 5000 / 200 = 25 is cut to 7. Scores below 400, negative ones included, stay at
// rank 1.
TEST(TournamentMedal, RankGrowsEveryTwoHundredPointsFromFourHundred) {
    const struct {
        int score;
        int rank;
    } rows[] = {{-50, 1}, {0, 1}, {399, 1}, {400, 2}, {599, 2}, {600, 3}, {1399, 6}, {1400, 7}, {5000, 7}};
    for (const auto& row : rows) EXPECT_EQ(TournamentMedal::rankOf(row.score), row.rank) << row.score;
}

class TitleMenu : public MenuTest {
protected:
    // Starts from a player past the comic and outside the ghoulTown look; the test of that look
    // turns it on itself before loading.
    void SetUp() override {
        MenuTest::SetUp();
        launchOn();
        settings().setInt("QX_Version", 3);
        settings().setBool("ghoulTownEnabled", false);
        settings().setInt("1tempPoints", 1);  // past the first comic
    }
};

TEST_F(TitleMenu, CloudsTakeTheirPictureFromTheRandomParity) {
    const struct {
        std::uint32_t draw;
        const char* cloud;
    } rows[] = {{4, "Menu_BG_cloud_01.png"}, {7, "Menu_BG_cloud_02.png"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.draw);
        // Pinned before loading, because the clouds choose their pictures while the menu is built.
        // An even draw gives picture 01 and an odd one 02, and all 13 clouds must agree.
        engine::pinRandom({row.draw});
        MenuScene& menu = loadedMenuHeldStill();
        ASSERT_EQ(menu.spriteList.size(), 13U);
        for (const auto& cloud : menu.spriteList) {
            EXPECT_EQ(pictureOf(cloud.get()), row.cloud);
            EXPECT_EQ(cloud->getParent(), menu.backgroundSheet);
        }
        // The first cloud sits at a quarter of the width, 0.62 of the height, scaled 2 (0.62 - 0.35).
        const engine::Sprite* first = menu.spriteList.front().get();
        // On a screen of 480 by 320: 480 / 4 = 120, 320 * 0.62 = 198.4 and 2 * 0.27 = 0.54.
        // Holding the menu still keeps the cloud from drifting off these values.
        EXPECT_FLOAT_EQ(first->getPosition().x, 120.0f);
        EXPECT_NEAR(first->getPosition().y, 198.4f, 1e-3);
        EXPECT_NEAR(first->getScale(), 0.54f, 1e-4);
        EXPECT_EQ(first->getOpacity(), 255);
        // Rows 6 and on wait above the top edge.
        EXPECT_GT(menu.spriteList[6]->getPosition().y, menu.visibleHeight);
    }
}

// Loading a menu uses up "realStart": whatever it held, it reads false afterwards, so a later menu
// in the same launch goes on without the tap.
TEST_F(TitleMenu, TheFirstMenuOfALaunchWaitsForATap) {
    const struct {
        bool realStart;
        bool waits;
    } rows[] = {{true, true}, {false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.realStart);
        settings().setBool("realStart", row.realStart);
        MenuScene& menu = loadedMenu();
        EXPECT_EQ(menu.tapToStart != nullptr, row.waits);
        EXPECT_EQ(menu.bottomBar != nullptr, row.waits);
        EXPECT_EQ(menu.titleWaiting, row.waits);
        EXPECT_FALSE(settings().getBool("realStart"));
        ASSERT_NE(menu.headlineText, nullptr);
        // The headline has slid in from one screen width to the left.
        EXPECT_FLOAT_EQ(menu.headlineText->getPosition().x, 200.0f);
        EXPECT_FLOAT_EQ(menu.headlineText->getPosition().y, 280.0f);
        ASSERT_NE(menu.headlineAnimated, nullptr);
        // The animated part is a child of the headline, so its height of 20 is measured within the
        // headline and not on the screen.
        EXPECT_EQ(menu.headlineAnimated->getParent(), menu.headlineText);
        // Landed at 20, it bobs by at most 3 units.
        EXPECT_NEAR(menu.headlineAnimated->getPosition().y, 20.0f, 3.0f + 1e-3f);
    }
}

TEST_F(TitleMenu, TheGhoulTownLookLetsSpritesDriftInAContainerOfTheirOwn) {
    settings().setBool("ghoulTownEnabled", true);
    MenuScene& menu = loadedMenuHeldStill();
    ASSERT_NE(menu.driftingContainer, nullptr);
    EXPECT_EQ(menu.driftingContainer->getParent(), &menu);
    EXPECT_EQ(menu.driftingContainer->getChildrenCount(), 22U);
    ASSERT_EQ(menu.spriteList.size(), 22U);
    for (const auto& sprite : menu.spriteList) {
        EXPECT_EQ(sprite->getParent(), menu.driftingContainer);
        // The lookup can come back null, so it is asserted before the speeds are read.
        const MenuSpriteRecord* record = sprite->findUserRecord<MenuSpriteRecord>();
        ASSERT_NE(record, nullptr);
        EXPECT_GE(record->horizontalSpeed, 0.2f);
        // The speed is 0.2 plus up to 49 steps of 1/150, so at most about 0.527. The small
        // addition allows for float rounding at that upper end.
        EXPECT_LE(record->horizontalSpeed, 0.2f + 49.0f / 150.0f + 1e-6f);
        EXPECT_GE(record->swingLimit, 5.0f);
        EXPECT_LE(record->swingLimit, 9.0f);
        // A new sprite has no vertical speed and is not rising; these are its starting values,
        // seen before any movement.
        EXPECT_EQ(record->verticalSpeed, 0.0f);
        EXPECT_FALSE(record->rising);
        EXPECT_LT(sprite->getPosition().x, menu.visibleWidth);
        EXPECT_LT(sprite->getPosition().y, menu.visibleHeight);
    }
    EXPECT_EQ(menu.headlineAnimated, nullptr);  // the look's headline winks instead
}

}  // namespace
}  // namespace menu_testing
