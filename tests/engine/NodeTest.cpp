/*
 * Exercises the basic behaviour of a node: child order and lookup, removal with and without
 * clean-up, scheduled callbacks and actions, reference counts, cascading colour and opacity,
 * transforms and per-node records. The scene tests advance the director by hand in frames of 1/60
 * s, so ticks and the draining of the pool happen only when a test asks for them. The tests
 * outside the fixture need no running scene and reset the director at both ends, which also drains
 * the nodes they made.
 */
#include <engine/Node.h>

#include <engine/Director.h>
#include <engine/Scene.h>

#include "support/SceneProbe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;
using testing_support::CountingAction;

// Delays turn into whole frames: 0.1 s is 6 of them and 0.25 s is 15.
constexpr float kFrame = 1.0f / 60.0f;

class NodeInScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is shared by the whole process, so state from an earlier test is cleared
        // before the scene is made.
        engine::Director::reset();
        scene = engine::Scene::create();
        director.runWithScene(scene);
        // One frame passes before the test body, so its nodes join a scene that already runs.
        director.step(kFrame);
    }
    void TearDown() override { engine::Director::reset(); }

    void stepFrames(int count) {
        for (int i = 0; i < count; ++i) director.step(kFrame);
    }
    static Node* named(const std::string& name) {
        Node* node = Node::create();
        node->setName(name);
        return node;
    }
    // Turns the child list into names in draw order, so a whole order can be compared in one
    // check.
    static std::vector<std::string> order(const Node* parent) {
        std::vector<std::string> names;
        for (const Node* child : parent->getChildren()) names.push_back(child->getName());
        return names;
    }

    // Bound when the fixture is constructed, before `SetUp` calls `reset`, so it relies on `reset`
    // keeping the same director object.
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(NodeInScene, ChildrenKeepZOrderAndArrivalOrder) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), 0);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), -2);
    parent->addChild(named("e"), 0);
    // Lower z comes first and equal z keeps the order of arrival: d at -2, b and e at 0, a and c
    // at 1.
    EXPECT_EQ(order(parent), (Names{"d", "b", "e", "a", "c"}));

    // Reordering to the same z moves a node behind its equals; others keep their order.
    parent->reorderChild(parent->getChildByName("a"), 1);
    EXPECT_EQ(order(parent), (Names{"d", "b", "e", "c", "a"}));
    parent->getChildByName("d")->setLocalZOrder(3);
    EXPECT_EQ(order(parent), (Names{"b", "e", "c", "a", "d"}));
    EXPECT_EQ(parent->getChildByName("d")->getLocalZOrder(), 3);
}

TEST_F(NodeInScene, RemovingAndReorderingAmongManyChildrenKeepsTheRestInDrawOrder) {
    // Children found by halves in draw order: every z mixed with arrivals, removals and
    // reorders in a scrambled order, checked against a plain list after each step.
    Node* parent = Node::create();
    // Parent of a node that `parent` will be asked to remove, to show that a wrong request leaves
    // both lists alone.
    Node* other = Node::create();
    std::vector<std::pair<int, std::string>> byZ;  // (z, name) in draw order
    for (int i = 0; i < 60; ++i) {
        const std::string name = std::to_string(i);
        // Spreads z over -2 to 2 out of order: the first children get -2, 0, 2, -1 and 1.
        const int z = (i * 7) % 5 - 2;
        parent->addChild(named(name), z);
        // `upper_bound` gives the place behind the last entry of equal z, which is the rule of
        // arrival order the node has to follow.
        const auto at = std::upper_bound(byZ.begin(), byZ.end(), z,
                                         [](int value, const auto& entry) { return value < entry.first; });
        byZ.insert(at, {z, name});
    }
    const auto expected = [&byZ] {
        Names names;
        for (const auto& entry : byZ) names.push_back(entry.second);
        return names;
    };
    ASSERT_EQ(order(parent), expected());
    Node* stranger = named("stranger");
    other->addChild(stranger);
    parent->removeChild(stranger);  // not its child: nothing changes on either side
    EXPECT_EQ(stranger->getParent(), other);
    EXPECT_EQ(order(parent), expected());
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // 37 and 60 share no factor, so the 40 steps name 40 different children, starting 0, 37,
        // 14, 51.
        const std::string name = std::to_string((step * 37) % 60);
        Node* child = parent->getChildByName(name);
        const auto entry = std::find_if(byZ.begin(), byZ.end(), [&name](const auto& e) { return e.second == name; });
        if (child == nullptr) {
            EXPECT_EQ(entry, byZ.end());
            continue;
        }
        // Read before the erase, which invalidates `entry`. The new place is then searched in the
        // list without the moved child, so it lands behind its new equals.
        const int z = entry->first;
        byZ.erase(entry);
        if (step % 3 == 0) {
            // Moves z up by one and wraps 2 round to -2; for example 0 gives 3 % 5 - 2 = 1. `z +
            // 3` is at least 1, so the remainder is never negative.
            const int to = (z + 3) % 5 - 2;
            parent->reorderChild(child, to);
            const auto at = std::upper_bound(byZ.begin(), byZ.end(), to,
                                             [](int value, const auto& e) { return value < e.first; });
            byZ.insert(at, {to, name});
        } else {
            child->removeFromParentAndCleanup(true);
        }
        EXPECT_EQ(order(parent), expected());
    }
}

