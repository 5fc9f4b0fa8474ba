// The map's comics, tutorial, friends' texts, rating prompt, offers, promotions and gem counter.
#include "map/MapTest.h"

#include <engine/Audio.h>
#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "menu/StoryLayer.h"
#include "menu/ratePopup.h"
#include "popups/coinPopup.h"
#include "popups/eventPopup.h"
#include "popups/subscriptionPopup.h"
#include "support/ScopedEnv.h"

namespace {

using map_testing::MapTest;

// SetUp hands this list to usePictureFiles. The comics' own pictures are not in it, and the comic
// test relies on that: without them the close button shows at once.
constexpr std::string_view kPictures[] = {"finger.png",          "blackFingerBack.png",
                                          "skipButton.png",      "tutorialBubble.png",
                                          "tutorialBubbleE.png", "close_button_yesRate.png",
                                          "Text_2a.png",         "tournamentUnlockedPopup.png",
                                          "BlackButton.png",     "buttonShow.png",
                                          "buttonLater.png",     "purchase_successful.png",
                                          "GemAniFrame.png",     "PopUpMapBig.png",
                                          "Map-HeadH.png",       "Delete.png",
                                          "ButtonXMap.png",      "BoostBackButtonMap.png",
                                          "BoostCountBG.png",    "BoostSelect.png",
                                          "BoostAdd.png",        "Boost5.png",
                                          "chooseBoost.png",     "button_gem.png",
                                          "event_marker.png",    "Gem.png"};

/// Monday 2024-03-11 12:00 UTC; the days after it follow by 86400 s.
constexpr std::time_t kMonday = 1710158400;
// In seconds. With TZ at UTC there is no summer time, so adding one of these moves the weekday on
// by exactly one and keeps the hour at noon.
constexpr std::time_t kDay = 86400;

// Gives the world position for tap(). The centre is taken in the node's own coordinates, so a node
// of 100 by 40 gives (50, 20), and is converted through its parents, which makes it right for
// items nested in menus and popups.
engine::Vec2 middleOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
}

