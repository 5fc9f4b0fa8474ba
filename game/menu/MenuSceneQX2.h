#pragma once

#include <engine/Scene.h>

/// The second main-menu layout. Nothing in the game creates it, so its live pointer stays null;
/// the application's teardown still asks for it.
class MenuSceneQX2 final : public engine::Scene {
public:
    /// The live second main-menu layout or null.
    [[nodiscard]] static MenuSceneQX2* sharedInstance();
    static void setSharedHelperToNULL();
};
