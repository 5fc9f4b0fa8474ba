#pragma once

// The credits column of both main-menu layouts: it drifts up by itself, follows a finger with no
// momentum, and wraps around endlessly; the figures beside the text play their frame loops.

#include <engine/Geometry.h>

#include <vector>

namespace engine {
class Node;
class Sprite;
class Touch;
}

namespace creditsScroll {

/// Counted per frame, not per second.
inline constexpr float kDriftPerFrame = 0.3f;
/// Below this the column jumps to the top; above the screen's top edge plus kWrapAboveTop it
/// jumps to the bottom.
inline constexpr float kWrapBottom = -265.0f;
inline constexpr float kWrapAboveTop = 850.0f;

/// One frame of drift, then the wrap. `topEdge` is the visible height plus the visible origin.
void drift(engine::Node* column, float topEdge);
/// The finger moved by `dy`: the column follows, then the wrap.
void drag(engine::Node* column, float dy, float topEdge);
/// The fingers moved: the column follows each by its rise since `finger`, which becomes its place.
void follow(engine::Node* column, const std::vector<engine::Touch*>& touches, engine::Vec2& finger, float topEdge);
/// Above the top limit the column jumps to the bottom one, below the bottom one to the top.
void wrap(engine::Node* column, float topEdge);

/// A frame loop of the credits' figures: the frames `pattern` numbers from 1 to `frames`, each
/// shown `seconds`.
struct Loop {
    const char* pattern;
    int frames;
    float seconds;
};
/// Plays the loop on `sprite` for ever, last frame first when `backwards`; frames missing from
/// the cache are left out, and a sprite with none plays nothing.
void animateForever(engine::Sprite* sprite, const Loop& loop, bool backwards = false);

}  // namespace creditsScroll
