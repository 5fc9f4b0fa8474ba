#pragma once

#include <engine/Geometry.h>

#include <cmath>
#include <optional>

namespace objects {

/// Where a point lies inside its map cell: from the cell's left and up from its bottom.
struct CellOffset {
    float fx = 0.0f;
    float fy = 0.0f;
};

/// The offsets of `mapPoint` (map coordinates) inside its cell of side `tile`.
[[nodiscard]] inline CellOffset offsetInCell(const engine::Vec2& mapPoint, float tile) {
    return {mapPoint.x - std::floor(mapPoint.x / tile) * tile,
            mapPoint.y - std::floor(mapPoint.y / tile) * tile};
}

/// The slope tiles that cut their cell along a line: the line's height above the cell's bottom
/// at `fx`, under which a point counts as inside the slope; nothing for any other gid.
[[nodiscard]] inline std::optional<float> slopeLine(int gid, float fx, float tile) {
    switch (gid) {
        case 97:
        case 100:
            return tile - fx;
        case 101:
        case 131:
            return fx;
        case 28:
        case 111:
            return 0.5f * fx;
        case 29:
        case 112:
            return 0.5f * tile + 0.5f * fx;
        case 64:
        case 109:
            return tile - 0.5f * fx;
        case 65:
        case 110:
            return 0.5f * tile - 0.5f * fx;
        default:
            return std::nullopt;
    }
}

}  // namespace objects