// Tests call the map's handlers directly and read its fields back. Those that depend on the date
// or on draws pin the clock or the random numbers themselves, after idleMap() has built the map.
class MapHubServices : public MapTest {
protected:
    // The base set-up runs first; the pictures and the row of five levels are then put on top of
    // it. Both have to be in place before idleMap() enters the map.
    void SetUp() override {
        MapTest::SetUp();
        usePictureFiles(kPictures);
        useRow("1..2..3..4..5", "", {{'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}, {'5', 5}});
    }
    // Both pins are set through free functions, not through the fixture, so they would outlive the
    // test and feed fixed draws or a fixed date to the next one.
    void TearDown() override {
        engine::unpinRandom();
        engine::unpinTime();
    }

    /// The map built and taking taps, with stand-ins for the corner buttons its interface lays out.
    MapScene& idleMap() {
        // Each call enters the map again and m_map then names the new one. Tests that loop call
        // this once per pass and must not go on using the reference from the pass before.
        enter();
        // The list holds the addresses of the map's fields, so the assignment in the loop fills
        // the fields themselves. Tests later read isVisible() on these buttons, which needs real
        // items behind the pointers.
        for (engine::MenuItem** button :
             {&m_map->locateButton, &m_map->premiumButton, &m_map->characterButton}) {
            *button = engine::MenuItem::create();
            m_map->addChild(engine::Menu::create({*button}));
        }
        m_map->heartButton = engine::MenuItem::create();
        m_map->addChild(engine::Menu::create({m_map->heartButton}));
        // The handlers under test refuse a busy map, so a test starting from any other state would
        // pass or fail for the wrong reason. These are EXPECTs because gtest's ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(m_map->ready);
        EXPECT_FALSE(m_map->busy);
        return *m_map;
    }

    /// The map's children that are a `T`, in child order.
    template <class T>
    std::vector<T*> childrenOf(const engine::Node* parent) const {
        // Looks at direct children and not deeper; the dynamic_cast also accepts classes derived
        // from `T`. The order matters to callers: the gem test takes back() as the dimming layer.
        std::vector<T*> found;
        for (engine::Node* child : parent->getChildren())
            if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
        return found;
    }

    // Reads the log of calls to the host and keeps the first argument of each openMarketURL, in
    // call order. That argument has to be a string, as std::get throws on another type.
    static std::vector<std::string> storePagesOpened() {
        std::vector<std::string> pages;
        for (const engine::HostCall& call : engine::hostCallLog())
            if (call.method == "openMarketURL" && !call.args.empty())
                pages.push_back(std::get<std::string>(call.args[0]));
        return pages;
    }

    // Takes the name without its ending. The log keeps growing, so a test that wants the sounds of
    // one action calls clearCalls() just before it.
    static int soundsPlayed(const std::string& name) {
        int count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::shared().calls())
            if (call.op == engine::AudioOp::Play && call.file == name + ".mp3") ++count;
        return count;
    }

    // The sale depends on the weekday in local time. As a member it is set before SetUp runs and
    // lasts until the fixture is destroyed, so every date in a test is read in UTC.
    testing_support::ScopedEnv m_zone{"TZ", "UTC"};
};

// Shows what getNPCText chooses from. On level 4 a friend ahead talks about the world and one
// behind talks by kind; on level 9 the friend ahead talks by kind too. ghoulTown swaps some of the
// texts, and a high enough first draw can replace them with a tip.
TEST_F(MapHubServices, FriendsSpeakByTheirPlaceKindAndLookUnlessATipComes) {
    MapScene& map = idleMap();
    map.levelsPerWorld = 10;
    const struct {
        const char* name;
        int kind, level;
        bool ahead, ghoulTown;
        // The rows put the border between 85 and 86. With {85, 4} the kind's text stays although a
        // 4 is ready as the second draw; {86, 2} brings tip 2. Rows that stop at 10 need no second
        // draw.
        std::vector<std::uint32_t> draws;  // rand(): the tip's chance, then which tip
        std::string said;
    } rows[] = {
        {"ahead on level 4: its world",
         2,
         4,
         true,
         false,
         {10},
         "Such a cool Castle! \nIt's very challenging."},
        {"ahead on level 4, ghoulTown", 2, 4, true, true, {10}, "A Hospital! \nbut no doctors here."},
        {"behind on level 4: its kind", 2, 4, false, false, {10}, "I am very smart. \nBut not very skilled."},
        {"behind, kind 7, ghoulTown", 7, 4, false, true, {10}, "Hey my friend! \nPlease wait for me."},
        {"ahead on level 9, kind 6", 6, 9, true, false, {10}, "I am the Pirat. Trust\nme i find every coin."},
        {"a kind without a text", 12, 9, true, false, {10}, "I like the visuals! \nSuch a great Game :)"},
        {"85 brings no tip", 1, 9, true, false, {85, 4}, "Catch me if you can. \n"},
        {"tip 0 keeps the text", 1, 9, true, false, {86, 0}, "Catch me if you can. \n"},
        {"tip 2", 1, 9, true, false, {86, 2}, "Did you know... \ncollect Gems for boosters"},
        {"tip 3, ghoulTown", 1, 9, true, true, {86, 3}, "Did you know... \neach level has 3 Goldstars"},
        {"tip 4: the special level's pots",
         1,
         9,
         true,
         false,
         {99, 4},
         "Did you know... \n30 goldpots - special level"},
        {"tip 4, ghoulTown",
         1,
         9,
         true,
         true,
         {99, 4},
         "Did you know... \neach character has different abilities"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        map.ghoulTown = row.ghoulTown;
        // Pinned anew for each row, so that every row starts at its own first draw and not at what
        // the row before left over.
        engine::pinRandom(row.draws);
        EXPECT_EQ(map.getNPCText(row.kind, row.level, row.ahead), row.said);
    }
}

// Covers both ways to a comic: a tapped sign names it by its tag, and a pending milestone takes it
// from the highest level. The map holds one comic at a time, in the static storyPop.
TEST_F(MapHubServices, AStorySignOrAMilestoneChoosesTheComic) {
    MapScene& map = idleMap();
    const struct {
        // The sign gids lie 32 apart from 28 on, so the comic is (gid - 28) / 32 + 1: 92 gives 64
        // / 32 + 1 = 3. The milestones do not count up evenly: level 31 brings comic 5 and level
        // 41 comic 4.
        int signGid;  // 0: the milestone step, with the highest level below
        int highest;
        int comic;
    } rows[] = {{28, 5, 1}, {60, 5, 2}, {92, 5, 3}, {124, 5, 4}, {156, 5, 5}, {188, 5, 6},
                {0, 11, 2}, {0, 21, 3}, {0, 31, 5}, {0, 41, 4},  {0, 51, 6},  {0, 75, 6}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.signGid != 0 ? "sign " + std::to_string(row.signGid)
                                      : "level " + std::to_string(row.highest));
        map.highestLevel = row.highest;
        engine::MenuItem* sign = engine::MenuItem::create();
        sign->setTag(row.signGid);
        // Decides which of the two ways pushStory takes. The sign rows leave it false, so their
        // highest level of 5 plays no part; pushStory has to clear it, or the milestone would come
        // again.
        map.storyPending = row.signGid == 0;
        map.pushStory(sign);
        auto* story = dynamic_cast<StoryLayer*>(MapScene::storyPop);
        ASSERT_NE(story, nullptr);
        // Holds a reference of its own, because removeStory() takes the comic off the map and
        // could free it before getParent() is read below.
        const engine::RefPtr<StoryLayer> kept(story);
        EXPECT_EQ(story->getParent(), &map);
        EXPECT_EQ(story->state, row.comic);
        EXPECT_FALSE(map.storyPending);
        EXPECT_TRUE(map.busy);

        map.pushStory(sign);
        EXPECT_EQ(MapScene::storyPop, story) << "a second comic waits for the first";
        map.removeStory();
        EXPECT_EQ(story->getParent(), nullptr);
    }
    // The highest level is still 75 from the last row and storyPending has been cleared, so a
    // missing sender has to fall back to the milestone choice, comic 6.
    map.pushStory(nullptr);
    ASSERT_NE(MapScene::storyPop, nullptr);
    EXPECT_EQ(static_cast<StoryLayer*>(MapScene::storyPop)->state, 6) << "no sender";
}

// Runs once without a tutorial and once in tutorial step 2. Closing the comic frees the map both
// times, but the hub's buttons and the pots panel come back only in the first case.
TEST_F(MapHubServices, AComicClosedOutsideTheGhoulTownLookFreesTheMap) {
    for (int tutorial : {0, 2}) {
        SCOPED_TRACE(tutorial);
        // Written before idleMap(), so that the map is already built in this look.
        settings().setBool("ghoulTownEnabled", false);
        MapScene& map = idleMap();
        map.tutorialLevel = tutorial;
        map.pushStory(nullptr);
        auto* story = dynamic_cast<StoryLayer*>(MapScene::storyPop);
        ASSERT_NE(story, nullptr);
        // The tap below takes the comic off the map; this reference keeps the object valid for the
        // getParent() check after it.
        const engine::RefPtr<StoryLayer> kept(story);
        EXPECT_FALSE(map.locateButton->isVisible());
        EXPECT_FALSE(map.characterButton->isVisible());
        map.pushBack(nullptr);
        EXPECT_FALSE(map.leaving) << "the comic keeps the map";

        stepSeconds(0.5f);  // a comic without pictures shows its close button at once
        ASSERT_TRUE(story->closeItem != nullptr && story->closeItem->isVisible());
        // Goes through a real tap and not through the handler, so it also shows that the close
        // button can be reached while the comic keeps the map busy.
        tap(middleOf(story->closeItem));
        EXPECT_EQ(story->getParent(), nullptr);
        EXPECT_EQ(MapScene::storyPop, nullptr);
        EXPECT_FALSE(map.busy);
        EXPECT_EQ(map.locateButton->isVisible(), tutorial == 0) << "the tutorial keeps its buttons hidden";
        EXPECT_EQ(map.potsPanel->isVisible(), tutorial == 0);
        map.pushBack(nullptr);
        EXPECT_TRUE(map.leaving);
        // Gives the leaving that pushBack has just started some time to run before the next pass
        // enters a new map.
        stepSeconds(0.3f);
    }
}

// Starting the tutorial hides the hub's buttons except the character button. Skipping it has to
// clear the finger and bubble pointers as well as bring the hidden buttons back.
TEST_F(MapHubServices, TheTutorialPointsAtTheCharacterButtonOverABareMap) {
    MapScene& map = idleMap();
    map.startTutorial();
    ASSERT_NE(map.tutorialFinger, nullptr);
    ASSERT_NE(map.tutorialBubble, nullptr);
    ASSERT_NE(map.skipButton, nullptr);
    EXPECT_EQ(map.tutorialFinger->getParent(), &map);
    EXPECT_TRUE(map.busy);
    EXPECT_FALSE(map.heartButton->isVisible());
    EXPECT_FALSE(map.locateButton->isVisible());
    EXPECT_FALSE(map.potsPanel->isVisible());
    EXPECT_TRUE(map.characterButton->isVisible()) << "it ends the tutorial too";

    stepSeconds(2.9f);
    EXPECT_EQ(map.skipButton->getOpacity(), 0) << "the skip button waits 3 s";
    // Adds up to 3.6 s since the start: the 3 s of waiting and then enough time for the button to
    // fade in fully.
    stepSeconds(0.7f);
    EXPECT_EQ(map.skipButton->getOpacity(), 255);
    tap(middleOf(map.skipButton));
    EXPECT_EQ(map.tutorialFinger, nullptr);
    EXPECT_EQ(map.tutorialBubble, nullptr);
    EXPECT_TRUE(map.heartButton->isVisible());
}

// Three things decide about the button: above level 8 it is created, during a tutorial it is
// created hidden, and while hidden its handler does nothing. The prompt it opens holds the map
// until it is closed.
TEST_F(MapHubServices, TheRatingButtonOpensThePromptOnceTheTutorialIsOver) {
    for (int highest : {8, 9}) {
        SCOPED_TRACE(highest);
        // Both keys get the same level, so the map has no newly opened level to animate when it is
        // entered.
        settings().setInt("1tempLevel", highest);
        settings().setInt("mapLevelAnimation", highest);
        idleMap();
        EXPECT_EQ(m_map->rateButton != nullptr, highest > 8) << "only above level 8";
    }
    MapScene& map = *m_map;
    // The map is the one from the last pass, at level 9. createRateMenu() is called again after
    // each change of tutorialLevel so that the button is built for the new value.
    map.tutorialLevel = 3;
    map.createRateMenu();
    ASSERT_NE(map.rateButton, nullptr);
    EXPECT_FALSE(map.rateButton->isVisible());
    map.pushRate(map.rateButton);
    EXPECT_FALSE(map.busy) << "a hidden button does nothing";

    map.tutorialLevel = 0;
    map.createRateMenu();
    ASSERT_NE(map.rateButton, nullptr);
    EXPECT_TRUE(map.rateButton->isVisible());
    EXPECT_FLOAT_EQ(map.rateButton->getPositionX(), static_cast<float>(map.inset) + 56.0f);
    map.pushRate(map.rateButton);
    // The prompt hangs on the running scene and not on the map, so the map's own children would
    // not show it.
    std::vector<ratePopup*> prompts =
        childrenOf<ratePopup>(engine::Director::getInstance().getRunningScene());
    ASSERT_EQ(prompts.size(), 1U);
    EXPECT_EQ(prompts[0]->getLocalZOrder(), 10000);
    EXPECT_EQ(settings().getString("MapSceneRateIt"), "false");
    EXPECT_TRUE(map.busy);
    EXPECT_FALSE(map.touchListener->isEnabled());
    EXPECT_NE(map.rateButton->getParent(), nullptr) << "the button stays";

    prompts[0]->pushClose(prompts[0]);
    EXPECT_FALSE(map.busy) << "the prompt's close hands the map back";
    EXPECT_TRUE(map.touchListener->isEnabled());
}

// Tries each weekday with the levels on both sides of each border. Three things must hold for the
// offer: a sale day, a level from 6 to 500, and the key still set. Showing it clears the key,
// refusing leaves it.
TEST_F(MapHubServices, TheSaleOffersItselfOnItsDaysAndLevelsOnce) {
    MapScene& map = idleMap();
    const int levels[] = {5, 6, 500, 501};
    for (int day = 0; day < 7; ++day) {  // Monday first
        for (int level : levels) {
            SCOPED_TRACE("day " + std::to_string(day) + ", level " + std::to_string(level));
            engine::pinTime(kMonday + day * kDay);
            // tm_wday counts from Sunday as 0, so the sale days 1, 3 and 4 are Monday, Wednesday
            // and Thursday. Day 0 of the loop is a Monday and gives 1; day 6 gives 0.
            const int weekday = engine::localTime(engine::currentTime()).tm_wday;
            const bool saleDay = weekday == 1 || weekday == 3 || weekday == 4;
            const bool expected = saleDay && level >= 6 && level <= 500;
            map.highestLevel = level;
            settings().setBool("eventPopupShowAble", true);
            // The return value reads the other way round from a bool: 0 means the offer was shown,
            // 1 that it was not.
            EXPECT_EQ(map.showEventPopup(), expected ? 0 : 1);
            EXPECT_EQ(MapScene::eventMenu != nullptr, expected);
            EXPECT_EQ(settings().getBool("eventPopupShowAble"), !expected) << "the key waits for a later try";
            if (!expected) continue;
            EXPECT_EQ(MapScene::eventMenu->getParent(), &map);
            EXPECT_EQ(MapScene::eventMenu->getLocalZOrder(), 90);
            EXPECT_FLOAT_EQ(MapScene::eventMenu->getScale(), 1.2f);
            EXPECT_EQ(map.showEventPopup(), 1) << "one offer at a time";
            // Taken down by hand, past the popup's own closing, so the static pointer has to be
            // cleared here too. After that the cleared key is the one thing left to refuse the
            // next call.
            MapScene::eventMenu->removeFromParent();
            MapScene::eventMenu = nullptr;
            EXPECT_EQ(map.showEventPopup(), 1) << "not again until the host allows it";
        }
    }
    // Day, key and level would all allow the offer again, as they did in the loop, so the refusal
    // can only come from busy.
    engine::pinTime(kMonday);
    settings().setBool("eventPopupShowAble", true);
    map.highestLevel = 6;
    map.busy = true;
    EXPECT_EQ(map.showEventPopup(), 1) << "nothing over a busy map";
}

TEST_F(MapHubServices, TheSaleClosedOnAVisitThatOpenedALevelOpensItsPopup) {
    for (bool newLevel : {false, true}) {
        SCOPED_TRACE(newLevel);
        MapScene& map = idleMap();
        engine::pinTime(kMonday);
        map.highestLevel = 6;
        // With 6 as the highest level, 5 means that level 6 was opened on this visit, and closing
        // the offer leads on to its popup. With 6 nothing is new and the map stays as it is.
        map.lastAnimatedLevel = newLevel ? 5 : 6;
        settings().setBool("eventPopupShowAble", true);
        ASSERT_EQ(map.showEventPopup(), 0);
        auto* offer = static_cast<eventPopup*>(MapScene::eventMenu);
        offer->pushClosePopup(offer);
        // The popup closes over some frames; eventMenu is cleared and the level popup opened
        // within this half second.
        stepSeconds(0.5f);
        EXPECT_EQ(MapScene::eventMenu, nullptr);
        EXPECT_EQ(map.levelPopup != nullptr, newLevel);
    }
}

TEST_F(MapHubServices, PromotionsOpenTheSiblingsStorePages) {
    // Registers an answer for a host method that takes one string and returns nothing. The pages
    // are then read from the log of calls, in the order of the four pushes.
    answerHost("at/qor/pimvale3Plus/SuperAppActivity", "openMarketURL", "(Ljava/lang/String;)V", 0);
    MapScene& map = idleMap();
    map.pushPromoB(nullptr);
    map.pushPromoC(nullptr);
    map.pushPromoD(nullptr);
    map.pushPromoE(nullptr);
    EXPECT_EQ(storePagesOpened(), (std::vector<std::string>{"at.qorkin.Hopster", "at.qor.pimvale2",
                                                            "at.qor.pimvale3Plus", "at.qor.ghoulTownFree"}));
    EXPECT_TRUE(map.dragged) << "the finger on a sign opens no level node below it";
}

// Both handlers lead to the same offer. A busy map refuses it, a free one gives it the map, and
// asking again while it is open adds no second one.
TEST_F(MapHubServices, ThePremiumOfferAskedForWaitsForNothingToOwnTheMap) {
    MapScene& map = idleMap();
    map.busy = true;
    map.pushVIPAlertView(nullptr);
    EXPECT_EQ(subscriptionPopup::sharedInstance(), nullptr) << "a busy map is not taken over";
    EXPECT_TRUE(map.busy);

    map.busy = false;
    map.pushVIP(nullptr);
    subscriptionPopup* offer = subscriptionPopup::sharedInstance();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getParent(), &map);
    EXPECT_EQ(offer->getLocalZOrder(), 99);
    EXPECT_TRUE(map.busy);
    map.pushVIPAlertView(nullptr);
    // Counts the map's children because sharedInstance() names a single popup and would not reveal
    // a second one lying beside it.
    EXPECT_EQ(childrenOf<subscriptionPopup>(&map).size(), 1U);
}

TEST_F(MapHubServices, TheTournamentAnnouncementShowsOnlyInTheFirstEdition) {
    MapScene& map = idleMap();
    const struct {
        int edition;
        bool folded;
        bool shown;
    } rows[] = {{3, false, false}, {1, true, false}, {1, false, true}};
    // The row that shows the popup comes last, so the popup is still there for the checks after
    // the loop.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edition * 10 + (row.folded ? 1 : 0));
        map.edition = row.edition;
        map.foldedEdition = row.folded;
        // Set again for every row, since createNewModePopup() clears it each time.
        map.newModeUnlocked = true;
        map.createNewModePopup();
        EXPECT_FALSE(map.newModeUnlocked) << "its flag is cleared whether it shows or not";
        EXPECT_EQ(map.newModePopup != nullptr, row.shown);
        EXPECT_EQ(map.busy, row.shown);
    }
    ASSERT_NE(map.newModePopup, nullptr);
    EXPECT_EQ(map.newModePopup->getParent(), &map);
    EXPECT_EQ(map.newModePopup->getOpacity(), 0);
    stepSeconds(0.8f);
    EXPECT_EQ(map.newModePopup->getOpacity(), 255);

