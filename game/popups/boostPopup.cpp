#include "popups/boostPopup.h"

#include "app/LivePointer.h"

namespace {

using Live = LivePointer<boostPopup>;

}  // namespace

boostPopup* boostPopup::newBoostPopup(int boost) {
    boostPopup* popup = engine::createAutoreleased<boostPopup>();
    if (popup != nullptr) popup->boost = boost;
    return popup;
}

boostPopup* boostPopup::sharedInstance() { return Live::get(); }

bool boostPopup::init() {
    if (!Layer::init()) return false;
    setName("boostPopup");
    Live::set(this);
    return true;
}

boostPopup::~boostPopup() {
    Live::clearIfMine(this);
}
