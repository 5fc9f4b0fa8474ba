#pragma once

#include "popups/PopupFrame.h"

#include <string>

/// The rewarded gift: 20 gems after a watched video, or at once when no video is ready, with an
/// optional button to the subscription offer. Nothing opens it yet; the routing is ready for it.
class dailyRewardedGift final : public LivePopup<dailyRewardedGift> {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static dailyRewardedGift* newDailyRewardedGift();
    using LivePopup::setSharedHelperToNULL;
    /// The live pointer and every node field null.
    void setzeAllesAufNULL();

    bool init() override;
    void pushClosePopup(engine::Ref* sender);
    /// The collect button: a video when one is ready, else the gems at once.
    void pushReward(engine::Ref* sender);
    /// The subscription button: the offer over this popup.
    void pushVIP(engine::Ref* sender);

    // --- answers routed here by the application shell ---
    /// After a watched video: 20 gems (saved) and the popup closes; once.
    void getReward();
    /// Whether a video is ready decides the picture of the collect button.
    void changeVideoButtonTexture(bool videoReady);

    std::string videoButtonPicture;  ///< the picture the collect button shows
    engine::MenuItem* collectItem = nullptr;
    engine::MenuItem* vipItem = nullptr;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    dailyRewardedGift() = default;

private:
    [[nodiscard]] std::string collectPicture(bool videoReady) const;
};
