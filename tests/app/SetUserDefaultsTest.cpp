/*
 * Prepares a settings store, runs a whole app launch on it and checks which defaults, one-time
 * updates and clean-ups the launch wrote. Most cases pass through usedStore() and
 * allMarkersDone(), then reopen a single block by removing or changing its marker, so that a
 * changed value can be traced to that block. The settings survive shutDown(), so the rows of a
 * table run one after another on the same store and start from what earlier rows left in it. The
 * clock and the time zone are pinned, which makes stored dates comparable with constants.
 */
#include <engine/Application.h>
#include <engine/Clock.h>
#include <engine/SettingsStore.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppTest.h"
#include "app/DateGroup.h"
#include "app/EloScoreCheck.h"
#include "app/ObjCppInterface.h"
#include "support/ScopedEnv.h"

namespace {

/// 2023-11-14 22:13:20 UTC, a Tuesday, day 317 of the year.
constexpr std::time_t kLaunchTime = 1'700'000'000;

// Holds the process-wide inputs of a launch steady: device size, clock, time zone and language.
// The static helpers work on the same settings() store that launch() reads, so they have to run
// before the launch they are meant to influence.
class SettingsDefaults : public app_testing::AppTest {
protected:
    void SetUp() override {
        objcppwrapper::deviceInches = 0;
        // A test that needs time to pass pins the clock again itself. Nothing here advances with
        // real time, so a block that stamps dates twice is noticed only if the test moves the
        // clock in between.
        engine::pinTime(kLaunchTime);
    }
    void TearDown() override {
        AppTest::TearDown();
        // The language code is static state of the engine and outlives the fixture. Without this
        // reset a test that chose "es" or "de" would change the "Language" a later test gets from
        // its first launch.
        engine::Application::setCurrentLanguageCode("en");
    }

    /// A store the game has run on before: a language chosen and a save slot in use.
    static void usedStore() {
        // These two keys are what separates a used store from a new one in these tests. Cases that
        // want a first launch do the reverse: they remove "Language" and set "currentSlot" to 0.
        settings().setString("Language", "ENG");
        settings().setInt("currentSlot", 1);
    }

    /// Every one-time block already run, as after a launch of this version.
    static void allMarkersDone() {
        // A test that wants one of these blocks to run must change its marker after this call,
        // because the call overwrites all the markers it lists.
        for (const char* marker :
             {"MedalUpdate", "GDCUpdateTwo", "GDCUpdate", "TassoUpdate", "CCSTestOptimizedB",
              "CCSTestOptimizedA", "CCSTest", "MapUpdate", "AdOptimizeUpdate", "GemUpdateVar",
              "VedadavuzUpdateA", "iCloud", "megaAndroidMergeUpdate"})
            settings().setString(marker, "true");
        // These three markers work the other way round: "false" means done, and "true" makes the
        // block run. Moving one into the list above would start its block in nearly every test,
        // and for "FireBaseUpdate" that sets "totalMoney" to 0.
        for (const char* marker : {"FireBaseUpdate", "FireBaseUpdateB", "ForestUpdateA"})
            settings().setString(marker, "false");
    }

    /// Reads the store as it is on disk into a store of its own.
    void readFromDisk(engine::SettingsStore& stored) const {
        // Loading into a separate store shows what was really saved, while settings() would also
        // show values held only in memory.
        EXPECT_TRUE(stored.load(state().settingsPath()));
    }

    // Checks the eight keys of one stored date against kLaunchTime. The values count as in
    // std::tm: "Mon" 10 is November because months start at 0, "Year" 123 is 2023 minus 1900,
    // "Wday" 2 is Tuesday with Sunday as 0, and "Yday" 317 is the 318th day.
    static void expectDateGroup(const char* prefix) {
        SCOPED_TRACE(prefix);
        const struct {
            const char* suffix;
            int value;
        } fields[] = {{"Sec", 20}, {"Min", 13},   {"Hour", 22}, {"Mday", 14},
                      {"Mon", 10}, {"Year", 123}, {"Wday", 2},  {"Yday", 317}};
        // The default of -1 matches none of the expected values, so a missing key fails instead of
        // passing by chance.
        for (const auto& field : fields)
            EXPECT_EQ(settings().getInt(std::string(prefix) + field.suffix, -1), field.value) << field.suffix;
    }

