#include "hud/gameGUI.h"

#include <engine/SettingsStore.h>

namespace {

constexpr int kTutorialBase = 800;
constexpr int kFullPower = 3;
constexpr int kHelmetPower = 4;
constexpr int kStartPower = 2;
constexpr int kFewPinecones = 4;
constexpr int kTutorialPinecones = 2;
constexpr int kStartPinecones = 5;
constexpr int kStrongPlayerElo = 600;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

}  // namespace

void gameGUI::resetAll() {
    engine::SettingsStore& store = settings();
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
        tutorialNumber = current - kTutorialBase;
        if ((tutorialNumber == 1 || tutorialNumber == 2) && !ghoulTownLook) pineCones = 0;
        if (tutorialNumber == 2 && heroPower >= kFullPower) heroPower = 2;
    }
    if (ghoulTownLook) {
        if (!store.getBool("IAPRoboterPimEnabled") && heroPower >= kHelmetPower) heroPower = kFullPower;
    } else {
        heroPower = kStartPower;
        const bool earlyTutorial = tutorialNumber == 1 || tutorialNumber == 2;
        if (pineCones <= kFewPinecones) pineCones = earlyTutorial ? kTutorialPinecones : kStartPinecones;
    }
    levelNumber = current;
    totalCoins = store.getInt("Coins");
    kills = store.getInt("Kills");
    stones = store.getInt("Steine");
    itemsDestroyed = store.getInt("ItemsGC");
    score = shownScore;
    if (store.getInt("pimEloScore") >= kStrongPlayerElo && edition == 1) heroPower = 1;
}
