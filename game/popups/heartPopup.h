#pragma once

#include "popups/PopupFrame.h"

/// The hearts popup, laid over the scene that opened it. For now its frame and what the
/// application shell uses of it: the open flag, the backdrop (a tap beside the popup closes it),
/// the reward it is routed and its closing; its contents come with their own issue.
class heartPopup final : public LivePopup<heartPopup> {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static heartPopup* newgameHeartPopup();

    bool init() override;

    // --- answers routed here by the application shell ---
    /// After a watched video: one heart more unless they are full, the video used up, closed.
    void getReward();
    /// Closes the popup; ignored with no view or no live hearts popup.
    void pushClosePopup(engine::Ref* sender);

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    heartPopup() = default;
};
