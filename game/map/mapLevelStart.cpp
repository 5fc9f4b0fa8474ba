// The level popup's Play button: the map's half of the hand-over to a level. The level scene
// learns everything about the chosen level from the settings store; the bridge replaces the map
// once the interstitial, if any, has closed.
#include "map/MapScene.h"

#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>

#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "map/hubScreens.h"
#include "map/levelPopupCommon.h"

namespace {

void disable(engine::MenuItem* item) {
    if (item != nullptr) item->setEnabled(false);
}

}  // namespace

void MapScene::pushStartLevel(engine::Ref* sender) {
    (void)sender;
    if (!levelPopupCommon::startAccepted(*this)) return;
    // The map music due two seconds after the build must not start over the level.
    comeFromMenu = true;

    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.setInt("selectedLevel", popupLevel);
    if (store.getInt("BonusLevel") != 0)
        for (const char* key : {"BoostASelected", "BoostBSelected", "BoostCSelected"}) store.setBool(key, false);
    gameSupport::playEffect("Button");

    // Frozen, still visible: a second tap on Play cannot start twice.
    for (engine::MenuItem* item : {promoButton, gemButton, recordToggle}) disable(item);
    if (popupLevel < hubScreens::kFirstTutorialLevel) {
        for (engine::MenuItem* slot : boosterSlots) disable(slot);
        disable(frameButton);
    }
    for (engine::MenuItem* item : {heartButton, popupClose, popupPlay}) disable(item);
    popupLevel = hubScreens::kStartedLevel;
    ready = false;

    objcppwrapper::ObjCppInterface::startInterstitial();
}
