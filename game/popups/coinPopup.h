#pragma once

#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Ref.h>

#include <string_view>
#include <vector>

#include "popups/PopupFrame.h"
#include "popups/StoreWait.h"

namespace engine {
class ClippingRectangleNode;
class Event;
class Label;
class Menu;
class Sprite;
class Touch;
}  // namespace engine

/// The gem shop, laid over the map, the lobby or a level: six gem packages on a strip of cards
/// the player slides sideways, the day's special offer with its countdown to local midnight and,
/// when a video is ready, a free-video button. Purchases go to the host's store; while one waits
/// the shop is dark and its close item off, and the store's answer ends the wait.
class coinPopup final : public LivePopup<coinPopup> {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static coinPopup* newCoinPopup();
    using LivePopup::setSharedHelperToNULL;

    bool init() override;
    ~coinPopup() override;
    void setzeAllesAufNULL();

    /// Closes the shop; ignored with no view or no live gem shop. The back key of the map and
    /// the lobby calls it too, also while a purchase waits.
    void pushClosePopup(engine::Ref* sender);
    /// A package's item: the store is asked for the package of the item's tag.
    void buyGold(engine::Ref* sender);
    /// The offer countdown's second.
    void OneSecTimer();
    /// Plays a rewarded video.
    void pushReward(engine::Ref* sender);
    /// The free-video button, when a video is ready and the player may watch one.
    void createVideoButton();
    void removeVideoButton();
    /// A subscription offer over the shop.
    void pushVIP(engine::Ref* sender);

    // --- the store's answers, routed here while "CoinPopup" is set ---
    /// The purchase went through; the shop then closes.
    void stopPayment();
    /// The purchase failed or was cancelled: the error panel for a few seconds.
    void showError();
    /// The purchase is pending: the shop is usable again.
    void withoutError();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);

    /// The store code of a package item's tag; empty for a tag the shop does not sell.
    [[nodiscard]] static std::string_view productCode(int tag);

    engine::RefPtr<engine::EventListenerTouchAllAtOnce> touchListener;
    float lastTouchX = 0.0f;
    float lastTouchY = 0.0f;
    int gemsWhenOpened = 0;
    bool wide = false;        ///< visible width / height of 2 or more
    float wideOffset = 0.0f;  ///< raises the shop on a wide screen
    int offerWeek = 0;        ///< 0, 1 or 2: which picture the day's offer shows
    int offerSecondsLeft = 0;
    bool offerActive = false;

    engine::ClippingRectangleNode* clipNode = nullptr;
    engine::Sprite* largeFrame = nullptr;
    engine::Sprite* cardStrip = nullptr;
    engine::Sprite* noEventBottom = nullptr;
    engine::Sprite* offerBottom = nullptr;
    engine::Label* countdownLabel = nullptr;
    engine::Label* countdownShadow = nullptr;
    engine::Menu* videoMenu = nullptr;
    engine::MenuItem* videoButton = nullptr;
    StoreWait storeWait;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    coinPopup() = default;

private:
    void buildPanels();
    void buildPackages();
    void buildBadges();
    void buildOffer();
    void buildAdsBubble();
    void startOffer();
    void showOfferState();
    void showCountdown();
    [[nodiscard]] bool mayShowVideoButton() const;
    [[nodiscard]] engine::Size panelSize() const;
};
