/*
 * Puts a launched game on the world map with pictures, host answers and saved values in place,
 * then gives popup tests the means to find, read and tap what a popup shows. SetUp must finish
 * before a helper is used, since taps, sounds and purchases all concern the app it started. Some
 * helpers walk the node tree below a given node, while others read the engine's logs of audio and
 * host calls. Those logs grow as the test runs, so a count covers everything since the last
 * clearing and not just the latest tap.
 */
#include "popups/PopupTest.h"

#include <engine/Clock.h>
#include <engine/Label.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/Texture2D.h>

#include <any>

#include "app/ObjCppInterface.h"
#include "support/Fixtures.h"

namespace popup_testing {
namespace {

// The pictures the popups load, with sizes that keep their parts apart on a 480 x 320 screen.
constexpr testing_support::PictureFile kPictures[] = {
    // the frame
    {"BlackButton.png", 10, 10},
    {"ButtonXMap.png", 20, 20},
    {"errorIAP.png", 200, 100},
    {"preview_effect1.png", 40, 40},
    {"preview_effect2.png", 40, 40},
    // the gem shop
    {"popupCoinsA.png", 400, 240},
    {"large_popup.png", 400, 240},
    {"shop_txt.png", 100, 20},
    {"popupCoinsInfosCards.png", 560, 140},
    {"popupGemsInfosSix.png", 540, 120},
    {"buyGoldButton.png", 60, 30},
    {"buyGoldButtonSpecial.png", 60, 30},
    {"characterBackTouch.png", 70, 80},
    {"button_blue_small.png", 70, 30},
    {"bestOffer.png", 30, 30},
    {"mostPopular.png", 30, 30},
    {"noEventBottom.png", 400, 60},
    {"WheelEffekt.png", 20, 20},
    {"eventBottomAGem.png", 400, 60},
    {"eventBottomBGem.png", 400, 60},
    {"eventBottomCGem.png", 400, 60},
    {"newIAPEffect.png", 20, 20},
    {"eventEffekt.png", 20, 20},
    {"bubbleSpechAdsGem.png", 60, 30},
    {"dailyGiftButtonFree.png", 30, 30},
    // the character shop
    {"characters_txt.png", 100, 20},
    {"characterBack.png", 100, 150},
    {"Char_A.png", 80, 80},
    {"Char_B.png", 80, 80},
    {"Char_C.png", 80, 80},
    {"Char_D.png", 80, 80},
    {"Char_E.png", 80, 80},
    {"Char_F.png", 80, 80},
    {"Char_G.png", 80, 80},
    {"Char_H.png", 80, 80},
    {"buttonCharEna.png", 90, 30},
    {"buttonCharDis.png", 90, 30},
    {"buttonCharGem.png", 90, 30},
    {"buttonCharPots.png", 90, 30},
    {"buttonCharVIP.png", 90, 30},
    {"LockPlayer.png", 30, 30},
    // the subscription offer
    {"sub_membership_popup.png", 400, 260},
    {"sub_cancel_button.png", 50, 24},
    {"sub_start_button.png", 80, 30},
    {"sub_privacy_policy_button.png", 50, 16},
    {"sub_terms_of_use_button.png", 50, 16},
    {"sub_weekly_button_on.png", 90, 60},
    {"sub_weekly_button_off.png", 90, 60},
    {"sub_monthly_button_on.png", 90, 60},
    {"sub_monthly_button_off.png", 90, 60},
    {"sub_yearly_button_on.png", 90, 60},
    {"sub_yearly_button_off.png", 90, 60},
    // the wheel
    {"wheel-icon.png", 320, 300},
    {"luckyWheelBack.png", 300, 280},
    {"wheel_shadow.png", 220, 220},
    {"wheel.png", 220, 220},
    {"gift_1Gem.png", 30, 30},
    {"gift_2.png", 30, 30},
    {"gift_3Gem.png", 30, 30},
    {"gift_4.png", 30, 30},
    {"gift_5.png", 30, 30},
    {"gift_6Gem.png", 30, 30},
    {"gift_7.png", 30, 30},
    {"gift_8.png", 30, 30},
    {"chooser.png", 20, 30},
    {"knob.png", 20, 20},
    {"rotateButton.png", 60, 30},
    {"getItButton.png", 60, 30},
    // (the double button's picture is the daily gift's, below)
    {"EffectRing.png", 20, 20},
    {"backLaterText.png", 100, 20},
    // the rewarded popups
    {"dailyGift_popup.png", 300, 220},
    {"currentBoostInfo.png", 120, 200},
    {"dailyGift_text_Boost.png", 160, 30},
    {"dailyGift_text.png", 160, 30},
    {"dailyGift_pim.png", 60, 80},
    {"dailyGift_Button_Boost.png", 80, 30},
    {"collect_small.png", 80, 30},
    {"dailyGift_Button.png", 80, 30},
    {"dailyVIP_Button.png", 80, 30},
    {"sub_vip_button.png", 40, 40},
    // the sale offer
    {"eventPopup.png", 300, 240},
    {"SpecialDeal_AGem.png", 120, 80},
    {"SpecialDeal_BGem.png", 120, 80},
    {"SpecialDeal_CGem.png", 120, 80},
    {"SpecialDealShadow.png", 60, 20},
    // the hearts popup and the boost shop
    {"PopUpMapBig.png", 320, 280},
    {"heartHeadline.png", 120, 24},
    {"heart_preview.png", 60, 60},
    {"heart_preview_Sad.png", 60, 60},
    {"heart_preview_Unlimited.png", 40, 30},
    {"heart_preview_Five.png", 40, 30},
    {"timeToNext.png", 80, 16},
    {"heartTimeBack.png", 90, 24},
    {"Notification.png", 80, 16},
    {"ButtonEnabled.png", 50, 20},
    {"ButtonDisabled.png", 50, 20},
    {"buyBoostButtonGem.png", 70, 30},
    {"videoButton.png", 40, 40},
    {"boostHeadline.png", 120, 24},
    {"3x.png", 30, 20},
    {"9x.png", 30, 20},
    {"18x.png", 30, 20},
    {"rabatt1.png", 20, 20},
    {"rabatt2.png", 20, 20},
    {"Boost1.png", 30, 30},
    {"Boost2.png", 30, 30},
    {"Boost3.png", 30, 30},
    {"Boost4.png", 30, 30},
    {"Boost5.png", 30, 30},
    {"BoostBackButtonMap.png", 36, 36},
    // the daily gift
    {"giftPopup.png", 260, 240},
    {"gemGiftX.png", 40, 40},
    {"doubleRewardWheel.png", 60, 30},
    // the rating prompt
    {"rateItPopup.png", 300, 200},
    {"rateItStarOn.png", 40, 40},
    {"rateItStarOff.png", 40, 40},
    {"close_button_yesRateGrey.png", 90, 34},
    {"close_button_yesRateNew.png", 90, 34},
    {"close_button_noRateNew.png", 90, 34},
};

}  // namespace

// The base set-up runs first because the rest works on the app it launched. Pictures and host
// answers are in place before showHub brings up the map, so nothing opened from there on finds
// them missing.
void PopupTest::SetUp() {
    LaunchedAppTest::SetUp();
    testing_support::providePictures(state().dir(), kPictures);
    answer("purchaseInApp", "(Ljava/lang/String;)V");
    answer("openURL", "(Ljava/lang/String;)V");
    answer("hideAds", "()V");
    // The saved setting and the app's own value are set together, so the two agree whichever of
    // them decides if a sound is started. Without sound on, the checks through soundsPlayed would
    // have nothing to count.
    settings().setBool("Sound", true);
    app()->soundOn = 1;
    map = showHub<MapScene>();
    // No level was opened on this visit, so a sale offer closing opens no level popup.
    map->lastAnimatedLevel = map->highestLevel;
    stepSeconds(1.1f);  // the map takes touches and has scheduled the notifications
    // Random draws are fixed here so that they repeat from run to run. A test that depends on
    // particular draws pins its own list afterwards, as the boost gift tests do.
    engine::pinRandom({0});
    // This comes last so that sounds started while the map opened and ran are not counted as a
    // popup's.
    clearSounds();
}

// The random pin is set through a free function of the engine and is not held by the fixture, so
// it is released by hand. The map pointer owns nothing and is cleared before the base class takes
// the launched app down.
void PopupTest::TearDown() {
    engine::unpinRandom();
    map = nullptr;
    LaunchedAppTest::TearDown();
}

// Pass the name without its extension. The whole file string must match, so "click" counts
// "click.mp3" but not "click2.mp3", and log entries for operations other than Play are left out.
int PopupTest::soundsPlayed(const std::string& name) {
    int count = 0;
    for (const engine::AudioCall& call : engine::AudioEngine::shared().calls())
        if (call.op == engine::AudioOp::Play && call.file == name + ".mp3") ++count;
    return count;
}

// A product asked for twice appears twice, so the size of the list is the number of requests.
// Calls logged without an argument are skipped, and a first argument that is not a string makes
// std::get throw.
std::vector<std::string> PopupTest::purchasesAsked() {
    std::vector<std::string> ids;
    for (const engine::HostCall& call : callsOf("purchaseInApp"))
        if (!call.args.empty()) ids.push_back(std::get<std::string>(call.args[0]));
    return ids;
}

// Half the content size is a point in the node's own space, such as (30, 15) for a 60 x 30 button.
// The conversion then takes it through the node's and its parents' transforms, so the result holds
// for the moment of the call and must be asked for again once a popup has moved. The node must not
// be null.
engine::Vec2 PopupTest::middleOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Searches depth first: a child is tested, then everything below it, then its next sibling. The
// start node itself is not tested. Start from the popup and not from the map, because the first
// match wins and another popup may use the same tag.
engine::MenuItem* PopupTest::itemWithTag(const engine::Node* node, int tag) {
    if (node == nullptr) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        // A node of another type with the same tag is passed over here, but its children are still
        // searched.
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (item != nullptr && item->getTag() == tag) return item;
        if (engine::MenuItem* found = itemWithTag(child, tag)) return found;
    }
    return nullptr;
}