TEST_F(NodeInScene, ChildrenAreFoundByTagAndNameAndRemovedTogether) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* first = named("twin");
    first->setTag(7);
    Node* second = named("twin");
    second->setTag(7);
    Node* untagged = named("plain");
    parent->addChild(first);
    parent->addChild(second);
    parent->addChild(untagged, 0, 9);            // the tag given with the child
    EXPECT_EQ(parent->getChildByTag(7), first);  // equals: the first in draw order
    EXPECT_EQ(parent->getChildByName("twin"), first);
    EXPECT_EQ(parent->getChildByTag(9), untagged);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("none"), nullptr);

    // Takes away only the first match, so the second twin is then found under the same tag.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), second);
    parent->removeChildByName("twin");
    EXPECT_EQ(parent->getChildByName("twin"), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1U);

    const struct {
        const char* name;
        bool cleanup;
        int ticksAfterReturn;
    } rows[] = {{"with clean-up", true, 0}, {"without clean-up", false, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Node* child = Node::create();
        // Without this reference the removal or the end of the frame would free the child before
        // it is added again.
        child->retain();
        parent->addChild(child);
        int ticks = 0;
        child->schedule([&](float) { ++ticks; }, "tick");
        stepFrames(1);
        ASSERT_EQ(ticks, 1);
        parent->removeAllChildrenWithCleanup(row.cleanup);
        EXPECT_EQ(parent->getChildrenCount(), 0U);
        EXPECT_EQ(child->getParent(), nullptr);
        EXPECT_FALSE(child->isRunning());
        stepFrames(2);
        // Off the scene the callback stays silent in both rows. The difference shows only after
        // the return: clean-up has dropped the callback, otherwise it ticks for both frames.
        EXPECT_EQ(ticks, 1);
        parent->addChild(child);
        stepFrames(2);
        EXPECT_EQ(ticks, 1 + row.ticksAfterReturn);
        child->removeFromParent();
        child->release();
    }
}

TEST_F(NodeInScene, BadChildrenAreRefused) {
    testing_support::LogCapture log;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Each of these four calls must be refused with one log line containing "ignored", which is
    // where the count of 4 comes from.
    child->addChild(parent);         // a cycle
    parent->addChild(parent);        // itself
    // The refusal has to come before the name is applied, so the child still has its empty name.
    scene->addChild(child, 0, "x");  // already has a parent: keeps its name
    parent->addChild(nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1U);
    EXPECT_EQ(child->getChildrenCount(), 0U);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(child->getName(), "");
    EXPECT_EQ(log.count("ignored"), 4);
}

