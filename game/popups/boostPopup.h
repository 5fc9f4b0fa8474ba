#pragma once

#include "popups/PopupFrame.h"

/// The boost shop, laid over the level or the map that opened it. For now its frame: the open
/// flag, the backdrop (a tap beside the shop closes it) and the closing; its contents come with
/// its own issue.
class boostPopup final : public LivePopup<boostPopup> {
public:
    /// The shop of boost kind `boost` (1 to 5), autoreleased; null when it cannot be made. The
    /// caller adds it.
    [[nodiscard]] static boostPopup* newBoostPopup(int boost);

    bool initWithState(int boost);
    /// Closes the shop (its backdrop's handler too).
    void pushClosePopup(engine::Ref* sender);

    int boost = 0;  ///< the boost on offer

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    boostPopup() = default;
    using LivePopup::init;
    bool init(int kind) { return initWithState(kind); }
};
