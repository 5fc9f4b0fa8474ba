#include "popups/heartPopup.h"

#include <engine/SettingsStore.h>

#include "app/LivePointer.h"

namespace {

using Live = LivePointer<heartPopup>;

}  // namespace

heartPopup* heartPopup::newgameHeartPopup() { return engine::createAutoreleased<heartPopup>(); }

heartPopup* heartPopup::sharedInstance() { return Live::get(); }

bool heartPopup::init() {
    if (!Layer::init()) return false;
    setName("heartPopup");
    Live::set(this);
    return true;
}

heartPopup::~heartPopup() {
    Live::clearIfMine(this);
}

void heartPopup::getReward() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const int hearts = store.getInt("iHerzLifes");
    if (hearts < store.getInt("availableHearts")) store.setInt("iHerzLifes", hearts + 1);
    store.setBool("heartVideoAvailable", false);
    pushClosePopup(this);
}

void heartPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    engine::SettingsStore::shared().setBool("heartPopup", false);
    Live::clearIfMine(this);
    removeFromParent();
}