    // Stored dates are broken down in local time. With UTC forced, the pinned moment has hour 22
    // on every machine; in another zone the hour, and perhaps the day, would differ from the
    // constants in expectDateGroup().
    testing_support::ScopedEnv m_utc{"TZ", "UTC"};
};

// Covers two launches: the first fills an empty store and withholds boosts and gems, and the
// second, with the tutorial marked as finished, hands them out.
TEST_F(SettingsDefaults, FreshInstallOnASpanishPhoneStartsTheTutorial) {
    engine::Application::setCurrentLanguageCode("es");
    ASSERT_TRUE(launch());
    engine::SettingsStore stored;
    readFromDisk(stored);  // everything reached the file
    // Spanish has no entry of its own, so it gets the fallback "FRA", just as an unknown or empty
    // code does in the next test.
    EXPECT_EQ(stored.getString("Language"), "FRA");
    EXPECT_TRUE(stored.getBool("iPhoneV"));
    EXPECT_EQ(stored.getInt("currentSlot"), 1);
    EXPECT_EQ(stored.getInt("tutorialVar"), 1);
    // The default passed here is the opposite of the expected value. The check therefore passes
    // only if the launch stored an explicit false; the boost loop below relies on the same trick.
    EXPECT_FALSE(stored.getBool("tutorialFinish", true));
    EXPECT_EQ(stored.getInt("tileSize"), 27);
    EXPECT_EQ(stored.getInt("QX_Version"), 3);  // no host to say otherwise
    EXPECT_EQ(stored.getInt("maxLevels"), 240);
    EXPECT_EQ(stored.getInt("availableHearts"), 10);
    EXPECT_EQ(stored.getInt("1tempLevel"), 1);
    EXPECT_EQ(stored.getInt("1tempCoins"), 0);  // a new player has no old coins to cap gems by
    EXPECT_EQ(stored.getInt("tempGems"), 0);
    EXPECT_EQ(stored.getInt("SuccessLevel"), -5);
    EXPECT_TRUE(stored.getBool("Sound"));
    EXPECT_TRUE(stored.getBool("FireBaseTestUser"));
    EXPECT_EQ(stored.getString("subscriptionUpdate"), "false");
    EXPECT_EQ(stored.getInt("IAPoptimizedAds"), 1);
    EXPECT_FLOAT_EQ(stored.getFloat("zoomFaktor"), 1.0f);
    EXPECT_EQ(stored.getString("ultGoldtoepfe"), std::string(320, '0'));
    for (const char* boost : {"BoostAavailable", "BoostBavailable", "BoostCavailable"})
        EXPECT_FALSE(stored.getBool(boost, true)) << boost;

    // Once the tutorial is done, the next launch offers the boosts and the start gems.
    settings().setBool("tutorialFinish", true);
    ASSERT_TRUE(relaunch());
    for (const char* boost : {"BoostAavailable", "BoostBavailable", "BoostCavailable"})
        EXPECT_TRUE(settings().getBool(boost)) << boost;
    // The first launch left 0 gems, so the 50 come from this launch alone. Language and
    // "tutorialVar" are checked afterwards to show that a second launch does not start over.
    EXPECT_EQ(settings().getInt("tempGems"), 50);
    EXPECT_TRUE(settings().getBool("IAPOriginalPim"));
    EXPECT_EQ(settings().getInt("1tempPoints"), 1);
    EXPECT_EQ(settings().getString("Language"), "FRA");
    EXPECT_EQ(settings().getInt("tutorialVar"), 1);
}

// The code has to match exactly: "en" and "de" have their own language, while "eng" falls through
// to "FRA" although it begins with "en".
TEST_F(SettingsDefaults, TheSystemLanguageGivesTheStoredLanguageOnce) {
    const struct {
        const char* code;
        const char* language;
    } rows[] = {{"en", "ENG"}, {"de", "GER"}, {"fr", "FRA"}, {"eng", "FRA"}, {"", "FRA"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        // The previous row's launch stored a language and a slot. Both must be undone, or the
        // launch would treat the store as used and keep the old language.
        settings().removeKey("Language");
        settings().setInt("currentSlot", 0);
        engine::Application::setCurrentLanguageCode(row.code);
        ASSERT_TRUE(launch());
        EXPECT_EQ(settings().getString("Language"), row.language);
        shutDown();
    }
}

TEST_F(SettingsDefaults, ProgressOfAnEarlierLaunchIsKept) {
    ASSERT_TRUE(launch());
    const struct {
        const char* key;
        int earned;
    } rows[] = {{"Coins", 1200}, {"1tempLevel", 37}, {"Points", 45000}, {"tempGems", 12}, {"1tempLifes", 3}};
    // None of these numbers is a value that a first launch writes, so a default written over the
    // player's progress would show at once.
    for (const auto& row : rows) settings().setInt(row.key, row.earned);
    settings().setBool("tutorialFinish", true);
    engine::Application::setCurrentLanguageCode("de");  // changing it later keeps the chosen one
    ASSERT_TRUE(relaunch());
    for (const auto& row : rows) EXPECT_EQ(settings().getInt(row.key), row.earned) << row.key;
    // "ENG" was stored by the first launch. The phone's switch to "de" has no effect because the
    // language is taken from the system only while none is stored.
    EXPECT_EQ(settings().getString("Language"), "ENG");
}

// The edition and the two flags are looked up per package and cannot be derived from its ending:
// "HopsterPlus" is not "Lite", yet "pimvale3Plus" is. An unknown package becomes edition 3 with
// both flags off.
TEST_F(SettingsDefaults, ThePackageDecidesTheEdition) {
    const struct {
        const char* package;
        int edition;
        bool ghoulTown;
        bool lite;
    } rows[] = {
        {"at.qorkin.Hopster", 1, false, true},   {"at.qorkin.HopsterPlus", 1, false, false},
        {"at.qor.pimvale2", 2, false, true},     {"at.qor.pimvale3Plus", 3, false, true},
        {"at.qor.ghoulTownFree", 3, true, true}, {"at.qor.ghoulTownFree.CN", 3, true, true},
        {"at.qor.Pimvale4", 3, true, false},     {"com.example.other", 3, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.package);
        settings().removeKey("Language");
        settings().setInt("currentSlot", 0);
        setPackage(row.package);
        ASSERT_TRUE(launch());
        EXPECT_EQ(settings().getInt("QX_Version"), row.edition);
        // Rows share the store, so the flag must be written when it is false too. "Pimvale4"
        // leaves it true, and the unknown package after it passes only if the launch clears it.
        EXPECT_EQ(settings().getBool("ghoulTownEnabled"), row.ghoulTown);
        // Edition 1 settles "Lite" again from its own package when the products are registered.
        EXPECT_EQ(settings().getBool("Lite"), row.lite);
        shutDown();
    }
}

// A marker counts as done in all lower or all upper case, but not mixed: "TRUE" skips the block,
// "True" runs it. A skipped block leaves the marker's spelling alone, while a block that runs
// writes the lower-case form, which is why "written" is listed separately from "value".
TEST_F(SettingsDefaults, MarkersCountAsDoneOnlyWithTheirExactText) {
    // Each block is seen by one value it writes over a value the player had.
    const struct {
        const char* marker;
        const char* value;
        bool runs;
        const char* key;
        int before;
        int after;
        const char* written;
    } rows[] = {
        {"GDCUpdateTwo", "true", false, "tutLevelA", 1, 1, "true"},
        {"GDCUpdateTwo", "TRUE", false, "tutLevelA", 1, 1, "TRUE"},
        {"GDCUpdateTwo", "True", true, "tutLevelA", 1, 3, "true"},
        {"GDCUpdateTwo", "yes", true, "tutLevelA", 1, 3, "true"},
        {"GDCUpdateTwo", "", true, "tutLevelA", 1, 3, "true"},
        {"FireBaseUpdate", "false", false, "totalMoney", 9, 9, "false"},
        {"FireBaseUpdate", "FALSE", false, "totalMoney", 9, 9, "FALSE"},
        {"FireBaseUpdate", "true", true, "totalMoney", 9, 0, "false"},
        {"FireBaseUpdate", "False", true, "totalMoney", 9, 0, "false"},
        {"FireBaseUpdateB", "false", false, "dailyGiftCount", 4, 4, "false"},
        {"FireBaseUpdateB", "TRUE", true, "dailyGiftCount", 4, 0, "false"},
        {"ForestUpdateA", "FALSE", false, "savedPots", 7, 7, "FALSE"},
        {"ForestUpdateA", "", true, "savedPots", 7, 0, "false"},
        {"AdOptimizeUpdate", "TRUE", false, "IAPoptimizedAds", 5, 5, "TRUE"},
        {"AdOptimizeUpdate", "false", true, "IAPoptimizedAds", 5, 1, "true"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.marker) + " = \"" + row.value + "\"");
        usedStore();
        allMarkersDone();
        // Has to follow allMarkersDone(), which would otherwise put the finished text back. With
        // the other markers done, no other listed block can touch the key under test.
        settings().setString(row.marker, row.value);
        settings().setInt(row.key, row.before);
        ASSERT_TRUE(launch());
        EXPECT_EQ(settings().getInt(row.key), row.after);
        EXPECT_EQ(settings().getString(row.marker), row.written);
        shutDown();
    }
}

// The level moves on only if the player stands on the last level of the edition's old range and
// the stored "maxLevels" is still that old end. At 220 of 220 the player goes to 221; at 220 with
// 240 already stored the level stays. 152 of 152 moves edition 1 to 153 but leaves "pimvale3Plus"
// at 152, since that is not the old end accepted there.
TEST_F(SettingsDefaults, AFinishedOldLevelRangeOpensTheFirstNewLevel) {
    const struct {
        const char* package;
        int tempLevel;
        int maxLevelsBefore;
        int tempLevelAfter;
        int maxLevels;
        int levelPerBonus;
    } rows[] = {
        {"at.qorkin.Hopster", 152, 152, 153, 160, 8},    {"at.qor.pimvale2", 112, 112, 113, 120, 8},
        {"at.qor.ghoulTownFree", 60, 60, 61, 80, 10},    {"at.qor.pimvale3Plus", 220, 220, 221, 240, 10},
        {"at.qor.pimvale3Plus", 220, 240, 220, 240, 10}, {"at.qor.pimvale3Plus", 152, 152, 152, 240, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.package) + " at level " + std::to_string(row.tempLevel));
        usedStore();
        allMarkersDone();
        setPackage(row.package);
        settings().setInt("1tempLevel", row.tempLevel);
        settings().setInt("maxLevels", row.maxLevelsBefore);
        ASSERT_TRUE(launch());
        EXPECT_EQ(settings().getInt("1tempLevel"), row.tempLevelAfter);
        // The range is raised to the edition's current size in every row, whether or not the level
        // moved.
        EXPECT_EQ(settings().getInt("maxLevels"), row.maxLevels);
        EXPECT_EQ(settings().getInt("endLevel"), row.maxLevels);
        EXPECT_EQ(settings().getInt("levelPerBonus"), row.levelPerBonus);
        shutDown();
    }
}

