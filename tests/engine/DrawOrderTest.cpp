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
    for (const engine::DrawCommand& command : commands)
        if (command.texture == nullptr) ids.push_back(command.color.r);
    return ids;
}

using DrawOrder = SpriteFixture;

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
        patches[1]->addChild(patches[4]);
        for (std::size_t i = 0; i < 5; ++i) patches[i]->setGlobalZOrder(row.globalZ[i]);
        EXPECT_EQ(drawnIds(drawFrame()), row.drawn);
    }
}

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
        int frames;
        std::vector<int> drawn;  // the cover is black, so it reads as 0
    } checkpoints[] = {{3, {7, 0}}, {6, {9, 0}}};
    for (const auto& checkpoint : checkpoints) {
        SCOPED_TRACE(checkpoint.frames);
        stepFrames(checkpoint.frames - 1);
        EXPECT_EQ(drawnIds(drawFrame()), checkpoint.drawn);
    }
    stepFrames(6);
    EXPECT_EQ(drawnIds(drawFrame()), (std::vector<int>{9}));
}

}  // namespace
