/*
 * Carries a level's outcome between the running game and the settings store. gewonnenFkt handles a
 * win once: a ghoulTown level with parts left goes to startNextPart, which saves and changes the
 * scene, while any other win gets the won screen and has its pots, medal and totals written.
 * saveToUserDefaults stores the running state, much of it under "1temp" keys, and moves the map's
 * progress on. resetAll reads that state back and then corrects power and pinecones for the
 * tutorial, the look and the edition.
 */
#include "hud/gameGUI.h"

#include "app/GoldPotCode.h"
#include "app/LevelDigitString.h"
#include "app/ObjCppInterface.h"
#include "hud/hudSupport.h"
#include "level/gameEngine.h"
#include "level/heroStates.h"
#include "menu/ratePopup.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Log.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/TransitionFade.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

constexpr const char* kTag = "gameGUI";

// Tutorials are numbered above the map's levels: a current level of 803 is tutorial 3.
constexpr int kTutorialBase = 800;
using heroStates::kFullPower;
using heroStates::kHelmetPower;
constexpr int kStartPower = 2;
constexpr int kFewPinecones = 4;
constexpr int kTutorialPinecones = 2;
constexpr int kStartPinecones = 5;
constexpr int kStrongPlayerElo = 600;
using hud::kLastTutorial;

constexpr int kAchievementQuickWin = 9;
constexpr int kAchievementFull = 100;
constexpr int kQuickWinSeconds = 210;
constexpr float kNextPartFade = 0.2f;
constexpr int kZRatePrompt = 10000;

/// A medal taken in an alternative slot adds this to the slot's pot code.
constexpr int kSlotMedal = 10;

// The alternative versions of these levels have slots of their own; all others share slot 0.
struct AlternativeSlot {
    int level;
    int slot;
};
constexpr AlternativeSlot kAlternativeSlots[] = {{3, 1}, {14, 2}, {32, 3}, {33, 4}};

// The rating prompt comes once after each of these levels, remembered under its key.
struct RatingPrompt {
    int level;
    std::string_view key;
};
constexpr RatingPrompt kRatingPrompts[] = {
    {8, "lvl8Rate"}, {16, "lvl16Rate"}, {35, "lvl35Rate"}, {60, "lvl60Rate"}};

// Indexed by tutorialNumber - 1, so the order matters, and the length is tied to kLastTutorial.
constexpr std::array<std::string_view, kLastTutorial> kTutorialKeys = {"tutLevelA", "tutLevelB", "tutLevelC",
                                                                       "tutLevelD", "tutLevelE"};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// The count a stored code stands for: the table for codes 1 to 7, the plain value otherwise.
int storedCount(int code) { return code >= 1 && code <= 7 ? GoldPotCode::potCount(code) : code; }

int slotOf(int level) {
    for (const AlternativeSlot& row : kAlternativeSlots)
        if (row.level == level) return row.slot;
    return 0;
}

int potsTaken(const gameGUI& gui) {
    return static_cast<int>(gui.potTaken1) + static_cast<int>(gui.potTaken2) +
           static_cast<int>(gui.potTaken3);
}

int codeOfPots(const gameGUI& gui) {
    // Collects the pots as bits first; the code that is stored comes from GoldPotCode and need not
    // equal the bits.
    int pots = 0;
    if (gui.potTaken1) pots |= GoldPotCode::kFirstPot;
    if (gui.potTaken2) pots |= GoldPotCode::kSecondPot;
    if (gui.potTaken3) pots |= GoldPotCode::kThirdPot;
    return GoldPotCode::codeOf(pots);
}

/// A tutorial keeps its best code under its own key.
void saveTutorialPots(const gameGUI& gui) {
    engine::SettingsStore& store = settings();
    // Needs a tutorialNumber from 1 to kLastTutorial; saveLevelResults checks that before it
    // calls.
    const auto key = kTutorialKeys[static_cast<std::size_t>(gui.tutorialNumber - 1)];
    const int taken = potsTaken(gui);
    // An equal count also writes, so of two runs with two pots each the later pair is kept.
    if (taken >= storedCount(store.getInt(key))) store.setInt(key, codeOfPots(gui));
    // The wheel gets this run's count, even when it falls short of the stored best.
    store.setInt("newWheelGoldPots", taken);
}

