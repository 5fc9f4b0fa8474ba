/*
 * Watches a running level from outside and builds its account from what differs between frames.
 * After each frame, afterFrame takes a hero sample, collects the newly played sounds and then runs
 * the note functions, which compare the level, its HUD and the settings with what was kept before.
 * Those steps share the counters, the shown score and the list of new sounds, so their order
 * matters. At the end, finish adds the last sample and the changed settings. TraceWriter stands
 * apart and writes hero samples as comma-separated lines.
 */
#include "runner/LevelWatch.h"

#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "hud/gameGUI.h"
#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"

namespace runner {
namespace {

// The state the level gives a dead hero.
constexpr std::int32_t kDeadHeroState = 7;
// The sound of one tick of the won screen's count-up.
constexpr const char* kCountUpTick = "countWon.mp3";
constexpr const char* kHitPointLost = "LooseShamrock.mp3";
// The pictures of the game-over board's reason.
constexpr const char* kBoardReasons[] = {"LifeOverMenu.png", "TimeOverMenu.png", "GameOverMenu.png"};

/// The creatures of the level's enemy list by kind; the kinds between are effects, markers and
/// the knock-out and shell timelines.
struct EnemyKindRow {
    int kind;
    const char* name;
};
// The names also steer what is reported: noteEnemies records a change only when the kind before it
// is in this table, so a new row adds events as well as a word.
constexpr EnemyKindRow kEnemyKinds[] = {
    {2, "beetle"},        {3, "red snail"},    {4, "blue snail"},    {5, "goblin"},
    {6, "bowl beetle"},   {7, "sting beetle"}, {8, "wasp"},          {9, "shark"},
    {10, "bird"},         {11, "bumble bee"},  {12, "fish"},         {13, "jellyfish"},
    {14, "boss"},         {15, "hero cannon"}, {18, "piranha"},      {19, "spider"},
    {20, "toad"},         {21, "spike toad"},  {22, "spike beetle"}, {23, "dripping plant"},
    {24, "puffer fish"},  {25, "puddle"},      {26, "plunger"},      {28, "chasing beetle"},
    {29, "falling rock"},
};

const char* motionOf(const gameEngine& level) {
    // The jump is asked first and wins when both flags are set.
    if (level.jumpAirborne) return "jump";
    if (level.fallAirborne) return "fall";
    return "ground";
}

/// Whether `sprite` shows the picture `name`: a frame of the cache or a single picture.
bool showsPicture(const engine::Sprite& sprite, const std::string& name) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // A name known to the frame cache is compared as a frame. Otherwise the texture's file name
    // must equal it exactly, and a sprite without a texture matches nothing.
    if (frames.hasSpriteFrame(name)) return sprite.isFrameDisplayed(frames.getSpriteFrameByName(name));
    const engine::Texture2D* texture = sprite.getTexture();
    return texture != nullptr && texture->getFileName() == name;
}

std::string labelText(const engine::Label* label) { return label != nullptr ? label->getString() : ""; }

bool introShows(const gameGUI& gui) {
    // One of these nodes is enough. The intro counts as gone only when all five pointers are null.
    return gui.introReadyPicture != nullptr || gui.introTitle != nullptr ||
           gui.introDailyPicture != nullptr || gui.introCharacter != nullptr ||
           gui.introWorldLabel != nullptr;
}

bool musicPaused() {
    // The setting holds the sound id under which the audio engine knows the music.
    const int music = engine::SettingsStore::shared().getInt("BackgroundVariable");
    return engine::AudioEngine::shared().state(music) == engine::SoundState::Paused;
}

/// An enemy's place in map coordinates.
engine::Vec2 mapPlace(const gameEngine& level, const engine::Sprite& enemy) {
    const engine::Node* parent = enemy.getParent();
    // Both points are taken to world space and subtracted, which removes the scrolling: an enemy
    // at 300 with the map's origin at -500 is at 800 on the map. An enemy without a parent has its
    // position taken as world space already.
    const engine::Vec2 world =
        parent != nullptr ? parent->convertToWorldSpace(enemy.getPosition()) : enemy.getPosition();
    const engine::Vec2 origin = level.tileMap->convertToWorldSpace({0.0f, 0.0f});
    return {world.x - origin.x, world.y - origin.y};
}

}  // namespace

