#include "popups/characterPopup.h"

#include <engine/Log.h>

#include "popups/popupRouting.h"

namespace {

constexpr const char* kTag = "characterPopup";
constexpr float kBackdropScale = 99.0f;
constexpr int kBackdropOpacity = 160;

}  // namespace

characterPopup* characterPopup::newCharacterPopup() { return engine::createAutoreleased<characterPopup>(); }

bool characterPopup::init() {
    if (!initFrame({.openFlag = "charPopup"})) return false;
    setzeAllesAufNULL();
    addBackdrop(this, -1, {visibleWidth / 2, visibleHeight / 2}, kBackdropScale, kBackdropOpacity,
                [this](engine::Ref* sender) { pushClosePopupBig(sender); });
    goLive(this);
    return true;
}

void characterPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    closeFrame({.sound = buttonSound(), .refreshBelow = popupRouting::refreshGemsBelow});
}

// The shop's counter comes with its layout; this says it was asked for.
void characterPopup::updateCoins() { engine::log(engine::LogLevel::Debug, kTag, "updateCoins"); }
