/*
 * Builds the small world that the map tests run in: picture files, two sprite sheets, a one-row
 * tile map and a player's settings, all written before a scene is made. A test describes its map
 * with useRow(), which draws the layers as text and passes them to useMap() to be written. Then
 * make() creates and runs the scene, and the stepping helpers take its loading to a known stage.
 * The query helpers read the finished scene through m_map and give an empty or null answer when
 * the part they need is not there.
 */
#include "map/MapTest.h"

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Label.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/SpriteFrame.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>
#include <engine/View.h>

#include <cmath>
#include <string_view>

#include "app/formatted.h"

namespace map_testing {

namespace {

// Width and height of each sheet frame. With one size for all, tests tell pictures apart by frame
// name, not by size.
constexpr int kFrameSide = 16;

// The frames of the level-buttons sheet, and those the map takes from its asset sheet.
constexpr std::string_view kButtonFrames[] = {"LevelMap.png", "LevelMapCave.png", "LevelMapCastle.png",
                                              "goldButton.png", "Lock.png"};
// Three of the promo pictures are listed here and in kFiles, so those names can be found both as a
// frame and as a file.
constexpr std::string_view kAssetFrames[] = {
    "NPCBubble.png", "treasureBag.png", "preview_effect1.png", "preview_effect2.png", "mapAllPots.png",
    "mapSpecialTileA.png", "mapSpecialTileB.png", "mapSpecialTileC.png", "mapSpecialTileD.png",
    "mapSpecialTileEmptyA.png", "mapSpecialTileEmptyB.png", "mapSpecialTileEmptyC.png",
    "mapSpecialTileEmptyD.png", "QX_1_PromoSmallNew.png", "QX_2_PromoSmallNew.png", "QX_Z_PromoSmall.png",
    "StorySchildA.png", "StorySchildB.png", "StorySchildC.png", "StorySchildD.png", "StorySchildE.png",
    "StorySchildF.png"};

// Pictures the map loads as files of their own.
constexpr std::string_view kFiles[] = {"GoldKiste.png", "Boost1.png", "Boost2.png", "Boost3.png", "Boost4.png",
                                       "Loading.png", "progressBack.png", "progressYellow.png",
                                       "progressBack_black.png",
                                       // the level popup and the bonus levels' texts
                                       "PopUpMapBig.png", "PopUpMapBigHard.png", "ButtonXMap.png", "Button_Play.png",
                                       "donotAgainEnabled.png", "donotAgainDisabled.png", "BoostBackButtonMap.png",
                                       "BoostBackButtonMapDis.png", "CompleteGold_1.png", "CompleteGold_2.png",
                                       "CompleteGold_3.png", "CompleteGold_1A.png", "CompleteGoldMap.png",
                                       "pushLevelMedal.png", "hardCastleSmall.png", "hardCastleBig.png",
                                       "bonusLevelText.png", "notEnoughText.png", "onlyOneText.png",
                                       // the map's interface
                                       "MapBlackBack.png", "heartFullEmpty.png", "Gem.png", "BackMap.png",
                                       "LocateMap.png", "sub_vip_button.png", "CharButtonGreenAll.png",
                                       "freeSpinsBG.png", "button_heart.png", "button_gem.png", "event_marker.png",
                                       "EffectRing.png", "1PE.png", "Button_TournamentsSmall.png",
                                       "Button_TournamentsSmallLocked.png", "medalTournament_0_3.png",
                                       "QX_1_PromoSmallNew.png", "QX_2_PromoSmallNew.png", "QX_3_PromoSmallNew.png",
                                       "QX_Z_PromoSmall.png", "Map-Head.png", "Map-HeadH.png"};

}  // namespace

// The pictures and sheets come first, then the file cache is purged so that lookups see them. The
// view must exist before make(), because the loading stops without one.
void MapTest::SetUp() {
    usePictureFiles(kFiles);

    std::vector<std::string> buttons(std::begin(kButtonFrames), std::end(kButtonFrames));
    // The frames are numbered from 1 up to and including kFriends.
    for (int k = 1; k <= MapScene::kFriends; ++k) buttons.push_back(formatted("friendsFrame%d.png", k));
    writeSheet("levelButtonsOptimized", buttons);
    writeSheet("QX3_Assets", std::vector<std::string>(std::begin(kAssetFrames), std::end(kAssetFrames)));
    engine::FileUtils::shared().purgeCachedEntries();
    engine::Director::getInstance().setView(engine::View::create("map", {480, 320}));

    engine::SettingsStore& store = settings();
    store.setInt("QX_Version", 3);
    store.setBool("tutorialFinish", true);
    store.setInt("tileSize", 27);
    store.setInt("levelPerBonus", 10);
    store.setInt("maxLevels", 100);
    store.setInt("1tempLevel", 5);
    store.setInt("mapLevelAnimation", 5);
    store.setInt("selectedLevel", 4);
    store.setInt("availableHearts", 5);
    // One digit for each of the 100 levels, all without pots. The alternative levels and the
    // worlds take two digits each, so the 10 and 70 characters below make 5 slots and 35 worlds.
    store.setString("ultGoldtoepfe", std::string(100, '0'));
    store.setString("ultMedalArray", std::string(100, '0'));
    store.setString("ultAltLevelArray", std::string(10, '0'));
    store.setString("ultPotsPerWorldArray", std::string(70, '0'));
    store.setString("ultFriendsArray", std::string(39, '0'));
}

// Lays the sheet out first, because the picture's size has to fit the frames; the plist is built
// from the same description, so the two agree. The file cache is not purged here: the caller does
// that after its last sheet.
void MapTest::writeSheet(const std::string& name, const std::vector<std::string>& frames) {
    testing_support::SheetSpec sheet;
    sheet.textureFileName = name + ".png";
    for (const std::string& frame : frames) sheet.frames.push_back({frame, kFrameSide, kFrameSide});
    const testing_support::SheetLayout layout = testing_support::layoutSheet(sheet);
    const auto png = testing_support::makePngHeader(static_cast<std::uint32_t>(layout.textureSize.width),
                                                    static_cast<std::uint32_t>(layout.textureSize.height));
    state().dir().write("res/" + sheet.textureFileName, std::string(png.begin(), png.end()));
    state().dir().write("res/" + name + ".plist", testing_support::buildPlist(sheet));
}

// Works on a copy, since the tileset size is replaced whatever the caller put there. The file
// keeps one name, so a second call replaces the first map; call it before make().
void MapTest::useMap(const testing_support::MapText& map) {
    testing_support::MapText text = map;
    // Room for every gid the map's data layers use.
    text.tilesetColumns = 32;
    // 32 columns by 40 rows make 1280 tiles.
    text.tilesetRows = 40;
    state().dir().write("res/WorldMap.tmx", testing_support::buildTmx(text));
    engine::FileUtils::shared().purgeCachedEntries();
}

// Each character stands for one cell, and '.' is an empty one. For levels "1..2" and no
// information, the nodes become "n..n", the path "p..p" and the numbers "1..2". With information
// ".7" the second cell also gets a path tile and carries the number that the legend gives for '7'.
void MapTest::useRow(const std::string& levels, const std::string& information,
                     const std::map<char, std::uint32_t>& numbers) {
    std::string nodes = levels;
    std::string path = levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const bool isNode = levels[i] != '.';
        nodes[i] = isNode ? 'n' : '.';
        // The length is checked before the character is read, because `information` may be shorter
        // than `levels`.
        path[i] = isNode || (i < information.size() && information[i] != '.') ? 'p' : '.';
    }
    std::string info = information;
    // Brings the row to the length of `levels`: a short one is filled with empty cells, a long one
    // is cut.
    info.resize(levels.size(), '.');
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i] != '.') info[i] = levels[i];
    testing_support::MapText map;
    // The ".." in front moves each layer by the same two cells, so the first level lies in column
    // 2, counted from 0, and nodes, numbers and path stay aligned. The last two layers have no
    // tiles but are there by name.
    map.layers = {
        {"Levels", {".." + nodes}, {{'n', 1}}},
        {"Information", {".." + info}, numbers},
        {"Pfad", {".." + path}, {{'p', 2}}},
        {"GoldPot", {".."}, {}},
        {"Deko", {".."}, {}},
    };
    useMap(map);
}

