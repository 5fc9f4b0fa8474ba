#pragma once

// Where the story comic's panels start and settle: the 480 x 320 grid stretched over the screen,
// panel 1's target by page layout, and the steps of each page (delay, move and placement rule).

#include <engine/Geometry.h>

#include <optional>
#include <span>
#include <string>

#include "menu/StoryLayer.h"

namespace storyLayout {

inline constexpr float kGridWidth = 480.0f;
inline constexpr float kGridHeight = 320.0f;
/// "Eased": a 0.6 s move wrapped in an ease-out of rate 1.85; "linear": a plain 0.3 s move.
inline constexpr float kEasedSeconds = 0.6f;
inline constexpr float kEaseRate = 1.85f;
inline constexpr float kLinearSeconds = 0.3f;
/// Panels 1 to 5 start where their page layout puts them; later ones below the screen.
inline constexpr int kLaidOutStarts = 5;

/// The point (x, y) of the 480 x 320 grid on this screen.
[[nodiscard]] engine::Vec2 grid(const StoryLayer& layer, engine::Vec2 at);
/// Where panel k (1 to 5) waits before it moves, by the layer's layout and look.
[[nodiscard]] engine::Vec2 startPlace(const StoryLayer& layer, int k);
/// Where panel k (1 to 6) of comic 1's second page waits before it moves.
[[nodiscard]] engine::Vec2 pageTwoStart(const StoryLayer& layer, int k);
/// The picture of panel k (1 to 6) on comic 1's second page.
[[nodiscard]] std::string pageTwoFrame(const StoryLayer& layer, int k);
/// Where panel 1 settles on the page the layer's state shows; `skipping` for a touch's placement.
[[nodiscard]] engine::Vec2 panelOneTarget(const StoryLayer& layer, bool skipping);

enum class Move { Linear, Eased };
/// What follows a step.
enum class Next {
    Step,            ///< the next step
    FirstPageEnd,    ///< finished() where the page is comic 1's first, else finished2()
    PageEnd,         ///< finished2()
    StepInComicFive  ///< comic 5 goes on to its eighth panel; comic 6 ends
};

/// x = x_a + fa * (w_a s_a) + fb * (w_b s_b) + g * sx, b being the step's panel.
struct XRule {
    int a;
    float fa;
    float fb;
    float g;
};
/// y = y_a + fh * h_a + fhs * (h_a s_a) + fbh * (h_b s_b) + c * sy.
struct YRule {
    int a;
    float fh;
    float fhs;
    float fbh;
    float c;
};

struct StepRow {
    int panel;  ///< movePart<panel> moves panel <panel>
    float delay;
    Move move;
    XRule x;
    YRule y;
    Next next = Next::Step;
    /// The placement of a skipping touch uses this c instead.
    std::optional<float> skippedC{};
};

/// The steps of the page the state shows in that look; empty where the state has none.
[[nodiscard]] std::span<const StepRow> stepsFor(int state, StoryLayer::Look look);
/// The row of movePart<step> on that page, or null.
[[nodiscard]] const StepRow* stepRow(int state, StoryLayer::Look look, int step);
/// Where the row puts its panel, from the current places of the panels it names; nullopt when one
/// of them is missing.
[[nodiscard]] std::optional<engine::Vec2> target(const StoryLayer& layer, const StepRow& row, bool skipping);

}  // namespace storyLayout
