/*
 * Checks the easing wrappers, which change the pace of an action but not its length or its end.
 * The main test runs a table of wrappers on the same move and compares the position at three
 * moments with the formula of the curve. The other two ease a whole sequence and try a rate of 0.
 * Time is counted in frames of 1/60 s, so each action of 1 s ends on frame 60.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

#include <engine/Actions.h>

#include "engine/ActionFixture.h"
#include "support/TestSupport.h"

using engine::ActionInterval;
using engine::MoveBy;
using engine::Node;

namespace {

constexpr double kPi = std::numbers::pi;
// With a distance of 100 the position reads as the percentage of the way done.
constexpr float kDistance = 100.0f;

}  // namespace

class ActionEase : public ActionFixture {};

TEST_F(ActionEase, CurvesMatchTheirFormulas) {
    using Wrap = std::function<ActionInterval*(ActionInterval*)>;
    using Curve = std::function<double(double t)>;
    // Each half is the power curve squeezed into half the time, the second one mirrored. With rate
    // 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875. The rate is captured by value because the
    // inner function outlives this call.
    const auto inOut = [](double rate) {
        return [rate](double t) {
            return t < 0.5 ? 0.5 * std::pow(2 * t, rate) : 1 - 0.5 * std::pow(2 * (1 - t), rate);
        };
    };
    // A rate of r means t to the power of r when easing in and of 1 / r when easing out, so rate 1
    // leaves the pace even.
    const struct {
        const char* name;
        Wrap wrap;
        Curve curve;
    } rows[] = {
        {"in 2", [](ActionInterval* a) { return engine::EaseIn::create(a, 2.0f); },
         [](double t) { return std::pow(t, 2.0); }},
        {"in 1.15", [](ActionInterval* a) { return engine::EaseIn::create(a, 1.15f); },
         [](double t) { return std::pow(t, 1.15); }},
        {"out 1.1", [](ActionInterval* a) { return engine::EaseOut::create(a, 1.1f); },
         [](double t) { return std::pow(t, 1 / 1.1); }},
        {"out 1.86", [](ActionInterval* a) { return engine::EaseOut::create(a, 1.86f); },
         [](double t) { return std::pow(t, 1 / 1.86); }},
        {"out 1", [](ActionInterval* a) { return engine::EaseOut::create(a, 1.0f); },
         [](double t) { return t; }},
        {"in-out 2", [](ActionInterval* a) { return engine::EaseInOut::create(a, 2.0f); }, inOut(2.0)},
        {"in-out 1.5", [](ActionInterval* a) { return engine::EaseInOut::create(a, 1.5f); }, inOut(1.5)},
        {"sine in", [](ActionInterval* a) { return engine::EaseSineIn::create(a); },
         [](double t) { return 1 - std::cos(t * kPi / 2); }},
        {"sine out", [](ActionInterval* a) { return engine::EaseSineOut::create(a); },
         [](double t) { return std::sin(t * kPi / 2); }},
        {"sine in-out", [](ActionInterval* a) { return engine::EaseSineInOut::create(a); },
         [](double t) { return 0.5 * (1 - std::cos(t * kPi)); }},
        {"back out", [](ActionInterval* a) { return engine::EaseBackOut::create(a); },
         [](double t) {
             // This constant sets how far the curve overshoots. At t = 0.5 the result is about
             // 1.088, so the node is near 108.8 before it comes back to 100.
             const double s = 1.70158;
             const double u = t - 1;
             return u * u * ((s + 1) * u + s) + 1;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Node* node = addNode();
        node->runAction(row.wrap(MoveBy::create(1.0f, {kDistance, 0})));
        for (const int frame : {15, 30, 45}) {
            stepFrames(15);
            EXPECT_NEAR(node->getPositionX(), kDistance * row.curve(frame / 60.0), 1e-3) << "frame " << frame;
        }
        stepFrames(14);
        // Frame 59 is judged by the running action and not by the position, since the back curve
        // comes to its target from beyond it.
        EXPECT_EQ(node->getNumberOfRunningActions(), 1U);
        stepFrames(1);
        EXPECT_EQ(node->getPositionX(), kDistance);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
        node->removeFromParent();
    }
}

TEST_F(ActionEase, EasedSequenceStillRunsEveryStep) {
    int calls = 0;
    Node* node = addNode();
    node->runAction(
        engine::EaseInOut::create(engine::Sequence::create(engine::SkewTo::create(0.5f, 6.0f, 0.0f),
                                                           engine::CallFunc::create([&] { ++calls; }),
                                                           engine::SkewTo::create(0.5f, -6.0f, 0.0f)),
                                  2.0f));
    stepFrames(15);  // eased 0.125 of the whole: a quarter into the first skew
    EXPECT_NEAR(node->getSkewX(), 6 * 0.25, 1e-3);
    // At half time the curve gives exactly 0.5, the border between the two skews, so the first is
    // complete and the call-back between them has run.
    stepFrames(15);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getSkewX(), 6.0f);
    stepFrames(30);
    EXPECT_EQ(node->getSkewX(), -6.0f);
    // The second half must not run the call-back again.
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionEase, RateThatIsNotPositiveMeansNoEasing) {
    testing_support::LogCapture log;
    Node* node = addNode();
    // With a rate of 0 the power would be 1 for every t above 0 and the move would jump to its
    // end. The rate is replaced by 1, so a quarter of the time gives a quarter of the way.
    auto* ease = engine::EaseIn::create(MoveBy::create(1.0f, {kDistance, 0}), 0.0f);
    EXPECT_EQ(ease->getRate(), 1.0f);
    node->runAction(ease);
    stepFrames(15);
    EXPECT_NEAR(node->getPositionX(), kDistance * 0.25, 1e-3);
    EXPECT_EQ(log.count("ease rate 0"), 1);
}
