#pragma once

#include "map/MapScene.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include <engine/Geometry.h>

#include <map>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace map_testing {

/// The world map over a small tile map of the test's own, on a 480 x 320 screen, with every
/// picture the map asks for by frame in the cache. The settings are a player's on level 5 of
/// edition 3, the tutorial done (ten levels a world, bonus spacing twenty), unless a test changes
/// them before enter().
class MapTest : public testing_support::EngineTest {
protected:
    void SetUp() override;

    /// A sprite sheet "<name>.plist" of square frames, with its picture.
    void writeSheet(const std::string& name, const std::vector<std::string>& frames);
    /// Writes the tile map as "WorldMap.tmx"; its layers are drawn as rows of text.
    void useMap(const testing_support::MapText& map);
    /// A map of one row: level nodes on the "Levels" layer where `levels` has a digit or letter,
    /// each with its level number (the legend) on "Information" and a path tile on "Pfad"; the
    /// path cells between them carry the numbers of `information`.
    void useRow(const std::string& levels, const std::string& information,
                const std::map<char, std::uint32_t>& numbers);

    /// A new map scene, run as the running scene (its loading started).
    MapScene& make();
    /// make(), then its loading stepped to the end: the map is live and takes taps.
    MapScene& enter();
    /// Steps until just after the build stage.
    static void stepThroughBuild();

    /// The map layer's labels' texts, in child order.
    [[nodiscard]] std::vector<std::string> nodeLabels() const;
    /// The level node tagged `level`, or null.
    [[nodiscard]] engine::Sprite* node(int level) const;
    /// The three pot icons (and the medal, when there is one) around the node of `level`.
    [[nodiscard]] std::vector<engine::Sprite*> iconsOf(int level) const;

    MapScene* m_map = nullptr;
};

}  // namespace map_testing
