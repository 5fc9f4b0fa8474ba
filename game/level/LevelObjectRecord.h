#pragma once

#include <cstdint>

namespace engine {
class Node;
}

/// The game's own fields of one level object (enemy, coin, block, sign, cannon, platform, rope
/// ring). It rides on the object's sprite as the node's user record, so it lives and dies with the
/// sprite and starts all zero; the builder sets only what the kind uses.
struct LevelObjectRecord {
    float kind = 0.0f;   ///< kind number inside its list; items and enemies number independently
    float speed = 0.0f;  ///< design units per frame (sign: direction), or a per-kind rate
    float param = 0.0f;  ///< per-kind value: range, turning limit, time or hit value, tile size
    std::int32_t state = 0;
    std::int32_t aux = 0;
    std::int32_t variant = 0;  ///< sub-kind: pickup kind, block colour, rock size
    std::int32_t group = 0;    ///< colour group, place in a chain, start rotation
    float startX = 0.0f;       ///< design units
    float startY = 0.0f;
    bool switchA = false;
    bool switchB = false;
    bool switchC = false;  ///< rides a track
};

/// The record of `node`, made (zeroed) on first use. `node` must not be null.
[[nodiscard]] LevelObjectRecord& objectRecord(engine::Node* node);
/// The record of `node` if it has one, else null; null for a null node.
[[nodiscard]] LevelObjectRecord* findObjectRecord(const engine::Node* node);