const char* standingName(LevelStanding standing) {
    switch (standing) {
        case LevelStanding::Playing:
            return "playing";
        case LevelStanding::Won:
            return "won";
        case LevelStanding::Lost:
            return "lost";
    }
    return "playing";
}

const char* lossCauseText(LossCause cause) {
    switch (cause) {
        case LossCause::None:
            return "";
        case LossCause::Clock:
            return "the clock ran out";
        case LossCause::Hearts:
            return "no hit point was left";
        case LossCause::Fall:
            return "the hero fell out of the map";
        case LossCause::Instant:
            return "a deadly touch";
    }
    return "";
}

const char* enemyKindName(float kind) {
    // The record keeps kinds as floats, and small whole numbers are exact in a float, so plain
    // equality works: 5.0 is the goblin, 5.5 has no name.
    for (const EnemyKindRow& row : kEnemyKinds)
        if (static_cast<float>(row.kind) == kind) return row.name;
    return "";
}

std::optional<HeroSample> sampleLevel(std::uint64_t frame) {
    const gameEngine* level = gameEngine::sharedInstance();
    // An empty result means the level is not live; afterFrame stops sampling on it. The hero and
    // the map are both needed for the values below.
    if (level == nullptr || level->heroSprite == nullptr || level->tileMap == nullptr) return std::nullopt;
    const engine::Vec2 map = level->tileMap->getPosition();
    const engine::Vec2 hero = level->heroSprite->getPosition();
    HeroSample sample;
    sample.frame = frame;
    // The map moves under the camera, so its position is taken off: with the map at -600 and the
    // hero at 240, the hero is at 840 and the camera at 600.
    sample.x = hero.x - map.x;
    sample.y = hero.y - map.y;
    sample.runSpeedRight = level->runSpeedRight;
    sample.runSpeedLeft = level->runSpeedLeft;
    sample.jumpSpeed = level->jumpSpeed;
    sample.fallSpeed = level->fallSpeed;
    sample.heroState = level->heroState;
    sample.motion = motionOf(*level);
    sample.cameraX = -map.x;
    sample.cameraY = -map.y;
    const engine::Size size = level->heroSprite->getContentSize();
    // The sprite's own rectangle, starting at its corner, is carried into world space, so the
    // scale and place of its parents count too.
    sample.onScreen =
        level->heroSprite->getNodeToWorldTransform().apply(engine::Rect{0.0f, 0.0f, size.width, size.height});
    return sample;
}

std::optional<LevelCounters> readCounters() {
    const gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr) return std::nullopt;
    // The values go in by position: coins, cones, hit points, points, time. A changed order would
    // put them under the wrong names without an error.
    return LevelCounters{gui->levelCoins, gui->pineCones, gui->heroPower, gui->score, gui->timeLeft};
}

std::optional<LevelStanding> readStanding() {
    const gameEngine* level = gameEngine::sharedInstance();
    if (level == nullptr) return std::nullopt;
    const gameGUI* gui = gameGUI::sharedInstance();
    // A win is asked first, so it stands even when a sign of loss is set in the same frame.
    if (level->levelWon || (gui != nullptr && gui->levelWonFlag)) return LevelStanding::Won;
    // The hero's state or the HUD's flag is enough. Once both have cleared, the level reads as
    // playing again, which noteStanding records as a new change.
    if (level->heroState == kDeadHeroState || (gui != nullptr && gui->gameOverShown))
        return LevelStanding::Lost;
    return LevelStanding::Playing;
}

// Sounds logged before the watch began are skipped, so an earlier level's ticks are not counted
// here.
LevelWatch::LevelWatch(int level) : m_audioCallsSeen(engine::AudioEngine::shared().calls().size()) {
    m_account.level = level;
}

