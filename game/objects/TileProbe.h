#pragma once

#include <engine/Geometry.h>

class gameEngine;
namespace engine {
class TMXLayer;
}

/// The Items layer as the level objects read it. A level point (scene coordinates, where the
/// enemies and platforms stand) lies in column floor((x - map x) / tile) and row
/// floor(map rows - (y - map y) / tile), rows counting down from the top as in the map file.
/// Every read goes through the layer, which answers 0 outside the map: objects that fell or flew
/// off the map read empty cells.
class TileProbe {
public:
    explicit TileProbe(const gameEngine& level);

    /// The gid under (x, y); 0 for an empty cell, a cell outside the map, or a level without map.
    [[nodiscard]] int gidAt(float x, float y) const;
    [[nodiscard]] int gidAt(const engine::Vec2& point) const { return gidAt(point.x, point.y); }
    /// The cell (column, row) under (x, y).
    [[nodiscard]] engine::Vec2 cellAt(float x, float y) const;
    /// The fractional part of (y - map y) / tile: how far up its row a point stands.
    [[nodiscard]] float rowFraction(float y) const;
    /// Solid by the level's list.
    [[nodiscard]] bool isSolid(int gid) const;
    /// Ground a walker stands on or runs into: solid, gid 44, and outside edition 1 the gids
    /// 146 to 148, which carry from above.
    [[nodiscard]] bool holdsGround(int gid) const;

private:
    const gameEngine& m_level;
    const engine::TMXLayer* m_layer = nullptr;
    float m_mapX = 0.0f;
    float m_mapY = 0.0f;
    float m_tile = 0.0f;
    float m_rows = 0.0f;
};
