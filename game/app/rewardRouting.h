#pragma once

// The reward of a watched video goes to the screen that asked for it. When that screen has gone,
// the reward is kept in the settings store (flushed, so a kill cannot lose it) and given when the
// screen is next live.

#include <string>

namespace videoReward {

/// Store key of the rewards kept for screens that were not live, oldest first.
inline constexpr const char* kOwedKey = "videoRewardsOwed";

/// The screen the flags say waits for a video now, by the routing order: the name its reward
/// is kept under. Engine thread.
[[nodiscard]] std::string waitingScreen();
/// Any thread: keeps a watched video's reward for `screen`; in the store file when it returns.
void owe(const std::string& screen);
/// Gives the kept rewards whose screens are live now (one a screen a frame, oldest first) and
/// flushes. Engine thread.
void grantOwed();
/// Gives kept rewards every frame from now on, as their screens come back. The launch calls it.
void watchOwed();

}  // namespace videoReward