TEST_F(NodeInScene, RemovalWithCleanupStopsCallbacksWithoutKeepsThem) {
    const struct {
        const char* name;
        bool cleanup;
        int ticksAfterReturn;
    } rows[] = {{"with clean-up", true, 0}, {"without clean-up", false, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Node* node = Node::create();
        node->retain();
        scene->addChild(node);
        int ticks = 0;
        node->schedule([&](float) { ++ticks; }, "tick");
        // `runAction` hands back the base type, so the cast is needed to read `steps`.
        auto* action = static_cast<CountingAction*>(node->runAction(CountingAction::create()));
        // Clean-up makes the node drop the action, but its step count is still read after that.
        action->retain();
        stepFrames(2);
        ASSERT_EQ(ticks, 2);
        ASSERT_EQ(action->steps, 2);

        node->removeFromParentAndCleanup(row.cleanup);
        stepFrames(2);
        EXPECT_EQ(ticks, 2);  // off the scene nothing runs either way
        // Clean-up removes the callback and the action themselves; without it both remain
        // registered and merely wait.
        EXPECT_EQ(node->isScheduled("tick"), !row.cleanup);
        EXPECT_EQ(node->getNumberOfRunningActions(), row.cleanup ? 0U : 1U);

        scene->addChild(node);
        stepFrames(3);
        EXPECT_EQ(ticks, 2 + row.ticksAfterReturn);
        EXPECT_EQ(action->steps, 2 + row.ticksAfterReturn);
        node->removeFromParent();
        node->release();
        action->release();
    }
}

TEST_F(NodeInScene, ExplicitPauseHoldsForLaterCallbacksAndActions) {
    Node* node = Node::create();
    scene->addChild(node);
    node->pause();
    // Emptying the node after the pause means the paused state cannot rest on entries that already
    // existed. Whatever is added next must start paused as well.
    node->unscheduleAllCallbacks();
    node->stopAllActions();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    auto* action = static_cast<CountingAction*>(node->runAction(CountingAction::create()));
    stepFrames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(action->steps, 0);
    node->resume();
    stepFrames(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(action->steps, 1);
}

TEST_F(NodeInScene, CallbacksWaitUntilTheNodeRuns) {
    Node* node = Node::create();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick", 0.1f);
    // The node has no parent during the next 12 frames, and the pool would free it after the
    // first.
    node->retain();
    stepFrames(12);
    EXPECT_EQ(ticks, 0);
    scene->addChild(node);
    stepFrames(12);
    // Twelve frames on the scene are 0.2 s, or two intervals of 0.1 s. Had the time before
    // entering counted too, 24 frames would have given four ticks.
    EXPECT_EQ(ticks, 2);
    node->release();
}

TEST_F(NodeInScene, OneShotCallbackFiresOnceAfterItsDelay) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<int> fired;
    // Captured by reference, so each callback records the frame in which it fires. The "soon"
    // callback stores it negated to tell the two apart in one list.
    int frame = 0;
    node->scheduleOnce([&](float) { fired.push_back(frame); }, 0.25f, "once");
    node->scheduleOnce([&](float) { fired.push_back(-frame); }, 0.0f, "soon");
    EXPECT_TRUE(node->isScheduled("once"));
    // Uses the outer variable, which the callbacks read. The delay of 0.25 s ends in frame 15, and
    // a delay of zero still waits for the next frame, hence -1 and 15.
    for (frame = 1; frame <= 40; ++frame) stepFrames(1);
    EXPECT_EQ(fired, (std::vector<int>{-1, 15}));
    EXPECT_FALSE(node->isScheduled("once"));
    EXPECT_FALSE(node->isScheduled("soon"));

    // Taken back before it is due, it never fires.
    fired.clear();
    node->scheduleOnce([&](float) { fired.push_back(frame); }, 0.1f, "once");
    // Three of the six frames that 0.1 s takes, so the callback is still pending when it is
    // unscheduled.
    stepFrames(3);
    node->unschedule("once");
    stepFrames(10);
    EXPECT_TRUE(fired.empty());
}

TEST_F(NodeInScene, AutoreleasedObjectsLastTheFrameUnlessSomeoneKeepsThem) {
    struct Watched final : Node {
        int* freed = nullptr;
        // Follows the pointer unchecked, so `make` has to set it before the node can be freed.
        ~Watched() override { ++*freed; }
    };
    int freed = 0;
    const auto make = [&freed] {
        auto* node = engine::createAutoreleased<Watched>();
        node->freed = &freed;
        return node;
    };
    Watched* dropped = make();
    Watched* kept = make();
    Watched* child = make();
    // The single reference of a new object belongs to the pool. A `retain` or an `addChild` raises
    // it to 2, and draining the pool takes one away again.
    EXPECT_EQ(dropped->getReferenceCount(), 1U);
    kept->retain();
    EXPECT_EQ(kept->getReferenceCount(), 2U);
    scene->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 2U);
    EXPECT_EQ(freed, 0);  // nothing goes before the frame ends
    stepFrames(1);
    EXPECT_EQ(freed, 1);  // the one nobody held
    EXPECT_EQ(kept->getReferenceCount(), 1U);
    EXPECT_EQ(child->getReferenceCount(), 1U);

    {
        // The holder adds its own reference, bringing the count to 2. The release below gives up
        // the one from `retain`, so the node goes when the block ends.
        engine::RefPtr<Watched> holder(kept);
        kept->release();  // the holder's reference is the last
        stepFrames(1);
        EXPECT_EQ(freed, 1);
    }
    EXPECT_EQ(freed, 2);
    child->removeFromParent();  // the parent's reference was the last
    EXPECT_EQ(freed, 3);
}

