#pragma once

#include "runner/StoreChanges.h"

#include <engine/Geometry.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace runner {

/// The hero and the camera in one frame. Positions are in map coordinates (design units from
/// the map's lower-left corner), since the camera moves the map and not the hero.
struct HeroSample {
    std::uint64_t frame = 0;
    float x = 0.0f;
    float y = 0.0f;
    float runSpeedRight = 0.0f;
    float runSpeedLeft = 0.0f;
    float jumpSpeed = 0.0f;
    float fallSpeed = 0.0f;
    std::int32_t heroState = 0;
    /// "ground", "jump" or "fall".
    const char* motion = "ground";
    /// The map point at the screen's lower-left corner.
    float cameraX = 0.0f;
    float cameraY = 0.0f;
    /// Where the hero's picture is on the screen, in design units.
    engine::Rect onScreen;
};

/// The interface's counters, as its head-up display shows them.
struct LevelCounters {
    std::int32_t coins = 0;
    std::int32_t cones = 0;
    /// The hits the hero can still take in this level (the shamrocks of the interface); not the
    /// hearts, the lives a lost level may cost, which the intro and the game-over board show.
    std::int32_t hitPoints = 0;
    /// The true score, which the shown score counts towards.
    std::int32_t points = 0;
    /// Seconds on the level clock.
    std::int32_t time = 0;

    bool operator==(const LevelCounters&) const = default;
};

/// The counters of a frame in which one or more of them changed.
struct CounterChange {
    std::uint64_t frame = 0;
    LevelCounters before;
    LevelCounters after;
};

enum class LevelStanding { Playing, Won, Lost };

[[nodiscard]] const char* standingName(LevelStanding standing);

/// Why a lost level was lost, as the run saw it at the death.
enum class LossCause { None, Clock, Hearts, Fall, Instant };

[[nodiscard]] const char* lossCauseText(LossCause cause);

/// The level coming to a standing: won, lost, or played again after a play-on.
struct StandingChange {
    std::uint64_t frame = 0;
    LevelStanding standing = LevelStanding::Playing;
    LossCause cause = LossCause::None;
};

/// The level's intro: its pictures over the frozen start, then the music that starts play.
struct IntroAccount {
    /// The first frame its pictures were there; 0 when the intro never showed.
    std::uint64_t from = 0;
    /// The first frame they were all gone; 0 while one is still there.
    std::uint64_t goneAt = 0;
    /// The frame the music started, and with it the clock and the controls; 0: never.
    std::uint64_t playFrom = 0;
    /// What its labels said: the world, the level in the world and the hearts.
    std::string world;
    std::string levelInWorld;
    std::string hearts;
};

/// The won screen's count-up of the time and pine cones left into points.
struct CountUpAccount {
    /// The frames of its first and last tick; 0 when it never ticked.
    std::uint64_t from = 0;
    std::uint64_t until = 0;
    /// Its ticks, told by their sound.
    int ticks = 0;
    /// The shown score before the first tick and after the last.
    std::int32_t pointsBefore = 0;
    std::int32_t pointsAfter = 0;
    std::int32_t conesBefore = 0;
    std::int32_t conesAfter = 0;
    /// The tick stopped itself: the count-up is over.
    bool ended = false;
};

/// The boards of a lost level.
struct BoardAccount {
    /// The frame the time-back offer came up, and the frame it went; 0: never.
    std::uint64_t offerFrom = 0;
    std::uint64_t offerUntil = 0;
    /// The frame the game-over board came up; 0: never.
    std::uint64_t boardFrom = 0;
    /// The board's picture of the reason ("LifeOverMenu.png", "TimeOverMenu.png",
    /// "GameOverMenu.png"); empty when none of them shows.
    std::string reason;
    /// The hearts the player has left (the store's "iHerzLifes") as the board came up.
    std::int32_t heartsLeft = 0;
};

/// The level held by the pause menu, or let go again.
struct PauseChange {
    std::uint64_t frame = 0;
    bool paused = false;
    /// The level's music as it stood in that frame.
    bool musicPaused = false;
};

/// An enemy that stopped being the creature it was: stomped, shot or knocked out.
struct EnemyChange {
    std::uint64_t frame = 0;
    /// Its place in the level's enemy list.
    std::size_t index = 0;
    float kindBefore = 0.0f;
    float kindAfter = 0.0f;
    /// Where it was, in map coordinates.
    engine::Vec2 at;
    /// The true score before and after that frame.
    std::int32_t pointsBefore = 0;
    std::int32_t pointsAfter = 0;
};

