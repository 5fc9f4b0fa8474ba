#include "objects/gameDecoration.h"

#include <engine/Log.h>

namespace {

constexpr float kTile = 27.0f;  // design units

[[nodiscard]] bool isDecorationGid(int gid) {
    return (gid >= 181 && gid <= 186) || (gid >= 199 && gid <= 201);
}

}  // namespace

gameDecoration* gameDecoration::createGameDecoration(int infoGid, int levelType, int itemsGid) {
    return engine::createAutoreleased<gameDecoration>(infoGid, levelType, itemsGid);
}

bool gameDecoration::init(int infoGid, int levelType, int itemsGid) {
    if (!Node::init()) return false;
    if (!isDecorationGid(infoGid)) {
        engine::logWarn("decoration", "gid %d is no decoration", infoGid);
        return false;
    }
    m_infoGid = infoGid;
    m_levelType = levelType;
    m_itemsGid = itemsGid;
    // One tile wide, standing on its cell; the picture comes with the scenery.
    halfWidth = kTile / 2.0f;
    halfHeight = kTile;
    setContentSize({kTile, 2.0f * kTile});
    setAnchorPoint({0.5f, 0.0f});
    return true;
}
