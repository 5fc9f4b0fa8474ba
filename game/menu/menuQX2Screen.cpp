/*
 * Drives the start menu from the waiting title to the way out. A lifted finger calls startMenu,
 * which either grants the first start and lays a comic over the menu, or builds the buttons
 * outside the screen and slides them in. The item pointers set while the buttons are built are
 * used by every later step, so creation has to come before labels, breathing, slides and locking,
 * and pointers that may be null are checked before use. Separate callbacks animate the second
 * title, the sparkles and the fog. The state flags decide what input may do: titleWaiting lets a
 * touch start the menu, buttonsEnabled lets the scene be left, and menuState picks the action of
 * the Back key.
 */
#include "menu/MenuSceneQX2.h"

#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "app/screenRouting.h"
#include "menu/OptionsPanel.h"
#include "menu/StoryLayer.h"
#include "menu/creditsScroll.h"
#include "menu/menuShared.h"
#include "menu/privacyConsent.h"
#include "menu/startGems.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/EventListenerKeyboard.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/Touch.h>
#include <engine/TransitionFade.h>

#include <algorithm>
#include <string>

namespace {

using objcppwrapper::ObjCppInterface;

constexpr int kZStory = 25;
constexpr int kFirstComic = 1;
constexpr int kChineseVersion = 1;
constexpr float kLeaveFadeSeconds = 0.2f;
constexpr float kButtonLockSeconds = 0.8f;

// The hanging decoration and the cross-promotion sign swing from the top edge.
constexpr float kHangTilt = -6.0f;
// Twice the starting tilt: an upright node set to -6 degrees swings to +6 and back, even on both
// sides of the vertical.
constexpr float kSwingDegrees = 12.0f;
constexpr float kSwingSeconds = 2.5f;
constexpr float kSwingRate = 2.0f;
// In units of the sign's own height, so the pivot lies far above the picture. At scale 0.8 the
// sign's upper edge hangs (3.45 - 1) * 0.8 = 1.96 picture heights below the pivot.
constexpr float kSignAnchorY = 3.45f;
constexpr float kSignScale = 0.8f;
constexpr float kHangFadeWait = 1.0f;
constexpr float kHangFadeSeconds = 1.5f;

constexpr float kPlayLabelScale = 1.15f;
constexpr float kPaidScale = 0.65f;
constexpr float kPaidRise = 150.0f;  // on the 320-high grid

// The second title's frames by the frame timer's tick; the cycle starts again at its last tick.
struct TitleFrame {
    int tick;
    const char* frame;
};
constexpr TitleFrame kTitleFrames[] = {{1, "Headline_two_2.png"}, {2, "Headline_two_3.png"}, {3, "Headline_two_4.png"},
                                       {4, "Headline_two_5.png"}, {5, "Headline_two_6.png"}, {6, "Headline_two_1.png"}};
// Ticks 1 to 6 run through the frames, ticks 7 to 50 hold Headline_two_1.png, and tick 50 also
// sets the counter back to 0. The cycle must stay longer than the last tick in the table, or later
// frames would not be reached.
constexpr int kTitleCycle = 50;

// Sparkles: a band under the top edge, narrower while the buttons are held still.
constexpr int kZSparkle = 2;
constexpr float kSparkleInset = 20.0f;
constexpr float kSparkleBandTop = 60.0f;
constexpr int kSparkleBand = 50;
constexpr int kSparkleHeldLift = 20;

// The second title's landing.
constexpr float kSwayDegrees = 16.0f;
constexpr float kSwaySeconds = 1.4f;
// One bob down and up takes 2 * 0.7 = 1.4 seconds, as long as one sway to a side, so the two loops
// stay in step.
constexpr float kBobSeconds = 0.7f;
constexpr float kBob = 3.0f;
constexpr float kFogFirstStep = 1.0f / 30.0f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// For ever: EaseInOut(RotateBy +degrees), then back.
engine::Action* swing(float degrees, float seconds, float rate) {
    // The two turns cancel out, so the node is back at its starting angle after each round and
    // does not creep away over time.
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseInOut::create(engine::RotateBy::create(seconds, degrees), rate),
        engine::EaseInOut::create(engine::RotateBy::create(seconds, -degrees), rate)));
}

void place(engine::Node* node, float x, float y) {
    if (node != nullptr) node->setPosition(x, y);
}

}  // namespace

// --- startMenu: the first start, or the buttons ---