// Children of other types leave no gap in the list: a sprite followed by labels "a" and "b" gives
// "a" at index 0. Labels nested deeper are not found, and the node must not be null.
std::vector<std::string> PopupTest::labelTexts(const engine::Node* node) {
    std::vector<std::string> texts;
    for (engine::Node* child : node->getChildren())
        if (const auto* label = dynamic_cast<const engine::Label*>(child))
            texts.push_back(label->getString());
    return texts;
}

// A null node is allowed, since dynamic_cast turns it into null. The empty result therefore covers
// three cases: no node, a node that is not a sprite, and a sprite without a texture.
std::string PopupTest::pictureOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (sprite == nullptr || sprite->getTexture() == nullptr) return {};
    return sprite->getTexture()->getFileName();
}

void PopupTest::pinLocal(int dayOfYear, int hour, int minute, int second) {
    constexpr std::time_t kNewYear2024 = 1704067200;  // 2024-01-01 00:00:00 UTC
    // Day 1 at 02:03:04 adds 86400 + 7200 + 180 + 4 = 93784 seconds. Nothing is range checked, so
    // hour 24 simply becomes midnight of the next day.
    engine::pinTime(kNewYear2024 + dayOfYear * 86400 + hour * 3600 + minute * 60 + second);
}

// The tap goes to a point on the screen and is not handed to the item, so the item has to be where
// a touch can reach it. A null item, such as a failed itemWithTag lookup, must be ruled out first
// because middleOf reads it straight away.
void PopupTest::press(const engine::Node* item) { tap(middleOf(item)); }

}  // namespace popup_testing
