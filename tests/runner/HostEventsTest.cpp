// What the host does to a running level, from the runner's side: the app sent to the background
// and killed there, answers arriving while it is away, and content the level cannot be played
// from.
#include "runner/LevelRunSupport.h"
#include "runner/LevelWatch.h"
#include "runner/Runner.h"
#include "runner/RunnerProgram.h"

#include <engine/SettingsStore.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using HostKind = runner::HostEvent::Kind;
using runner_testing::LogCapture;

/// The store file a run left, as the next start reads it.
std::unique_ptr<engine::SettingsStore> storeOf(const std::string& path) {
    // Loads the file into a new store, so only what was saved shows, not what the run still held
    // in memory.
    auto store = std::make_unique<engine::SettingsStore>();
    EXPECT_TRUE(store->load(path)) << path;
    return store;
}

/// A copy of the sample content the runner plays, in `folder`.
std::string copyOfSampleContent(const testing_support::TempDir& dir, const std::string& folder) {
    const std::string copy = dir.file(folder);
    // Default options lead to the sample content. Working on a copy lets a test damage a map
    // without touching the sample, and the copy is recursive because the levels lie in a
    // subfolder.
    fs::copy(runner::contentFolder(runner::Options{}), copy, fs::copy_options::recursive);
    return copy;
}

TEST(HostEvents, AKillInTheBackgroundKeepsWhatLeavingTheLevelWouldKeep) {
    // Mid-level, five coins taken; and after the win at frame 982, before the count-up ends.
    testing_support::TempDir dir;
    runner::Options whole = runner_testing::wonRunOfLevel1();
    whole.settingsPath = dir.file("whole.store");
    // The uninterrupted run is the yardstick: its store holds what a win leaves, and the run
    // killed after the win has to leave the same. Each run has its own settings file, so none
    // starts from another's progress.
    const runner::Report won = runner::run(whole);
    ASSERT_TRUE(won.level && won.level->standing == runner::LevelStanding::Won);
    const auto afterWin = storeOf(whole.settingsPath);

    const struct {
        const char* name;
        int background;
        runner::LevelStanding standing;
    } rows[] = {{"mid-level", runner_testing::fromMap(650), runner::LevelStanding::Playing},
                {"after the win", runner_testing::fromMap(900), runner::LevelStanding::Won}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        runner::Options options = runner_testing::wonRunOfLevel1();
        options.settingsPath = dir.file(std::string(row.name) + ".store");
        // The game steps no frame in the background, so no frame can save anything in the ten
        // before the kill: the values have to be in the file from the time the app went away.
        // fromMap adds 170, so the mid-level row goes away at 820 and is killed before 830.
        options.hostEvents = {{HostKind::Background, row.background}, {HostKind::Kill, row.background + 10}};
        const runner::Report report = runner::run(options);
        EXPECT_EQ(report.killedBefore, static_cast<std::uint64_t>(row.background + 10));
        ASSERT_TRUE(report.level.has_value());
        ASSERT_EQ(report.level->standing, row.standing) << "the kill comes where the row says";
        const auto kept = storeOf(options.settingsPath);
        if (row.standing == runner::LevelStanding::Won) {
            for (const char* key : {"Levels", "1tempLevel", "Points", "Coins", "Goldtoepfe"})
                EXPECT_EQ(kept->getInt(key), afterWin->getInt(key)) << key;
            EXPECT_EQ(kept->getString("ultGoldtoepfe"), afterWin->getString("ultGoldtoepfe"));
        } else {
            // With no coin taken, the coin comparison below could hold with 0 on both sides and
            // prove nothing.
            ASSERT_GT(report.level->counters.coins, 0);
            EXPECT_EQ(kept->getInt("Coins"), report.level->counters.coins);
            EXPECT_EQ(kept->getInt("Points"), report.level->counters.points);
        }
    }
}

TEST(HostEvents, AnswersInTheBackgroundRunNoFrameUntilTheAppIsBack) {
    runner::Options options =
        runner_testing::withInputs(runner_testing::levelOptions(1, runner_testing::fromMap(1000)),
                                   {{runner_testing::InputKind::Hold, runner_testing::kPlayFrom,
                                     runner_testing::kRunRight, runner_testing::fromMap(1000)}});
    using runner_testing::fromMap;
    // The four answers fall between the background at 670 and the return at 1070. An answer that
    // woke the game early would make it step frames and raise the count checked below.
    options.hostEvents = {
        {HostKind::Background, fromMap(500)},     {HostKind::Reward, fromMap(510)},
        {HostKind::RewardedClosed, fromMap(520)}, {HostKind::InterstitialClosed, fromMap(530)},
        {HostKind::PurchaseEnded, fromMap(540)},  {HostKind::Foreground, fromMap(900)}};
    // The run is 1170 frames long. The 400 from 670 to 1069 are not stepped, which leaves 770, the
    // value of fromMap(600).
    const runner::Report report = runner::run(options);
    // Frames 670 to 1069 are the background's: the game steps none of them.
    EXPECT_EQ(report.frames, static_cast<std::uint64_t>(fromMap(600)));
    ASSERT_TRUE(report.level.has_value());
    EXPECT_EQ(report.level->standing, runner::LevelStanding::Playing);
    // A missing entry stops the test here, before front() could be called on an empty list.
    ASSERT_EQ(report.hostEvents.size(), options.hostEvents.size());
    EXPECT_EQ(report.hostEvents.front(), "before frame 670: the app goes to the background");
}

TEST(HostEvents, ALevelWhoseMapIsDamagedTakesThePlayerBackToTheMap) {
    testing_support::TempDir dir;
    const std::string content = copyOfSampleContent(dir, "content");
    const std::string map = content + "/levels/Level1.tmx";
    std::string bytes;
    {
        // The enclosing block closes this stream before the same file is written over.
        std::ifstream in(map, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The cut row keeps 2000 bytes, so a map no longer than that would reach the level undamaged.
    ASSERT_GT(bytes.size(), 2000U);
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {{"cut short", bytes.substr(0, 2000)}, {"empty", ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The temporary stream closes at the end of this statement, so the damaged map is fully
        // written before the program reads it.
        std::ofstream(map, std::ios::binary | std::ios::trunc) << row.bytes;
        LogCapture log;
        const runner_testing::ProgramRun run = runner_testing::runProgram(
            {"--content", content.c_str(), "--level", "1", "--frames", "770", "--back", "570"});
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_NE(run.err.find("runner: level 1 never started: the game left it for MapScene"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.out.find(": MapScene"), std::string::npos) << run.out;
        EXPECT_NE(log.said().find("no map to play"), std::string::npos) << log.said();
    }
}

TEST(HostEvents, ARelativeContentFolderReadsAsTheSameFolderGivenInFull) {
    testing_support::TempDir dir;
    (void)copyOfSampleContent(dir, "content");
    const fs::path before = fs::current_path();
    // The working folder belongs to the whole process, so it is put back right after the run and
    // ahead of the ASSERT, which could leave the test early.
    fs::current_path(dir.file(""));
    LogCapture log;
    runner::Options options = runner_testing::levelOptions(1, runner_testing::fromMap(130));
    options.contentDir = "content";
    const runner::Report report = runner::run(options);
    fs::current_path(before);
    EXPECT_EQ(report.failure, "");
    ASSERT_TRUE(report.level.has_value());
    // The level has to have gone live, or a log without complaints would say nothing about its
    // files being found.
    EXPECT_NE(report.level->liveFrom, 0U);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot be read"), std::string::npos) << line;
    }
}

}  // namespace