TEST_F(NodeInScene, OpacityAndColourCascadeOnlyThroughCascadingParents) {
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    root->setOpacity(128);
    root->setColor({255, 0, 128});
    leaf->setOpacity(200);
    // Cascading is off by default on a plain node, so the children are unaffected by what was set
    // on the root.
    EXPECT_EQ(middle->getDisplayedOpacity(), 255);  // root does not cascade yet

    root->setCascadeOpacityEnabled(true);
    root->setCascadeColorEnabled(true);
    EXPECT_EQ(middle->getDisplayedOpacity(), 128);
    EXPECT_EQ(middle->getDisplayedColor(), (engine::Color3B{255, 0, 128}));
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200);  // middle passes nothing on

    middle->setCascadeOpacityEnabled(true);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 100);  // 200 x 128 / 255
    EXPECT_EQ(leaf->getOpacity(), 200);
    root->setOpacity(0);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 0);
    root->setOpacity(255);
    // The leaf's own value of 200 was kept apart from the displayed one, so passing through 0 has
    // lost nothing.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200);

    Node* late = Node::create();
    late->setColor({100, 200, 50});
    root->addChild(late);  // picks the cascade up when added
    // Each channel is multiplied by the parent's and divided by 255: 100 x 255 gives 100, 200 x 0
    // gives 0, and 50 x 128 gives about 25.1, kept as 25.
    EXPECT_EQ(late->getDisplayedColor(), (engine::Color3B{100, 0, 25}));
    // Switching the cascade off must refresh the children at once, giving them back their own
    // colour.
    root->setCascadeColorEnabled(false);
    EXPECT_EQ(late->getDisplayedColor(), (engine::Color3B{100, 200, 50}));
}

// Compares field by field with a margin, because the sine and cosine of a rotation leave small
// float residues.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

