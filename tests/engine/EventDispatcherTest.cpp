/*
 * Checks which listeners hear touches and keys, and in what order. The fixture runs a scene on a
 * 480 by 320 view and offers nodes whose handlers write a line per call into a shared log; a test
 * builds a small tree, sends input and compares the lines. Among listeners tied to nodes the
 * expected order is the draw order reversed, so what is drawn last hears first. Frames are stepped
 * where a scene change has to take effect or where the scene graph must be the only holder of a
 * node.
 */
#include <engine/EventDispatcher.h>

#include <engine/Director.h>
#include <engine/Event.h>
#include <engine/EventListenerKeyboard.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/EventListenerTouchOneByOne.h>
#include <engine/Layer.h>
#include <engine/Scene.h>
#include <engine/View.h>

#include "support/EngineTest.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::EventListenerTouchAllAtOnce;
using engine::Node;
using engine::Touch;
using engine::Vec2;

class EventDispatch : public testing_support::EngineTest {
protected:
    // The design size equals the view size, so listeners see touch coordinates as they were sent.
    // The step lets the scene start running, without which node listeners hear nothing.
    void SetUp() override {
        engine::View* view = engine::View::create("test", {480, 320});
        view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::FixedHeight);
        director().setView(view);
        scene = engine::Scene::create();
        director().runWithScene(scene);
        stepFrames(1);
    }

    static engine::Director& director() { return engine::Director::getInstance(); }

    /// A node added to `parent` at `z` whose all-at-once listener writes "<name> <phase> <ids>"
    /// into `heard`.
    Node* listeningNode(Node* parent, const std::string& name, int z = 0, bool swallow = false) {
        Node* node = Node::create();
        parent->addChild(node, z);
        auto* listener = EventListenerTouchAllAtOnce::create();
        listener->setSwallowTouches(swallow);
        // Builds the handler for one phase. The inner lambda copies name because it runs after
        // this call has returned; phase can stay a pointer, as only string literals are passed.
        // Touches reported in one call share a line.
        const auto note = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& touches, engine::Event*) {
                std::string line = name + " " + phase;
                for (const Touch* touch : touches) line += " " + std::to_string(touch->getId());
                heard.push_back(line);
            };
        };
        listener->onTouchesBegan = note("began");
        listener->onTouchesMoved = note("moved");
        listener->onTouchesEnded = note("ended");
        listener->onTouchesCancelled = note("cancelled");
        input().addEventListenerWithSceneGraphPriority(listener, node);
        listeners.push_back(listener);
        return node;
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> heard;
    // In the order of listeningNode calls. The pointers hold no reference, so an entry is good
    // only while something else keeps the listener alive.
    std::vector<EventListenerTouchAllAtOnce*> listeners;
};

TEST_F(EventDispatch, FrontMostListenerHearsFirst) {
    // Registered out of order on purpose: only the draw order counts.
    Node* back = Node::create();
    scene->addChild(back, 0);
    // The draw order is behindBack, back, aboveBack, front, as a child with a negative z is drawn
    // before its parent. Listeners are asked in reverse.
    listeningNode(scene, "front", 2);
    listeningNode(back, "aboveBack", 1);
    listeningNode(back, "behindBack", -1);
    auto* backListener = EventListenerTouchAllAtOnce::create();
    backListener->onTouchesBegan = [this](const std::vector<Touch*>&, engine::Event*) {
        heard.push_back("back");
    };
    input().addEventListenerWithSceneGraphPriority(backListener, back);

    input().touchDown(3, {10, 10});
    EXPECT_EQ(heard,
              (std::vector<std::string>{"front began 3", "aboveBack began 3", "back", "behindBack began 3"}));

    // A reorder changes who is in front at once.
    input().touchUp(3);
    heard.clear();
    // At z 5 the whole branch under back is drawn after front, so its three listeners move ahead
    // together and keep their order among themselves.
    scene->reorderChild(back, 5);
    input().touchDown(4, {10, 10});
    EXPECT_EQ(heard,
              (std::vector<std::string>{"aboveBack began 4", "back", "behindBack began 4", "front began 4"}));
}