/// The slot's two digits: its pot code, plus 10 once its medal was taken.
void saveAlternativePots(const gameGUI& gui, bool medalNow) {
    engine::SettingsStore& store = settings();
    std::string slots = store.getString("ultAltLevelArray");
    const int slot = slotOf(gui.levelNumber);
    // Slot s is held by the characters 2s and 2s + 1, read here as levels 2s + 1 and 2s + 2.
    const int tensPlace = 2 * slot + 1;
    // A slot holding "13" reads as 10 * 1 + 3: the medal was taken and the pot code is 3. A slot
    // holding "03" is the same code without the medal.
    const int stored =
        10 * LevelDigitString::digitOf(slots, tensPlace) + LevelDigitString::digitOf(slots, tensPlace + 1);
    const bool medalBefore = stored >= kSlotMedal;
    const int oldCode = medalBefore ? stored - kSlotMedal : stored;
    if (potsTaken(gui) < storedCount(oldCode)) return;
    // A medal stored earlier survives a run without one: old value 13 and new pot code 5 give 15.
    const int value = codeOfPots(gui) + (medalBefore || medalNow ? kSlotMedal : 0);
    LevelDigitString::setDigit(slots, tensPlace, value / 10);
    LevelDigitString::setDigit(slots, tensPlace + 1, value % 10);
    store.setString("ultAltLevelArray", slots);
}

/// Sum of the pot counts of the first "maxLevels" levels; a short string counts what it holds.
int goldPotTotal(std::string_view pots, int maxLevels) {
    // With maxLevels 200 and a string of 150 characters, 150 levels are counted and nothing is
    // read past the end.
    const int levels = std::min(maxLevels, static_cast<int>(pots.size()));
    int total = 0;
    for (int level = 1; level <= levels; ++level)
        total += GoldPotCode::potCount(LevelDigitString::digitOf(pots, level));
    return total;
}

/// The won level in the digit strings, its pots on the wheel, and the gold-pot total.
void saveMapLevelPots(const gameGUI& gui) {
    engine::SettingsStore& store = settings();
    const int maxLevels = store.getInt("maxLevels");
    const int level = gui.levelNumber;
    // Only map levels have a place in the strings; a daily or special level number has none.
    const bool onMap = level >= 1 && level <= maxLevels;
    const bool medal = store.getBool("tempMedal");
    if (gui.ghoulTownLook && medal && !gui.alternativeLevel && onMap) {
        std::string medals = store.getString("ultMedalArray");
        LevelDigitString::setDigit(medals, level, 1);
        store.setString("ultMedalArray", medals);
    } else if (gui.ghoulTownLook && medal && !gui.alternativeLevel) {
        engine::logWarn(kTag, "level %d has no place in \"ultMedalArray\" (maxLevels %d), medal not kept",
                        level, maxLevels);
    }
    std::string pots = store.getString("ultGoldtoepfe");
    if (gui.alternativeLevel && level >= 1) {
        saveAlternativePots(gui, medal);
    } else if (onMap) {
        // The counts are compared and not the codes, because a higher code need not mean more
        // pots.
        if (potsTaken(gui) >= storedCount(LevelDigitString::digitOf(pots, level)))
            LevelDigitString::setDigit(pots, level, codeOfPots(gui));
    } else if (level >= 1) {
        engine::logWarn(kTag, "level %d has no place in \"ultGoldtoepfe\" (maxLevels %d), pots not kept",
                        level, maxLevels);
    }
    if (!(gui.alternativeLevel && gui.ghoulTownLook)) store.setString("ultGoldtoepfe", pots);
    store.setInt("newWheelGoldPots", potsTaken(gui));
    // Summed afresh from the whole string, so winning the same level again does not count its pots
    // twice.
    const int total = goldPotTotal(pots, maxLevels);
    store.setInt("1tempAllGold", total);
    // The lasting total only rises; "1tempAllGold" takes the current sum in any case.
    if (store.getInt("Goldtoepfe") < total) store.setInt("Goldtoepfe", total);
}

