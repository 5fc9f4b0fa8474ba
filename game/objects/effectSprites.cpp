/*
 * Builds the action sequences that end in one of the scene's callbacks, and cuts pine-cone sprites
 * from the shared batch texture. The callbacks hold the scene by reference, so it must outlive the
 * running actions.
 */
#include "objects/effectSprites.h"

#include "level/gameEngine.h"
#include "play/heroPhysics.h"

#include <engine/ActionComposite.h>
#include <engine/ActionInstant.h>
#include <engine/ActionInterval.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>

namespace objects {

namespace {

constexpr float kEffectDelay = 0.02f;  // seconds before an effect plays its frames

}  // namespace

void runThenRemove(gameEngine& scene, engine::Node* node,
                   const std::vector<engine::FiniteTimeAction*>& steps) {
    // Without a node the steps are dropped and no removal is called.
    if (node == nullptr) return;
    std::vector<engine::FiniteTimeAction*> all = steps;
    // Added last to a copy, so removal follows every step and the caller's list stays unchanged.
    all.push_back(engine::CallFuncN::create([&scene](engine::Node* done) { scene.Loeschen(done); }));
    node->runAction(engine::Sequence::create(all));
}

engine::Sprite* pineConeSprite(const gameEngine& scene, ConeCut cut) {
    if (scene.pineConeBatch == nullptr || scene.pineConeBatch->getTexture() == nullptr) return nullptr;
    const float t = hero::tile(scene);
    // The cut's number counts tiles from the left: with a tile of 32, Spent starts at x = 32.
    return engine::Sprite::createWithTexture(scene.pineConeBatch->getTexture(),
                                             {static_cast<float>(cut) * t, 0.0f, t, t});
}

void animateEffect(gameEngine& scene, engine::Sprite* effect) {
    if (effect == nullptr) return;
    effect->runAction(engine::Sequence::create(
        engine::DelayTime::create(kEffectDelay),
        engine::CallFuncN::create([&scene](engine::Node* node) { scene.AnimationCoinFunc(node); })));
}

}  // namespace objects
