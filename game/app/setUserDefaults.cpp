// The defaults of the settings store, written at every launch before the first scene: the
// edition, the first-start values, and the one-time updates that bring an older store up to date.
// A block guarded by a marker runs once: it writes its marker, then its values.
#include "app/GameApplication.h"

#include <engine/Application.h>
#include <engine/Clock.h>
#include <engine/SettingsStore.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>

#include "app/CharacterSelection.h"
#include "app/DateGroup.h"
#include "app/EloScoreCheck.h"
#include "app/LevelDigitString.h"
#include "app/boostKeys.h"
#include "app/ObjCppInterface.h"

namespace {

using objcppwrapper::ObjCppInterface;

constexpr int kTileSize = 27;
constexpr int kTablet = 2;
// Stored as "availableHearts" at every launch. The heart reminder takes the missing hearts as this
// number minus "iHerzLifes", so it is the count that means full.
constexpr int kHeartsPerLaunch = 10;
constexpr float kGhoulTownZoom = 0.86f;
constexpr float kMapZoom = 1.0f;
constexpr int kInterruptedTournamentPoints = -12;
constexpr double kGemsPerHundredCoins = 1.2;
constexpr int kCoinsAfterGemUpdate = 50;
constexpr int kStartGems = 50;
constexpr float kLowestSubscriptionPlatform = 10.0f;

// Sizes of the per-level digit strings.
constexpr std::size_t kAltLevels = 100;
constexpr std::size_t kDigitLevels = 320;
// Each converted world takes two characters, so 35 worlds fill 70 of the 72 in the new string and
// the last pair keeps its fill value.
constexpr std::size_t kOldWorldsConverted = 35;
constexpr std::size_t kPotsPerWorldDigits = 72;
constexpr const char* kStartFriends = "002004007012017021024035042053061067072004";

struct BoolDefault {
    std::string_view key;
    bool value;
};
struct IntDefault {
    std::string_view key;
    int value;
};
struct StringDefault {
    std::string_view key;
    std::string_view value;
};

// The row type picks the overload and with it the typed setter of the store, while N comes from
// the table, so a row can be added without keeping a count. Rows are written from top to bottom,
// so a later table or row wins over an earlier one with the same key.
template <std::size_t N>
void write(engine::SettingsStore& store, const BoolDefault (&rows)[N]) {
    for (const BoolDefault& row : rows) store.setBool(row.key, row.value);
}
template <std::size_t N>
void write(engine::SettingsStore& store, const IntDefault (&rows)[N]) {
    for (const IntDefault& row : rows) store.setInt(row.key, row.value);
}
template <std::size_t N>
void write(engine::SettingsStore& store, const StringDefault (&rows)[N]) {
    for (const StringDefault& row : rows) store.setString(row.key, row.value);
}

// Packages of the free variants and the editions sold without a price, tested in this order.
constexpr std::string_view kNonPayingPackages[] = {
    "at.qor.Pimvale3Free",  "at.qor.pimvale3Free.CN",  "at.qor.pimvale3Plus", "at.qor.pimvale2",
    "at.qor.pimvale2.CN",   "at.qor.hopster",          "at.qorkin.Hopster",   "at.qor.hopster.CN",
    "at.qor.ghoulTownFree", "at.qor.ghoulTownFree.CN",
};

// These must stay the same strings that storedLanguageFor returns. A language outside this list
// counts as not chosen.
constexpr std::string_view kStoredLanguages[] = {"ENG", "FRA", "GER"};

// The keys of the screens that can receive a host answer; nothing is on screen at launch.
constexpr BoolDefault kScreenFlags[] = {
    {"mergeTileMaps", false}, {"giftPopupReward", false}, {"charPopup", false},
    {"inGame", false},        {"CoinPopup", false},       {"subscriptionPopup", false},
    {"eventPopup", false},    {"heartPopup", false},      {"wheelPopup", false},
    {"Mapscene", false},      {"giftPopup", false},       {"dailyChallengeScene", false},
    {"recording", false},
};

constexpr BoolDefault kGhoulMedalBools[] = {
    {"specialTileA", false}, {"specialTileB", false}, {"specialTileC", false},
    {"specialTileD", false}, {"QuickChoose", false},
};
constexpr IntDefault kGhoulMedalInts[] = {
    {"BoostE", 0}, {"firstDeath", 0}, {"ALternativ1B", 0}, {"ALternativ4B", 0}};

// These rows reach a new store too, because their marker is not set there yet. The first-start
// tables then put the tutorial keys they share back to the start of the tutorial.
constexpr BoolDefault kTutorialDoneBools[] = {
    {"tutorialFinish", true},   {"tutLevelBShowed", false}, {"tutLevelCShowed", false},
    {"tutLevelDShowed", false}, {"tutLevelEShowed", false}, {"tutorialTracking", false},
};
constexpr IntDefault kTutorialDoneInts[] = {
    {"tutorialVar", 0}, {"tutLevelA", 3}, {"tutLevelB", 3},
    {"tutLevelC", 3},   {"tutLevelD", 3}, {"tutLevelE", 3},
};

// "currentSlot" 1 is part of what ends the fresh state, since isFreshStore asks for slot 0.
constexpr IntDefault kFirstStartTutorialInts[] = {
    {"tutorialVar", 1}, {"tutLevelA", 0}, {"tutLevelB", 0},   {"tutLevelC", 0},
    {"tutLevelD", 0},   {"tutLevelE", 0}, {"currentSlot", 1},
};
constexpr BoolDefault kFirstStartTutorialBools[] = {{"tutorialFinish", false}, {"tutorialTracking", true}};

constexpr BoolDefault kFirstStartBools[] = {
    {"Sound", true},
    {"Music", true},
    {"IAPOriginalPim", true},
    {"IAPOriginalPimEnabled", true},
    {"lvl8Rate", false},
    {"lvl24Rate", false},
    {"lvl17Like", false},
    {"Tutorial", false},
    {"IAPKidPim", false},
    {"IAPKidPimEnabled", false},
    {"IAPGirlPim", false},
    {"IAPGirlPimEnabled", false},
    {"IAPSuperPim", false},
    {"IAPSuperPimEnabled", false},
    {"IAPJumpItemEnabled", false},
    {"IAPSpeedItemEnabled", false},
    {"IAPTimeBonusEnabled", false},
    {"IAPHelmetItemEnabled", false},
    {"IAPMagnetItemEnabled", false},
    {"IAPPackItemEnabled", false},
    {"1tempTopf1", false},
    {"1tempTopf2", false},
    {"1tempTopf3", false},
};

constexpr IntDefault kFirstStartInts[] = {
    {"facebooklike", 0}, {"SuccessLevel", -5}, {"Points", 0},       {"Coins", 0},       {"Levels", 0},
    {"Kills", 0},        {"Steine", 0},        {"ItemsGC", 0},      {"Goldtoepfe", 0},  {"playedTime", 0},
    {"currentLevel", 1}, {"1tempLifes", 10},   {"1tempPoints", 0},  {"1tempCoins", 0},  {"1tempLevel", 1},
    {"1tempCheck", 0},   {"1tempState", 2},    {"1tempAllGold", 0}, {"1tempZapfen", 5}, {"1tempTutorial", 0},
};

/// The level range of an edition; a player who had finished `oldLastLevel` gets the next level.
struct LevelRange {
    // Compared with both the stored level and the stored "maxLevels", so it has to be the end of
    // the range the older store was written with, not of the new one.
    int oldLastLevel;
    int maxLevels;
    int endLevel;
    int levelPerBonus;
};
constexpr LevelRange kEditionOneRange{152, 160, 160, 8};
constexpr LevelRange kEditionTwoRange{112, 120, 120, 8};
constexpr LevelRange kGhoulTownRange{60, 80, 80, 10};
constexpr LevelRange kLaterEditionRange{220, 240, 240, 10};

constexpr BoolDefault kRobotBools[] = {{"IAPRoboterPim", false}, {"IAPRoboterPimEnabled", false}};
constexpr BoolDefault kTassoBools[] = {
    {"IAPAngelPimEnabled", false}, {"IAPZombiePim", false},       {"IAPZombiePimEnabled", false},
    {"IAPPiratPim", false},        {"IAPPiratPimEnabled", false},
};
/// Sibling products whose players get the angel costume in ghoul mode, asked in this order.
constexpr std::string_view kAngelSiblings[] = {"QX1", "QX2", "QX3"};

constexpr BoolDefault kOptimizedBBools[] = {
    {"lvl35Rate", false},           {"lvl60Rate", false},          {"heartVideoAvailable", false},
    {"wheelVideoAvailable", false}, {"giftVideoAvailable", false}, {"eventPopupShowAble", true},
};
constexpr IntDefault kOptimizedBInts[] = {{"Spins", 0}, {"WheelGoldPots", 0}, {"newWheelGoldPots", 0}};

constexpr BoolDefault kOptimizedABools[] = {
    {"progressBar", false}, {"lvl8Rate", false}, {"lvl16Rate", false}};

constexpr BoolDefault kCCSTestBools[] = {
    {"newLevel", false},       {"NotificationEnabled", true}, {"UnlimitedHearts", true},
    {"BoostASelected", false}, {"BoostBSelected", false},     {"BoostCSelected", false},
};
constexpr IntDefault kCCSTestInts[] = {{"BoostA", 0}, {"BoostB", 0}, {"BoostC", 0}, {"BoostD", 0}};

/// Marks the zoom reset done for a store that still holds the old gold-pot array, which is kept
/// for the conversion; without it the player's zoom would be reset at every launch.
constexpr const char* kOldPotsZoomMarker = "MapUpdateOldPots";

/// Most markers count as done on "true" or "TRUE" and are written "true".
bool isDone(const engine::SettingsStore& store, std::string_view marker) {
    // Any other text counts as not done, which lets a block be armed again by overwriting its
    // marker, as the "CCSTestOptimizedA" block does with "CCSTest".
    const std::string value = store.getString(marker);
    return value == "true" || value == "TRUE";
}

/// The reverse markers count as done on "false" or "FALSE" and are written "false".
bool isDoneReversed(const engine::SettingsStore& store, std::string_view marker) {
    const std::string value = store.getString(marker);
    return value == "false" || value == "FALSE";
}

/// Runs `block` once: when the marker is not done yet, writes it first and then the block's values.
template <class Block>
void once(engine::SettingsStore& store, std::string_view marker, Block&& block) {
    if (isDone(store, marker)) return;
    // The marker is already set while the block runs, so a block must not test its own marker to
    // learn whether this is the first time.
    store.setString(marker, "true");
    block();
}

template <class Block>
void onceReversed(engine::SettingsStore& store, std::string_view marker, Block&& block) {
    // The two marker kinds must not be mixed: a reversed marker passed to once() would read its
    // "false" as not done, and the block would run again.
    if (isDoneReversed(store, marker)) return;
    store.setString(marker, "false");
    block();
}

template <std::size_t N>
bool isAnyAppID(const std::string_view (&packages)[N]) {
    for (std::string_view package : packages)
        if (ObjCppInterface::isAppID(std::string(package))) return true;
    return false;
}

bool hasStoredLanguage(const engine::SettingsStore& store) {
    const std::string language = store.getString("Language");
    for (std::string_view known : kStoredLanguages)
        if (language == known) return true;
    return false;
}

/// Fresh: no language chosen and no save slot used yet.
bool isFreshStore(const engine::SettingsStore& store) {
    // Both conditions are needed: a store with a used slot is an existing player's even when its
    // language is not one of the known three, and must not be overwritten with first-start values.
    return !hasStoredLanguage(store) && store.getInt("currentSlot") == 0;
}

std::string_view storedLanguageFor(const std::string& code) {
    if (code == "en") return "ENG";
    if (code == "de") return "GER";
    // Every code other than "en" and "de" ends here, for example "fr" and also "it".
    return "FRA";
}

void writeEveryLaunchValues(engine::SettingsStore& store) {
    store.setBool("eventPopupShowAble", true);
    store.setBool("realStart", true);
    store.setBool("iPhoneV", ObjCppInterface::infoTabletOrPhone() != kTablet);
    store.setInt("tileSize", kTileSize);
}

void detectEdition(engine::SettingsStore& store) {
    // Edition 3 is what remains when none of the packages below match. The edition is worked out
    // again at every launch, so the stored value follows the installed package.
    int edition = 3;
    if (ObjCppInterface::isAppID("at.qorkin.Hopster") || ObjCppInterface::isAppID("at.qorkin.HopsterPlus"))
        edition = 1;
    else if (ObjCppInterface::isAppID("at.qor.pimvale2"))
        edition = 2;
    store.setInt("QX_Version", edition);

    bool ghoulTown = ObjCppInterface::isAppID("at.qor.ghoulTownFree") ||
                     ObjCppInterface::isAppID("at.qor.ghoulTownFree.CN");
    if (ObjCppInterface::isAppID("at.qor.Pimvale4")) ghoulTown = true;
    // Written as true or false at every launch. The flag stands beside the edition number, and
    // levelRangeOf looks at it only when the edition is neither 1 nor 2.
    store.setBool("ghoulTownEnabled", ghoulTown);
}

void updateGhoulMedals(engine::SettingsStore& store) {
    // The test stands outside once(), so a store without the flag keeps its marker unset and still
    // gets these values if the flag is true at a later launch.
    if (!store.getBool("ghoulTownEnabled")) return;
    once(store, "MedalUpdate", [&] {
        write(store, kGhoulMedalBools);
        write(store, kGhoulMedalInts);
    });
}

void updateAnalyticsUser(engine::SettingsStore& store) {
    onceReversed(store, "FireBaseUpdate", [&] {
        store.setInt("totalMoney", 0);
        const char* moneyUser = isAnyAppID(kNonPayingPackages) ? "Non-Monetizers" : "Paid-User";
        ObjCppInterface::sendeFireBaseUser(moneyUser, "MoneyUser");
        // True only for a store without a known language, which is how a new player looks here.
        // This has to run before writeFirstStartValues, which stores a language and would make the
        // answer false for everyone.
        store.setBool("FireBaseTestUser", !hasStoredLanguage(store));
    });
}

void updateFinishedTutorial(engine::SettingsStore& store) {
    // Must run before writeFirstStartValues. In the other order a new player's tutorial would be
    // marked finished in the launch that set it up.
    once(store, "GDCUpdateTwo", [&] {
        write(store, kTutorialDoneBools);
        write(store, kTutorialDoneInts);
    });
}

void writeFirstStartValues(engine::SettingsStore& store) {
    store.setString("gdprAccepted", "false");
    store.setString("gdprPopup", "true");

    const std::string subscription = store.getString("subscriptionUpdate");
    // Only edition 1 decides here. In the other editions an undecided value stays as it is, and
    // settleSubscription turns it to "false" right afterwards.
    if (subscription != "true" && subscription != "false" && store.getInt("QX_Version") == 1) {
        // The bound is inclusive: version 10.0 stores "true", 9.3 stores "false". Either text
        // counts as decided, so settleSubscription leaves it alone.
        const bool offered = ObjCppInterface::getIOSVersion() >= kLowestSubscriptionPlatform;
        store.setString("subscriptionUpdate", offered ? "true" : "false");
        store.setBool("PremiumSub", false);
    }
    store.setString("configFireBaseProperties", "true");

    write(store, kFirstStartTutorialInts);
    write(store, kFirstStartTutorialBools);

    // Marks the coin-to-gem update as done for a new player. Otherwise updateAdsAndGems would run
    // it later in this launch and replace the starting 0 coins with 50.
    store.setString("GemUpdateVar", "true");
    store.setInt("tempGems", 0);
    store.setBool("Lite", isAnyAppID(kNonPayingPackages));
    // Stores one of the known languages, so from the next launch on the store no longer counts as
    // fresh.
    store.setString("Language", storedLanguageFor(engine::Application::getCurrentLanguageCode()));

    write(store, kFirstStartBools);
    write(store, kFirstStartInts);
}

void settleSubscription(engine::SettingsStore& store) {
    const std::string subscription = store.getString("subscriptionUpdate");
    // Reached with an undecided value by existing stores and by new ones outside edition 1. Both
    // are settled as "false" without a premium subscription, and a value decided earlier is not
    // touched.
    if (subscription == "false" || subscription == "true") return;
    store.setString("subscriptionUpdate", "false");
    store.setBool("PremiumSub", false);
}

/// An app that ended inside a daily-challenge level loses the points of that level.
void chargeInterruptedTournament(engine::SettingsStore& store) {
    // Both flags are left over from the previous run, so this must come before kScreenFlags clears
    // them, and after detectEdition has stored the edition. The points replace what "newEloPoints"
    // held; they are not added to it.
    if (store.getInt("QX_Version") == 1 && store.getBool("inGame") && store.getBool("mergeTileMaps"))
        store.setInt("newEloPoints", kInterruptedTournamentPoints);
}

// The returned reference points at one of the file's constants, so it stays valid after the call.
const LevelRange& levelRangeOf(const engine::SettingsStore& store) {
    switch (store.getInt("QX_Version")) {
        case 1:
            return kEditionOneRange;
        case 2:
            return kEditionTwoRange;
        default:
            return store.getBool("ghoulTownEnabled") ? kGhoulTownRange : kLaterEditionRange;
    }
}

void writeLevelRange(engine::SettingsStore& store) {
    const LevelRange& range = levelRangeOf(store);
    // Must be tested before "maxLevels" is overwritten below. In edition 1 a store with level 152
    // and maximum 152 moves to level 153 and maximum 160. At the next launch the maximum is 160,
    // so a player who is at level 152 then is not moved.
    if (store.getInt("1tempLevel") == range.oldLastLevel && store.getInt("maxLevels") == range.oldLastLevel)
        store.setInt("1tempLevel", range.oldLastLevel + 1);
    store.setInt("maxLevels", range.maxLevels);
    store.setInt("endLevel", range.endLevel);
    store.setInt("levelPerBonus", range.levelPerBonus);
}

void updateCostumes(engine::SettingsStore& store) {
    once(store, "GDCUpdate", [&] { write(store, kRobotBools); });
    once(store, "TassoUpdate", [&] {
        bool angel = false;
        if (store.getBool("ghoulTownEnabled")) {
            // The first sibling found is enough. The answer is taken once, under the marker, so a
            // sibling installed later does not change it.
            for (std::string_view sibling : kAngelSiblings) {
                if (ObjCppInterface::isGameOnDevice(std::string(sibling))) {
                    angel = true;
                    break;
                }
            }
        }
        store.setBool("IAPAngelPim", angel);
        write(store, kTassoBools);
    });
}

void updateShopAndBoosts(engine::SettingsStore& store) {
    // Written without once() because the block resets the purchase keys before it sets its marker.
    if (!isDone(store, "CCSTestOptimizedB")) {
        store.setInt("IAPBuyedVar", 0);
        store.setBool("IAPBuyed", false);
        store.setString("CCSTestOptimizedB", "true");
        write(store, kOptimizedBBools);
        write(store, kOptimizedBInts);
        // Asks whether the older update was done at an earlier launch. It must be read before the
        // "CCSTestOptimizedA" block below sets that marker, or the boosts would be offered to
        // every store.
        const bool boostsOffered = isDone(store, "CCSTestOptimizedA");
        for (std::string_view key : kBoostAvailableKeys) store.setBool(key, boostsOffered);
        store.setBool("WheelAvailable", true);
        store.setBool("GiftAvailable", true);
        store.setBool("IAPBuyed", false);
        store.setInt("selectedBoost", 4);
        store.setInt("freeTimeBacks", 2);
    }
    once(store, "CCSTestOptimizedA", [&] {
        write(store, kOptimizedABools);
        // "test" is neither "true" nor "TRUE", so the "CCSTest" block below runs in this same
        // launch, even for a store that had already done it.
        store.setString("CCSTest", "test");
    });
    once(store, "CCSTest", [&] {
        write(store, kCCSTestBools);
        write(store, kCCSTestInts);
        // The "iCloud" marker is set near the end of a launch, by unlockAfterTutorial. Done
        // therefore means the store has been through an earlier launch, and the map animation
        // starts from its selected level; a first launch starts from 0.
        if (isDone(store, "iCloud")) {
            store.setString("newAdKeys", "false");
            store.setInt("mapLevelAnimation", store.getInt("selectedLevel"));
        } else {
            store.setInt("mapLevelAnimation", 0);
            store.setString("newAdKeys", "true");
        }
    });
}

/// The zoom of the map once per map update, and once more for a store from the old layout.
void updateMapZoom(engine::SettingsStore& store) {
    // True for a store that still holds the old pot array and has not had its extra reset yet.
    const bool oldPotsWaiting =
        !store.getString("GoldtoepfeArray").empty() && !isDone(store, kOldPotsZoomMarker);
    // A store with "MapUpdate" done but old pots waiting passes once more, gets its zoom reset and
    // then the second marker. After that both tests hold and the player's own zoom is kept.
    if (isDone(store, "MapUpdate") && !oldPotsWaiting) return;
    store.setFloat("zoomFaktor", store.getBool("ghoulTownEnabled") ? kGhoulTownZoom : kMapZoom);
    store.setString("MapUpdate", "true");
    if (oldPotsWaiting) store.setString(kOldPotsZoomMarker, "true");
}

void updateAdsAndGems(engine::SettingsStore& store) {
    // unlockAfterTutorial sets this back to 0 later in the launch when "IAPBuyed" is true. The
    // daily reward offer asks for the value 1 unless there is a premium subscription.
    once(store, "AdOptimizeUpdate", [&] { store.setInt("IAPoptimizedAds", 1); });
    once(store, "GemUpdateVar", [&] {
        // The division is between whole numbers, so only full hundreds count. With 1250 coins this
        // gives 12, then 12 * 1.2 = 14.4, cut to a cap of 14: 20 gems become 14, while 10 stay 10.
        // Below 100 coins the cap is 0.
        const double hundreds = static_cast<double>(store.getInt("1tempCoins") / 100);
        const int cap = static_cast<int>(hundreds * kGemsPerHundredCoins);
        if (store.getInt("tempGems") > cap) store.setInt("tempGems", cap);
        // Must follow the cap, which is worked out from the old number of coins.
        store.setInt("1tempCoins", kCoinsAfterGemUpdate);
    });
    onceReversed(store, "FireBaseUpdateB", [&] {
        store.setInt("dailyGiftCount", 0);
        // Comes after updateShopAndBoosts, whose "CCSTestOptimizedA" block writes false to the
        // same key. On a new store the bar therefore ends up on, except in ghoul mode.
        if (!store.getBool("ghoulTownEnabled")) store.setBool("progressBar", true);
    });
    onceReversed(store, "ForestUpdateA", [&] {
        store.setInt("savedPots", 0);
        store.setInt("characterInfoUpdate", 0);
        store.setBool("bockerlBoos", false);
    });
}

void startTournament(engine::SettingsStore& store) {
    if (store.getInt("QX_Version") != 1) return;
    once(store, "VedadavuzUpdateA", [&] {
        store.setBool("tapToContinueEnabled", true);
        // Level 1 starts with 100 points, level 40 with 295. The level is read after
        // writeLevelRange, so a player just moved past the old last level starts from the new one.
        const int score = 5 * store.getInt("1tempLevel") + 95;
        store.setInt("pimEloScore", score);
        // The check value is derived from the score, so the two keys have to be written together.
        store.setInt("pimEloScoreCheckVar", EloScoreCheck::checkValueOf(score));
        // In the launch that starts the tournament this also clears a charge that
        // chargeInterruptedTournament wrote earlier.
        store.setInt("newEloPoints", 0);
        // The application object is not published yet, so no missions are drawn now.
        ObjCppInterface::resetTournamentVars();
    });
}

void unlockAfterTutorial(engine::SettingsStore& store) {
    if (store.getBool("tutorialFinish")) {
        // Read before the loop below switches the boosts on, so that it still shows whether they
        // were locked until now.
        if (!store.getBool("BoostAavailable")) {
            store.setBool("IAPOriginalPim", true);
            store.setBool("IAPOriginalPimEnabled", true);
            store.setInt("1tempPoints", 1);
            // Only an empty gem count is filled up to 50; a player who already has some keeps that
            // number.
            if (store.getInt("tempGems") == 0) store.setInt("tempGems", kStartGems);
        }
        for (std::string_view key : kBoostAvailableKeys) store.setBool(key, true);
    }
    if (store.getBool("IAPBuyed")) store.setInt("IAPoptimizedAds", 0);
    // The block is empty because only the marker matters. It has to be set after
    // updateShopAndBoosts, which reads it to tell a first launch from a later one.
    once(store, "iCloud", [] {});
}

/// Two digits per old digit: a character below '1' counts as 0.
void writeDigitPairs(std::string& target, const std::string& old, std::size_t count) {
    // The target must hold two characters for each one converted; the callers pass 200 for 100
    // levels and 72 for 35 worlds. A shorter old string leaves the remaining pairs at their fill
    // value.
    for (std::size_t i = 0; i < count && i < old.size(); ++i) {
        // Characters above '9' carry on counting: '3' gives 3 and is written "03", while ':'
        // follows '9', gives 10 and is written "10".
        const int digit = old[i] < '1' ? 0 : old[i] - '0';
        target[2 * i] = static_cast<char>('0' + (digit / 10) % 10);
        target[2 * i + 1] = static_cast<char>('0' + digit % 10);
    }
}

/// The old string's characters over the first places of `target`, as far as either reaches.
void copyOver(std::string& target, const std::string& old) {
    // Both lengths are the smaller of the two sizes, so the target keeps its size: 160 old
    // characters replace the first 160 of 320, and anything beyond the target's end is dropped.
    target.replace(0, std::min(old.size(), target.size()), old, 0, std::min(old.size(), target.size()));
}

void convertOldStore(engine::SettingsStore& store, const std::tm& launchTime) {
    // Runs on a new store as well. The old arrays are only read, never cleared, and the results go
    // to separate "ult" keys.
    once(store, "megaAndroidMergeUpdate", [&] {
        store.setInt("ItemsGC", 0);
        // The same number as kHeartsPerLaunch, so a converted store starts with full hearts and no
        // heart reminder is due.
        store.setInt("iHerzLifes", 10);

        std::string altLevels = LevelDigitString::filled(2 * kAltLevels);
        writeDigitPairs(altLevels, store.getString("altLevelArray"), kAltLevels);
        store.setString("ultAltLevelArray", altLevels);

        std::string medals = LevelDigitString::filled(kDigitLevels);
        copyOver(medals, store.getString("MedalArray"));
        store.setString("ultMedalArray", medals);

        store.setString("ultFriendsArray", kStartFriends);

        std::string worldPots = LevelDigitString::filled(kPotsPerWorldDigits);
        writeDigitPairs(worldPots, store.getString("potsPerWorldArray"), kOldWorldsConverted);
        store.setString("ultPotsPerWorldArray", worldPots);

        store.setString("ultLevelTrys", LevelDigitString::filled(kDigitLevels));

        // Levels below the highest unlocked one were played through: all their pots count.
        const int highestLevel = store.getInt("1tempLevel");
        std::string pots = LevelDigitString::filled(kDigitLevels);
        // Index k stands for level k + 1. With highest level 5, indexes 0 to 3 become '3', which
        // are levels 1 to 4; level 5 itself keeps the fill value.
        for (std::size_t k = 0; k < kDigitLevels; ++k)
            if (static_cast<int>(k) + 1 < highestLevel) pots[k] = '3';
        // Comes after the loop so that the digits the player really has replace the assumed '3'.
        // The assumption remains only where the old array is too short.
        copyOver(pots, store.getString("GoldtoepfeArray"));
        store.setString("ultGoldtoepfe", pots);

        // All groups get the same launch time, so waits measured from them start now. The daily
        // reward popup, for example, finds almost no time passed and stays away until its 43200
        // seconds are over.
        for (const char* group :
             {"savedDate", "savedDateReward", "wheelDayTimer", "giftDayTimer", "infinityDate"})
            DateGroup::write(store, group, launchTime);
    });
}

}  // namespace

