/*
 * Grants the first start's gems through the shared settings store: credit() adds to the "tempGems"
 * total and then sets the marker that granted() reads. Neither credit() nor grantWithBoosts()
 * looks at the marker itself, so a caller asks granted() first; a second call would add the gems
 * again.
 */
#include "menu/startGems.h"

#include "app/gameSupport.h"
#include "app/boostKeys.h"

#include <engine/SettingsStore.h>

#include <array>
#include <string_view>

namespace startGems {

namespace {

constexpr const char* kMarker = "CoinStart";

// The start gems: a base the Lite build goes without, and a share of the layout's own.
constexpr int kBase = 50;
constexpr int kWithBoostsShare = 50;
constexpr int kStarterBoosts = 2;

constexpr std::array<std::string_view, 3> kBoostSelected = {"BoostASelected", "BoostBSelected", "BoostCSelected"};
constexpr std::array<std::string_view, 4> kBoostStock = {"BoostA", "BoostB", "BoostC", "BoostD"};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

}  // namespace

bool granted() { return settings().getInt(kMarker) != 0; }

void markGranted() { settings().setInt(kMarker, 1); }

void credit(int lookShare) {
    // With a share of 50, a total of 20 becomes 120, or 70 in the Lite build.
    const int gems = (settings().getBool("Lite") ? 0 : kBase) + lookShare;
    settings().setInt("tempGems", settings().getInt("tempGems") + gems);
    markGranted();
}

void writeFirstLevelStart() {
    settings().setInt("mapLevelAnimation", 1);
    settings().setInt("selectedLevel", 1);
    for (auto key : kBoostSelected) settings().setBool(key, false);
    settings().setInt("tutorialVar", 0);
    settings().setBool("tutorialFinish", true);
}

void grantWithBoosts(const char* who) {
    credit(kWithBoostsShare);
    writeFirstLevelStart();
    settings().setInt("1tempLevel", 1);
    for (auto key : kBoostAvailableKeys) settings().setBool(key, true);
    for (auto key : kBoostStock) settings().setInt(key, kStarterBoosts);
    // The save comes last so that it covers the gems, the marker and the boost stock together.
    gameSupport::saveNow(who, "the start gems");
}

}  // namespace startGems
