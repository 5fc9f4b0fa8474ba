#include "popups/wheelPopup.h"

namespace {

wheelPopup* g_live = nullptr;

}  // namespace

wheelPopup* wheelPopup::newWheelPopup() { return engine::createAutoreleased<wheelPopup>(); }

wheelPopup* wheelPopup::sharedInstance() { return g_live; }

bool wheelPopup::init() {
    if (!Layer::init()) return false;
    setName("wheelPopup");
    g_live = this;
    return true;
}

wheelPopup::~wheelPopup() {
    if (g_live == this) g_live = nullptr;
}
