// The scripted runs of the sample levels to their ends, and what their accounts tell: the intro,
// the counters as they change, the win with its count-up and the results it writes, a loss with
// its offer and board, an enemy stomped, a pause through the back key.
#include "runner/LevelReport.h"
#include "runner/LevelRunSupport.h"
#include "runner/LevelWatch.h"
#include "runner/Runner.h"
#include "runner/RunnerProgram.h"
#include "runner/StoreChanges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

namespace {

using runner::CounterChange;
using runner::LevelAccount;
using runner::LevelStanding;
using runner_testing::kFramesPerSecond;
using runner_testing::kTile;

// The won screen's count-up: each tick adds this many points (the clock's two seconds, or a
// pine cone left).
constexpr std::int32_t kPointsPerTick = 173;
// The clock gives a second every 11 ticks of the interface's animation, which ticks 14 times a
// second outside edition 1.
constexpr double kFramesPerClockSecond = 11.0 / 14.0 * kFramesPerSecond;

constexpr std::uint64_t frames(double seconds) {
    return static_cast<std::uint64_t>(seconds * kFramesPerSecond + 0.5);
}

/// The level's account of a run, which must have had one.
const LevelAccount& levelOf(const runner::Report& report) {
    static const LevelAccount none;
    EXPECT_EQ(report.failure, "");
    if (!report.level) {
        ADD_FAILURE() << "the run has no level account";
        return none;
    }
    return *report.level;
}

/// Runs of the sample levels that several tests read: each is made once.
const runner::Report& wonRun() {
    static const runner::Report report = runner::run(runner_testing::wonRunOfLevel1());
    return report;
}

const runner::Report& fallRun() {
    static const runner::Report report = runner::run(runner_testing::fallRunOfLevel1());
    return report;
}

/// The change of `key` the level wrote, or null when it left the key as it was.
const runner::StoreChange* changeOf(const LevelAccount& level, std::string_view key) {
    for (const runner::StoreChange& change : level.storeChanges)
        if (change.key == key) return &change;
    return nullptr;
}

std::string valueAfter(const LevelAccount& level, std::string_view key) {
    const runner::StoreChange* change = changeOf(level, key);
    return change != nullptr && change->after ? *change->after : "(unchanged)";
}

std::vector<CounterChange> changesOf(const LevelAccount& level, auto counter, std::uint64_t until) {
    std::vector<CounterChange> found;
    for (const CounterChange& change : level.counterChanges)
        if (change.frame < until && counter(change.before) != counter(change.after)) found.push_back(change);
    return found;
}

// --- a won level --------------------------------------------------------------------------------

TEST(LevelOutcome, IntroHoldsTheLevelForThreeSecondsThenTheMusicStartsPlay) {
    const LevelAccount& level = levelOf(wonRun());
    const runner::IntroAccount& intro = level.intro;
    // The last loading stage starts the intro as the level goes live.
    ASSERT_NE(intro.from, 0U);
    EXPECT_LE(intro.from - level.liveFrom, 2U);
    // Level 1 of edition 3, whose worlds have 20 levels.
    EXPECT_EQ(intro.world, "01");
    EXPECT_EQ(intro.levelInWorld, "01");
    // Its pictures stay 3 s, when the music starts, and slide out in 0.5 s.
    EXPECT_NEAR(static_cast<double>(intro.playFrom - intro.from), static_cast<double>(frames(3.0)), 1.0);
    EXPECT_NEAR(static_cast<double>(intro.goneAt - intro.from), static_cast<double>(frames(3.5)), 2.0);
    // Nothing counts while the intro holds the level.
    for (const CounterChange& change : level.counterChanges)
        EXPECT_GT(change.frame, intro.playFrom) << "a counter changed in frame " << change.frame;
}

TEST(LevelOutcome, CountersChangeAsTheHeroTakesCoinsAndTheShamrockAndAsTheClockRuns) {
    const LevelAccount& level = levelOf(wonRun());
    ASSERT_EQ(level.standing, LevelStanding::Won);
    const std::uint64_t won = level.standingFrom;
    // Coins come one at a time, each with points.
    const auto coins = changesOf(
        level, [](const runner::LevelCounters& c) { return c.coins; }, won);
    ASSERT_FALSE(coins.empty());
    for (const CounterChange& change : coins) {
        SCOPED_TRACE("frame " + std::to_string(change.frame));
        EXPECT_EQ(change.after.coins, change.before.coins + 1);
        EXPECT_GT(change.after.points, change.before.points);
    }
    EXPECT_EQ(level.counters.coins, static_cast<std::int32_t>(coins.size()));
    // The shamrock gives the hero one more hit to take.
    const auto hitPoints = changesOf(
        level, [](const runner::LevelCounters& c) { return c.hitPoints; }, won);
    ASSERT_EQ(hitPoints.size(), 1U);
    EXPECT_EQ(hitPoints[0].after.hitPoints, hitPoints[0].before.hitPoints + 1);
    // The clock loses one second at a time, 11 ticks of the interface's animation apart.
    const auto clock = changesOf(
        level, [](const runner::LevelCounters& c) { return c.time; }, won);
    ASSERT_GE(clock.size(), 5U);
    for (std::size_t i = 0; i < clock.size(); ++i) {
        SCOPED_TRACE("clock change " + std::to_string(i));
        EXPECT_EQ(clock[i].after.time, clock[i].before.time - 1);
        if (i > 0) {
            EXPECT_NEAR(static_cast<double>(clock[i].frame - clock[i - 1].frame), kFramesPerClockSecond, 1.0);
        }
    }
    EXPECT_EQ(clock.back().after.time, level.startCounters.time - static_cast<std::int32_t>(clock.size()));
}

TEST(LevelOutcome, WonScreenCountsTheTimeAndPineConesIntoPoints) {
    const LevelAccount& level = levelOf(wonRun());
    ASSERT_EQ(level.standing, LevelStanding::Won);
    EXPECT_EQ(level.wonScreenFrom, level.standingFrom);
    const runner::CountUpAccount& countUp = level.countUp;
    ASSERT_GT(countUp.ticks, 0);
    EXPECT_TRUE(countUp.ended);
    // One pot was taken: its reveal comes first, and the count-up 1.8 s + 0.7 s for each pot and
    // one more after the screen.
    EXPECT_NEAR(static_cast<double>(countUp.from - level.wonScreenFrom),
                static_cast<double>(frames(1.8 + 0.7 * 2)), 1.0);
    // A map level of the normal look pays nothing for the time left: the clock goes to 0 at the
    // first tick, which still counts, and then each pine cone left is one tick.
    ASSERT_GT(countUp.conesBefore, 0);
    EXPECT_EQ(countUp.ticks, 1 + countUp.conesBefore);
    EXPECT_EQ(countUp.conesAfter, 0);
    EXPECT_EQ(countUp.pointsAfter - countUp.pointsBefore, kPointsPerTick * countUp.ticks);
    EXPECT_EQ(level.counters.time, 0);
    EXPECT_EQ(level.counters.points, countUp.pointsAfter);
}

TEST(LevelOutcome, WonLevelWritesItsResultsAndUnlocksTheNext) {
    const LevelAccount& level = levelOf(wonRun());
    ASSERT_EQ(level.standing, LevelStanding::Won);
    // Level 1's gold pot is its first: the code of pot 1 alone is 1, at level 1's place.
    const runner::StoreChange* pots = changeOf(level, "ultGoldtoepfe");
    ASSERT_NE(pots, nullptr);
    ASSERT_TRUE(pots->before && pots->after);
    ASSERT_EQ(pots->before->size(), pots->after->size());
    EXPECT_EQ(pots->before->at(0), '0');
    EXPECT_EQ(pots->after->at(0), '1');
    EXPECT_EQ(pots->before->substr(1), pots->after->substr(1)) << "only level 1's pot changed";
    // One pot in all: the total and the gold pots grow to 1.
    EXPECT_EQ(valueAfter(level, "1tempAllGold"), "1");
    EXPECT_EQ(valueAfter(level, "Goldtoepfe"), "1");
    EXPECT_EQ(valueAfter(level, "newWheelGoldPots"), "1");
    // The count-up's end saves the next level as reached and unlocked.
    EXPECT_EQ(valueAfter(level, "Levels"), "2");
    EXPECT_EQ(valueAfter(level, "1tempLevel"), "2");
    EXPECT_EQ(valueAfter(level, "newLevel"), "true");
    // The points as the count-up left them, the coins taken.
    const std::string points = std::to_string(level.countUp.pointsAfter);
    EXPECT_EQ(valueAfter(level, "Points"), points);
    EXPECT_EQ(valueAfter(level, "1tempPoints"), points);
    EXPECT_EQ(valueAfter(level, "Coins"), std::to_string(level.counters.coins));
    // The map comes back to the level that was won.
    const runner::StoreChange* current = changeOf(level, "currentLevel");
    EXPECT_TRUE(current == nullptr || current->after == "1");
}

TEST(LevelOutcome, ProgramTellsTheWinFrameByFrame) {
    const runner_testing::ProgramRun run = runner_testing::runProgram(
        {"--level", "1", "--frames", "1270", "--tap", "500:240,160", "--tap", "515:240,160", "--tap",
         "530:240,160", "--hold", "590-1170:150,40", "--hold", "705-735:500,60", "--hold", "870-885:500,60"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* says :
         {"won at frame", "what happened, frame by frame:", ": the intro shows world 01, level 01, hearts ",
          ": coins 1 (+1), points ", ": the level is won", ": the won screen comes up",
          ": the count-up: 6 ticks", "settings written from the level's start:",
          "\"ultGoldtoepfe\" character 1: \"0\" -> \"1\"", "\"Levels\" \"0\" -> \"2\""})
        EXPECT_NE(run.out.find(says), std::string::npos) << says << "\n" << run.out;
}

// --- a lost level -------------------------------------------------------------------------------

TEST(LevelOutcome, FallIntoTheGapGivesTheTimeBackOfferThenTheBoard) {
    const LevelAccount& level = levelOf(fallRun());
    ASSERT_EQ(level.standing, LevelStanding::Lost);
    EXPECT_EQ(level.lossCause, runner::LossCause::Fall);
    // The hero went down in the gap of the ground.
    const std::vector<std::string> rows = runner_testing::levelRows(1);
    const std::string& ground = rows[runner_testing::rowWith(rows, 'G')];
    const float gapLeft = static_cast<float>(ground.find('.')) * kTile;
    const float gapRight = static_cast<float>(ground.find('G', ground.find('.'))) * kTile;
    ASSERT_FALSE(level.samples.empty());
    const runner::HeroSample& last = level.samples.back();
    EXPECT_LT(last.y, 0.0f);
    EXPECT_GT(last.x, gapLeft - kTile);
    EXPECT_LT(last.x, gapRight + kTile);
    // The first death with hearts to spare offers a rewind; left alone it runs out after 15 s and
    // the board follows, for lost lives.
    const runner::BoardAccount& boards = level.boards;
    EXPECT_EQ(boards.offerFrom, level.standingFrom);
    EXPECT_NEAR(static_cast<double>(boards.offerUntil - boards.offerFrom), static_cast<double>(frames(15.0)),
                1.0);
    EXPECT_EQ(boards.boardFrom, boards.offerUntil);
    EXPECT_EQ(boards.reason, "LifeOverMenu.png");
    // Below level 5 a lost level costs no heart: the board shows the hearts the intro showed.
    EXPECT_EQ(level.intro.hearts, (boards.heartsLeft < 10 ? "0" : "") + std::to_string(boards.heartsLeft));
    // The clock is set for a play-on.
    EXPECT_EQ(level.counters.time, 220);
    // Nothing of a win is written.
    for (const char* key : {"Levels", "Points", "ultGoldtoepfe", "1tempLevel", "iHerzLifes"})
        EXPECT_EQ(changeOf(level, key), nullptr) << key;
}

TEST(LevelOutcome, FreePlayOnAfterTheFallRewindsTheHeroAndPlayGoesOn) {
    // The offer's rewind button, pressed while the offer stands (it is free: the store starts
    // with free play-ons).
    // The run button's finger lifts to tap it: a finger still down would run the hero into the
    // gap again.
    using runner_testing::fromMap;
    runner::Options options = runner_testing::levelOptions(1, fromMap(1400));
    options.inputs.push_back({runner_testing::InputKind::Hold, runner_testing::kPlayFrom,
                              runner_testing::kRunRight, fromMap(790)});
    options.inputs.push_back({runner_testing::InputKind::Tap, fromMap(800), {284, 130}, 0});
    const runner::Report report = runner::run(options);
    const LevelAccount& level = levelOf(report);
    ASSERT_EQ(level.standings.size(), 2U);
    EXPECT_EQ(level.standings[0].standing, LevelStanding::Lost);
    EXPECT_EQ(level.standings[0].cause, runner::LossCause::Fall);
    EXPECT_EQ(level.standings[1].standing, LevelStanding::Playing);
    EXPECT_EQ(level.standings[1].frame, static_cast<std::uint64_t>(fromMap(800)));
    EXPECT_EQ(level.boards.offerUntil, static_cast<std::uint64_t>(fromMap(800)));
    EXPECT_EQ(level.boards.boardFrom, 0U) << "no board after a play-on";
    // The hero is back on the ground before the gap, and runs on.
    const std::vector<std::string> rows = runner_testing::levelRows(1);
    const float groundTop = runner_testing::topOfRow(rows, runner_testing::rowWith(rows, 'G'));
    ASSERT_FALSE(level.samples.empty());
    EXPECT_NEAR(level.samples.back().y, groundTop, 3.0f);
    // The free play-on is spent.
    const runner::StoreChange* free = changeOf(level, "freeTimeBacks");
    ASSERT_NE(free, nullptr);
    ASSERT_TRUE(free->before && free->after);
    EXPECT_EQ(std::stoi(*free->after), std::stoi(*free->before) - 1);
}

TEST(LevelOutcome, ClockRunningOutLosesTheLevelOnTime) {
    const runner::Report report = runner::run(runner_testing::clockRunOfLevel1());
    const LevelAccount& level = levelOf(report);
    ASSERT_EQ(level.standing, LevelStanding::Lost);
    EXPECT_EQ(level.lossCause, runner::LossCause::Clock);
    // Every second of the clock went, one at a time, before the loss.
    const auto clock = changesOf(
        level, [](const runner::LevelCounters& c) { return c.time; }, level.standingFrom);
    EXPECT_EQ(static_cast<std::int32_t>(clock.size()), level.startCounters.time);
    ASSERT_FALSE(clock.empty());
    EXPECT_EQ(clock.back().after.time, 0);
    EXPECT_NE(level.boards.offerFrom, 0U);
    EXPECT_EQ(level.boards.reason, "TimeOverMenu.png");
}

TEST(LevelOutcome, ProgramTellsTheLossAndItsBoards) {
    const runner_testing::ProgramRun run =
        runner_testing::runProgram({"--level", "1", "--frames", "1870", "--tap", "500:240,160", "--tap",
                                    "515:240,160", "--tap", "530:240,160", "--hold", "590-1870:150,40"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* says :
         {"lost at frame", "(the hero fell out of the map)", ": the time-back offer comes up",
          ": the time-back offer goes", ": the game-over board comes up: \"LifeOverMenu.png\""})
        EXPECT_NE(run.out.find(says), std::string::npos) << says << "\n" << run.out;
}

// --- an enemy stomped ---------------------------------------------------------------------------

TEST(LevelOutcome, BeetleStompedFromAboveIsSquashedForPoints) {
    const LevelAccount& level = levelOf(wonRun());
    // Level 1's beetle walks towards the hero, who comes down on it after the gap.
    ASSERT_EQ(level.enemyChanges.size(), 1U);
    const runner::EnemyChange& stomp = level.enemyChanges[0];
    EXPECT_EQ(stomp.kindBefore, 2.0f);
    // A beetle stomped while the hero falls is squashed: the knock-out timeline's first step.
    EXPECT_EQ(stomp.kindAfter, 30.0f);
    // 100 points with their label, which adds half again.
    EXPECT_EQ(stomp.pointsAfter - stomp.pointsBefore, 150);
    // The stomp costs the hero nothing, and the level goes on to be won.
    for (const CounterChange& change : level.counterChanges) {
        if (change.frame == stomp.frame) {
            EXPECT_EQ(change.after.hitPoints, change.before.hitPoints);
        }
    }
    EXPECT_EQ(level.standing, LevelStanding::Won);
}

TEST(LevelOutcome, StompedHeroBouncesOffTheBeetle) {
    testing_support::TempDir dir;
    runner::Options options = runner_testing::wonRunOfLevel1();
    options.tracePath = dir.file("run.csv");
    const runner::Report report = runner::run(options);
    const LevelAccount& level = levelOf(report);
    ASSERT_EQ(level.enemyChanges.size(), 1U);
    const std::uint64_t stomp = level.enemyChanges[0].frame;
    // The frames of the trace from the stomp on: the hero goes up again before it lands.
    const std::vector<std::string> rows = runner_testing::readLines(dir.read("run.csv"));
    std::vector<std::string> motions;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), runner::TraceWriter::header());
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string> fields = runner_testing::splitCsv(rows[i]);
        if (fields.size() == 11 && std::stoull(fields[0]) > stomp && std::stoull(fields[0]) <= stomp + 5)
            motions.push_back(fields[8]);
    }
    ASSERT_EQ(motions.size(), 5U);
    for (const std::string& motion : motions) EXPECT_EQ(motion, "jump");
}

