#pragma once

#include <engine/Layer.h>

/// The character shop, laid over the scene that opened it. For now only what the level's boards
/// use of it: creation and the live pointer; its contents come with the popup subsystem.
class characterPopup final : public engine::Layer {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static characterPopup* newCharacterPopup();
    /// The open popup or null.
    [[nodiscard]] static characterPopup* sharedInstance();
    static void setSharedHelperToNULL();

    bool init() override;
    ~characterPopup() override;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    characterPopup() = default;
};