MapScene& MapTest::make() {
    m_map = static_cast<MapScene*>(MapScene::scene());
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_NE(m_map, nullptr);
    engine::Director::getInstance().runWithScene(m_map);
    // One frame starts the loading but does not reach the build stage, so a test can still look at
    // or change the settings.
    stepFrames(1);
    return *m_map;
}

// Long enough to pass the build stage, yet short of the moment the map goes live. Tests rely on
// both limits, so a change in the scene's timing has to be matched here.
void MapTest::stepThroughBuild() { stepSeconds(1.3f); }

MapScene& MapTest::enter() {
    make();
    // Loading takes a little under three seconds up to the point where taps are accepted.
    stepSeconds(3.0f);
    return *m_map;
}

std::vector<std::string> MapTest::nodeLabels() const {
    std::vector<std::string> texts;
    if (m_map == nullptr || m_map->tileMap == nullptr) return texts;
    // Looks at direct children only; a label nested deeper is not listed.
    for (engine::Node* child : m_map->tileMap->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
    return texts;
}

engine::Sprite* MapTest::node(int level) const {
    if (m_map == nullptr) return nullptr;
    for (const auto& sprite : m_map->levelNodes)
        if (sprite->getTag() == level && MapScene::tapKindOf(sprite.get()) == 0.0f) return sprite.get();
    return nullptr;
}

// Nothing links an icon to its level here, so nearness decides. Both positions are compared as
// they stand, which needs the nodes and the icons to share one coordinate origin.
std::vector<engine::Sprite*> MapTest::iconsOf(int level) const {
    std::vector<engine::Sprite*> icons;
    const engine::Sprite* levelNode = node(level);
    if (levelNode == nullptr || m_map->goldChest == nullptr) return icons;
    const engine::Vec2 at = levelNode->getPosition();
    for (engine::Node* child : m_map->goldChest->getChildren()) {
        const engine::Vec2 p = child->getPosition();
        // Less than 30 units away on both axes: for a node at x 100, an icon at 129 belongs to it
        // and one at 130 does not. Levels in a test map must lie far enough apart for their icons
        // not to mix.
        if (std::abs(p.x - at.x) < 30.0f && std::abs(p.y - at.y) < 30.0f)
            icons.push_back(static_cast<engine::Sprite*>(child));
    }
    return icons;
}

}  // namespace map_testing
