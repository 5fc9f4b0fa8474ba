// The quit confirmation tells the live main menu its answer. Edition 2 asks the second layout
// first; when the layout its edition expects is not live, the other one that is gets the answer,
// so the popup never stays inert over a live menu.

#include "menu/CloseAppPopUp.h"

#include <engine/SettingsStore.h>

#include "menu/MenuScene.h"
#include "menu/MenuSceneQX2.h"

namespace {

constexpr int kSecondLayoutEdition = 2;

}  // namespace

void CloseAppPopUp::removePopUp(engine::Node* answer) {
    const bool quit = answer != nullptr && answer->getTag() == kYesTag;
    MenuSceneQX2* second = MenuSceneQX2::sharedInstance();
    MenuScene* main = MenuScene::sharedInstance();
    if (engine::SettingsStore::shared().getInt("QX_Version") == kSecondLayoutEdition && second != nullptr) {
        second->backFromCloseAppPopUp(quit);
    } else if (main != nullptr) {
        main->backFromCloseAppPopUp(quit);
    } else if (second != nullptr) {
        second->backFromCloseAppPopUp(quit);
    }
}
