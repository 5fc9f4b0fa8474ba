#include "popups/heartPopup.h"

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
