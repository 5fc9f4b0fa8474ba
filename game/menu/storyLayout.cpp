/*
 * Computes where the story comic's panels wait and settle, from constant tables and the layer's
 * current sprites. Start places are grid points stretched to the screen, panel 1 is placed by
 * centring its row, and each later panel's target is derived from the places of panels before it.
 * The steps therefore have to be taken in table order, with the panels they refer to already at
 * rest, or an offset carries on down the chain. Nothing here moves a sprite: callers set the
 * position or run the action.
 */
#include "menu/storyLayout.h"

#include <engine/Sprite.h>

#include <array>

#include "app/formatted.h"

namespace storyLayout {

namespace {

using Look = StoryLayer::Look;
using Layout = StoryLayer::Layout;

/// How panel 1 settles: centred with the row of panels beside it, at c + H/2 (+5 on wide screens).
struct LayoutRow {
    Layout layout;
    std::array<engine::Vec2, kLaidOutStarts> starts;
    std::array<int, 4> row;  ///< 0: no panel
    // The gaps of the whole row together, in grid units: 8 stands for two gaps of 4 between three
    // panels. It is subtracted once.
    float gap;
    // In screen units, added as it stands, whereas gap is stretched by sx.
    float yAboveMiddle;
    bool wideLift;
};

constexpr engine::Vec2 kOut{0, 0};  // no fifth panel
const LayoutRow kLayouts[] = {
    {Layout::Comic1, {{{-100, 0}, {380, 400}, {580, 250}, {-100, -100}, {280, -100}}}, {{1, 2, 3, 0}}, 8, 70, true},
    {Layout::Comic2, {{{-100, 260}, {380, 400}, {580, 250}, {280, -100}, {480, -100}}}, {{1, 2, 3, 0}}, 5.5f, 0, true},
    {Layout::Comic3, {{{-100, 260}, {380, 400}, {280, -100}, {480, -100}, kOut}}, {{1, 3, 4, 0}}, 6, 0, true},
    {Layout::Comic4, {{{-100, 300}, {380, 400}, {580, 250}, {-100, -100}, {280, -100}}}, {{1, 2, 3, 0}}, 8, 70, true},
    {Layout::Comic5And6, {{{-100, 300}, {380, 400}, {580, 250}, {620, 230}, {-100, -100}}}, {{1, 2, 3, 4}}, 8, 70, false},
    {Layout::EditionTwoFallback,
     {{{-100, 260}, {380, 400}, {580, 250}, {280, -100}, {480, -100}}},
     {{1, 2, 3, 0}},
     7,
     0,
     false},
};

const LayoutRow* findLayout(Layout layout) {
    for (const LayoutRow& row : kLayouts)
        if (row.layout == layout) return &row;
    // Callers answer a layout without a row with the origin.
    return nullptr;
}

/// Comic 1's first panel comes in from 100 units left of the screen, not scaled, 60 above the middle.
constexpr float kComicOneStartX = -100.0f;
constexpr float kComicOneStartAboveMiddle = 60.0f;
/// Comic 2 in the ghoulTown look puts its lower row further left.
constexpr engine::Vec2 kGhoulComicTwoStarts[] = {{0, -100}, {280, -100}};
constexpr float kWideLift = 5.0f;

constexpr engine::Vec2 kPageTwoStarts[] = {{-100, 300}, {380, 400}, {580, 250}, {-100, -100}, {280, -100}, {450, -100}};
constexpr float kPageTwoGap = 8.0f;
constexpr float kPageTwoAboveMiddle = 70.0f;
constexpr float kPageTwoAboveMiddleEditionTwo = 50.0f;
/// Page 2 shows "Comic1-08.png" on in edition 2, "Comic1-06.png" on otherwise.
constexpr int kPageTwoFirstFrame = 6;
constexpr int kPageTwoFirstFrameEditionTwo = 8;

// The placement rules: beside panel a (centres apart by half of each width plus a gap), under
// panel a with the left edges aligned, or level with panel a.
constexpr XRule right(int a, float gap) { return {a, 0.5f, 0.5f, gap}; }
// A reference centred at 100 and 80 wide with a panel 60 wide gives 100 - 40 + 30 = 90, so both
// left edges lie at 60. This holds for sprites anchored at their centre.
constexpr XRule leftAligned(int a) { return {a, -0.5f, 0.5f, 0.0f}; }
// Half of each scaled height and the gap go downwards: from 200, with heights 100 and 60 and a gap
// of 4 at sy 1, the panel lands at 200 - 50 - 30 - 4 = 116.
constexpr YRule below(int a, float gap) { return {a, 0.0f, -0.5f, -0.5f, -gap}; }
constexpr YRule level(int a, float c = 0.0f) { return {a, 0.0f, 0.0f, 0.0f, c}; }
// fh takes its share of the reference's unscaled height, so a change of the sprite's scale does
// not move the panel in y.
constexpr YRule fromHeight(int a, float fh, float c) { return {a, fh, 0.0f, 0.0f, c}; }
constexpr YRule underSixth(int a, float c) { return {a, 0.0f, -1.0f / 6.0f, 0.0f, c}; }

constexpr Move L = Move::Linear;
constexpr Move E = Move::Eased;

// In this and the following step tables a row refers only to panels with lower numbers. Keep that
// when adding rows: target() reads the current places of those panels.
const StepRow kComicOne[] = {
    {2, 1.0f, E, right(1, 4), level(1)},
    {3, 2.0f, E, right(2, 4), level(1)},
    {4, 2.5f, E, leftAligned(1), below(1, 4)},
    {5, 1.5f, E, right(4, 4.4f), level(4), Next::FirstPageEnd},
};
const StepRow kComicOneEditionTwo[] = {
    {2, 1.0f, E, right(1, 4), level(1)},
    {3, 2.0f, E, right(2, 4), level(1)},
    {4, 2.5f, E, leftAligned(1), below(1, 4)},
    {5, 1.5f, L, right(4, 4.4f), level(4)},
    {6, 1.2f, L, right(5, 4.4f), level(4)},
    {7, 0.7f, L, right(6, 4.4f), level(4), Next::FirstPageEnd},
};
// The trailing 1.0f is skippedC: a touch sets panels 2 and 3 one grid unit higher than the
// animated move, which ends at c = 0.
const StepRow kComicTwoPlain[] = {
    {2, 2.0f, E, right(1, 2), fromHeight(1, 0.25f, 0), Next::Step, 1.0f},
    {3, 2.0f, E, right(2, 2.5f), fromHeight(1, 0.25f, 0), Next::Step, 1.0f},
    {4, 2.0f, L, right(1, 2.5f), underSixth(1, -23.5f)},
    {5, 2.5f, E, right(4, 3), level(4), Next::PageEnd},
};
// Panel 4 has its x rule written out: left edges aligned as in leftAligned(1), plus half a grid
// unit. A touch uses -25 instead of -25.5 for its y.
const StepRow kComicTwoGhoulTown[] = {
    {2, 2.0f, E, right(1, 4), fromHeight(1, 0.25f, 0)},
    {3, 2.0f, E, right(2, 4.5f), fromHeight(1, 0.25f, 0)},
    {4, 2.0f, E, {1, -0.5f, 0.5f, 0.5f}, underSixth(1, -25.5f), Next::Step, -25.0f},
    {5, 2.5f, E, right(4, 4.5f), level(4), Next::PageEnd},
};
// Panel 4 stands its own full width, less one grid unit, to the right of panel 1's centre.
const StepRow kComicTwoEditionTwo[] = {
    {2, 2.0f, L, right(1, 2), fromHeight(1, 0.25f, 2)},
    {3, 2.0f, L, right(2, 3.5f), fromHeight(1, 0.25f, 2)},
    {4, 2.0f, L, {1, 0.0f, 1.0f, -1.0f}, underSixth(1, -14)},
    {5, 2.5f, L, right(4, 2), level(4), Next::PageEnd},
};
// Panels 2 and 3 both stand beside panel 1, one above its middle and one below. Panel 4's distance
// is panel 3's full width plus 2, which equals right(3, 2) when the two are equally wide.
const StepRow kComicThree[] = {
    {2, 2.0f, L, right(1, 2), fromHeight(1, 0.25f, 12)},
    {3, 2.0f, L, right(1, 2), underSixth(1, -12)},
    {4, 2.0f, L, {3, 1.0f, 0.0f, 2.0f}, level(3), Next::PageEnd},
};
const StepRow kComicFour[] = {
    {2, 1.5f, L, right(1, 4), fromHeight(1, 0.125f, -17)},
    {3, 1.2f, L, right(2, 4), fromHeight(1, 0.125f, -17)},
    {4, 1.2f, L, leftAligned(1), below(1, 4)},
    {5, 1.5f, L, right(4, 4.4f), fromHeight(4, 0.25f, -35)},
    {6, 2.0f, L, right(5, 4.4f), fromHeight(4, 0.25f, -35), Next::PageEnd},
};
// In the animated chain row 8 is reached from state 5 alone, since StepInComicFive ends state 6
// after panel 7.
const StepRow kComicsFiveAndSix[] = {
    {2, 1.5f, L, right(1, 2), fromHeight(1, 0.125f, -17.5f)},
    {3, 1.2f, L, right(2, 2), fromHeight(1, 0.125f, -17.5f)},
    {4, 1.2f, L, right(3, 2), level(3)},
    {5, 1.5f, L, leftAligned(1), below(1, 2)},
    {6, 2.0f, L, right(5, 2), fromHeight(5, 0.25f, -34.5f)},
    {7, 2.0f, L, right(6, 2), level(6), Next::StepInComicFive},
    {8, 2.0f, L, right(7, 2), level(6), Next::PageEnd},
};
const StepRow kPageTwoPlain[] = {
    {2, 1.5f, L, right(1, 4), fromHeight(1, 0.125f, -17)},
    {3, 1.2f, E, right(2, 4), fromHeight(1, 0.125f, -17)},
    {4, 1.2f, E, leftAligned(1), below(1, 4)},
    {5, 1.5f, E, right(4, 4.4f), fromHeight(4, 0.25f, -35)},
    {6, 2.0f, E, right(5, 4.4f), fromHeight(4, 0.25f, -35), Next::PageEnd},
};
// Places and delays match the plain table; the one difference is panel 2's move, eased here and
// linear there.
const StepRow kPageTwoGhoulTown[] = {
    {2, 1.5f, E, right(1, 4), fromHeight(1, 0.125f, -17)},
    {3, 1.2f, E, right(2, 4), fromHeight(1, 0.125f, -17)},
    {4, 1.2f, E, leftAligned(1), below(1, 4)},
    {5, 1.5f, E, right(4, 4.4f), fromHeight(4, 0.25f, -35)},
    {6, 2.0f, E, right(5, 4.4f), fromHeight(4, 0.25f, -35), Next::PageEnd},
};
const StepRow kPageTwoEditionTwo[] = {
    {2, 1.5f, L, right(1, 4), fromHeight(1, 0.125f, -2.3f)},
    {3, 1.2f, L, right(2, 4), fromHeight(1, 0.125f, -2.3f)},
    {4, 1.2f, E, leftAligned(1), below(1, 4)},
    {5, 1.5f, L, right(4, 4.4f), fromHeight(4, 0.25f, -4)},
    {6, 2.0f, L, right(5, 4.4f), fromHeight(4, 0.25f, -4), Next::PageEnd},
};

float sx(const StoryLayer& layer) { return layer.rightEdge / kGridWidth; }
float sy(const StoryLayer& layer) { return layer.topEdge / kGridHeight; }

/// A panel's place and scaled size; its unscaled height as well, which some rules use.
struct Box {
    engine::Vec2 at;
    float width;
    float height;
    float plainHeight;
};

// Reads the sprite as it is now, so a panel still sliding gives a place along its way.
std::optional<Box> box(const StoryLayer& layer, int k) {
    const engine::Sprite* sprite = layer.panel(k);
    if (sprite == nullptr) return std::nullopt;
    const engine::Size size = sprite->getContentSize();
    return Box{sprite->getPosition(), size.width * sprite->getScaleX(), size.height * sprite->getScaleY(),
               size.height};
}

// A missing panel counts as width 0, so the rest of the row is centred without it.
float scaledWidth(const StoryLayer& layer, int k) {
    const std::optional<Box> b = box(layer, k);
    return b ? b->width : 0.0f;
}

}  // namespace

engine::Vec2 grid(const StoryLayer& layer, engine::Vec2 at) { return {at.x * sx(layer), at.y * sy(layer)}; }

engine::Vec2 startPlace(const StoryLayer& layer, int k) {
    const LayoutRow* row = findLayout(layer.layout);
    // This check also keeps the table indices below in bounds, for k - 1 as well as for k - 4.
    if (row == nullptr || k < 1 || k > kLaidOutStarts) return {};
    // Overrides the table's entry for panel 1 and skips the grid: on a screen 640 high it waits at
    // (-100, 60 + 320) = (-100, 380).
    if (row->layout == Layout::Comic1 && k == 1)
        return {kComicOneStartX, kComicOneStartAboveMiddle + layer.topEdge / 2};
    if (row->layout == Layout::Comic2 && layer.look == Look::GhoulTown && k >= 4)
        return grid(layer, kGhoulComicTwoStarts[k - 4]);
    return grid(layer, row->starts[static_cast<std::size_t>(k - 1)]);
}

engine::Vec2 pageTwoStart(const StoryLayer& layer, int k) {
    if (k < 1 || k > 6) return {};
    return grid(layer, kPageTwoStarts[k - 1]);
}

std::string pageTwoFrame(const StoryLayer& layer, int k) {
    const int first = layer.edition == 2 ? kPageTwoFirstFrameEditionTwo : kPageTwoFirstFrame;
    // Panel 4 shows "Comic1-09.png", or "Comic1-11.png" in edition 2.
    return formatted("Comic1-%02d.png", first + k - 1);
}

// The widths come from the sprites, so the pictures and scales of the whole row have to be set
// before this is called.
engine::Vec2 panelOneTarget(const StoryLayer& layer, bool skipping) {
    const float halfHeight = layer.topEdge / 2;
    const float lift = layer.wide ? kWideLift : 0.0f;
    const float firstWidth = scaledWidth(layer, 1);
    if (layer.state == StoryLayer::kSecondPage) {
        const float row = firstWidth + scaledWidth(layer, 2) + scaledWidth(layer, 3);
        // Centres the row and then steps to panel 1's centre. With a right edge of 480, three
        // panels 100 wide and a gap of 8, x is (480 - 300 - 8) / 2 + 50 = 136. Panels 2 and 3
        // follow at 240 and 344, which leaves 86 free on either side.
        const float x = (layer.rightEdge - row - kPageTwoGap * sx(layer)) / 2 + firstWidth / 2;
        const float y = layer.edition == 2 ? kPageTwoAboveMiddleEditionTwo + halfHeight
                                           : kPageTwoAboveMiddle + halfHeight + lift;
        return {x, y};
    }
    const LayoutRow* row = findLayout(layer.layout);
    if (row == nullptr) return {};
    float rowWidth = 0.0f;
    for (int k : row->row) rowWidth += scaledWidth(layer, k);
    bool lifted = row->wideLift;
    if (skipping) {
        // A touch's placement of panel 1 differs in its wide-screen lift on these pages.
        if (layer.state == 2 || (layer.state == 1 && layer.look == Look::EditionTwo)) lifted = false;
        // For these states a touch adds the lift that the Comic5And6 row leaves out. Where the
        // screen is not wide, lift is 0 and these flags change nothing.
        if (layer.state == 5 || layer.state == 6) lifted = true;
    }
    const float x = (layer.rightEdge - rowWidth - row->gap * sx(layer)) / 2 + firstWidth / 2;
    return {x, row->yAboveMiddle + halfHeight + (lifted ? lift : 0.0f)};
}

// The spans point into the constant tables above, so they stay valid for as long as the program
// runs.
std::span<const StepRow> stepsFor(int state, Look look) {
    switch (state) {
        case 1:
            // The ghoulTown look has no table of its own here and shares the plain one.
            if (look == Look::EditionTwo) return kComicOneEditionTwo;
            return kComicOne;
        case 2:
            if (look == Look::EditionTwo) return kComicTwoEditionTwo;
            if (look == Look::GhoulTown) return kComicTwoGhoulTown;
            return kComicTwoPlain;
        case 3:
            return kComicThree;
        case 4:
            return kComicFour;
        case 5:
        case 6:
            return kComicsFiveAndSix;
        case StoryLayer::kSecondPage:
            if (look == Look::EditionTwo) return kPageTwoEditionTwo;
            if (look == Look::GhoulTown) return kPageTwoGhoulTown;
            return kPageTwoPlain;
        default:
            return {};
    }
}

const StepRow* stepRow(int state, Look look, int step) {
    // Rows are found by panel number, not by index: step 2 is the first row of its table.
    for (const StepRow& row : stepsFor(state, look))
        if (row.panel == step) return &row;
    return nullptr;
}

std::optional<engine::Vec2> target(const StoryLayer& layer, const StepRow& row, bool skipping) {
    const std::optional<Box> moved = box(layer, row.panel);
    const std::optional<Box> xRef = box(layer, row.x.a);
    const std::optional<Box> yRef = box(layer, row.y.a);
    if (!moved || !xRef || !yRef) return std::nullopt;
    // An absent skippedC means that a touch and the animated move end at the same height.
    const float c = skipping && row.skippedC ? *row.skippedC : row.y.c;
    // Under right(a, 4) with sx = 2, a reference at 100 and 80 wide and a panel 60 wide give 100 +
    // 40 + 30 + 8 = 178, which leaves 8 units between the edges.
    const float x = xRef->at.x + row.x.fa * xRef->width + row.x.fb * moved->width + row.x.g * sx(layer);
    // With the reference at 160, 200 high and scaled by 0.5, fromHeight(a, 0.25f, 0) gives 160 +
    // 50 = 210. At sy 1, underSixth(a, -12) gives 160 - 16.7 - 12 = 131.3, since it works on the
    // scaled height of 100.
    const float y = yRef->at.y + row.y.fh * yRef->plainHeight + row.y.fhs * yRef->height +
                    row.y.fbh * moved->height + c * sy(layer);
    return engine::Vec2{x, y};
}

}  // namespace storyLayout
