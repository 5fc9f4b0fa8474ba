#pragma once

#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Ref.h>
#include <engine/Scene.h>

/// The world map. For now only what the application shell uses of it: creation and the live
/// pointer; the map itself comes with the map subsystem.
class MapScene final : public engine::Scene {
public:
    /// A new world map (autoreleased); null when it cannot be made.
    [[nodiscard]] static engine::Scene* scene();
    /// The live world map or null.
    [[nodiscard]] static MapScene* sharedInstance();
    static void setSharedHelperToNULL();

    bool init() override;
    ~MapScene() override;

    /// The map's last loading stage: the map becomes live.
    void loadWithProgressBarD();

    // --- what the application shell calls on the live map ---
    void updateCoinEvent();
    void calculateHearts();
    void createWheelButton();
    void createDailyGift();
    void removeDailyGift();
    /// The gift popup for a watched video, at z-order 190.
    void dailyGiftReward();
    /// The gem counter after a popup changed the gems.
    void updateCoins();
    /// The sale offer has gone: the level start it interrupted goes on.
    void updateFromEventPopup();
    void showEventPopup();
    void pushVIPAlertView(engine::Ref* sender);
    /// The story comic over the map was closed (its close button calls this): the comic goes.
    void removeStory();

    /// The map's all-at-once touch listener, once the map has one; switched off before the map
    /// is left for a level.
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> touchListener;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    MapScene() = default;
};
