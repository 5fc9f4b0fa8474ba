#pragma once

#include "popups/PopupFrame.h"

namespace engine {
class Sprite;
}

/// The lucky wheel, laid over the map or the lobby: eight prizes on a wheel that spins up as soon
/// as it shows, a stop button that brakes it, a pointer ticking over the pegs, and the prize under
/// the pointer once it rests. From the stop press on the wheel's motion is fixed, so the press
/// works out where it will rest and saves the spin used and that prize together: a kill while it
/// brakes loses neither. Resting only shows the prize; a watched video credits it once more. The
/// collect press only shows it flying away.
class wheelPopup final : public LivePopup<wheelPopup> {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static wheelPopup* newWheelPopup();
    using LivePopup::setSharedHelperToNULL;
    /// The live pointer and every node field null.
    void setzeAllesAufNULL();

    bool init() override;
    /// One frame of the wheel: speeds are degrees a frame, whatever the frame's length.
    void update(float dt) override;

    /// The first press brakes the wheel (and pays its spin for the prize); the press after it
    /// rests collects.
    void pushStopWheel(engine::Ref* sender);
    /// Refused while the wheel brakes or creeps, and while the close item is hidden.
    void pushClosePopup(engine::Ref* sender);
    /// Starts the video that doubles the prize.
    void pushReward(engine::Ref* sender);

    // --- answers routed here by the application shell ---
    /// After a watched video: the prize, once the wheel rests, is credited once more.
    void getReward();

    /// Credits the prize of `prizeTag` once, saves it and refreshes the screen below.
    void addGewinn();
    /// The prize (and its double) flies off the wheel.
    void startWheelCollectEffect();

    /// The wheel's angle R in [0, 360): the pointer stands over prize ⌊R / 45⌋ + 1.
    [[nodiscard]] float wheelAngle() const;

    // Nodes, null until built; the scene graph owns them.
    engine::Sprite* wheel = nullptr;
    engine::Sprite* winner = nullptr;
    engine::Sprite* doubleCopy = nullptr;
    engine::Sprite* pointer = nullptr;
    engine::Sprite* knob = nullptr;
    engine::MenuItem* doubleItem = nullptr;
    engine::MenuItem* stopItem = nullptr;

    float lift = 0.0f;
    int prizeTag = 0;     ///< 1..8 once settled
    int creditedTag = 0;  ///< the prize credited at the stop press; 0 when none was
    int clickCount = 0;
    bool doubleOffer = false;
    float speed = 0.05f;  ///< degrees a frame
    float extraBraking = 0.0f;
    bool accelerating = true;
    bool clickArmed = false;
    bool stopped = false;
    bool settled = false;
    bool doubled = false;     ///< the prize has been credited twice
    bool collected = false;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    wheelPopup() = default;

private:
    void buildWheel(const engine::Size& panelSize);
    void buildButtons(const engine::Size& panelSize);
    void settle();
    /// Uses up the spin and credits the prize the wheel will rest on, in one save.
    void useSpinForPrize();
    /// The tag the braking wheel will rest on; 0 when that cannot be known.
    [[nodiscard]] int predictedPrize() const;
    void flyPrize(int flight, int flights);
    /// The ghoulTown sound, else "Button".
    void playSound(const char* ghoulTownSound) const;
    /// Played in the ghoulTown look only.
    void playGhoulTownOnly(const char* sound) const;
};
