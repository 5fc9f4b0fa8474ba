#pragma once

namespace engine {
class Node;
}

// What the world map and the lobby share of their offers and gift buttons.
namespace hubScreens {

/// The free-video gift button, replacing one already there, when the player may watch a video.
void createDailyGift(engine::Node* screen);
void removeDailyGift(engine::Node* screen);
/// The gift popup for a watched video over the screen, and the gift button built again.
void dailyGiftReward(engine::Node* screen);
/// The gem shop over the screen unless one is live; `narrowScale` shrinks it on a narrow screen.
void pushCoin(engine::Node* screen, bool narrowScale);
/// `n` boosts bought for booster slot `slot` (1 to 3; the third is boost E in the ghoulTown
/// look), kept in the store file at once.
void buyBoost(engine::Node* screen, int slot, int n);
/// The event offer over the screen, when it may show and none is open.
void showEventPopup(engine::Node* screen);

}  // namespace hubScreens
