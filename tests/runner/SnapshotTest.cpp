// The software drawing behind the runner's snapshots, fed draw commands made by hand.
#include "runner/Snapshot.h"

#include <engine/ClippingRectangleNode.h>
#include <engine/Director.h>
#include <engine/FontCache.h>
#include <engine/Label.h>
#include <engine/PngReader.h>
#include <engine/Scene.h>
#include <engine/Texture2D.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace {

using engine::Color4B;

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

/// A quad of `size` design units at `at`, in `color`.
engine::DrawCommand quad(engine::Vec2 at, engine::Size size, Color4B color) {
    engine::DrawCommand command;
    command.size = size;
    command.transform.tx = at.x;
    command.transform.ty = at.y;
    command.color = color;
    return command;
}

/// Draws `commands` as one frame of 40 x 30 pixels at 2 pixels a unit (20 x 15 design units).
runner::Picture draw(const std::vector<engine::DrawCommand>& commands) {
    runner::SnapshotRenderer renderer;
    renderer.captureNextFrame({40, 30}, 2.0f);
    renderer.beginFrame();
    for (const engine::DrawCommand& command : commands) renderer.submit(command);
    renderer.endFrame();
    EXPECT_TRUE(renderer.hasPicture());
    return renderer.picture();
}

/// The pixel showing design point (x, y): picture rows run from the top, design y up.
Color4B at(const runner::Picture& picture, float x, float y) {
    return picture.pixel(static_cast<int>(x * 2.0f), picture.height - 1 - static_cast<int>(y * 2.0f));
}

TEST(Snapshot, OnlyTheFrameAskedForIsDrawn) {
    runner::SnapshotRenderer renderer;
    renderer.beginFrame();
    renderer.submit(quad({0, 0}, {20, 15}, kRed));
    renderer.endFrame();
    EXPECT_FALSE(renderer.hasPicture());
    renderer.captureNextFrame({40, 30}, 2.0f);
    renderer.beginFrame();
    renderer.endFrame();
    ASSERT_TRUE(renderer.hasPicture());
    // An empty frame is the cleared window.
    EXPECT_EQ(renderer.picture().width, 40);
    EXPECT_EQ(renderer.picture().height, 30);
    EXPECT_EQ(at(renderer.picture(), 10, 7), kBlack);
}

TEST(Snapshot, AFrameTooLargeForAPictureIsNotDrawn) {
    runner::SnapshotRenderer renderer;
    renderer.captureNextFrame({16384, 16384}, 1.0f);
    renderer.beginFrame();
    renderer.submit(quad({0, 0}, {20, 15}, kRed));
    renderer.endFrame();
    EXPECT_FALSE(renderer.hasPicture());
    EXPECT_TRUE(renderer.picture().rgba.empty());
}

TEST(Snapshot, QuadsLandWhereTheirTransformPutsThemAndClipsHold) {
    engine::DrawCommand clipped = quad({10, 0}, {10, 15}, kBlue);
    clipped.clip = engine::Rect{10, 0, 5, 5};
    engine::DrawCommand turned = quad({2, 12}, {4, 2}, kRed);
    // A quarter turn left about its corner: it now reaches down from (2, 12).
    turned.transform = {0.0f, 1.0f, -1.0f, 0.0f, 4.0f, 8.0f};
    const runner::Picture picture = draw({quad({1, 1}, {4, 3}, kRed), clipped, turned});
    EXPECT_EQ(at(picture, 3, 2), kRed);
    EXPECT_EQ(at(picture, 6, 2), kBlack);
    EXPECT_EQ(at(picture, 12, 2), kBlue);    // inside the clip
    EXPECT_EQ(at(picture, 12, 10), kBlack);  // the same quad outside it
    EXPECT_EQ(at(picture, 17, 2), kBlack);
    EXPECT_EQ(at(picture, 3, 10), kRed);  // the turned quad covers x 2..4, y 8..12
    EXPECT_EQ(at(picture, 5, 10), kBlack);
}

TEST(Snapshot, GradientsBlendTheirCornersAndAlphaBlendsOverWhatIsBehind) {
    engine::DrawCommand gradient = quad({0, 0}, {20, 10}, {255, 255, 255, 255});
    // Lower-left, lower-right, upper-left, upper-right: red below, blue above.
    gradient.cornerColors = std::array<Color4B, 4>{kRed, kRed, kBlue, kBlue};
    engine::DrawCommand half = quad({0, 10}, {20, 5}, {255, 0, 0, 128});
    engine::DrawCommand opaque = quad({10, 10}, {10, 5}, {0, 255, 0, 10});
    opaque.opaque = true;
    const runner::Picture picture = draw({gradient, half, opaque});
    const Color4B low = at(picture, 5, 0.2f);
    const Color4B high = at(picture, 5, 9.8f);
    EXPECT_GT(low.r, 240);
    EXPECT_LT(low.b, 15);
    EXPECT_LT(high.r, 15);
    EXPECT_GT(high.b, 240);
    const Color4B mid = at(picture, 5, 5);
    EXPECT_NEAR(mid.r, 128, 8);
    EXPECT_NEAR(mid.b, 128, 8);
    // Half-transparent red over the black window, and an opaque quad whose alpha is ignored.
    EXPECT_NEAR(at(picture, 5, 12).r, 128, 2);
    EXPECT_EQ(at(picture, 5, 12).g, 0);
    EXPECT_EQ(at(picture, 15, 12), (Color4B{0, 255, 0, 255}));
}

