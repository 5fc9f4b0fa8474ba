#include "popups/giftPopup.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>

#include "app/LivePointer.h"

namespace {

constexpr const char* kTag = "giftPopup";

using Live = LivePointer<giftPopup>;

}  // namespace

giftPopup* giftPopup::newGiftPopup() { return engine::createAutoreleased<giftPopup>(); }

giftPopup* giftPopup::sharedInstance() { return Live::get(); }

void giftPopup::setSharedHelperToNULL() { Live::clear(); }

bool giftPopup::init() {
    if (!Layer::init()) return false;
    setName(kTag);
    Live::set(this);
    return true;
}

giftPopup::~giftPopup() {
    Live::clearIfMine(this);
}

void giftPopup::getReward() {
    engine::SettingsStore::shared().setBool("giftVideoAvailable", false);
    engine::log(engine::LogLevel::Debug, kTag, "getReward");
}
