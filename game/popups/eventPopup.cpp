#include "popups/eventPopup.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>

#include "app/LivePointer.h"

namespace {

constexpr const char* kTag = "eventPopup";

using Live = LivePointer<eventPopup>;

}  // namespace

eventPopup* eventPopup::newgameEventPopup() { return engine::createAutoreleased<eventPopup>(); }

eventPopup* eventPopup::sharedInstance() { return Live::get(); }

void eventPopup::setSharedHelperToNULL() { Live::clear(); }

bool eventPopup::init() {
    if (!Layer::init()) return false;
    setName(kTag);
    Live::set(this);
    return true;
}

eventPopup::~eventPopup() {
    Live::clearIfMine(this);
}

void eventPopup::showError() { engine::log(engine::LogLevel::Debug, kTag, "showError"); }

void eventPopup::withoutError() { engine::log(engine::LogLevel::Debug, kTag, "withoutError"); }
