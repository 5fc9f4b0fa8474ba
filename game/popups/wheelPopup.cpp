#include "popups/wheelPopup.h"

#include <engine/SettingsStore.h>

#include "app/LivePointer.h"

namespace {

using Live = LivePointer<wheelPopup>;

}  // namespace

wheelPopup* wheelPopup::newWheelPopup() { return engine::createAutoreleased<wheelPopup>(); }

wheelPopup* wheelPopup::sharedInstance() { return Live::get(); }

void wheelPopup::setSharedHelperToNULL() { Live::clear(); }

bool wheelPopup::init() {
    if (!Layer::init()) return false;
    setName("wheelPopup");
    Live::set(this);
    return true;
}

wheelPopup::~wheelPopup() {
    Live::clearIfMine(this);
}

void wheelPopup::getReward() { engine::SettingsStore::shared().setBool("wheelVideoAvailable", false); }
