/*
 * Checks how scenes and layers take their size, place themselves and reach the renderer. Geometry
 * is read straight from the nodes; colours and transforms are read from the draw commands that a
 * recording renderer collects while the Director steps one frame. The Director is a singleton
 * shared by all the tests, so the fixture resets it on both sides of each one and gives it a view
 * and a renderer before any node is created. Unusable arguments must still give a layer, with a
 * fallback value and one log line.
 */
#include <engine/Scene.h>

#include <engine/Director.h>
#include <engine/Layer.h>
#include <engine/LayerColor.h>
#include <engine/LayerGradient.h>
#include <engine/View.h>

#include "support/RecordingRenderer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

/// A 16:9 phone with the game's 480 x 320 design, fixed height: 568.9 x 320 visible.
class Layers : public ::testing::Test {
protected:
    // The view and its design size come first because scenes and layers take their default size
    // from the visible size at creation.
    void SetUp() override {
        engine::Director::reset();
        engine::View* view = engine::View::create("test", {1280, 720});
        view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::FixedHeight);
        director.setView(view);
        director.setRenderer(&renderer);
    }
    // Runs before the fixture's members are destroyed, so the Director is reset while the renderer
    // it was given still exists.
    void TearDown() override { engine::Director::reset(); }

    /// Runs `node` in a scene for a frame and returns what was drawn.
    const std::vector<engine::DrawCommand>& drawn(engine::Node* node) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        director.replaceScene(scene);
        director.step(kFrame);
        return renderer.commands();
    }

    // Bound when the fixture is constructed, before SetUp() calls reset(); it therefore relies on
    // reset() keeping the same instance.
    engine::Director& director = engine::Director::getInstance();
    testing_support::RecordingRenderer renderer;
};

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

TEST_F(Layers, ScenesAndLayersFillTheVisibleSizeFromTheirCorner) {
    const engine::Size visible = director.getVisibleSize();
    // Makes sure the visible width differs from the design width; otherwise a node sized to the
    // design would pass as well.
    ASSERT_GT(visible.width, 480.0f);
    const struct {
        const char* name;
        engine::Node* node;
    } rows[] = {
        {"scene", engine::Scene::create()},
        {"layer", engine::Layer::create()},
        {"colour layer", engine::LayerColor::create({0, 0, 0, 160})},
        {"gradient layer", engine::LayerGradient::create({0, 0, 0, 255}, {255, 255, 255, 255})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.node->getContentSize(), visible);
        row.node->setPosition(10, 20);
        // The anchor stays the centre pivot: scaling turns about the middle, the corner stays put.
        expectRect(row.node->getBoundingBox(), {10, 20, visible.width, visible.height});
        // Halving about the centre moves the lower left corner in by a quarter of the size. With
        // 568.9 x 320 visible, the corner goes from (10, 20) to (152.2, 100) and the box becomes
        // 284.4 x 160.
        row.node->setScale(0.5f);
        expectRect(row.node->getBoundingBox(),
                   {10 + visible.width / 4, 20 + visible.height / 4, visible.width / 2, visible.height / 2});
    }
}

TEST_F(Layers, ColourLayerHonoursItsAnchorWhenAsked) {
    // The wasp's thread: a one-unit line centred on its y.
    const float width = director.getVisibleSize().width;
    engine::LayerColor* line = engine::LayerColor::create({255, 255, 255, 255}, width, 1);
    line->setAnchorPoint({0, 0.5f});
    line->setPosition(100, 50);
    expectRect(line->getBoundingBox(), {100, 50, width, 1});  // a layer ignores its anchor at first
    // From here the position names the anchor, not the corner: half of the height of 1 is taken
    // off y, 50 - 0.5 = 49.5. The anchor's x is 0, so x stays at 100.
    line->setIgnoreAnchorPointForPosition(false);
    expectRect(line->getBoundingBox(), {100, 49.5f, width, 1});

    const auto& commands = drawn(line);
    ASSERT_EQ(commands.size(), 1U);
    const Vec2 lowerLeft = commands[0].transform.apply(Vec2{0, 0});
    EXPECT_FLOAT_EQ(lowerLeft.x, 100.0f);
    EXPECT_FLOAT_EQ(lowerLeft.y, 49.5f);
    EXPECT_EQ(commands[0].size, engine::Size(width, 1));
    EXPECT_EQ(commands[0].color, (Color4B{255, 255, 255, 255}));
}

