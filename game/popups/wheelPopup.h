#pragma once

#include "popups/PopupFrame.h"

/// The lucky-wheel popup, laid over the scene that opened it. For now its frame and what the
/// application shell uses of it: the open flag, the backdrop, the reward it is routed and its
/// closing; the wheel comes with its own issue.
class wheelPopup final : public LivePopup<wheelPopup> {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static wheelPopup* newWheelPopup();
    using LivePopup::setSharedHelperToNULL;

    bool init() override;
    void pushClosePopup(engine::Ref* sender);

    // --- answers routed here by the application shell ---
    /// After a watched video: the video is used up and the next prize counts twice.
    void getReward();

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    wheelPopup() = default;
};