TEST_F(EventDispatch, SwallowKeepsTheWholeTouchFromListenersBehind) {
    const struct {
        bool swallow;
        std::vector<std::string> expected;
    } rows[] = {
        {true, {"front began 1", "front moved 1", "front ended 1"}},
        {false,
         {"front began 1", "back began 1", "front moved 1", "back moved 1", "front ended 1", "back ended 1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.swallow ? "swallowing" : "sharing");
        scene->removeAllChildren();
        heard.clear();
        listeningNode(scene, "back", 0);
        listeningNode(scene, "front", 1, row.swallow);
        // The drag makes a single move, so a listener that gets the whole touch writes three
        // lines. Behind a swallowing listener even the end is not heard.
        drag({5, 5}, {50, 5}, 1, 1);
        EXPECT_EQ(heard, row.expected);
    }
}

TEST_F(EventDispatch, OneByOneListenerSwallowsOnlyWhatItClaims) {
    listeningNode(scene, "back", 0);
    Node* front = Node::create();
    scene->addChild(front, 1);
    auto* claimer = engine::EventListenerTouchOneByOne::create();
    claimer->setSwallowTouches(true);
    // The return value is the claim: x 50 is below 100 and claimed, x 150 is not. The end of an
    // unclaimed touch is not reported here either, so claimedEnds stays at 1.
    claimer->onTouchBegan = [](Touch* touch, engine::Event*) { return touch->getLocation().x < 100; };
    int claimedEnds = 0;
    claimer->onTouchEnded = [&](Touch*, engine::Event*) { ++claimedEnds; };
    input().addEventListenerWithSceneGraphPriority(claimer, front);

    tap({50, 50}, 1);   // claimed
    tap({150, 50}, 2);  // not claimed: reaches the back
    EXPECT_EQ(claimedEnds, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"back began 2", "back ended 2"}));
}

TEST_F(EventDispatch, DisabledListenerHearsNothingUntilEnabledAgain) {
    listeningNode(scene, "layer");
    listeners[0]->setEnabled(false);
    tap({1, 1});
    input().keyReleased(engine::KeyCode::Back);
    EXPECT_TRUE(heard.empty());
    listeners[0]->setEnabled(true);
    tap({1, 1});
    // A tap is one began and one ended. The tap sent while the listener was disabled is not made
    // up for later.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(EventDispatch, HiddenPausedAndDetachedNodesAreSkipped) {
    const struct {
        const char* name;
        void (*change)(Node* node, Node* parent);
    } rows[] = {
        {"node hidden", [](Node* node, Node*) { node->setVisible(false); }},
        {"parent hidden", [](Node*, Node* parent) { parent->setVisible(false); }},
        {"node paused", [](Node* node, Node*) { node->pause(); }},
        {"removed from the scene", [](Node* node, Node*) { node->removeFromParentAndCleanup(false); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        scene->removeAllChildren();
        heard.clear();
        Node* parent = Node::create();
        scene->addChild(parent);
        // Keeps the node and its listener alive in the row that removes it, so the silence there
        // comes from being outside the scene.
        const engine::RefPtr<Node> node(listeningNode(parent, "node"));
        row.change(node.get(), parent);
        tap({1, 1});
        EXPECT_TRUE(heard.empty());
    }
}

TEST_F(EventDispatch, ListenerGoesWithItsNode) {
    engine::RefPtr<Node> node(listeningNode(scene, "node"));
    // Held so that isRegistered can be asked after the node is gone. This hold does not keep the
    // listener registered.
    const engine::RefPtr<EventListenerTouchAllAtOnce> listener(listeners[0]);
    // After a step, the reference in node is the only one besides the scene graph's, so reset()
    // below really destroys the node.
    stepFrames(1);
    const std::size_t before = input().getListenerCount();
    node->removeFromParent();
    EXPECT_TRUE(listener->isRegistered());  // the node still lives
    node.reset();
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(input().getListenerCount(), before - 1);
    tap({1, 1});
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventDispatch, HandlersMayRemoveListenersAndNodesWhileDispatching) {
    Node* back = listeningNode(scene, "back", 0);
    Node* front = Node::create();
    scene->addChild(front, 1);
    auto* remover = EventListenerTouchAllAtOnce::create();
    // The handler removes its own listener and then goes on using what it captured, so the
    // dispatcher has to keep a listener alive until its handler returns. The set of listeners also
    // changes in the middle of a dispatch.
    remover->onTouchesBegan = [&, remover](const std::vector<Touch*>&, engine::Event*) {
        heard.push_back("remover");
        back->removeFromParent();  // destroys the node behind and its listener
        input().removeEventListener(remover);
        listeningNode(scene, "added", 9);  // counts from the next touch
    };
    input().addEventListenerWithSceneGraphPriority(remover, front);
    stepFrames(1);  // only the scene graph holds the nodes now

    input().touchDown(1, {1, 1});
    input().touchUp(1);
    // The back node is gone before its turn. The added one is in front at z 9 but hears neither
    // the start nor the end of the touch it was added in.
    EXPECT_EQ(heard, (std::vector<std::string>{"remover"}));
    tap({1, 1}, 2);
    EXPECT_EQ(heard.back(), "added ended 2");
}

TEST_F(EventDispatch, TouchKnowsItsStartPreviousAndCurrentPlace) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = EventListenerTouchAllAtOnce::create();
    std::vector<Vec2> seen;
    // ASSERT_EQ leaves only this handler; seen then stays empty and the comparison below fails as
    // well.
    listener->onTouchesEnded = [&](const std::vector<Touch*>& touches, engine::Event*) {
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0]->getId(), 7);
        seen = {touches[0]->getStartLocation(), touches[0]->getPreviousLocation(), touches[0]->getLocation()};
    };
    input().addEventListenerWithSceneGraphPriority(listener, node);

    input().touchDown(7, {10, 10});
    input().touchMove(7, {20, 15});
    // Lifting at a new place shifts the positions like a move does: {20, 15} becomes the previous
    // one and {30, 40} the current.
    input().touchUp(7, {30, 40});
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 10}, {20, 15}, {30, 40}}));
    EXPECT_EQ(input().getTouchesDown(), 0u);
}

