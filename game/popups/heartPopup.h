#pragma once

#include "popups/PopupFrame.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

/// The hearts popup, laid over the map or the lobby: the time until the next heart comes back
/// (or that the hearts are full or free), five hearts for 24 gems, unlimited hearts for 149, one
/// heart for a watched video, and the switch of the local notifications. A tap beside it closes it.
class heartPopup final : public LivePopup<heartPopup> {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static heartPopup* newgameHeartPopup();

    bool init() override;
    void setzeAllesAufNULL();

    /// Catches the refill up and rebuilds the status label and the offers' layout.
    void calculateHearts();
    /// The countdown's second.
    void sekundenTick(float dt);
    /// Buys the offer of the pressed item, whose tag is its price in gems.
    void buyHeart(engine::Ref* sender);
    void watchVideo(engine::Ref* sender);
    /// After a watched video: one heart more unless they are full, the video used up, closed.
    void getReward();
    void pushNotificaton(engine::Ref* sender);
    /// Closes the popup; ignored with no view or no live hearts popup.
    void pushClosePopup(engine::Ref* sender);

    // Nodes, null until built; the scene graph owns them.
    engine::MenuItem* notificationItem = nullptr;
    engine::MenuItem* videoItem = nullptr;
    engine::MenuItem* buyUnlimitedItem = nullptr;
    engine::MenuItem* buyFiveItem = nullptr;
    engine::Sprite* unlimitedPicture = nullptr;
    engine::Sprite* fivePicture = nullptr;
    engine::Label* statusLabel = nullptr;

    int gems = 0;            ///< "tempGems" at opening and at each purchase
    int level = 0;           ///< "1tempLevel"
    int count = 0;           ///< hearts as the popup shows them
    int maximum = 0;         ///< "availableHearts"
    bool unlimited = false;  ///< "UnlimitedHearts"
    int remaining = 0;       ///< seconds until the next heart

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    heartPopup() = default;

private:
    void buildPanel();
    void buildOffers();
    void showStatus(const std::string& text, float size, const char* font, float scale);
    void placeOffers();
    void startTick();
};