void LevelWatch::afterFrame(std::uint64_t frame) {
    const std::optional<HeroSample> sample = sampleLevel(frame);
    if (!sample) {
        // Runs on each frame without a level, but only the first adds a sample, since the kept one
        // is then cleared.
        closeSamples();
        return;
    }
    // Frame 0 means "not yet" in the account, so frames have to be counted from 1. The starting
    // values must be in place before the notes below compare with them, or the first counters
    // would show up as a change.
    if (m_account.liveFrom == 0) firstLiveFrame(frame);
    m_account.liveUntil = frame;
    if (frame % kSampleEvery == 0) m_account.samples.push_back(*sample);
    m_last = sample;
    // Goes before the count-up and the standing, which both ask for the sounds of this frame.
    takeNewPlays();
    // The count-up compares with the counters of the frame before, so it goes first.
    noteCountUp(frame);
    // Taken before noteCounters overwrites it; noteStanding needs the count of the frame before.
    const std::int32_t hitPointsBefore = m_account.counters.hitPoints;
    noteCounters(frame);
    noteStanding(frame, *sample, hitPointsBefore);
    noteIntro(frame);
    noteBoards(frame);
    notePause(frame);
    noteEnemies(frame);
}

void LevelWatch::firstLiveFrame(std::uint64_t frame) {
    m_account.liveFrom = frame;
    // The settings are copied here so that finish can tell what was written while the level ran.
    m_storeAtStart = readStore();
    if (const std::optional<LevelCounters> counters = readCounters()) {
        m_account.startCounters = *counters;
        m_account.counters = *counters;
    }
}

void LevelWatch::noteCounters(std::uint64_t frame) {
    const std::optional<LevelCounters> counters = readCounters();
    if (!counters) return;
    if (*counters != m_account.counters)
        m_account.counterChanges.push_back({frame, m_account.counters, *counters});
    m_account.counters = *counters;
    // Kept for the next frame, where noteCountUp uses it as the score before the first tick. The
    // HUD exists here, because readCounters has just read from it.
    m_shownScore = gameGUI::sharedInstance()->shownScore;
}

void LevelWatch::noteStanding(std::uint64_t frame, const HeroSample& hero, std::int32_t hitPointsBefore) {
    const std::optional<LevelStanding> standing = readStanding();
    // Only a change is recorded; an unchanged standing costs one comparison a frame.
    if (!standing || *standing == m_account.standing) return;
    LossCause cause = LossCause::None;
    if (*standing == LevelStanding::Lost) {
        const gameGUI* gui = gameGUI::sharedInstance();
        // The time-back offer refills the hit points in the frame of the loss, so a hit that took
        // the last one is told by its sound and the count of the frame before.
        const bool lastHitPointLost = hitPointsBefore <= 1 && newPlays(kHitPointLost) > 0;
        // The causes are tried in order and the first that fits is kept. The clock's flag is
        // plain, so it goes before the signs that have to be read from hit points and sound.
        if (gui != nullptr && gui->timeOver) {
            cause = LossCause::Clock;
        } else if (gui != nullptr && (gui->heroPower <= 0 || lastHitPointLost)) {
            cause = LossCause::Hearts;
        } else if (hero.y < 0.0f) {
            // In map coordinates 0 is the bottom edge, so a hero at -4 is below the map wherever
            // the camera is.
            cause = LossCause::Fall;
        } else {
            // What is left when neither the clock, the hit points nor the height explains the
            // loss.
            cause = LossCause::Instant;
        }
    }
    // These fields hold the latest standing, while the list keeps every change. A win or a return
    // to play resets the cause to none.
    m_account.standing = *standing;
    m_account.standingFrom = frame;
    m_account.lossCause = cause;
    m_account.standings.push_back({frame, *standing, cause});
}

void LevelWatch::noteIntro(std::uint64_t frame) {
    const gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr) return;
    IntroAccount& intro = m_account.intro;
    const bool shows = introShows(*gui);
    // The labels are read once, in the first frame the intro is seen; later changes to them are
    // not followed.
    if (shows && intro.from == 0) {
        intro.from = frame;
        intro.world = labelText(gui->introWorldLabel);
        intro.levelInWorld = labelText(gui->introLevelLabel);
        intro.hearts = labelText(gui->introHeartsLabel);
    }
    if (!shows && intro.from != 0 && intro.goneAt == 0) intro.goneAt = frame;
    // Without an intro running, this is already set in the first live frame.
    if (!gui->introRunning && intro.playFrom == 0) intro.playFrom = frame;
}

