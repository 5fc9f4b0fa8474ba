/*
 * Drives an application's start-up and the static state behind it through a recording subclass.
 * run() calls the hooks, the hooks append to an event list, and the tests compare that list. The
 * live instance and the language code belong to the class, so each test leaves them as it found
 * them.
 */
#include <engine/Application.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

class RecordingApp final : public engine::Application {
public:
    explicit RecordingApp(bool launchAnswer = true) : m_launchAnswer(launchAnswer) {}
    void initContextAttributes() override { events.push_back("attributes"); }
    bool applicationDidFinishLaunching() override {
        events.push_back("launched");
        return m_launchAnswer;
    }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }

    std::vector<std::string> events;

private:
    bool m_launchAnswer;
};

TEST(Application, RunAsksForAttributesThenLaunchesOnce) {
    RecordingApp app;
    EXPECT_TRUE(app.run());
    testing_support::LogCapture log;
    // The capture begins after the first run, so the message found below can only come from this
    // second call, which adds no events.
    EXPECT_FALSE(app.run());
    EXPECT_EQ(app.events, (std::vector<std::string>{"attributes", "launched"}));
    EXPECT_TRUE(log.contains("launched already"));

    RecordingApp refusing(false);
    // A refused launch makes run() return false, yet it still counts as launched.
    EXPECT_FALSE(refusing.run());
    EXPECT_TRUE(refusing.hasLaunched());
}

TEST(Application, TheLiveObjectIsTheOneAliveNow) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        RecordingApp first;
        EXPECT_EQ(engine::Application::getInstance(), &first);
        {
            testing_support::LogCapture log;
            // Construction alone makes this object the live one, although first is still in scope.
            RecordingApp second;
            EXPECT_EQ(engine::Application::getInstance(), &second);
            EXPECT_TRUE(log.contains("replaces the live one"));
        }
        // The replaced one is not brought back: the platform holds one app at a time.
        EXPECT_EQ(engine::Application::getInstance(), nullptr);
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST(Application, LanguageCodeIsEnglishUntilThePlatformSetsOne) {
    EXPECT_EQ(engine::Application::getCurrentLanguageCode(), "en");
    engine::Application::setCurrentLanguageCode("de");
    EXPECT_EQ(engine::Application::getCurrentLanguageCode(), "de");
    // The code outlives this test, and the first expectation needs "en" again if the tests are
    // repeated.
    engine::Application::setCurrentLanguageCode("en");
}

}  // namespace
