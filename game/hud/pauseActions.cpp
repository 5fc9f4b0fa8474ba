#include "hud/gameGUI.h"

#include <engine/Log.h>

namespace {

constexpr const char* kTag = "gameGUI";

}  // namespace

// Least bodies until the pause menu and the boards are built: pausing and resuming hold and free
// the level; the other items and the host's answers only say what was asked.
void gameGUI::pushBreak(engine::Ref* sender) {
    (void)sender;
    if (gameOverShown) return;
    busyFlag = true;
    playRunning = false;
    engine::log(engine::LogLevel::Debug, kTag, "pushBreak");
}

void gameGUI::pushResume(engine::Ref* sender) {
    (void)sender;
    if (!busyFlag || levelWonFlag || gameOverShown) return;
    busyFlag = false;
    playRunning = true;
    engine::log(engine::LogLevel::Debug, kTag, "pushResume");
}

void gameGUI::pushRestart(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushRestart");
}

void gameGUI::pushMainMenu(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushMainMenu");
}

void gameGUI::pushSound(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushSound");
}

void gameGUI::pushMusic(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushMusic");
}

void gameGUI::pushRecord(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushRecord");
}

void gameGUI::pushFacebook(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushFacebook");
}

void gameGUI::pushTwitter(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushTwitter");
}

void gameGUI::pushProgressEnabled(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushProgressEnabled");
}

void gameGUI::stopRecordBreak() { engine::log(engine::LogLevel::Debug, kTag, "stopRecordBreak"); }

void gameGUI::updateBannerPosition() {}

void gameGUI::updateCoinsReward() { engine::log(engine::LogLevel::Debug, kTag, "updateCoinsReward"); }

void gameGUI::stopPayment() { engine::log(engine::LogLevel::Debug, kTag, "stopPayment"); }

void gameGUI::showError() { engine::log(engine::LogLevel::Debug, kTag, "showError"); }

void gameGUI::withoutError() { engine::log(engine::LogLevel::Debug, kTag, "withoutError"); }
