/*
 * Checks the runner from its command line down to the settings it leaves on disk. The first tests
 * turn argument lists into options and compare fields, refusals and warnings, with no game
 * started. The next ones feed input events by hand, frame by frame, to a scene that writes down
 * what it hears. The last ones boot the game through the runner for a set number of frames and
 * examine the returned report or the stored settings. The director, the autorelease pool and the
 * host call log are shared by the whole process, so tests here depend on each other leaving them
 * empty.
 */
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

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "runner/RunnerProgram.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

// Takes `args` by value, so putting the program name in front leaves the caller's row as it was.
// The name has to be there because the parser gets a main-style argument list, whose count
// includes the program. An empty optional means refused, with the reason in `error`.
std::optional<runner::Options> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "runner");
    return runner::parseOptions(static_cast<int>(args.size()), args.data(), error);
}

// Both ways of giving the length end in the one `frames` field: 2.5 seconds times 60 is 150. That
// is why the later of `--frames 12` and `--seconds 1` decides, and the result is 60. A row that
// leaves an option out expects its default, 300 frames or 1280 x 720.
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
        // Has to be an ASSERT, since the lines below dereference the optional. A refused row
        // therefore ends the test, and the rows after it are not tried.
        ASSERT_TRUE(options.has_value()) << error;
        EXPECT_EQ(options->frames, row.frames);
        EXPECT_EQ(options->windowSize, row.size);
    }
}

// The second, empty parse shows the values that stand when nothing is given: no settings path and
// the language "en".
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

// Each row holds a piece of the expected message, not all of it, so wording around that piece may
// change freely. The numeric rows sit just outside the range: 0.001 seconds is 0.06 of a frame,
// below 1, and 166667 seconds is 10,000,020 frames, above 10,000,000. Trailing text counts as an
// error too, as in `1280x720px`.
TEST(Runner, BadOptionsAreRefusedWithWhatTheyWant) {
    const struct {
        std::vector<const char*> args;
        const char* says;
    } rows[] = {
        {{"--frames"}, "--frames needs a value: a whole number from 1 to 10000000"},
        {{"--frames", "0"}, "from 1 to 10000000, not \"0\""},
        {{"--frames", "10000001"}, "from 1 to 10000000"},
        {{"--frames", "ten"}, "from 1 to 10000000"},
        {{"--seconds", "-1"}, "1 to 10000000 frames at 60 a second"},
        {{"--seconds", "0.001"}, "1 to 10000000 frames at 60 a second"},
        {{"--seconds", "166667"}, "1 to 10000000 frames at 60 a second"},
        {{"--size", "1280"}, "each side a whole number from 1 to 16384"},
        {{"--size", "0x720"}, "from 1 to 16384"},
        {{"--size", "1280x16385"}, "from 1 to 16384"},
        {{"--size", "1280x720px"}, "from 1 to 16384"},
        {{"--speed", "2"}, "unknown option --speed"},
        {{"--tap", "30"}, "FRAME a whole number from 1 to 10000000"},
        {{"--tap", "0:1,2"}, "FRAME a whole number from 1 to 10000000"},
        {{"--tap", "30:1"}, "X, Y numbers"},
        {{"--tap", "30:1,y"}, "X, Y numbers"},
        {{"--back", "0"}, "from 1 to 10000000"},
        {{"--back", "soon"}, "from 1 to 10000000"},
        {{"--level", "0"}, "a level number from 1 to 799"},
        {{"--level", "800"}, "a level number from 1 to 799"},
        {{"--level", "one"}, "a level number from 1 to 799"},
        {{"--hold", "30:1,2"}, "FROM-TO:X,Y"},
        {{"--hold", "30-20:1,2"}, "FROM no later than TO"},
        {{"--hold", "0-20:1,2"}, "FROM and TO whole numbers from 1 to 10000000"},
        {{"--hold", "10-20:1"}, "X, Y numbers"},
        {{"--hold", "10-20"}, "FROM-TO:X,Y"},
        {{"--hold", "a-b:1,2"}, "FROM-TO:X,Y"},
        {{"--snapshot", "30"}, "FRAME:FILE.png"},
        {{"--snapshot", "30:picture.jpg"}, "FRAME:FILE.png"},
        {{"--snapshot", "30:.png"}, "FRAME:FILE.png"},
        {{"--snapshot", "0:a.png"}, "FRAME a whole number from 1 to 10000000"},
        {{"--content", ""}, "an existing folder"},
        {{"--trace", ""}, "a file path"},
        {{"--settings"}, "--settings needs a value"},
        {{"--settings", ""}, "--settings wants a file path in a folder that exists"},
        {{"--package", ""}, "--package wants a package id (e.g. at.qor.pimvale2), not \"\""},
        {{"--background", "0"}, "--background wants a whole number from 1 to 10000000"},
        {{"--kill", "soon"}, "--kill wants a whole number from 1 to 10000000"},
        {{"--reward"}, "--reward needs a value"},
        // An option the runner does not know is named as such, whether or not a value follows.
        {{"--speed"}, "unknown option --speed"},
        {{"--frames", "10", "--fast"}, "unknown option --fast"},
    };
    for (const auto& row : rows) {
        // The rows have no names, so the argument list itself labels a failure.
        SCOPED_TRACE(testing::PrintToString(row.args));
        std::string error;
        EXPECT_FALSE(parse(row.args, error).has_value());
        // A substring search: `npos` means the piece is absent, and the whole message is then
        // printed.
        EXPECT_NE(error.find(row.says), std::string::npos) << error;
    }
}

