/*
 * Gives menu tests a screen of known size, pictures of known sizes and a log of played effects.
 * SetUp prepares files and settings, then goes through useScreen and run, so a scene is already
 * running when a test body starts. The log lives in the shared audio engine, so counts run from
 * its last clearing.
 */
#include "menu/OverlayTest.h"

#include "support/Fixtures.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Node.h>
#include <engine/Scene.h>
#include <engine/SpriteFrame.h>
#include <engine/SpriteFrameCache.h>
#include <engine/Texture2D.h>
#include <engine/View.h>

#include <algorithm>
#include <vector>

namespace overlay_testing {

namespace {

constexpr int kSheetSide = 512;
constexpr std::string_view kSoundSuffix = ".mp3";

}  // namespace

void OverlayTest::SetUp() {
    auto& files = engine::FileUtils::shared();
    files.addResourceRoot(state().dir().file("res"));
    files.setSearchPaths({""});
    settings().setBool("Sound", true);
    useScreen(480, 320);
}

void OverlayTest::useScreen(float width, float height) {
    engine::Director::getInstance().setView(engine::View::create("menu", {width, height}));
    run(engine::Scene::create());
}

void OverlayTest::addFrame(const std::string& name, float width, float height) {
    // The sheet is made on first use and shared by later frames. Each frame's rectangle starts at
    // the sheet's origin, so frames overlap and differ in size alone; keep sizes within 512 x 512.
    if (m_sheet.get() == nullptr) {
        m_sheet.reset(engine::Texture2D::createWithPixels(
            kSheetSide, kSheetSide, std::vector<std::uint8_t>(kSheetSide * kSheetSide * 4, 255)));
    }
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(m_sheet.get(), {{0, 0}, {width, height}}), name);
}

void OverlayTest::addFile(const std::string& name, int width, int height) {
    const auto png = testing_support::makePngHeader(static_cast<std::uint32_t>(width),
                                                    static_cast<std::uint32_t>(height));
    state().dir().write("res/" + name, std::string(png.begin(), png.end()));
    // Drops cached lookups so that a name searched for before the file was written is looked up
    // anew.
    engine::FileUtils::shared().purgeCachedEntries();
}

void OverlayTest::run(engine::Scene* scene) {
    m_scene = scene;
    engine::Director& director = engine::Director::getInstance();
    if (director.getRunningScene() == nullptr) {
        director.runWithScene(scene);
    } else {
        director.replaceScene(scene);
    }
    // The step lets the director act on the scene change before the test goes on.
    stepFrames(1);
}

std::vector<std::string> OverlayTest::effectsPlayed() {
    std::vector<std::string> names;
    for (const engine::AudioCall& call : engine::AudioEngine::shared().calls()) {
        // Looped plays are left out, so background music does not count as an effect.
        if (call.op != engine::AudioOp::Play || call.loop) continue;
        std::string name = call.file;
        if (name.ends_with(kSoundSuffix)) name.resize(name.size() - kSoundSuffix.size());
        names.push_back(name);
    }
    return names;
}

int OverlayTest::timesPlayed(const std::string& name) {
    const std::vector<std::string> names = effectsPlayed();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

void OverlayTest::forgetEffects() { engine::AudioEngine::shared().clearCalls(); }

engine::Vec2 OverlayTest::onScreen(const engine::Node* node) {
    // A position is relative to the parent, so the parent converts it; a node without one is taken
    // as already in screen coordinates.
    return node->getParent() != nullptr ? node->getParent()->convertToWorldSpace(node->getPosition())
                                        : node->getPosition();
}

}  // namespace overlay_testing