// The update lowers gems to a limit that depends on the coins and never adds any. With 1999 coins
// the limit is 22: 500 gems drop to 22, 10 stay 10, and 22 is unchanged at the edge. With 99 coins
// nothing is left of 3 gems.
TEST_F(SettingsDefaults, GemUpdateCapsGemsByCoinsOnce) {
    const struct {
        int gems;
        int coins;
        int gemsAfter;
    } rows[] = {{500, 1999, 22}, {10, 1999, 10}, {22, 1999, 22}, {3, 99, 0}, {0, 0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.gems) + " gems, " + std::to_string(row.coins) + " coins");
        usedStore();
        allMarkersDone();
        // allMarkersDone() has just marked this update as done, so the marker is removed again in
        // each row to let it run.
        settings().removeKey("GemUpdateVar");
        settings().setInt("tempGems", row.gems);
        settings().setInt("1tempCoins", row.coins);
        ASSERT_TRUE(launch());
        EXPECT_EQ(settings().getInt("tempGems"), row.gemsAfter);
        // The coins end at 50 whatever they were before, even from 0. The gem limit must therefore
        // be worked out from the old amount before the coins are replaced.
        EXPECT_EQ(settings().getInt("1tempCoins"), 50);
        shutDown();
    }
    // Done once: later coins and gems stay.
    settings().setInt("tempGems", 400);
    // The marker written by the last row's launch is left in place here. If the update ran again,
    // the 7 coins would become 50 and the 400 gems would be cut.
    settings().setInt("1tempCoins", 7);
    ASSERT_TRUE(launch());
    EXPECT_EQ(settings().getInt("tempGems"), 400);
    EXPECT_EQ(settings().getInt("1tempCoins"), 7);
}

