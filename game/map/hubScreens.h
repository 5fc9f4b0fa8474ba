#pragma once

namespace engine {
class Node;
}

// What the world map and the lobby share of their offers, gift buttons, gem counter and score.
namespace hubScreens {

/// The free-video gift button, replacing one already there, when the player may watch a video.
void createDailyGift(engine::Node* screen);
void removeDailyGift(engine::Node* screen);
/// The screen's gift button; null while it has none.
[[nodiscard]] engine::Node* dailyGiftButton(engine::Node* screen);
/// The gift popup for a watched video over the screen, and the gift button built again.
void dailyGiftReward(engine::Node* screen);
/// The gem shop over the screen unless one is live; `narrowScale` shrinks it on a narrow screen.
void pushCoin(engine::Node* screen, bool narrowScale);
/// `n` boosts bought for booster slot `slot` (1 to 3; the third is boost E in the ghoulTown
/// look), kept in the store file at once.
void buyBoost(engine::Node* screen, int slot, int n);
/// The event offer over the screen, when it may show and none is open.
void showEventPopup(engine::Node* screen);

/// One step of a hub's gem counter from `shown` towards `target`: the largest of 9000, 900, 90,
/// 9 and 1 that does not pass it, so a change is counted out about digit by digit.
[[nodiscard]] int countTowards(int shown, int target);

/// The pending tournament change "newEloPoints" a level left, counted into the score at once
/// (kept within its range, stored with its check value, flushed) and cleared.
struct EloSettlement {
    int before = 0;  ///< the score as it was
    int after = 0;   ///< the score stored
    int delta = 0;   ///< the change the level left
};
EloSettlement settleEloPoints();

/// Tutorial levels are 801 and up: never locked, and they start without booster slots.
inline constexpr int kFirstTutorialLevel = 800;
/// A hub's popup level once a start was accepted: no level, so nothing can start twice.
inline constexpr int kStartedLevel = 1200000;

/// What both hubs' level starts check first: a level above the highest that is no tutorial
/// level is locked, except in the ghoulTown look, where every popup level starts.
[[nodiscard]] bool levelLocked(int level, int highestLevel, bool ghoulTown);
/// No heart is left for an ordinary level; a bonus level starts without one.
[[nodiscard]] bool startNeedsHeart();
/// The hub's music stopped and silenced, so nothing plays on into the level.
void silenceMusic();

}  // namespace hubScreens
