#include "map/MapScene.h"

#include <engine/Sprite.h>

#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "map/levelPopupSide.h"

// The level popup's side frame and booster slots on the map, and the leaderboard behind the frame
// button.

void MapScene::buildPopupSide(int variant) {
    // The ranking stands only in the first edition's own look.
    const bool ranking = edition == 1 && !foldedEdition;
    levelPopupSide::buildOn(*this, levelPopupSide::kMapPlacement, ranking, ranking, variant);
}

void MapScene::pushBoostA(engine::Ref* sender) {
    (void)sender;
    levelPopupSide::tapSlot({this, ghoulTown, 0.0f}, boosterSlots[0], 0, ready);
}

void MapScene::pushBoostB(engine::Ref* sender) {
    (void)sender;
    levelPopupSide::tapSlot({this, ghoulTown, 0.0f}, boosterSlots[1], 1, ready);
}

void MapScene::pushBoostC(engine::Ref* sender) {
    (void)sender;
    levelPopupSide::tapSlot({this, ghoulTown, 0.0f}, boosterSlots[2], 2, ready);
}

void MapScene::pushHighscore(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    objcppwrapper::ObjCppInterface::openLeaderboard();
}
