#pragma once

#include <engine/Layer.h>

namespace engine {
class Ref;
}

/// The hearts popup, laid over the scene that opened it. For now only what the application shell uses of
/// it: creation and the live pointer; its contents come with the popup subsystem.
class heartPopup final : public engine::Layer {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static heartPopup* newgameHeartPopup();
    /// The open popup or null.
    [[nodiscard]] static heartPopup* sharedInstance();

    bool init() override;
    ~heartPopup() override;

    // --- answers routed here by the application shell ---
    /// After a watched video: one heart more unless they are full, the video used up, closed.
    void getReward();
    /// Closes the popup: its flag and the live pointer cleared, the layer removed.
    void pushClosePopup(engine::Ref* sender);

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    heartPopup() = default;
};
