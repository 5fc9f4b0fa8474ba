// The main menu's options panel and credits entry; the panel itself is menu/OptionsPanel.

#include "menu/MenuScene.h"

#include <engine/SettingsStore.h>

// The host gets the addresses of this scene's own fields, so panel and scene share one lock, one
// menu state and one sound switch. Those addresses are valid only as long as the scene lives.
// Edition and ghoulTown are plain copies: a later change in the settings does not reach the host
// until this runs again.
void MenuScene::attachOptions() {
    OptionsHost& host = options.host;
    host.scene = this;
    host.buttonsEnabled = &buttonsEnabled;
    host.menuState = &menuState;
    host.soundEnabled = &soundEnabled;
    host.marginX = &marginX;
    // Sound is the one press handed from the panel back to the scene; the handlers below go the
    // other way.
    host.pushSound = [this](engine::Ref* sender) { pushSound(sender); };
    const engine::SettingsStore& settings = engine::SettingsStore::shared();
    host.edition = settings.getInt("QX_Version");
    host.ghoulTown = settings.getBool("ghoulTownEnabled");
}

void MenuScene::pushOption(engine::Ref* sender) { options.pushOption(sender); }
void MenuScene::pushBack4(engine::Ref* sender) { options.pushBack4(sender); }
void MenuScene::pushMusic(engine::Ref* sender) { options.pushMusic(sender); }
void MenuScene::pushLanguage(engine::Ref* sender) { options.pushLanguage(sender); }
void MenuScene::pushiCloud(engine::Ref* sender) { options.pushiCloud(sender); }
void MenuScene::pushAbout(engine::Ref* sender) { options.pushAbout(sender); }
void MenuScene::pushBack3(engine::Ref* sender) { options.pushBack3(sender); }
void MenuScene::pushBack1(engine::Ref* sender) { options.pushBack1(sender); }
void MenuScene::pushBack2(engine::Ref* sender) { options.pushBack2(sender); }
void MenuScene::effektLanguage(engine::Node* node) { options.effektLanguage(node); }
void MenuScene::removenewAboutScene() { options.removenewAboutScene(); }
