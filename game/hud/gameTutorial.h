#pragma once

#include <engine/Layer.h>

#include <vector>

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class LayerColor;
class Sprite;
class Touch;
}  // namespace engine

/// A full-screen tutorial picture over a level. It holds the interface and the music until the
/// player touches it, once it has faded in.
class gameTutorial final : public engine::Layer {
public:
    /// The picture of number `type` (autoreleased), or null when it cannot be made. The caller
    /// adds it: the level scene at z-order 10, the interface at 150.
    [[nodiscard]] static gameTutorial* createGameTutorial(int type);
    /// The picture that shows, or null; it observes and never owns.
    [[nodiscard]] static gameTutorial* sharedInstance();
    /// Clears the live pointer and the node fields.
    void setzeAllesAufNULL();

    virtual bool initWithType(int type);
    ~gameTutorial() override;

    /// The first touch once the picture is in closes it.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);

    int tutorialType = 0;  ///< the picture's number
    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;
    engine::LayerColor* darkLayer = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* picture = nullptr;
    bool touchAccepted = false;  ///< false until the background has faded in

protected:
    gameTutorial() = default;
};
