#pragma once

#include "popups/PopupFrame.h"

#include <string>

/// The rewarded-gift popup, laid over the scene that opened it. For now its frame and what the
/// application shell uses of it: the open flag, the backdrop, the reward and the video button's
/// picture it is routed, and its closing; its contents come with their own issue.
class dailyRewardedGift final : public LivePopup<dailyRewardedGift> {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static dailyRewardedGift* newDailyRewardedGift();
    using LivePopup::setSharedHelperToNULL;

    bool init() override;
    void pushClosePopup(engine::Ref* sender);

    // --- answers routed here by the application shell ---
    /// After a watched video: 20 gems and the popup closes.
    void getReward();
    /// Whether a video is ready decides the picture of the video button.
    void changeVideoButtonTexture(bool videoReady);

    bool subscriberMode = false;     ///< opened as the subscribers' gift
    std::string videoButtonPicture;  ///< the picture the video button shows

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    dailyRewardedGift() = default;
};