void LevelWatch::noteCountUp(std::uint64_t frame) {
    const gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr) return;
    if (gui->wonBack != nullptr && m_account.wonScreenFrom == 0) m_account.wonScreenFrom = frame;
    CountUpAccount& countUp = m_account.countUp;
    const int ticks = newPlays(kCountUpTick);
    if (ticks > 0) {
        // The first tick has already changed the score, so the start comes from the frame before:
        // 1200 shown in frame 900 and 1210 with the tick in 901 give a count from 901 that starts
        // at 1200.
        if (countUp.ticks == 0) {
            countUp.from = frame;
            countUp.pointsBefore = m_shownScore;
            countUp.conesBefore = m_account.counters.cones;
        }
        countUp.ticks += ticks;
        countUp.until = frame;
    }
    // From the first tick on, the end values are refreshed each frame, also in frames without a
    // tick, so a last addition after the final sound is still taken in.
    if (countUp.ticks == 0) return;
    countUp.pointsAfter = gui->shownScore;
    countUp.conesAfter = gui->pineCones;
    // The count is over once its callback is no longer scheduled on the HUD.
    countUp.ended = !gui->isScheduled("TimePoints");
}

void LevelWatch::noteBoards(std::uint64_t frame) {
    const gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr) return;
    BoardAccount& boards = m_account.boards;
    const bool board = gui->gameOverShown && gui->boardMenuPicture != nullptr;
    // The board hides the offer here, so the two are never true in the same frame.
    const bool offer = gui->gameOverShown && gui->timeBackMenu != nullptr && !board;
    if (offer && boards.offerFrom == 0) boards.offerFrom = frame;
    // Set in the first frame without the offer, whether the board took its place or play went on.
    // A second offer in the same level does not move either frame.
    if (!offer && boards.offerFrom != 0 && boards.offerUntil == 0) boards.offerUntil = frame;
    if (!board || boards.boardFrom != 0) return;
    boards.boardFrom = frame;
    boards.heartsLeft = engine::SettingsStore::shared().getInt("iHerzLifes");
    // The reason stays empty when the board shows none of the known pictures.
    for (const char* reason : kBoardReasons)
        if (showsPicture(*gui->boardMenuPicture, reason)) boards.reason = reason;
}

void LevelWatch::notePause(std::uint64_t frame) {
    const gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr) return;
    // The won screen and the boards use the pause menu's items too; they are no pause.
    const bool paused = !gui->playRunning && !gui->levelWonFlag && !gui->gameOverShown;
    // One entry for each switch, not for each paused frame.
    if (paused == m_paused) return;
    m_paused = paused;
    m_account.pauses.push_back({frame, paused, musicPaused()});
}

void LevelWatch::noteEnemies(std::uint64_t frame) {
    const gameEngine* level = gameEngine::sharedInstance();
    if (level == nullptr) return;
    const ObjectList<engine::Sprite>& enemies = level->enemies;
    // Grows with the level's list and never shrinks, so index i stays the memory of entry i even
    // when the list gets shorter for a while.
    m_enemies.resize(std::max(m_enemies.size(), enemies.size()));
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const engine::Sprite* enemy = enemies[i];
        const LevelObjectRecord* record = findObjectRecord(enemy);
        if (record == nullptr) continue;
        EnemySeen& seen = m_enemies[i];
        // An entry is the same enemy as long as the sprite and its starting place are.
        const bool same =
            seen.sprite == enemy && seen.startX == record->startX && seen.startY == record->startY;
        // Only a change away from a named creature counts: goblin 5 to 31 is recorded, the
        // following step from 31 to 32 is not.
        if (same && seen.kind != record->kind && *enemyKindName(seen.kind) != '\0') {
            // The counters already hold this frame's points, so the older value comes from this
            // frame's counter change, if there is one. With 100 raised to 150 it gives 100; with
            // no change, before and after are equal and the report leaves the points out.
            const std::int32_t before =
                m_account.counterChanges.empty() || m_account.counterChanges.back().frame != frame
                    ? m_account.counters.points
                    : m_account.counterChanges.back().before.points;
            m_account.enemyChanges.push_back({frame, i, seen.kind, record->kind, mapPlace(*level, *enemy),
                                              before, m_account.counters.points});
        }
        // Stored even when nothing is reported, so the next frame compares with this one. The kept
        // sprite pointer is only compared, never followed, as the sprite may be gone by then.
        seen = {enemy, record->kind, record->startX, record->startY};
    }
}

