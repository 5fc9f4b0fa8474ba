// A new day of tournament missions: counters cleared, targets, kinds and rewards drawn.
#include <engine/Clock.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>

#include <cstdint>
#include <string>

#include "app/DateGroup.h"
#include "app/GameApplication.h"

namespace {

/// A mission counter and the range its target is drawn from: `least` + draw(`spread`).
struct CounterRow {
    const char* key;
    int least;
    std::uint32_t spread;  ///< 0: the counter has no drawn target
};

constexpr CounterRow kCounters[] = {
    {"tournament_KilledBeetle", 15, 12},     {"tournament_KilledRedSnail", 20, 15},
    {"tournament_KilledBlueSnail", 12, 12},  {"tournament_KilledStachel", 25, 15},
    {"tournament_destroyedBlock", 40, 20},   {"tournament_destroyedItem", 25, 20},
    {"tournament_collectedCoins", 150, 100}, {"tournament_collectedPines", 30, 15},
    {"tournament_collectedKlee", 5, 3},      {"tournament_collectedPots", 7, 5},
    {"tournament_wonGameCampaign", 0, 0},    {"tournament_wonGames", 0, 0},
    {"tournament_WonWithoutShoot", 0, 0},    {"tournament_WonWithoutKill", 0, 0},
    {"tournament_WonWithoutLeft", 0, 0},     {"tournament_WonWithoutBrick", 0, 0},
    {"tournament_WonLastSec", 0, 0},         {"tournament_WonWithoutDJump", 0, 0},
    {"tournament_WonWithinTime", 0, 0},
};

constexpr const char* kMissions[] = {"A", "B", "C", "D"};

/// The kinds of missions A to C: `first` + draw(`spread`); a drawn `skipped` becomes `instead`.
struct MissionKindRow {
    const char* mission;
    int first;
    std::uint32_t spread;
    int skipped;  ///< 0: none
    int instead;
};

constexpr MissionKindRow kMissionKinds[] = {
    {"A", 1, 6, 0, 0},
    {"B", 7, 6, 11, 10},
    {"C", 13, 7, 17, 18},
};

/// Rewards of A to C: 11 + 10 x draw(4) + draw(3); of D: 12 + draw(3).
constexpr int kRewardBase = 11;
constexpr std::uint32_t kRewardTens = 4;
constexpr std::uint32_t kRewardOnes = 3;
constexpr int kLastRewardBase = 12;
constexpr std::uint32_t kLastRewardSpread = 3;

int draw(std::uint32_t bound) { return static_cast<int>(engine::randomUniform(bound)); }

std::string missionKey(const char* mission, const char* suffix) {
    return std::string("tournament_Mission_") + mission + suffix;
}

}  // namespace

void GameApplication::resetTournament() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    if (store.getInt("QX_Version") != 1) return;
    DateGroup::write(store, "resetTime", engine::localTime(engine::currentTime()));

    for (const CounterRow& counter : kCounters) store.setInt(counter.key, 0);
    for (const CounterRow& counter : kCounters) {
        if (counter.spread == 0) continue;
        store.setInt(std::string(counter.key) + "_End", counter.least + draw(counter.spread));
    }
    for (const char* mission : kMissions) store.setInt(missionKey(mission, "_Complete"), 0);
    for (const MissionKindRow& row : kMissionKinds) {
        int kind = row.first + draw(row.spread);
        if (row.skipped != 0 && kind == row.skipped) kind = row.instead;
        store.setInt(missionKey(row.mission, ""), kind);
    }
    for (const MissionKindRow& row : kMissionKinds) {
        const int tens = draw(kRewardTens);
        const int ones = draw(kRewardOnes);
        store.setInt(missionKey(row.mission, "_Reward"), kRewardBase + 10 * tens + ones);
    }
    store.setInt(missionKey("D", "_Reward"), kLastRewardBase + draw(kLastRewardSpread));
}
