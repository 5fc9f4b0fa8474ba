#include "popups/boostPopup.h"

namespace {

boostPopup* g_live = nullptr;

}  // namespace

boostPopup* boostPopup::newBoostPopup(int boost) {
    boostPopup* popup = engine::createAutoreleased<boostPopup>();
    if (popup != nullptr) popup->boost = boost;
    return popup;
}

boostPopup* boostPopup::sharedInstance() { return g_live; }

bool boostPopup::init() {
    if (!Layer::init()) return false;
    setName("boostPopup");
    g_live = this;
    return true;
}

boostPopup::~boostPopup() {
    if (g_live == this) g_live = nullptr;
}
