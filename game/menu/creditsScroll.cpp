/*
 * Moves a column by small steps and keeps it in an endless vertical loop. The drift and the finger
 * both go through drag, which shifts the column and then lets wrap bring it back inside the
 * limits. The only state is the column's own position and the finger point the caller keeps
 * between touches.
 */
#include "menu/creditsScroll.h"

#include "app/formatted.h"

#include <engine/Actions.h>
#include <engine/Animation.h>
#include <engine/Node.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>
#include <engine/Touch.h>

#include <vector>

namespace creditsScroll {

void drift(engine::Node* column, float topEdge) { drag(column, kDriftPerFrame, topEdge); }

void drag(engine::Node* column, float dy, float topEdge) {
    if (column == nullptr) return;
    column->setPositionY(column->getPositionY() + dy);
    wrap(column, topEdge);
}

void follow(engine::Node* column, const std::vector<engine::Touch*>& touches, engine::Vec2& finger, float topEdge) {
    for (const engine::Touch* touch : touches) {
        const engine::Vec2 at = touch->getLocation();
        // The finger point advances inside the loop: from 90, touches at 100 and 130 raise the
        // column by 10 and then 30.
        drag(column, at.y - finger.y, topEdge);
        finger = at;
    }
}

void wrap(engine::Node* column, float topEdge) {
    if (column == nullptr) return;
    const float y = column->getPositionY();
    if (y > topEdge + kWrapAboveTop) {
        // The jump lands exactly on the other limit, and both tests are strict, so the next call
        // does not send it back.
        column->setPositionY(kWrapBottom);
    } else if (y < kWrapBottom) {
        column->setPositionY(topEdge + kWrapAboveTop);
    }
}

void animateForever(engine::Sprite* sprite, const Loop& loop, bool backwards) {
    if (sprite == nullptr) return;
    auto& frames = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> shown;
    for (int n = 1; n <= loop.frames; ++n) {
        // Backwards with 5 frames, n = 1 asks for frame 5 and n = 5 for frame 1.
        const int number = backwards ? loop.frames + 1 - n : n;
        if (engine::SpriteFrame* frame = frames.getSpriteFrameByName(formatted(loop.pattern, number)))
            shown.push_back(frame);
    }
    if (shown.empty()) return;
    if (engine::Animation* animation = engine::Animation::createWithSpriteFrames(shown, loop.seconds))
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

}  // namespace creditsScroll
