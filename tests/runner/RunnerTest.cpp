#include "runner/Runner.h"

#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/EventListenerKeyboard.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Host.h>
#include <engine/Ref.h>
#include <engine/Scene.h>
#include <engine/SettingsStore.h>
#include <engine/Touch.h>
#include <engine/View.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

std::optional<runner::Options> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "runner");
    return runner::parseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(Runner, OptionsChooseFramesAndWindow) {
    const struct {
        const char* name;
        std::vector<const char*> args;
        int frames;
        engine::Size size;
    } rows[] = {
        {"defaults", {}, 300, {1280, 720}},
        {"frames", {"--frames", "12"}, 12, {1280, 720}},
        {"seconds at 60 a second", {"--seconds", "2.5"}, 150, {1280, 720}},
        {"later option wins", {"--frames", "12", "--seconds", "1"}, 60, {1280, 720}},
        {"size", {"--size", "2400x1080"}, 300, {2400, 1080}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string error;
        const auto options = parse(row.args, error);
        ASSERT_TRUE(options.has_value()) << error;
        EXPECT_EQ(options->frames, row.frames);
        EXPECT_EQ(options->windowSize, row.size);
    }
}

TEST(Runner, OptionsNameTheStoreLanguageAndPackage) {
    std::string error;
    const auto options =
        parse({"--settings", "/tmp/a.store", "--language", "de", "--package", "at.qor.pimvale2"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->settingsPath, "/tmp/a.store");
    EXPECT_EQ(options->language, "de");
    EXPECT_EQ(options->packageId, "at.qor.pimvale2");
    const auto defaults = parse({}, error);
    ASSERT_TRUE(defaults.has_value());
    EXPECT_TRUE(defaults->settingsPath.empty());
    EXPECT_EQ(defaults->language, "en");
}

TEST(Runner, BadOptionsAreRefusedWithAReason) {
    const std::vector<std::vector<const char*>> rows = {
        {"--frames"},           {"--frames", "0"},  {"--frames", "ten"}, {"--seconds", "-1"},
        {"--seconds", "0.001"}, {"--size", "1280"}, {"--size", "0x720"}, {"--size", "1280x720px"},
        {"--speed", "2"},       {"--tap", "30"},    {"--tap", "0:1,2"},  {"--tap", "30:1"},
        {"--tap", "30:1,y"},    {"--back", "0"},    {"--back", "soon"},
    };
    for (const auto& args : rows) {
        SCOPED_TRACE(args.front());
        std::string error;
        EXPECT_FALSE(parse(args, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(Runner, OptionsListTapsAndBackPressesInOrder) {
    std::string error;
    const auto options = parse({"--tap", "30:240.5,160", "--back", "90", "--tap", "30:10,20"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    ASSERT_EQ(options->inputs.size(), 3u);
    using Kind = runner::InputEvent::Kind;
    EXPECT_EQ(options->inputs[0].kind, Kind::Tap);
    EXPECT_EQ(options->inputs[0].frame, 30);
    EXPECT_EQ(options->inputs[0].at, engine::Vec2(240.5f, 160.0f));
    EXPECT_EQ(options->inputs[1].kind, Kind::Back);
    EXPECT_EQ(options->inputs[1].frame, 90);
    EXPECT_EQ(options->inputs[2].at, engine::Vec2(10.0f, 20.0f));
}

TEST(Runner, InputsReachTheSceneOnTheirFrame) {
    engine::Director::reset();
    engine::Director& director = engine::Director::getInstance();
    director.setView(engine::View::create("test", {1280, 720}));
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    director.step(1.0f / 60.0f);

    std::vector<std::string> heard;
    auto* touches = engine::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [&](const std::vector<engine::Touch*>& list, engine::Event*) {
        heard.push_back("down " + std::to_string(static_cast<int>(list.front()->getLocation().x)));
    };
    touches->onTouchesEnded = [&](const std::vector<engine::Touch*>&, engine::Event*) {
        heard.push_back("up");
    };
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::KeyCode code, engine::Event*) {
        heard.push_back("key " + std::to_string(static_cast<int>(code)));
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);

    using Kind = runner::InputEvent::Kind;
    const std::vector<runner::InputEvent> inputs = {{Kind::Tap, 2, {100, 50}}, {Kind::Back, 3, {}}};
    runner::feedInputs(inputs, 1);
    EXPECT_TRUE(heard.empty());
    runner::feedInputs(inputs, 2);
    runner::feedInputs(inputs, 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"down 100", "up", "key 6"}));
    engine::Director::reset();
}

TEST(Runner, BootsTheGameIntoTheMainMenuAndListsTheHostCalls) {
    runner::Options options;
    options.frames = 90;
    options.windowSize = {1920, 1080};
    const runner::Report report = runner::run(options);
    EXPECT_TRUE(report.launched);
    EXPECT_EQ(report.frames, 90U);
    EXPECT_NEAR(report.gameSeconds, 1.5, 1e-4);
    // A 16:9 phone: 320 design units high, the width follows the screen.
    EXPECT_NEAR(report.visibleSize.width, 568.89f, 0.01f);
    EXPECT_FALSE(report.directorEnded);
    EXPECT_FALSE(report.loopStayedStopped);
    ASSERT_EQ(report.scenes.size(), 1U);
    EXPECT_EQ(report.scenes[0].frame, 1U);
    EXPECT_EQ(report.scenes[0].name, "MenuScene");
    // The edition is asked first, the menu's memory question last.
    ASSERT_FALSE(report.hostRequests.empty());
    EXPECT_EQ(report.hostRequests.front(), R"(isPKGID(Ljava/lang/String;)Z "at.qorkin.Hopster")");
    EXPECT_EQ(report.hostRequests.back(), "getTotalRAMSizeJNI()I");
    // The engine is left fresh.
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), nullptr);
    EXPECT_EQ(engine::AutoreleasePool::current().size(), 0U);
    EXPECT_TRUE(engine::hostCallLog().empty());
}

TEST(Runner, WithoutASettingsFileARunLeavesNothingBehind) {
    testing_support::TempDir home;
    const testing_support::ScopedEnv data("XDG_DATA_HOME", home.file("data").c_str());
    runner::Options options;
    options.frames = 2;
    options.language = "de";
    (void)runner::run(options);
    options.language = "en";
    (void)runner::run(options);
    EXPECT_FALSE(std::filesystem::exists(home.file("data")));
}

TEST(Runner, TheSettingsFileCarriesProgressToTheNextRun) {
    testing_support::TempDir dir;
    runner::Options options;
    options.frames = 2;
    options.settingsPath = dir.file("settings.store");
    options.language = "de";
    (void)runner::run(options);
    {
        engine::SettingsStore stored;
        ASSERT_TRUE(stored.load(options.settingsPath));
        EXPECT_EQ(stored.getString("Language"), "GER");
        EXPECT_EQ(stored.getInt("currentSlot"), 1);
        stored.setString("Language", "ENG");
        ASSERT_TRUE(stored.flush());
    }
    // The second launch is no first start: the player's choice stays.
    (void)runner::run(options);
    engine::SettingsStore stored;
    ASSERT_TRUE(stored.load(options.settingsPath));
    EXPECT_EQ(stored.getString("Language"), "ENG");
}

TEST(Runner, ThePackageChoosesTheEdition) {
    testing_support::TempDir dir;
    runner::Options options;
    options.frames = 1;
    options.settingsPath = dir.file("settings.store");
    options.packageId = "at.qor.pimvale2";
    const runner::Report report = runner::run(options);
    // Edition 2 is known at the third question; edition 1's questions come first.
    ASSERT_GE(report.hostRequests.size(), 3U);
    EXPECT_EQ(report.hostRequests[2], R"(isPKGID(Ljava/lang/String;)Z "at.qor.pimvale2")");
    engine::SettingsStore stored;
    ASSERT_TRUE(stored.load(options.settingsPath));
    EXPECT_EQ(stored.getInt("QX_Version"), 2);
    EXPECT_EQ(stored.getString("InApp_34a"), "at.qor.pimvale2.inapp34a");
}

}  // namespace
