#include "objects/gameWater.h"

#include <engine/Log.h>

#include <algorithm>

gameWater* gameWater::createWavesWithBounds(const engine::Rect& bounds) {
    return engine::createAutoreleased<gameWater>(bounds);
}

bool gameWater::init(const engine::Rect& bounds) {
    if (!Node::init()) return false;
    if (!(bounds.size.width > 0.0f) || !(bounds.size.height > 0.0f)) {
        engine::logWarn("water", "surface without width or depth left out");
        return false;
    }
    m_bounds = bounds;
    setContentSize(bounds.size);
    return true;
}

void gameWater::makeSplashAt(float x, float strength) {
    m_splashX = std::clamp(x, 0.0f, m_bounds.size.width);
    m_splashStrength = strength;
}
