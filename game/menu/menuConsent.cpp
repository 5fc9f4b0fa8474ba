#include "menu/MenuScene.h"

#include "menu/privacyConsent.h"

#include <engine/Log.h>

// The consent popup itself comes with the consent work; until then the request only says that
// the popup is due, and the title stays closed to touches while consent is not given.

void MenuScene::createGDPRPopup() {
    if (privacyConsent::given()) return;
    engine::log(engine::LogLevel::Debug, "MenuScene", "the consent popup is due");
}
