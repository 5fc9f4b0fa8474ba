#pragma once

#include <engine/Layer.h>

/// The rating prompt, laid over the screen that asked. For now only what the won level uses of
/// it: creation; its contents come with the menu subsystem.
class ratePopup final : public engine::Layer {
public:
    /// Creates the prompt (autoreleased); null when it cannot be made. The caller adds it.
    [[nodiscard]] static ratePopup* newratePopup();

    bool init() override;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    ratePopup() = default;
};
