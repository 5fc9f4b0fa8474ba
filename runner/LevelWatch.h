#pragma once

#include <engine/Geometry.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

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

/// The interface's counters.
struct LevelCounters {
    std::int32_t coins = 0;
    std::int32_t cones = 0;
    std::int32_t hearts = 0;
    std::int32_t points = 0;
};

enum class LevelStanding { Playing, Won, Lost };

[[nodiscard]] const char* standingName(LevelStanding standing);

/// What the run saw of the level it started.
struct LevelAccount {
    int level = 0;
    /// The first frame the level scene was live (its loading done); 0 when it never was.
    std::uint64_t liveFrom = 0;
    /// The last frame it was live.
    std::uint64_t liveUntil = 0;
    /// The hero once a second of play (every 60th frame) and on the last live frame.
    std::vector<HeroSample> samples;
    LevelCounters counters;
    LevelStanding standing = LevelStanding::Playing;
};

/// The live level's hero and camera at `frame`; nullopt when no level is live or it has no
/// hero or map yet.
[[nodiscard]] std::optional<HeroSample> sampleLevel(std::uint64_t frame);
/// The live interface's counters; nullopt without one.
[[nodiscard]] std::optional<LevelCounters> readCounters();
/// How the live level stands; nullopt when none is live.
[[nodiscard]] std::optional<LevelStanding> readStanding();

/// Follows the live level frame by frame into an account.
class LevelWatch {
public:
    explicit LevelWatch(int level) { m_account.level = level; }
    /// After each frame: notes what the live level shows, if one is.
    void afterFrame(std::uint64_t frame);
    /// At the end of the run: the last live frame joins the samples.
    void finish();
    [[nodiscard]] const LevelAccount& account() const { return m_account; }

private:
    static constexpr std::uint64_t kSampleEvery = 60;  // frames: once a second
    LevelAccount m_account;
    std::optional<HeroSample> m_last;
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