    // "Later" centres the hero's head and opens the highest level's popup.
    map.tileMap->setPosition(-300.0f, -50.0f);
    // The popup's buttons carry no name here, so \"Later\" is found by its place: the item left of
    // the popup's middle.
    engine::MenuItem* later = nullptr;
    for (engine::Menu* menu : childrenOf<engine::Menu>(map.newModePopup))
        for (engine::Node* item : menu->getChildren())
            if (item->getPositionX() < map.newModePopup->getContentSize().width / 2.0f)
                later = static_cast<engine::MenuItem*>(item);
    ASSERT_NE(later, nullptr);
    tap(middleOf(later));
    EXPECT_EQ(map.newModePopup, nullptr);
    EXPECT_FALSE(map.busy);
    // The locate button opens a popup only over a centred head (and keeps the map in its borders).
    EXPECT_NE(map.levelPopup, nullptr);
    EXPECT_EQ(map.popupLevel, 4) << "the level played again last (\"selectedLevel\")";
}

// The setting is read when the button is pushed, not when the map is built: the same map first
// refuses the shop and then opens it.
TEST_F(MapHubServices, TheGemButtonOpensTheShopBelowTheGemCounterAndItsCloseHandsTheMapBack) {
    settings().setInt("chineseVersion", 1);
    MapScene& map = idleMap();
    map.pushCoin(nullptr);
    EXPECT_EQ(coinPopup::sharedInstance(), nullptr) << "where gems are not sold the button only clicks";
    EXPECT_FALSE(map.busy);

    settings().setInt("chineseVersion", 0);
    ASSERT_NE(map.gemCountLabel, nullptr);
    ASSERT_NE(map.eventMarker, nullptr);
    map.pushCoin(nullptr);
    coinPopup* shop = coinPopup::sharedInstance();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getParent(), &map);
    EXPECT_EQ(shop->getLocalZOrder(), 99);
    EXPECT_EQ(map.gemCountLabel->getLocalZOrder(), 100) << "the balance stays in sight over the shop";
    EXPECT_EQ(map.eventMarker->getOpacity(), 0);
    EXPECT_TRUE(map.busy);
    EXPECT_FALSE(map.touchListener->isEnabled());
    map.pushCoin(nullptr);
    EXPECT_EQ(coinPopup::sharedInstance(), shop) << "one shop at a time";

    shop->pushClosePopup(shop);
    // The shop needs some frames to close; the map, its touches and the event marker come back
    // within them.
    stepSeconds(0.5f);
    EXPECT_FALSE(map.busy);
    EXPECT_TRUE(map.touchListener->isEnabled());
    EXPECT_EQ(map.eventMarker->getOpacity(), 255);
}

