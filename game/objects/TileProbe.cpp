/*
 * Turns level points into cells of the items layer and judges the gids found there. The map's
 * position and height are copied once in the constructor, so a probe made before the map moves
 * keeps the old place; the level is held by reference and has to outlive the probe.
 */
#include "objects/TileProbe.h"

#include "level/gameEngine.h"
#include "level/tileGids.h"

#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <cmath>

namespace {

using tileGids::kGroundFromAbove;
constexpr int kCarryFirst = 146;
constexpr int kCarryLast = 148;

}  // namespace

TileProbe::TileProbe(const gameEngine& level)
    : m_level(level), m_layer(level.itemsLayer), m_tile(level.tileUnit) {
    if (level.tileMap == nullptr) return;
    m_mapX = level.tileMap->getPositionX();
    m_mapY = level.tileMap->getPositionY();
    m_rows = level.tileMap->getMapSize().height;
}

engine::Vec2 TileProbe::cellAt(float x, float y) const {
    if (!(m_tile > 0.0f)) return {-1.0f, -1.0f};
    // Ten rows, a tile of 32 and a point 40 above the map's lower edge give floor(10 - 1.25) = row
    // 8.
    return {std::floor((x - m_mapX) / m_tile), std::floor(m_rows - (y - m_mapY) / m_tile)};
}

int TileProbe::gidAt(float x, float y) const {
    if (m_layer == nullptr) return 0;
    return static_cast<int>(m_layer->getTileGIDAt(cellAt(x, y)));
}

float TileProbe::rowFraction(float y) const {
    if (!(m_tile > 0.0f)) return 0.0f;
    const float rows = (y - m_mapY) / m_tile;
    return rows - std::floor(rows);
}

bool TileProbe::isSolid(int gid) const { return m_level.gidCollision(gid) == 1; }

bool TileProbe::holdsGround(int gid) const {
    if (isSolid(gid) || gid == kGroundFromAbove) return true;
    return m_level.edition != 1 && gid >= kCarryFirst && gid <= kCarryLast;
}
