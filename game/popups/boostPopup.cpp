#include "popups/boostPopup.h"

#include <engine/SettingsStore.h>

#include "popups/popupRouting.h"

namespace {

constexpr float kBackdropScale = 99.0f;
constexpr int kBackdropInLevel = 100;
constexpr int kBackdropOutside = 0;

}  // namespace

boostPopup* boostPopup::newBoostPopup(int boost) { return engine::createAutoreleased<boostPopup>(boost); }

bool boostPopup::initWithState(int kind) {
    if (!initFrame({.openFlag = "boostPopup", .hidesBanner = true})) return false;
    setzeAllesAufNULL();
    boost = kind;
    const int shade = engine::SettingsStore::shared().getBool("inGame") ? kBackdropInLevel : kBackdropOutside;
    addBackdrop(this, -1, {visibleWidth / 2, visibleHeight / 2}, kBackdropScale, shade,
                [this](engine::Ref* sender) { pushClosePopup(sender); });
    goLive(this);
    return true;
}

void boostPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    closeFrame({.sound = buttonSound(), .refreshBelow = popupRouting::refreshGemsBelow});
}
