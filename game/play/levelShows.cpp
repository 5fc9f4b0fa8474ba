/*
 * Helpers for short effects: they cut sprites from sheets, convert between scene and map
 * coordinates, draw random numbers and let a sprite fly off the hero. flyFromHero joins most of
 * them: it places the sprite through overHero, adds it to the tile map, and ends its actions with
 * thenLoeschen. Because the sprite is the map's child, its positions must be in map coordinates,
 * not scene ones.
 */
#include "play/levelShows.h"

#include <engine/Actions.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>
#include <engine/TextureCache.h>

#include <algorithm>
#include <cmath>

namespace shows {

namespace {

constexpr int kZFlying = 2;
constexpr float kSparkleCell = 8.0f;  // tiles from the left of a coin sheet
constexpr float kFlyFadeIn = 0.2f;
constexpr float kFlySeconds = 2.5f;
constexpr float kFlyHeight = 220.0f;
constexpr float kFlyDrop = -450.0f;
constexpr int kFlySpread = 150;  // the sideways reach is -75 to 74

[[nodiscard]] engine::Vec2 overHero(const gameEngine& scene) {
    const engine::Vec2 at = heroOnMap(scene);
    const float half = scene.heroSprite != nullptr ? scene.heroSprite->getContentSize().height * 0.5f : 0.0f;
    return {at.x, at.y + half};
}

}  // namespace

// Takes the top left cell of the batch's sheet. With no batch, no texture or a failed cut, the
// caller gets a sprite without a picture instead.
engine::Sprite* batchCell(const engine::SpriteBatchNode* batch, float side) {
    engine::Texture2D* texture = batch != nullptr ? batch->getTexture() : nullptr;
    if (texture != nullptr)
        if (engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, {0.0f, 0.0f, side, side}))
            return sprite;
    return engine::Sprite::create();
}

// With tiles of 32 the cell starts at x 256 and is 32 by 32.
engine::Sprite* sparkleCell(engine::Texture2D* texture, float tile) {
    if (texture != nullptr)
        if (engine::Sprite* sprite =
                engine::Sprite::createWithTexture(texture, {kSparkleCell * tile, 0.0f, tile, tile}))
            return sprite;
    return engine::Sprite::create();
}

engine::Sprite* batchPicture(const engine::SpriteBatchNode* batch) {
    engine::Texture2D* texture = batch != nullptr ? batch->getTexture() : nullptr;
    if (texture != nullptr)
        if (engine::Sprite* sprite = engine::Sprite::createWithTexture(texture)) return sprite;
    return engine::Sprite::create();
}

engine::Vec2 heroOnMap(const gameEngine& scene) {
    if (scene.heroSprite == nullptr) return {};
    return toMap(scene, scene.heroSprite->getPosition());
}

// A hero at scene x 300 with the map at -200 stands at map x 500; toScene reverses this. With no
// map, both return the point unchanged.
engine::Vec2 toMap(const gameEngine& scene, const engine::Vec2& scenePoint) {
    return scene.tileMap != nullptr ? scenePoint - scene.tileMap->getPosition() : scenePoint;
}

engine::Vec2 toScene(const gameEngine& scene, const engine::Vec2& mapPoint) {
    return scene.tileMap != nullptr ? mapPoint + scene.tileMap->getPosition() : mapPoint;
}

int draw(int n) { return n > 0 ? engine::random() % n : 0; }

// drawIn(3, 5) adds draw(3), 0 to 2, to 3, so both ends can come up. If high is below low, draw
// yields 0 and the result is low.
int drawIn(int low, int high) { return low + draw(high - low + 1); }

// Holds the scene by reference, so the scene must outlive the action.
engine::FiniteTimeAction* thenLoeschen(gameEngine& scene) {
    return engine::CallFuncN::create([&scene](engine::Node* node) { scene.Loeschen(node); });
}

void flyFromHero(gameEngine& scene, engine::Sprite* sprite, float scale, float delay) {
    if (sprite == nullptr || scene.tileMap == nullptr) return;
    sprite->setScale(scale);
    sprite->setOpacity(0);
    sprite->setPosition(overHero(scene));
    scene.tileMap->addChild(sprite, kZFlying);
    const engine::Vec2 jump{static_cast<float>(draw(kFlySpread) - kFlySpread / 2), kFlyDrop};
    // The hero may move during the delay, so the start position is taken again when it ends; until
    // then opacity 0 hides the sprite. The fade-in runs alongside the jump, and removal waits for
    // the longer of the two, the jump.
    sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFuncN::create([&scene](engine::Node* node) { node->setPosition(overHero(scene)); }),
        engine::Spawn::create(engine::FadeIn::create(kFlyFadeIn),
                              engine::JumpBy::create(kFlySeconds, jump, kFlyHeight, 1)),
        thenLoeschen(scene)));
}

// Each channel gets its own draw. At strength 1 a draw of 100 gives 155; at strength 2 a draw of
// 200 is capped at 255 and gives 0. Strength 0 is pure white.
engine::Color3B sparkleTint(float strength) {
    const auto channel = [strength] {
        const float lowered = strength * static_cast<float>(draw(256));
        return static_cast<std::uint8_t>(std::lround(255.0f - std::min(255.0f, lowered)));
    };
    const std::uint8_t r = channel();
    const std::uint8_t g = channel();
    const std::uint8_t b = channel();
    return {r, g, b};
}

}  // namespace shows
