#pragma once

#include "runner/LevelWatch.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace runner {

/// One line of the level's story, at the frame it happened.
struct LevelEvent {
    std::uint64_t frame = 0;
    std::string text;
};

/// What happened in the level, in frame order: the intro and the start of play, the counters
/// as they changed, enemies stomped or shot, pauses, the win or the loss, the won screen and
/// its count-up, the boards.
[[nodiscard]] std::vector<LevelEvent> levelEvents(const LevelAccount& level);

/// The level's part of the run's account.
void printLevel(const LevelAccount& level, std::FILE* out);

}  // namespace runner
