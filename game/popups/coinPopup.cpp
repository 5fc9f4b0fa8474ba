#include "popups/coinPopup.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>

#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"

namespace {

constexpr const char* kTag = "coinPopup";
constexpr const char* kVideoButton = "videoButton";

using Live = LivePointer<coinPopup>;

}  // namespace

coinPopup* coinPopup::newCoinPopup() { return engine::createAutoreleased<coinPopup>(); }

coinPopup* coinPopup::sharedInstance() { return Live::get(); }

void coinPopup::setSharedHelperToNULL() { Live::clear(); }

bool coinPopup::init() {
    if (!Layer::init()) return false;
    setName(kTag);
    Live::set(this);
    return true;
}

coinPopup::~coinPopup() {
    Live::clearIfMine(this);
}

void coinPopup::close() {
    engine::SettingsStore::shared().setBool("CoinPopup", false);
    Live::clearIfMine(this);
    removeFromParent();
}

void coinPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    close();
}

void coinPopup::createVideoButton() {
    if (getChildByName(kVideoButton) != nullptr) return;
    if (!objcppwrapper::ObjCppInterface::rewardVideoReady()) return;
    addChild(engine::Node::create(), 0, kVideoButton);
}

void coinPopup::removeVideoButton() {
    if (engine::Node* button = getChildByName(kVideoButton)) button->removeFromParent();
}

void coinPopup::showError() { engine::log(engine::LogLevel::Debug, kTag, "showError"); }

void coinPopup::withoutError() { engine::log(engine::LogLevel::Debug, kTag, "withoutError"); }