TEST(Snapshot, TexturesShowTheirRectangleFlippedTurnedAndTinted) {
    // A 4 x 2 texture: the left half red, the right half blue, the top row's left pixel green.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Color4B c = (x == 0 && y == 0) ? Color4B{0, 255, 0, 255} : x < 2 ? kRed : kBlue;
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    engine::RefPtr<engine::Texture2D> texture(engine::Texture2D::createWithPixels(4, 2, rgba));
    ASSERT_TRUE(texture);
    const auto textured = [&](engine::Vec2 where, engine::Rect rect) {
        engine::DrawCommand command = quad(where, {4, 2}, {255, 255, 255, 255});
        command.texture = texture.get();
        command.textureRect = rect;
        return command;
    };
    engine::DrawCommand plain = textured({0, 0}, {0, 0, 4, 2});
    engine::DrawCommand flipped = textured({6, 0}, {0, 0, 4, 2});
    flipped.flippedX = true;
    engine::DrawCommand tinted = textured({12, 0}, {2, 0, 2, 2});
    tinted.color = {128, 128, 128, 255};
    // Stored turned a quarter clockwise: a 1 x 2 upright column is a 2 x 1 row of the texture.
    engine::DrawCommand turned = textured({0, 6}, {0, 0, 1, 2});
    turned.size = {2, 4};
    turned.textureRotated = true;
    const runner::Picture picture = draw({plain, flipped, tinted, turned});
    EXPECT_EQ(at(picture, 0.5f, 1.5f), (Color4B{0, 255, 0, 255}));  // top-left texel on top
    EXPECT_EQ(at(picture, 0.5f, 0.5f), kRed);
    EXPECT_EQ(at(picture, 3.5f, 0.5f), kBlue);
    EXPECT_EQ(at(picture, 6.5f, 0.5f), kBlue);  // mirrored
    EXPECT_EQ(at(picture, 9.5f, 1.5f), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(picture, 13, 1), (Color4B{0, 0, 128, 255}));  // blue tinted grey
    // The upright column's top is the stored row's right end.
    EXPECT_EQ(at(picture, 1, 9.5f), kRed);
    EXPECT_EQ(at(picture, 1, 6.5f), (Color4B{0, 255, 0, 255}));
}

TEST(Snapshot, TextLabelsShowAsTheirBoxesInsideTheirClip) {
    engine::Director::reset();
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    const auto label = [&](engine::Node* parent, engine::Vec2 where, Color4B color) {
        engine::Label* text =
            engine::Label::createWithTTF("Hi", engine::FontCache::kDefaultSystemFontFallback, 6);
        EXPECT_TRUE(text != nullptr && text->hasFont());
        if (text == nullptr) return text;
        text->setAnchorPoint({0, 0});
        text->setPosition(where);
        text->setTextColor(color);
        parent->addChild(text);
        return text;
    };
    const engine::Label* shown = label(scene.get(), {1, 1}, kRed);
    // Only the lower part of this one lies inside its clip rectangle.
    engine::ClippingRectangleNode* clip = engine::ClippingRectangleNode::create(engine::Rect{0, 0, 20, 10});
    scene->addChild(clip);
    const engine::Label* cut = label(clip, {10, 8}, kBlue);
    ASSERT_TRUE(shown != nullptr && cut != nullptr);

    runner::SnapshotRenderer renderer;
    renderer.setLabelRoot(scene.get());
    renderer.captureNextFrame({40, 30}, 2.0f);
    renderer.beginFrame();
    renderer.endFrame();
    const runner::Picture& picture = renderer.picture();
    const engine::Size box = shown->getContentSize();
    ASSERT_GT(box.width, 2.0f);
    ASSERT_GT(box.height, 3.0f);
    // The frame of the box, its inside left as it was.
    EXPECT_EQ(at(picture, 1.2f, 1 + box.height / 2), kRed);
    EXPECT_EQ(at(picture, 1 + box.width / 2, 1.2f), kRed);
    EXPECT_EQ(at(picture, 1 + box.width / 2, 1 + box.height / 2), kBlack);
    // The clipped box keeps its bottom edge and loses its top one.
    EXPECT_EQ(at(picture, 10 + box.width / 2, 8.2f), kBlue);
    EXPECT_EQ(at(picture, 10 + box.width / 2, 8 + box.height - 0.2f), kBlack);
    engine::Director::reset();
}

TEST(Snapshot, PicturesAreWrittenAsPngFiles) {
    testing_support::TempDir dir;
    const runner::Picture picture = draw({quad({0, 0}, {10, 15}, kRed)});
    std::string error;
    ASSERT_TRUE(runner::writePng(dir.file("a.png"), picture, error)) << error;
    const std::optional<engine::PngImage> read = engine::decodePng(dir.read("a.png"), "a.png");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, 40);
    EXPECT_EQ(read->height, 30);
    EXPECT_EQ(read->rgba, picture.rgba);
    EXPECT_FALSE(runner::writePng(dir.file("no folder/a.png"), picture, error));
    EXPECT_NE(error.find("no folder/a.png"), std::string::npos) << error;
}

}  // namespace
