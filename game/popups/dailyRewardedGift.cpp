/*
 * Gives a fixed number of gems, either after a video or at once when no video is ready. pushReward
 * chooses between the two; both end in getReward, which credits and saves the gems and then closes
 * through pushClosePopup. isClosing() is the one guard against a second reward, so the close has
 * to follow the credit without a gap. The picture of the collect button is kept in step with the
 * video's state by changeVideoButtonTexture.
 */
#include "popups/dailyRewardedGift.h"

#include <engine/Actions.h>
#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include "app/DateGroup.h"
#include "app/ObjCppInterface.h"
#include "app/credit.h"
#include "app/gameSupport.h"
#include "popups/popupRouting.h"
#include "popups/subscriptionPopup.h"

namespace {

using objcppwrapper::ObjCppInterface;

constexpr float kBackdropScale = 199.0f;
constexpr int kBackdropOpacity = 180;
constexpr int kVideoGems = 20;
constexpr int kOfferZ = 100;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

}  // namespace

dailyRewardedGift* dailyRewardedGift::newDailyRewardedGift() {
    return engine::createAutoreleased<dailyRewardedGift>();
}

void dailyRewardedGift::setzeAllesAufNULL() {
    LivePopup::setzeAllesAufNULL();
    collectItem = vipItem = nullptr;
}

// The premium picture needs both conditions, no video and edition 1. With a video ready, or in
// another edition, the ordinary gift button shows.
std::string dailyRewardedGift::collectPicture(bool videoReady) const {
    return !videoReady && edition == 1 ? "dailyVIP_Button.png" : "dailyGift_Button.png";
}

bool dailyRewardedGift::init() {
    // The edition is read as stored: 1 chooses the premium picture.
    if (!initFrame({.openFlag = "giftPopupReward", .hidesBanner = true, .editionTwoIsThree = false})) return false;
    // Stands before the building because it clears the live pointer and the item fields that the
    // lines below fill; goLive comes last.
    setzeAllesAufNULL();
    ObjCppInterface::loadNewRewardedVideo();
    // Saved on opening, so the date does not depend on whether the gems are taken.
    DateGroup::write(settings(), "savedDateReward", engine::localTime(engine::currentTime()));
    gameSupport::saveNow("dailyRewardedGift", "the reward date");

    engine::Sprite* background =
        addPicture(this, "dailyGift_popup.png", {visibleWidth * 0.5f, visibleHeight * 0.5f}, 11);
    popupPicture = background;
    const engine::Vec2 middle = background != nullptr ? halfOf(background->getContentSize()) : engine::Vec2{};
    for (int glow = 1; glow <= 2; ++glow) {
        engine::Sprite* sprite = addPicture(background, ("preview_effect" + std::to_string(glow) + ".png").c_str(),
                                            {middle.x + 12.0f, middle.y + 25.0f}, 10);
        if (sprite == nullptr) continue;
        sprite->setScale(1.65f);
        sprite->setOpacity(75);
        sprite->runAction(engine::RepeatForever::create(
            glow == 1 ? engine::RotateBy::create(4.0f, -360.0f) : engine::RotateBy::create(3.0f, 360.0f)));
    }
    addBackdrop(background, -1, {-middle.x, -middle.y}, kBackdropScale, kBackdropOpacity,
                [this](engine::Ref* sender) { pushClosePopupBig(sender); });
    addCloseItem(background, 12, {middle.x + 140.0f, middle.y + 117.0f},
                 [this](engine::Ref* sender) { pushClosePopup(sender); });
    // The close item comes in late, at 2.25 s, while the collect button starts without a delay.
    gameSupport::showLater(closeItem, 2.25f, 0.25f);
    engine::Sprite* text = addPicture(background, "dailyGift_text.png", {middle.x + 12.0f, middle.y + 10.0f}, 11);
    const float heroY = ObjCppInterface::infoTabletOrPhone() == 1 ? middle.y - 110.0f : middle.y - 130.0f;
    engine::Sprite* hero = addPicture(background, "dailyGift_pim.png", {middle.x - 170.0f, heroY}, 11);
    gameSupport::runOn(hero, gameSupport::breathe(1.02f, 0.98f, 0.98f, 1.02f));
    // Kept in a field, not just passed on, so that it tells which picture the button has now.
    videoButtonPicture = collectPicture(ObjCppInterface::rewardVideoReady());
    collectItem = addButton(background, 12, videoButtonPicture.c_str(), {middle.x + 32.0f, middle.y - 92.0f},
                            [this](engine::Ref* sender) { pushReward(sender); });
    gameSupport::runOn(collectItem, gameSupport::breathe(1.02f, 0.98f, 0.98f, 1.02f));
    gameSupport::showLater(collectItem, 0.0f, 0.25f);
    gameSupport::showLater(background, 0.0f, 0.25f);
    // This look has no hero, so the text and the button move to the middle of the picture: the
    // text from 12 right of it, the button from 32 right. This must come after the nodes are
    // built.
    if (ghoulTown) {
        if (text != nullptr) text->setPosition(middle.x, middle.y + 15.0f);
        if (collectItem != nullptr) collectItem->setPosition(middle.x, middle.y - 85.0f);
        gameSupport::setVisible(hero, false);
    }
    // Exactly "true": any other spelling offers nothing.
    if (settings().getString("subscriptionUpdate") == "true" && !settings().getBool("PremiumSub")) {
        vipItem = addButton(background, 12, "sub_vip_button.png", {middle.x + 102.0f, middle.y + 42.0f},
                            [this](engine::Ref* sender) { pushVIP(sender); });
        gameSupport::runOn(vipItem, gameSupport::breathe(0.92f, 0.96f, 0.96f, 0.92f));
    }
    goLive(this);
    return true;
}

