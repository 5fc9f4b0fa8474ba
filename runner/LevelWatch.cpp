#include "runner/LevelWatch.h"

#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <cerrno>
#include <cstring>

#include "hud/gameGUI.h"
#include "level/gameEngine.h"

namespace runner {
namespace {

// The state the level gives a dead hero.
constexpr std::int32_t kDeadHeroState = 7;

const char* motionOf(const gameEngine& level) {
    if (level.jumpAirborne) return "jump";
    if (level.fallAirborne) return "fall";
    return "ground";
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

std::optional<HeroSample> sampleLevel(std::uint64_t frame) {
    const gameEngine* level = gameEngine::sharedInstance();
    if (level == nullptr || level->heroSprite == nullptr || level->tileMap == nullptr) return std::nullopt;
    const engine::Vec2 map = level->tileMap->getPosition();
    const engine::Vec2 hero = level->heroSprite->getPosition();
    HeroSample sample;
    sample.frame = frame;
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
    sample.onScreen =
        level->heroSprite->getNodeToWorldTransform().apply(engine::Rect{0.0f, 0.0f, size.width, size.height});
    return sample;
}

std::optional<LevelCounters> readCounters() {
    const gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr) return std::nullopt;
    // The hearts are the hits the hero can still take, as the interface shows them.
    return LevelCounters{gui->levelCoins, gui->pineCones, gui->heroPower, gui->score};
}

std::optional<LevelStanding> readStanding() {
    const gameEngine* level = gameEngine::sharedInstance();
    if (level == nullptr) return std::nullopt;
    const gameGUI* gui = gameGUI::sharedInstance();
    if (level->levelWon || (gui != nullptr && gui->levelWonFlag)) return LevelStanding::Won;
    if (level->heroState == kDeadHeroState || (gui != nullptr && gui->gameOverShown))
        return LevelStanding::Lost;
    return LevelStanding::Playing;
}

void LevelWatch::afterFrame(std::uint64_t frame) {
    const std::optional<HeroSample> sample = sampleLevel(frame);
    if (!sample) {
        // The level has left the stage: its last live frame closes the account.
        finish();
        return;
    }
    if (m_account.liveFrom == 0) m_account.liveFrom = frame;
    m_account.liveUntil = frame;
    if (frame % kSampleEvery == 0) m_account.samples.push_back(*sample);
    m_last = sample;
    if (const std::optional<LevelCounters> counters = readCounters()) m_account.counters = *counters;
    if (const std::optional<LevelStanding> standing = readStanding()) m_account.standing = *standing;
}

void LevelWatch::finish() {
    if (m_last && (m_account.samples.empty() || m_account.samples.back().frame != m_last->frame))
        m_account.samples.push_back(*m_last);
    m_last.reset();
}

TraceWriter::~TraceWriter() {
    if (m_file != nullptr) std::fclose(m_file);
}

const char* TraceWriter::header() {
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
    if (written < 0) m_failed = true;
}

bool TraceWriter::close(std::string& error) {
    if (m_file == nullptr) return true;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (closed && !m_failed) return true;
    error = "the trace " + m_path + " was not written whole";
    return false;
}

}  // namespace runner
