#pragma once

#include <engine/Layer.h>

/// The boost shop, laid over the level that opened it. For now only what the level's boost
/// buttons use of it: creation for one boost; its contents come with the popup subsystem.
class boostPopup final : public engine::Layer {
public:
    /// The shop of boost `boost`, 1 (A) to 4 (D), autoreleased; null when it cannot be made. The
    /// caller adds it.
    [[nodiscard]] static boostPopup* newBoostPopup(int boost);
    /// The open shop or null.
    [[nodiscard]] static boostPopup* sharedInstance();

    bool init() override;
    ~boostPopup() override;

    int boost = 0;  ///< the boost on offer

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    boostPopup() = default;
};
