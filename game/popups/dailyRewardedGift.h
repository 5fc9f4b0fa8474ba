#pragma once

#include <engine/Layer.h>

/// The rewarded-gift popup, laid over the scene that opened it. For now only what the application shell uses
/// of it: creation and the live pointer; its contents come with the popup subsystem.
class dailyRewardedGift final : public engine::Layer {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static dailyRewardedGift* newDailyRewardedGift();
    /// The open popup or null.
    [[nodiscard]] static dailyRewardedGift* sharedInstance();

    bool init() override;
    ~dailyRewardedGift() override;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    dailyRewardedGift() = default;
};
