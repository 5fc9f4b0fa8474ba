#pragma once

#include "popups/PopupFrame.h"

/// The character shop, laid over the scene that opened it. For now its frame: the open flag, the
/// backdrop and the closing; its catalogue and buying come with their own issues.
class characterPopup final : public LivePopup<characterPopup> {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static characterPopup* newCharacterPopup();
    using LivePopup::setSharedHelperToNULL;

    bool init() override;
    void pushClosePopup(engine::Ref* sender);
    /// The shop's gem counter after a change elsewhere (the gem shop or the subscription offer
    /// over it closed).
    void updateCoins();

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    characterPopup() = default;
};