// "MapUpdate" is already marked as done, so the reset must come from the old array's presence. The
// array itself stays in the store, which means its presence alone must not trigger a second reset.
TEST_F(SettingsDefaults, TheZoomIsResetOnceForAStoreWithTheOldPotArray) {
    usedStore();
    allMarkersDone();
    settings().setString("GoldtoepfeArray", "3217");
    settings().setFloat("zoomFaktor", 1.4f);
    ASSERT_TRUE(launch());
    EXPECT_FLOAT_EQ(settings().getFloat("zoomFaktor"), 1.0f);
    EXPECT_EQ(settings().getString("GoldtoepfeArray"), "3217");  // kept as it was

    settings().setFloat("zoomFaktor", 1.4f);  // the player zooms again
    ASSERT_TRUE(relaunch());
    EXPECT_FLOAT_EQ(settings().getFloat("zoomFaktor"), 1.4f);
}

// "True" is not accepted as done, so that row runs the update like an empty marker does.
TEST_F(SettingsDefaults, TheMapUpdateSetsTheZoomOfTheEdition) {
    const struct {
        const char* package;
        const char* marker;
        float zoom;
    } rows[] = {
        {"at.qor.pimvale3Plus", "", 1.0f},
        {"at.qor.ghoulTownFree", "", 0.86f},
        {"at.qor.ghoulTownFree", "True", 0.86f},
        {"at.qor.pimvale3Plus", "true", 1.25f},  // done: the player's zoom stays
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.package) + " with \"" + row.marker + "\"");
        usedStore();
        allMarkersDone();
        setPackage(row.package);
        settings().setString("MapUpdate", row.marker);
        // 1.25 differs from both edition values, so an unchanged zoom cannot be mistaken for one
        // the update wrote.
        settings().setFloat("zoomFaktor", 1.25f);
        ASSERT_TRUE(launch());
        EXPECT_FLOAT_EQ(settings().getFloat("zoomFaktor"), row.zoom);
        EXPECT_EQ(settings().getString("MapUpdate"), "true");
        shutDown();
    }
}