TEST(LevelOutcome, LosingTheLastHitPointToAnEnemyIsToldAsNoHitPointLeft) {
    // Level 3: over the hill and the pool, then the hero stands still; the beetle takes one hit
    // point and the snail walking on into him the last. The time-back offer refills them in the
    // frame of the loss.
    const std::vector<const char*> args = {
        "--level",     "3",     "--frames",    "1170",   "--tap",          "500:240,160", "--tap",
        "515:240,160", "--tap", "530:240,160", "--hold", "590-930:150,40", "--hold",      "810-840:500,60"};
    const runner_testing::ProgramRun run = runner_testing::runProgram(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* says : {"(no hit point was left)", "hit points 1 (-1)",
                             "counters at the start: coins 0, cones 5, hit points 2"})
        EXPECT_NE(run.out.find(says), std::string::npos) << says << "\n" << run.out;
    EXPECT_EQ(run.out.find("a deadly touch"), std::string::npos) << run.out;
}

TEST(LevelOutcome, RunningLeftFromTheStartStopsAtTheMapsLeftEdge) {
    for (const int levelNumber : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(levelNumber));
        const runner::Report report = runner::run(runner_testing::withInputs(
            runner_testing::levelOptions(levelNumber, runner_testing::fromMap(800)),
            {{runner_testing::InputKind::Hold,
              runner_testing::kPlayFrom,
              {50, 40},
              runner_testing::fromMap(800)}}));
        const LevelAccount& level = levelOf(report);
        EXPECT_EQ(level.standing, LevelStanding::Playing) << "no fall out of the map";
        ASSERT_FALSE(level.samples.empty());
        for (const runner::HeroSample& sample : level.samples) {
            EXPECT_GE(sample.x, kTile) << "frame " << sample.frame;
            EXPECT_STREQ(sample.motion, "ground") << "frame " << sample.frame;
        }
    }
}

