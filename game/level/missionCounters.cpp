#include "level/gameEngine.h"

#include "hud/gameGUI.h"
#include "level/missionCounters.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t kEventUnit = 10000;  // one event of this level, for the lobby to fold
constexpr int kLastSeconds = 10;
constexpr int kWithinSeconds = 39;

/// A mission met in this level: 2 when it was not met before, else 1.
void achieve(std::int32_t& flag) { flag = flag == 0 ? 2 : 1; }

[[nodiscard]] std::int32_t withEvents(std::int32_t atStart, std::int32_t now) {
    const std::int64_t value = atStart + (static_cast<std::int64_t>(now) - atStart) * kEventUnit;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void gameEngine::countWonMissions() {
    if (!mergedDailyLevel) {
        ++missionWonGameCampaign;
        return;
    }
    ++missionWonGames;
    const gameGUI* gui = gameGUI::sharedInstance();
    const int left = gui != nullptr ? gui->timeLeft : 0;
    if (left <= kLastSeconds) achieve(missionWonLastSec);
    if (clockAtStart - left <= kWithinSeconds) achieve(missionWonWithinTime);
    const struct {
        std::int32_t clean;
        std::int32_t* flag;
    } cleanRuns[] = {{cleanNoKill, &missionWonWithoutKill},
                     {cleanNoShoot, &missionWonWithoutShoot},
                     {cleanNoLeft, &missionWonWithoutLeft},
                     {cleanNoDJump, &missionWonWithoutDJump},
                     {cleanNoBrick, &missionWonWithoutBrick}};
    for (const auto& run : cleanRuns)
        if (run.clean == 1) achieve(*run.flag);
}

void gameEngine::saveDailyMissionsValues() {
    // The events are counted from the values read at the level's start, so a second way out of
    // the same level (game over, then the main menu) must not add them again; and a level that
    // never read them has nothing to add.
    if (!missionsLoaded || missionsSaved) return;
    missionsSaved = true;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    for (std::size_t i = 0; i < kMissionCounters.size(); ++i) {
        const MissionCounterRow& row = kMissionCounters[i];
        const std::int32_t now = this->*row.field;
        store.setInt(row.key, row.write == MissionWrite::Events ? withEvents(missionsAtStart[i], now) : now);
    }
    if (!store.flush()) engine::logError("level", "the mission counters could not be saved yet");
}
