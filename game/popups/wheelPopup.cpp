#include "popups/wheelPopup.h"

#include <engine/SettingsStore.h>

namespace {

constexpr float kBackdropScale = 199.0f;
constexpr int kBackdropOpacity = 180;

}  // namespace

wheelPopup* wheelPopup::newWheelPopup() { return engine::createAutoreleased<wheelPopup>(); }

bool wheelPopup::init() {
    // The wheel reads the stored edition as it is.
    if (!initFrame({.openFlag = "wheelPopup", .editionTwoIsThree = false})) return false;
    setzeAllesAufNULL();
    addBackdrop(this, -1, {visibleWidth / 2, visibleHeight / 2}, kBackdropScale, kBackdropOpacity,
                [this](engine::Ref* sender) { pushClosePopupBig(sender); });
    goLive(this);
    return true;
}

void wheelPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    closeFrame({.sound = ghoulTown ? "sfx_luckyWheelStop" : "Button"});
}

void wheelPopup::getReward() { engine::SettingsStore::shared().setBool("wheelVideoAvailable", false); }