void MenuSceneQX2::startMenu() {
    // On a first start the buttons are not built at all; the comic takes the place of the menu.
    if (!startGems::granted()) {
        grantFirstStart();
        showFirstComic();
        // passTitle is not reached on this path, so the flag is cleared here. Left set, a later
        // touch end would enter startMenu again.
        titleWaiting = false;
        return;
    }
    // passTitle answers true only on the call that ends the waiting, which keeps a second tap from
    // building a second set of buttons.
    if (menuShared::passTitle(titleWaiting, tapToStart, bottomBar)) buildButtons();
}

void MenuSceneQX2::grantFirstStart() { startGems::grantWithBoosts("MenuSceneQX2"); }

// The comic keeps the menu closed to touches: it has no way back to the menu, only on to level 1.
void MenuSceneQX2::showFirstComic() {
    // Depth 25 puts the comic above the buttons and signs at depth 1 and the sparkles at depth 2.
    if (StoryLayer* story = StoryLayer::newStoryLayerWithState(kFirstComic)) addChild(story, kZStory);
    firstComicShown = true;
    if (touchListener != nullptr) touchListener->setEnabled(false);
    // Both menus come into being during buildButtons, so they are null if the comic is shown
    // before it has run.
    if (signMenu != nullptr) signMenu->setEnabled(false);
    if (buttonMenu != nullptr) buttonMenu->setEnabled(false);
    unschedule("AnimationUpdate");
    // startGameScene returns at once while this is false, so the map cannot replace the comic.
    buttonsEnabled = false;
    // The flag is a one-time order: it is cleared along with the call, so showing the comic again
    // does not repeat the reset.
    if (interstitialReset) {
        interstitialReset = false;
        ObjCppInterface::setzeInterAufZero();
    }
    if (tapToStart != nullptr) menuShared::fadeAway(tapToStart);
}

// The order counts: createMainItems sets the pointers that the label, the breathing, the menu
// array and the slides read, and the paid item is animated at the end, after its optional
// creation.
void MenuSceneQX2::buildButtons() {
    addHangingSign();
    createMainItems();
    // The item is hidden and disabled rather than dropped, so the pointer stays valid and the
    // steps below treat it like the others.
    if (facebookItem != nullptr && settings().getInt("chineseVersion") == kChineseVersion) {
        facebookItem->setEnabled(false);
        facebookItem->setVisible(false);
    }
    addPlayLabel();
    for (engine::Node* item : {static_cast<engine::Node*>(playItem), static_cast<engine::Node*>(optionItem),
                               static_cast<engine::Node*>(shareItem), static_cast<engine::Node*>(facebookItem)})
        gameSupport::runOn(item, gameSupport::breathe(1.02f, 0.98f, 0.98f, 1.02f));
    // These values lie around 0.9 instead of 1.0, so this button breathes at a smaller size than
    // the four above.
    gameSupport::runOn(leaderboardItem, gameSupport::breathe(0.92f, 0.88f, 0.88f, 0.92f));

    std::vector<engine::MenuItem*> items;
    // Pictures that gave no item are left out, so the menu array holds no null. The sign and the
    // paid item have menus of their own; disabling buttonMenu does not reach them.
    for (engine::MenuItem* item : {playItem, optionItem, leaderboardItem, facebookItem, shareItem, crossPromoItem})
        if (item != nullptr) items.push_back(item);
    buttonMenu = engine::Menu::createWithArray(items);
    // With the menu at the origin, the items' positions count as the scene's own coordinates. The
    // sign's and the paid item's menus do the same.
    buttonMenu->setPosition(0.0f, 0.0f);
    addChild(buttonMenu, 1);

    if (settings().getBool("Lite")) addPaidItem();
    addFollowUsLabel();
    slideButtonsIn();
    lockButtons(kButtonLockSeconds);
    // Both were built with opacity 0. The wait of 1.0 and the fade of 1.5 seconds end at 2.5
    // seconds, together with the first swing to the side.
    for (engine::Node* hanging : {static_cast<engine::Node*>(hangingDecoration), static_cast<engine::Node*>(signItem)})
        gameSupport::runOn(hanging, gameSupport::fadeAfter(kHangFadeWait, kHangFadeSeconds));
    if (paidItem != nullptr) {
        paidItem->runAction(menuOptions::after(0.05f, engine::Sequence::create(engine::ScaleTo::create(0.7f, 1.1f),
                                                                              engine::ScaleTo::create(0.4f, 1.0f))));
        // Makes up for the start position in addPaidItem: y begins at 35 - sy(150) and rises by
        // sy(150), so the button comes to rest at 35.
        paidItem->runAction(menuOptions::slide(0.05f, 0.45f, 0.0f, sy(kPaidRise), false));
    }
}

