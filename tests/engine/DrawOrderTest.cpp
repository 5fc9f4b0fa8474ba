/*
 * Checks the order in which nodes reach the renderer and what a node tells its watcher. Colour
 * patches carry a number in their red channel, so a drawn frame can be read back as a list of ids
 * and compared with the expected order. Global z, the cover of a fade and a parent that keeps its
 * shown children are checked this way, while blending is read from the draw command's opaque flag.
 * Watcher calls are logged as lines of text and compared instead.
 */
#include <engine/ActionTransform.h>
#include <engine/Director.h>
#include <engine/LayerColor.h>
#include <engine/Renderer.h>
#include <engine/Scene.h>
#include <engine/Sprite.h>
#include <engine/TransitionFade.h>

#include "engine/SpriteFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LayerColor;
using engine::Node;

/// A small colour patch whose red channel names it in the frame's draws.
LayerColor* patch(std::uint8_t id) { return LayerColor::create({id, 0, 0, 255}, 4, 4); }

/// The red channels of the frame's colour draws, in the order they reached the renderer.
std::vector<int> drawnIds(const std::vector<engine::DrawCommand>& commands) {
    std::vector<int> ids;
    // Textured draws are left out, so sprites give no id, but any other untextured draw, such as a
    // fade's cover, does.
    for (const engine::DrawCommand& command : commands)
        if (command.texture == nullptr) ids.push_back(command.color.r);
    return ids;
}

using DrawOrder = SpriteFixture;

// A frame is drawn after each switch because the flag is read from the latest frame's commands.
// The size is asserted first, as front() on an empty list is undefined.
TEST_F(DrawOrder, SpriteWithBlendingOffIsDrawnOpaque) {
    putPng("Default-568h.png", 16, 8);
    engine::Sprite* splash = engine::Sprite::create("Default-568h.png");
    ASSERT_NE(splash, nullptr);
    scene->addChild(splash);
    EXPECT_TRUE(splash->isBlendingEnabled());
    ASSERT_EQ(drawFrame().size(), 1u);
    EXPECT_FALSE(renderer.commands().front().opaque);

    splash->setBlendingEnabled(false);
    ASSERT_EQ(drawFrame().size(), 1u);
    EXPECT_TRUE(renderer.commands().front().opaque);

    splash->setBlendingEnabled(true);
    ASSERT_EQ(drawFrame().size(), 1u);
    EXPECT_FALSE(renderer.commands().front().opaque);
}

TEST_F(DrawOrder, GlobalZSortsTheWholeFrameAndKeepsGraphOrderWithinEqualValues) {
    // Patches 1..4 added to the scene in that order; patch 5 is a child of patch 2.
    const struct {
        const char* name;
        // Entry i belongs to patch i + 1. With {120, 99, 0, 99, 0} the zeros come first in graph
        // order (5, 3), then the 99s (2, 4), then patch 1.
        float globalZ[5];
        std::vector<int> drawn;
    } rows[] = {
        {"all zero: the scene graph decides", {0, 0, 0, 0, 0}, {1, 2, 5, 3, 4}},
        {"one raised above later siblings", {120, 0, 0, 0, 0}, {2, 5, 3, 4, 1}},
        {"a raised parent leaves its child in place", {0, 99, 0, 0, 0}, {1, 5, 3, 4, 2}},
        {"a raised child leaves its parent in place", {0, 0, 0, 0, 99}, {1, 2, 3, 4, 5}},
        {"higher values come later, equal ones in graph order", {120, 99, 0, 99, 0}, {5, 3, 2, 4, 1}},
        {"negative values come first", {0, 0, -1, 0, 0}, {3, 1, 2, 5, 4}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        scene->removeAllChildren();
        std::vector<LayerColor*> patches;
        for (std::uint8_t id = 1; id <= 5; ++id) patches.push_back(patch(id));
        for (int i = 0; i < 4; ++i) scene->addChild(patches[static_cast<std::size_t>(i)]);
        // patches[1] is patch 2. Its child is drawn right after it and ahead of patches 3 and 4,
        // hence 1, 2, 5, 3, 4 when no value is raised.
        patches[1]->addChild(patches[4]);
        for (std::size_t i = 0; i < 5; ++i) patches[i]->setGlobalZOrder(row.globalZ[i]);
        EXPECT_EQ(drawnIds(drawFrame()), row.drawn);
    }
}

// Both scenes hold a patch at global z 120, and the cover still has to be drawn last: over patch 7
// in the first half of the fade, over patch 9 in the second.
TEST_F(DrawOrder, FadeCoverStaysOverRaisedNodes) {
    LayerColor* raised = patch(7);
    raised->setGlobalZOrder(120);
    scene->addChild(raised);
    engine::Scene* next = engine::Scene::create();
    engine::LayerColor* incoming = patch(9);
    incoming->setGlobalZOrder(120);
    next->addChild(incoming);
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(0.2f, next));

    const struct {
        // Counted from the checkpoint before, so 3 and then 6 more is frame 9.
        int frames;
        std::vector<int> drawn;  // the cover is black, so it reads as 0
    } checkpoints[] = {{3, {7, 0}}, {6, {9, 0}}};
    for (const auto& checkpoint : checkpoints) {
        SCOPED_TRACE(checkpoint.frames);
        // One step fewer, since drawFrame runs the checkpoint's last frame itself.
        stepFrames(checkpoint.frames - 1);
        EXPECT_EQ(drawnIds(drawFrame()), checkpoint.drawn);
    }
    stepFrames(6);
    EXPECT_EQ(drawnIds(drawFrame()), (std::vector<int>{9}));
}

