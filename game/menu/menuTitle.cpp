#include "menu/MenuScene.h"

// The title's taps, the per-frame drift of clouds and sprites, the headline's animations and the
// back key come with the title screen's own work; until then the menu only holds still here.

void MenuScene::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)touches;
    (void)event;
}

void MenuScene::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    (void)key;
    (void)event;
}

void MenuScene::update(float dt) { (void)dt; }

void MenuScene::HeadAnimation() {}

void MenuScene::HeadTwoEffekt() {}
