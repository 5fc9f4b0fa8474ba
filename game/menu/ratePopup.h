#pragma once

#include <engine/Layer.h>

namespace engine {
class Menu;
class MenuItem;
class Ref;
class Sprite;
class Touch;
class Event;
}  // namespace engine

/// The rating prompt, laid over the screen that asked: one to five stars, a rate button that
/// stays grey until a star is chosen and a close button. Rating marks the prompt done for good and
/// opens the edition's store page; closing reports the stars and refreshes the coins below.
class ratePopup final : public engine::Layer {
public:
    /// Creates the prompt (autoreleased); null when it cannot be made. The caller adds it.
    [[nodiscard]] static ratePopup* newratePopup();

    bool init() override;
    void setzeAllesAufNULL();

    /// A star: it and the stars before it light up, and the rate button comes alive.
    void pushRateStar(engine::Ref* sender);
    void pushRate(engine::Ref* sender);
    void pushClose(engine::Ref* sender);
    /// The backdrop's handler: taps beside the panel do nothing.
    void pushEmpty(engine::Ref* sender);

    // Single-touch handlers, attached to no listener: the backdrop takes the touches.
    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void touchCancelled(engine::Touch* touch, engine::Event* event);

    /// The store page of the running edition's own package.
    [[nodiscard]] static const char* storePackage();

    engine::Sprite* panel = nullptr;
    engine::MenuItem* stars[5] = {};
    engine::MenuItem* rateItem = nullptr;
    engine::MenuItem* closeItem = nullptr;
    engine::MenuItem* backdropItem = nullptr;
    engine::Menu* buttonMenu = nullptr;
    engine::Menu* backdropMenu = nullptr;
    float H = 0.0f;  ///< visible height plus visible origin y
    float W = 0.0f;  ///< visible width plus visible origin x
    int rating = 0;  ///< 0 until a star is chosen, then 1 to 5

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    ratePopup() = default;

private:
    bool m_closed = false;
};
