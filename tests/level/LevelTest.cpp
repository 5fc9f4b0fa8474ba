/*
 * Prepares a fresh engine so that a level scene can load from files made in code, then drives that
 * scene frame by frame. SetUp installs the view and the resource root before it writes the
 * pictures, settings and default map, because the writers put their files under `res`. Tests
 * rewrite maps and pictures as they need, call startLevel to run the scene, and then runToPlay to
 * reach the point where gameEngine publishes its shared instance.
 */
#include "level/LevelTest.h"

#include "level/gameEngine.h"

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/View.h>

#include <string_view>
#include <vector>

namespace level_testing {

void LevelTest::SetUp() {
    auto& director = engine::Director::getInstance();
    engine::View* view = engine::View::create("level", {480, 320});
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::FixedHeight);
    director.setView(view);
    auto& files = engine::FileUtils::shared();
    files.addResourceRoot(state().dir().file("res"));
    files.setSearchPaths({""});

    writePicture("Loading.png", 200, 100);
    writePicture("progressBack.png", 240, 20);
    writePicture("progressBack_black.png", 240, 20);
    writePicture("progressYellow.png", 230, 16);
    writePicture("TileMap_1.png", 486, 540);

    settings().setInt("QX_Version", 3);
    settings().setInt("maxLevels", 100);
    settings().setInt("selectedLevel", 1);
    writeMap("Level1.tmx", 20, 12);
}

void LevelTest::writeResource(const std::string& name, const std::string& bytes) const {
    state().dir().write("res/" + name, bytes);
    // A name looked up before this write may be cached; without the purge a rewritten Level1.tmx
    // could still resolve to the earlier entry.
    engine::FileUtils::shared().purgeCachedEntries();
}

void LevelTest::writePicture(const std::string& name, int width, int height) const {
    const auto png =
        testing_support::makePngHeader(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    writeResource(name, std::string(png.begin(), png.end()));
}

void LevelTest::writeMap(const std::string& name, int width, int height, std::uint32_t marker,
                         const std::string& tileset) const {
    testing_support::MapText text;
    text.tilesetImage = tileset;
    // One string per row: a 20 x 12 map becomes 12 strings of 20 characters.
    const std::vector<std::string> filled(static_cast<std::size_t>(height),
                                          std::string(static_cast<std::size_t>(width), 'x'));
    const std::vector<std::string> empty(static_cast<std::size_t>(height),
                                         std::string(static_cast<std::size_t>(width), '.'));
    text.layers.push_back({"Items", filled, {{'x', marker}}});
    text.layers.push_back({"Info", empty, {}});
    writeResource(name, testing_support::buildTmx(text));
}

gameEngine* LevelTest::startLevel() {
    auto* level = static_cast<gameEngine*>(gameEngine::scene());
    if (level == nullptr) return nullptr;
    engine::Director::getInstance().runWithScene(level);
    stepFrames(1);
    return level;
}

void LevelTest::runToPlay() {
    // The cap of 200 frames ends the wait when no instance appears, so callers must check
    // sharedInstance afterwards. If one is already set, no frame runs.
    for (int frame = 0; frame < 200 && gameEngine::sharedInstance() == nullptr; ++frame) stepFrames(1);
}

}  // namespace level_testing
