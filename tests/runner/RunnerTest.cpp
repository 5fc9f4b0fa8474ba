#include "runner/Runner.h"

#include <engine/Director.h>
#include <engine/Ref.h>

#include <gtest/gtest.h>

#include <vector>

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

TEST(Runner, BadOptionsAreRefusedWithAReason) {
    const std::vector<std::vector<const char*>> rows = {
        {"--frames"},        {"--frames", "0"},        {"--frames", "ten"},
        {"--seconds", "-1"}, {"--seconds", "0.001"},   {"--size", "1280"},
        {"--size", "0x720"}, {"--size", "1280x720px"}, {"--speed", "2"},
    };
    for (const auto& args : rows) {
        SCOPED_TRACE(args.front());
        std::string error;
        EXPECT_FALSE(parse(args, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(Runner, RunReportsScenesWithTheFrameEachStarted) {
    runner::Options options;
    options.frames = 90;
    options.windowSize = {1920, 1080};
    const runner::Report report = runner::run(options);
    EXPECT_EQ(report.frames, 90U);
    EXPECT_NEAR(report.gameSeconds, 1.5, 1e-4);
    EXPECT_NEAR(report.visibleSize.width, 568.89f, 0.01f);
    EXPECT_FALSE(report.directorEnded);
    // The first scene hands over after 1 s behind a 0.2 s fade: requested on frame 60, the
    // new scene takes over on the fade's 6th frame.
    ASSERT_EQ(report.scenes.size(), 2U);
    EXPECT_EQ(report.scenes[0].frame, 1U);
    EXPECT_EQ(report.scenes[1].frame, 66U);
    EXPECT_NE(report.scenes[0].name, report.scenes[1].name);
    // The engine is left fresh.
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), nullptr);
    EXPECT_EQ(engine::AutoreleasePool::current().size(), 0U);
}

}  // namespace
