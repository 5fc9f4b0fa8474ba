#pragma once

#include "level/gameEngine.h"

#include <engine/Geometry.h>
#include <engine/TMXTiledMap.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Node;
class Sprite;
class TMXLayer;
}  // namespace engine

/// A layer's cells read by column and row straight from its gid array (no float cell lookup).
/// Writes through the layer show in it; a missing layer reads as empty.
class LayerCells {
public:
    LayerCells() = default;
    explicit LayerCells(const engine::TMXLayer* layer);
    /// Gid at (x, y); 0 outside the layer.
    [[nodiscard]] std::uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
        return m_gids[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                      static_cast<std::size_t>(x)];
    }

private:
    std::span<const std::uint32_t> m_gids;
    int m_width = 0;
    int m_height = 0;
};

/// What the tile walk knows while it builds a level: the scene, the map's size, the level's
/// settings read once, and the running counters of the walk. Shared by the builder's files.
struct LevelBuild {
    static constexpr float kTile = 27.0f;  // design units per tile

    enum class Parent { Map, Scene, EnemyBatch, AssetsBatch };

    gameEngine& scene;
    int width = 0;   ///< tiles
    int height = 0;  ///< tiles
    float t = kTile;
    int edition = 0;
    bool ghoul = false;
    int levelType = 0;
    int level = 0;     ///< the interface's level number
    int tutorial = 0;  ///< the interface's tutorial number, 0 outside the tutorial
    bool tablet = false;
    // the cell being walked
    int x = 0;
    int y = 0;
    int tag = 0;  ///< running cell number, 1 for the first cell
    int letters = 0;
    int pots = 0;
    // The current cell's gids, read once when the walk enters it and kept up to date by the
    // writes below.
    std::uint32_t cellInfo = 0;
    std::uint32_t cellItems = 0;
    std::uint32_t cellWater = 0;

    LayerCells infoCells{};
    LayerCells itemsCells{};
    LayerCells waterCells{};
    LayerCells bonusCells{};
    LayerCells backCells[3]{};

    /// Reads the layers' arrays; call once the walk's layers are fetched and merged.
    void readLayers();
    /// Moves the walk to (cx, cy) and reads the cell's gids.
    void enterCell(int cx, int cy);

    [[nodiscard]] std::uint32_t info(int cx, int cy) const { return infoCells.at(cx, cy); }
    [[nodiscard]] std::uint32_t items(int cx, int cy) const { return itemsCells.at(cx, cy); }
    [[nodiscard]] std::uint32_t water(int cx, int cy) const { return waterCells.at(cx, cy); }
    /// Any of the three background layers has a tile at the cell.
    [[nodiscard]] bool background(int cx, int cy) const;

    // Writes to the current cell, which keep the cell's gids above in step.
    void setInfo(std::uint32_t gid);
    void setItems(std::uint32_t gid);
    void setWater(std::uint32_t gid);
    /// Colour 1 to 4 of a coloured block or marker gid (121 to 124); 0 for any other gid.
    [[nodiscard]] static int colourOf(std::uint32_t gid) {
        return (gid >= 121 && gid <= 124) ? static_cast<int>(gid) - 120 : 0;
    }
    /// An Items gid of an item block, plain or coloured.
    [[nodiscard]] static bool isItemBlock(std::uint32_t gid) { return gid == 24 || colourOf(gid) != 0; }

    /// Centre of the current cell in map coordinates, for children of the map and its batches.
    [[nodiscard]] engine::Vec2 centre() const {
        return {static_cast<float>(x) * t + t / 2, static_cast<float>(height - y) * t - t / 2};
    }
    /// The same centre for children of the scene and the enemy batch: the map stands one tile
    /// left of the scene's origin.
    [[nodiscard]] engine::Vec2 sceneCentre() const { return at(-0.5f, -0.5f); }
    /// ((x + dx)·t, (H − y + dy)·t) for the current cell.
    [[nodiscard]] engine::Vec2 at(float dx, float dy) const {
        return {(static_cast<float>(x) + dx) * t, (static_cast<float>(height - y) + dy) * t};
    }

    /// A sprite of the sheet frame, the ghoul frame in ghoul mode when one is given. A missing
    /// frame gives an empty placeholder sprite (the cache has logged the name), so the level
    /// keeps its object.
    [[nodiscard]] engine::Sprite* frame(std::string_view normal, std::string_view ghoulFrame = {}) const;
    /// Adds `node` to the parent at z; the enemy and assets batches fall back to the scene and
    /// the map when loading made none.
    void attach(engine::Node* node, Parent parent, int z) const;
    /// Gives the node the running cell number as its tag.
    void tagNode(engine::Node* node) const;
};

// Catalogue handlers, each for one cell of the walk.
void buildCannons(LevelBuild& build);
void buildCreatures(LevelBuild& build);
void buildPickups(LevelBuild& build);
void buildSpeedLevelWasps(LevelBuild& build);