// The penalty needs edition 1 together with "inGame" and "mergeTileMaps" both set. The launch must
// look at these two flags before it clears them, otherwise the interrupted level would go
// unnoticed.
TEST_F(SettingsDefaults, ScreenFlagsAreClearedAndAnInterruptedTournamentLevelCosts) {
    const char* const flags[] = {"mergeTileMaps", "giftPopupReward",   "charPopup",  "inGame",
                                 "CoinPopup",     "subscriptionPopup", "eventPopup", "heartPopup",
                                 "wheelPopup",    "Mapscene",          "giftPopup",  "dailyChallengeScene",
                                 "recording",     "boostPopupReward"};
    const struct {
        const char* package;
        bool inLevel;
        bool tournament;
        int eloPoints;
    } rows[] = {
        {"at.qorkin.Hopster", true, true, -12},
        {"at.qorkin.Hopster", true, false, 7},
        {"at.qorkin.Hopster", false, true, 7},
        {"at.qor.pimvale3Plus", true, true, 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.package) + (row.inLevel ? " in a level" : "") +
                     (row.tournament ? " of the tournament" : ""));
        usedStore();
        allMarkersDone();
        setPackage(row.package);
        for (const char* flag : flags) settings().setBool(flag, true);
        // Overrides two of the flags the loop has just set, so it has to come after the loop. The
        // others stay true to prove that they are cleared in every case.
        settings().setBool("inGame", row.inLevel);
        settings().setBool("mergeTileMaps", row.tournament);
        settings().setInt("newEloPoints", 7);
        ASSERT_TRUE(launch());
        // The penalty replaces the stored points rather than being subtracted: 7 becomes -12, not
        // -5.
        EXPECT_EQ(settings().getInt("newEloPoints"), row.eloPoints);
        for (const char* flag : flags) EXPECT_FALSE(settings().getBool(flag, true)) << flag;
        shutDown();
    }
}