void saveLevelResults(const gameGUI& gui) {
    settings().setInt("1tempPoints", gui.shownScore);
    if (gui.tutorialNumber >= 1 && gui.tutorialNumber <= kLastTutorial) {
        saveTutorialPots(gui);
    } else {
        saveMapLevelPots(gui);
    }
}

/// The alternative versions of levels 3 and 33 are unlocked and won through their own keys.
std::string_view alternativeKeyOf(int level) {
    // Two level numbers share each key, so level 4 answers with level 3's key and level 34 with
    // level 33's.
    if (level == 3 || level == 4) return "ALternativ1B";
    if (level == 33 || level == 34) return "ALternativ4B";
    return {};
}

/// The next part of a ghoulTown level in parts: a level scene of its own, without the won screen.
void startNextPart(gameGUI& gui) {
    engine::SettingsStore& store = settings();
    objcppwrapper::ObjCppInterface::disableAds();
    // The boosts chosen for this part are cleared, so the next part does not start with them
    // selected.
    store.setBool("BoostASelected", false);
    store.setBool("BoostBSelected", false);
    store.setBool("BoostCSelected", false);
    // Written before the next scene is made; part 1 stores 2.
    store.setInt("levelPart", gui.currentPart + 1);
    gui.saveToUserDefaults();
    if (gameEngine* level = gameEngine::sharedInstance()) {
        // The old scene stays alive during the 0.2 second fade, so its touches and timers are
        // stopped here and must not act on a level that is already over.
        if (level->touchListener != nullptr) level->touchListener->setEnabled(false);
        level->unschedule("AnimationFkt");
        level->unscheduleUpdate();
        level->unscheduleAllCallbacks();
    }
    gameEngine::setSharedHelperToNULL();
    gui.unscheduleAllCallbacks();
    if (gui.touchListener != nullptr) gui.touchListener->setEnabled(false);
    // Both shared pointers are released before gameEngine::scene() builds the next level, so the
    // new scene does not meet the old layers through them.
    LivePointer<gameGUI>::clearIfMine(&gui);
    if (engine::Scene* next = gameEngine::scene()) {
        if (engine::TransitionFade* fade = engine::TransitionFade::create(kNextPartFade, next))
            engine::Director::getInstance().replaceScene(fade);
    }
}

void offerRating(gameGUI& gui) {
    for (const RatingPrompt& prompt : kRatingPrompts) {
        if (prompt.level != gui.levelNumber || settings().getBool(prompt.key)) continue;
        // Marked before the prompt is made, so a later win of the same level does not ask again.
        settings().setBool(prompt.key, true);
        if (ratePopup* rate = ratePopup::newratePopup()) gui.addChild(rate, kZRatePrompt);
        hud::setVisible(gui.nextItem, false);
    }
}

}  // namespace

