/*
 * Checks how actions are combined: in a row, side by side, repeated, sped up, and removed or
 * replaced while they run. Each test puts actions on a node, steps a counted number of frames and
 * compares the node, the call-backs and the number of running actions. A frame lasts 1/60 s, so
 * 0.5 s are 30 frames. Many tests stop one frame before an end and then step once more, which pins
 * the end to its exact frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/Actions.h>

#include "engine/ActionFixture.h"
#include "support/TestSupport.h"

using engine::CallFunc;
using engine::CallFuncN;
using engine::DelayTime;
using engine::MoveBy;
using engine::Node;
using engine::Repeat;
using engine::RepeatForever;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

namespace {

// Reports its own destruction, so a test can see the node was freed.
class ProbeNode final : public Node {
public:
    ProbeNode() = default;
    ~ProbeNode() override {
        // The pointer stays null until init(bool*) has run, so a node destroyed before that
        // reports nothing. The flag must outlive the node.
        if (m_destroyed) *m_destroyed = true;
    }
    using Node::init;
    // This overload would hide the ones of Node, which the using declaration above keeps visible.
    bool init(bool* destroyed) {
        m_destroyed = destroyed;
        return Node::init();
    }

private:
    bool* m_destroyed = nullptr;
};

}  // namespace

class ActionComposite : public ActionFixture {};

TEST_F(ActionComposite, SequenceEndsEachStepOnItsFrame) {
    Node* node = addNode();
    node->runAction(Sequence::create(MoveBy::create(0.5f, {60, 0}), engine::FadeOut::create(0.25f)));
    stepFrames(29);
    EXPECT_LT(node->getPositionX(), 60.0f);
    stepFrames(1);  // 0.5 s at 60 fps
    // The comparison is exact on purpose: the last frame of a step must land on the target itself,
    // with no rounding left over.
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    // The fade takes 15 frames and begins where the move ended, so frame 44 still shows something
    // and frame 45 nothing.
    stepFrames(14);
    EXPECT_GT(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1U);
    stepFrames(1);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
}

TEST_F(ActionComposite, SequenceStepsTakeStartValuesWhenTheirTurnComes) {
    Node* node = addNode();
    node->runAction(
        Sequence::create(engine::MoveTo::create(0.5f, {100, 0}), engine::ScaleTo::create(0.5f, 3.0f),
                         engine::MoveBy::create(0.5f, {0, -40}), engine::ScaleBy::create(0.5f, 0.5f)));
    // The scale is changed while the move runs. At frame 45 the scale step is halfway from 2 to 3,
    // so 2.5; a start value taken at creation would give 2.
    node->setScale(2.0f);  // before the scale step starts: it scales from here
    stepFrames(45);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_NEAR(node->getScale(), 2.0f + (3.0f - 2.0f) * 0.5f, 1e-4f);
    stepFrames(30);
    EXPECT_NEAR(node->getPositionY(), -40 * 0.5f, 1e-3f);
    // Frame 120 ends the last step, which multiplies the scale reached before it: 3 * 0.5 = 1.5.
    stepFrames(45);
    EXPECT_EQ(node->getPosition(), Vec2(100, -40));
    EXPECT_EQ(node->getScale(), 1.5f);
}

TEST_F(ActionComposite, InstantStepsRunOnTheFrameTheyAreReached) {
    std::vector<std::string> calls;
    Node* node = addNode();
    node->runAction(Sequence::create({
        CallFunc::create([&] { calls.push_back("start"); }),
        DelayTime::create(0.5f),
        CallFunc::create([&] { calls.push_back("half"); }),
        engine::Hide::create(),
        CallFunc::create([&] { calls.push_back("hidden"); }),
        DelayTime::create(0.25f),
        engine::Show::create(),
    }));
    stepFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    stepFrames(28);
    EXPECT_EQ(calls.size(), 1U);
    // Frame 30 ends the delay. The call, the hiding and the second call take no time, so all three
    // happen within this one frame.
    stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "half", "hidden"}));
    EXPECT_FALSE(node->isVisible());
    stepFrames(15);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
    // More frames after the end show that no call-back runs a second time.
    stepFrames(30);
    EXPECT_EQ(calls.size(), 3U);
}

TEST_F(ActionComposite, CallbacksRunOnceWithTheNodeAndCapturedData) {
    struct Record {
        Node* node = nullptr;
        int calls = 0;
        std::string label;
    };
    Record seen;
    Node* node = addNode();
    const std::string label = "coin 12";
    // The label is captured by value and so travels with the call-back, while the record is
    // captured by reference and must live until the frames have run.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&seen, label](Node* target) {
                                         seen.node = target;
                                         ++seen.calls;
                                         seen.label = label;
                                     })));
    node->runAction(CallFuncN::create([&seen](Node*) { ++seen.calls; }));
    stepFrames(60);
    EXPECT_EQ(seen.node, node);
    // One call comes from the sequence and one from the call-back that runs without a delay.
    EXPECT_EQ(seen.calls, 2);
    EXPECT_EQ(seen.label, "coin 12");
}

TEST_F(ActionComposite, SpawnLastsAsLongAsItsLongestPart) {
    int calls = 0;
    Node* node = addNode();
    auto* spawn = Spawn::create(MoveBy::create(0.5f, {60, 0}), engine::FadeOut::create(1.0f),
                                CallFunc::create([&calls] { ++calls; }));
    EXPECT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    stepFrames(30);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    // Opacity is a whole number, so half of 255 may be off by the rounding of 0.5.
    EXPECT_NEAR(node->getOpacity(), 255 * 0.5, 0.5 + 1e-3);
    node->setPositionX(10);  // the finished move no longer touches the node
    stepFrames(29);
    EXPECT_EQ(node->getPositionX(), 10.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1U);
    stepFrames(1);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionComposite, TwoSequencesOnOneNodeRunTogether) {
    // A reward copy: one sequence jumps, the other fades, both after the same delay.
    Node* node = addNode();
    node->runAction(
        Sequence::create(DelayTime::create(0.25f), engine::JumpTo::create(1.0f, {80, 40}, 60, 1)));
    node->runAction(Sequence::create(DelayTime::create(0.25f), engine::FadeTo::create(1.2f, 0)));
    // The jump is at its middle here: 40 across, and 20 of the rise plus the full height of 60
    // upwards. The fade has used 0.5 s of its 1.2 s.
    stepFrames(15 + 30);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20 + 60, 1e-3);
    EXPECT_NEAR(node->getOpacity(), 255 * (1 - 0.5 / 1.2), 0.5 + 1e-3);
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(80, 40));
    // Frame 87 is 1.45 s, the delay of 0.25 s plus the fade of 1.2 s, so the fade outlasts the
    // jump by 12 frames.
    stepFrames(12);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionComposite, RepeatRestartsItsActionEachTime) {
    Node* node = addNode();
    // Each round doubles the scale the round before left behind, hence 2, 4 and 8 and not 2 three
    // times.
    node->runAction(Repeat::create(engine::ScaleBy::create(0.25f, 2.0f), 3));
    const struct {
        int frame;
        float scale;
    } rows[] = {{15, 2.0f}, {30, 4.0f}, {45, 8.0f}};
    int frame = 0;
    for (const auto& row : rows) {
        stepFrames(row.frame - frame);
        frame = row.frame;
        EXPECT_EQ(node->getScale(), row.scale) << "frame " << frame;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
    stepFrames(30);
    EXPECT_EQ(node->getScale(), 8.0f);
}

TEST_F(ActionComposite, RepeatCountsRounds) {
    // Rounds without length do not wait for a frame each: five bare call-backs all run on the
    // first frame. Zero rounds also end on the first frame, without a call.
    const struct {
        const char* name;
        int times;
        float delay;  // 0: the repeated action is a bare call-back
        int framesToEnd;
    } rows[] = {
        {"call-back, delay", 3, 0.25f, 45},
        {"instant call-back", 5, 0.0f, 1},
        {"no rounds", 0, 0.25f, 1},
        {"one round", 1, 0.5f, 30},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int calls = 0;
        Node* node = addNode();
        engine::FiniteTimeAction* round = CallFunc::create([&calls] { ++calls; });
        if (row.delay > 0.0f) round = Sequence::create(round, DelayTime::create(row.delay));
        node->runAction(Repeat::create(round, row.times));
        // For the rows that end on the first frame this steps nothing, so the check for a running
        // action is left out there.
        stepFrames(row.framesToEnd - 1);
        if (row.framesToEnd > 1) {
            EXPECT_EQ(node->getNumberOfRunningActions(), 1U);
        }
        stepFrames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
        EXPECT_EQ(calls, row.times);
        stepFrames(30);
        EXPECT_EQ(calls, row.times);
        node->removeFromParent();
    }
}

TEST_F(ActionComposite, RepeatCallsARoundOnTheFrameItBegins) {
    std::vector<int> callFrames;
    int frame = 0;
    Node* node = addNode();
    node->runAction(Repeat::create(
        Sequence::create(CallFunc::create([&] { callFrames.push_back(frame); }), DelayTime::create(0.25f)),
        3));
    // The loop counts in the variable the call-back refers to, so each entry is the frame being
    // stepped. Round two begins when 0.25 s are reached, on frame 15 itself and not on the frame
    // after.
    for (frame = 1; frame <= 60; ++frame) stepFrames(1);
    EXPECT_EQ(callFrames, (std::vector<int>{1, 15, 30}));
}

TEST_F(ActionComposite, RepeatForeverNeverEnds) {
    Node* glow = addNode();
    glow->runAction(RepeatForever::create(engine::RotateBy::create(4.0f, -360.0f)));
    Node* pulse = addNode();
    pulse->runAction(RepeatForever::create(Sequence::create(engine::ScaleTo::create(0.9f, 2.65f, 2.4f),
                                                            engine::ScaleTo::create(0.9f, 2.4f, 2.65f))));
    int ticks = 0;
    Node* ticker = addNode();
    ticker->runAction(RepeatForever::create(CallFunc::create([&ticks] { ++ticks; })));

    // One turn of 4 s takes 240 frames. The angle goes on adding up over the rounds and is not
    // brought back to 0 after a full turn.
    stepFrames(240);
    EXPECT_EQ(glow->getRotation(), -360.0f);
    stepFrames(240);
    EXPECT_EQ(glow->getRotation(), -720.0f);
    stepFrames(30);
    EXPECT_NEAR(glow->getRotation(), -720 - 45, 1e-3);
    EXPECT_EQ(glow->getNumberOfRunningActions(), 1U);
    // 8.5 s = four rounds of 1.8 s, then 0.4 s into the second scale (2.65 back to 2.4).
    EXPECT_NEAR(pulse->getScaleX(), 2.65 - 0.25 * (8.5 - 4 * 1.8 - 0.9) / 0.9, 1e-3);
    EXPECT_EQ(pulse->getNumberOfRunningActions(), 1U);
    // A zero-length action runs once a frame.
    EXPECT_EQ(ticks, 510);
}

TEST_F(ActionComposite, SpeedScalesTime) {
    Node* node = addNode();
    // At double speed the move of 1 s takes 30 frames, so half the way is done after 15.
    node->runAction(engine::Speed::create(MoveBy::create(1.0f, {60, 0}), 2.0f));
    stepFrames(15);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    stepFrames(15);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
}

TEST_F(ActionComposite, RemoveSelfFreesTheNodeAtTheEndOfTheSequence) {
    bool destroyed = false;
    auto* node = engine::createAutoreleased<ProbeNode>(&destroyed);
    m_root->addChild(node);
    int calls = 0;
    node->runAction(Sequence::create(MoveBy::create(0.5f, {5, 10}), engine::RemoveSelf::create(),
                                     CallFunc::create([&calls] { ++calls; })));
    // A second action that would run for 2 s, to show that removing the node also ends what runs
    // beside the sequence.
    node->runAction(engine::FadeOut::create(2.0f));
    stepFrames(29);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(m_root->getChildrenCount(), 1U);
    stepFrames(1);
    // From here on the node pointer is dangling, so only the flag, the root and the action manager
    // may be asked.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(m_root->getChildrenCount(), 0U);
    EXPECT_EQ(calls, 0);  // clean-up stopped the rest of the sequence
    EXPECT_EQ(engine::Director::getInstance().getActionManager().getNumberOfRunningActions(), 0U);
    // Stepping on after the node is gone lets a reference left in the action manager show itself.
    stepFrames(5);
}

TEST_F(ActionComposite, RemoveSelfInsideSpawnAndRepeatForeverIsSafe) {
    bool spawnDestroyed = false;
    auto* a = engine::createAutoreleased<ProbeNode>(&spawnDestroyed);
    m_root->addChild(a);
    // The node goes at 0.25 s, from inside a sequence nested in the spawn, while the fade and the
    // move still have time left.
    a->runAction(Spawn::create(engine::FadeOut::create(0.5f),
                               Sequence::create(DelayTime::create(0.25f), engine::RemoveSelf::create()),
                               MoveBy::create(1.0f, {10, 0})));
    bool foreverDestroyed = false;
    auto* b = engine::createAutoreleased<ProbeNode>(&foreverDestroyed);
    m_root->addChild(b);
    b->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), engine::RemoveSelf::create())));
    // The repeated sequence removes its node in the first round, at frame 6. Nine more frames
    // reach 15, where the other node goes.
    stepFrames(6);
    EXPECT_TRUE(foreverDestroyed);
    stepFrames(9);
    EXPECT_TRUE(spawnDestroyed);
    EXPECT_EQ(m_root->getChildrenCount(), 0U);
}

TEST_F(ActionComposite, CallbackMayStopItsOwnSequence) {
    Node* node = addNode();
    int after = 0;
    node->runAction(Sequence::create(DelayTime::create(0.1f),
                                     CallFuncN::create([](Node* n) { n->stopAllActions(); }),
                                     CallFunc::create([&after] { ++after; }), MoveBy::create(0.5f, {10, 0})));
    // 60 frames would be enough for the delay and the move, so a node still at 0 means the steps
    // after the stop never ran.
    stepFrames(60);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
}

TEST_F(ActionComposite, CallbackMayStartNewActions) {
    Node* node = addNode();
    node->runAction(Sequence::create(MoveBy::create(0.25f, {10, 0}), CallFuncN::create([](Node* n) {
                                         // The call-back first stops the sequence it belongs to,
                                         // then adds a new move. That move must survive the end of
                                         // the old action, and it makes no progress on the frame
                                         // it was added: the node is still at (10, 0) after frame
                                         // 15.
                                         n->stopAllActions();
                                         n->runAction(MoveBy::create(0.25f, {0, 10}));
                                     })));
    stepFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1U);
    stepFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
}

TEST_F(ActionComposite, NullPartsAreSkippedWithAWarning) {
    // The capture has to exist before the sequence is created, or a warning given there would be
    // lost.
    testing_support::LogCapture log;
    Node* node = addNode();
    // The null in the middle does not end the list: the move after it is kept, and both together
    // bring the node to 20.
    auto* sequence =
        Sequence::create(MoveBy::create(0.25f, {10, 0}), nullptr, MoveBy::create(0.25f, {10, 0}));
    EXPECT_EQ(sequence->getActionCount(), 2U);
    node->runAction(sequence);
    // A spawn without parts must end by itself and not stay among the running actions.
    node->runAction(Spawn::create(std::vector<engine::FiniteTimeAction*>{}));
    stepFrames(30);
    EXPECT_EQ(node->getPositionX(), 20.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
    EXPECT_EQ(log.count("null action skipped"), 1);
}
