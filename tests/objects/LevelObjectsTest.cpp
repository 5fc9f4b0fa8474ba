/*
 * Sets up a bare running level with an interface and a hero, and gives the object tests helpers to
 * add maps, frames and enemies and to advance time. Loading stages are stopped, so a test has to
 * add the frames and objects it uses. Audio calls are recorded and read back with played(), while
 * pass() drives the level's item step frame by frame.
 */
#include "objects/LevelObjectsTest.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"
#include "support/Fixtures.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrame.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>
#include <engine/View.h>

#include <gtest/gtest.h>

namespace objects_testing {

void LevelObjects::SetUp() {
    auto& director = engine::Director::getInstance();
    director.setView(engine::View::create("level", {480, 320}));
    settings().setBool("Sound", true);
    m_level = static_cast<gameEngine*>(gameEngine::scene());
    director.runWithScene(m_level);
    stepFrames(1);
    // Comes after the first frame, so that the actions started with the scene are there to be
    // stopped.
    m_level->stopAllActions();  // no loading stages: the test builds what it needs
    m_level->tileUnit = kT;
    m_level->edition = 3;
    m_level->waspSwarmCounter = -1;
    m_gui = gameGUI::createGameGUI();
    ASSERT_NE(m_gui, nullptr);
    m_level->addChild(m_gui, 6);
    m_gui->heroPower = 3;
    m_hero = engine::Sprite::create();
    m_level->addChild(m_hero, 3);
    m_level->heroSprite = m_hero;
    // Far away from everything unless a test places him.
    m_hero->setPosition(-5000.0f, -5000.0f);
    // Sounds from the setup itself must not turn up in a test's first played().
    engine::AudioEngine::shared().clearCalls();
}

void LevelObjects::TearDown() { m_level = nullptr; }

void LevelObjects::useMap(const std::vector<std::string>& rows, const std::map<char, int>& legend) {
    testing_support::MapText text;
    std::map<char, std::uint32_t> gids;
    for (const auto& [c, gid] : legend) gids[c] = static_cast<std::uint32_t>(gid);
    text.layers = {{"Items", rows, gids}};
    // A second call replaces the map: the old one has to leave the level, or both would stay its
    // children.
    if (m_level->tileMap != nullptr) m_level->tileMap->removeFromParent();
    m_level->tileMap = engine::TMXTiledMap::createWithMap(testing_support::buildMap(text));
    ASSERT_NE(m_level->tileMap, nullptr);
    m_level->addChild(m_level->tileMap, 1);
    m_level->itemsLayer = m_level->tileMap->getLayer("Items");
    // topOf() and restOn() count from this, so they need useMap() first.
    m_rows = static_cast<int>(rows.size());
}

void LevelObjects::addFrame(const std::string& name, int width, int height) {
    // Four bytes of 255 per pixel make an opaque white picture.
    engine::Texture2D* texture = engine::Texture2D::createWithPixels(
        width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255));
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(texture,
                                    {{0, 0}, {static_cast<float>(width), static_cast<float>(height)}}),
        name);
}

bool LevelObjects::shows(const engine::Sprite* sprite, const std::string& name) {
    return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

std::vector<std::string> LevelObjects::played() {
    auto& audio = engine::AudioEngine::shared();
    std::vector<std::string> names;
    for (const auto& call : audio.calls()) {
        if (call.op == engine::AudioOp::Play) names.push_back(call.file);
    }
    // Clearing makes each call return just the sounds since the last one; calls other than Play
    // are dropped with them.
    audio.clearCalls();
    return names;
}

engine::Sprite* LevelObjects::addEnemy(float kind, float x, float y, float speed, float param) {
    engine::Sprite* enemy = engine::Sprite::create();
    enemy->setPosition(x, y);
    LevelObjectRecord& record = objectRecord(enemy);
    record.kind = kind;
    record.speed = speed;
    record.param = param;
    m_level->enemies.append(enemy);
    m_level->addChild(enemy, 2);
    return enemy;
}

float LevelObjects::restOn(int row) const { return topOf(row) + 0.17f * kT; }

// Rows count from the top but y grows upwards: with 10 rows, row 7 has its top edge at 3 tiles.
float LevelObjects::topOf(int row) const { return kT * static_cast<float>(m_rows - row); }

void LevelObjects::pass(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Items move first, then the engine runs one frame, so both advance in step.
        m_level->moveItems();
        stepFrames(1);
    }
}

}  // namespace objects_testing
