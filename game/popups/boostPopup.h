#pragma once

#include "popups/PopupFrame.h"

/// The boost shop, laid over the level, the map or the lobby that opened it: one kind of boost in
/// packs of 3, 9 and 18 for gems. A tap beside the shop closes it.
class boostPopup final : public LivePopup<boostPopup> {
public:
    /// The shop of boost kind `boost` (1 to 5), autoreleased; null when it cannot be made. The
    /// caller adds it.
    [[nodiscard]] static boostPopup* newBoostPopup(int boost);

    bool initWithState(int boost);
    /// Buys the pack of the pressed button: its tag is the price, its X skew the row (1 to 3).
    void buyBoost(engine::Ref* sender);
    /// Closes the shop (its backdrop's handler too).
    void pushClosePopup(engine::Ref* sender);

    int boost = 0;  ///< the boost on offer
    int gems = 0;   ///< "tempGems" at opening and at each purchase

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    boostPopup() = default;
    using LivePopup::init;
    bool init(int kind) { return initWithState(kind); }

private:
    void buildRows();
};
