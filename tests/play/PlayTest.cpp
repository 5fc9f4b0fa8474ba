/*
 * Turns maps drawn as text into a running level and gives tests the means to put the hero in a
 * known place, start a jump and count sounds. SetUp prepares the view, the sprite frames and an
 * empty sound log; play() then builds the level and keeps it in `m_level`. The position, shield
 * and jump helpers read that pointer without checking it, so a test has to call play() before
 * them. Positions are in scene coordinates and follow the map as it scrolls, because they are
 * worked out from the map's current position.
 */
#include "play/PlayTest.h"

#include "hud/gameGUI.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrame.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>
#include <engine/View.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace play_testing {

namespace {

// The frames the hero's moves and their effects show.
constexpr std::string_view kPlayFrames[] = {"Pim_Idle_0001.png",
                                            "Pim_Idle_0002.png",
                                            "Pim_Idle_0003.png",
                                            "Pim_Idle_0004.png",
                                            "Pim_Idle_0005.png",
                                            "Pim_Idle2_0001.png",
                                            "Pim_Idle2_0002.png",
                                            "Pim_Idle2_0003.png",
                                            "Pim_Idle2_0004.png",
                                            "Pim_Idle2_0005.png",
                                            "Pim_Idle2_0006.png",
                                            "Pim_Idle2_0007.png",
                                            "Pim_Run_0005.png",
                                            "Pim_Jump_0001.png",
                                            "Pim_Jump_0002.png",
                                            "Pim_Jump_0003.png",
                                            "Pim_Dead.png",
                                            "Pim_Cannon.png",
                                            "SmokePoof0001.png",
                                            "stone_normal_damaged_02.png",
                                            "stone_normal_damaged_03.png",
                                            "stone_normal_damaged_04.png",
                                            "stone_normal_damaged_pieces_02.png",
                                            "stone_normal_damaged_pieces_03.png",
                                            "stone_normal_damaged_pieces_04.png"};
// A side of 128 holds 16 squares of 8, so there is room for 256 frames; a longer list needs a
// larger side.
constexpr int kSheetSide = 128;
constexpr int kFrameSide = 8;

}  // namespace

void PlayTest::SetUp() {
    MakeLevelTest::SetUp();
    engine::View* view = engine::View::create("play", {480, 320});
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::FixedHeight);
    engine::Director::getInstance().setView(view);

    addFrameSheet(kSheetSide, kFrameSide, kPlayFrames);
    settings().setInt("QX_Version", 3);
    // The sound log belongs to the shared audio engine and outlives a test, so it is emptied here
    // to keep earlier sounds out of played().
    clearSounds();
}

void PlayTest::TearDown() {
    // Dropped before the base class tears down, so that no helper can reach the old level through
    // it.
    m_level = nullptr;
    MakeLevelTest::TearDown();
}

gameEngine& PlayTest::play(const std::vector<testing_support::MapLayerText>& layers,
                           const LevelSetup& setup) {
    gameEngine& level = build(layers, setup);
    m_level = &level;
    // The loading stages are not run: the level is built here, and stage D's start values read.
    level.stopAllActions();
    // The start values have to be in place before the scene runs and startPlay() begins the level.
    level.readLevelStart();
    engine::Director::getInstance().runWithScene(&level);
    level.startPlay();
    return level;
}

std::vector<testing_support::MapLayerText> PlayTest::itemsMap(std::vector<std::string> rows,
                                                              std::map<char, std::uint32_t> legend) {
    // emplace leaves an existing entry alone, so a caller's own '#' takes precedence over gid 2.
    legend.emplace('#', 2);
    // The width comes from the first row; the check keeps front() from being called on an empty
    // list. This has to be built before `rows` is moved from.
    std::vector<std::string> empty(rows.size(), std::string(rows.empty() ? 0 : rows.front().size(), '.'));
    return {layer("Items", std::move(rows), std::move(legend)), layer("Info", std::move(empty), {})};
}

float PlayTest::rowTop(int row) const {
    const engine::TMXTiledMap* map = m_level->tileMap;
    // Rows count down from the top while y grows upwards: in a map of 6 rows, the top of row 4 is
    // (6 - 4) = 2 tiles above the map's lower edge.
    return map->getPositionY() + (map->getMapSize().height - static_cast<float>(row)) * kT;
}

float PlayTest::columnMiddle(int column) const {
    return m_level->tileMap->getPositionX() + (static_cast<float>(column) + 0.5f) * kT;
}

void PlayTest::addShield() {
    m_level->bubbleSprite = engine::Sprite::createWithSpriteFrameName("bubbleUnver.png");
    m_level->bubbleSprite->setVisible(false);
    // As a child of the hero it moves along with him without any further code.
    m_level->heroSprite->addChild(m_level->bubbleSprite, 1);
}

void PlayTest::placeHero(int column, int groundRow, float aboveStand) {
    m_level->heroSprite->setPosition(columnMiddle(column), rowTop(groundRow) + 2.0f + aboveStand);
}

engine::Vec2 PlayTest::hero() const { return m_level->heroSprite->getPosition(); }

float PlayTest::heroMapX() const { return hero().x - m_level->tileMap->getPositionX(); }

std::uint32_t PlayTest::itemsGid(int column, int row) const {
    return m_level->itemsLayer->getTileGIDAt({static_cast<float>(column), static_cast<float>(row)});
}

void PlayTest::startJump(bool held) {
    gameEngine& s = *m_level;
    s.jumpProgress = 0;
    s.jumpAirborne = true;
    s.fallAirborne = false;
    s.jumpSpeed = 8.0f;
    s.jumpHeightFactor = 60.0f;
    s.jumpPhase = 1;
    s.jumpSustain = held;
    // Both flags follow `held`: one without the other would be neither a tap nor a held button.
    s.jumpHeld = held;
}

void PlayTest::addFrames(const std::vector<std::string>& names) {
    const std::vector<std::string_view> views(names.begin(), names.end());
    addFrameSheet(256, kFrameSide, views);
}

void PlayTest::addFrames(const char* pattern, int first, int last) {
    std::vector<std::string> names;
    // `last` is included, so 1 to 6 gives six names. A name longer than 127 characters would be
    // cut off by snprintf.
    for (int n = first; n <= last; ++n) {
        char name[128];
        std::snprintf(name, sizeof name, pattern, n);
        names.emplace_back(name);
    }
    addFrames(names);
}

int PlayTest::played(const std::string& name) {
    const auto& calls = engine::AudioEngine::shared().calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&name](const engine::AudioCall& call) {
        return call.op == engine::AudioOp::Play && call.file == name + ".mp3";
    }));
}

void PlayTest::clearSounds() { engine::AudioEngine::shared().clearCalls(); }

}  // namespace play_testing
