#include "hud/gameGUI.h"

#include "hud/gameTutorial.h"
#include "hud/hudSupport.h"

#include <engine/Log.h>

#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

namespace {

constexpr float kCountUpAfter = 1.8f;
constexpr float kCountUpPerPot = 0.7f;
constexpr int kOfferFrames = 900;

}  // namespace

// Least bodies of the screens that come with the won screen, the time-back offer, the HUD slides
// and the promotion button. Each keeps what the level's outcome relies on: the won level's count-up
// ends in the save, and the time-back offer runs out into the game-over board.

void gameGUI::startEffectOut() {}

void gameGUI::buildWonScreen() {
    busyFlag = true;
    const int pots = static_cast<int>(potTaken1) + static_cast<int>(potTaken2) + static_cast<int>(potTaken3);
    const float delay = kCountUpAfter + kCountUpPerPot * static_cast<float>(pots + 1);
    scheduleOnce([this](float) { TimePoints(); }, delay, "TimePoints");
}

void gameGUI::placeWonButtons() {}

void gameGUI::TimePoints() {
    // The count-up's end at once: the next level starts with no pots taken, and the state is saved.
    timeLeft = 0;
    score = shownScore;
    potTaken1 = potTaken2 = potTaken3 = false;
    checkValue = 0;
    ++levelNumber;
    saveToUserDefaults();
}

void gameGUI::timeBackGameOver() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    // The price is fixed as the offer is shown; the purchase charges it (pushNext).
    const int tries = ghoulTownLook || heroPower == 3 ? 0 : store.getInt("timeTries");
    if (!ghoulTownLook) {
        heroPower = 2;
        showHeartsByPower();
    }
    if (dailyPieces && edition == 1) --rewindTriesLeft;
    playOnPrice = playOnPriceFor(tries);
    // A free play-on is offered here and counted only when it is used.
    freePlayOn = (!ghoulTownLook && freeTimeBacksLeft() > 0) || (tutorialNumber != 0 && !ghoulTownLook);
    offerCountdown = kOfferFrames;
}

void gameGUI::pushGiveUp(engine::Ref* sender) {
    (void)sender;
    offerCountdown = -1;
    hud::playEffect("Button");
    gaveUp = true;
    gameOverShown = false;
    gameOver();
    if (rewindItem != nullptr) rewindItem->setEnabled(false);
    if (giveUpItem != nullptr) giveUpItem->setEnabled(false);
    if (dailyPieces) hud::setVisible(leavePenaltyBadge, false);
}

void gameGUI::createCrossPromotionMenu() {}

void gameGUI::startTutorial(int page) {
    engine::log(engine::LogLevel::Debug, "gameGUI", "startTutorial %d", page);
}

gameTutorial* gameTutorial::createGameTutorial(int type) {
    gameTutorial* picture = engine::createAutoreleased<gameTutorial>();
    if (picture != nullptr) picture->tutorialType = type;
    return picture;
}
