#include "hud/gameGUI.h"

#include "hud/gameTutorial.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

namespace {

constexpr const char* kTag = "gameGUI";
constexpr int kVideoGems = 8;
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

// The screens behind these come with the interface subsystem; until then they keep the flags
// and say what was asked.
void gameGUI::getReward() {
    if (gameOverScreenUp) {
        engine::log(engine::LogLevel::Debug, kTag, "getReward: level goes on");
        return;
    }
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.setInt("tempGems", store.getInt("tempGems") + kVideoGems);
}

void gameGUI::updateCoinsReward() { engine::log(engine::LogLevel::Debug, kTag, "updateCoinsReward"); }

void gameGUI::pushBreak(engine::Ref* sender) {
    (void)sender;
    if (gameOverScreenUp) return;
    playRunning = false;
    engine::log(engine::LogLevel::Debug, kTag, "pushBreak");
}

void gameGUI::stopRecordBreak() { engine::log(engine::LogLevel::Debug, kTag, "stopRecordBreak"); }

void gameGUI::pushRecord(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushRecord");
}

void gameGUI::stopPayment() { engine::log(engine::LogLevel::Debug, kTag, "stopPayment"); }

void gameGUI::showError() { engine::log(engine::LogLevel::Debug, kTag, "showError"); }

void gameGUI::withoutError() { engine::log(engine::LogLevel::Debug, kTag, "withoutError"); }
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

// --- least bodies for the level's frame step, until the interface's own buttons and boards come --

void gameGUI::Update() {}

void gameGUI::UpdateLetters() {}

void gameGUI::jumpButton(bool pressed) { (void)pressed; }

void gameGUI::shootButton(bool pressed) { (void)pressed; }

void gameGUI::rightButton(bool pressed) {
    if (rightButtonSprite != nullptr) rightButtonSprite->setVisible(pressed);
}

void gameGUI::leftButton(bool pressed) {
    if (leftButtonSprite != nullptr) leftButtonSprite->setVisible(pressed);
}

void gameGUI::addPunkte(int points) { score += points; }

void gameGUI::startTutorial(int page) {
    engine::log(engine::LogLevel::Debug, kTag, "startTutorial %d", page);
}

void gameGUI::gameOver() {
    gameOverShown = true;
    gameOverScreenUp = true;
}

gameTutorial* gameTutorial::createGameTutorial(int type) {
    gameTutorial* picture = engine::createAutoreleased<gameTutorial>();
    if (picture != nullptr) picture->tutorialType = type;
    return picture;
}