TEST_F(EventDispatch, EndOfATouchReachesAListenerHiddenSinceItsStart) {
    Node* node = listeningNode(scene, "node");
    // Two fingers, so that both ways a touch can finish, lifted and cancelled, are tried on the
    // hidden node. A listener that heard a start would otherwise be left waiting for the finish.
    input().touchDown(1, {1, 1});
    input().touchDown(2, {2, 2});
    node->setVisible(false);
    input().touchMove(1, {5, 5});  // hidden: no moves
    input().touchUp(1);
    input().touchCancel(2);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"node began 1", "node began 2", "node ended 1", "node cancelled 2"}));
}

TEST_F(EventDispatch, FingersAreTrackedById) {
    listeningNode(scene, "node");
    testing_support::LogCapture log;
    input().touchDown(1, {1, 1});
    input().touchDown(1, {2, 2});  // already down
    input().touchMove(9, {3, 3});  // never went down
    // Fingers that go down together arrive in one call, hence one line for 2 and 3. The cancel
    // also reports all held fingers at once; 9 is not among them, as a move puts no finger down.
    input().touchesBegan({{2, {4, 4}}, {3, {5, 5}}});
    input().cancelAllTouches();
    EXPECT_EQ(heard, (std::vector<std::string>{"node began 1", "node began 2 3", "node cancelled 1 2 3"}));
    EXPECT_TRUE(log.contains("touch 1 is already down"));
    EXPECT_EQ(input().getTouchesDown(), 0u);
}

TEST_F(EventDispatch, BackKeyReachesKeyListenersFrontMostFirst) {
    std::vector<std::string> keys;
    // name and stop are copied into the handler, which runs after this helper has returned, while
    // keys is shared so that all handlers write into one list.
    const auto keyNode = [&](const std::string& name, int z, bool stop) {
        Node* node = Node::create();
        scene->addChild(node, z);
        auto* listener = engine::EventListenerKeyboard::create();
        listener->onKeyReleased = [&keys, name, stop](engine::KeyCode key, engine::Event* event) {
            keys.push_back(name + " " + std::to_string(static_cast<int>(key)));
            if (stop) event->stopPropagation();
        };
        input().addEventListenerWithSceneGraphPriority(listener, node);
    };
    keyNode("back", 0, false);
    keyNode("front", 1, false);
    input().keyReleased(engine::KeyCode::Back);
    EXPECT_EQ(keys, (std::vector<std::string>{"front 6", "back 6"}));

    keys.clear();
    // The front and back nodes are still registered but write nothing, because the event stops
    // here. The 6 is KeyCode::Back as an int.
    keyNode("topmost", 2, true);
    input().keyReleased(engine::KeyCode::Back);
    input().keyPressed(engine::KeyCode::Back);  // nobody listens to presses
    EXPECT_EQ(keys, (std::vector<std::string>{"topmost 6"}));
}

TEST_F(EventDispatch, FixedPrioritiesFrameTheSceneGraph) {
    listeningNode(scene, "scene");
    // Negative priorities are asked before the scene graph and positive ones after it, lowest
    // first: -10, -1, the nodes, 5. Zero is refused with a log line, so that handler does not run.
    const auto fixed = [this](const std::string& name, int priority) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this, name](const std::vector<Touch*>&, engine::Event*) {
            heard.push_back(name);
        };
        input().addEventListenerWithFixedPriority(listener, priority);
    };
    fixed("after", 5);
    fixed("first", -10);
    fixed("before", -1);
    testing_support::LogCapture log;
    fixed("zero", 0);
    EXPECT_TRUE(log.contains("priority 0"));
    input().touchDown(1, {1, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "before", "scene began 1", "after"}));
}

