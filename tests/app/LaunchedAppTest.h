#pragma once

#include <engine/Application.h>
#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/Scene.h>

#include <ctime>
#include <string>
#include <type_traits>

#include "app/AppTest.h"
#include "app/DateGroup.h"
#include "app/GameApplication.h"
#include "app/ObjCppInterface.h"
#include "app/callIns.h"
#include "support/ScopedEnv.h"

class MapScene;

namespace app_testing {

/// A launched game on a fresh store, in a fixed time zone with the clock pinned.
class LaunchedAppTest : public AppTest {
protected:
    /// 2024-03-10 12:00:00 UTC, a plain day far from any zone change.
    static constexpr std::time_t kNoon = 1710072000;
    /// The highest level a map made live by hand stands at.
    static constexpr int kHandBuiltHighestLevel = 10;

    void SetUp() override {
        callIns::resumeArmed = false;
        objcppwrapper::deviceInches = 0;
        engine::pinTime(kNoon);
        ASSERT_TRUE(launch());
        stepFrames(1);
        ASSERT_NE(app(), nullptr);
    }

    void TearDown() override {
        AppTest::TearDown();
        callIns::resumeArmed = false;
        objcppwrapper::deviceInches = 0;
    }

    [[nodiscard]] static GameApplication* app() { return GameApplication::sharedInstance(); }

    /// A screen made live as its last loading stage does, shown as the running scene.
    template <class Screen>
    static Screen* showHub() {
        auto* screen = static_cast<Screen*>(Screen::scene());
        // Its earlier stages would build the screen anew, over what the test sets up on it.
        screen->stopAllActions();
        screen->loadWithProgressBarD();
        // Its build would have read the highest level: past the free first levels, hearts count.
        if constexpr (std::is_same_v<Screen, MapScene>) screen->highestLevel = kHandBuiltHighestLevel;
        engine::Director::getInstance().replaceScene(screen);
        stepFrames(1);
        return screen;
    }

    /// A popup opened over the running scene.
    template <class Popup>
    static Popup* openOver(engine::Node* parent, Popup* popup) {
        parent->addChild(popup, 100);
        return popup;
    }

    static void stampDate(const char* prefix, std::time_t when) {
        DateGroup::write(settings(), prefix, engine::localTime(when));
    }

private:
    testing_support::ScopedEnv m_zone{"TZ", "UTC"};
};

}  // namespace app_testing
