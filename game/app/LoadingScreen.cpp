/*
 * Builds, moves and takes down the parts of a loading screen, as free functions over a struct of
 * node pointers that the caller keeps. build comes first and fills the struct; uncover may then
 * run once per loading step, and fadeOut or remove ends the display. Progress is shown by sliding
 * the black cover off a fill that stays at full width, not by stretching the fill.
 */
#include "app/LoadingScreen.h"

#include "app/gameSupport.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Sprite.h>

namespace {

// Draw order, backdrop lowest: the cover lies over the fill, the frame over both.
constexpr int kZBackdrop = 9000;
// Shares its level with the fill; the two are placed apart, the picture in the upper part of the
// screen and the fill in the bar.
constexpr int kZPicture = 9001;
constexpr int kZFill = 9001;
constexpr int kZCover = 9002;
constexpr int kZFrame = 9003;
constexpr int kZText = 9004;

constexpr float kFadeInSeconds = 0.05f;
constexpr float kTextSize = 11.5f;
constexpr float kFadeOutSeconds = 0.4f;

void fadeInFromClear(engine::Node* node) {
    if (node == nullptr) return;
    node->setOpacity(0);
    node->runAction(engine::FadeTo::create(kFadeInSeconds, 255));
}

// Lets build go on when a picture could not be made: the part is left out and its field stays
// null.
void addTo(engine::Node* parent, engine::Node* node, int z) {
    if (node != nullptr) parent->addChild(node, z);
}

}  // namespace

namespace loadingScreen {

LoadingScreenNodes build(engine::Node* parent, const std::string& text, float width, float height) {
    LoadingScreenNodes nodes;
    if (parent == nullptr) return nodes;

    nodes.backdrop = engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, width, height);
    if (nodes.backdrop != nullptr) nodes.backdrop->setPosition(0.0f, 0.0f);
    addTo(parent, nodes.backdrop, kZBackdrop);

    nodes.picture = engine::Sprite::create("Loading.png");
    if (nodes.picture != nullptr) nodes.picture->setPosition(width * 0.5f - 3.0f, height * 0.65f);
    addTo(parent, nodes.picture, kZPicture);

    // Frame and fill are both placed from this point, so the bar moves as one when it changes; the
    // cover has its own numbers below and must be moved with them.
    const engine::Vec2 framePlace{width * 0.5f, height * 0.5f - 25.0f};
    nodes.frame = engine::Sprite::create("progressBack.png");
    if (nodes.frame != nullptr) {
        nodes.frame->setPosition(framePlace);
        nodes.frame->setScaleY(0.9f);
    }
    addTo(parent, nodes.frame, kZFrame);

    nodes.fill = engine::Sprite::create("progressYellow.png");
    if (nodes.fill != nullptr) {
        nodes.fill->setPosition(framePlace.x - 3.5f, framePlace.y + 0.5f);
        nodes.fill->setScale(1.0f, 1.2f);
    }
    addTo(parent, nodes.fill, kZFill);

    nodes.cover = engine::Sprite::create("progressBack_black.png");
    if (nodes.cover != nullptr) {
        // Anchored at the middle of its left edge, so its x position is that edge. In an area 480
        // wide, a cover 150 wide starts at 240 - 28 - 50 = 162.
        nodes.cover->setAnchorPoint(engine::Vec2{0.0f, 0.5f});
        const float ownWidth = nodes.cover->getContentSize().width;
        nodes.cover->setPosition(width * 0.5f - 28.0f - ownWidth / 3.0f, height * 0.5f - 24.5f);
        nodes.cover->setScaleY(nodes.cover->getScaleY() * 1.3f);
    }
    addTo(parent, nodes.cover, kZCover);

    nodes.label = engine::Label::createWithTTF(text, "baker book.ttf", kTextSize);
    if (nodes.label != nullptr) nodes.label->setPosition(width * 0.5f, height * 0.5f - 50.0f);
    addTo(parent, nodes.label, kZText);

    // The backdrop is left out on purpose of effect: it stays opaque from the first frame, so what
    // lies behind never shows through while the parts fade in.
    fadeInFromClear(nodes.picture);
    fadeInFromClear(nodes.fill);
    fadeInFromClear(nodes.cover);
    fadeInFromClear(nodes.frame);
    fadeInFromClear(nodes.label);
    return nodes;
}

void uncover(const LoadingScreenNodes& nodes, float seconds, float shareOfBar) {
    if (nodes.cover == nullptr) return;
    // The bounding box counts the frame's scale, so the distance is as wide as the frame appears
    // in its parent. With a frame 200 wide, a share of 0.25 moves the cover by 50. Without a frame
    // the distance is 0 and the cover stays put.
    const float barWidth = nodes.frame != nullptr ? nodes.frame->getBoundingBox().size.width : 0.0f;
    const engine::Vec2 from = nodes.cover->getPosition();
    nodes.cover->runAction(
        engine::MoveTo::create(seconds, engine::Vec2{from.x + barWidth * shareOfBar, from.y}));
}

void fadeOut(const LoadingScreenNodes& nodes, float waitSeconds) {
    // The casts give the list one element type; the pointers are of different classes, and the
    // type could not be deduced otherwise.
    for (engine::Node* node : {static_cast<engine::Node*>(nodes.backdrop), static_cast<engine::Node*>(nodes.picture),
                               static_cast<engine::Node*>(nodes.frame), static_cast<engine::Node*>(nodes.label),
                               static_cast<engine::Node*>(nodes.fill)})
        gameSupport::runOn(node, gameSupport::fadeAfter(waitSeconds, kFadeOutSeconds, 0));
    // The cover is hidden at once, so the whole fill is visible during the wait and the fade even
    // when the slides had not reached the end.
    gameSupport::setOpacity(nodes.cover, 0);
}

void remove(LoadingScreenNodes& nodes) {
    gameSupport::removeNode(nodes.backdrop);
    gameSupport::removeNode(nodes.picture);
    gameSupport::removeNode(nodes.frame);
    gameSupport::removeNode(nodes.cover);
    gameSupport::removeNode(nodes.fill);
    gameSupport::removeNode(nodes.label);
}

}  // namespace loadingScreen
