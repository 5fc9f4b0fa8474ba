#pragma once

#include <engine/Ref.h>
#include <engine/Scene.h>

/// The daily-challenge and tournament lobby. For now only what the application shell uses of it:
/// creation, the live pointer and the refreshes it asks for; the lobby itself comes with the map
/// subsystem.
class dailyChallengeScene final : public engine::Scene {
public:
    /// A new lobby (autoreleased); null when it cannot be made.
    [[nodiscard]] static engine::Scene* scene();
    /// The live lobby or null.
    [[nodiscard]] static dailyChallengeScene* sharedInstance();
    static void setSharedHelperToNULL();

    bool init() override;
    ~dailyChallengeScene() override;

    /// The lobby's last loading stage: the lobby becomes live.
    void loadWithProgressBarD();

    // --- what the application shell calls on the live lobby ---
    void updateCoinEvent();
    void calculateHearts();
    void createWheelButton();
    void createDailyGift();
    void removeDailyGift();
    /// The gift popup for a watched video, at z-order 190.
    void dailyGiftReward();
    /// The gem counter after a popup changed the gems.
    void updateCoins();
    /// The gem counter after the wheel or a gift credited gems.
    void updateCoinsFromWheel();
    /// The gift popup has gone: the screen takes touches again.
    void updateFromGift();
    /// Opens the gem shop over the screen (the sender is not used).
    void pushCoin(engine::Ref* sender);
    /// `n` boosts bought in the boost shop: the first, second and third booster slot.
    void buyBoostA(int n);
    void buyBoostB(int n);
    void buyBoostC(int n);
    /// The sale offer has gone: the level start it interrupted goes on.
    void updateFromEventPopup();
    void showEventPopup();
    /// The shown tournament score, rank and reset countdown refreshed.
    void updateEloAfterTwoWeeks();

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    dailyChallengeScene() = default;
};