TEST(Node, BoundingBoxFollowsAnchorScaleAndRotation) {
    engine::Director::reset();
    // The box starts at the position minus the anchor's share of the size: for anchor (1, 0.45),
    // 100 - 40 = 60 and 100 - 9 = 91. With the anchor ignored, the position sets the unscaled
    // lower-left corner, but scaling still works about the anchor: the centre lies at x 120, and a
    // width of 80 starts at 80.
    const struct {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Rect box;
    } rows[] = {
        {"anchor at lower-left", {0, 0}, 1, 1, 0, false, {100, 100, 40, 20}},
        {"centred", {0.5f, 0.5f}, 1, 1, 0, false, {80, 90, 40, 20}},
        {"off-centre anchor", {1, 0.45f}, 1, 1, 0, false, {60, 91, 40, 20}},
        {"scaled about the anchor", {0.5f, 0.5f}, 2, 2, 0, false, {60, 80, 80, 40}},
        {"mirrored", {0.5f, 0.5f}, -1, 1, 0, false, {80, 90, 40, 20}},
        {"quarter turn clockwise", {0, 0}, 1, 1, 90, false, {100, 60, 20, 40}},
        {"quarter turn about the centre", {0.5f, 0.5f}, 1, 1, 90, false, {90, 80, 20, 40}},
        {"anchor ignored for position", {0.5f, 0.5f}, 2, 1, 0, true, {80, 100, 80, 20}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Node* node = Node::create();
        node->setContentSize({40, 20});
        node->setPosition(100, 100);
        node->setAnchorPoint(row.anchor);
        node->setScale(row.scaleX, row.scaleY);
        node->setRotation(row.rotation);
        node->setIgnoreAnchorPointForPosition(row.ignoreAnchor);
        expectRect(node->getBoundingBox(), row.box);
    }
    engine::Director::reset();
}

TEST(Node, SkewShearsTheBoxAlongItsAxis) {
    engine::Director::reset();
    // The tangent of 45 degrees is 1, so the top edge, 20 units up, slides by 20 and widens the
    // box from 40 to 60. For y the right edge, 40 units out, rises by 40 and makes the height 60.
    const struct {
        const char* name;
        float skewX, skewY;
        Rect box;
    } rows[] = {
        {"none", 0, 0, {100, 100, 40, 20}},
        {"x: the top edge slides right", 45, 0, {100, 100, 60, 20}},
        {"x negative: the top edge slides left", -45, 0, {80, 100, 60, 20}},
        {"y: the right edge rises", 0, 45, {100, 100, 40, 60}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Node* node = Node::create();
        node->setContentSize({40, 20});
        node->setAnchorPoint({0, 0});
        node->setPosition(100, 100);
        node->setSkewX(row.skewX);
        node->setSkewY(row.skewY);
        expectRect(node->getBoundingBox(), row.box);
    }
    engine::Director::reset();
}

TEST(Node, SpaceConversionsRoundTripThroughParents) {
    engine::Director::reset();
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({10, 4});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);
    parent->addChild(child);

    // The child's centre sits at its position: (100, 50) + 2 x (10, 10).
    const Vec2 centre = child->convertToWorldSpace({5, 2});
    EXPECT_NEAR(centre.x, 120, 1e-4f);
    EXPECT_NEAR(centre.y, 70, 1e-4f);
    // The AR variants measure from the anchor point, so (0, 0) here is the same point as (5, 2)
    // from the lower-left corner of the 10 x 4 box.
    const Vec2 centreAR = child->convertToWorldSpaceAR({0, 0});
    EXPECT_NEAR(centreAR.x, 120, 1e-4f);
    EXPECT_NEAR(centreAR.y, 70, 1e-4f);
    // Its local +x points down in the world after a clockwise quarter turn, at the parent's scale.
    const Vec2 right = child->convertToWorldSpace({6, 2});
    EXPECT_NEAR(right.x, 120, 1e-4f);
    EXPECT_NEAR(right.y, 68, 1e-4f);

    // An arbitrary point outside the child: going to node space and back must return it, whether
    // measured from the corner or from the anchor.
    const Vec2 world{133, 61};
    const Vec2 back = child->convertToWorldSpace(child->convertToNodeSpace(world));
    EXPECT_NEAR(back.x, world.x, 1e-4f);
    EXPECT_NEAR(back.y, world.y, 1e-4f);
    const Vec2 local = child->convertToNodeSpaceAR(world);
    const Vec2 again = child->convertToWorldSpaceAR(local);
    EXPECT_NEAR(again.x, world.x, 1e-4f);
    EXPECT_NEAR(again.y, world.y, 1e-4f);
    engine::Director::reset();
}

// Counts its own destruction. The pointer stays null until a test sets it, and a null one is
// simply not counted.
struct Freed {
    int* count = nullptr;
    ~Freed() {
        if (count) ++*count;
    }
};

// The plain fields have no initialisers, so they start at zero only if the node value-initialises
// the record; default initialisation would leave them indeterminate.
struct CreatureRecord {
    float verticalSpeed;
    float horizontalSpeed;
    int swingLimit;
    bool rising;
    std::vector<int> trail;  // on the heap, so a record never freed shows as a leak
    Freed freed;
};

TEST(Node, UserRecordStartsZeroAndGoesWithTheNode) {
    engine::Director::reset();
    int freedCount = 0;
    Node* node = Node::create();
    // `findUserRecord` only looks and returns null when there is none, while `userRecord` creates
    // the record on first use.
    EXPECT_EQ(node->findUserRecord<CreatureRecord>(), nullptr);
    CreatureRecord& record = node->userRecord<CreatureRecord>();
    EXPECT_EQ(record.verticalSpeed, 0.0f);
    EXPECT_EQ(record.horizontalSpeed, 0.0f);
    EXPECT_EQ(record.swingLimit, 0);
    EXPECT_FALSE(record.rising);
    EXPECT_TRUE(record.trail.empty());
    record.verticalSpeed = 2.5f;
    record.trail.assign(100, 7);
    record.freed.count = &freedCount;
    // A second call must return the same object, since callers keep references to it. Such a
    // reference is valid only as long as the node lives.
    EXPECT_EQ(&node->userRecord<CreatureRecord>(), &record);
    EXPECT_EQ(node->findUserRecord<CreatureRecord>()->verticalSpeed, 2.5f);

    engine::Director::reset();  // drains the pool: the node and its record go
    EXPECT_EQ(freedCount, 1);
}

}  // namespace
