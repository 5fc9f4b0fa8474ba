#pragma once

#include <engine/Layer.h>

namespace engine {
class Ref;
}

/// The subscription offer, laid over the scene that opened it. For now only what the application shell uses
/// of it: creation, the live pointer and the answers it routes here; its contents come with the popup
/// subsystem.
class subscriptionPopup final : public engine::Layer {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static subscriptionPopup* newSubscriptionPopup();
    /// The open popup or null.
    [[nodiscard]] static subscriptionPopup* sharedInstance();
    static void setSharedHelperToNULL();

    bool init() override;
    ~subscriptionPopup() override;

    /// A purchase failed.
    void showError();
    /// A purchase ended without an error.
    void withoutError();

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    subscriptionPopup() = default;
};
