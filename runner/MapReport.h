#pragma once

#include <engine/Geometry.h>

#include <cstdio>
#include <string>
#include <vector>

namespace runner {

/// One level node the world map built.
struct MapNode {
    int level = 0;
    std::string label;  ///< the number shown on it; empty when it shows none
    bool shown = false;
    engine::Vec2 onScreen;  ///< its middle, in design units: where a --tap opens its level popup
};

/// What the world map built, as the run left it.
struct MapAccount {
    bool live = false;   ///< the map finished loading and is the live map
    bool world = false;  ///< it found its tile map
    std::vector<MapNode> nodes;
    /// The pot counters, one line each: world, the count shown, shown or still closed.
    std::vector<std::string> counters;
    int goldPots = 0;
};

/// The running world map's account; an empty one when no map runs.
[[nodiscard]] MapAccount mapAccount();

void printMap(const MapAccount& map, std::FILE* out);

}  // namespace runner
