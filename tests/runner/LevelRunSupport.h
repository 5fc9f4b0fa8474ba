#pragma once

// What the tests of the runner's level runs share: the sample level sources, the log, and the
// scripted runs of the sample levels.
#include "runner/LevelWatch.h"
#include "runner/Runner.h"

#include <engine/Log.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace runner_testing {

inline const std::string kSources = PROJECT_SOURCE_DIR;
constexpr float kTile = 27.0f;  // design units a map cell is wide
constexpr int kFramesPerSecond = 60;

/// Every warning and error the engine and the game log while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink(
            [this](engine::LogLevel level, const std::string& tag, const std::string& message) {
                if (level == engine::LogLevel::Warn || level == engine::LogLevel::Error)
                    m_lines.push_back(tag + ": " + message);
            });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }
    /// The lines, one to a line, for a failure message.
    [[nodiscard]] std::string said() const {
        std::string text;
        for (const std::string& line : m_lines) text += "\n  " + line;
        return text;
    }

private:
    std::vector<std::string> m_lines;
};

/// Runs the content script of the checkout into `folder`; its exit status.
inline int makeContent(const std::string& folder) {
    const std::string command =
        std::string("'") + PYTHON3 + "' '" + kSources + "/scripts/make-content' '" + folder + "'";
    return std::system(command.c_str());
}

/// The rows of a sample level's map as its source draws them, row 0 on top.
inline std::vector<std::string> levelRows(int level) {
    std::ifstream in(kSources + "/content/levels/Level" + std::to_string(level) + ".txt");
    std::vector<std::string> rows;
    bool inMap = false;
    for (std::string line; std::getline(in, line);) {
        if (inMap && line == "end") break;
        if (inMap && !line.empty()) rows.push_back(line);
        if (line == "map") inMap = true;
    }
    EXPECT_FALSE(rows.empty()) << "no map in Level" << level << ".txt";
    return rows;
}

/// The first row of a sample map that holds `cell`, counted from the top; rows.size() if none.
inline std::size_t rowWith(const std::vector<std::string>& rows, char cell) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [cell](const std::string& r) { return r.find(cell) != std::string::npos; });
    return static_cast<std::size_t>(row - rows.begin());
}

/// The top of the ground a sample map's row `row` (from the top) stands on, in map units.
inline float topOfRow(const std::vector<std::string>& rows, std::size_t row) {
    return static_cast<float>(rows.size() - row) * kTile;
}

/// The lines of a text, without their ends.
inline std::vector<std::string> readLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The fields of one CSV row (no quoting in the runner's trace).
inline std::vector<std::string> splitCsv(const std::string& row) {
    std::vector<std::string> fields;
    std::istringstream in(row);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

using InputKind = runner::InputEvent::Kind;

// --level starts its level from the world map: the map takes taps from frame 170 on, when its
// level popup opens and Play is pressed, and the level's scene follows. A level run's frames are
// the level's own, counted as if it had started at once, plus these.
constexpr int kMapFrames = 170;
constexpr int fromMap(int frame) { return frame + kMapFrames; }

// A fresh install first shows the three pages of the text tutorial over the level, held until a
// tap turns each page; these taps come after the first page is up and before the intro ends.
constexpr int kTutorialTaps[] = {fromMap(330), fromMap(345), fromMap(360)};
constexpr engine::Vec2 kTutorialTap{240, 160};

/// A run of a level on a fresh install, its text tutorial tapped through.
inline runner::Options levelOptions(int level, int frames) {
    runner::Options options;
    options.level = level;
    options.frames = frames;
    for (int frame : kTutorialTaps) options.inputs.push_back({InputKind::Tap, frame, kTutorialTap, 0});
    return options;
}

/// `options` with `more` inputs after those it has.
inline runner::Options withInputs(runner::Options options, std::initializer_list<runner::InputEvent> more) {
    options.inputs.insert(options.inputs.end(), more);
    return options;
}

// The touch zones at design coordinates: in the left half a touch from x 105 on runs right (a
// phone whose screen is less than twice as wide as high); in the right half a touch below y 100
// jumps. The level takes touches once its intro is over.
constexpr engine::Vec2 kRunRight{150, 40};
constexpr engine::Vec2 kJump{500, 60};
constexpr int kPlayFrom = fromMap(420);

/// Level 1 as scripts/play plays it by default: the run held right, a jump before the gap and
/// one over the coins after the shamrock; it reaches the goal.
inline runner::Options wonRunOfLevel1() {
    return withInputs(levelOptions(1, fromMap(1100)), {{InputKind::Hold, kPlayFrom, kRunRight, fromMap(1000)},
                                                       {InputKind::Hold, fromMap(535), kJump, fromMap(565)},
                                                       {InputKind::Hold, fromMap(700), kJump, fromMap(715)}});
}

/// Level 2 (the wall's map) played to its goal: a jump over the wall and one over the spike
/// plant.
inline runner::Options wonRunOfLevel2() {
    return withInputs(levelOptions(2, fromMap(1200)), {{InputKind::Hold, kPlayFrom, kRunRight, fromMap(1100)},
                                                       {InputKind::Hold, fromMap(490), kJump, fromMap(520)},
                                                       {InputKind::Hold, fromMap(770), kJump, fromMap(785)}});
}

/// Level 3 (the hill's map) played to its goal: a jump over the hill and one over the pool.
inline runner::Options wonRunOfLevel3() {
    return withInputs(levelOptions(3, fromMap(1200)), {{InputKind::Hold, kPlayFrom, kRunRight, fromMap(1100)},
                                                       {InputKind::Hold, fromMap(480), kJump, fromMap(510)},
                                                       {InputKind::Hold, fromMap(640), kJump, fromMap(670)}});
}

/// Level 1 run right without a jump: the hero falls into the gap.
inline runner::Options fallRunOfLevel1() {
    return withInputs(levelOptions(1, fromMap(1700)),
                      {{InputKind::Hold, kPlayFrom, kRunRight, fromMap(1700)}});
}

/// Level 1 with the hero jumping on the spot now and then, so that the level never stands
/// idle, until its clock has run out and its offer after it.
inline runner::Options clockRunOfLevel1() {
    runner::Options options = levelOptions(1, fromMap(11000));
    for (int frame = kPlayFrom; frame < options.frames; frame += 500)
        options.inputs.push_back({InputKind::Tap, frame, kJump, 0});
    return options;
}

}  // namespace runner_testing
