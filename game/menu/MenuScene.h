#pragma once

#include <engine/Scene.h>

namespace engine {
class Ref;
}

/// The main menu, the first scene of every launch. For now an empty scene under its name: the
/// menu's staged loading, buttons and popups come with the menu subsystem.
class MenuScene final : public engine::Scene {
public:
    /// The main-menu scene for the director to run; autoreleased, null when it cannot be made.
    [[nodiscard]] static engine::Scene* scene();
    /// The live main menu or null.
    [[nodiscard]] static MenuScene* sharedInstance();

    bool init() override;
    ~MenuScene() override;

    /// The subscription offer over the menu.
    void pushVIPAlertView(engine::Ref* sender);
    /// The menu's loading stage B.
    void loadWithProgressBarB();
    /// The story comic over the menu was closed (its close button calls this): the comic goes.
    void removeStory();

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    MenuScene() = default;
};
