#include "menu/ratePopup.h"

ratePopup* ratePopup::newratePopup() { return engine::createAutoreleased<ratePopup>(); }

bool ratePopup::init() {
    if (!Layer::init()) return false;
    setName("ratePopup");
    return true;
}
