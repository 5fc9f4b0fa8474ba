#include "level/gameEngine.h"

#include "level/objectKinds.h"

#include <engine/Actions.h>
#include <engine/LayerColor.h>
#include <engine/Random.h>
#include <engine/Sprite.h>

#include <array>

namespace {

/// Passes between two swarms, counted from 0.
constexpr int kSwarmPeriod = 600;
constexpr int kSwarmWasps = 4;
constexpr float kWaspScale = 1.25f;
constexpr float kWaspSpeed = 3.25f;  // design units per frame
constexpr float kEdgeInset = 15.0f;
constexpr float kRandomShare = 0.375f;
constexpr float kFadeInSeconds = 3.5f;
constexpr int kZWasp = 2;
constexpr int kZGuideLine = -1;
using enemyKinds::kGuideLineTag;

/// Where each of the four wasps starts: at which side, how high (a share of the screen plus a
/// random part) and which way it flies.
struct SwarmWaspRow {
    bool rightSide;
    float heightShare;
    float speed;
};
constexpr std::array<SwarmWaspRow, kSwarmWasps> kSwarmWaspRows = {{
    {true, 0.5f, kWaspSpeed},
    {false, 0.125f, -kWaspSpeed},
    {true, 0.125f, kWaspSpeed},
    {false, 0.5f, -kWaspSpeed},
}};

}  // namespace

void gameEngine::waspSwarm() {
    if (waspSwarmCounter == kSwarmPeriod) {
        waspSwarmCounter = 0;
        for (int i = 0; i < kSwarmWasps; ++i) spawnSwarmWasp(i);
    } else if (waspSwarmCounter >= 0) {
        ++waspSwarmCounter;
    }
}

void gameEngine::spawnSwarmWasp(int index) {
    engine::Sprite* wasp = engine::Sprite::createWithSpriteFrameName("Wasp_0001.png");
    if (wasp == nullptr) return;
    const SwarmWaspRow& row = kSwarmWaspRows[static_cast<std::size_t>(index)];
    LevelObjectRecord& record = objectRecord(wasp);
    record.speed = 1.0f;
    wasp->setAnchorPoint({0.5f, 0.5f});
    record.kind = enemyKinds::kWasp;
    wasp->setScale(kWaspScale);
    enemies.append(wasp);
    addChild(wasp, kZWasp);

    // A view too small for a whole unit gives no random part rather than a modulo by zero.
    const int span = static_cast<int>(visibleHeight);
    const int r = span >= 1 ? engine::random() % span : 0;
    const float x = row.rightSide ? visibleWidth - kEdgeInset : kEdgeInset;
    const float y = row.heightShare * visibleHeight + kRandomShare * static_cast<float>(r);
    wasp->setPosition(x, y);
    record.speed = row.speed;
    if (!row.rightSide) wasp->setScaleX(-kWaspScale);

    record.startX = x;
    record.startY = y;
    wasp->setOpacity(0);
    wasp->runAction(engine::FadeIn::create(kFadeInSeconds));
    record.switchA = true;
    wasp->setCascadeColorEnabled(true);

    // The white guide line the wasp will fly along; hidden once it flies.
    auto* line = engine::LayerColor::create({255, 255, 255, 255}, visibleWidth, 1.0f);
    if (line == nullptr) return;
    line->setIgnoreAnchorPointForPosition(false);
    line->setAnchorPoint({0.0f, 0.5f});
    const engine::Size size = wasp->getContentSize();
    line->setPosition(size.width / 2, size.height / 2);
    wasp->addChild(line, kZGuideLine, kGuideLineTag);
}
