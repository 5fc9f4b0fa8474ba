#pragma once

#include <engine/Scene.h>

#include <cstdint>

#include "menu/OptionsPanel.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine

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

    // ---------------------------------------------------------------------------------------
    // menu/menuOptions.cpp: the options panel, the language and the credits (menu/OptionsPanel)
    // ---------------------------------------------------------------------------------------

    void pushOption(engine::Ref* sender);
    void pushBack4(engine::Ref* sender);
    void pushMusic(engine::Ref* sender);
    void pushLanguage(engine::Ref* sender);
    void pushiCloud(engine::Ref* sender);
    void pushAbout(engine::Ref* sender);
    void pushBack3(engine::Ref* sender);
    void pushBack1(engine::Ref* sender);
    void pushBack2(engine::Ref* sender);
    void effektLanguage(engine::Node* node);
    void removenewAboutScene();
    /// Gives the panel the menu's scene, switches and flags; the main buttons it moves aside are
    /// handed to `options.host` as they are built.
    void attachOptions();

    bool soundEnabled = false;
    bool buttonsEnabled = false;  ///< the main buttons act
    std::int32_t menuState = 0;
    float marginX = 0.0f;  ///< 25 on a wide screen, else 0
    OptionsPanel options;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    MenuScene() = default;
};
