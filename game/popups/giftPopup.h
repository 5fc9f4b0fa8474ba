#pragma once

#include "popups/PopupFrame.h"

/// The daily-gift popup, laid over the scene that opened it. For now its frame and what the
/// application shell uses of it: the open flag, the backdrop, the reward it is routed and its
/// closing; its contents come with their own issue.
class giftPopup final : public LivePopup<giftPopup> {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static giftPopup* newGiftPopup();
    using LivePopup::setSharedHelperToNULL;

    bool init() override;
    void pushClosePopup(engine::Ref* sender);

    /// After a watched video: the video is used up.
    void getReward();

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    giftPopup() = default;
};
