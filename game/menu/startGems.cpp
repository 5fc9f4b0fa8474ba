#include "menu/startGems.h"

#include <engine/SettingsStore.h>

namespace startGems {

namespace {
constexpr const char* kMarker = "CoinStart";
}  // namespace

bool granted() { return engine::SettingsStore::shared().getInt(kMarker) != 0; }

void markGranted() { engine::SettingsStore::shared().setInt(kMarker, 1); }

}  // namespace startGems
