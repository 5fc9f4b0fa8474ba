#include "popups/heartPopup.h"

#include <engine/SettingsStore.h>

namespace {

heartPopup* g_live = nullptr;

}  // namespace

heartPopup* heartPopup::newgameHeartPopup() { return engine::createAutoreleased<heartPopup>(); }

heartPopup* heartPopup::sharedInstance() { return g_live; }

bool heartPopup::init() {
    if (!Layer::init()) return false;
    setName("heartPopup");
    g_live = this;
    return true;
}

heartPopup::~heartPopup() {
    if (g_live == this) g_live = nullptr;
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
    if (g_live == this) g_live = nullptr;
    removeFromParent();
}
