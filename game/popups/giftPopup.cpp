#include "popups/giftPopup.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>

namespace {

constexpr const char* kTag = "giftPopup";
constexpr float kBackdropScale = 99.0f;
constexpr int kBackdropOpacity = 160;

}  // namespace

giftPopup* giftPopup::newGiftPopup() { return engine::createAutoreleased<giftPopup>(); }

bool giftPopup::init() {
    if (!initFrame({.openFlag = "giftPopup"})) return false;
    setzeAllesAufNULL();
    addBackdrop(this, -1, {visibleWidth / 2, visibleHeight / 2}, kBackdropScale, kBackdropOpacity,
                [this](engine::Ref* sender) { pushClosePopupBig(sender); });
    goLive(this);
    return true;
}

void giftPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    closeFrame({.sound = "Button"});
}

void giftPopup::getReward() {
    engine::SettingsStore::shared().setBool("giftVideoAvailable", false);
    engine::log(engine::LogLevel::Debug, kTag, "getReward");
}
