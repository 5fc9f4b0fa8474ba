#pragma once

// What the game has asked the host for and the host has not answered yet. The host's answers
// act only against a request made here, and each request is answered once.

#include <optional>
#include <string>
#include <string_view>

namespace hostRequests {

/// An interstitial is about to be shown; its closing call-in starts the waiting level.
void askedForInterstitial();
/// Any thread: whether an interstitial was asked for, true once per request.
[[nodiscard]] bool takeInterstitial();

/// A purchase of the product `code` (store id `productId`) is about to be asked of the store. A
/// later request replaces one not yet answered.
void askedForPurchase(std::string code, std::string productId);
/// Any thread: whether a purchase waits for the store's answer.
[[nodiscard]] bool purchaseWaits();
/// Any thread: the code of the purchase that waits, once; nothing when none waits. A failed
/// purchase is answered so.
[[nodiscard]] std::optional<std::string> takePurchase();
/// Any thread: the code of the purchase that waits, once, when `productId` is its store id or
/// empty (the host did not say); nothing otherwise, and the purchase goes on waiting.
[[nodiscard]] std::optional<std::string> takePurchaseOf(std::string_view productId);

/// A rewarded video is about to be shown for `screen` (a name of videoReward::waitingScreen()).
/// A later request replaces one not yet rewarded.
void askedForVideo(std::string screen);
/// Any thread: the screen that asked for the video just watched, once per request; nothing
/// when no video was asked for.
[[nodiscard]] std::optional<std::string> takeVideo();

/// Forgets every request (a new start of the application).
void forget();

}  // namespace hostRequests
