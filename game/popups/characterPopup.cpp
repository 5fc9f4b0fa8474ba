#include "popups/characterPopup.h"

namespace {

constexpr const char* kName = "characterPopup";

characterPopup* g_live = nullptr;

}  // namespace

characterPopup* characterPopup::newCharacterPopup() { return engine::createAutoreleased<characterPopup>(); }

characterPopup* characterPopup::sharedInstance() { return g_live; }

void characterPopup::setSharedHelperToNULL() { g_live = nullptr; }

bool characterPopup::init() {
    if (!Layer::init()) return false;
    setName(kName);
    g_live = this;
    return true;
}

characterPopup::~characterPopup() {
    if (g_live == this) g_live = nullptr;
}