TEST_F(EventDispatch, NoRunningSceneNoNodeListener) {
    listeningNode(scene, "node");
    director().end();
    stepFrames(1);
    tap({1, 1});
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventDispatch, DrawOrderFollowsEveryChangeOnTheWayToAListener) {
    // scene: A (z 0) holding a1; B (z 1, listening itself) holding b1; a crowd of plain nodes;
    // D (z 4) without a listener yet.
    struct Tree {
        Node* a = nullptr;
        Node* a1 = nullptr;
        Node* b = nullptr;
        Node* b1 = nullptr;
        Node* crowd = nullptr;
        Node* d = nullptr;
    };
    // heardAfter names who hears the start of a touch, front to back. Unchanged, the draw order is
    // a, a1, b, b1, which gives b1, B, a1. Raising a to 2 puts it over b at 1, so a1 moves to the
    // head.
    const struct {
        const char* name;
        // A std::function, as two of the changes capture the fixture.
        std::function<void(Tree& tree)> change;
        std::vector<std::string> heardAfter;
    } rows[] = {
        {"nothing", [](Tree&) {}, {"b1", "B", "a1"}},
        {"ancestor raised", [](Tree& t) { t.a->setLocalZOrder(2); }, {"a1", "b1", "B"}},
        {"ancestor hidden", [](Tree& t) { t.b->setVisible(false); }, {"a1"}},
        {"listener put behind its listening parent",
         [](Tree& t) { t.b1->setLocalZOrder(-1); },
         {"B", "b1", "a1"}},
        {"listener moved to the front parent",
         [](Tree& t) {
             // No parent holds the node between the removal and the add; this reference does. At z
             // 5 under b it is drawn after b1 and so hears first.
             const engine::RefPtr<Node> keep(t.a1);
             t.a1->removeFromParent();
             t.b->addChild(t.a1, 5);
         },
         {"a1", "b1", "B"}},
        {"branch with a listener added",
         [this](Tree&) {
             // The listener is registered while c is outside the scene, so adding the branch has
             // to bring it in. At z 3 it is drawn after b.
             Node* c = Node::create();
             listeningNode(c, "c1");
             scene->addChild(c, 3);
         },
         {"c1", "b1", "B", "a1"}},
        {"listener registered on a node already shown",
         [this](Tree& t) {
             auto* listener = EventListenerTouchAllAtOnce::create();
             listener->onTouchesBegan = [this](const std::vector<Touch*>&, engine::Event*) {
                 // Worded like the lines of listeningNode, so that the cut at " began" below
                 // leaves d.
                 heard.push_back("d began");
             };
             input().addEventListenerWithSceneGraphPriority(listener, t.d);
         },
         {"d", "b1", "B", "a1"}},
        {"unrelated nodes come and go",
         [](Tree& t) {
             // None of these nodes has a listener, so the order has to come out as in the first
             // row.
             for (int i = 0; i < 50; ++i) t.crowd->addChild(Node::create(), 9);
             t.crowd->removeChild(t.crowd->getChildren().front());
             t.crowd->getChildren().front()->setVisible(false);
         },
         {"b1", "B", "a1"}},
        {"parent emptied", [](Tree& t) { t.a->removeAllChildren(); }, {"b1", "B"}},
        {"listener's node left the scene and came back hidden",
         [](Tree& t) {
             const engine::RefPtr<Node> keep(t.b1);
             t.b1->removeFromParent();
             // Hidden while outside the scene, so adding it back must not make it heard.
             t.b1->setVisible(false);
             t.b->addChild(t.b1);
         },
         {"B", "a1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        scene->removeAllChildren();
        Tree tree;
        tree.a = Node::create();
        scene->addChild(tree.a, 0);
        tree.a1 = listeningNode(tree.a, "a1");
        tree.b = listeningNode(scene, "B", 1);
        tree.b1 = listeningNode(tree.b, "b1");
        tree.crowd = Node::create();
        scene->addChild(tree.crowd);
        for (int i = 0; i < 100; ++i) tree.crowd->addChild(Node::create());
        tree.d = Node::create();
        scene->addChild(tree.d, 4);
        tap({1, 1});  // the order as it stood has been worked out
        heard.clear();

        // The order from the first tap is now out of date. Without that tap it would be worked out
        // fresh here, and a change that failed to renew it would go unnoticed.
        row.change(tree);
        tap({1, 1});
        std::vector<std::string> began;
        for (const std::string& line : heard) {
            // Takes b1 from "b1 began 0" and passes over the lines for ends, since the starts
            // alone show the order.
            const auto at = line.find(" began");
            if (at != std::string::npos) began.push_back(line.substr(0, at));
        }
        EXPECT_EQ(began, row.heardAfter);
    }
}

TEST_F(EventDispatch, ListenersOfAReplacedSceneFallSilent) {
    listeningNode(scene, "old");
    // Makes the old scene's listener take part once, so the replacement has to silence a listener
    // that was in use.
    tap({1, 1});
    engine::Scene* next = engine::Scene::create();
    // Registered before its scene runs; it hears touches once the step below has made the
    // replacement.
    listeningNode(next, "new");
    director().replaceScene(next);
    stepFrames(1);
    heard.clear();
    tap({1, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"new began 0", "new ended 0"}));
}

}  // namespace
