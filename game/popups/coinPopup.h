#pragma once

#include <engine/Layer.h>

namespace engine {
class Ref;
}

/// The gem shop, laid over the scene that opened it. For now only what the application shell uses of
/// it: creation, the live pointer and the answers it routes here; its contents come with the popup
/// subsystem.
class coinPopup final : public engine::Layer {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static coinPopup* newCoinPopup();
    /// The open popup or null.
    [[nodiscard]] static coinPopup* sharedInstance();
    static void setSharedHelperToNULL();

    bool init() override;
    ~coinPopup() override;

    /// Closes the shop: its flag cleared, the live pointer cleared, the layer removed.
    void pushClosePopup(engine::Ref* sender);
    /// The free-video button, when a video is ready and the shop has none yet.
    void createVideoButton();
    /// Removes the free-video button when there is one.
    void removeVideoButton();
    /// A purchase failed.
    void showError();
    /// A purchase ended without an error.
    void withoutError();

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    coinPopup() = default;

private:
    void close();
};
