#include "support/FreshEngineState.h"

#include <engine/Audio.h>
#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/FontCache.h>
#include <engine/Host.h>
#include <engine/Localization.h>
#include <engine/Menu.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>

namespace testing_support {
namespace {

void resetServices() {
    engine::Director::reset();
    engine::Menu::setTouchForwarder({});
    engine::resetNativeHost();
    engine::AudioEngine::shared().end();
    engine::AudioEngine::shared().clearCalls();
    engine::AudioEngine::shared().clearWarnings();
    engine::unpinTime();
    engine::unpinSteadyTime();
    engine::unpinRandom();
    // Every test draws the same random sequence, whatever ran before it.
    engine::seedRandom(1);
    engine::FileUtils::shared().reset();
    engine::Localization::setCurrent({});
    engine::FontCache::shared().resetSystemFonts();
}

}  // namespace

FreshEngineState::FreshEngineState() {
    resetServices();
    // Frames are stepped by hand: a busy machine must not push posted work to a later frame.
    engine::pinSteadyTime(std::chrono::nanoseconds(0));
    engine::FileUtils::shared().setWritableFolder(m_dir.file("writable"));
    engine::SettingsStore::open(settingsPath());
}

FreshEngineState::~FreshEngineState() {
    engine::SettingsStore::close();  // before the temp folder goes
    resetServices();
}

std::string FreshEngineState::settingsPath() const { return m_dir.file("settings.store"); }

void FreshEngineState::killProcess(const std::function<void()>& tearDown) {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const std::string path = store.path();
    store.simulateKillForTests();
    if (tearDown) tearDown();
    engine::SettingsStore::open(path);
}

}  // namespace testing_support
