#pragma once

#include <engine/Layer.h>

/// The lucky-wheel popup, laid over the scene that opened it. For now only what the application shell uses of
/// it: creation and the live pointer; its contents come with the popup subsystem.
class wheelPopup final : public engine::Layer {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static wheelPopup* newWheelPopup();
    /// The open popup or null.
    [[nodiscard]] static wheelPopup* sharedInstance();
    static void setSharedHelperToNULL();

    bool init() override;
    ~wheelPopup() override;

    // --- answers routed here by the application shell ---
    /// After a watched video: the video is used up and the next prize counts twice.
    void getReward();

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    wheelPopup() = default;
};