// Decoration and sign share the same point on the top edge, tilt and swing, so they move as one
// piece. Change these values for both or they drift apart.
void MenuSceneQX2::addHangingSign() {
    const engine::Vec2 top{sx(55.0f), sy(320.0f)};
    hangingDecoration = gameSupport::pictureSprite("ShopDeko_1.png");
    if (hangingDecoration != nullptr) {
        hangingDecoration->setPosition(top);
        // The anchor in the middle of the upper edge makes the picture turn about its top, as if
        // hung from a nail.
        hangingDecoration->setAnchorPoint({0.5f, 1.0f});
        hangingDecoration->setRotation(hangingDecoration->getRotation() + kHangTilt);
        hangingDecoration->setOpacity(0);
        addChild(hangingDecoration, 1);
        hangingDecoration->runAction(swing(kSwingDegrees, kSwingSeconds, kSwingRate));
    }
    signItem = gameSupport::imageItem("Button_CrossPromo.png", [this](engine::Ref* sender) { pushCrossPromo(sender); });
    if (signItem == nullptr) return;
    signItem->setPressStyle(engine::MenuItem::PressStyle::NormalDark);
    signMenu = engine::Menu::createWithArray({signItem});
    signMenu->setPosition(0.0f, 0.0f);
    addChild(signMenu, 1);
    signItem->setPosition(top);
    // Anchored far above its own picture, the sign turns about the same point as the decoration
    // and travels along a wide arc below it.
    signItem->setAnchorPoint({0.5f, kSignAnchorY});
    signItem->setRotation(signItem->getRotation() + kHangTilt);
    signItem->setOpacity(0);
    signItem->setScale(kSignScale);
    signItem->runAction(swing(kSwingDegrees, kSwingSeconds, kSwingRate));
}

void MenuSceneQX2::createMainItems() {
    // Turns a member handler into an item callback. The callback keeps the bare scene pointer, so
    // the items must not outlive the scene; they are held by a menu that is the scene's child.
    const auto press = [this](void (MenuSceneQX2::*handler)(engine::Ref*)) {
        return [this, handler](engine::Ref* sender) { (this->*handler)(sender); };
    };
    const float w = visibleWidth;
    const float h = visibleHeight;
    optionItem = gameSupport::imageItem("Button_Option.png", press(&MenuSceneQX2::pushOption));
    facebookItem = gameSupport::imageItem("Button_Facebook.png", press(&MenuSceneQX2::pushFacebook));
    crossPromoItem = gameSupport::imageItem("Button_CrossPromo.png", press(&MenuSceneQX2::pushCrossPromo));
    leaderboardItem = gameSupport::imageItem("Button_Leaderboards.png", press(&MenuSceneQX2::pushGameCenter));
    if (leaderboardItem != nullptr) leaderboardItem->setPressStyle(engine::MenuItem::PressStyle::NormalDark);
    shareItem = gameSupport::imageItem("share-Android.png", press(&MenuSceneQX2::pushTwitter));
    playItem = gameSupport::imageItem("Button_Play.png", press(&MenuSceneQX2::pushPlay));
    // Built one screen below or to the left; the slide-ins bring them in.
    place(optionItem, 32.0f + marginX, 32.0f - h);
    // The offset by h is taken back by the slide: y starts at 30 - h, moves up by h and ends at
    // 30. The left-hand items work the same way with w: -w / 2 + w = w / 2, the middle of the
    // screen.
    place(facebookItem, w - 68.0f - marginX, 30.0f - h);
    // Even after its slide this item stays out of sight: with h = 320 it ends at -1294 + 320 =
    // -974. The cross-promotion button that the player sees is signItem.
    place(crossPromoItem, 362.0f, -1294.0f);
    place(leaderboardItem, -w / 2.0f, h / 2.0f - 40.0f);
    place(shareItem, w - 30.0f - marginX, 30.0f - h);
    place(playItem, -w / 2.0f, h / 2.0f + 16.0f);
}

void MenuSceneQX2::addPlayLabel() {
    if (playItem == nullptr) return;
    playLabel = gameSupport::pictureSprite(menuOptions::languagePicture("Play"));
    if (playLabel == nullptr) return;
    const engine::Size size = playItem->getContentSize();
    // A child's position counts from the lower left corner of its parent, so half the size centres
    // the label, here one unit lower.
    playLabel->setPosition(size.width / 2.0f, size.height / 2.0f - 1.0f);
    playLabel->setScale(kPlayLabelScale);
    // As a child of the button, the label slides and breathes with it and needs no actions of its
    // own.
    playItem->addChild(playLabel, 0);
}

