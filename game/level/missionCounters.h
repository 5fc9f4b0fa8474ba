#pragma once

// The level's mission counters and the settings keys they mirror: read as the level starts,
// written back as it ends.

#include "level/gameEngine.h"

#include <array>
#include <cstdint>
#include <string_view>

/// How a counter goes back into the store at the level's end.
enum class MissionWrite {
    Events,  ///< the level's events in units of 10000 above the start value, for the lobby to fold
    Plain,   ///< the value as it stands
};

struct MissionCounterRow {
    std::int32_t gameEngine::*field;
    std::string_view key;
    MissionWrite write;
};

/// In the order they are read and written.
inline constexpr std::array<MissionCounterRow, gameEngine::kMissionCounterCount> kMissionCounters = {{
    {&gameEngine::missionKilledBeetle, "tournament_KilledBeetle", MissionWrite::Events},
    {&gameEngine::missionKilledRedSnail, "tournament_KilledRedSnail", MissionWrite::Events},
    {&gameEngine::missionKilledBlueSnail, "tournament_KilledBlueSnail", MissionWrite::Events},
    {&gameEngine::missionKilledStachel, "tournament_KilledStachel", MissionWrite::Events},
    {&gameEngine::missionDestroyedBlock, "tournament_destroyedBlock", MissionWrite::Events},
    {&gameEngine::missionDestroyedItem, "tournament_destroyedItem", MissionWrite::Events},
    {&gameEngine::missionCollectedCoins, "tournament_collectedCoins", MissionWrite::Events},
    {&gameEngine::missionCollectedPines, "tournament_collectedPines", MissionWrite::Events},
    {&gameEngine::missionCollectedKlee, "tournament_collectedKlee", MissionWrite::Events},
    {&gameEngine::missionCollectedPots, "tournament_collectedPots", MissionWrite::Events},
    {&gameEngine::missionWonGameCampaign, "tournament_wonGameCampaign", MissionWrite::Plain},
    {&gameEngine::missionWonGames, "tournament_wonGames", MissionWrite::Events},
    {&gameEngine::missionWonWithoutShoot, "tournament_WonWithoutShoot", MissionWrite::Plain},
    {&gameEngine::missionWonWithoutKill, "tournament_WonWithoutKill", MissionWrite::Plain},
    {&gameEngine::missionWonWithoutLeft, "tournament_WonWithoutLeft", MissionWrite::Plain},
    {&gameEngine::missionWonWithoutBrick, "tournament_WonWithoutBrick", MissionWrite::Plain},
    {&gameEngine::missionWonLastSec, "tournament_WonLastSec", MissionWrite::Plain},
    {&gameEngine::missionWonWithoutDJump, "tournament_WonWithoutDJump", MissionWrite::Plain},
    {&gameEngine::missionWonWithinTime, "tournament_WonWithinTime", MissionWrite::Plain},
}};
