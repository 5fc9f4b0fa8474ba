#pragma once

#include "support/FreshEngineState.h"

#include <engine/EventDispatcher.h>
#include <engine/Geometry.h>
#include <engine/Host.h>
#include <engine/SettingsStore.h>

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace testing_support {

/// Frame time of the game's fixed 60 frames per second.
inline constexpr float kFrame = 1.0f / 60.0f;

/// Base fixture for tests that run the engine: fresh global state per test, frames stepped by
/// hand, the settings store and the host's call log at hand.
class EngineTest : public ::testing::Test {
protected:
    /// Steps `frames` frames of `dt` seconds each.
    static void stepFrames(int frames, float dt = kFrame);
    /// Steps whole frames until `seconds` of game time have passed (rounded to the nearest frame).
    static void stepSeconds(float seconds);

    /// Where touches and keys go in; touchDown/touchMove/touchUp/keyReleased on it.
    [[nodiscard]] static engine::EventDispatcher& input();
    /// A finger goes down and lifts at `at` (design units) with no frame in between.
    static void tap(const engine::Vec2& at, int touchId = 0);
    /// A finger goes down at `from`, moves in `steps` even steps to `to` and lifts there, with
    /// no frame in between.
    static void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 4, int touchId = 0);

    /// The scene the director runs now.
    [[nodiscard]] static engine::Scene* running();
    [[nodiscard]] static engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }
    [[nodiscard]] static std::vector<engine::HostCall> hostLog() { return engine::hostCallLog(); }
    /// Names of the host methods called so far, in order.
    [[nodiscard]] static std::vector<std::string> hostMethodsCalled();
    /// Registers a host method that always answers `value`.
    static void answerHost(const std::string& classPath, const std::string& name,
                           const std::string& signature, int value);

    [[nodiscard]] const FreshEngineState& state() const { return m_state; }

    /// Resources come from the folder "res" of the test's own directory, where each of `pictures`
    /// is written as a 64 x 64 picture (its size is all that is read of it).
    void usePictureFiles(std::span<const std::string_view> pictures) const;

private:
    FreshEngineState m_state;
};

}  // namespace testing_support