void MenuSceneQX2::addPaidItem() {
    paidItem = gameSupport::imageItem(menuOptions::languagePicture("Button_Appstore"),
                                      [this](engine::Ref* sender) { pushPaid(sender); });
    if (paidItem == nullptr) return;
    paidMenu = engine::Menu::createWithArray({paidItem});
    paidMenu->setPosition(0.0f, 0.0f);
    addChild(paidMenu, 1);
    // Starts below its resting place by the same kPaidRise that buildButtons later slides it up;
    // the two must be changed together.
    paidItem->setPosition(sx(240.0f), 35.0f - sy(kPaidRise));
    paidItem->setScale(kPaidScale);
    paidItem->runAction(gameSupport::breathe(1.02f, 0.98f, 0.98f, 1.02f));
    paidItem->setVisible(false);
}

void MenuSceneQX2::addFollowUsLabel() {
    followUsLabel = gameSupport::pictureSprite(menuOptions::languagePicture("followUs"));
    if (followUsLabel == nullptr) return;
    // Midway between the facebook item at 68 and the share item at 30 from the right margin: (68 +
    // 30) / 2 = 49.
    followUsLabel->setPosition(visibleWidth - 49.0f - marginX, 62.0f);
    followUsLabel->setOpacity(0);
    addChild(followUsLabel, 1);
    followUsLabel->runAction(menuOptions::followUsLoop());
}

void MenuSceneQX2::slideButtonsIn() {
    const float w = visibleWidth;
    const float h = visibleHeight;
    // The table copies the item pointers, so it must be built after createMainItems. Each distance
    // is the whole screen size that the start position was shifted by. The play button arrives
    // first, after 0.45 seconds, and the share button last, after 0.25 + 0.6 = 0.85.
    const struct {
        engine::Node* item;
        float delay;
        float seconds;
        engine::Vec2 by;
    } slides[] = {{optionItem, 0.0f, 0.6f, {0.0f, h}},      {facebookItem, 0.2f, 0.6f, {0.0f, h}},
                  {crossPromoItem, 0.15f, 0.6f, {0.0f, h}}, {leaderboardItem, 0.05f, 0.45f, {w, 0.0f}},
                  {shareItem, 0.25f, 0.6f, {0.0f, h}},      {playItem, 0.0f, 0.45f, {w, 0.0f}}};
    for (const auto& row : slides)
        gameSupport::runOn(row.item, menuOptions::slide(row.delay, row.seconds, row.by.x, row.by.y, false));
}

// --- the headline ---

void MenuSceneQX2::AnimationUpdate() {
    if (secondTitle == nullptr) return;
    // The tick count is kept in the node's tag, so other code must not use the tag of secondTitle
    // for anything else.
    const int tick = secondTitle->getTag() + 1;
    secondTitle->setTag(tick);
    for (const TitleFrame& row : kTitleFrames)
        if (row.tick == tick) gameSupport::showPicture(secondTitle, row.frame);
    if (tick >= kTitleCycle) secondTitle->setTag(0);
}

// The band's width is guarded: a screen narrower than its insets still gets its sparkles at the
// left inset, never a modulo by zero or less.
void MenuSceneQX2::HeadAnimation() {
    // One to three sparkles for each call.
    const int count = static_cast<int>(engine::random() % 3) + 1;
    for (int n = 0; n < count; ++n) {
        const int lift = buttonMenu != nullptr && !buttonMenu->isEnabled() ? kSparkleHeldLift : 0;
        const int width = std::max(1, static_cast<int>(visibleWidth - 2.0f * kSparkleInset - 2.0f * marginX));
        // With a width of 480 and no margin the range is 440 wide, so x falls between 20 and 459.
        const auto x = kSparkleInset + marginX + static_cast<float>(engine::random() % width);
        // The lift raises the lower edge and shortens the band by the same amount, so the upper
        // limit stays. Free buttons give height - 60 to height - 11, held buttons height - 40 to
        // height - 11.
        const auto y = visibleHeight - kSparkleBandTop + static_cast<float>(lift) +
                       static_cast<float>(engine::random() % (kSparkleBand - lift));
        if (menuShared::addSparkle(this, tileSize, {x, y}, kZSparkle) == nullptr) return;
    }
}

