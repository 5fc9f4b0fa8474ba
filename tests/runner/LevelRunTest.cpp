// The runner playing the sample levels: the content its script makes, the account, the trace,
// the snapshot, a scripted run, and the input it refuses.
#include "runner/LevelRunSupport.h"
#include "runner/LevelWatch.h"
#include "runner/Runner.h"
#include "runner/RunnerProgram.h"

#include <engine/FntReader.h>
#include <engine/Geometry.h>
#include <engine/Log.h>
#include <engine/PngReader.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using runner_testing::fromMap;
using runner_testing::kSources;
using runner_testing::kTile;
using runner_testing::levelOptions;
using runner_testing::levelRows;
using runner_testing::LogCapture;
using runner_testing::makeContent;

/// Path (relative to `root`) -> bytes of every file under it.
std::map<std::string, std::string> filesUnder(const std::string& root) {
    // Keys are relative to `root` and use forward slashes, so trees in two different temporary
    // folders compare equal when their files do, and a literal such as "levels/Level1.tmx" finds
    // its entry on any platform.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Folders get no entry of their own, so an empty folder does not show in the result.
        if (!entry.is_regular_file()) continue;
        // Binary mode keeps line ends as they are on disk; a text-mode read could hide a
        // difference between two files on some platforms.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(entry.path(), root).generic_string()] = bytes.str();
    }
    return files;
}

/// The colour content/kinds.txt gives a kind of thing.
engine::Color4B kindColor(const std::string& kind) {
    std::ifstream in(kSources + "/content/kinds.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name;
        int r = 0, g = 0, b = 0, a = 255;
        // Blank lines, other kinds and lines without three numbers after the name are passed over,
        // so the first complete line for `kind` wins.
        if (!(fields >> name) || name != kind || !(fields >> r >> g >> b)) continue;
        // Alpha is optional. A line that ends after blue leaves `a` at 255, because a read that
        // meets the end of the stream does not touch its target; a word there instead of a number
        // would set it to 0.
        fields >> a;
        return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                static_cast<std::uint8_t>(a)};
    }
    // This marks the test failed without stopping it, so the caller carries on with a default
    // colour.
    ADD_FAILURE() << "no kind " << kind << " in content/kinds.txt";
    return {};
}

/// The sample of the last frame the level was live.
const runner::HeroSample& lastSample(const runner::Report& report) {
    // The function returns a reference, so the fallback has to outlive the call; a plain local
    // would leave the caller with a dangling one.
    static const runner::HeroSample none;
    if (!report.level || report.level->samples.empty()) {
        ADD_FAILURE() << "the level was never live";
        return none;
    }
    // The reference points into `report`, so the caller must keep the report in a variable for as
    // long as it reads the sample.
    return report.level->samples.back();
}

// --- the sample content ---------------------------------------------------------------------

TEST(SampleContent, ScriptMakesTheSameFilesEveryTimeFromTheCheckout) {
    testing_support::TempDir first;
    testing_support::TempDir second;
    ASSERT_EQ(makeContent(first.file("content")), 0);
    ASSERT_EQ(makeContent(second.file("content")), 0);
    const auto made = filesUnder(first.file("content"));
    // Comparing the two maps checks names and bytes at once: a file missing from either side, an
    // extra one or a single changed byte fails the test.
    EXPECT_EQ(made, filesUnder(second.file("content")));
    // The game's own file names, in the game's resource folders.
    for (const char* file : {"levels/Level1.tmx", "levels/Level2.tmx", "levels/Level3.tmx",
                             "levels/TileMap_1.png", "Images HD/Game/Pim.plist", "Images HD/Game/Pim.png",
                             "Images HD/Game/QX3_Assets.plist", "Images HD/Game/QX3_Enemies.plist",
                             "Images HD/Game/QX3_World01.plist", "Images HD/Fonts/Jump_GUI_font.fnt",
                             "Images HD/Fonts/baker book.ttf", "Sounds/Jump.mp3", "Icons/languages/en.json"})
        EXPECT_EQ(made.count(file), 1U) << file;
}