// The two `--seconds` rows fix how a length becomes a frame count: to the nearest whole number.
// 0.0167 times 60 is 1.002 and gives 1, so rounding up would fail; 166666.66 times 60 is about
// 9,999,999.6 and gives 10,000,000, so cutting off the fraction would fail. The range check must
// therefore agree with the rounded count.
TEST(Runner, OptionsAtTheirLimitsAreTaken) {
    const struct {
        std::vector<const char*> args;
        int frames;
        engine::Size size;
    } rows[] = {
        {{"--frames", "1"}, 1, {1280, 720}},       {{"--frames", "10000000"}, 10'000'000, {1280, 720}},
        {{"--seconds", "0.0167"}, 1, {1280, 720}}, {{"--seconds", "166666.66"}, 10'000'000, {1280, 720}},
        {{"--size", "1x1"}, 300, {1, 1}},          {{"--size", "16384x16384"}, 300, {16384, 16384}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.args));
        std::string error;
        const auto options = parse(row.args, error);
        ASSERT_TRUE(options.has_value()) << error;
        EXPECT_EQ(options->frames, row.frames);
        EXPECT_EQ(options->windowSize, row.size);
    }
}

TEST(Runner, HelpListsEveryOptionWithItsLimitsAndRunsNothing) {
    for (const char* ask : {"--help", "-h"}) {
        SCOPED_TRACE(ask);
        // Help wins over options before it, and what follows it is not read.
        const runner_testing::ProgramRun run = runner_testing::runProgram({"--frames", "5", ask, "--bogus"});
        // Asking for help counts as success: the text goes to the output stream and the error
        // stream stays empty, even with an unknown option after it.
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        // Searching backwards from position 0 can match at the very start only, so this means
        // "begins with". The same idiom is used for the other output checks below.
        EXPECT_EQ(run.out.rfind("usage: runner", 0), 0U) << run.out;
        // A new option must be added to this list by hand, spelled with its placeholder as the
        // usage text shows it; nothing here notices one that is left out.
        for (const char* option : {"--frames N",
                                   "--seconds S",
                                   "--size WxH",
                                   "--settings FILE",
                                   "--language CODE",
                                   "--package ID",
                                   "--level N",
                                   "--content DIR",
                                   "--tap FRAME:X,Y",
                                   "--hold FROM-TO:X,Y",
                                   "--back FRAME",
                                   "--trace FILE",
                                   "--snapshot FRAME:FILE.png",
                                   "--background FRAME",
                                   "--foreground FRAME",
                                   "--kill FRAME",
                                   "--reward FRAME",
                                   "--rewarded-closed FRAME",
                                   "--purchase-error FRAME",
                                   "--purchase-ended FRAME",
                                   "--interstitial-closed FRAME",
                                   "--help"})
            EXPECT_NE(run.out.find(option), std::string::npos) << option;
        EXPECT_NE(run.out.find("from 1 to 10000000"), std::string::npos);
        EXPECT_NE(run.out.find("from 1 to 16384"), std::string::npos);
        // No game ran: no account of frames, no host asked.
        EXPECT_EQ(run.out.find("scenes, in the order they ran"), std::string::npos);
        // The log belongs to the process, not to this run, so the check also relies on earlier
        // tests having left it empty.
        EXPECT_TRUE(engine::hostCallLog().empty());
    }
}