void MenuSceneQX2::animateHead(engine::Node* node) { gameSupport::detach(node); }

void MenuSceneQX2::HeadTwoEffekt() {
    if (secondTitle != nullptr) {
        secondTitle->runAction(swing(kSwayDegrees, kSwaySeconds, 1.0f));
        secondTitle->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseInOut::create(engine::MoveBy::create(kBobSeconds, {0.0f, -kBob}), 2.0f),
            engine::EaseInOut::create(engine::MoveBy::create(kBobSeconds, {0.0f, kBob}), 2.0f))));
    }
    // The sound and the fog do not depend on the second title; they come even when it is null.
    gameSupport::playEffect("2FallsDown");
    menuShared::addFogPuffs(headline, tileSize, {1.0f, 1.0f}, kFogFirstStep,
                            [this](engine::Node* puff) { AnimationFog(puff); });
}

// Hands itself on as the next step, so each puff keeps calling back here until stepFogPuff takes
// it away.
void MenuSceneQX2::AnimationFog(engine::Node* puff) {
    menuShared::stepFogPuff(puff, tileSize, [this](engine::Node* next) { AnimationFog(next); });
}

// --- leaving ---

void MenuSceneQX2::startGameScene() {
    // Together with the assignment at the end, this lets the scene be left only once: a second
    // press during the fade finds buttonsEnabled false.
    if (!buttonsEnabled) return;
    // Stops the scene's timers, so no title frame or sparkle callback fires while the fade is
    // running.
    unscheduleAllCallbacks();
    if (touchListener != nullptr) touchListener->setEnabled(false);
    LivePointer<MenuSceneQX2>::clearIfMine(this);
    if (buttonMenu != nullptr) buttonMenu->setEnabled(false);
    if (signMenu != nullptr) signMenu->setEnabled(false);
    if (engine::Scene* map = screenRouting::worldMapScene())
        engine::Director::getInstance().replaceScene(engine::TransitionFade::create(kLeaveFadeSeconds, map));
    buttonsEnabled = false;
}

void MenuSceneQX2::backFromCloseAppPopUp(bool quit) {
    // The popup goes in by address, so answerQuit works on the scene's own pointer and not on a
    // copy.
    menuShared::answerQuit(quit, {&quitPopup, touchListener, keyListener, buttonMenu});
}

// --- touches and the per-frame step ---

bool MenuSceneQX2::consentPending() const { return consentBackdrop != nullptr || !privacyConsent::given(); }

void MenuSceneQX2::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    // With several fingers at once, the position of the last one in the list is kept.
    for (const engine::Touch* touch : touches) {
        fingerDown = true;
        fingerPosition = touch->getLocation();
    }
}

void MenuSceneQX2::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    // Dragging has an effect only while the credits are open and their text exists.
    if (!aboutOpen || creditsText == nullptr) return;
    creditsScroll::follow(creditsContainer, touches, fingerPosition, visibleHeight);
}

void MenuSceneQX2::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)touches;
    (void)event;
    // Without this check, the tap that answers the consent question could also start the menu
    // behind it.
    if (consentPending()) return;
    // startMenu clears titleWaiting on both of its paths, so the click sound and the start happen
    // once.
    if (titleWaiting) {
        gameSupport::playEffect("Button");
        startMenu();
    }
    // Lets update carry on with the drift as soon as a finger is lifted from the credits.
    if (aboutOpen && creditsText != nullptr) fingerDown = false;
}

void MenuSceneQX2::update(float dt) {
    (void)dt;  // the drift is counted per frame
    // A finger on the screen halts the drift, so it does not pull against the dragging in
    // onTouchesMoved.
    if (!aboutOpen || creditsText == nullptr || fingerDown) return;
    creditsScroll::drift(creditsContainer, visibleHeight);
}

// The main screen quits at once, as the main menu does: nothing here opens the quit confirmation.
void MenuSceneQX2::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    (void)event;
    if (key != engine::KeyCode::Back) return;
    // The open panels are closed one level at a time, through handlers that are called without a
    // sender. In any state not listed, the key does nothing.
    switch (menuState) {
        case kMain:
        case kMainAfterOptions:
            gameSupport::playEffect("Button");
            menuState = kMain;
            ObjCppInterface::exitApp();
            break;
        case kOptionsOpen: pushBack4(nullptr); break;
        case kCreditsOpen: pushBack3(nullptr); break;
        default: break;
    }
}
