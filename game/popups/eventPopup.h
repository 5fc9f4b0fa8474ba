#pragma once

#include "popups/PopupFrame.h"
#include "popups/StoreWait.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

/// The sale offer the map and the lobby open on some days: the special gem package "32" at its
/// price, beside it the price it stands against, and a countdown to local midnight. When it has
/// closed, the screen below goes on with the level start the offer interrupted.
class eventPopup final : public LivePopup<eventPopup> {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static eventPopup* newgameEventPopup();
    using LivePopup::setSharedHelperToNULL;

    bool init() override;
    void setzeAllesAufNULL();

    void pushClosePopup(engine::Ref* sender);
    /// The buy item: the store is asked for the package "32".
    void buyGold(engine::Ref* sender);
    /// The countdown's second.
    void OneSecTimer();

    // --- the store's answers, routed here while "eventPopup" is set ---
    void stopPayment();
    void showError();
    void withoutError();

    /// The struck-out price beside the offer's: twice the plain price, as "%.2f"; empty when the
    /// plain price is unknown (not a positive number).
    [[nodiscard]] static std::string oldPriceText(double plainPrice);

    bool wide = false;
    float wideOffset = 0.0f;
    int offerWeek = 0;
    int secondsLeft = 0;

    engine::Label* countdownLabel = nullptr;
    engine::Label* countdownShadow = nullptr;
    engine::Node* oldPrice = nullptr;  ///< the struck-out price with its shadow and strike
    StoreWait storeWait;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    eventPopup() = default;

private:
    void buildOffer(const engine::Vec2& half);
    void buildOldPrice(const engine::Vec2& half);
    void buildCountdown(const engine::Vec2& half);
};
