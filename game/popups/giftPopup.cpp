#include "popups/giftPopup.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>

namespace {

constexpr const char* kTag = "giftPopup";

giftPopup* g_live = nullptr;

}  // namespace

giftPopup* giftPopup::newGiftPopup() { return engine::createAutoreleased<giftPopup>(); }

giftPopup* giftPopup::sharedInstance() { return g_live; }

void giftPopup::setSharedHelperToNULL() { g_live = nullptr; }

bool giftPopup::init() {
    if (!Layer::init()) return false;
    setName(kTag);
    g_live = this;
    return true;
}

giftPopup::~giftPopup() {
    if (g_live == this) g_live = nullptr;
}

void giftPopup::getReward() {
    engine::SettingsStore::shared().setBool("giftVideoAvailable", false);
    engine::log(engine::LogLevel::Debug, kTag, "getReward");
}
