#pragma once

#include <engine/Layer.h>

namespace engine {
class Ref;
}

/// The daily-gift popup, laid over the scene that opened it. For now only what the application shell uses of
/// it: creation, the live pointer and the answers it routes here; its contents come with the popup
/// subsystem.
class giftPopup final : public engine::Layer {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static giftPopup* newGiftPopup();
    /// The open popup or null.
    [[nodiscard]] static giftPopup* sharedInstance();
    static void setSharedHelperToNULL();

    bool init() override;
    ~giftPopup() override;

    /// After a watched video: the video is used up.
    void getReward();

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    giftPopup() = default;
};
