#pragma once

#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Geometry.h>
#include <engine/Layer.h>
#include <engine/Ref.h>

#include <array>
#include <vector>

namespace engine {
class Event;
class LayerColor;
class Sprite;
class Touch;
}  // namespace engine

/// The credits, laid over the main menu by its credits button: the menu darkens, a heading and
/// two black bands slide in, and a tall column of credits pictures drifts up, wraps around and
/// follows a finger. The menu takes it away again after pushBack3's closing animation.
class AboutScene final : public engine::Layer {
public:
    /// Autoreleased; null when it cannot be made. The caller adds it.
    [[nodiscard]] static AboutScene* newAboutScene();

    bool init() override;
    ~AboutScene() override;

    /// Per frame: the column drifts up while no finger holds it.
    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

    /// The closing animation; the caller removes the layer once it has run (0.9 s).
    void pushBack3();
    void setzeAllesAufNULL();

    engine::RefPtr<engine::EventListenerTouchAllAtOnce> touchListener;
    engine::LayerColor* contentLayer = nullptr;  ///< the column that scrolls
    engine::Sprite* titlePicture = nullptr;
    engine::Sprite* creditsText = nullptr;
    engine::Sprite* runningHero = nullptr;
    engine::Sprite* beetle = nullptr;
    engine::Sprite* idleHero = nullptr;
    engine::Sprite* endDecoration = nullptr;
    engine::Sprite* heading = nullptr;
    engine::LayerColor* topBand = nullptr;
    engine::LayerColor* bottomBand = nullptr;
    engine::LayerColor* overlay = nullptr;

    float rightEdge = 0.0f;
    float topEdge = 0.0f;
    bool phone = false;  ///< "iPhoneV"
    int edition = 0;     ///< "QX_Version"
    bool active = false;    ///< built and not closing: touches and the drift act
    bool touching = false;  ///< a finger is down
    engine::Vec2 lastTouch{};

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    AboutScene() = default;

private:
    /// The six pictures of the column.
    [[nodiscard]] std::array<engine::Sprite*, 6> columnPictures() const;
    [[nodiscard]] bool scrolls() const { return active && creditsText != nullptr; }
    void buildFrame(bool variant);
    void buildColumn();
    void layOut(bool variant, bool ghoulTown);
    void startEntrance(bool variant);
    void startAnimations(bool ghoulTown);
};