/// What the run saw of the level it started.
struct LevelAccount {
    int level = 0;
    /// The first frame the level scene was live (its loading done); 0 when it never was.
    std::uint64_t liveFrom = 0;
    /// The last frame it was live.
    std::uint64_t liveUntil = 0;
    /// The hero once a second of play (every 60th frame) and on the last live frame.
    std::vector<HeroSample> samples;
    /// The counters on the first live frame, and on the last.
    LevelCounters startCounters;
    LevelCounters counters;
    /// Every frame in which a counter changed, in order.
    std::vector<CounterChange> counterChanges;
    /// How the level stands at the end, since which frame (0: played from its start), and why
    /// it was lost.
    LevelStanding standing = LevelStanding::Playing;
    std::uint64_t standingFrom = 0;
    LossCause lossCause = LossCause::None;
    /// Every change of the standing, in order: a loss and a play-on after it are both here.
    std::vector<StandingChange> standings;
    IntroAccount intro;
    /// The frame the won screen came up; 0: never.
    std::uint64_t wonScreenFrom = 0;
    CountUpAccount countUp;
    BoardAccount boards;
    std::vector<PauseChange> pauses;
    std::vector<EnemyChange> enemyChanges;
    /// The settings written from the level's first live frame to the end of the run.
    std::vector<StoreChange> storeChanges;
};

/// The live level's hero and camera at `frame`; nullopt when no level is live or it has no
/// hero or map yet.
[[nodiscard]] std::optional<HeroSample> sampleLevel(std::uint64_t frame);
/// The live interface's counters; nullopt without one.
[[nodiscard]] std::optional<LevelCounters> readCounters();
/// How the live level stands; nullopt when none is live.
[[nodiscard]] std::optional<LevelStanding> readStanding();
/// The kind's name in the level's enemy list ("beetle", "red snail"), or "" for a kind that
/// is no creature of its own (an effect, a timeline step).
[[nodiscard]] const char* enemyKindName(float kind);

/// Follows the live level frame by frame into an account.
class LevelWatch {
public:
    explicit LevelWatch(int level);
    /// After each frame: notes what the live level shows, if one is.
    void afterFrame(std::uint64_t frame);
    /// At the end of the run, before the game shuts down: the last live frame joins the
    /// samples and the store is compared with the level's start.
    void finish();
    [[nodiscard]] const LevelAccount& account() const { return m_account; }

private:
    /// An entry of the enemy list as the last frame left it.
    struct EnemySeen {
        const engine::Sprite* sprite = nullptr;
        float kind = 0.0f;
        float startX = 0.0f;
        float startY = 0.0f;
    };

    void firstLiveFrame(std::uint64_t frame);
    void noteCounters(std::uint64_t frame);
    void noteStanding(std::uint64_t frame, const HeroSample& hero, std::int32_t hitPointsBefore);
    void noteIntro(std::uint64_t frame);
    void noteCountUp(std::uint64_t frame);
    void noteBoards(std::uint64_t frame);
    void notePause(std::uint64_t frame);
    void noteEnemies(std::uint64_t frame);
    /// Takes the sounds played since the last live frame from the audio engine's calls.
    void takeNewPlays();
    /// Plays of `sound` among them.
    [[nodiscard]] int newPlays(const char* sound) const;
    /// The level is gone (or the run ends): the last live frame closes the samples.
    void closeSamples();

    static constexpr std::uint64_t kSampleEvery = 60;  // frames: once a second
    LevelAccount m_account;
    std::optional<HeroSample> m_last;
    std::optional<StoreValues> m_storeAtStart;
    std::vector<EnemySeen> m_enemies;
    std::size_t m_audioCallsSeen = 0;
    std::vector<std::string> m_newPlays;
    std::int32_t m_shownScore = 0;
    bool m_paused = false;
};

/// One CSV row per frame of play: frame, hero x and y, the four speeds, the state and motion,
/// the camera.
class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    /// Opens `path` and writes the header; false (with `error` set) when it cannot.
    bool open(const std::string& path, std::string& error);
    [[nodiscard]] bool isOpen() const { return m_file != nullptr; }
    void write(const HeroSample& sample);
    /// Closes the file; false (with `error` set) when something was not written.
    bool close(std::string& error);

    /// The header line, without its newline.
    static const char* header();

private:
    std::FILE* m_file = nullptr;
    std::string m_path;
    bool m_failed = false;
};

}  // namespace runner
