#pragma once

#include <engine/Layer.h>

namespace engine {
class Ref;
}

/// The daily rewarded-boost popup, laid over the scene that opened it. For now only what the application
/// shell uses of it: creation, the live pointer and the answers it routes here; its contents come with the
/// popup subsystem.
class dailyRewardedBoost final : public engine::Layer {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static dailyRewardedBoost* newDailyRewardedBoost();
    /// The open popup or null.
    [[nodiscard]] static dailyRewardedBoost* sharedInstance();
    static void setSharedHelperToNULL();

    bool init() override;
    ~dailyRewardedBoost() override;

    /// Grants the popup's boosts (doubled after a watched video) and closes.
    void collectReward(bool doubled);

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    dailyRewardedBoost() = default;

private:
    void close();
};