// Follows a rise from 50 to 150 gems through its stages: dim at once, start counting after 0.95 s,
// and give the map back between 4.5 s and 4.65 s.
TEST_F(MapHubServices, ARiseIsCelebratedAndTheMapWaitsForIt) {
    MapScene& map = idleMap();
    map.gemTarget = 50;
    settings().setInt("tempGems", 150);
    map.updateCoins();
    std::vector<engine::LayerColor*> dims = childrenOf<engine::LayerColor>(&map);
    ASSERT_FALSE(dims.empty());
    // The map may hold other colour layers; the dimming was added last, and its z-order of 150
    // confirms the choice.
    engine::LayerColor* dim = dims.back();
    EXPECT_EQ(dim->getLocalZOrder(), 150);
    EXPECT_FALSE(map.ready);
    EXPECT_TRUE(map.busy);
    EXPECT_EQ(map.gemTarget, 50) << "the counter holds still while the map dims";
    int gems = 0;
    for (engine::Sprite* sprite : childrenOf<engine::Sprite>(&map))
        if (sprite->getLocalZOrder() == 200) ++gems;
    EXPECT_EQ(gems, 16);
    // The dimming carries one picture, and the picture one label with the difference, not the new
    // total: 150 - 50 gives \"x100\".
    ASSERT_EQ(dim->getChildren().size(), 1U);
    const engine::Node* picture = dim->getChildren().front();
    ASSERT_EQ(childrenOf<engine::Label>(picture).size(), 1U);
    EXPECT_EQ(childrenOf<engine::Label>(picture)[0]->getString(), "x100");

    stepSeconds(0.9f);
    EXPECT_EQ(dim->getOpacity(), 160);
    EXPECT_EQ(map.gemTarget, 50);
    stepSeconds(0.1f);
    EXPECT_EQ(map.gemTarget, 150) << "0.95 s after the update the counter counts up";
    stepSeconds(3.5f);  // 4.5 s
    EXPECT_FALSE(map.ready);
    EXPECT_NE(dim->getParent(), nullptr);
    stepSeconds(0.15f);  // 4.65 s
    EXPECT_TRUE(map.ready);
    EXPECT_FALSE(map.busy);
    // The layer may have been freed by now, so the count taken earlier is compared and the old
    // pointer is no longer followed.
    EXPECT_TRUE(childrenOf<engine::LayerColor>(&map).size() < dims.size()) << "the dimming has gone";
    EXPECT_EQ(std::stoi(map.gemCountLabel != nullptr ? map.gemCountLabel->getString() : "150"), 150);
}

