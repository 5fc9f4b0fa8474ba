/*
 * Drives the engine by hand for the tests built on the fixture. Frames, touches and scene queries
 * go to the one shared Director, so input sent between two steps is in place before the next frame
 * runs. Host answers and picture files go into the engine's own registries and file search, which
 * a test has to fill before the code under test asks for them.
 */
#include "support/EngineTest.h"

#include <engine/Director.h>
#include <engine/FileUtils.h>

#include "support/Fixtures.h"

#include <cmath>

namespace testing_support {

void EngineTest::stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance().step(dt);
}

// Rounds to whole frames: 0.5 s gives 30 steps, and less than half a frame gives none.
void EngineTest::stepSeconds(float seconds) { stepFrames(static_cast<int>(std::lround(seconds / kFrame))); }

engine::EventDispatcher& EngineTest::input() { return engine::Director::getInstance().getEventDispatcher(); }

void EngineTest::tap(const engine::Vec2& at, int touchId) {
    input().touchDown(touchId, at);
    input().touchUp(touchId, at);
}

void EngineTest::drag(const engine::Vec2& from, const engine::Vec2& to, int steps, int touchId) {
    input().touchDown(touchId, from);
    // A step count below 1 still makes one move, which also keeps the division below off zero.
    const int count = steps < 1 ? 1 : steps;
    // Counting from 1 skips a move at the start point: 4 steps from x 0 to 8 report 2, 4, 6, 8.
    for (int i = 1; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        input().touchMove(touchId, from + (to - from) * t);
    }
    input().touchUp(touchId, to);
}

std::vector<std::string> EngineTest::hostMethodsCalled() {
    std::vector<std::string> names;
    for (const engine::HostCall& call : engine::hostCallLog()) names.push_back(call.method);
    return names;
}

void EngineTest::answerHost(const std::string& classPath, const std::string& name,
                            const std::string& signature, int value) {
    engine::registerHostMethod(classPath, name, signature, engine::hostAnswer(value));
}

engine::Scene* EngineTest::running() { return engine::Director::getInstance().getRunningScene(); }

void EngineTest::usePictureFiles(std::span<const std::string_view> pictures) const {
    auto& files = engine::FileUtils::shared();
    files.addResourceRoot(state().dir().file("res"));
    files.setSearchPaths({""});
    const auto png = makePngHeader(64, 64);
    for (std::string_view file : pictures)
        state().dir().write("res/" + std::string(file), std::string(png.begin(), png.end()));
    // Comes after the writes, so that lookups cached earlier do not stand in for the new files.
    files.purgeCachedEntries();
}

}  // namespace testing_support