void dailyRewardedGift::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    // The refresh is handed to the frame with the close; getReward relies on this to bring its new
    // gems to the screen below.
    closeFrame({.sound = "Button", .refreshBelow = popupRouting::refreshGemsLobbyFirst});
}

void dailyRewardedGift::pushReward(engine::Ref* sender) {
    (void)sender;
    if (isClosing()) return;
    gameSupport::playEffect(ghoulTown ? "close" : "Button");
    // Asked again at the press, since the video's state may have changed after the picture was
    // chosen. When a video is opened the popup stays, and the gems wait for getReward.
    if (ObjCppInterface::rewardVideoReady())
        ObjCppInterface::openRewardVideo();
    else
        getReward();
}

void dailyRewardedGift::pushVIP(engine::Ref* sender) {
    (void)sender;
    if (isClosing()) return;
    gameSupport::playEffect(ghoulTown ? "close" : "Button");
    // The offer becomes a child of this popup, above its pictures at 11 and 12, and so goes when
    // this popup goes. When it cannot be made, the press has no effect beyond its sound.
    if (subscriptionPopup* offer = subscriptionPopup::newSubscriptionPopup()) addChild(offer, kOfferZ);
}

void dailyRewardedGift::getReward() {
    // Once: the popup closes with the reward, and a late answer finds it closing.
    if (isClosing()) return;
    engine::SettingsStore& store = settings();
    // Credited and saved before the close, so the gems are stored by the time the frame refreshes
    // what lies below.
    store.setInt("tempGems", credit::added(store.getInt("tempGems"), kVideoGems));
    gameSupport::saveNow("dailyRewardedGift", "a video's gems");
    pushClosePopup(this);
}

// A late answer about a video is ignored while the popup closes. The field is updated even when
// there is no collect button.
void dailyRewardedGift::changeVideoButtonTexture(bool videoReady) {
    if (isClosing()) return;
    videoButtonPicture = collectPicture(videoReady);
    if (collectItem != nullptr) gameSupport::setItemPicture(collectItem, videoButtonPicture);
}
