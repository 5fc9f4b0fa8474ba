#include "popups/subscriptionPopup.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>

namespace {

constexpr const char* kTag = "subscriptionPopup";

subscriptionPopup* g_live = nullptr;

}  // namespace

subscriptionPopup* subscriptionPopup::newSubscriptionPopup() {
    return engine::createAutoreleased<subscriptionPopup>();
}

subscriptionPopup* subscriptionPopup::sharedInstance() { return g_live; }

void subscriptionPopup::setSharedHelperToNULL() { g_live = nullptr; }

bool subscriptionPopup::init() {
    if (!Layer::init()) return false;
    setName(kTag);
    g_live = this;
    return true;
}

subscriptionPopup::~subscriptionPopup() {
    if (g_live == this) g_live = nullptr;
}

void subscriptionPopup::showError() { engine::log(engine::LogLevel::Debug, kTag, "showError"); }

void subscriptionPopup::withoutError() { engine::log(engine::LogLevel::Debug, kTag, "withoutError"); }