TEST_F(MapHubServices, ASpendChangesTheCounterWithoutACelebration) {
    settings().setBool("ghoulTownEnabled", true);
    MapScene& map = idleMap();
    map.gemTarget = 150;
    settings().setInt("tempGems", 40);
    engine::AudioEngine::shared().clearCalls();
    // Compared with the count afterwards, so colour layers that the map already has do not matter.
    const std::size_t before = childrenOf<engine::LayerColor>(&map).size();
    map.updateCoins();
    EXPECT_EQ(map.gemTarget, 40);
    EXPECT_EQ(childrenOf<engine::LayerColor>(&map).size(), before);
    EXPECT_TRUE(map.ready);
    EXPECT_EQ(soundsPlayed("diamondsFalling"), 1) << "the ghoulTown look sounds every change";
}

// updateCoins() is called here while the map is not ready. It must not give the map back yet, and
// must not forget to either: the map comes free within 0.2 s of ready being set.
TEST_F(MapHubServices, APopupClosingWhileTheMapIsNotReadyHandsItBackOnceItIs) {
    MapScene& map = idleMap();
    map.ready = false;
    map.busy = true;
    map.touchListener->setEnabled(false);
    map.updateCoins();
    stepSeconds(0.5f);
    EXPECT_TRUE(map.busy);
    map.ready = true;
    stepSeconds(0.2f);
    EXPECT_FALSE(map.busy);
    EXPECT_TRUE(map.touchListener->isEnabled());
}

