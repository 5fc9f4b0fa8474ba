/*
 * Gives level object tests a level to run on a fixed 480 x 320 view. SetUp puts the view, a sheet
 * of effect frames and a water picture in place. A test then calls level(), which builds the scene
 * and keeps it in m_level. The steppers, addTo() and the coordinate helpers all dereference
 * m_level, so they need level() first. played() reads the shared audio log, which is emptied at
 * the end of each preparing step, so its counts start from the test's own actions.
 */
#include "objects/BuiltLevelTest.h"

#include "app/GameApplication.h"

#include <engine/Application.h>
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Host.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/SpriteFrame.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>
#include <engine/View.h>

#include <algorithm>
#include <string_view>

namespace objects_testing {

namespace {

// The frames the level objects' effects, pieces and projectiles show.
constexpr std::string_view kObjectFrames[] = {"PufferFish_Urchin.png",
                                              "SmokePoof0001.png",
                                              "SmokePoof0001a.png",
                                              "Zombie_Explosion_01.png",
                                              "AcidSplash_0001.png",
                                              "AcidSplash_0001a.png",
                                              "stone_normal_damaged_pieces_01.png",
                                              "stone_normal_damaged_pieces_02.png",
                                              "stone_normal_damaged_pieces_03.png",
                                              "stone_normal_damaged_pieces_04.png",
                                              "Item_block_normal_pieces_01.png",
                                              "Item_block_normal_pieces_02.png",
                                              "Item_block_normal_pieces_03.png",
                                              "Item_block_normal_pieces_04.png",
                                              "Item_block_random_pieces_01.png",
                                              "Item_block_random_pieces_01a.png",
                                              "Item_block_Color_B_pieces_01.png",
                                              "Item_block_Color_D_pieces_01.png"};
// A 64 x 64 sheet has room for 8 x 8 = 64 frames of side 8, well above the 18 names listed. Raise
// the side if the list ever outgrows that.
constexpr int kSheetSide = 64;
constexpr int kFrameSide = 8;

}  // namespace

void BuiltLevelTest::SetUp() {
    MakeLevelTest::SetUp();
    engine::View* view = engine::View::create("objects", {kViewWidth, kViewHeight});
    view->setDesignResolutionSize(kViewWidth, kViewHeight, engine::ResolutionPolicy::FixedHeight);
    engine::Director::getInstance().setView(view);
    addFrameSheet(kSheetSide, kFrameSide, kObjectFrames);
    const auto png = testing_support::makePngHeader(4, 4);
    state().dir().write("res/WaterPoint.png", std::string(png.begin(), png.end()));
    // Purged after the picture is written, so that a lookup cached earlier cannot hide the new
    // file.
    engine::FileUtils::shared().purgeCachedEntries();
    settings().setInt("QX_Version", 3);
    engine::AudioEngine::shared().clearCalls();
}

void BuiltLevelTest::TearDown() {
    // The fixture does not own the scene, so the pointer is dropped before the base class takes
    // its state down.
    m_level = nullptr;
    MakeLevelTest::TearDown();
    // Only a test that launched the application shuts it down, and only after the base fixture has
    // finished with it.
    if (m_launched) appShutDown();
}

void BuiltLevelTest::launchWithMemoryLevel(int memoryLevel) {
    appStartUp(engine::nativeCallInEnv());
    engine::Application* app = engine::Application::getInstance();
    ASSERT_TRUE(app != nullptr && app->run());
    // Set before the next check: if that one fails and returns early, TearDown still shuts the
    // application down.
    m_launched = true;
    ASSERT_NE(GameApplication::sharedInstance(), nullptr);
    GameApplication::sharedInstance()->graphicsLevel = memoryLevel;
    // The launch chose its own paths and screen; the test's pictures and view again.
    engine::FileUtils::shared().setSearchPaths({""});
    engine::FileUtils::shared().purgeCachedEntries();
    engine::View* view = engine::View::create("objects", {kViewWidth, kViewHeight});
    view->setDesignResolutionSize(kViewWidth, kViewHeight, engine::ResolutionPolicy::FixedHeight);
    engine::Director::getInstance().setView(view);
    engine::AudioEngine::shared().clearCalls();
}

gameEngine& BuiltLevelTest::level(const std::vector<testing_support::MapLayerText>& layers,
                                  const LevelSetup& setup) {
    gameEngine& scene = build(layers, setup);
    m_level = &scene;
    scene.stopAllActions();  // no loading stages: the level is built here
    // Four bytes of 255 for every pixel make an opaque white 54 x 27 texture, so the batch needs
    // no picture file.
    auto* cones = engine::SpriteBatchNode::createWithTexture(
        engine::Texture2D::createWithPixels(54, 27, std::vector<std::uint8_t>(54 * 27 * 4, 255)));
    scene.pineConeBatch = cones;
    scene.addChild(cones, 0);
    engine::Director::getInstance().runWithScene(&scene);
    // One frame runs with the new scene before the audio log is emptied, so sounds from building
    // and entering the level are not counted by played().
    stepFrames(1);
    engine::AudioEngine::shared().clearCalls();
    return scene;
}

std::vector<testing_support::MapLayerText> BuiltLevelTest::itemsMap(std::vector<std::string> rows,
                                                                    std::map<char, std::uint32_t> legend) {
    // emplace leaves an existing entry alone, so a caller's legend may give '#' another gid.
    legend.emplace('#', 2);
    // Must come before rows is moved from. The width is taken from the first row, so rows should
    // be equally long: {"..#", "###"} gives two rows of "...". The check keeps front() off an
    // empty list.
    std::vector<std::string> empty(rows.size(), std::string(rows.empty() ? 0 : rows.front().size(), '.'));
    return {layer("Items", std::move(rows), std::move(legend)), layer("Info", std::move(empty), {})};
}

void BuiltLevelTest::pass(int passes) {
    for (int i = 0; i < passes; ++i) {
        m_level->moveItems();
        stepFrames(1);
    }
}

void BuiltLevelTest::pieces(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_level->calcStoneEffekt();
        stepFrames(1);
    }
}

engine::Sprite* BuiltLevelTest::addTo(ObjectList<engine::Sprite>& list, float kind, const engine::Vec2& at,
                                      const char* frame) {
    engine::Sprite* sprite =
        frame != nullptr ? engine::Sprite::createWithSpriteFrameName(frame) : engine::Sprite::create();
    objectRecord(sprite).kind = kind;
    sprite->setPosition(at);
    list.append(sprite);
    m_level->addChild(sprite, 2);
    return sprite;
}

float BuiltLevelTest::columnMiddle(int column) const {
    // With the map at x 0 and 27 to a tile, column 3 gives 3.5 * 27 = 94.5.
    return m_level->tileMap->getPositionX() + (static_cast<float>(column) + 0.5f) * kT;
}

float BuiltLevelTest::rowTop(int row) const {
    const engine::TMXTiledMap* map = m_level->tileMap;
    // Rows count down from the top while y grows upwards, hence the subtraction. In a map 10 rows
    // high standing at y 0, row 0 gives 270 and row 9 gives 27; row 10 would be the map's bottom
    // edge.
    return map->getPositionY() + (map->getMapSize().height - static_cast<float>(row)) * kT;
}

int BuiltLevelTest::played(const std::string& name) {
    const auto& calls = engine::AudioEngine::shared().calls();
    // Names are passed without their extension and must match exactly; other audio operations on
    // the same file are not counted.
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&name](const engine::AudioCall& call) {
        return call.op == engine::AudioOp::Play && call.file == name + ".mp3";
    }));
}

}  // namespace objects_testing
