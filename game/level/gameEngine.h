#pragma once

#include <engine/Scene.h>

/// The level scene. For now only what the application shell uses of it: creation, the live
/// pointer and the banner step; loading, building and play come with the level subsystems.
class gameEngine final : public engine::Scene {
public:
    /// A new level scene (autoreleased) for the caller to fade to; null when it cannot be made.
    [[nodiscard]] static engine::Scene* scene();
    /// The live level scene or null; null while a new level's loading screen shows.
    [[nodiscard]] static gameEngine* sharedInstance();
    static void setSharedHelperToNULL();

    bool init() override;
    ~gameEngine() override;

    /// Loading stage D: the scene becomes the live level.
    void loadWithProgressBarD();
    /// Asks the bridge for the banner when the banner rule allows it.
    void adWrapper();

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    gameEngine() = default;
};