TEST(SampleContent, FontsAreLettersOfAFreeFontNotBoxes) {
    testing_support::TempDir dir;
    ASSERT_EQ(makeContent(dir.file("content")), 0);
    const std::string fonts = dir.file("content") + "/Images HD/Fonts/";
    std::ifstream ttf(fonts + "baker book.ttf", std::ios::binary);
    // The bytes go into a std::string, which can hold NULs. The search below gives its pattern's
    // length, 12 for six letters of two bytes each, because a literal taken as a C string would
    // end at its leading NUL.
    const std::string face((std::istreambuf_iterator<char>(ttf)), std::istreambuf_iterator<char>());
    // Its name table (UTF-16) names the family.
    EXPECT_NE(face.find(std::string("\0D\0e\0j\0a\0V\0u", 12)), std::string::npos) << "not DejaVu";

    std::ifstream fnt(fonts + "Jump_GUI_font.fnt");
    const std::string text((std::istreambuf_iterator<char>(fnt)), std::istreambuf_iterator<char>());
    const std::optional<engine::FntFont> font = engine::readFnt(text, "Jump_GUI_font.fnt");
    ASSERT_TRUE(font.has_value());
    // With exactly one page, the glyphs looked up below can all be read from `pages[0]`, and its
    // file name is resolved against the font folder.
    ASSERT_EQ(font->pages.size(), 1U);
    std::ifstream pageFile(fonts + font->pages[0].file, std::ios::binary);
    const std::string pageBytes((std::istreambuf_iterator<char>(pageFile)), std::istreambuf_iterator<char>());
    const std::optional<engine::PngImage> page = engine::decodePng(pageBytes, font->pages[0].file);
    ASSERT_TRUE(page.has_value());
    // Reads the alpha of a pixel given relative to the glyph's corner; x and y must stay inside
    // the glyph. Pixels are four bytes, alpha last: on a page 256 wide, pixel (2, 5) of a glyph at
    // (10, 20) is byte ((20 + 5) * 256 + 10 + 2) * 4 + 3 = 25651.
    const auto alpha = [&](const engine::FntGlyph& g, int x, int y) {
        return page->rgba[(static_cast<std::size_t>(g.y + y) * static_cast<std::size_t>(page->width) +
                           static_cast<std::size_t>(g.x + x)) *
                              4U +
                          3U];
    };
    const engine::FntGlyph* zero = font->findGlyph(U'0');
    const engine::FntGlyph* one = font->findGlyph(U'1');
    const engine::FntGlyph* em = font->findGlyph(U'M');
    // A fatal check, since the lines below dereference all three pointers.
    ASSERT_TRUE(zero != nullptr && one != nullptr && em != nullptr);
    // A zero is a ring: ink at its sides, none in its middle.
    EXPECT_EQ(alpha(*zero, zero->width / 2, zero->height / 2), 0);
    // Columns 2 and width - 3 lie equally far in from the two edges: a glyph 20 wide is read at 2
    // and 17 of its columns 0 to 19. Asking for more than 128 keeps a faint antialiased fringe
    // from counting as ink.
    EXPECT_GT(alpha(*zero, 2, zero->height / 2), 128);
    EXPECT_GT(alpha(*zero, zero->width - 3, zero->height / 2), 128);
    // Letters have widths of their own.
    EXPECT_LT(one->xAdvance, em->xAdvance);
}

// --- the account, the trace and the snapshot --------------------------------------------------

