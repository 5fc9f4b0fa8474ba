// What the main menu asks of the screens it replaced.
#include "app/screenRouting.h"

#include "hud/gameGUI.h"
#include "map/MapScene.h"
#include "popups/characterPopup.h"
#include "popups/coinPopup.h"
#include "popups/wheelPopup.h"

namespace screenRouting {

void forgetScreensBehindMenu() {
    MapScene::setSharedHelperToNULL();
    coinPopup::setSharedHelperToNULL();
    characterPopup::setSharedHelperToNULL();
    gameGUI::setSharedHelperToNULL();
    wheelPopup::setSharedHelperToNULL();
}

}  // namespace screenRouting
