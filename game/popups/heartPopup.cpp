#include "popups/heartPopup.h"

#include <engine/Director.h>
#include <engine/SettingsStore.h>

#include "popups/popupRouting.h"

namespace {

constexpr float kBackdropScale = 99.0f;
constexpr int kBackdropOpacity = 160;

}  // namespace

heartPopup* heartPopup::newgameHeartPopup() { return engine::createAutoreleased<heartPopup>(); }

bool heartPopup::init() {
    if (!initFrame({.openFlag = "heartPopup"})) return false;
    setzeAllesAufNULL();
    addBackdrop(this, -1, {visibleWidth / 2, visibleHeight / 2}, kBackdropScale, kBackdropOpacity,
                [this](engine::Ref* sender) { pushClosePopup(sender); });
    goLive(this);
    return true;
}

void heartPopup::getReward() {
    if (isClosing()) return;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const int hearts = store.getInt("iHerzLifes");
    if (hearts < store.getInt("availableHearts")) store.setInt("iHerzLifes", hearts + 1);
    store.setBool("heartVideoAvailable", false);
    pushClosePopup(this);
}

void heartPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    if (!engine::Director::getInstance().hasView() || sharedInstance() == nullptr) return;
    closeFrame({.sound = buttonSound(), .refreshBelow = popupRouting::refreshHeartsBelow});
}
