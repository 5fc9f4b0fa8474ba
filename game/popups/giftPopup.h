#pragma once

#include "popups/PopupFrame.h"

namespace engine {
class Label;
}

/// The daily-gift popup, laid over the map or the lobby: 8 gems credited the moment it opens, a
/// close button that fades in, and a double-by-video button that is built hidden.
class giftPopup final : public LivePopup<giftPopup> {
public:
    /// Creates the popup (autoreleased), credits the gift and makes it the live one; null when it
    /// cannot be made. The caller adds it.
    [[nodiscard]] static giftPopup* newGiftPopup();
    using LivePopup::setSharedHelperToNULL;

    bool init() override;
    void setzeAllesAufNULL();
    /// One grant: the gems, kept in the store file, and the gem counter below refreshed.
    void addGewinn();
    void pushClosePopup(engine::Ref* sender);
    /// The double button: a rewarded video.
    void pushReward(engine::Ref* sender);
    /// After a watched video: the gift doubled, once.
    void getReward();

    engine::MenuItem* doubleItem = nullptr;
    engine::Label* amountLabel = nullptr;
    int amount = 0;        ///< gems of one grant
    bool doubled = false;  ///< the video's second grant was given

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    giftPopup() = default;
};
