#pragma once

#include "popups/PopupFrame.h"

/// The daily rewarded-boost popup, laid over the running scene. For now its frame and what the
/// application shell uses of it: the open flag, the backdrop, the reward it is routed and its
/// closing; its contents come with their own issue.
class dailyRewardedBoost final : public LivePopup<dailyRewardedBoost> {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static dailyRewardedBoost* newDailyRewardedBoost();
    using LivePopup::setSharedHelperToNULL;

    bool init() override;

    /// Grants the popup's boosts (doubled after a watched video) and closes.
    void collectReward(bool doubled);
    /// Closes the popup, with no sound and no refresh below.
    void closePopup();

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    dailyRewardedBoost() = default;
};
