#include "level/MakeLevelFixture.h"

#include <engine/FileUtils.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/SpriteFrame.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>

#include <string_view>

namespace level_testing {

namespace {

// Every frame the builder may show; each gets its own small square of one sheet texture.
constexpr std::string_view kFrames[] = {"Bird_0001.png",
                                        "Bird_0001a.png",
                                        "BumbleBee_0001.png",
                                        "Beetle_0001.png",
                                        "Special_Beetle_0001.png",
                                        "SpikeBeetle_0001.png",
                                        "JellyFish_0001.png",
                                        "Fish_0001.png",
                                        "Piranha_0001.png",
                                        "PufferFish_0001.png",
                                        "MiniGame_Plunger.png",
                                        "MiniGame_Plungera.png",
                                        "Snail_blue_Move_0001.png",
                                        "Snail_red_Move_0001.png",
                                        "StingBeetle_0001.png",
                                        "Wasp_0001.png",
                                        "TreeBeetle_0001.png",
                                        "Rocket_01.png",
                                        "spikeplant.png",
                                        "spikeplanta.png",
                                        "SpiderSpike_0001.png",
                                        "Spider_0001.png",
                                        "fireball_01.png",
                                        "fireball_01a.png",
                                        "rockEnemySmall_1.png",
                                        "rockEnemy_1.png",
                                        "rockEnemyBig_1.png",
                                        "Goblin_body.png",
                                        "Goblin_head.png",
                                        "Goblin_arm_0005.png",
                                        "Toad_0008.png",
                                        "Toad_0008a.png",
                                        "SpikeToad_0008.png",
                                        "SpikeToad_0008a.png",
                                        "Rusty_Saw.png",
                                        "Saw_Bolt.png",
                                        "DrippingPlant_0001.png",
                                        "DrippingPlant_0001a.png",
                                        "DrippingPlant_Puddle.png",
                                        "DrippingPlant_Puddlea.png",
                                        "Guardian_Idle.png",
                                        "Guardian_Arm.png",
                                        "Wizard_liftoff_0001.png",
                                        "Boss01_Idle_0001.png",
                                        "Cannon01.png",
                                        "Cannon01A.png",
                                        "Cannon02A.png",
                                        "Cannon03A.png",
                                        "Tutorial_SignPost.png",
                                        "Tutorial_SignPosta.png",
                                        "ropeCircle.png",
                                        "ropeCirclea.png",
                                        "Candle_1.png",
                                        "QX3_Lvl07_CandleFlame_Frames01.png",
                                        "Fence-1.png",
                                        "Fence-2.png",
                                        "Fence-3.png",
                                        "Fence-1A.png",
                                        "Fence-2A.png",
                                        "Fence-3A.png",
                                        "Fence-1B.png",
                                        "Fence-2B.png",
                                        "Fence-3B.png",
                                        "Fence-1C.png",
                                        "Fence-2C.png",
                                        "Fence-3C.png",
                                        "lava_surface_01.png",
                                        "lava_surface_01a.png",
                                        "Ice_01.png",
                                        "Ice_02.png",
                                        "Ice_03.png",
                                        "Ice_01a.png",
                                        "Ice_02a.png",
                                        "Ice_03a.png",
                                        "DrippingPlant_Puddle_tile_01.png",
                                        "DrippingPlant_Puddle_tile_02.png",
                                        "DrippingPlant_Puddle_tile_03.png",
                                        "stone_normal_damaged_01.png",
                                        "Disappearing_Tile_Texture.png",
                                        "Disappearing_Tile_Stroke.png",
                                        "stone_normal01_01.png",
                                        "stone_normal02_01.png",
                                        "stone_normal03_01.png",
                                        "stone_normal04_01.png",
                                        "MiniGame_Door_Shine01.png",
                                        "MiniGame_Door_Shine01a.png",
                                        "MiniGame_Box.png",
                                        "MiniGame_Boxa.png",
                                        "Item_block_normal_01.png",
                                        "Item_block_Color_A_01.png",
                                        "Item_block_Color_B_01.png",
                                        "Item_block_Color_C_01.png",
                                        "Item_block_Color_D_01.png",
                                        "Item_block_Random_01.png",
                                        "Item_block_Random_01a.png",
                                        "Portal_Blue_0001.png",
                                        "Portal_Red_0001.png",
                                        "Portal_Blue_0001A.png",
                                        "Portal_Red_0001A.png",
                                        "platformEndeAnimatin.png",
                                        "pickup_shamrock_01.png",
                                        "pickup_shamrock_01a.png",
                                        "pickup_extratime_01.png",
                                        "pickup_extratime_01a.png",
                                        "pickup_runfaster_01.png",
                                        "pickup_runfaster_01a.png",
                                        "pickup_jumphigher_01.png",
                                        "pickup_jumphigher_01a.png",
                                        "pickup_magnet_01.png",
                                        "pickup_magnet_01a.png",
                                        "pickup_invincible_01.png",
                                        "pickup_invincible_01a.png",
                                        "pickup_gravity_01.png",
                                        "pickup_gravity_01a.png",
                                        "pickup_coin_01.png",
                                        "pickup_coin_01a.png",
                                        "pickup_coin_501a.png",
                                        "pickup_potogold_01.png",
                                        "pickup_potogold_01a.png",
                                        "preview_effect1.png",
                                        "preview_effect2.png",
                                        "MiniGame_Bird_fly_0001.png",
                                        "Letter_A_Light.png",
                                        "Letter_B_Light.png",
                                        "Letter_C_Light.png",
                                        "Letter_D_Light.png",
                                        "Letter_E_Light.png",
                                        "bubbleUnver.png",
                                        "Checkpoint_Flag_01.png"};

constexpr int kSheetSide = 256;  // texture pixels
// With 256 and 8 a sheet row holds 32 frames, and 32 rows give room for 1024 names. A larger frame
// side or a much longer kFrames must still fit: addFrameSheet counts on rather than wrapping
// round, so surplus rectangles would lie below the texture.
constexpr int kFrameSide = 8;

// The pictures the builder's batches and sprites load by file name.
constexpr std::string_view kPictures[] = {"bubble.png",    "QX3_Assets.png",   "QX3_AssetsT.png",
                                          "Water.png",     "Candle.png",       "mapFlagPole.png",
                                          "TileMap_1.png", "ZombieHelpTut.png"};

}  // namespace

// Runs before each test and leaves no level built; a test must call build before it touches
// m_scene or m_gui. The random source is pinned first, so that whatever is drawn later starts from
// the same state in each test.
void MakeLevelTest::SetUp() {
    // Every object gets the same random draws unless a test pins others.
    engine::pinRandom({50});
    auto& files = engine::FileUtils::shared();
    // The root is the "res" folder of the test's own directory, where the loop below writes, so a
    // plain name such as "Water.png" is found without a folder in front of it.
    files.addResourceRoot(state().dir().file("res"));
    files.setSearchPaths({""});
    const auto png = testing_support::makePngHeader(256, 256);
    for (std::string_view picture : kPictures)
        state().dir().write("res/" + std::string(picture), std::string(png.begin(), png.end()));
    // Must follow the writes: a lookup remembered from before the pictures existed could otherwise
    // still answer for them.
    files.purgeCachedEntries();

    // The enemy batch draws from the same texture the frames are cut from. Sprites in a batch node
    // have to share its texture, so an enemy frame from another sheet could not go into this
    // batch.
    engine::Texture2D* sheet = addFrameSheet(kSheetSide, kFrameSide, kFrames);
    m_enemyBatch.reset(engine::SpriteBatchNode::createWithTexture(sheet));
}

// Fills the frame cache with rectangles that differ in place but share one texture, which is what
// lets frameOf tell frames apart. The names must number at most perRow * perRow, and frameSide
// must lie between 1 and sheetSide, since perRow is used as a divisor below. A test may add
// further sheets; their names join the ones already known.
engine::Texture2D* MakeLevelTest::addFrameSheet(int sheetSide, int frameSide,
                                                std::span<const std::string_view> names) {
    const auto side = static_cast<std::size_t>(sheetSide);
    // Four bytes a pixel, each 255, make an opaque white texture: 256 * 256 * 4 = 262144 bytes for
    // the sheet of SetUp. White leaves a sprite's tint unchanged when it is multiplied in.
    engine::Texture2D* sheet = engine::Texture2D::createWithPixels(
        sheetSide, sheetSide, std::vector<std::uint8_t>(side * side * 4, 255));
    auto& cache = engine::SpriteFrameCache::getInstance();
    const int perRow = sheetSide / frameSide;
    int index = 0;
    for (std::string_view name : names) {
        // Integer division and remainder turn the running index into a column and a row. With 32
        // frames of 8 pixels per row, index 33 gives column 1 and row 1, so the rectangle starts
        // at (8, 8).
        const engine::Rect rect{
            {static_cast<float>(index % perRow * frameSide), static_cast<float>(index / perRow * frameSide)},
            {static_cast<float>(frameSide), static_cast<float>(frameSide)}};
        cache.addSpriteFrame(engine::SpriteFrame::create(sheet, rect), std::string(name));
        // The cache is asked by name, so the fixture keeps its own list of names to search the
        // other way, from a shown frame to its name.
        m_frameNames.emplace_back(name);
        ++index;
    }
    return sheet;
}

// Lets go of the nodes here instead of waiting for the fixture's destructor. The scene goes before
// the batch because it has the batch as a child and in its enemyBatch field.
void MakeLevelTest::TearDown() {
    engine::unpinRandom();
    m_scene.reset();
    m_gui.reset();
    m_enemyBatch.reset();
}

// Stands in for loading: scene, interface, settings, hero, batch, map, goal and sign come first,
// then makeLevel reads them. The returned reference belongs to m_scene, and the next build
// replaces that scene, so a test that builds in a loop must take the new reference each time and
// copy values it wants to compare across builds.
gameEngine& MakeLevelTest::build(const std::vector<testing_support::MapLayerText>& layers,
                                 const LevelSetup& setup) {
    auto* scene = static_cast<gameEngine*>(gameEngine::scene());
    m_scene.reset(scene);
    // The interface comes after the scene's initialiser, as loading makes it.
    m_gui.reset(gameGUI::createGameGUI());
    m_gui->levelNumber = setup.level;
    m_gui->tutorialNumber = setup.tutorial;
    scene->edition = setup.edition;
    scene->ghoulTownEnabled = setup.ghoul;
    scene->levelType = setup.levelType;
    // A daily level sets two fields from one flag: the merged level itself and the fade of its
    // first columns. A test of either gets both.
    scene->mergedDailyLevel = setup.daily;
    scene->fadeInFirstColumns = setup.daily;
    scene->selectedLevel = setup.selectedLevel;
    scene->wideScreen = m_wideScreen;
    scene->heroSprite = engine::Sprite::create();
    scene->addChild(scene->heroSprite, 3);
    // The batch outlives the scenes, and a node can have one parent at a time, so it has to leave
    // an earlier scene before it is added to the new one. Removing its children keeps enemies of
    // the previous build out of this one. On a first build it has no parent yet, hence the test
    // for null.
    if (m_enemyBatch->getParent() != nullptr) m_enemyBatch->removeFromParent();
    m_enemyBatch->removeAllChildren();
    scene->enemyBatch = m_enemyBatch.get();
    scene->addChild(m_enemyBatch.get(), 2);
    testing_support::MapText text;
    text.layers = layers;
    scene->tileMap = engine::TMXTiledMap::createWithMap(testing_support::buildMap(text));
    // Loading makes the goal and the start sign before the build places them.
    scene->createGoal();
    scene->createStartMarker();
    scene->makeLevel();
    return *scene;
}

// The rows are strings from the top of the map down, one character a cell, and the legend gives
// the tile number for a character. The tests leave '.' out of the legend and use it for an empty
// cell.
testing_support::MapLayerText MakeLevelTest::layer(const std::string& name, std::vector<std::string> rows,
                                                   std::map<char, std::uint32_t> legend) {
    return testing_support::MapLayerText{name, std::move(rows), std::move(legend)};
}

// Takes the camera's move out of a scene position. If the map stands at (-127, -40), it has moved
// (-100, -40) from its place at (-27, 0), so a node found at (50, 10) was placed at (150, 50).
engine::Vec2 MakeLevelTest::placed(const engine::Node* node) const {
    const engine::TMXTiledMap* map = m_scene->tileMap;
    // A child of the map is carried along by it, so its own position has not changed and needs no
    // correction.
    if (node->getParent() == map) return node->getPosition();
    // The builder leaves the map one tile left of the scene's origin.
    return node->getPosition() - (map->getPosition() - engine::Vec2{-kT, 0.0f});
}

// Searches the names in the order they were added and returns the first whose frame is displayed.
// A null node and a node that is not a sprite both fail the cast and give the empty string, so a
// test can pass any node of a level list.
std::string MakeLevelTest::frameOf(const engine::Node* node) const {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (sprite == nullptr) return {};
    auto& cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& name : m_frameNames)
        if (sprite->isFrameDisplayed(cache.getSpriteFrameByName(name))) return name;
    return {};
}

}  // namespace level_testing