void LevelWatch::takeNewPlays() {
    const std::vector<engine::AudioCall>& calls = engine::AudioEngine::shared().calls();
    // The log was cleared: what is there now is new.
    if (m_audioCallsSeen > calls.size()) m_audioCallsSeen = 0;
    // The list holds one frame's plays. With 40 calls seen and 43 in the log, entries 40 to 42 are
    // looked at, and those that are not plays are left out.
    m_newPlays.clear();
    for (std::size_t i = m_audioCallsSeen; i < calls.size(); ++i)
        if (calls[i].op == engine::AudioOp::Play) m_newPlays.push_back(calls[i].file);
    m_audioCallsSeen = calls.size();
}

int LevelWatch::newPlays(const char* sound) const {
    return static_cast<int>(std::count(m_newPlays.begin(), m_newPlays.end(), sound));
}

void LevelWatch::closeSamples() {
    // Keeps the level's last moment even between two regular samples: after a sample at frame 600,
    // an end at 637 adds one, while an end at 600 adds nothing.
    if (m_last && (m_account.samples.empty() || m_account.samples.back().frame != m_last->frame))
        m_account.samples.push_back(*m_last);
    m_last.reset();
}

void LevelWatch::finish() {
    closeSamples();
    // A level that never went live has no copy of the settings, so its list of changes stays
    // empty.
    if (m_storeAtStart) m_account.storeChanges = storeChanges(*m_storeAtStart, readStore());
}

TraceWriter::~TraceWriter() {
    if (m_file != nullptr) std::fclose(m_file);
}

const char* TraceWriter::header() {
    // The eleven columns must stay in the order in which write prints its values.
    return "frame,hero_x,hero_y,run_speed_right,run_speed_left,jump_speed,fall_speed,hero_state,motion,"
           "camera_x,camera_y";
}

bool TraceWriter::open(const std::string& path, std::string& error) {
    m_path = path;
    m_file = std::fopen(path.c_str(), "w");
    if (m_file == nullptr) {
        error = "cannot write the trace " + path + ": " + std::strerror(errno);
        return false;
    }
    // A header that could not be written does not fail the opening; it is remembered and reported
    // by close.
    m_failed = std::fprintf(m_file, "%s\n", header()) < 0;
    return true;
}

void TraceWriter::write(const HeroSample& s) {
    if (m_file == nullptr) return;
    const int written = std::fprintf(m_file, "%llu,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d,%s,%.3f,%.3f\n",
                                     static_cast<unsigned long long>(s.frame), static_cast<double>(s.x),
                                     static_cast<double>(s.y), static_cast<double>(s.runSpeedRight),
                                     static_cast<double>(s.runSpeedLeft), static_cast<double>(s.jumpSpeed),
                                     static_cast<double>(s.fallSpeed), s.heroState, s.motion,
                                     static_cast<double>(s.cameraX), static_cast<double>(s.cameraY));
    // Once set, the flag stays, so a single lost line is enough for close to report the trace as
    // incomplete.
    if (written < 0) m_failed = true;
}

bool TraceWriter::close(std::string& error) {
    if (m_file == nullptr) return true;
    // Closing writes out what is still buffered, so a full disk may show only here; the result
    // counts as much as the earlier writes.
    const bool closed = std::fclose(m_file) == 0;
    // Cleared on failure too, so the destructor does not close the file a second time.
    m_file = nullptr;
    if (closed && !m_failed) return true;
    error = "the trace " + m_path + " was not written whole";
    return false;
}

}  // namespace runner