TEST_F(MapHubServices, BoughtBoostsAreChosenAndFlyIntoTheirSlot) {
    settings().setBool("ghoulTownEnabled", true);
    settings().setBool("BoostBavailable", true);
    settings().setBool("BoostBSelected", false);
    settings().setInt("BoostB", 0);
    // Above the 36 pine cones from which the slot's fill picture is shown for booster B.
    settings().setInt("1tempZapfen", 40);
    MapScene& map = idleMap();
    // The booster slots belong to the level popup, so a level has to be opened, and its popup
    // given a second to settle, before one can be read.
    map.pushLevel(5, 0.0f);
    stepSeconds(1.0f);
    engine::MenuItem* slot = map.boosterSlots[1];
    ASSERT_NE(slot, nullptr);
    // The flying icons are the slot's children at z-order 5. One icon flies for each boost bought,
    // so buying 18 has to give 18 of them.
    const auto icons = [slot] {
        int count = 0;
        for (const engine::Node* child : slot->getChildren())
            if (child->getLocalZOrder() == 5) ++count;
        return count;
    };
    map.buyBoostB(18);
    EXPECT_EQ(settings().getInt("BoostB"), 18);
    EXPECT_TRUE(settings().getBool("BoostBSelected"));
    EXPECT_FALSE(settings().isDirty()) << "the boosts reach the file at once";
    ASSERT_NE(slot->getChildByTag(3), nullptr);
    EXPECT_TRUE(slot->getChildByTag(3)->isVisible());
    EXPECT_EQ(slot->getChildByTag(3)->getOpacity(), 100) << "36 pine cones or more fill booster B up";
    EXPECT_EQ(icons(), 18);
    stepSeconds(1.1f);
    EXPECT_EQ(icons(), 0) << "each icon goes once it has landed";

    map.buyBoostB(0);
    EXPECT_EQ(settings().getInt("BoostB"), 18) << "a refresh buys nothing";
    EXPECT_EQ(icons(), 0);
}

TEST_F(MapHubServices, LeavingIsRefusedWhileSomethingOwnsTheMapInEveryLook) {
    for (bool ghoul : {false, true}) {
        SCOPED_TRACE(ghoul);
        settings().setBool("ghoulTownEnabled", ghoul);
        // Entered anew in each pass, after the setting is written, because the look is chosen as
        // the map is built and the pass before has left its map.
        MapScene& map = idleMap();
        map.busy = true;
        map.pushBack(nullptr);
        EXPECT_FALSE(map.leaving);
        map.busy = false;
        map.pushBack(nullptr);
        EXPECT_TRUE(map.leaving);
        stepSeconds(0.3f);
    }
}

}  // namespace