void gameGUI::gewonnenFkt() {
    // A second win signal would slide the HUD, build the won screen and save all over again.
    if (m_wonHandedOff) {
        engine::logWarn(kTag, "the level was already won; the second hand-off is ignored");
        return;
    }
    m_wonHandedOff = true;
    engine::SettingsStore& store = settings();
    speedLevelFlag = false;
    engine::AudioEngine::shared().stop(store.getInt("BackgroundVariable"));
    objcppwrapper::ObjCppInterface::calculateAchievements();
    // Must be set before the branch below, because startNextPart calls saveToUserDefaults, which
    // reads it.
    levelWonFlag = true;
    // With three parts, parts 1 and 2 hand on to the next one and part 3 goes through to the won
    // screen.
    if (ghoulTownLook && currentPart < partCount) {
        startNextPart(*this);
        return;
    }
    startEffectOut();
    // A level that goes on to its next part has returned by now, so checkValue carries over
    // between parts and is cleared only at a full win.
    checkValue = 0;
    buildWonScreen();
    // Strictly more: 211 seconds left earn the achievement, 210 do not.
    if (timeLeft > kQuickWinSeconds)
        objcppwrapper::ObjCppInterface::setAchievement(kAchievementQuickWin, kAchievementFull);
    saveLevelResults(*this);
    if (bonusLevel != 0 && !dailyPieces) {
        // The map goes back to the highest unlocked level.
        store.setInt("mapLevelAnimation", store.getInt("1tempLevel"));
        store.setInt("selectedLevel", store.getInt("1tempLevel"));
    }
    // The next level starts with at least one pinecone, or with none in the ghoulTown look, where
    // this only lifts a negative count to 0.
    if (pineCones < 1) pineCones = ghoulTownLook ? 0 : 1;
    saveWonResults();
    placeWonButtons();
    offerRating(*this);
    hud::saveNow("the won level");
}

void gameGUI::saveToUserDefaults() {
    engine::SettingsStore& store = settings();
    const int maxLevels = store.getInt("maxLevels");
    const bool tutorial = tutorialNumber != 0;
    shownScore = score;
    // A map level above the bound is pulled down to it. Tutorials are excepted, since their
    // numbers from 801 up lie past the bound by design.
    if (levelNumber > maxLevels && !tutorial) levelNumber = maxLevels;
    const int level = levelNumber;
    store.setInt("1tempTime", timeLeft);

    const std::string_view alternativeKey = alternativeKeyOf(level);
    // The key holds 0 for locked, 1 for unlocked and 2 for won. A locked slot becomes 2 here only
    // when the level was won.
    if (!alternativeKey.empty() && alternativeLevel && ghoulTownLook &&
        (store.getInt(alternativeKey) != 0 || levelWonFlag)) {
        store.setInt(alternativeKey, 2);
    }
    store.setInt("1tempLifes", lives);
    store.setInt("1tempPoints", shownScore);
    store.setInt("1tempCoins", levelCoins);

    if (!tutorial && store.getInt("1tempLevel") < level && level <= maxLevels) {
        if (!dailyPieces && bonusLevel == 0) store.setBool("newLevel", true);
        // The alternative versions of these two levels are kept under their own keys and leave
        // "1tempLevel" alone.
        if (level == 33 || level == 3) {
            if (alternativeLevel) {
                store.setInt(level == 33 ? "ALternativ4B" : "ALternativ1B", 2);
            } else {
                store.setInt("1tempLevel", level);
            }
        } else if (!alternativeLevel || level == 15) {
            // Any other alternative version does not move the map on, except that of level 15.
            store.setInt("1tempLevel", level);
        }
    }
    store.setInt("1tempCheck", checkValue);
    store.setInt("1tempState", heroPower);
    store.setInt("1tempZapfen", pineCones);
    store.setBool("1tempTopf1", potTaken1);
    store.setBool("1tempTopf2", potTaken2);
    store.setBool("1tempTopf3", potTaken3);
    // A best score: a lower result leaves it as it is.
    if (shownScore > store.getInt("Points")) store.setInt("Points", shownScore);
    if (!tutorial && store.getInt("Levels") < level && level <= maxLevels) store.setInt("Levels", level);

    if (tutorial && !store.getBool("tutorialFinish") && levelWonFlag) {
        // Winning the last tutorial closes them for good: tutorialFinish keeps this block from
        // running again, and the map starts at level 1.
        if (tutorialNumber >= kLastTutorial) {
            if (store.getInt("FireBaseTestUser") != 0)
                objcppwrapper::ObjCppInterface::sendeFireBaseEvent("kFIREventTutorialComplete", "1", "1");
            store.setBool("tutorialFinish", true);
            store.setInt("tutorialVar", 0);
            store.setInt("1tempLevel", 1);
            store.setInt("mapLevelAnimation", 0);
        } else if (tutorialNumber >= store.getInt("tutorialVar")) {
            // Only moves forward: winning tutorial 2 while the variable is 2 makes it 3, and
            // replaying tutorial 1 then changes nothing.
            store.setInt("tutorialVar", tutorialNumber + 1);
        }
    }
    if (store.getInt("Levels") < level) {
        // A tutorial level number is no map level: "Levels" keeps the map's bound.
        if (!tutorial && level <= maxLevels) store.setInt("Levels", level);
        if ((level == 33 || level == 3) && alternativeLevel) {
            // The slot's state is an integer; "unlocked" never lowers a won slot.
            const char* key = level == 33 ? "ALternativ4B" : "ALternativ1B";
            store.setInt(key, std::max(store.getInt(key), 1));
        }
        if (bonusLevel == 0) store.setBool("newLevel", true);
    }
    store.setInt("Coins", totalCoins);
    store.setInt("Kills", kills);
    store.setInt("Steine", stones);
    store.setInt("ItemsGC", itemsDestroyed);

    // After a win without the next button, level 7 is stored as 6. The member itself changes, so
    // code that needs the played level must read it before this point.
    if (!nextPressed && levelWonFlag && level != endLevelNumber && !tutorial) levelNumber = level - 1;
    // A won level 1 would be stored as 0; it stays 1.
    if (levelNumber < 1) levelNumber = 1;
    if (!dailyPieces) store.setInt("currentLevel", levelNumber);
    hud::saveNow("the carried state");
}