TEST(RunnerLevel, AccountFollowsTheLevelFromItsLoading) {
    // The run is 200 + 170 = 370 frames long. The tutorial taps that levelOptions adds start at
    // frame 500, so none of them is reached and the hero gets no touch.
    const runner::Report report = runner::run(levelOptions(1, fromMap(200)));
    ASSERT_EQ(report.failure, "");
    ASSERT_EQ(report.scenes.size(), 3U);
    EXPECT_EQ(report.scenes[1].name, "MapScene") << "the level starts from the world map";
    EXPECT_EQ(report.scenes[2].name, "gameEngine");
    ASSERT_TRUE(report.level.has_value());
    const runner::LevelAccount& level = *report.level;
    // Loading takes its stages' 1.75 s before the level is live.
    EXPECT_GT(level.liveFrom, static_cast<std::uint64_t>(fromMap(100)));
    EXPECT_EQ(level.liveUntil, static_cast<std::uint64_t>(fromMap(200)));
    EXPECT_EQ(level.standing, runner::LevelStanding::Playing);
    // Once a second of play and the last frame.
    std::vector<std::uint64_t> frames;
    for (const runner::HeroSample& s : level.samples) frames.push_back(s.frame);
    // The regular samples fall on multiples of 60 in the whole run's count, not on seconds since
    // the level went live: 300 and 360, then 370 because the run ends there.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{300, 360, 370}));
    // Untouched, the hero stands where the map's start cell puts it, on the ground.
    const std::vector<std::string> rows = levelRows(1);
    const auto start = std::find_if(rows.begin(), rows.end(),
                                    [](const std::string& r) { return r.find('H') != std::string::npos; });
    ASSERT_NE(start, rows.end());
    const runner::HeroSample& hero = lastSample(report);
    // A column's left edge is its index times 27, and half a tile either way is allowed: an H in
    // column 3 gives 81 and accepts 67.5 to 94.5.
    EXPECT_NEAR(hero.x, static_cast<float>(start->find('H')) * kTile, kTile / 2);
    EXPECT_STREQ(hero.motion, "ground");
    EXPECT_EQ(hero.runSpeedRight, 0.0f);

    // The same run again through the command line, whose --frames counts the map's frames too: 370
    // here is fromMap(200) above.
    const runner_testing::ProgramRun run = runner_testing::runProgram({"--level", "1", "--frames", "370"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* says :
         {"the world map opened level 1's popup and pressed its Play after frame 170",
          "level 1: played from frame", "370, playing", "frame   300: at (", "counters: coins 0, cones"})
        EXPECT_NE(run.out.find(says), std::string::npos) << says << "\n" << run.out;
}

TEST(RunnerLevel, TraceHasARowForEveryFrameOfPlay) {
    testing_support::TempDir dir;
    runner::Options options = levelOptions(1, fromMap(150));
    options.tracePath = dir.file("run.csv");
    const runner::Report report = runner::run(options);
    ASSERT_EQ(report.failure, "");
    ASSERT_TRUE(report.level.has_value());
    std::istringstream csv(dir.read("run.csv"));
    std::string line;
    ASSERT_TRUE(std::getline(csv, line));
    EXPECT_EQ(line, runner::TraceWriter::header());
    // Rows are expected from the first live frame on, so the frames of the map and of the loading
    // must not appear in the trace.
    std::uint64_t expected = report.level->liveFrom;
    while (std::getline(csv, line)) {
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
        ASSERT_EQ(fields.size(), 11U) << line;
        EXPECT_EQ(std::stoull(fields[0]), expected) << line;
        // Only the row of the account's first sample is compared with it, whatever frame that is;
        // with the map's frames counted in, it is 300. Fields 1, 2 and 8 are x, y and the motion,
        // and the tolerance covers rounding in the written numbers.
        if (expected == report.level->samples.front().frame) {
            const runner::HeroSample& at120 = report.level->samples.front();
            EXPECT_NEAR(std::stof(fields[1]), at120.x, 0.001f);
            EXPECT_NEAR(std::stof(fields[2]), at120.y, 0.001f);
            EXPECT_EQ(fields[8], at120.motion);
        }
        // Advancing by one for each row makes a skipped, repeated or misplaced frame fail on the
        // row where it happens.
        ++expected;
    }
    // After the last row `expected` is one past its frame, so rows ending at frame 320 leave 321,
    // which is fromMap(151).
    EXPECT_EQ(expected, static_cast<std::uint64_t>(fromMap(151))) << "rows end at the last frame";
}

TEST(RunnerLevel, SnapshotShowsTheWindowWithTheHeroWhereItStandsHisHatOnHisHead) {
    testing_support::TempDir dir;
    runner::Options options = levelOptions(1, fromMap(200));
    options.windowSize = {960, 540};
    // The snapshot is taken on the run's last frame, which is also the frame of the last sample,
    // so the hero's frame and the camera read below belong to this very picture.
    options.snapshots.push_back({fromMap(200), dir.file("frame200.png")});
    const runner::Report report = runner::run(options);
    ASSERT_EQ(report.failure, "");
    EXPECT_EQ(report.snapshotsWritten, std::vector<std::string>{dir.file("frame200.png")});

    const std::optional<engine::PngImage> picture =
        engine::decodePng(dir.read("frame200.png"), "frame200.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 960);
    EXPECT_EQ(picture->height, 540);
    // Pixels per design unit, taken from the height: a visible height of 320 would give 1.6875.
    const float scale = 540.0f / report.visibleSize.height;
    const auto at = [&](float x, float y) {
        const int px = static_cast<int>(x * scale);
        // Design y grows upwards while picture rows count from the top, so y is flipped: y 0 lands
        // in row 539, the lowest of 540.
        const int py = picture->height - 1 - static_cast<int>(y * scale);
        const std::size_t i = (static_cast<std::size_t>(py) * 960U + static_cast<std::size_t>(px)) * 4U;
        return engine::Color4B{picture->rgba[i], picture->rgba[i + 1], picture->rgba[i + 2],
                               picture->rgba[i + 3]};
    };
    const runner::HeroSample& sample = lastSample(report);
    const engine::Rect hero = sample.onScreen;
    ASSERT_GT(hero.size.width, 0.0f);
    EXPECT_EQ(at(hero.getMidX(), hero.getMidY()), kindColor("hero"));
    // The map is drawn from its tile set where the camera puts it: the grass of the ground row
    // some tiles right of the hero.
    const std::vector<std::string> rows = levelRows(1);
    const auto groundRow = std::find_if(
        rows.begin(), rows.end(), [](const std::string& r) { return r.find('G') != std::string::npos; });
    ASSERT_NE(groundRow, rows.end());
    // The distance to rows.end() counts the rows from this one down to the bottom, itself
    // included. If grass is the second row from the bottom, its middle is (2 - 0.5) * 27 = 40.5
    // units up.
    const float grassMiddle = (static_cast<float>(rows.end() - groundRow) - 0.5f) * kTile;
    const float column = 10.5f * kTile;
    // Makes sure that the map has grass in column 10, whose middle is 10.5 * 27 = 283.5; otherwise
    // the colour check below would look at some other cell.
    ASSERT_EQ((*groundRow)[10], 'G');
    // Map position minus camera position gives the place on screen that `at` expects.
    EXPECT_EQ(at(column - sample.cameraX, grassMiddle - sample.cameraY), kindColor("grass"));
    // The boxes, in design units from the lower left, of the pixels of a colour within the hero's
    // frame.
    const auto boxOf = [&](const engine::Color4B& color) {
        // The limits start inside out, so a colour that is not found yields a negative width,
        // which the ASSERT_GT checks on both boxes catch before their edges are compared.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (int py = 0; py < picture->height; ++py)
            for (int px = 0; px < picture->width; ++px) {
                // Half a pixel is added to measure at pixel centres. A box therefore runs from the
                // first centre to the last: a patch 10 pixels wide measures 9 pixels, divided by
                // the scale.
                const float x = (static_cast<float>(px) + 0.5f) / scale;
                const float y = (static_cast<float>(picture->height - py) - 0.5f) / scale;
                // Keeps things of the same colour elsewhere in the window out of the box.
                if (!hero.containsPoint({x, y})) continue;
                const std::size_t i =
                    (static_cast<std::size_t>(py) * 960U + static_cast<std::size_t>(px)) * 4U;
                if (engine::Color4B{picture->rgba[i], picture->rgba[i + 1], picture->rgba[i + 2],
                                    picture->rgba[i + 3]} != color)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        return engine::Rect{left, bottom, right - left, top - bottom};
    };
    const engine::Rect body = boxOf(kindColor("hero"));
    const engine::Rect hat = boxOf(kindColor("hat"));
    ASSERT_GT(body.size.width, 0.0f);
    ASSERT_GT(hat.size.width, 0.0f);
    // On the head: over the middle of the body, its brim at the top of it.
    EXPECT_NEAR(hat.getMidX(), body.getMidX(), 3.0f);
    EXPECT_NEAR(hat.getMinY(), body.getMaxY(), 3.0f);
    // The 3 and 4 units of slack in these checks are design units, a few pixels at this window
    // size.
    EXPECT_LE(hat.size.width, body.size.width + 4.0f);
}

// --- a scripted run ----------------------------------------------------------------------------

TEST(RunnerLevel, ScriptedRunJumpsTheGapAndTakesThePickups) {
    // Level 1's ground: the first row that holds grass; its gap is where that row is empty.
    const std::vector<std::string> rows = levelRows(1);
    const auto groundRow = std::find_if(
        rows.begin(), rows.end(), [](const std::string& r) { return r.find('G') != std::string::npos; });
    ASSERT_NE(groundRow, rows.end());
    // Counts the rows from the grass down to the bottom: with two of them the ground's top is at
    // 54.
    const float groundTop = static_cast<float>(rows.end() - groundRow) * kTile;
    const std::size_t gapStart = groundRow->find('.');
    // The gap ends at the column where grass starts again, so that column's left edge is the gap's
    // right side. With empty cells in columns 20 to 22 the gap runs from 20 * 27 = 540 to 23 * 27
    // = 621.
    const std::size_t gapEnd = groundRow->find('G', gapStart);
    ASSERT_NE(gapStart, std::string::npos);
    const float gapLeft = static_cast<float>(gapStart) * kTile;
    const float gapRight = static_cast<float>(gapEnd) * kTile;

    // The run starts once the level takes touches, and the jump comes a tile or two before the
    // gap.
    testing_support::TempDir dir;
    runner::Options options = runner_testing::wonRunOfLevel1();
    options.tracePath = dir.file("run.csv");
    const runner::Report report = runner::run(options);
    ASSERT_EQ(report.failure, "");
    ASSERT_TRUE(report.level.has_value());

    struct Row {
        float x;
        float y;
        std::string motion;
    };
    std::vector<Row> track;
    std::istringstream csv(dir.read("run.csv"));
    std::string line;
    // Drops the header, whose column names std::stof could not convert.
    std::getline(csv, line);
    while (std::getline(csv, line)) {
        std::vector<std::string> f;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, ',');) f.push_back(field);
        ASSERT_EQ(f.size(), 11U);
        track.push_back({std::stof(f[1]), std::stof(f[2]), f[8]});
    }
    // The checks below read the last row, so an empty track has to stop the test here.
    ASSERT_FALSE(track.empty());

    // It moves right, past the gap.
    EXPECT_GT(track.back().x, gapRight + 2 * kTile);
    // It never sinks below the ground, so never into the gap.
    for (const Row& r : track) EXPECT_GE(r.y, groundTop - 3.0f) << "at x " << r.x;
    // Over the gap it is in the air, jumping.
    const auto overGap = std::find_if(track.begin(), track.end(),
                                      [&](const Row& r) { return r.x > gapLeft && r.x < gapRight; });
    ASSERT_NE(overGap, track.end());
    EXPECT_NE(overGap->motion, "ground");
    // The range ends one past the first row over the gap, so the jump must have begun by then; a
    // jump that starts later does not count.
    EXPECT_TRUE(std::any_of(track.begin(), overGap + 1, [](const Row& r) { return r.motion == "jump"; }));
    // It lands on the ground beyond.
    EXPECT_TRUE(std::any_of(overGap, track.end(), [&](const Row& r) {
        return r.x > gapRight && r.motion == "ground" && std::abs(r.y - groundTop) < 3.0f;
    }));
    // Any standing but Lost passes, so this test does not itself insist that the goal was reached.
    EXPECT_NE(report.level->standing, runner::LevelStanding::Lost);
    // The coins on its way were taken.
    EXPECT_GT(report.level->counters.coins, 0);
    EXPECT_GT(report.level->counters.points, 0);
}

TEST(RunnerLevel, TheHeroWalksOverTheHillAndDownBeyondItFromEitherSide) {
    // Level 3 plays the hill's map: slopes up to a flat top and down again.
    const std::vector<std::string> rows = levelRows(2);
    // The row holding the slopes is the hill's only height above ground: the row under it is taken
    // as the ground, which puts the top one tile, 27 units, above it.
    const std::size_t hillRow = runner_testing::rowWith(rows, '/');
    ASSERT_LT(hillRow, rows.size());
    const float hillLeft = static_cast<float>(rows[hillRow].find('/')) * kTile;
    // One column is added to reach the right edge of the downward slope: a backslash in column 19
    // ends at 20 * 27 = 540.
    const float hillRight = static_cast<float>(rows[hillRow].find('\\') + 1) * kTile;
    const float groundTop = runner_testing::topOfRow(rows, hillRow + 1);
    const float hillTop = runner_testing::topOfRow(rows, hillRow);
    using runner_testing::InputKind;
    // The second run first crosses the hill rightwards to get beyond it, lets go at fromMap(565),
    // then touches x 50, left of the 105 where running right begins, to come back. `rightward`
    // picks the run's length, the first frame examined and the side that counts as beyond.
    const struct {
        const char* way;
        std::vector<runner::InputEvent> holds;
        bool rightward;
    } runs[] = {
        {"from the left",
         {{InputKind::Hold, runner_testing::kPlayFrom, runner_testing::kRunRight, fromMap(560)}},
         true},
        {"from the right",
         {{InputKind::Hold, runner_testing::kPlayFrom, runner_testing::kRunRight, fromMap(565)},
          {InputKind::Hold, fromMap(600), {50, 40}, fromMap(740)}},
         false},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.way);
        testing_support::TempDir dir;
        runner::Options options = levelOptions(3, fromMap(run.rightward ? 600 : 760));
        options.inputs.insert(options.inputs.end(), run.holds.begin(), run.holds.end());
        options.tracePath = dir.file("run.csv");
        const runner::Report report = runner::run(options);
        ASSERT_EQ(report.failure, "");
        bool onTop = false;
        bool beyond = false;
        for (const std::string& line : runner_testing::readLines(dir.read("run.csv"))) {
            const std::vector<std::string> f = runner_testing::splitCsv(line);
            // The order of these tests matters: the header must be recognised before std::stoi,
            // which would throw on it. Rows before the examined crossing are skipped; on the way
            // back that means everything before fromMap(600), so the first crossing cannot satisfy
            // the checks.
            if (f.size() != 11 || f[0] == "frame" || std::stoi(f[0]) < fromMap(run.rightward ? 420 : 600))
                continue;
            const float x = std::stof(f[1]);
            const float y = std::stof(f[2]);
            EXPECT_EQ(f[8], "ground") << "no jump, no fall, at x " << x;
            // On level ground the hero's y is expected 2 units above the surface, give or take
            // 0.5: a hilltop at 81 accepts values between 82.5 and 83.5.
            if (std::abs(y - (hillTop + 2.0f)) < 0.5f) onTop = true;
            // Ground beyond the hill counts only after the top was reached and at least a tile
            // past the far edge, so standing on the near side proves nothing. Once set, `beyond`
            // stays set.
            if (onTop && (run.rightward ? x > hillRight + kTile : x < hillLeft - kTile))
                beyond = beyond || std::abs(y - (groundTop + 2.0f)) < 0.5f;
        }
        EXPECT_TRUE(onTop) << "the hero walks up to the hill's top";
        EXPECT_TRUE(beyond) << "and down to the ground beyond the hill";
    }
}