// The starting score is written together with a check value that must match it, and leftover
// "newEloPoints" are dropped, so the 30 do not count towards the new score.
TEST_F(SettingsDefaults, EditionOneStartsItsTournamentScoreOnce) {
    usedStore();
    allMarkersDone();
    settings().removeKey("VedadavuzUpdateA");
    setPackage("at.qorkin.Hopster");
    settings().setInt("1tempLevel", 10);
    settings().setInt("newEloPoints", 30);
    ASSERT_TRUE(launch());
    EXPECT_EQ(settings().getInt("pimEloScore"), 145);
    EXPECT_TRUE(EloScoreCheck::matches(145, settings().getInt("pimEloScoreCheckVar")));
    EXPECT_EQ(settings().getInt("newEloPoints"), 0);
    EXPECT_TRUE(settings().getBool("tapToContinueEnabled"));

    // 900 is far from the starting 145, so a second run of the update would be visible.
    settings().setInt("pimEloScore", 900);
    ASSERT_TRUE(relaunch());
    EXPECT_EQ(settings().getInt("pimEloScore"), 900);
}

// What the launch finds in "CCSTestOptimizedA" decides about the boosts; the other effects, such
// as the cleared "IAPBuyed" and "selectedBoost" going from 1 to 4, happen in every row. The row
// without the marker comes last, so the boosts offered by the rows before it must be taken away
// again.
TEST_F(SettingsDefaults, ShopUpdateOffersBoostsWhenTheTestGroupUpdateCameFirst) {
    const struct {
        const char* optimizedA;
        bool offered;
    } rows[] = {{"true", true}, {"TRUE", true}, {"", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.optimizedA);
        usedStore();
        allMarkersDone();
        settings().removeKey("CCSTestOptimizedB");
        settings().setString("CCSTestOptimizedA", row.optimizedA);
        // A finished tutorial also makes boosts available at launch, as the first test shows.
        // Keeping it unfinished leaves the update as the reason for the offer.
        settings().setBool("tutorialFinish", false);
        settings().setBool("IAPBuyed", true);
        settings().setInt("selectedBoost", 1);
        ASSERT_TRUE(launch());
        EXPECT_EQ(settings().getBool("BoostAavailable"), row.offered);
        EXPECT_EQ(settings().getBool("BoostCavailable"), row.offered);
        EXPECT_FALSE(settings().getBool("IAPBuyed", true));
        EXPECT_EQ(settings().getInt("selectedBoost"), 4);
        EXPECT_EQ(settings().getInt("freeTimeBacks"), 2);
        shutDown();
    }
}

// If the "iCloud" marker is already done, "mapLevelAnimation" takes the selected level 17 and
// "newAdKeys" becomes "false"; otherwise they become 0 and "true". The marker reads "true" after
// both launches, so the choice has to be made before it is written.
TEST_F(SettingsDefaults, BoostKeysUpdateFollowsTheCloudMarker) {
    const struct {
        const char* iCloud;
        int animation;
        const char* adKeys;
    } rows[] = {{"true", 17, "false"}, {"", 0, "true"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.iCloud);
        usedStore();
        allMarkersDone();
        settings().removeKey("CCSTest");
        settings().setString("iCloud", row.iCloud);
        settings().setInt("selectedLevel", 17);
        settings().setInt("BoostA", 3);
        ASSERT_TRUE(launch());
        EXPECT_EQ(settings().getInt("mapLevelAnimation"), row.animation);
        EXPECT_EQ(settings().getString("newAdKeys"), row.adKeys);
        EXPECT_EQ(settings().getInt("BoostA"), 0);
        EXPECT_EQ(settings().getString("iCloud"), "true");
        shutDown();
    }
}

TEST_F(SettingsDefaults, BuyersGetNoInterstitials) {
    usedStore();
    allMarkersDone();
    settings().setBool("IAPBuyed", true);
    // The ad block would write 1 here, but its marker is done. The 0 therefore comes from the
    // purchase flag, which is applied apart from that block.
    settings().setInt("IAPoptimizedAds", 1);
    ASSERT_TRUE(launch());
    EXPECT_EQ(settings().getInt("IAPoptimizedAds"), 0);
}