void gameGUI::resetAll() {
    engine::SettingsStore& store = settings();
    // The level picked on the map becomes the current one. Daily levels skip this and leave
    // "currentLevel" as it was, here and in saveToUserDefaults.
    if (!dailyPieces) store.setInt("currentLevel", store.getInt("selectedLevel"));
    lives = store.getInt("1tempLifes");
    shownScore = store.getInt("1tempPoints");
    levelCoins = store.getInt("1tempCoins");
    heroPower = store.getInt("1tempState");
    pineCones = store.getInt("1tempZapfen");
    checkValue = store.getInt("1tempCheck");
    potTaken1 = store.getBool("1tempTopf1");
    potTaken2 = store.getBool("1tempTopf2");
    potTaken3 = store.getBool("1tempTopf3");

    const int current = store.getInt("currentLevel");
    if (current < kTutorialBase) {
        tutorialNumber = 0;
    } else {
        // 802 gives tutorial 2, while levelNumber below keeps the full 802.
        tutorialNumber = current - kTutorialBase;
        // Makes the refill further down certain: 12 saved pinecones become 0 here and then 2,
        // where a count of 12 alone would have passed that test.
        if ((tutorialNumber == 1 || tutorialNumber == 2) && !ghoulTownLook) pineCones = 0;
        // Matters in the ghoulTown look; elsewhere the power is set to kStartPower below whatever
        // was saved.
        if (tutorialNumber == 2 && heroPower >= kFullPower) heroPower = 2;
    }
    if (ghoulTownLook) {
        // Without the setting, the helmet power and anything above it fall back to full power.
        if (!store.getBool("IAPRoboterPimEnabled") && heroPower >= kHelmetPower) heroPower = kFullPower;
    } else {
        heroPower = kStartPower;
        const bool earlyTutorial = tutorialNumber == 1 || tutorialNumber == 2;
        // Outside the two early tutorials, 4 or fewer are raised to 5, while 5 or more are kept.
        if (pineCones <= kFewPinecones) pineCones = earlyTutorial ? kTutorialPinecones : kStartPinecones;
    }
    levelNumber = current;
    totalCoins = store.getInt("Coins");
    kills = store.getInt("Kills");
    stones = store.getInt("Steine");
    itemsDestroyed = store.getInt("ItemsGC");
    // Scoring goes on from the carried points; saveToUserDefaults copies the other way.
    score = shownScore;
    // Stands last so that it overrides each power chosen above: in edition 1 a score of 600 or
    // more starts the level with power 1.
    if (store.getInt("pimEloScore") >= kStrongPlayerElo && edition == 1) heroPower = 1;
}
