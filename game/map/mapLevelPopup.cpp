#include "map/MapScene.h"

#include <engine/Log.h>

// The level popup and the bonus levels a node or a pot counter opens. Until the popup is built a
// tap is only logged, and a popup that is open is simply forgotten when closed.

namespace {

constexpr const char* kTag = "MapScene";

}  // namespace

void MapScene::pushLevel(int level, float popupVariant) {
    engine::log(engine::LogLevel::Debug, kTag, "pushLevel %d variant %.0f", level, static_cast<double>(popupVariant));
}

void MapScene::pushBonusLevel(int world, engine::Vec2 position) {
    (void)position;
    engine::log(engine::LogLevel::Debug, kTag, "pushBonusLevel %d", world);
}

void MapScene::pushClosePopupDelay(engine::Ref* sender) {
    (void)sender;
    levelPopup = nullptr;
}