// The order of the calls matters. The edition comes first because the level range, subscription
// and tournament steps read it; first-start values come before the updates that build on them; and
// the one-time updates run before unlockAfterTutorial, which overrides some of their values.
void GameApplication::setUserDefaults() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    writeEveryLaunchValues(store);
    detectEdition(store);
    updateGhoulMedals(store);
    updateAnalyticsUser(store);
    updateFinishedTutorial(store);
    // Stays after the analytics and tutorial updates, which need to see the store as it was found,
    // and before settleSubscription, which would otherwise decide the subscription first.
    if (isFreshStore(store)) writeFirstStartValues(store);
    settleSubscription(store);
    chargeInterruptedTournament(store);
    // The reward and purchase routing trusts these flags, so one left true by a run that ended
    // abruptly would name a screen that is not there. It must follow the tournament charge, which
    // still needs the old values.
    write(store, kScreenFlags);
    writeLevelRange(store);
    updateCostumes(store);
    updateShopAndBoosts(store);
    updateMapZoom(store);
    updateAdsAndGems(store);
    store.setInt("availableHearts", kHeartsPerLaunch);
    startTournament(store);
    unlockAfterTutorial(store);
    // An ended subscription takes its character back.
    (void)CharacterSelection::settleSubscriptionCharacter(store);

    // The treasure dates are stamped only when the map starts their countdowns, so a launch
    // never restarts one that is running or has run out.
    convertOldStore(store, DateGroup::now());

    // Comes after all the steps that decide the subscription and is repeated at every launch, so
    // here "false" wins over a stored "true".
    if (store.getInt("chineseVersion") == 1) store.setString("subscriptionUpdate", "false");
    store.setBool("Test", false);
    (void)store.flush();  // a failure is logged by the store, which keeps the values and tries again
}
