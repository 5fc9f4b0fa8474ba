#include "hud/gameGUI.h"

#include <engine/SettingsStore.h>

namespace {

// Stored level numbers of the five tutorial levels.
constexpr int kFirstTutorialLevel = 801;
constexpr int kLastTutorialLevel = 805;

}  // namespace

gameGUI* gameGUI::createGameGUI() {
    gameGUI* layer = engine::createAutoreleased<gameGUI>();
    if (layer != nullptr) newgameGUI = layer;
    return layer;
}

gameGUI* gameGUI::sharedInstance() { return newgameGUI; }

bool gameGUI::init() {
    if (!Layer::init()) return false;
    // Only the carried level state for now; the interface's screens come with its own subsystem.
    const auto& settings = engine::SettingsStore::shared();
    levelNumber = settings.getInt("currentLevel");
    if (levelNumber <= 0) levelNumber = 1;
    tutorialNumber = levelNumber >= kFirstTutorialLevel && levelNumber <= kLastTutorialLevel
                         ? levelNumber - kFirstTutorialLevel + 1
                         : 0;
    pineCones = settings.getInt("1tempZapfen");
    return true;
}

gameGUI::~gameGUI() {
    if (newgameGUI == this) newgameGUI = nullptr;
}

void gameGUI::updateBannerPosition() {}

void gameGUI::addTime(int seconds) {
    if (seconds < 0) {
        timeLeft = timeLeft + seconds > 0 ? timeLeft + seconds : 0;
    } else {
        timeBonusLeft = seconds;
    }
}

void gameGUI::createLevelProgressParts(int partCount, int currentPart) {
    levelPartDots = partCount;
    levelPartShown = currentPart;
}
