#include "popups/subscriptionPopup.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>

#include "app/LivePointer.h"

namespace {

constexpr const char* kTag = "subscriptionPopup";

using Live = LivePointer<subscriptionPopup>;

}  // namespace

subscriptionPopup* subscriptionPopup::newSubscriptionPopup() {
    return engine::createAutoreleased<subscriptionPopup>();
}

subscriptionPopup* subscriptionPopup::sharedInstance() { return Live::get(); }

void subscriptionPopup::setSharedHelperToNULL() { Live::clear(); }

bool subscriptionPopup::init() {
    if (!Layer::init()) return false;
    setName(kTag);
    Live::set(this);
    return true;
}

subscriptionPopup::~subscriptionPopup() {
    Live::clearIfMine(this);
}

void subscriptionPopup::showError() { engine::log(engine::LogLevel::Debug, kTag, "showError"); }

void subscriptionPopup::withoutError() { engine::log(engine::LogLevel::Debug, kTag, "withoutError"); }
