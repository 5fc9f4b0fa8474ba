#include "menu/MenuScene.h"

#include <engine/Log.h>

// The main buttons and what they open come with the menu's buttons; until then the title only
// stops waiting and edition 1's buttons answer nothing.

namespace {

constexpr const char* kTag = "MenuScene";

}  // namespace

void MenuScene::startMenu() { titleWaiting = false; }

void MenuScene::pushSound(engine::Ref* sender) { (void)sender; }

void MenuScene::pushFacebook(engine::Ref* sender) { (void)sender; }

void MenuScene::pushPlay(engine::Ref* sender) { (void)sender; }

void MenuScene::pushGameCenter(engine::Ref* sender) { (void)sender; }

void MenuScene::pushPrivacy(engine::Ref* sender) { (void)sender; }

void MenuScene::pushVIPAlertView(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushVIPAlertView");
}