// The launch asks the host for the siblings in the order QX1, QX2, QX3 and stops at the first one
// found: with QX2 installed, QX3 is not asked for. The other edition asks nothing, even though the
// handler would answer yes to QX1.
TEST_F(SettingsDefaults, AngelCostumeForGhoulPlayersWithASiblingInstalled) {
    const struct {
        const char* package;
        const char* sibling;
        bool angel;
        std::vector<std::string> asked;
    } rows[] = {
        {"at.qor.ghoulTownFree", "QX2", true, {"QX1", "QX2"}},
        {"at.qor.ghoulTownFree", "", false, {"QX1", "QX2", "QX3"}},
        {"at.qor.pimvale3Plus", "QX1", false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.package) + " with " + row.sibling);
        usedStore();
        allMarkersDone();
        settings().removeKey("TassoUpdate");
        setPackage(row.package);
        const std::string sibling = row.sibling;
        // Registered anew for each row with its own copy of the sibling name, so the handler does
        // not depend on a loop variable. An empty name equals none of the three questions and so
        // stands for no sibling installed.
        engine::registerHostMethod(app_testing::kActivity, "isOnDevice", "(Ljava/lang/String;)Z",
                                   [sibling](const engine::HostArgs& args) {
                                       return std::get<std::string>(args.at(0)) == sibling ? 1 : 0;
                                   });
        // Removes calls logged by earlier rows; without it their questions would be counted again
        // in "asked".
        engine::clearHostCallLog();
        ASSERT_TRUE(launch());
        EXPECT_EQ(settings().getBool("IAPAngelPim"), row.angel);
        std::vector<std::string> asked;
        for (const engine::HostCall& call : callsOf("isOnDevice"))
            asked.push_back(std::get<std::string>(call.args.at(0)));
        EXPECT_EQ(asked, row.asked);
        shutDown();
    }
}

// On a new store the edition and region decide the state: edition 1 gets "true" unless
// "chineseVersion" is 1, and edition 3 gets "false". On a used store an existing "true" is kept
// and other text such as "maybe" becomes "false".
TEST_F(SettingsDefaults, SubscriptionStateByEditionAndRegion) {
    const struct {
        const char* package;
        bool fresh;
        int chinese;
        const char* before;
        const char* after;
    } rows[] = {
        {"at.qorkin.Hopster", true, 0, "", "true"},   // the platform is new enough
        {"at.qorkin.Hopster", true, 1, "", "false"},  // not offered in that region
        {"at.qor.pimvale3Plus", true, 0, "", "false"},
        {"at.qor.pimvale3Plus", false, 0, "maybe", "false"},
        {"at.qor.pimvale3Plus", false, 0, "true", "true"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.package) + " from \"" + row.before + "\"");
        if (row.fresh) {
            settings().removeKey("Language");
            settings().setInt("currentSlot", 0);
        } else {
            usedStore();
        }
        setPackage(row.package);
        settings().setString("subscriptionUpdate", row.before);
        settings().setInt("chineseVersion", row.chinese);
        settings().setBool("PremiumSub", true);
        ASSERT_TRUE(launch());
        EXPECT_EQ(settings().getString("subscriptionUpdate"), row.after);
        shutDown();
    }
}

// The character stays in use if either the subscription runs or it was bought. When neither holds,
// the launch switches back to the original one, so exactly one of the two is enabled in every row.
TEST_F(SettingsDefaults, AnEndedSubscriptionTakesItsCharacterBackAtLaunch) {
    const struct {
        bool subscribed;
        bool bought;
        bool keeps;
    } rows[] = {{true, false, true}, {false, true, true}, {false, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keeps);
        usedStore();
        allMarkersDone();
        settings().setString("subscriptionUpdate", "true");
        settings().setBool("PremiumSub", row.subscribed);
        settings().setBool("IAPPiratPim", row.bought);
        // Starting with the original character off makes the switch back visible in both keys.
        settings().setBool("IAPOriginalPimEnabled", false);
        settings().setBool("IAPPiratPimEnabled", true);
        ASSERT_TRUE(launch());
        EXPECT_EQ(settings().getBool("IAPPiratPimEnabled"), row.keeps);
        EXPECT_EQ(settings().getBool("IAPOriginalPimEnabled"), !row.keeps);
        EXPECT_EQ(settings().getBool("IAPPiratPim"), row.bought) << "the subscription never writes it owned";
        engine::SettingsStore stored;
        readFromDisk(stored);
        EXPECT_EQ(stored.getBool("IAPOriginalPimEnabled"), !row.keeps) << "in the file with the launch";
        shutDown();
    }
}

