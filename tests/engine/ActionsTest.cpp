/*
 * Runs actions on nodes in a live scene, steps the clock in 1/60 s frames and compares what the
 * node reports with values worked out independently. The curve checks are data: a table row
 * supplies a start state, an action factory, a property reader and a formula of progress t, and
 * one loop plays the rows in turn. The other tests cover what a formula row cannot show, such as
 * exact landing, overlapping moves, pausing, tags, cloning and fallback for bad arguments. The
 * fixture gives each test a fresh running root, and an action must be started before the frames
 * that should move it are stepped.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <engine/Actions.h>

#include "engine/ActionFixture.h"
#include "support/TestSupport.h"

using engine::Action;
using engine::Node;
using engine::Vec2;

namespace {

using Setup = std::function<void(Node&)>;
using Make = std::function<Action*()>;
using Read = std::function<double(const Node&)>;
using Formula = std::function<double(double t)>;

// Readers return double whatever the property's own type, so float geometry and integer channels
// go through the same comparison with a Formula. A float widens to double without loss, which lets
// the exact-landing test cast back and compare for equality.
const Read kPosX = [](const Node& n) { return n.getPositionX(); };
const Read kPosY = [](const Node& n) { return n.getPositionY(); };
const Read kScaleX = [](const Node& n) { return n.getScaleX(); };
const Read kScaleY = [](const Node& n) { return n.getScaleY(); };
const Read kRotation = [](const Node& n) { return n.getRotation(); };
const Read kSkewX = [](const Node& n) { return n.getSkewX(); };
const Read kSkewY = [](const Node& n) { return n.getSkewY(); };
const Read kOpacity = [](const Node& n) { return n.getOpacity(); };
const Read kRed = [](const Node& n) { return n.getColor().r; };
const Read kGreen = [](const Node& n) { return n.getColor().g; };
const Read kBlue = [](const Node& n) { return n.getColor().b; };

// Geometry is float arithmetic; channels are rounded to the nearest step.
constexpr double kGeometryTolerance = 1e-3;
// Rounding can be off by up to half a step: a fade from 255 to 150 at t = 0.25 is 228.75 by
// formula but 229 on the node. The extra 1e-3 covers float noise when the exact value falls near a
// half.
constexpr double kChannelTolerance = 0.5 + 1e-3;

// Hop height of a jump at progress t: 4 * f * (1 - f), f = fmod(t * jumps, 1).
double hop(double t, int jumps) {
    // fmod folds the whole run into the progress of one hop. With 3 jumps, t = 0.5 gives 1.5, so f
    // = 0.5 and the second hop is at its peak of 1. At t = 1 the remainder is 0, so a jump formula
    // ends on its plain displacement.
    const double f = std::fmod(t * jumps, 1.0);
    return 4.0 * f * (1.0 - f);
}

// One curve check of a single property, so an action that changes two, such as MoveBy, has one row
// for x and one for y.
struct ValueRow {
    const char* name;
    // In seconds. It has to match the duration given inside make, because the frame count and the
    // progress t are both derived from it.
    float duration;
    Setup setup;
    // A factory, so the action is created just before it runs and need not survive the frames
    // stepped for earlier rows.
    Make make;
    Read read;
    // Takes progress from 0 to 1, not seconds.
    Formula expected;
    // Allowed error while the action runs; the last frame is held to a tighter, fixed bound.
    double tolerance;
};

// The formulas are written out from the start and end numbers instead of being read from the
// engine, so a wrong curve cannot confirm itself.
std::vector<ValueRow> valueRows() {
    using namespace engine;
    // The returned lambda copies x and y because it runs after this helper has returned;
    // references to the parameters would dangle by then. The helpers below do the same.
    const auto at = [](float x, float y) { return [x, y](Node& n) { n.setPosition(x, y); }; };
    const auto scaled = [](float x, float y) { return [x, y](Node& n) { n.setScale(x, y); }; };
    const auto turned = [](float degrees) { return [degrees](Node& n) { n.setRotation(degrees); }; };
    const auto skewed = [](float x, float y) {
        return [x, y](Node& n) {
            n.setSkewX(x);
            n.setSkewY(y);
        };
    };
    // Takes an int so that rows can pass plain literals. Values must stay within 0 to 255, since
    // the cast wraps instead of clamping.
    const auto opaque = [](int opacity) {
        return [opacity](Node& n) { n.setOpacity(static_cast<std::uint8_t>(opacity)); };
    };
    const auto coloured = [](int r, int g, int b) {
        return [r, g, b](Node& n) {
            n.setColor(
                {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
        };
    };
    const double geo = kGeometryTolerance;
    const double chan = kChannelTolerance;
    // RotateTo takes the short way round: 350 to 10 counts as starting at -10 and climbs 20
    // degrees, and 725 is the same angle as 5, so -40 lies 45 degrees down. TintBy limits its end
    // value, not the running one: 200 + 100 is cut to 255, so red rises by 55 and is at 227.5
    // halfway, not 250. ScaleBy multiplies the start: 0.5 times 1.4 ends at 0.7, and -1 times 2
    // ends at -2, which keeps the mirroring.
    return {
        {"MoveBy x", 1.0f, at(10, 20), [] { return MoveBy::create(1.0f, Vec2(60, -30)); }, kPosX,
         [](double t) { return 10 + 60 * t; }, geo},
        {"MoveBy y", 1.0f, at(10, 20), [] { return MoveBy::create(1.0f, Vec2(60, -30)); }, kPosY,
         [](double t) { return 20 - 30 * t; }, geo},
        {"MoveTo x", 0.5f, at(10, 20), [] { return MoveTo::create(0.5f, Vec2(100, -40)); }, kPosX,
         [](double t) { return 10 + 90 * t; }, geo},
        {"MoveTo y", 0.5f, at(10, 20), [] { return MoveTo::create(0.5f, Vec2(100, -40)); }, kPosY,
         [](double t) { return 20 - 60 * t; }, geo},
        {"ScaleTo uniform", 0.5f, scaled(1, 1), [] { return ScaleTo::create(0.5f, 2.0f); }, kScaleY,
         [](double t) { return 1 + t; }, geo},
        {"ScaleTo squash x", 0.07f, scaled(1, 1), [] { return ScaleTo::create(0.07f, 1.595f, 0.825f); },
         kScaleX, [](double t) { return 1 + 0.595 * t; }, geo},
        {"ScaleTo squash y", 0.07f, scaled(1, 1), [] { return ScaleTo::create(0.07f, 1.595f, 0.825f); },
         kScaleY, [](double t) { return 1 - 0.175 * t; }, geo},
        {"ScaleBy uniform", 0.3f, scaled(0.5f, 0.5f), [] { return ScaleBy::create(0.3f, 1.4f); }, kScaleX,
         [](double t) { return 0.5 + (0.7 - 0.5) * t; }, geo},
        {"ScaleBy mirrored x", 1.0f, scaled(-1, 1), [] { return ScaleBy::create(1.0f, 2.0f, 0.5f); }, kScaleX,
         [](double t) { return -1 - t; }, geo},
        {"ScaleBy mirrored y", 1.0f, scaled(-1, 1), [] { return ScaleBy::create(1.0f, 2.0f, 0.5f); }, kScaleY,
         [](double t) { return 1 - 0.5 * t; }, geo},
        {"RotateBy", 1.0f, turned(30), [] { return RotateBy::create(1.0f, 400.0f); }, kRotation,
         [](double t) { return 30 + 400 * t; }, geo},
        {"RotateBy negative", 4.0f, turned(0), [] { return RotateBy::create(4.0f, -360.0f); }, kRotation,
         [](double t) { return -360 * t; }, geo},
        {"RotateTo half turn", 0.2f, turned(0), [] { return RotateTo::create(0.2f, 180.0f); }, kRotation,
         [](double t) { return 180 * t; }, geo},
        {"RotateTo across 0 clockwise", 0.5f, turned(350), [] { return RotateTo::create(0.5f, 10.0f); },
         kRotation, [](double t) { return 10 - 20 * (1 - t); }, geo},
        {"RotateTo across 0 anticlockwise", 0.5f, turned(10), [] { return RotateTo::create(0.5f, 350.0f); },
         kRotation, [](double t) { return 350 + 20 * (1 - t); }, geo},
        {"RotateTo from wound angle", 0.9f, turned(725), [] { return RotateTo::create(0.9f, -40.0f); },
         kRotation, [](double t) { return -40 + 45 * (1 - t); }, geo},
        {"SkewTo x", 2.0f, skewed(-3, 0), [] { return SkewTo::create(2.0f, 15.0f, 4.0f); }, kSkewX,
         [](double t) { return -3 + 18 * t; }, geo},
        {"SkewTo y", 2.0f, skewed(-3, 0), [] { return SkewTo::create(2.0f, 15.0f, 4.0f); }, kSkewY,
         [](double t) { return 4 * t; }, geo},
        {"SkewBy x", 1.0f, skewed(1, 2), [] { return SkewBy::create(1.0f, 6.0f, -2.0f); }, kSkewX,
         [](double t) { return 1 + 6 * t; }, geo},
        {"SkewBy y", 1.0f, skewed(1, 2), [] { return SkewBy::create(1.0f, 6.0f, -2.0f); }, kSkewY,
         [](double t) { return 2 - 2 * t; }, geo},
        {"FadeTo", 0.5f, opaque(255), [] { return FadeTo::create(0.5f, 150); }, kOpacity,
         [](double t) { return 255 - 105 * t; }, chan},
        {"FadeIn from 0", 3.5f, opaque(0), [] { return FadeIn::create(3.5f); }, kOpacity,
         [](double t) { return 255 * t; }, chan},
        {"FadeIn from its own opacity", 1.0f, opaque(100), [] { return FadeIn::create(1.0f); }, kOpacity,
         [](double t) { return 100 + 155 * t; }, chan},
        {"FadeOut", 0.4f, opaque(200), [] { return FadeOut::create(0.4f); }, kOpacity,
         [](double t) { return 200 - 200 * t; }, chan},
        {"TintTo red", 1.0f, coloured(255, 255, 255), [] { return TintTo::create(1.0f, 150, 0, 150); }, kRed,
         [](double t) { return 255 - 105 * t; }, chan},
        {"TintTo green", 1.0f, coloured(255, 255, 255), [] { return TintTo::create(1.0f, 150, 0, 150); },
         kGreen, [](double t) { return 255 - 255 * t; }, chan},
        {"TintBy red", 1.0f, coloured(200, 100, 30), [] { return TintBy::create(1.0f, -100, 50, 0); }, kRed,
         [](double t) { return 200 - 100 * t; }, chan},
        {"TintBy green", 1.0f, coloured(200, 100, 30), [] { return TintBy::create(1.0f, -100, 50, 0); },
         kGreen, [](double t) { return 100 + 50 * t; }, chan},
        {"TintBy blue untouched", 1.0f, coloured(200, 100, 30),
         [] { return TintBy::create(1.0f, -100, 50, 0); }, kBlue, [](double) { return 30; }, chan},
        {"TintBy clamped high", 1.0f, coloured(200, 10, 0), [] { return TintBy::create(1.0f, 100, -50, 0); },
         kRed, [](double t) { return 200 + 55 * t; }, chan},
        {"TintBy clamped low", 1.0f, coloured(200, 10, 0), [] { return TintBy::create(1.0f, 100, -50, 0); },
         kGreen, [](double t) { return 10 - 10 * t; }, chan},
        {"JumpBy up, one hop", 1.1f, at(0, 100), [] { return JumpBy::create(1.1f, Vec2(0, 30), 40, 1); },
         kPosY, [](double t) { return 100 + 40 * hop(t, 1) + 30 * t; }, geo},
        {"JumpBy fall", 1.5f, at(50, 200), [] { return JumpBy::create(1.5f, Vec2(0, -300), 250, 1); }, kPosY,
         [](double t) { return 200 + 250 * hop(t, 1) - 300 * t; }, geo},
        {"JumpBy sideways x", 2.5f, at(0, 0), [] { return JumpBy::create(2.5f, Vec2(-75, -450), 220, 1); },
         kPosX, [](double t) { return -75 * t; }, geo},
        {"JumpBy sideways y", 2.5f, at(0, 0), [] { return JumpBy::create(2.5f, Vec2(-75, -450), 220, 1); },
         kPosY, [](double t) { return 220 * hop(t, 1) - 450 * t; }, geo},
        {"JumpBy negative height", 1.0f, at(0, 0), [] { return JumpBy::create(1.0f, Vec2(40, 0), -50, 1); },
         kPosY, [](double t) { return -50 * hop(t, 1); }, geo},
        {"JumpBy three hops", 1.2f, at(0, 0), [] { return JumpBy::create(1.2f, Vec2(120, 0), 30, 3); }, kPosY,
         [](double t) { return 30 * hop(t, 3); }, geo},
        {"JumpTo x", 0.9f, at(10, 10), [] { return JumpTo::create(0.9f, Vec2(200, 100), 50, 1); }, kPosX,
         [](double t) { return 10 + 190 * t; }, geo},
        {"JumpTo y", 0.9f, at(10, 10), [] { return JumpTo::create(0.9f, Vec2(200, 100), 50, 1); }, kPosY,
         [](double t) { return 10 + 50 * hop(t, 1) + 90 * t; }, geo},
    };
}

}  // namespace

class Actions : public ActionFixture {};

// Plays each row on its own node, with samples on the way and one at the end. The action must
// still count as running at each sample and be gone on the computed last frame, so both an early
// and a late finish fail.
TEST_F(Actions, ValuesFollowTheirFormulaAndEndOnTheLastFrame) {
    for (const ValueRow& row : valueRows()) {
        SCOPED_TRACE(row.name);
        Node* node = addNode();
        // Must come before runAction, so that the action finds the row's start values when it
        // begins.
        row.setup(*node);
        node->runAction(row.make());
        // Rounds up, so a duration that is not a whole number of frames ends on the next one: 0.07
        // s is 4.2 frames and last is 5.
        const int last = framesFor(row.duration);
        const std::vector<int> probes = {1, last / 4, last / 2, 3 * last / 4, last - 1};
        int frame = 0;
        for (int probe : probes) {
            // Short rows make probes coincide: for last = 5 they are 1, 1, 2, 3 and 4, and the
            // second 1 is skipped.
            if (probe <= frame) continue;
            stepFrames(probe - frame);
            frame = probe;
            // Divides by the real duration, not by last, as the two can differ: on frame 4 of a
            // 0.07 s row t is 4 / 4.2, about 0.952, where 4 / 5 would give 0.8.
            const double t = frame / 60.0 / row.duration;
            EXPECT_NEAR(row.read(*node), row.expected(t), row.tolerance) << "frame " << frame;
            EXPECT_EQ(node->getNumberOfRunningActions(), 1U) << "frame " << frame;
        }
        stepFrames(last - frame);
        // Compares with t = 1 because the last frame can overshoot: 5 / 4.2 is about 1.19. The
        // tight bound suits channels too, since their end values are whole numbers.
        EXPECT_NEAR(row.read(*node), row.expected(1.0), 1e-4) << "last frame " << last;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
        node->removeFromParent();
    }
}

// Asks for equality, not closeness: interpolation can miss the requested end by a rounding error,
// so an absolute action has to deliver the end value itself. The angle is also kept as given:
// RotateTo leaves -47.7, not 312.3.
TEST_F(Actions, AbsoluteActionsLandExactlyOnTheirTarget) {
    // Start and end values chosen so that start + (end - start) is not exactly end in float.
    const struct {
        const char* name;
        std::function<void(Node&)> setup;
        std::function<Action*()> make;
        Read read;
        // A float like the node's property; the double 0.3 would not equal the stored float.
        float end;
    } rows[] = {
        {"MoveTo x", [](Node& n) { n.setPosition(0.1f, 0.7f); },
         [] { return engine::MoveTo::create(0.5f, Vec2(0.3f, -1.9f)); }, kPosX, 0.3f},
        {"MoveTo y", [](Node& n) { n.setPosition(0.1f, 0.7f); },
         [] { return engine::MoveTo::create(0.5f, Vec2(0.3f, -1.9f)); }, kPosY, -1.9f},
        {"JumpTo y", [](Node& n) { n.setPosition(0.1f, 0.7f); },
         [] { return engine::JumpTo::create(0.9f, Vec2(0.3f, 0.35f), 50, 2); }, kPosY, 0.35f},
        {"RotateTo", [](Node& n) { n.setRotation(33.3f); },
         [] { return engine::RotateTo::create(0.9f, -47.7f); }, kRotation, -47.7f},
        {"ScaleTo", [](Node& n) { n.setScale(0.3f); },
         [] { return engine::ScaleTo::create(0.35f, 0.9f, 1.7f); }, kScaleX, 0.9f},
        {"SkewTo", [](Node& n) { n.setSkewX(0.1f); },
         [] { return engine::SkewTo::create(1.7f, 0.35f, 0.0f); }, kSkewX, 0.35f},
        {"FadeTo", [](Node& n) { n.setOpacity(13); }, [] { return engine::FadeTo::create(0.05f, 201); },
         kOpacity, 201.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Node* node = addNode();
        row.setup(*node);
        Action* action = node->runAction(row.make());
        // The duration is read before the first step, while the action is still running. The
        // static_cast relies on the rows making nothing but finite-time actions.
        stepFrames(framesFor(static_cast<engine::FiniteTimeAction*>(action)->getDuration()));
        EXPECT_EQ(static_cast<float>(row.read(*node)), row.end);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
    }
}

// With no duration there is no progress to divide by, so the whole change has to arrive on the
// first step.
TEST_F(Actions, ZeroDurationEndsOnItsFirstStep) {
    Node* node = addNode();
    node->runAction(engine::MoveBy::create(0.0f, Vec2(5, -5)));
    node->runAction(engine::FadeTo::create(0.0f, 40));
    stepFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(5, -5));
    EXPECT_EQ(node->getOpacity(), 40);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
}

// Visibility follows the position inside the current slice. Frame 22 is 7 frames into the second
// slice and hidden; frame 23 is 8 frames in and visible. Frame 60 ends the blink, and from there
// the visibility from before it counts.
TEST_F(Actions, BlinkHidesTheFirstHalfOfEachSliceAndRestoresVisibility) {
    // 4 blinks in 1 s: slices of 15 frames, hidden for the first 7.5 of each.
    const struct {
        // Counted from the start of the blink. Rows must rise, since the loop steps by the
        // difference from the row before.
        int frame;
        bool visible;
    } rows[] = {{1, false},  {7, false}, {8, true},   {14, true},  {16, false}, {22, false}, {23, true},
                {37, false}, {44, true}, {46, false}, {52, false}, {59, true},  {60, true}};
    Node* node = addNode();
    node->runAction(engine::Blink::create(1.0f, 4));
    int frame = 0;
    for (const auto& row : rows) {
        stepFrames(row.frame - frame);
        frame = row.frame;
        EXPECT_EQ(node->isVisible(), row.visible) << "frame " << frame;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);

    // A node hidden before the blink ends hidden; one stopped mid-blink gets its visibility back.
    Node* hidden = addNode();
    // Has to be set before the blink starts, because this is the state the blink must bring back.
    hidden->setVisible(false);
    hidden->runAction(engine::Blink::create(1.5f, 5));
    stepFrames(12);  // second half of the first 18-frame slice
    EXPECT_TRUE(hidden->isVisible());
    stepFrames(90 - 12);
    EXPECT_FALSE(hidden->isVisible());

    Node* stopped = addNode();
    stopped->runAction(engine::Blink::create(1.0f, 3));
    stepFrames(3);
    // 3 blinks in 1 s make slices of 20 frames, so frame 3 is in a hidden half. Without this
    // check, a blink that did not hide the node would pass the last line.
    ASSERT_FALSE(stopped->isVisible());
    stopped->stopAllActions();
    EXPECT_TRUE(stopped->isVisible());
}

// The steps build on each other: hidden, shown, toggled to hidden, then toggled back. Each change
// gets one frame to take effect.
TEST_F(Actions, VisibilityAndPlaceInstantsApplyOnTheirFrame) {
    Node* node = addNode();
    node->runAction(engine::Hide::create());
    stepFrames(1);
    EXPECT_FALSE(node->isVisible());
    node->runAction(engine::Show::create());
    stepFrames(1);
    EXPECT_TRUE(node->isVisible());
    node->runAction(engine::ToggleVisibility::create());
    stepFrames(1);
    EXPECT_FALSE(node->isVisible());
    node->runAction(engine::ToggleVisibility::create());
    node->runAction(engine::Place::create({-12, 34}));
    stepFrames(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(-12, 34));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
}

// Moves have to add their own share each frame; if they wrote an absolute position, the last to
// step would wipe out the others. After 45 frames x is 45 - 10 = 35, and y is the finished 30.
TEST_F(Actions, OverlappingMovesAllApply) {
    Node* node = addNode();
    node->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
    stepFrames(15);
    node->runAction(engine::MoveBy::create(0.5f, Vec2(0, 30)));
    node->runAction(engine::MoveBy::create(1.0f, Vec2(-20, 0)));
    stepFrames(30);  // first at 0.75, second done, third at 0.5
    EXPECT_NEAR(node->getPositionX(), 60 * 0.75 - 20 * 0.5, kGeometryTolerance);
    EXPECT_NEAR(node->getPositionY(), 30, kGeometryTolerance);
    // The game moving the node meanwhile is kept too.
    node->setPosition(node->getPosition() + Vec2(0, 100));
    // The first move ends 15 frames into these 30 and the third on the last of them. The 100 added
    // from outside stays on top of the 30 in y.
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 60 - 20, kGeometryTolerance);
    EXPECT_NEAR(node->getPositionY(), 130, kGeometryTolerance);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
}

// A MoveTo works as a distance from where the node stands when it starts: here 50, 40, 60 and 50.
// These add up while they overlap, so the cover travels the full 200, from 100 to 300.
TEST_F(Actions, OverlappingMoveTosAddUpDeterministically) {
    // A loading bar: each step moves the cover to (x + k * width, y), x taken when the step runs,
    // while the earlier moves still run.
    constexpr float kWidth = 200.0f;
    const struct {
        int frame;
        float share;
        float seconds;
    } steps[] = {{0, 0.25f, 1.5f}, {3, 0.2f, 1.0f}, {40, 0.3f, 1.5f}, {41, 0.25f, 0.5f}};
    const auto run = [&] {
        Node* cover = addNode();
        cover->setPosition(100, 50);
        std::vector<float> track;
        // Long enough for the slowest tail: the third move starts at frame 40 and takes 90, so it
        // is over by frame 130.
        for (int frame = 0; frame < 200; ++frame) {
            for (const auto& s : steps) {
                if (s.frame != frame) continue;
                // Has to be read at this moment, because the target depends on how far the moves
                // still running have come.
                const Vec2 now = cover->getPosition();
                cover->runAction(engine::MoveTo::create(s.seconds, {now.x + s.share * kWidth, now.y}));
            }
            stepFrames(1);
            track.push_back(cover->getPositionX());
            track.push_back(cover->getPositionY());
        }
        cover->removeFromParent();
        return track;
    };
    const std::vector<float> first = run();
    // Exact equality over the whole track: the same frames must give the same values, not just
    // close ones.
    EXPECT_EQ(run(), first);
    // The track alternates x and y, so the last x is second from the end.
    EXPECT_NEAR(first[first.size() - 2], 100 + (0.25 + 0.2 + 0.3 + 0.25) * kWidth, kGeometryTolerance);
    EXPECT_FLOAT_EQ(first.back(), 50.0f);
}

// Only frames spent in the running scene count: 15 + 14 + 1 make up the 30 frames of the 0.5 s
// move.
TEST_F(Actions, ActionsWaitUntilTheNodeRuns) {
    // Held here because no parent owns the node before the first addChild, nor between its removal
    // and the second.
    engine::RefPtr<Node> node(Node::create());
    node->runAction(engine::MoveBy::create(0.5f, Vec2(30, 0)));
    stepFrames(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1U);

    m_root->addChild(node.get());
    stepFrames(15);
    EXPECT_NEAR(node->getPositionX(), 15, kGeometryTolerance);

    // Leaving the scene without clean-up pauses; coming back resumes where it was.
    node->removeFromParentAndCleanup(false);
    // More than the 15 frames the move still needs, so it would finish here if it were not paused.
    stepFrames(20);
    EXPECT_NEAR(node->getPositionX(), 15, kGeometryTolerance);
    m_root->addChild(node.get());
    // Frame 29 of 30 puts x at about 29; the next one lands on 30.
    stepFrames(14);
    EXPECT_LT(node->getPositionX(), 30.0f);
    stepFrames(1);
    EXPECT_EQ(node->getPositionX(), 30.0f);
}

TEST_F(Actions, TaggedActionsAreFoundStoppedAndReplaced) {
    constexpr int kMoveTag = 7;
    constexpr int kPressTag = 5;
    Node* node = addNode();
    Action* move = engine::MoveBy::create(1.0f, Vec2(60, 0));
    move->setTag(kMoveTag);
    node->runAction(move);
    node->runAction(engine::RotateBy::create(1.0f, 90));
    EXPECT_EQ(node->getActionByTag(kMoveTag), move);
    EXPECT_EQ(node->getActionByTag(kPressTag), nullptr);

    stepFrames(30);
    // Half of the move is done, so x stays at 30 while the untagged rotation goes on to its full
    // 90 degrees.
    node->stopActionByTag(kMoveTag);
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30, kGeometryTolerance);
    EXPECT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(node->getActionByTag(kMoveTag), nullptr);

    // A button press: the release scale replaces the press scale still running.
    engine::runTaggedAction(node, engine::ScaleTo::create(0.07f, 1.0f / 1.1f), kPressTag);
    stepFrames(2);
    // After 2 of 4.2 frames this is about 0.957, partway to 1 / 1.1.
    const float pressed = node->getScale();
    EXPECT_LT(pressed, 1.0f);
    Action* release = engine::runTaggedAction(node, engine::ScaleBy::create(0.07f, 1.1f), kPressTag);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1U);
    EXPECT_EQ(node->getActionByTag(kPressTag), release);
    stepFrames(5);
    // ScaleBy starts from where the press was cut off, so the end is about 0.957 * 1.1 = 1.052,
    // not 1.
    EXPECT_FLOAT_EQ(node->getScale(), pressed * 1.1f);
}

// The orbit's values live in the action and are read from there. 0.7 s is 42 frames, so at frame
// 21 the angle is half of 360 and the radius is 1 + 100 / 2 = 51.
TEST_F(Actions, OrbitCameraEndsOnTimeAndLeavesTheNodeAlone) {
    Node* node = addNode();
    node->setPosition(40, 50);
    node->setScale(1.5f);
    auto* orbit = engine::OrbitCamera::create(0.7f, 1, 100, 0, 360, 0, 0);
    node->runAction(orbit);
    stepFrames(21);
    EXPECT_NEAR(orbit->getCurrentAngleZ(), 180, kGeometryTolerance);
    EXPECT_NEAR(orbit->getCurrentRadius(), 51, kGeometryTolerance);
    EXPECT_EQ(orbit->getCurrentAngleX(), 0.0f);
    // Frame 41 must still be running and frame 42 must not. The orbit pointer is not used from
    // here on, as the action may be freed when it ends.
    stepFrames(20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1U);
    stepFrames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
    EXPECT_EQ(node->getPosition(), Vec2(40, 50));
    EXPECT_EQ(node->getScale(), 1.5f);
    EXPECT_EQ(node->getRotation(), 0.0f);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(Actions, CloneRunsLikeTheOriginal) {
    int calls = 0;
    // A template that never runs itself; the RefPtr keeps it alive while it is cloned.
    engine::RefPtr<engine::FiniteTimeAction> original(engine::Sequence::create(
        engine::JumpBy::create(0.5f, Vec2(30, 0), 20, 2),
        engine::CallFuncN::create([&calls](Node*) { ++calls; }), engine::TintTo::create(0.25f, 10, 20, 30)));
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(original->clone());
    b->runAction(original->clone());
    // The jump and the tint take 45 frames together, so 50 run past the end. Comparing on each
    // frame catches clones that differ on the way but end alike.
    for (int frame = 0; frame < 50; ++frame) {
        stepFrames(1);
        ASSERT_EQ(a->getPosition(), b->getPosition()) << "frame " << frame;
        ASSERT_EQ(a->getColor(), b->getColor()) << "frame " << frame;
    }
    // One call for each clone: both callbacks hold the same counter by reference.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(a->getPosition(), Vec2(30, 0));
    EXPECT_EQ(a->getColor(), (engine::Color3B{10, 20, 30}));
}

// Bad numbers are replaced, not refused: the move with duration -1 still adds its 5 and the jump
// with count -2 its 10, which gives x = 15, and opacity 300 ends at 255.
TEST_F(Actions, BadValuesFallBackWithOneWarning) {
    // Has to exist before the actions are created, so that it catches warnings from creating them
    // as well as from running them.
    testing_support::LogCapture log;
    Node* node = addNode();
    // Starting from 0 makes the final 255 proof that the fade ran.
    node->setOpacity(0);
    node->runAction(engine::MoveBy::create(-1.0f, Vec2(5, 0)));
    node->runAction(engine::FadeTo::create(0.1f, 300));
    node->runAction(engine::JumpBy::create(0.5f, Vec2(10, 0), 40, -2));
    stepFrames(framesFor(0.5));
    EXPECT_EQ(node->getPositionX(), 15.0f);
    EXPECT_EQ(node->getPositionY(), 0.0f);  // no hops: a straight move
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(log.count("duration -1"), 1);
    EXPECT_EQ(log.count("opacity 300"), 1);
    EXPECT_EQ(log.count("jump count -2"), 1);

    // A wrapper with no inner action has nothing to run, so create returns null and logs one
    // warning for each of the three calls.
    EXPECT_EQ(engine::Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(engine::RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(engine::EaseIn::create(nullptr, 2.0f), nullptr);
    EXPECT_EQ(log.count("null action"), 3);
}