// --- the spike plant ------------------------------------------------------------------------------

TEST(LevelOutcome, RunningIntoTheSpikePlantCostsAHitPointAndJumpingOverItNone) {
    runner::Options into = runner_testing::wonRunOfLevel2();
    into.inputs.pop_back();  // no jump over the plant
    const struct {
        const char* run;
        runner::Options options;
        int hitPointsLost;
    } runs[] = {{"over it", runner_testing::wonRunOfLevel2(), 0}, {"into it", into, 1}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.run);
        const runner::Report report = runner::run(run.options);
        const LevelAccount& level = levelOf(report);
        const auto hitPoints = changesOf(
            level, [](const runner::LevelCounters& c) { return c.hitPoints; }, level.liveUntil + 1);
        ASSERT_EQ(static_cast<int>(hitPoints.size()), run.hitPointsLost);
        for (const CounterChange& change : hitPoints)
            EXPECT_EQ(change.after.hitPoints, change.before.hitPoints - 1);
        EXPECT_EQ(level.standing, LevelStanding::Won) << "one hit point of two is not the last";
    }
}

// --- a pause through the back key ----------------------------------------------------------------

/// Level 1 run right from the intro's end, with the back key pressed at `backs`.
runner::Options pausedRun(std::vector<int> backs) {
    using runner_testing::fromMap;
    runner::Options options = runner_testing::levelOptions(1, fromMap(700));
    options.inputs.push_back({runner_testing::InputKind::Hold, runner_testing::kPlayFrom,
                              runner_testing::kRunRight, fromMap(700)});
    for (int frame : backs) options.inputs.push_back({runner_testing::InputKind::Back, frame, {}, 0});
    return options;
}