// --- input the runner refuses ------------------------------------------------------------------

TEST(RunnerLevel, BadInputGivesOneLineAndAnExitCodeNeverACrash) {
    testing_support::TempDir dir;
    // A folder that bears a picture's name lets one case aim a snapshot at a path that exists but
    // cannot be written as a file.
    fs::create_directory(dir.file("folder.png"));
    const std::string missingFolder = "10:" + dir.file("missing/frame.png");
    const std::string aFolder = "10:" + dir.file("folder.png");
    const std::string missingTrace = dir.file("missing/run.csv");
    const std::string missingSettings = dir.file("missing/settings.store");
    const std::string missingContent = dir.file("nothing here");
    // The table keeps bare pointers from c_str(), so the strings above need to be named variables
    // that live through the loop; temporaries would be gone before the program runs. In the last
    // case 8000 * 8000 is 64000000 pixels, well over the 16777216 allowed.
    const struct {
        std::vector<const char*> args;
        const char* says;
    } rows[] = {
        {{"--level", "9"}, "--level 9: no map Level9.tmx in the content folder"},
        {{"--level", "241"}, "--level 241: this edition's levels run from 1 to 240"},
        {{"--level", "1", "--content", missingContent.c_str()}, "no content folder"},
        {{"--hold", "20-10:100,40"}, "--hold wants FROM-TO:X,Y"},
        {{"--hold", "20-30:100"}, "--hold wants FROM-TO:X,Y"},
        {{"--level", "1", "--snapshot", missingFolder.c_str()}, "cannot write the snapshot"},
        {{"--level", "1", "--snapshot", aFolder.c_str()}, "it is a folder"},
        {{"--level", "1", "--trace", missingTrace.c_str()}, "cannot write the trace"},
        // Every file option wants its folder to be there; none makes one.
        {{"--level", "1", "--settings", missingSettings.c_str()}, "cannot write the settings file"},
        {{"--size", "8000x8000", "--snapshot", "5:a.png"},
         "--snapshot wants a window of at most 16777216 pixels"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.args));
        const runner_testing::ProgramRun run = runner_testing::runProgram(row.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        // rfind with position 0 tries only the start of the text, so this is a test for the
        // prefix.
        EXPECT_EQ(run.err.rfind("runner: ", 0), 0U) << run.err;
        // Exactly one newline means exactly one finished line, so a second message or a usage text
        // after the error would fail.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
    }
    // The snapshot, trace and settings cases all pointed into this folder, and none of them may
    // have created it.
    EXPECT_FALSE(fs::exists(dir.file("missing")));
}

}  // namespace