TEST_F(SettingsDefaults, AnOldLayoutStoreIsConvertedOnce) {
    usedStore();
    allMarkersDone();
    settings().removeKey("megaAndroidMergeUpdate");
    settings().setString("altLevelArray", "0123 9");
    settings().setString("MedalArray", "321");
    settings().setString("potsPerWorldArray", std::string(36, '5'));
    settings().setInt("1tempLevel", 5);
    settings().setInt("ItemsGC", 40);
    ASSERT_TRUE(launch());

    // Each old character becomes two digits and a blank counts as 0, so "0123 9" gives 00 01 02 03
    // 00 09. Those 12 characters are padded with 188 zeros to a length of 200.
    EXPECT_EQ(settings().getString("ultAltLevelArray"), "000102030009" + std::string(188, '0'));
    EXPECT_EQ(settings().getString("ultMedalArray"), "321" + std::string(317, '0'));
    EXPECT_EQ(settings().getString("ultFriendsArray"), "002004007012017021024035042053061067072004");
    // Only the first 35 worlds' pots are taken over.
    std::string worlds;
    for (int i = 0; i < 35; ++i) worlds += "05";
    // The old string has 36 fives, but the last place is filled with "00" instead of "05", giving
    // 72 characters.
    EXPECT_EQ(settings().getString("ultPotsPerWorldArray"), worlds + "00");
    EXPECT_EQ(settings().getString("ultLevelTrys"), std::string(320, '0'));
    // No old gold pots are stored here, so they are derived from the level: at level 5 the four
    // levels below it get a 3 each, and the rest of the 320 places stay 0.
    EXPECT_EQ(settings().getString("ultGoldtoepfe"), "3333" + std::string(316, '0'));
    EXPECT_EQ(settings().getInt("ItemsGC"), 0);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 10);
    for (const char* group :
         {"savedDate", "savedDateReward", "wheelDayTimer", "giftDayTimer", "infinityDate"})
        expectDateGroup(group);

    // Later launches leave the converted strings and the dates alone.
    settings().setString("ultMedalArray", "1");
    // One hour later the hour would be 23, so expectDateGroup() at the end fails if the dates are
    // stamped again.
    engine::pinTime(kLaunchTime + 3600);
    ASSERT_TRUE(relaunch());
    EXPECT_EQ(settings().getString("ultMedalArray"), "1");
    expectDateGroup("savedDate");
}

TEST_F(SettingsDefaults, OldGoldPotsOverwriteTheDerivedOnes) {
    usedStore();
    allMarkersDone();
    settings().removeKey("megaAndroidMergeUpdate");
    settings().setString("GoldtoepfeArray", "70");
    settings().setInt("1tempLevel", 4);
    ASSERT_TRUE(launch());
    // Level 4 first gives "333" for the three levels below it. The old "70" then replaces the
    // first two places, its 0 included, and the third keeps the derived 3.
    EXPECT_EQ(settings().getString("ultGoldtoepfe"), "703" + std::string(317, '0'));
    EXPECT_EQ(settings().getString("ultAltLevelArray"), std::string(200, '0'));
}

// The two countdowns get different start times, 10 and 15 minutes before the launch, so mixing
// them up would be noticed as well as restarting them.
TEST_F(SettingsDefaults, ALaunchNeverRestartsTheTreasureCountdowns) {
    ASSERT_TRUE(launch());
    EXPECT_FALSE(settings().hasKey("schatzDateAMin")) << "the map stamps them when it starts them";
    DateGroup::write(settings(), "schatzDateA", engine::localTime(kLaunchTime - 600));
    DateGroup::write(settings(), "schatzDateB", engine::localTime(kLaunchTime - 900));
    engine::pinTime(kLaunchTime + 60);
    ASSERT_TRUE(relaunch());
    EXPECT_EQ(DateGroup::toTime(settings(), "schatzDateA"), kLaunchTime - 600);
    EXPECT_EQ(DateGroup::toTime(settings(), "schatzDateB"), kLaunchTime - 900);
    // The clock now stands at 22:14:20. A minute of 13 instead of 14 shows that the second launch
    // did not stamp this date again either.
    EXPECT_EQ(settings().getInt("savedDateMin"), 13);  // from the first launch's conversion
}

}  // namespace