/// The hero's x in each frame of a trace, by frame.
std::vector<float> heroXByFrame(const std::string& csv) {
    std::vector<float> xs;
    for (const std::string& row : runner_testing::readLines(csv)) {
        const std::vector<std::string> fields = runner_testing::splitCsv(row);
        if (fields.size() != 11 || fields[0] == "frame") continue;
        const std::size_t frame = std::stoul(fields[0]);
        if (xs.size() <= frame) xs.resize(frame + 1, -1.0f);
        xs[frame] = std::stof(fields[1]);
    }
    return xs;
}

TEST(LevelOutcome, BackKeyPausesTheLevelAndAgainLetsItGoOn) {
    testing_support::TempDir dir;
    using runner_testing::fromMap;
    runner::Options options = pausedRun({fromMap(450), fromMap(540)});
    options.tracePath = dir.file("run.csv");
    const runner::Report report = runner::run(options);
    const LevelAccount& level = levelOf(report);
    ASSERT_EQ(level.pauses.size(), 2U);
    // The back key pauses at once, music and all.
    EXPECT_EQ(level.pauses[0].frame, static_cast<std::uint64_t>(fromMap(450)));
    EXPECT_TRUE(level.pauses[0].paused);
    EXPECT_TRUE(level.pauses[0].musicPaused);
    // Again, it resumes: the menu slides away and play goes on 0.75 s later, with the music.
    EXPECT_NEAR(static_cast<double>(level.pauses[1].frame), static_cast<double>(fromMap(540) + frames(0.75)),
                1.0);
    EXPECT_FALSE(level.pauses[1].paused);
    EXPECT_FALSE(level.pauses[1].musicPaused);
    // The run button stays held: the hero stands while the level is held and runs on after.
    const std::vector<float> x = heroXByFrame(dir.read("run.csv"));
    const auto at = [](int frame) { return static_cast<std::size_t>(fromMap(frame)); };
    ASSERT_GT(x.size(), at(600));
    EXPECT_GT(x[at(449)], x[at(430)]);
    for (std::uint64_t frame = at(450); frame < level.pauses[1].frame; ++frame)
        EXPECT_FLOAT_EQ(x[frame], x[at(449)]) << "frame " << frame;
    EXPECT_GT(x[at(600)], x[at(449)]);

    const runner_testing::ProgramRun run = runner_testing::runProgram(
        {"--level", "1", "--frames", "870", "--tap", "500:240,160", "--tap", "515:240,160", "--tap",
         "530:240,160", "--hold", "590-870:150,40", "--back", "620", "--back", "710"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* says : {"frame   620: paused: the pause menu shows, the music is paused",
                             ": play goes on: the pause menu is gone"})
        EXPECT_NE(run.out.find(says), std::string::npos) << says << "\n" << run.out;
}

TEST(LevelOutcome, AHeldButtonIsNoIdleFingerButALiftedOneIsAfterTwelveSeconds) {
    // The hero runs against level 2's wall and stays there, the button held down.
    constexpr int kLift = runner_testing::fromMap(1300);
    const runner::Report report = runner::run(runner_testing::withInputs(
        runner_testing::levelOptions(2, runner_testing::fromMap(2100)),
        {{runner_testing::InputKind::Hold, runner_testing::kPlayFrom, runner_testing::kRunRight, kLift}}));
    const LevelAccount& level = levelOf(report);
    ASSERT_EQ(level.pauses.size(), 1U);
    // Twelve seconds without a touch, counted from the finger's last report.
    EXPECT_NEAR(static_cast<double>(level.pauses[0].frame), static_cast<double>(kLift + frames(12.0)), 2.0);
    EXPECT_TRUE(level.pauses[0].paused);
}

TEST(LevelOutcome, BackKeyIsLockedForASecondAfterAPauseAndAfterAResume) {
    // Pause at 450; 480 is within the second after it; resume at 540; 570 is within the second
    // after that; 620 pauses again.
    using runner_testing::fromMap;
    const runner::Report report =
        runner::run(pausedRun({fromMap(450), fromMap(480), fromMap(540), fromMap(570), fromMap(620)}));
    const LevelAccount& level = levelOf(report);
    ASSERT_EQ(level.pauses.size(), 3U);
    EXPECT_EQ(level.pauses[0].frame, static_cast<std::uint64_t>(fromMap(450)));
    EXPECT_NEAR(static_cast<double>(level.pauses[1].frame), static_cast<double>(fromMap(540) + frames(0.75)),
                1.0);
    EXPECT_FALSE(level.pauses[1].paused);
    EXPECT_EQ(level.pauses[2].frame, static_cast<std::uint64_t>(fromMap(620)));
    EXPECT_TRUE(level.pauses[2].paused);
}

// --- every sample level -------------------------------------------------------------------------

TEST(SampleContent, EveryLevelPlaysToItsEndWithoutAWarning) {
    testing_support::TempDir dir;
    ASSERT_EQ(runner_testing::makeContent(dir.file("content")), 0);
    const struct {
        const char* name;
        runner::Options options;
        LevelStanding end;
    } rows[] = {
        {"level 1 won", runner_testing::wonRunOfLevel1(), LevelStanding::Won},
        {"level 1 lost in the gap", runner_testing::fallRunOfLevel1(), LevelStanding::Lost},
        {"level 2 won", runner_testing::wonRunOfLevel2(), LevelStanding::Won},
        {"level 3 won", runner_testing::wonRunOfLevel3(), LevelStanding::Won},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        runner::Options options = row.options;
        options.contentDir = dir.file("content");
        const runner_testing::LogCapture log;
        const runner::Report report = runner::run(options);
        const LevelAccount& level = levelOf(report);
        EXPECT_EQ(level.standing, row.end);
        // A won level's count-up ends, a lost one's board comes up, before the run does.
        if (row.end == LevelStanding::Won) {
            EXPECT_TRUE(level.countUp.ended);
        } else {
            EXPECT_NE(level.boards.boardFrom, 0U);
        }
        // Not one file the level, its screens and its boards ask for is missing or damaged.
        EXPECT_TRUE(log.lines().empty()) << "the level logged:" << log.said();
    }
}

// --- the settings written -----------------------------------------------------------------------

TEST(StoreChanges, KeysAddedRemovedAndChangedInKeyOrder) {
    const runner::StoreValues before{{"Coins", "3"}, {"Levels", "1"}, {"gone", "x"}, {"same", "1"}};
    const runner::StoreValues after{{"Coins", "3"}, {"Levels", "2"}, {"new", "true"}, {"same", "1"}};
    const std::vector<runner::StoreChange> changes = runner::storeChanges(before, after);
    ASSERT_EQ(changes.size(), 3U);
    const struct {
        const char* key;
        const char* line;
    } rows[] = {{"Levels", "\"Levels\" \"1\" -> \"2\""},
                {"gone", "\"gone\" \"x\" -> (none)"},
                {"new", "\"new\" (none) -> \"true\""}};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(rows[i].key);
        EXPECT_EQ(changes[i].key, rows[i].key);
        EXPECT_EQ(runner::describeStoreChange(changes[i]), rows[i].line);
    }
}

TEST(StoreChanges, DigitStringsAreToldByTheCharactersThatChanged) {
    std::string before(240, '0');
    std::string after = before;
    after[0] = '3';
    after[11] = '7';
    EXPECT_EQ(runner::describeStoreChange({"ultGoldtoepfe", before, after}),
              "\"ultGoldtoepfe\" character 1: \"0\" -> \"3\", character 12: \"0\" -> \"7\"");
    // Past eight characters the rest are counted.
    std::string many = before;
    for (std::size_t i = 0; i < 10; ++i) many[i] = '1';
    EXPECT_NE(runner::describeStoreChange({"ultMedalArray", before, many})
                  .find("character 8: \"0\" -> \"1\" and 2 more"),
              std::string::npos);
    // A string that changes its length is told whole, cut when long.
    const std::string line = runner::describeStoreChange({"name", std::string(100, 'a'), "b"});
    EXPECT_NE(line.find("(100 characters)"), std::string::npos) << line;
    EXPECT_NE(line.find("-> \"b\""), std::string::npos) << line;
}

}  // namespace
