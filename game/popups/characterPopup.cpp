#include "popups/characterPopup.h"

#include "app/LivePointer.h"

namespace {

constexpr const char* kName = "characterPopup";

using Live = LivePointer<characterPopup>;

}  // namespace

characterPopup* characterPopup::newCharacterPopup() { return engine::createAutoreleased<characterPopup>(); }

characterPopup* characterPopup::sharedInstance() { return Live::get(); }

void characterPopup::setSharedHelperToNULL() { Live::clear(); }

bool characterPopup::init() {
    if (!Layer::init()) return false;
    setName(kName);
    Live::set(this);
    return true;
}

characterPopup::~characterPopup() {
    Live::clearIfMine(this);
}
