#pragma once

// A running scene of sprites cut from one small sheet, as the frame, teardown and touch
// benchmarks build it, and the plain data their bare twins work on.

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Ref.h>
#include <engine/Scene.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrame.h>
#include <engine/Texture2D.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench_scene {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;
inline constexpr int kSheetFrames = 8;
inline constexpr int kFramePixels = 16;
/// Sprites are laid out in rows of this many, this far apart (design units).
inline constexpr int kRowLength = 100;
inline constexpr float kSpacing = 10.0f;
/// The looping move every moving sprite runs: there and back, half a second each way.
inline constexpr float kLegSeconds = 0.5f;
inline constexpr engine::Vec2 kLeg{20.0f, 10.0f};

/// A fresh engine with a running scene, reset again when it goes.
class RunningScene {
public:
    RunningScene() {
        engine::Director::reset();
        m_scene = engine::Scene::create();
        director().runWithScene(m_scene);
        director().step(kFrameSeconds);
        const int width = kFramePixels * kSheetFrames;
        engine::Texture2D* texture = engine::Texture2D::createWithPixels(
            width, kFramePixels,
            std::vector<std::uint8_t>(static_cast<std::size_t>(width * kFramePixels) * 4, 0xFF));
        for (int i = 0; i < kSheetFrames; ++i)
            m_frames.emplace_back(engine::SpriteFrame::create(
                texture, {static_cast<float>(i * kFramePixels), 0, kFramePixels, kFramePixels}));
    }
    ~RunningScene() { engine::Director::reset(); }
    RunningScene(const RunningScene&) = delete;
    RunningScene& operator=(const RunningScene&) = delete;

    static engine::Director& director() { return engine::Director::getInstance(); }
    [[nodiscard]] engine::Scene* scene() const { return m_scene; }
    [[nodiscard]] engine::SpriteFrame* frame(int i) const {
        return m_frames[static_cast<std::size_t>(i % kSheetFrames)].get();
    }

    /// Sprite `i` of a grid, added to `parent`.
    engine::Sprite* addSprite(engine::Node* parent, int i) const {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame(i));
        sprite->setPosition(static_cast<float>(i % kRowLength) * kSpacing,
                            static_cast<float>(i / kRowLength) * kSpacing);
        parent->addChild(sprite);
        return sprite;
    }
    /// Sprite `i`, moving there and back for ever.
    engine::Sprite* addMovingSprite(engine::Node* parent, int i) const {
        engine::Sprite* sprite = addSprite(parent, i);
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(kLegSeconds, kLeg), engine::MoveBy::create(kLegSeconds, -kLeg))));
        return sprite;
    }

private:
    engine::Scene* m_scene = nullptr;
    std::vector<engine::RefPtr<engine::SpriteFrame>> m_frames;
};

/// The least a renderer needs of a moving sprite: where the quad goes, what it shows, its tint.
struct PlainQuad {
    float x = 0, y = 0, width = 0, height = 0;
    float u = 0, v = 0, uWidth = 0, vHeight = 0;
    std::uint32_t rgba = 0xFFFFFFFFU;
};

/// A moving sprite as plain data: the quad it shows and the same there-and-back move.
struct PlainMover {
    PlainQuad quad;
    float startX = 0, startY = 0;
    float elapsed = 0;
};

}  // namespace bench_scene
