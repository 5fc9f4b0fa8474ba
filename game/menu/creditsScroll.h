#pragma once

// The credits column of both main-menu layouts: it drifts up by itself, follows a finger with no
// momentum, and wraps around endlessly.

namespace engine {
class Node;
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
/// Above the top limit the column jumps to the bottom one, below the bottom one to the top.
void wrap(engine::Node* column, float topEdge);

}  // namespace creditsScroll
