/*
 * Turns a level's account into readable text without changing it. Each add function appends the
 * events of one part of the account, levelEvents puts them in frame order, and printLevel sets
 * them between the hero samples and the closing counters and settings. A frame number of 0 in the
 * account means that the thing did not happen, so those fields are tested before they become
 * events.
 */
#include "runner/LevelReport.h"

#include <algorithm>

namespace runner {
namespace {

using Events = std::vector<LevelEvent>;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A negative number brings its own sign: 3 gives "+3", 0 gives "+0" and -2 gives "-2".
std::string signedNumber(std::int32_t value) { return (value >= 0 ? "+" : "") + std::to_string(value); }

/// "coins 3 (+1)" for a counter that changed, nothing for one that did not.
void addCounter(std::string& line, const char* name, std::int32_t before, std::int32_t after) {
    // The caller passes the same line for counter after counter, and the comma goes in only when
    // something is there already. Coins from 3 to 4 and points from 100 to 150 give "coins 4 (+1),
    // points 150 (+50)".
    if (before == after) return;
    if (!line.empty()) line += ", ";
    line += std::string(name) + " " + std::to_string(after) + " (" + signedNumber(after - before) + ")";
}

std::string countersText(const LevelCounters& c) {
    return "coins " + std::to_string(c.coins) + ", cones " + std::to_string(c.cones) + ", hit points " +
           std::to_string(c.hitPoints) + ", points " + std::to_string(c.points) + ", time " +
           std::to_string(c.time);
}

/// A kind of the enemy list in words: the creature's name, or the timeline it is in.
std::string kindText(float kind) {
    const std::string k = number(static_cast<double>(kind));
    const char* name = enemyKindName(kind);
    // A kind without a name comes back as an empty string, not as null, so the first character
    // decides. Kind 5 gives "kind 5.0 (goblin)".
    if (*name != '\0') return "kind " + k + " (" + name + ")";
    // The larger limit is tested first because 1000 and above also pass the test for 30. So 1005
    // is in its shell, 31 is knocked out, and an unnamed kind below 30, such as 16, stays a bare
    // number.
    if (kind >= 1000.0f) return "kind " + k + " (in its shell)";
    if (kind >= 30.0f) return "kind " + k + " (knocked out)";
    return "kind " + k;
}

void addIntro(const LevelAccount& level, Events& events) {
    const IntroAccount& intro = level.intro;
    if (intro.from != 0) {
        std::string text = "the intro shows";
        // The level and hearts are told only together with the world; when the world label was
        // missing or empty, the line stays "the intro shows".
        if (!intro.world.empty())
            text += " world " + intro.world + ", level " + intro.levelInWorld + ", hearts " + intro.hearts;
        events.push_back({intro.from, text});
    }
    // Independent of the pictures: play can have a start frame even when no intro was ever seen.
    if (intro.playFrom != 0)
        events.push_back(
            {intro.playFrom, "the music starts and with it play: the clock runs, the controls work"});
    if (intro.goneAt != 0) events.push_back({intro.goneAt, "the intro's pictures are gone"});
}

void addCounters(const LevelAccount& level, Events& events) {
    if (level.liveFrom != 0)
        events.push_back({level.liveFrom, "counters at the start: " + countersText(level.startCounters)});
    // All counters that moved in one frame share one event, with the values after the change and
    // the differences in brackets.
    for (const CounterChange& change : level.counterChanges) {
        std::string line;
        addCounter(line, "coins", change.before.coins, change.after.coins);
        addCounter(line, "cones", change.before.cones, change.after.cones);
        addCounter(line, "hit points", change.before.hitPoints, change.after.hitPoints);
        addCounter(line, "points", change.before.points, change.after.points);
        addCounter(line, "time", change.before.time, change.after.time);
        events.push_back({change.frame, line});
    }
}

void addEnemies(const LevelAccount& level, Events& events) {
    for (const EnemyChange& change : level.enemyChanges) {
        // The index is stored from 0 and shown from 1, so entry 0 reads "enemy 1".
        std::string text = "enemy " + std::to_string(change.index + 1) + " at (" +
                           number(static_cast<double>(change.at.x)) + ", " +
                           number(static_cast<double>(change.at.y)) + "): " + kindText(change.kindBefore) +
                           " -> " + kindText(change.kindAfter);
        // The points are those of the whole frame. Two enemies knocked out in the same frame both
        // show the full gain, so these numbers must not be added up.
        if (change.pointsAfter != change.pointsBefore)
            text += ", points " + signedNumber(change.pointsAfter - change.pointsBefore);
        events.push_back({change.frame, text});
    }
}

void addPauses(const LevelAccount& level, Events& events) {
    for (const PauseChange& change : level.pauses) {
        const char* music = change.musicPaused ? "the music is paused" : "the music plays";
        events.push_back({change.frame, change.paused
                                            ? std::string("paused: the pause menu shows, ") + music
                                            : std::string("play goes on: the pause menu is gone, ") + music});
    }
}

void addEnd(const LevelAccount& level, Events& events) {
    // One event for each change of standing, so a loss followed by more play gives two lines.
    for (const StandingChange& change : level.standings) {
        std::string text = change.standing == LevelStanding::Playing
                               ? std::string("the level is played again")
                               : std::string("the level is ") + standingName(change.standing);
        if (change.cause != LossCause::None) text += std::string(": ") + lossCauseText(change.cause);
        events.push_back({change.frame, text});
    }
    if (level.wonScreenFrom != 0) events.push_back({level.wonScreenFrom, "the won screen comes up"});
    const CountUpAccount& c = level.countUp;
    // The whole count-up is one event placed at its first tick, though its text also tells the
    // end. Other events during the count therefore follow it in the list.
    if (c.ticks > 0) {
        events.push_back({c.from, "the count-up: " + std::to_string(c.ticks) + " ticks to frame " +
                                      std::to_string(c.until) + (c.ended ? "" : " (still counting)") +
                                      ", points " + std::to_string(c.pointsBefore) + " -> " +
                                      std::to_string(c.pointsAfter) + " (" +
                                      signedNumber(c.pointsAfter - c.pointsBefore) + "), cones " +
                                      std::to_string(c.conesBefore) + " -> " + std::to_string(c.conesAfter)});
    }
    const BoardAccount& b = level.boards;
    if (b.offerFrom != 0) events.push_back({b.offerFrom, "the time-back offer comes up"});
    if (b.offerUntil != 0) events.push_back({b.offerUntil, "the time-back offer goes"});
    if (b.boardFrom != 0) {
        std::string text = "the game-over board comes up";
        // The reason is empty when the board's picture was none of the known ones; the line then
        // goes straight on to the hearts.
        if (!b.reason.empty()) text += ": \"" + b.reason + "\"";
        events.push_back({b.boardFrom, text + ", hearts left " + std::to_string(b.heartsLeft)});
    }
}

void printSamples(const LevelAccount& level, std::FILE* out) {
    std::fprintf(out,
                 "  hero once a second (map coordinates; the speed fields: run right, run left, jump, fall;\n"
                 "  a released run reads -2 x its speed while it slides out):\n");
    for (const HeroSample& s : level.samples) {
        std::fprintf(out,
                     "  frame %5llu: at (%8.1f, %6.1f)  speeds %6.2f %6.2f %6.2f %6.2f  state %d %-6s camera "
                     "(%.1f, %.1f)\n",
                     static_cast<unsigned long long>(s.frame), static_cast<double>(s.x),
                     static_cast<double>(s.y), static_cast<double>(s.runSpeedRight),
                     static_cast<double>(s.runSpeedLeft), static_cast<double>(s.jumpSpeed),
                     static_cast<double>(s.fallSpeed), s.heroState, s.motion, static_cast<double>(s.cameraX),
                     static_cast<double>(s.cameraY));
    }
}

}  // namespace

std::vector<LevelEvent> levelEvents(const LevelAccount& level) {
    Events events;
    addIntro(level, events);
    addCounters(level, events);
    addEnemies(level, events);
    addPauses(level, events);
    addEnd(level, events);
    // The sort must be stable: events of one frame keep the order of the calls above. When a stomp
    // in frame 500 brings points, the counter line comes before the enemy line.
    std::stable_sort(events.begin(), events.end(),
                     [](const LevelEvent& a, const LevelEvent& b) { return a.frame < b.frame; });
    return events;
}

void printLevel(const LevelAccount& level, std::FILE* out) {
    std::fprintf(out, "level %d:", level.level);
    // A level that never went live has no samples, counters or settings to tell, so the report
    // ends with this line.
    if (level.liveFrom == 0) {
        std::fprintf(out, " never played (its loading did not finish)\n");
        return;
    }
    std::fprintf(out, " played from frame %llu to %llu, %s", static_cast<unsigned long long>(level.liveFrom),
                 static_cast<unsigned long long>(level.liveUntil), standingName(level.standing));
    // A level that went from lost back to play also has a standing frame, but it is printed only
    // for a win or a loss.
    if (level.standing != LevelStanding::Playing)
        std::fprintf(out, " at frame %llu", static_cast<unsigned long long>(level.standingFrom));
    if (level.lossCause != LossCause::None) std::fprintf(out, " (%s)", lossCauseText(level.lossCause));
    std::fprintf(out, "\n");
    printSamples(level, out);
    std::fprintf(out, "  what happened, frame by frame:\n");
    // The returned list is a temporary that the loop keeps alive until its end.
    for (const LevelEvent& event : levelEvents(level))
        std::fprintf(out, "  frame %5llu: %s\n", static_cast<unsigned long long>(event.frame),
                     event.text.c_str());
    const LevelCounters& c = level.counters;
    std::fprintf(out, "  counters: coins %d, cones %d, hit points %d, points %d, time %d\n", c.coins, c.cones,
                 c.hitPoints, c.points, c.time);
    // "None changed" is printed in words, so an empty list is not taken for a report that broke
    // off.
    if (level.storeChanges.empty()) {
        std::fprintf(out, "  settings written from the level's start: none changed\n");
        return;
    }
    std::fprintf(out, "  settings written from the level's start:\n");
    for (const StoreChange& change : level.storeChanges)
        std::fprintf(out, "    %s\n", describeStoreChange(change).c_str());
}

}  // namespace runner
