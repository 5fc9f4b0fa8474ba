/*
 * Checks what the world map does by the clock and by stored counts: hearts that refill, treasure
 * bags that run out, the wheel's day and pots, and the gift button. A test writes dates and counts
 * into the settings, enters the map, and reads labels, fields and settings back. Two kinds of time
 * are kept apart: stepSeconds() runs frames and timers, while the pinned clock moves only when
 * told to, and live() moves both together. Where a value must survive the app being killed, the
 * test reads it from the store file through disk() and not from memory.
 */
#include "map/MapTest.h"

#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/Texture2D.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/DateGroup.h"
#include "app/ObjCppInterface.h"
#include "popups/heartPopup.h"
#include "popups/wheelPopup.h"
#include "support/ScopedEnv.h"

namespace {

using map_testing::MapTest;

/// 2024-03-10 12:00:00 UTC.
constexpr std::time_t kNoon = 1710072000;

// shown() finds a sprite by the file name of its texture. The names the tests count that way, the
// four refusal texts and GemAniFrame.png, are among these.
constexpr std::string_view kHubPictures[] = {
    "luckyWheelButton.png", "luckyWheelEmptyButton.png", "luckyWheelEmptyButtonWheel.png",
    "luckyWheelButtonGo.png", "freeSpinsBG.png", "GemAniFrame.png", "notInternetText.png", "noTutText.png",
    "notEnoughText.png", "notTimeText.png", "dailyGiftButtonFree.png", "timeLeftBack.png", "geschenkA.png",
    "geschenkBGem.png", "large_popup.png"};

/// The world map with levels 1 to 5 (bags on 3 and 5), the clock pinned at noon in UTC.
class MapHubTimers : public MapTest {
protected:
    // Sets the common start: no subscription, wheel open, host online. The clock is pinned before
    // any test writes a date, so ages come out as exact seconds.
    void SetUp() override {
        MapTest::SetUp();
        usePictureFiles(kHubPictures);
        engine::pinTime(kNoon);
        useRow("1.2.3.4.5", "", {{'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}, {'5', 5}});
        settings().setBool("PremiumSub", false);
        settings().setBool("WheelAvailable", true);
        settings().setInt("availableHearts", 10);  // as every launch writes it
        online(true);
    }

    // \"()Z\" is the JNI signature of a method without arguments that returns a boolean, hence 1
    // or 0 as the answer.
    static void online(bool yes) {
        answerHost(objcppwrapper::AppActivityClassName, "getOnline", "()Z", yes ? 1 : 0);
    }
    // Can be changed in the middle of a test: the gift test creates the button with a video ready
    // and then takes the video away.
    static void videoReady(bool yes) {
        answerHost(objcppwrapper::AppActivityClassName, "isVideoAdReady", "()Z", yes ? 1 : 0);
    }
    // Stores the moment as separate date fields in local time under `prefix`. Local time is UTC
    // here, so the fields match the constants, and noon is stored as hour 12.
    static void stamp(const char* prefix, std::time_t when) {
        DateGroup::write(settings(), prefix, engine::localTime(when));
    }
    // Measured against the pinned clock, so tests can compare it with a whole number of seconds.
    [[nodiscard]] static double ageOf(const char* prefix) {
        return DateGroup::secondsSince(settings(), prefix, engine::currentTime());
    }
    /// The store as the file holds it now, what a killed app starts from.
    [[nodiscard]] engine::SettingsStore& disk() {
        // Each call loads a new store and drops the one before, so a reference from an earlier
        // call must not be used after the next. Values changed in memory but not yet written do
        // not show up here.
        m_disk = std::make_unique<engine::SettingsStore>();
        EXPECT_TRUE(m_disk->load(state().settingsPath()));
        return *m_disk;
    }
    /// Seconds stepped with the clock moving along.
    static void live(int seconds) {
        // The clock moves before the frames, so a timer that fires in this second already sees the
        // new time.
        for (int i = 0; i < seconds; ++i) {
            engine::advancePinnedTime(1);
            stepSeconds(1.0f);
        }
    }

    /// The map entered, its hearts counted with unlimited hearts off: `hearts` stored and the
    /// refill date `secondsAgo` before now.
    MapScene& heartsMap(int hearts, int secondsAgo, bool ghoulTown = false) {
        // The order matters: entering the map forces unlimited hearts, so they can be switched off
        // only afterwards. The count is then made by hand with calculateHearts().
        MapScene& map = enter();
        // The map is already built at this point, so its own field is set along with the setting.
        settings().setBool("ghoulTownEnabled", ghoulTown);
        map.ghoulTown = ghoulTown;
        map.unlimitedHearts = false;
        settings().setInt("iHerzLifes", hearts);
        // A negative `secondsAgo` puts the date ahead of the clock. The flush after it writes this
        // start into the file, so a later disk() read shows whether calculateHearts() saved its
        // result.
        stamp("savedDate", engine::currentTime() - secondsAgo);
        (void)settings().flush();
        map.calculateHearts();
        return map;
    }
    // The label is missing when the hearts are full; \"(none)\" lets the table expect that like
    // any other text.
    [[nodiscard]] std::string heartsText() const {
        const engine::Label* label = m_map->heartsDisplay.label;
        return label != nullptr ? label->getString() : "(none)";
    }

    [[nodiscard]] engine::Label* wheelPots() const { return m_map->wheel.potsLabel; }
    // Returns -1 when there is no button or no glow, which keeps that apart from a glow that is
    // there at opacity 0.
    [[nodiscard]] int glowOpacity() const {
        engine::Node* glow = m_map->wheelButton != nullptr ? m_map->wheelButton->getChildByTag(2) : nullptr;
        return glow != nullptr ? glow->getOpacity() : -1;
    }
    /// The map's children showing the picture file `picture`.
    [[nodiscard]] int shown(std::string_view picture) const {
        // Compares the end of the name, so a folder in front of it does not matter. Sprites deeper
        // than the map's own children are not counted.
        int count = 0;
        for (engine::Node* child : m_map->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            if (sprite == nullptr || sprite->getTexture() == nullptr) continue;
            if (sprite->getTexture()->getFileName().ends_with(picture)) ++count;
        }
        return count;
    }
    [[nodiscard]] bool wheelOpen() const {
        for (engine::Node* child : m_map->getChildren())
            if (dynamic_cast<wheelPopup*>(child) != nullptr) return true;
        return false;
    }

    // Dates are stored as local fields; without a fixed zone the hours written by stamp() would
    // depend on the machine.
    testing_support::ScopedEnv m_zone{"TZ", "UTC"};
    // Owns the store that disk() returned last.
    std::unique_ptr<engine::SettingsStore> m_disk;
};

// --- hearts ------------------------------------------------------------------------------------

TEST_F(MapHubTimers, HeartsComeBackByTheClockAndTheCountdownShowsTheNext) {
    // A heart takes 30 minutes, 5 in the ghoulTown look and 10 with the subscription. 5700 s are
    // three periods of 1800 s and 300 s over: 6 hearts become 9 and the next is 25:00 away. A day
    // would bring 48 hearts, but the count stops at 10.
    const struct {
        const char* name;
        int hearts;
        int secondsAgo;
        bool ghoulTown;
        bool premium;
        int heartsAfter;
        const char* countdown;
        // The date moves on by whole periods and keeps the rest, so no waiting time is lost: 1801
        // s ago becomes 1 s ago. A date ahead of the clock is set to now. With full hearts the
        // date is not checked, which -1 marks.
        double dateAge;  ///< of "savedDate" afterwards
    } rows[] = {
        {"a second short of a period", 3, 1799, false, false, 3, "00:01", 1799},
        {"a second past a period", 3, 1801, false, false, 4, "29:59", 1},
        {"95 minutes away", 6, 5700, false, false, 9, "25:00", 300},
        {"22 minutes in the ghoulTown look", 3, 1320, true, false, 7, "03:00", 120},
        {"25 minutes with the subscription", 3, 1500, false, true, 5, "05:00", 300},
        {"a day away", 2, 86400, false, false, 10, "(none)", -1},
        {"a date ahead of the clock", 3, -600, false, false, 3, "30:00", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Written before heartsMap() makes the count, because the subscription changes the length
        // of a period.
        settings().setBool("PremiumSub", row.premium);
        MapScene& map = heartsMap(row.hearts, row.secondsAgo, row.ghoulTown);
        EXPECT_EQ(settings().getInt("iHerzLifes"), row.heartsAfter);
        EXPECT_EQ(disk().getInt("iHerzLifes"), row.heartsAfter) << "in the store file at once";
        EXPECT_EQ(heartsText(), row.countdown);
        // The one-second timer runs only while a heart is missing.
        EXPECT_EQ(map.isScheduled("sekundenTick"), row.heartsAfter < 10);
        if (row.dateAge >= 0) {
            EXPECT_DOUBLE_EQ(ageOf("savedDate"), row.dateAge);
        }
    }
}

TEST_F(MapHubTimers, ASavedMinuteOfSeventyFiveCarriesIntoTheNextHour) {
    MapScene& map = enter();
    map.unlimitedHearts = false;
    settings().setInt("iHerzLifes", 3);
    // 10:75 is 11:15, three quarters of an hour before noon: one heart, fifteen minutes to the next.
    stamp("savedDate", kNoon - 2 * 3600);
    // stamp() writes proper times only, so the minute is overwritten afterwards. It has to carry
    // into the hour and not make the date invalid.
    settings().setInt("savedDateMin", 75);
    map.calculateHearts();
    EXPECT_EQ(settings().getInt("iHerzLifes"), 4);
    EXPECT_EQ(heartsText(), "15:00");
}

TEST_F(MapHubTimers, TheCountdownAtZeroAsksTheClockAndCreditsOnce) {
    // 1797 of 1800 s have passed, which leaves three ticks until the countdown reaches zero.
    MapScene& map = heartsMap(3, 1797);
    ASSERT_EQ(heartsText(), "00:03");
    // The ticks run ahead of a clock that stands still: nothing is credited on their word.
    stepSeconds(3.2f);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 3);
    EXPECT_EQ(heartsText(), "00:03");
    // The hearts popup counts the same heart at the same second as the map.
    map.pushHeart(nullptr);
    ASSERT_NE(heartPopup::sharedInstance(), nullptr);
    // Now the clock moves with the ticks and the age reaches 1800 s. Map and popup both come to
    // zero in the same second, yet the count may rise by one only, to 4, and the next period
    // starts at 30:00.
    live(3);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 4);
    EXPECT_EQ(heartsText(), "30:00");
    EXPECT_DOUBLE_EQ(ageOf("savedDate"), 0);
}

TEST_F(MapHubTimers, UnlimitedHeartsAsTheMapLeavesThemShowInfinityAndTwelveHours) {
    MapScene& map = enter();
    ASSERT_TRUE(map.unlimitedHearts) << "every entry forces them";
    // A stored count below ten must not survive: the next tick writes 10 again.
    settings().setInt("iHerzLifes", 4);
    stepSeconds(1.1f);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 10);
    EXPECT_EQ(heartsText(), "∞");
    ASSERT_EQ(map.heartsDisplay.label->getChildren().size(), 1u);
    EXPECT_EQ(static_cast<engine::Label*>(map.heartsDisplay.label->getChildren()[0])->getString(), "12h");
    // A marker text; it can only disappear if the tick writes the label afresh.
    map.heartsDisplay.label->setString("stale");
    stepSeconds(1.0f);
    EXPECT_EQ(heartsText(), "∞") << "rebuilt every second";
}

// Up to level 4 the hearts are filled to 10 and no timer runs. At level 5 the stored 3 stay, and a
// date 60 s old leaves 29:00 of the 30 minutes.
TEST_F(MapHubTimers, TheFirstLevelsAreFreeAndCountingBeginsAtLevelFive) {
    for (int level : {4, 5}) {
        SCOPED_TRACE(level);
        MapScene& map = enter();
        map.unlimitedHearts = false;
        map.highestLevel = level;
        settings().setInt("iHerzLifes", 3);
        stamp("savedDate", kNoon - 60);
        map.calculateHearts();
        EXPECT_EQ(settings().getInt("iHerzLifes"), level == 4 ? 10 : 3);
        EXPECT_EQ(heartsText(), level == 4 ? "∞" : "29:00");
        EXPECT_EQ(map.isScheduled("sekundenTick"), level == 5);
    }
}

TEST_F(MapHubTimers, WhereHeartsAreNotSoldNothingIsCountedAndTheDisplayMovesAway) {
    MapScene& map = heartsMap(3, 60);
    ASSERT_NE(map.heartsDisplay.label, nullptr);
    settings().setInt("chineseVersion", 1);
    // Two hours would bring four hearts if they were counted, so a 3 afterwards shows that the
    // date was not looked at.
    stamp("savedDate", kNoon - 7200);
    map.calculateHearts();
    EXPECT_EQ(settings().getInt("iHerzLifes"), 3);
    EXPECT_EQ(map.heartsDisplay.label->getPosition(), (engine::Vec2{10000.0f, 10000.0f}));
    EXPECT_FALSE(map.heartsDisplay.label->isVisible());
}

TEST_F(MapHubTimers, TheHeartButtonWaitsForAReadyMapAndThenOwnsIt) {
    MapScene& map = enter();
    map.busy = true;
    map.pushHeart(nullptr);
    EXPECT_EQ(heartPopup::sharedInstance(), nullptr);
    map.busy = false;
    // Left over on purpose: opening the popup has to reset it to 0, as the popup takes the touches
    // from then on.
    map.fingerCount = 1;
    map.pushHeart(nullptr);
    ASSERT_NE(heartPopup::sharedInstance(), nullptr);
    EXPECT_EQ(heartPopup::sharedInstance()->getParent(), &map);
    EXPECT_TRUE(map.busy);
    EXPECT_EQ(map.fingerCount, 0);
}

// --- treasure ----------------------------------------------------------------------------------

TEST_F(MapHubTimers, TreasureCountdownsShowTheTimeLeftAndEndAtZero) {
    // Bag A lasts 45 minutes and bag B 60. After 600 s they show 35:00 and 50:00; after 2800 s bag
    // A's 2700 s are over, so it reads 00:00 and hides. A stamp ahead of the clock counts as now
    // and gives the full time.
    const struct {
        const char* name;
        std::time_t agoA, agoB;
        const char* textA;
        const char* textB;
        bool shownA, shownB;
    } rows[] = {
        {"ten minutes in", 600, 600, "35:00", "50:00", true, true},
        {"bag A's time is up", 2800, 600, "00:00", "50:00", false, true},
        {"both stamps ahead of the clock", -600, -600, "45:00", "60:00", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both keys are at 2, so no level is newly won and the countdowns are not started again
        // over the stamps written below.
        settings().setInt("1tempLevel", 2);
        settings().setInt("mapLevelAnimation", 2);
        stamp("schatzDateA", kNoon - row.agoA);
        stamp("schatzDateB", kNoon - row.agoB);
        make();
        stepThroughBuild();
        ASSERT_NE(m_map->treasureBagA, nullptr);
        ASSERT_NE(m_map->treasureBagB, nullptr);
        // Labels 1 and 3 hold the countdowns of bag A and bag B.
        EXPECT_EQ(m_map->treasureLabels[1]->getString(), row.textA);
        EXPECT_EQ(m_map->treasureLabels[3]->getString(), row.textB);
        EXPECT_EQ(m_map->treasureBagA->isVisible(), row.shownA);
        EXPECT_EQ(m_map->treasureBagB->isVisible(), row.shownB);
    }
}

TEST_F(MapHubTimers, ACountdownRunningOutWhileTheMapIsOpenHidesItsBag) {
    settings().setInt("1tempLevel", 4);
    settings().setInt("mapLevelAnimation", 4);
    // Bag B has 5 of its 3600 s left. After live(3) there are 2 s left and it still shows; the
    // next live(3) goes past the end.
    stamp("schatzDateB", kNoon - 3600 + 5);
    enter();
    ASSERT_FALSE(m_map->treasureBagA->isVisible()) << "bag A only shows at level 2";
    live(3);
    EXPECT_TRUE(m_map->treasureBagB->isVisible());
    live(3);
    EXPECT_FALSE(m_map->treasureBagB->isVisible());
    EXPECT_EQ(m_map->treasureLabels[3]->getString(), "00:00");
}

TEST_F(MapHubTimers, LevelOneWonStartsBothCountdownsOnceAndNoLaunchRestartsThem) {
    // The highest level is one above the last animated one: level 1 has just been won, and that
    // starts the countdowns.
    settings().setInt("1tempLevel", 2);
    settings().setInt("mapLevelAnimation", 1);
    make();
    stepThroughBuild();
    EXPECT_FALSE(m_map->treasureBagA->isVisible());
    EXPECT_FALSE(m_map->treasureBagB->isVisible());
    // The stamps are in the file while the bags are still hidden, so leaving during the animation
    // does not cost the start.
    EXPECT_DOUBLE_EQ(DateGroup::secondsSince(disk(), "schatzDateA", kNoon), 0) << "stamped at once";
    EXPECT_DOUBLE_EQ(DateGroup::secondsSince(disk(), "schatzDateB", kNoon), 0);
    stepSeconds(3.6f);
    EXPECT_TRUE(m_map->treasureBagA->isVisible());
    EXPECT_TRUE(m_map->treasureBagB->isVisible());

    // Ten minutes later the map is built again after a level: the countdowns went on.
    engine::advancePinnedTime(600);
    // Now nothing is newly won. A second stamp at this point would show 45:00 and 60:00, not 35:00
    // and 50:00.
    settings().setInt("mapLevelAnimation", 2);
    make();
    stepThroughBuild();
    EXPECT_EQ(m_map->treasureLabels[1]->getString(), "35:00");
    EXPECT_EQ(m_map->treasureLabels[3]->getString(), "50:00");
}

// Follows treasureState through a bag: 1 when credited, 2 when it waits for a tap, 3 as the chest
// opens, 4 when it waits for the second tap, and 0 when the map is free. The reward is paid at
// state 1, so the later steps are show only.
TEST_F(MapHubTimers, ReachingABagsLevelCreditsItAtOnceAndTheTapsOpenTheChestThenTheLevel) {
    const struct {
        const char* name;
        int level;
        bool ghoulTown;
        // Each booster named here rises by five. Bag A gives two kinds and no gems; bag B gives
        // one kind and 75 gems, and the look decides which kind.
        const char* boosts[2];
        int gems;
    } rows[] = {{"bag A", 3, false, {"BoostA", "BoostB"}, 0},
                {"bag B", 5, false, {"BoostC", nullptr}, 75},
                {"bag B in the ghoulTown look", 5, true, {"BoostE", nullptr}, 75}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        // Set back to 1 for every row, so that 1 + 5 = 6 holds each time and the row before leaves
        // nothing behind.
        for (const char* boost : {"BoostA", "BoostB", "BoostC", "BoostE"}) settings().setInt(boost, 1);
        settings().setInt("tempGems", 100);
        settings().setInt("1tempLevel", row.level);
        settings().setInt("mapLevelAnimation", row.level - 1);
        stamp("schatzDateA", kNoon - 7200);  // run out long ago: the bag is granted all the same
        stamp("schatzDateB", kNoon - 7200);
        make();
        stepThroughBuild();
        // Credited before any animation: a map left now (or a killed app) keeps the reward.
        engine::SettingsStore& file = disk();
        for (const char* boost : row.boosts)
            if (boost != nullptr) {
                EXPECT_EQ(file.getInt(boost), 6) << boost;
            }
        EXPECT_EQ(file.getInt("tempGems"), 100 + row.gems);
        EXPECT_EQ(m_map->treasureState, 1);
        engine::Sprite* bag = row.level == 3 ? m_map->treasureBagA : m_map->treasureBagB;
        EXPECT_TRUE(bag->isVisible());

        stepSeconds(3.6f);
        ASSERT_EQ(m_map->treasureState, 2);
        if (row.gems != 0) {
            EXPECT_EQ(m_map->gemTarget, 100 + row.gems) << "the counter shows the gems as the bag grows";
        }
        tap({240.0f, 160.0f});
        EXPECT_EQ(m_map->treasureState, 3);
        stepSeconds(1.1f);
        ASSERT_NE(m_map->openChest, nullptr);
        stepSeconds(1.1f);
        EXPECT_EQ(m_map->treasureState, 4);
        // Cleared first, so that the level found afterwards can only have been written by the
        // second tap.
        settings().setInt("selectedLevel", 0);
        tap({240.0f, 160.0f});
        EXPECT_EQ(m_map->openChest, nullptr);
        EXPECT_EQ(m_map->treasureState, 0);
        EXPECT_TRUE(m_map->ready);
        EXPECT_EQ(settings().getInt("selectedLevel"), row.level) << "the newest level's popup opens";
        EXPECT_EQ(settings().getInt(row.boosts[0]), 6) << "credited once";
    }
}

TEST_F(MapHubTimers, AMapWithoutBagsStillCreditsTheirReward) {
    // Replaces the row from SetUp with one that ends at level 2, so level 3 is reached on a map
    // without a bag. The credit hangs on the level, not on the bag.
    useRow("1.2", "", {{'1', 1}, {'2', 2}});
    settings().setInt("BoostA", 0);
    settings().setInt("1tempLevel", 3);
    settings().setInt("mapLevelAnimation", 2);
    enter();
    live(2);
    EXPECT_EQ(m_map->treasureBagA, nullptr);
    EXPECT_EQ(m_map->treasureState, 0) << "nothing waits for a tap";
    EXPECT_EQ(settings().getInt("BoostA"), 5);
}

// --- the wheel ---------------------------------------------------------------------------------

TEST_F(MapHubTimers, NewPotsAreCountedAtOnceAndOnlyTheirFlightIsShown) {
    const struct {
        const char* name;
        bool available;
        // `stored` is the counter so far, `fresh` the pots won since. They are added up to a limit
        // of ten: 9 + 3 gives 10. While the wheel is locked the fresh pots are dropped, and the 4
        // stays a 4.
        int stored, fresh;
        int counted;
        const char* firstShown;
        const char* lastShown;
    } rows[] = {
        {"seven and three", true, 7, 3, 10, "7", "10"},
        {"nine and three stop at ten", true, 9, 3, 10, "9", "10"},
        {"pots taken while locked count for nothing", false, 4, 2, 4, "4", "4"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("WheelAvailable", row.available);
        // An hour into the wheel's day, so the locked row is not unlocked by the clock.
        stamp("wheelDayTimer", kNoon - 3600);
        settings().setInt("WheelGoldPots", row.stored);
        settings().setInt("newWheelGoldPots", row.fresh);
        make();
        // Stops before the pots have landed: the file already holds the sum while the label still
        // shows the old count.
        stepThroughBuild();
        EXPECT_EQ(disk().getInt("WheelGoldPots"), row.counted) << "written before the pots fly";
        EXPECT_EQ(disk().getInt("newWheelGoldPots"), 0);
        ASSERT_NE(wheelPots(), nullptr);
        EXPECT_EQ(wheelPots()->getString(), row.firstShown);
        EXPECT_EQ(wheelPots()->isVisible(), row.available);
        stepSeconds(5.0f);
        EXPECT_EQ(wheelPots()->getString(), row.lastShown);
        // The glow is lit at 180 once ten pots are counted. In the locked row none is found, which
        // glowOpacity() reports as -1.
        EXPECT_EQ(glowOpacity(), row.available ? 180 : -1);
        EXPECT_EQ(m_map->wheel.potsInFlight, 0);
    }
}

TEST_F(MapHubTimers, TheWheelDayRunsFromItsStamp) {
    const struct {
        const char* name;
        int ago;
        bool unlocked;
        const char* hours;
        const char* minutes;
        double stampAge;
    } rows[] = {
        {"half a minute left", 86400 - 30, true, "", "", 86370},
        {"an hour in", 3600, false, "23", "00", 3600},
        {"a stamp ahead of the clock", -3600, false, "24", "00", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("WheelAvailable", false);
        stamp("wheelDayTimer", kNoon - row.ago);
        MapScene& map = enter();
        map.createWheelButton();
        EXPECT_EQ(settings().getBool("WheelAvailable"), row.unlocked);
        EXPECT_EQ(map.wheel.available, row.unlocked);
        EXPECT_EQ(map.isScheduled("calculateWheelTime"), !row.unlocked);
        if (!row.unlocked) {
            EXPECT_EQ(map.wheel.hoursLabel->getString(), row.hours);
            EXPECT_EQ(map.wheel.minutesLabel->getString(), row.minutes);
        }
        EXPECT_DOUBLE_EQ(ageOf("wheelDayTimer"), row.stampAge);
    }
}

TEST_F(MapHubTimers, AWheelDayNeverStampedIsOver) {
    settings().setBool("WheelAvailable", false);
    // Removes the date field by field, as a store that was never stamped would look. It has to
    // count as long past, or the wheel would stay locked.
    for (std::string_view suffix : DateGroup::kFieldSuffixes) settings().removeKey(DateGroup::key("wheelDayTimer", suffix));
    enter();
    EXPECT_TRUE(settings().getBool("WheelAvailable"));
    EXPECT_TRUE(m_map->wheel.available);
}

TEST_F(MapHubTimers, TheDayTimerUnlocksTheFreeSpinWithAMinuteLeft) {
    settings().setBool("WheelAvailable", false);
    // 63 s are left, and the wheel opens when 60 are. The clock stands still here, so the timer
    // counts by its own ticks: after two the wheel is locked, after the third it is open.
    stamp("wheelDayTimer", kNoon - 86400 + 63);
    MapScene& map = enter();
    map.createWheelButton();
    stepSeconds(2.05f);
    EXPECT_FALSE(settings().getBool("WheelAvailable"));
    stepSeconds(1.0f);
    EXPECT_TRUE(settings().getBool("WheelAvailable"));
    EXPECT_TRUE(map.wheel.available);
    EXPECT_FALSE(map.isScheduled("calculateWheelTime"));
}

// A refusal shows a picture with its reason and blocks the map until that has floated away. The
// offline and tutorial rows have a full counter and an open wheel, so their own reason must be the
// one shown. A spin in hand opens the wheel without pots and during the locked day.
TEST_F(MapHubTimers, TheWheelButtonRefusesWithAFloatingTextUntilItHasGone) {
    const struct {
        const char* name;
        bool online;
        int tutorial;
        bool available;
        int pots;
        int spins;
        // Null means that the wheel opens and no text is expected.
        const char* text;
    } rows[] = {
        {"offline", false, 0, true, 10, 0, "notInternetText.png"},
        {"in the tutorial", true, 1, true, 10, 0, "noTutText.png"},
        {"too few pots", true, 0, true, 6, 0, "notEnoughText.png"},
        {"the day not over", true, 0, false, 10, 0, "notTimeText.png"},
        {"a spin held opens it while locked", true, 0, false, 0, 1, nullptr},
        {"a full counter opens it", true, 0, true, 10, 0, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        online(row.online);
        settings().setBool("WheelAvailable", row.available);
        // Keeps the locked rows locked: 23 hours are still to go when the map is entered.
        stamp("wheelDayTimer", kNoon - 3600);
        settings().setInt("WheelGoldPots", row.pots);
        settings().setInt("Spins", row.spins);
        MapScene& map = enter();
        map.tutorialLevel = row.tutorial;
        map.pushWheel(nullptr);
        if (row.text == nullptr) {
            EXPECT_TRUE(wheelOpen());
            EXPECT_TRUE(map.busy);
            EXPECT_FALSE(map.wheelButton->isVisible()) << "the hub's buttons go under the wheel";
            continue;
        }
        EXPECT_FALSE(wheelOpen());
        EXPECT_EQ(shown(row.text), 1);
        EXPECT_FALSE(map.ready);
        map.pushWheel(nullptr);
        EXPECT_EQ(shown(row.text), 1) << "refused while the text floats";
        // The text has gone within this time, and with it the block on the map.
        stepSeconds(2.1f);
        EXPECT_EQ(shown(row.text), 0);
        EXPECT_TRUE(map.ready);
    }
}

TEST_F(MapHubTimers, AfterTheWheelTheMapComesBackAndGemsRainWhenTheyChanged) {
    settings().setInt("WheelGoldPots", 10);
    MapScene& map = enter();
    map.pushWheel(nullptr);
    ASSERT_TRUE(wheelOpen());
    // The spin empties the counter; a prize of gems lands.
    settings().setInt("WheelGoldPots", 0);
    // Set relative to what the counter shows, so that there is a change of 30 whatever the map
    // started with.
    settings().setInt("tempGems", map.gemTarget + 30);
    map.updateCoinsFromWheel();
    EXPECT_EQ(wheelPots()->getString(), "0");
    EXPECT_EQ(glowOpacity(), 0);
    EXPECT_EQ(shown("GemAniFrame.png"), 16);
    // The first call brought the counter up to the stored gems, so the second finds no difference.
    // A second rain would make the number 32.
    map.updateCoinsFromWheel();
    EXPECT_EQ(shown("GemAniFrame.png"), 16) << "no rain without a change";

    // A separate step from the counters: updating them leaves the map with the wheel, and this
    // call hands it back.
    map.updateFromWheel();
    EXPECT_FALSE(map.busy);
    EXPECT_TRUE(map.wheelButton->isVisible());
    EXPECT_TRUE(map.touchListener->isEnabled());
    stepSeconds(3.0f);
    EXPECT_EQ(shown("GemAniFrame.png"), 0);
}

// --- the gift button ---------------------------------------------------------------------------

TEST_F(MapHubTimers, TheGiftButtonNeedsTheTutorialDoneAdsAllowedAndAVideo) {
    const struct {
        bool tutorialDone;
        int ads;
        // The first row meets all three conditions; each of the others breaks exactly one, so none
        // of the three can be left out.
        bool video;
    } rows[] = {{true, 1, true}, {false, 1, true}, {true, 0, true}, {true, 1, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.tutorialDone << row.ads << row.video);
        settings().setBool("tutorialFinish", row.tutorialDone);
        settings().setInt("IAPoptimizedAds", row.ads);
        videoReady(row.video);
        MapScene& map = enter();
        map.createDailyGift();
        map.createDailyGift();  // a second notice leaves one button
        int menus = 0;
        // Adds a bool to the count, 1 for each child with that name. Counting shows a doubled
        // button, which the single giftButton pointer would hide.
        for (engine::Node* child : map.getChildren()) menus += child->getName() == "dailyGiftButtonFree.png";
        const bool wanted = row.tutorialDone && row.ads != 0 && row.video;
        EXPECT_EQ(menus, wanted ? 1 : 0);
        EXPECT_EQ(map.giftButton != nullptr, wanted);
        if (wanted) {
            EXPECT_TRUE(map.giftButton->isVisible());
        }
    }
}

TEST_F(MapHubTimers, TheGiftOpensItsPopupAndTheButtonStaysOnlyWithAnotherVideo) {
    settings().setBool("tutorialFinish", true);
    settings().setInt("IAPoptimizedAds", 1);
    videoReady(true);
    MapScene& map = enter();
    map.createDailyGift();
    ASSERT_NE(map.giftButton, nullptr);
    // Taken away after the button was made, so the map has to ask again when the reward comes, and
    // removes the button.
    videoReady(false);
    map.dailyGiftReward();
    EXPECT_EQ(map.giftButton, nullptr);
    EXPECT_TRUE(settings().getBool("giftPopup"));

    // At level 0 the button is still created, but hidden and disabled, so both have to be checked
    // and not just the pointer.
    map.highestLevel = 0;
    videoReady(true);
    map.createDailyGift();
    ASSERT_NE(map.giftButton, nullptr);
    EXPECT_FALSE(map.giftButton->isVisible());
    EXPECT_FALSE(map.giftButton->isEnabled());
}

}  // namespace
