#pragma once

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

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    MapScene() = default;
};