// Exit code 2 sets a refused command line apart from a successful run or a help request, which
// give 0. The message goes to the error stream alone, behind the program's name.
TEST(Runner, RefusedOptionsExitWithTwoAndRunNothing) {
    const runner_testing::ProgramRun run = runner_testing::runProgram({"--frames", "0"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("runner: --frames wants", 0), 0U) << run.err;
}

// The run lasts 100 frames and the last one still counts. Of the eight entries, the back press and
// the snapshot at exactly 100 pass, as do the tap at 2 and the hold that starts at 90. The tap at
// 150 and the back press, hold and snapshot at 101 give the four warnings, in command line order.
TEST(Runner, InputsAfterTheLastFrameAreWarnedAbout) {
    std::string error;
    // The frame count may come after the inputs it cuts off.
    const auto options = parse(
        {"--tap", "150:10,20", "--back", "100", "--back", "101", "--tap", "2:1,1", "--hold", "90-120:5,5",
         "--hold", "101-120:5,5", "--snapshot", "100:a.png", "--snapshot", "101:b.png", "--frames", "100"},
        error);
    ASSERT_TRUE(options.has_value()) << error;
    const std::vector<std::string> warnings = runner::inputWarnings(*options);
    // Guards the indexing below: with fewer warnings the test stops here instead of reading past
    // the end.
    ASSERT_EQ(warnings.size(), 4U);
    EXPECT_NE(warnings[0].find("a tap before frame 150 is never fed"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("a back press before frame 101 is never fed"), std::string::npos)
        << warnings[1];
    EXPECT_NE(warnings[1].find("after frame 100"), std::string::npos) << warnings[1];
    // A hold that starts in time is fed even when it would be lifted after the end.
    EXPECT_NE(warnings[2].find("a hold before frame 101 is never fed"), std::string::npos) << warnings[2];
    EXPECT_NE(warnings[3].find("the snapshot of frame 101 is never taken"), std::string::npos) << warnings[3];

    // The program says so and still runs.
    const runner_testing::ProgramRun run = runner_testing::runProgram({"--frames", "2", "--back", "3"});
    // A warning leaves the exit code at 0 and goes to the error stream, so the account of the run
    // on the output stream still begins as usual.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "runner: warning: a back press before frame 3 is never fed: the run ends after frame 2\n");
    EXPECT_EQ(run.out.rfind("runner: 2 frames,", 0), 0U) << run.out;
}

// Repeating an option has two meanings. A single value is replaced, so level 3 gives way to level
// 1, while snapshots add up, and two for the same frame are both kept. The ending `.PNG` is
// accepted as well as `.png`.
TEST(Runner, OptionsNameTheLevelContentAndOutputs) {
    std::string error;
    const auto options = parse({"--level", "3", "--content", "/data/game", "--trace", "run.csv", "--snapshot",
                                "40:a.png", "--snapshot", "40:b.PNG", "--level", "1"},
                               error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->level, 1);
    EXPECT_EQ(options->contentDir, "/data/game");
    EXPECT_EQ(options->tracePath, "run.csv");
    ASSERT_EQ(options->snapshots.size(), 2U);
    EXPECT_EQ(options->snapshots[0].frame, 40);
    EXPECT_EQ(options->snapshots[0].path, "a.png");
    EXPECT_EQ(options->snapshots[1].path, "b.PNG");
    // Without them the main menu runs on the sample content and nothing is written.
    const auto defaults = parse({}, error);
    ASSERT_TRUE(defaults.has_value());
    // Level 0 stands for "no level asked for". It cannot be mixed up with a typed value, because
    // the parser refuses `--level 0`.
    EXPECT_EQ(defaults->level, 0);
    EXPECT_EQ(runner::contentFolder(*options), "/data/game");
    EXPECT_FALSE(runner::contentFolder(*defaults).empty());
    EXPECT_TRUE(defaults->tracePath.empty());
    EXPECT_TRUE(defaults->snapshots.empty());
}

// Taps and back presses share one list that keeps the order of the command line and is not sorted
// by frame: here the frames run 30, 90, 30. Code that reads the list must look through all of it
// for a given frame.
TEST(Runner, OptionsListTapsAndBackPressesInOrder) {
    std::string error;
    const auto options = parse({"--tap", "30:240.5,160", "--back", "90", "--tap", "30:10,20"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    ASSERT_EQ(options->inputs.size(), 3u);
    using Kind = runner::InputEvent::Kind;
    EXPECT_EQ(options->inputs[0].kind, Kind::Tap);
    EXPECT_EQ(options->inputs[0].frame, 30);
    // Exact comparison is fine here, since 240.5 and 160 have exact float values.
    EXPECT_EQ(options->inputs[0].at, engine::Vec2(240.5f, 160.0f));
    EXPECT_EQ(options->inputs[1].kind, Kind::Back);
    EXPECT_EQ(options->inputs[1].frame, 90);
    EXPECT_EQ(options->inputs[2].at, engine::Vec2(10.0f, 20.0f));
}

// What the host does is kept in a list of its own, apart from the player's inputs. Every option
// here has its own kind, so a mix-up between two similar names, such as `--reward` and
// `--rewarded-closed`, shows as a wrong kind at that index.
TEST(Runner, OptionsListWhatTheHostDoesInOrder) {
    std::string error;
    const auto options = parse(
        {"--background", "50", "--reward", "60", "--foreground", "90", "--purchase-error", "95",
         "--purchase-ended", "96", "--rewarded-closed", "97", "--interstitial-closed", "98", "--kill", "99"},
        error);
    ASSERT_TRUE(options.has_value()) << error;
    using Kind = runner::HostEvent::Kind;
    const runner::HostEvent expected[] = {{Kind::Background, 50},         {Kind::Reward, 60},
                                          {Kind::Foreground, 90},         {Kind::PurchaseError, 95},
                                          {Kind::PurchaseEnded, 96},      {Kind::RewardedClosed, 97},
                                          {Kind::InterstitialClosed, 98}, {Kind::Kill, 99}};
    // Compared before the loop, so that a short list stops the test rather than being indexed past
    // its end.
    ASSERT_EQ(options->hostEvents.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(options->hostEvents[i].kind, expected[i].kind);
        EXPECT_EQ(options->hostEvents[i].frame, expected[i].frame);
    }
    // Host events are held to the same end of the run as inputs: frame 11 of a 10-frame run can't
    // come, and the options are still accepted with a warning.
    const auto late = parse({"--frames", "10", "--reward", "11"}, error);
    ASSERT_TRUE(late.has_value()) << error;
    const std::vector<std::string> warnings = runner::inputWarnings(*late);
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find("before frame 11 never happens"), std::string::npos) << warnings[0];
}

// Calls `feedInputs` directly with chosen frame numbers, so the test can tell which call delivered
// what. The scene is set running first because both listeners are attached to it.
TEST(Runner, InputsReachTheSceneOnTheirFrame) {
    // Starts from a fresh director, whatever the test before it left running.
    engine::Director::reset();
    engine::Director& director = engine::Director::getInstance();
    director.setView(engine::View::create("test", {1280, 720}));
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    director.step(1.0f / 60.0f);

    // The listeners below hold this local by reference, so they must not be called once the test
    // has returned.
    std::vector<std::string> heard;
    auto* touches = engine::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [&](const std::vector<engine::Touch*>& list, engine::Event*) {
        heard.push_back("down " + std::to_string(static_cast<int>(list.front()->getLocation().x)));
    };
    touches->onTouchesEnded = [&](const std::vector<engine::Touch*>&, engine::Event*) {
        heard.push_back("up");
    };
    auto* keys = engine::EventListenerKeyboard::create();
    // Listens for the release, since that is the part of a back press being checked; the key is
    // noted by its numeric code.
    keys->onKeyReleased = [&](engine::KeyCode code, engine::Event*) {
        heard.push_back("key " + std::to_string(static_cast<int>(code)));
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);

    using Kind = runner::InputEvent::Kind;
    const std::vector<runner::InputEvent> inputs = {{Kind::Tap, 2, {100, 50}}, {Kind::Back, 3, {}}};
    runner::feedInputs(inputs, 1);
    // Nothing is due on frame 1, so an input may not arrive early.
    EXPECT_TRUE(heard.empty());
    runner::feedInputs(inputs, 2);
    runner::feedInputs(inputs, 3);
    // One call for frame 2 delivers both halves of the tap, down and then up, so a tap needs no
    // later frame to be lifted. The back press follows in the call for frame 3.
    EXPECT_EQ(heard, (std::vector<std::string>{"down 100", "up", "key 6"}));
    engine::Director::reset();
}

// Unlike a tap, a hold is spread over several calls. The finger goes down on its first frame,
// stays down through its last, and is lifted on the frame after: the hold over 2 to 5 lifts on 6,
// and the one over frame 3 alone lifts on 4.
TEST(Runner, HoldsStayDownOverTheirFramesAsFingersOfTheirOwn) {
    engine::Director::reset();
    engine::Director& director = engine::Director::getInstance();
    director.setView(engine::View::create("test", {1280, 720}));
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    director.step(1.0f / 60.0f);

    std::vector<std::string> heard;
    // Declared outside the loop because `note` reads it by reference to stamp each entry with the
    // frame being fed.
    std::uint64_t frame = 0;
    const auto note = [&](const char* what, const std::vector<engine::Touch*>& list) {
        for (const engine::Touch* touch : list)
            heard.push_back(std::to_string(frame) + " " + what + " " +
                            std::to_string(static_cast<int>(touch->getLocation().x)));
    };
    auto* touches = engine::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [&](const std::vector<engine::Touch*>& list, engine::Event*) {
        note("down", list);
    };
    touches->onTouchesEnded = [&](const std::vector<engine::Touch*>& list, engine::Event*) {
        note("up", list);
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);

    // A run held over frames 2 to 5 and a jump held over frame 3 alone, overlapping it.
    using Kind = runner::InputEvent::Kind;
    const std::vector<runner::InputEvent> inputs = {{Kind::Hold, 2, {100, 40}, 5},
                                                    {Kind::Hold, 3, {400, 60}, 3}};
    // Runs past frame 5 because the lift comes one call after the hold's last frame; ending at 5
    // would leave the first finger down. Frame 7 shows that nothing is sent twice.
    for (frame = 1; frame <= 7; ++frame) runner::feedInputs(inputs, frame);
    // The second finger lifts at 400 while the first stays down until frame 6 and then lifts at
    // 100. Were the two treated as one finger, the first lift would end both holds or report the
    // wrong place.
    EXPECT_EQ(heard, (std::vector<std::string>{"2 down 100", "3 down 400", "4 up 400", "6 up 100"}));
    engine::Director::reset();
}

// With no level set, the run goes to the main menu. The report is a value that can still be read
// after the run has cleared the engine, which the last checks here rely on.
TEST(Runner, BootsTheGameIntoTheMainMenuAndListsTheHostCalls) {
    runner::Options options;
    options.frames = 90;
    options.windowSize = {1920, 1080};
    const runner::Report report = runner::run(options);
    EXPECT_TRUE(report.launched);
    EXPECT_EQ(report.frames, 90U);
    // 90 frames at 60 a second make 1.5 seconds; the small tolerance allows for rounding.
    EXPECT_NEAR(report.gameSeconds, 1.5, 1e-4);
    // A 16:9 phone: 320 design units high, the width follows the screen.
    EXPECT_NEAR(report.visibleSize.width, 568.89f, 0.01f);
    EXPECT_FALSE(report.directorEnded);
    EXPECT_FALSE(report.loopStayedStopped);
    // One entry for the whole run: the menu comes up on frame 1 and no other scene follows it
    // within the 90 frames.
    ASSERT_EQ(report.scenes.size(), 1U);
    EXPECT_EQ(report.scenes[0].frame, 1U);
    EXPECT_EQ(report.scenes[0].name, "MenuScene");
    // The edition is asked first, the menu's memory question last.
    ASSERT_FALSE(report.hostRequests.empty());
    // A request is recorded as the method's name, its JNI signature and then the argument in
    // quotes; here the method takes a string and returns a boolean.
    EXPECT_EQ(report.hostRequests.front(), R"(isPKGID(Ljava/lang/String;)Z "at.qorkin.Hopster")");
    EXPECT_EQ(report.hostRequests.back(), "getTotalRAMSizeJNI()I");
    // The engine is left fresh.
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), nullptr);
    // Together with the empty host log, this is what lets several runs follow each other in one
    // process, as the tests below do.
    EXPECT_EQ(engine::AutoreleasePool::current().size(), 0U);
    EXPECT_TRUE(engine::hostCallLog().empty());
}

// The run must outlast the loading: the last step falls on frame 33 and the buttons open on frame
// 93, so 120 frames are enough and 90 would not be.
TEST(Runner, TellsHowTheMainMenuLoadedAndWhatItShows) {
    runner::Options options;
    options.frames = 120;
    const runner::Report report = runner::run(options);
    ASSERT_TRUE(report.menu.has_value());
    const runner::MenuAccount& menu = *report.menu;
    EXPECT_EQ(menu.edition, 3);
    const std::vector<std::pair<std::string, std::uint64_t>> steps = {{"A", 3}, {"B", 9}, {"C", 15}, {"D", 33}};
    EXPECT_EQ(menu.steps, steps);
    EXPECT_EQ(menu.finished, 93U);
    // The sample content's title over the mountains, waiting for the first tap of the launch.
    EXPECT_EQ(menu.layout, (std::vector<std::string>{"mountains", "headline", "waits for a tap", "13 clouds"}));
    EXPECT_FALSE(menu.titleTouches);
    // Zero means the menu was not left during the run. `finished` uses zero in the same way for
    // loading that did not end, as the level run further down shows.
    EXPECT_EQ(menu.left, 0U);

    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    runner::printReport(report, out);
    // The stream was just written, so it has to be wound back before it can be read, and reading
    // then begins at the first byte.
    std::rewind(out);
    std::string text(4096, '\0');
    // Trims the buffer to the bytes actually read. At most 4096 are taken, so the menu section has
    // to appear within that much of the report.
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    EXPECT_NE(text.find("main menu (edition 3):\n  loading steps: A at frame 3, B at frame 9, C at frame 15, "
                        "D at frame 33; loading screen gone, buttons open at frame 93\n"),
              std::string::npos)
        << text;

    // A level started at once takes the stage from the menu while it still loads.
    options.level = 1;
    // Twenty frames end before step D, due on frame 33, so fewer than four steps can be listed.
    // The same options object is reused, with just the level and the length changed.
    options.frames = 20;
    const runner::Report level = runner::run(options);
    ASSERT_TRUE(level.menu.has_value());
    EXPECT_EQ(level.menu->finished, 0U);
    EXPECT_GT(level.menu->left, 0U);
    EXPECT_LT(level.menu->steps.size(), 4U);
}

// Points the user data folder at a path inside the temporary folder that does not exist yet.
// Anything a run wrote there would have to create it, so its absence afterwards is the proof. Two
// runs with different languages are made with no settings path.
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

// Goes through three stages on one file: the first run fills it, the test edits it as a player's
// choice would, and the second run has to respect the edit.
TEST(Runner, TheSettingsFileCarriesProgressToTheNextRun) {
    testing_support::TempDir dir;
    runner::Options options;
    options.frames = 2;
    options.settingsPath = dir.file("settings.store");
    options.language = "de";
    (void)runner::run(options);
    {
        // A store of its own reads the file back, so what is checked is what reached the disk. The
        // language "de" is stored as "GER". The block ends this store's life before the second run
        // opens the same file.
        engine::SettingsStore stored;
        ASSERT_TRUE(stored.load(options.settingsPath));
        EXPECT_EQ(stored.getString("Language"), "GER");
        EXPECT_EQ(stored.getInt("currentSlot"), 1);
        stored.setString("Language", "ENG");
        // The change must be on disk before the next run starts, as the file is the one thing the
        // two share.
        ASSERT_TRUE(stored.flush());
    }
    // The second launch is no first start: the player's choice stays.
    (void)runner::run(options);
    // The options still say "de", so "ENG" here proves that the second launch kept the stored
    // language instead of taking the one given to it. Had it been handled as a first start, "GER"
    // would be back.
    engine::SettingsStore stored;
    ASSERT_TRUE(stored.load(options.settingsPath));
    EXPECT_EQ(stored.getString("Language"), "ENG");
}

// One frame is enough, since the edition is settled during launch. The package id shows in three
// places: the host request that matched, the stored edition number, and a stored product id that
// begins with it.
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
