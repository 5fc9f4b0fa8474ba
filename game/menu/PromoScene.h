#pragma once

#include <engine/Layer.h>

#include <vector>

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class Menu;
class MenuItemSprite;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

/// A full-screen advertisement for the sibling product ghoulTown, pushed over the running scene:
/// a tap anywhere, or its store button, opens the product's store page, and the close button
/// leaves; either way the screen pops itself. No screen opens it today.
class PromoScene final : public engine::Layer {
public:
    /// A scene holding the promotion layer; the scene stays empty when the layer cannot be made.
    [[nodiscard]] static engine::Scene* scene();
    /// The live promotion screen or null.
    [[nodiscard]] static PromoScene* sharedInstance();
    /// Clears the live pointer and the node fields.
    void setzeAllesAufNULL();
    ~PromoScene() override;

    bool init() override;
    void pushClose(engine::Ref* sender);
    void pushDownload(engine::Ref* sender);
    /// A touch beside the buttons counts as the store button.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);

    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;  ///< not owned
    engine::Sprite* picture = nullptr;
    engine::MenuItemSprite* downloadItem = nullptr;
    engine::MenuItemSprite* closeItem = nullptr;
    engine::Menu* menu = nullptr;
    float topEdge = 0.0f;    ///< H: visible height plus origin y
    float rightEdge = 0.0f;  ///< W: visible width plus origin x

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    PromoScene() = default;
};