// Parent and child values multiply per channel on a 0 to 255 scale: opacity 200 * 128 / 255 = 100,
// green 100 * 128 / 255 = 50, and blue 50 * 0 = 0. Red is multiplied by 255 / 255 and stays at
// 200.
TEST_F(Layers, ColourLayerDrawsWithInheritedOpacityAndTint) {
    engine::Node* parent = engine::Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor({255, 128, 0});
    engine::LayerColor* shade = engine::LayerColor::create({200, 100, 50, 200}, 30, 40);
    parent->addChild(shade);
    // The getter returns the layer's own opacity; the parent's share shows only in the draw
    // command.
    EXPECT_EQ(shade->getOpacity(), 200);
    const auto& commands = drawn(parent);
    // One command in all: the plain parent node draws nothing itself.
    ASSERT_EQ(commands.size(), 1U);
    EXPECT_EQ(commands[0].color, (Color4B{200, 50, 0, 100}));
}

// One negative side empties the whole size; the valid height of 10 is not kept.
TEST_F(Layers, BadColourLayerSizeFallsBackToEmpty) {
    testing_support::LogCapture log;
    engine::LayerColor* layer = engine::LayerColor::create({0, 0, 0, 255}, -4, 10);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(log.count("unusable"), 1);
}

TEST_F(Layers, GradientBlendsFromStartToEndAlongItsDirection) {
    const Color4B bottom{41, 186, 246, 255};
    const Color4B top{255, 255, 255, 0};
    // Halfway between bottom and top in each channel, halves rounded up: (186 + 255) / 2 = 220.5
    // gives 221, and alpha 255 / 2 = 127.5 gives 128.
    const Color4B mid{148, 221, 251, 128};
    const struct {
        const char* name;
        Vec2 direction;
        Color4B lowerLeft, lowerRight, upperLeft, upperRight;
    } rows[] = {
        {"up: bottom colour first, top colour second", {0, 1}, bottom, bottom, top, top},
        {"down", {0, -1}, top, top, bottom, bottom},
        {"right, not normalised", {5, 0}, bottom, top, bottom, top},
        {"diagonal", {1, 1}, bottom, mid, mid, top},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        engine::LayerGradient* sky = engine::LayerGradient::create(bottom, top, row.direction);
        // With this size (50, 50) is the centre, which is the halfway colour for every direction
        // in the table.
        sky->setContentSize({100, 100});
        const auto& commands = drawn(sky);
        ASSERT_EQ(commands.size(), 1U);
        ASSERT_TRUE(commands[0].cornerColors.has_value());
        const auto& corners = *commands[0].cornerColors;
        // Corner colours are stored lower left, lower right, upper left, upper right. On the
        // diagonal the two corners off the axis lie halfway along it and get the middle colour.
        EXPECT_EQ(corners[0], row.lowerLeft);
        EXPECT_EQ(corners[1], row.lowerRight);
        EXPECT_EQ(corners[2], row.upperLeft);
        EXPECT_EQ(corners[3], row.upperRight);
        EXPECT_EQ(sky->colorAt({50, 50}), mid);
    }
}

// A zero vector has no direction to blend along, so the layer keeps the default one and logs the
// refusal.
TEST_F(Layers, GradientKeepsItsDirectionWhenGivenNone) {
    testing_support::LogCapture log;
    engine::LayerGradient* gradient =
        engine::LayerGradient::create({0, 0, 0, 255}, {255, 255, 255, 255}, Vec2{0, 0});
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->getVector(), engine::LayerGradient::kDefaultDirection);
    EXPECT_EQ(log.count("unusable"), 1);
    gradient->setContentSize({10, 10});
    // Both ends start with alpha 255, so each is drawn with 255 * 51 / 255 = 51.
    gradient->setOpacity(51);
    const auto& commands = drawn(gradient);
    ASSERT_EQ(commands.size(), 1U);
    // The default runs from the top down; the node's opacity scales both ends.
    EXPECT_EQ((*commands[0].cornerColors)[2], (Color4B{0, 0, 0, 51}));
    EXPECT_EQ((*commands[0].cornerColors)[0], (Color4B{255, 255, 255, 51}));
}

}  // namespace