TEST_F(DrawOrder, ParentKeepingItsShownChildrenDrawsWhatAPlainParentDraws) {
    // The same children and the same changes under two parents side by side: the keeping one
    // must draw exactly what the plain one draws, after every step.
    Node* parents[2] = {Node::create(), Node::create()};
    parents[1]->setKeepsShownChildren(true);
    std::vector<LayerColor*> children[2];
    for (int side = 0; side < 2; ++side) {
        scene->addChild(parents[side]);
        for (std::uint8_t id = 1; id <= 8; ++id) {
            // Side 1 gets ids 101 to 108, so both sides can share a frame and still be told apart.
            LayerColor* child = patch(static_cast<std::uint8_t>(id + side * 100));
            child->retain();  // removed ones come back
            children[side].push_back(child);
            // Ids 3 and 6 get -1, ids 1, 4 and 7 get 0, ids 2, 5 and 8 get 1. The first frame
            // therefore draws 3, 6, 1, 4, 7, 2, 5, 8 on either side.
            parents[side]->addChild(child, id % 3 - 1);  // z -1, 0 and 1 in turn
        }
    }
    // Picks one side out of the latest frame and takes 100 off side 1's ids, so 103 compares equal
    // to 3.
    const auto drawnBy = [&](int side) {
        std::vector<int> ids;
        for (int id : drawnIds(renderer.commands()))
            if ((id > 100) == (side == 1)) ids.push_back(side == 1 ? id - 100 : id);
        return ids;
    };
    // Each step starts from the state the ones before it left. kids[i] has id i + 1.
    const struct {
        const char* step;
        void (*change)(Node& parent, std::vector<LayerColor*>& kids);
    } steps[] = {
        {"as added", [](Node&, std::vector<LayerColor*>&) {}},
        {"some hidden",
         [](Node&, std::vector<LayerColor*>& kids) {
             for (std::size_t i : {0U, 3U, 4U, 7U}) kids[i]->setVisible(false);
         }},
        {"one shown again", [](Node&, std::vector<LayerColor*>& kids) { kids[3]->setVisible(true); }},
        {"a hidden one raised and one lowered",
         [](Node&, std::vector<LayerColor*>& kids) {
             // Id 5 is hidden while its z changes, so its new place, last of all, shows only in
             // the next step.
             kids[4]->setLocalZOrder(5);
             kids[5]->setLocalZOrder(-2);
         }},
        {"the raised one shown", [](Node&, std::vector<LayerColor*>& kids) { kids[4]->setVisible(true); }},
        {"shown and hidden ones removed",
         [](Node& parent, std::vector<LayerColor*>& kids) {
             // Id 2 is shown and id 8 hidden at this point, so removal is tried from both states.
             parent.removeChild(kids[1]);
             parent.removeChild(kids[7]);
         }},
        {"a hidden one added, then shown, with an equal z",
         [](Node& parent, std::vector<LayerColor*>& kids) {
             // Id 8 now shares z 0 with ids 4 and 7 and was added last, so once shown it follows
             // them: 6, 3, 4, 7, 8, 5.
             kids[7]->setVisible(false);
             parent.addChild(kids[7], 0);
             kids[7]->setVisible(true);
         }},
        {"all gone, two back", [](Node& parent, std::vector<LayerColor*>& kids) {
             // The hold taken at creation keeps the children alive here. Id 3 returns at 1 and id
             // 7 at -1, drawn as 7, 3.
             parent.removeAllChildren();
             parent.addChild(kids[2], 1);
             parent.addChild(kids[6], -1);
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        for (int side = 0; side < 2; ++side) step.change(*parents[side], children[side]);
        (void)drawFrame();
        EXPECT_EQ(drawnBy(1), drawnBy(0));
    }
    EXPECT_EQ(parents[1]->getShownChildrenCount(), 2u);
    for (int side = 0; side < 2; ++side)
        for (LayerColor* child : children[side]) child->release();
}

/// Every call a watcher gets, one line each.
class WatchLog final : public engine::NodeWatcher {
public:
    void nodeMoved(Node& node) override { lines.push_back("moved " + std::to_string(node.getWatchSlot())); }
    void nodeReshaped(Node& node) override {
        lines.push_back("reshaped " + std::to_string(node.getWatchSlot()));
    }
    void nodeShowing(Node& node, bool shown) override {
        // Told before the change: the node still shows what it showed.
        lines.push_back(std::string(shown ? "showing " : "hiding ") + std::to_string(node.getWatchSlot()) +
                        (node.isVisible() ? " from shown" : " from hidden"));
    }
    void nodeGone(Node& node) override { lines.push_back("gone " + std::to_string(node.getWatchSlot())); }
    std::vector<std::string> lines;
};

TEST_F(DrawOrder, WatcherHearsOfMovesResizesReshapesVisibilityAndTheEnd) {
    WatchLog log;
    Node* node = Node::create();
    node->retain();
    // The node is given the log's address, so the log has to outlive it.
    node->setWatcher(&log, 7);
    node->setPosition(3.0f, 4.0f);
    node->setPositionX(5.0f);
    node->setContentSize({2.0f, 2.0f});
    node->setVisible(true);  // no change: nothing told
    node->setVisible(false);
    node->setVisible(true);
    // Everything that changes how far its box reaches from its position.
    node->setScale(2.0f);
    node->setScaleX(-1.0f);
    node->setRotation(30.0f);
    node->setRotation(30.0f);  // what it has already: nothing told
    node->setScaleX(-1.0f);
    node->setContentSize({2.0f, 2.0f});
    node->setSkewX(5.0f);
    node->setSkewY(5.0f);
    node->setAnchorPoint({0.25f, 0.0f});
    node->setIgnoreAnchorPointForPosition(true);
    node->setOpacity(10);  // not its box: nothing told
    node->runAction(engine::MoveBy::create(1.0f / 60.0f, {1.0f, 0.0f}));
    scene->addChild(node);
    stepFrames(1);
    node->runAction(engine::ScaleTo::create(1.0f / 60.0f, 3.0f));
    stepFrames(1);
    node->removeFromParent();
    // The scene has let go already, so this gives up the last hold and ends the node, which writes
    // the gone line.
    node->release();
    std::vector<std::string> expected = {"moved 7",
                                         "moved 7",
                                         "moved 7",
                                         "reshaped 7",  // the size
                                         "hiding 7 from shown",
                                         "showing 7 from hidden"};
    expected.insert(expected.end(), 7, "reshaped 7");  // two scales, a turn, two skews, two anchorings
    expected.emplace_back("moved 7");                  // the action moves it
    // Guards the reads below: 6 + 7 + 1 lines make 14, and the scaling and the end add at least 2.
    // How many the scaling adds is left open, so the tail is read from the back.
    ASSERT_GE(log.lines.size(), expected.size() + 2);
    EXPECT_EQ(std::vector<std::string>(log.lines.begin(), log.lines.begin() + 14), expected);
    EXPECT_EQ(log.lines[log.lines.size() - 2], "reshaped 7") << "the action scales it";
    EXPECT_EQ(log.lines.back(), "gone 7");
}

}  // namespace
