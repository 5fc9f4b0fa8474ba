#include "popups/eventPopup.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>

namespace {

constexpr const char* kTag = "eventPopup";

eventPopup* g_live = nullptr;

}  // namespace

eventPopup* eventPopup::newgameEventPopup() { return engine::createAutoreleased<eventPopup>(); }

eventPopup* eventPopup::sharedInstance() { return g_live; }

void eventPopup::setSharedHelperToNULL() { g_live = nullptr; }

bool eventPopup::init() {
    if (!Layer::init()) return false;
    setName(kTag);
    g_live = this;
    return true;
}

eventPopup::~eventPopup() {
    if (g_live == this) g_live = nullptr;
}

void eventPopup::showError() { engine::log(engine::LogLevel::Debug, kTag, "showError"); }

void eventPopup::withoutError() { engine::log(engine::LogLevel::Debug, kTag, "withoutError"); }
