/*
 * Handles the buttons of this menu: the main row, the consent popup, the options panel and the
 * credits panel. The two panels are built at their first opening, then kept and moved on and off
 * screen by relative slides, so each opening has to be undone by its own back handler.
 * buttonsEnabled is the shared lock: the handlers that open or close a panel return early while it
 * is false and lock the buttons again as their slides start. menuState is updated at each of these
 * changes.
 */
#include "menu/MenuSceneQX2.h"

#include "app/GameApplication.h"
#include "app/GameServiceConfig.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "menu/OptionsPanel.h"
#include "menu/creditsScroll.h"
#include "menu/privacyConsent.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

using objcppwrapper::ObjCppInterface;

constexpr const char* kPaidPackage = "at.qor.pimvale2";  // the earlier product's store page
constexpr int kAchievementSocial = 6;
constexpr int kAchievementShare = 7;
constexpr int kAchievementCredits = 8;
constexpr int kAchievementDone = 100;

constexpr float kMusicVolume = 0.3f;
// A lock should last until the next button to be pressed has arrived. When the options open,
// backItem lands after 0.15 + 0.6 = 0.75 seconds, within the 0.8 here; when they close,
// crossPromoItem lands after 0.3 + 0.6 = 0.9. Longer slides need longer locks.
constexpr float kLockAfterOpening = 0.8f;
constexpr float kLockAfterOptionsClosed = 0.9f;
constexpr float kLockAfterCreditsClosed = 1.0f;

constexpr float kSlideSeconds = 0.45f;
constexpr float kDropSeconds = 0.6f;
// Used for more than the resting scale of privacyItem: it also weighs marginY in that item's
// position and is the scale paidItem shrinks to when the credits open.
constexpr float kPrivacyRest = 0.65f;
constexpr float kPrivacyRise = 120.0f;  // on the 320-high grid
constexpr float kCreditsSlide = 90.0f;  // on the 320-high grid
constexpr float kBandSlide = 90.0f;     // design units
constexpr int kHalfShown = 100;

// The order in depth makes the credits work: the dimmer lies under the container, the black bands
// lie over it so that the texts pass behind them, and the heading lies above the bands.
constexpr int kZOptions = 2;
constexpr int kZDimmer = 2;
constexpr int kZContainer = 3;
constexpr int kZBands = 4;
constexpr int kZCreditsHead = 5;
constexpr int kDimmed = 120;

// The credits figures' loops.
constexpr creditsScroll::Loop kRun{"Pim_Run_%04d.png", 8, 0.1f};
constexpr creditsScroll::Loop kStand{"Pim_Idle_%04d.png", 3, 0.2f};
constexpr creditsScroll::Loop kBeetle{"Beetle_%04d.png", 8, 0.2f};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// One move of a panel change: the node moves by `by` in `seconds` after `delay`.
struct Slide {
    engine::Node* node;
    float delay;
    float seconds;
    engine::Vec2 by;
};
// The amounts are relative and no end position is stored. Opening and closing must therefore use
// exactly opposite amounts for a node, or it ends a little further off with each round.
void slideAll(std::initializer_list<Slide> slides) {
    for (const Slide& row : slides)
        gameSupport::runOn(row.node, menuOptions::slide(row.delay, row.seconds, row.by.x, row.by.y, false));
}

/// FadeTo half shown and back, after `delay`.
engine::FiniteTimeAction* blink(float delay) {
    return menuOptions::after(delay, engine::Sequence::create(engine::FadeTo::create(0.3f, kHalfShown),
                                                              engine::FadeTo::create(0.3f, 255)));
}

/// ScaleTo 1.1 and back to 1 after `delay`, the way back taking `back` seconds.
engine::FiniteTimeAction* popUp(float delay, float out, float back) {
    return menuOptions::after(delay, engine::Sequence::create(engine::ScaleTo::create(out, 1.1f),
                                                              engine::ScaleTo::create(back, 1.0f)));
}

engine::LayerColor* blackLayer(float width, float height) {
    return engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, width, height);
}

// The position is in the parent's coordinates. A missing parent or child is skipped, so one absent
// picture does not stop the rest of a panel from being built.
void addAt(engine::Node* parent, engine::Node* child, engine::Vec2 at, int z) {
    if (parent == nullptr || child == nullptr) return;
    child->setPosition(at);
    parent->addChild(child, z);
}

}  // namespace

void MenuSceneQX2::lockButtons(float seconds) {
    // The button menu carries the lock when there is one, otherwise the scene itself does. The
    // flag is passed by address, so the helper works on the same buttonsEnabled that the handlers
    // test.
    engine::Node* holder = buttonMenu != nullptr ? static_cast<engine::Node*>(buttonMenu) : this;
    menuOptions::lockButtons(holder, &buttonsEnabled, seconds);
}

void MenuSceneQX2::enableTouch() { buttonsEnabled = true; }

void MenuSceneQX2::effektLanguage(engine::Node* node) { menuOptions::rock(node); }

// --- the main buttons ---

void MenuSceneQX2::pushPlay(engine::Ref* sender) {
    (void)sender;
    startGameScene();
}

void MenuSceneQX2::pushGameCenter(engine::Ref* sender) {
    (void)sender;
    if (buttonsEnabled) ObjCppInterface::openLeaderboard();
}

void MenuSceneQX2::pushCrossPromo(engine::Ref* sender) {
    (void)sender;
    if (!buttonsEnabled) return;
    gameSupport::playEffect("Button");
    ObjCppInterface::openCrossApp(std::string(GameServiceConfig::kCrossPromotionPackage));
}

void MenuSceneQX2::pushFacebook(engine::Ref* sender) {
    (void)sender;
    if (!buttonsEnabled) return;
    gameSupport::playEffect("Button");
    // The achievement is set to its full 100 on the press itself, before the page opens, so it
    // does not depend on what the player does there.
    ObjCppInterface::setAchievement(kAchievementSocial, kAchievementDone);
    ObjCppInterface::openFacebook();
}

void MenuSceneQX2::pushTwitter(engine::Ref* sender) {
    (void)sender;
    if (!buttonsEnabled) return;
    gameSupport::playEffect("Button");
    ObjCppInterface::setAchievement(kAchievementShare, kAchievementDone);
    ObjCppInterface::shareScreenToFacebook(0, nullptr);
}

void MenuSceneQX2::pushPaid(engine::Ref* sender) {
    (void)sender;
    if (buttonsEnabled) ObjCppInterface::openCrossApp(kPaidPackage);
}

// A press here changes nothing. It is the fourth handler given to the consent popup, which stays
// up until pushAccept.
void MenuSceneQX2::pushClosePopupBig(engine::Ref* sender) { (void)sender; }

// --- the consent popup ---

// Due while the consent is not exactly "true", whatever "gdprPopup" holds, as on the main menu.
void MenuSceneQX2::createGDPRPopup() {
    // A backdrop that is still set means the popup is already up, so repeated calls do not stack a
    // second one.
    if (consentBackdrop != nullptr || privacyConsent::given()) return;
    // Holds back the buttons behind the popup. The popup's own handlers do not test this flag,
    // which is why they still answer; pushAccept sets it again.
    buttonsEnabled = false;
    // Turns a member function into a button callback. The callback keeps a plain pointer to this
    // scene, so the buttons must not outlive it.
    const auto press = [this](void (MenuSceneQX2::*handler)(engine::Ref*)) {
        return [this, handler](engine::Ref* sender) { (this->*handler)(sender); };
    };
    const privacyConsent::Popup popup = privacyConsent::buildPopup(
        *this, {visibleWidth / 2.0f, visibleHeight / 2.0f + marginY},
        {{0.0f, -94.0f}, {-68.0f, -57.0f}, {72.5f, -57.0f}},
        {press(&MenuSceneQX2::pushAccept), press(&MenuSceneQX2::pushPrivacy), press(&MenuSceneQX2::pushTerms),
         press(&MenuSceneQX2::pushClosePopupBig)});
    consentBackdrop = popup.backdrop;
    consentPanel = popup.panel;
    acceptItem = popup.accept;
}

void MenuSceneQX2::pushAccept(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    // Only the three pointers needed later are kept as members, so the Popup is put together again
    // from them here.
    privacyConsent::Popup popup;
    popup.backdrop = consentBackdrop;
    popup.panel = consentPanel;
    popup.accept = acceptItem;
    // Once the callback has run, the members no longer point at the popup's nodes, and
    // createGDPRPopup depends on the stored consent alone.
    privacyConsent::accept(popup, [this] {
        consentBackdrop = nullptr;
        consentPanel = nullptr;
        acceptItem = nullptr;
    });
    interstitialReset = true;
    // While the first comic is up the listener stays off, so that touches meant for the comic do
    // not reach the menu.
    if (touchListener != nullptr && !firstComicShown) touchListener->setEnabled(true);
    buttonsEnabled = true;
}

void MenuSceneQX2::pushPrivacy(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    ObjCppInterface::openUrlLink(std::string(GameServiceConfig::privacyPolicyLink()));
}

void MenuSceneQX2::pushTerms(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    ObjCppInterface::openUrlLink(std::string(GameServiceConfig::termsOfUseLink()));
}

// --- the options panel ---

void MenuSceneQX2::pushOption(engine::Ref* sender) {
    (void)sender;
    if (!buttonsEnabled) return;
    gameSupport::playEffect("GearButton");
    menuState = kOptionsOpen;
    // Built on the first press only. Later openings reuse the same items, which pushBack4 has
    // moved back to where placeOptions put them.
    if (optionsMenu == nullptr) buildOptions();
    gameSupport::playEffect("Button");

    const float w = visibleWidth;
    const float h = visibleHeight;
    // The main buttons leave to the left while the panel's items, waiting one screen width to the
    // right, move in by the same amount. Each of these rows has its reverse in pushBack4.
    slideAll({{playItem, 0.0f, kSlideSeconds, {-w, 0.0f}},
              {leaderboardItem, 0.05f, kSlideSeconds, {-w, 0.0f}},
              {crossPromoItem, 0.25f, kDropSeconds, {0.0f, -h}}});
    gameSupport::runOn(hangingDecoration, blink(0.0f));
    gameSupport::runOn(signItem, blink(0.0f));
    if (optionItem != nullptr) {
        optionItem->runAction(engine::FadeOut::create(0.5f));
        // A full turn ends at the angle it began with, so pushBack4 has to restore only scale and
        // opacity.
        optionItem->runAction(engine::RotateBy::create(0.5f, 360.0f));
        optionItem->setEnabled(false);
    }
    menuOptions::fadeAwayUnlessHidden(followUsLabel);

    slideAll({{soundItem, 0.1f, kSlideSeconds, {-w, 0.0f}},
              {musicItem, 0.1f, kSlideSeconds, {-w, 0.0f}},
              {languageItem, 0.15f, kSlideSeconds, {-w, 0.0f}},
              {creditsItem, 0.2f, kSlideSeconds, {-w, 0.0f}},
              {cloudItem, 0.15f, kSlideSeconds, {-w, 0.0f}},
              {backItem, 0.15f, kDropSeconds, {0.0f, h}}});
    // Scale and rise run side by side: the button grows from 0.65 past 1.1 to 1 while it climbs
    // into view.
    gameSupport::runOn(privacyItem, popUp(0.05f, 0.7f, 0.4f));
    gameSupport::runOn(privacyItem, menuOptions::slide(0.05f, kDropSeconds, 0.0f, sy(kPrivacyRise)));
    lockButtons(kLockAfterOpening);
}

void MenuSceneQX2::buildOptions() {
    const auto press = [this](void (MenuSceneQX2::*handler)(engine::Ref*)) {
        return [this, handler](engine::Ref* sender) { (this->*handler)(sender); };
    };
    privacyItem = gameSupport::imageItem("PrivacyButton.png", press(&MenuSceneQX2::pushPrivacy));
    creditsItem = gameSupport::imageItem("ButtonBackground.png", press(&MenuSceneQX2::pushAbout));
    languageItem = gameSupport::imageItem("ButtonBackground.png", press(&MenuSceneQX2::pushLanguage));

    // The stored switch is copied into the application object as well, so both agree from the
    // moment the panel exists. pushSound keeps the two in step afterwards.
    soundOn = settings().getBool("Sound");
    if (GameApplication* app = GameApplication::sharedInstance()) app->soundOn = soundOn ? 1 : 0;
    soundItem = gameSupport::imageItem(soundOn ? "Button_SoundOn.png" : "Button_SoundOff.png",
                                       press(&MenuSceneQX2::pushSound));
    musicOn = settings().getBool("Music");
    // Music that is switched off gets volume 0 here and is not stopped. The sound to set is found
    // by the id stored under "BackgroundVariable".
    engine::AudioEngine::shared().setVolume(settings().getInt("BackgroundVariable"), musicOn ? kMusicVolume : 0.0f);
    musicItem = gameSupport::imageItem(musicOn ? "Button_MusicOn.png" : "Button_MusicOff.png",
                                       press(&MenuSceneQX2::pushMusic));
    cloudItem = gameSupport::imageItem(menuOptions::cloudShownOn() ? "iCloudEnabled.png" : "iCloudDisabled.png",
                                       press(&MenuSceneQX2::pushiCloud));

    languageLabel = gameSupport::pictureSprite(menuOptions::languagePicture("Button_Language"));
    languageHead = gameSupport::pictureSprite(menuOptions::languagePicture("Head_Language"));
    creditsItemHead = gameSupport::pictureSprite(menuOptions::languagePicture("Head_About"));
    if (languageItem != nullptr) {
        const engine::Size size = languageItem->getContentSize();
        // Both pictures are children of the button and placed from its centre, 65 to the right and
        // 30 to the left, so they slide along with it and need no rows of their own.
        addAt(languageItem, languageLabel, {size.width / 2.0f + 65.0f, size.height / 2.0f}, 0);
        addAt(languageItem, languageHead, {size.width / 2.0f - 30.0f, size.height / 2.0f}, 0);
    }
    if (creditsItem != nullptr) {
        const engine::Size size = creditsItem->getContentSize();
        addAt(creditsItem, creditsItemHead, {size.width / 2.0f, size.height / 2.0f}, 0);
    }
    backItem = gameSupport::imageItem("Button_Back.png", press(&MenuSceneQX2::pushBack4));

    std::vector<engine::MenuItem*> items;
    // Items whose picture could not be made are left out, so the menu receives no null entries.
    for (engine::MenuItem* item : {soundItem, musicItem, creditsItem, languageItem, backItem, cloudItem, privacyItem})
        if (item != nullptr) items.push_back(item);
    optionsMenu = engine::Menu::createWithArray(items);
    // With the menu at the origin, placeOptions can give the items positions in the scene's own
    // coordinates.
    optionsMenu->setPosition(0.0f, 0.0f);
    addChild(optionsMenu, kZOptions);
    placeOptions();
    for (engine::Node* item : std::initializer_list<engine::Node*>{soundItem, musicItem, languageItem, creditsItem,
                                                                    cloudItem, backItem})
        menuOptions::breatheButton(item);
}

// Puts the items at their waiting places outside the screen, which are the final places shifted by
// the slide in pushOption. With a width of 480, soundItem starts at 240 - 61 + 480 = 659 and ends
// at 179. With a height of 320, backItem starts at 32 - 320 = -288 and ends at 32. Changing a
// place here moves the final one equally.
void MenuSceneQX2::placeOptions() {
    const float w = visibleWidth;
    const float h = visibleHeight;
    const auto place = [](engine::Node* node, float x, float y) {
        if (node != nullptr) node->setPosition(x, y);
    };
    place(privacyItem, w / 2.0f, kPrivacyRest * marginY - 90.0f);
    if (privacyItem != nullptr) privacyItem->setScale(kPrivacyRest);
    place(soundItem, w / 2.0f - 61.0f + w, h / 2.0f + 50.0f);
    place(musicItem, w / 2.0f + 61.0f + w, h / 2.0f + 50.0f);
    place(languageItem, w / 2.0f + w, h / 2.0f - 3.0f);
    place(creditsItem, w / 2.0f + w, h / 2.0f - 56.0f);
    place(backItem, 32.0f + sx(marginX), 32.0f - h);
    place(cloudItem, 413.0f + w, sy(142.0f));
    // The cloud button is hidden, yet it takes part in every slide of the panel, so its position
    // stays in step with the others.
    gameSupport::setVisible(cloudItem, false);
}

void MenuSceneQX2::pushBack4(engine::Ref* sender) {
    (void)sender;
    if (!buttonsEnabled) return;
    gameSupport::playEffect("BackButtonClick");
    menuState = kMainAfterOptions;
    if (optionItem != nullptr) {
        optionItem->setEnabled(true);
        // The gear faded out at full size, so it is made small while still invisible and then
        // grows and fades in together, starting after 0.25 seconds.
        optionItem->setScale(0.3f);
        optionItem->runAction(popUp(0.25f, 0.4f, 0.15f));
        optionItem->runAction(menuOptions::after(0.25f, engine::FadeIn::create(0.5f)));
    }
    const float w = visibleWidth;
    const float h = visibleHeight;
    slideAll({{playItem, 0.15f, kSlideSeconds, {w, 0.0f}},
              {leaderboardItem, 0.2f, kSlideSeconds, {w, 0.0f}},
              {crossPromoItem, 0.3f, kDropSeconds, {0.0f, h}}});
    gameSupport::runOn(hangingDecoration, blink(0.3f));
    gameSupport::runOn(signItem, blink(0.3f));
    gameSupport::runOn(followUsLabel, menuOptions::followUsLoop());

    // These are the exact opposites of the amounts in pushOption and bring the items back to their
    // waiting places for the next opening.
    slideAll({{soundItem, 0.0f, kSlideSeconds, {w, 0.0f}},
              {musicItem, 0.0f, kSlideSeconds, {w, 0.0f}},
              {languageItem, 0.05f, kSlideSeconds, {w, 0.0f}},
              {creditsItem, 0.1f, kSlideSeconds, {w, 0.0f}},
              {cloudItem, 0.05f, kSlideSeconds, {w, 0.0f}},
              {backItem, 0.05f, kDropSeconds, {0.0f, -h}}});
    gameSupport::runOn(privacyItem, menuOptions::after(0.05f, engine::ScaleTo::create(0.7f, kPrivacyRest)));
    gameSupport::runOn(privacyItem, menuOptions::slide(0.05f, kSlideSeconds, 0.0f, -sy(kPrivacyRise)));
    if (buttonMenu != nullptr) buttonMenu->setEnabled(true);
    lockButtons(kLockAfterOptionsClosed);
}

// --- the switches: they act whether the buttons are locked or not ---

void MenuSceneQX2::pushSound(engine::Ref* sender) {
    (void)sender;
    // The click is played before the flip, while the application object still holds the old state.
    gameSupport::playEffect("Button");
    soundOn = !soundOn;
    if (GameApplication* app = GameApplication::sharedInstance()) app->soundOn = soundOn ? 1 : 0;
    settings().setBool("Sound", soundOn);
    gameSupport::setItemPicture(soundItem, soundOn ? "Button_SoundOn.png" : "Button_SoundOff.png");
}

void MenuSceneQX2::pushMusic(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    // The helper returns the new state, and the picture follows that value instead of a flip made
    // here.
    musicOn = menuOptions::toggleMusic(musicOn, kMusicVolume);
    gameSupport::setItemPicture(musicItem, musicOn ? "Button_MusicOn.png" : "Button_MusicOff.png");
}

void MenuSceneQX2::pushiCloud(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    const bool on = menuOptions::toggleCloud();
    gameSupport::setItemPicture(cloudItem, on ? "iCloudEnabled.png" : "iCloudDisabled.png");
}

void MenuSceneQX2::pushLanguage(engine::Ref* sender) {
    (void)sender;
    // The language has to change first, because showLanguagePictures then asks for each picture
    // name anew.
    menuOptions::cycleLanguage();
    showLanguagePictures();
}

void MenuSceneQX2::showLanguagePictures() {
    using menuOptions::languagePicture;
    gameSupport::showPicture(followUsLabel, languagePicture("followUs"));
    gameSupport::showPicture(creditsHead, languagePicture("Head_About"));
    gameSupport::showPicture(playLabel, languagePicture("Play"));
    // The three pictures inside are made together in buildOptions, so testing languageLabel tells
    // whether the panel exists. Before that there is nothing to exchange, and buildOptions asks
    // for the current names itself.
    if (languageLabel != nullptr) {
        gameSupport::showPicture(languageLabel, languagePicture("Button_Language"));
        gameSupport::showPicture(languageHead, languagePicture("Head_Language"));
        gameSupport::showPicture(creditsItemHead, languagePicture("Head_About"));
    }
    gameSupport::showPicture(creditsText, languagePicture("About"));
    if (paidItem != nullptr) gameSupport::setItemPicture(paidItem, languagePicture("Button_Appstore"));
}

// --- the credits panel ---

std::vector<engine::Sprite*> MenuSceneQX2::creditsPictures() const {
    std::vector<engine::Sprite*> pictures;
    for (engine::Sprite* picture : {creditsHeader, creditsText, heroRunning, heroStanding, beetle, scrollDecoration,
                                    engineLogo, studioLogo})
        if (picture != nullptr) pictures.push_back(picture);
    return pictures;
}

void MenuSceneQX2::pushAbout(engine::Ref* sender) {
    (void)sender;
    if (!buttonsEnabled) return;
    gameSupport::playEffect("Button");
    menuState = kCreditsOpen;
    // These menus stay off until pushBack3. The sign only fades and does not move away, so its
    // menu would otherwise still take presses while it is invisible.
    if (buttonMenu != nullptr) buttonMenu->setEnabled(false);
    if (signMenu != nullptr) signMenu->setEnabled(false);
    ObjCppInterface::setAchievement(kAchievementCredits, kAchievementDone);
    if (creditsBackMenu == nullptr) buildCredits();

    const float w = visibleWidth;
    const float h = visibleHeight;
    // The options panel leaves as in pushBack4, but the main buttons are not called back: the
    // credits lie on top of the options, and pushBack3 returns there.
    slideAll({{soundItem, 0.0f, kSlideSeconds, {w, 0.0f}},
              {musicItem, 0.0f, kSlideSeconds, {w, 0.0f}},
              {cloudItem, 0.05f, kSlideSeconds, {w, 0.0f}},
              {languageItem, 0.05f, kSlideSeconds, {w, 0.0f}},
              {creditsItem, 0.1f, kSlideSeconds, {w, 0.0f}},
              {backItem, 0.05f, kDropSeconds, {0.0f, -h}}});
    gameSupport::runOn(hangingDecoration, engine::FadeOut::create(0.5f));
    gameSupport::runOn(signItem, engine::FadeOut::create(0.5f));
    menuOptions::fadeAwayUnlessHidden(followUsLabel);
    if (paidItem != nullptr) {
        paidItem->runAction(engine::ScaleTo::create(0.5f, kPrivacyRest));
        paidItem->runAction(engine::FadeOut::create(0.5f));
    }

    // These slides bring the credits' frame in from above and below. creditsBackItem was built at
    // 30 - sy(90), so its rise of sy(90) leaves it at 30.
    slideAll({{creditsBackItem, 0.4f, kSlideSeconds, {0.0f, sy(kCreditsSlide)}},
              {creditsHead, 0.4f, kSlideSeconds, {0.0f, -sy(kCreditsSlide)}},
              {topBar, 0.25f, kSlideSeconds, {0.0f, -kBandSlide}},
              {bottomBarCredits, 0.25f, kSlideSeconds, {0.0f, kBandSlide}}});
    for (engine::Sprite* picture : creditsPictures()) picture->runAction(gameSupport::fadeAfter(0.7f, 0.8f));
    gameSupport::runOn(dimmer, gameSupport::fadeAfter(0.25f, kSlideSeconds, kDimmed));
    lockButtons(kLockAfterOpening);
    creditsScroll::animateForever(heroRunning, kRun);
    creditsScroll::animateForever(heroStanding, kStand);
    creditsScroll::animateForever(beetle, kBeetle);
    // Resets positions and opacity after the actions above were started. This works because those
    // actions begin with a delay: the heading waits 0.4 seconds and the pictures 0.7, so both
    // start from the reset values.
    placeCredits();

    aboutOpen = true;
    scheduleUpdate();
    // Cleared at each opening, so that a touch left over from an earlier visit does not carry on.
    fingerDown = false;
    if (privacyItem != nullptr) {
        // privacyItem belongs to the options menu, which stays enabled, and it only fades where it
        // stands. Without this it could still be pressed while invisible.
        privacyItem->setEnabled(false);
        privacyItem->runAction(engine::ScaleTo::create(0.5f, kPrivacyRest));
        privacyItem->runAction(engine::FadeOut::create(0.5f));
    }
}

void MenuSceneQX2::buildCredits() {
    const float w = visibleWidth;
    const float h = visibleHeight;
    creditsHead = gameSupport::pictureSprite(menuOptions::languagePicture("Head_About"));
    if (creditsHead != nullptr) addChild(creditsHead, kZCreditsHead);
    creditsText = gameSupport::pictureSprite(menuOptions::languagePicture("About"));
    creditsHeader = gameSupport::pictureSprite("About_HeadAll.png");

    topBar = blackLayer(w, sy(100.0f));
    bottomBarCredits = blackLayer(w, sy(100.0f));
    dimmer = blackLayer(w, h);
    // The bands start partly or wholly outside and later move in by 90. With a height of 320 and
    // sy(100) equal to 100, the top band goes from 340 to 250 and the bottom one from -120 to -30,
    // so each shows 70 at its edge.
    addAt(this, topBar, {0.0f, h - sy(100.0f) + 120.0f}, kZBands);
    addAt(this, bottomBarCredits, {0.0f, -120.0f}, kZBands);
    if (dimmer != nullptr) dimmer->setOpacity(0);
    addAt(this, dimmer, {0.0f, 0.0f}, kZDimmer);

    creditsBackItem = gameSupport::imageItem("Button_Back.png", [this](engine::Ref* sender) { pushBack3(sender); });
    creditsBackMenu = engine::Menu::create();
    if (creditsBackItem != nullptr) {
        creditsBackMenu->addChild(creditsBackItem);
        creditsBackItem->setPosition(30.0f + sx(marginX), 30.0f - sy(kCreditsSlide));
        menuOptions::breatheButton(creditsBackItem);
    }
    addAt(this, creditsBackMenu, {0.0f, 0.0f}, kZBands);

    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // The sheets are added before the pictures are made, so that frames in them can be found by
    // name, here and later in the loops.
    frames.addSpriteFramesWithFile("Pim_costume_1.plist");
    frames.addSpriteFramesWithFile("QX3_Enemies.plist");
    creditsContainer = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, w, h);
    addAt(this, creditsContainer, {0.0f, 0.0f}, kZContainer);
    heroRunning = gameSupport::pictureSprite("Pim_Run_0001.png");
    heroStanding = gameSupport::pictureSprite("Pim_Idle_0001.png");
    scrollDecoration = gameSupport::pictureSprite("scrollDeko.png");
    beetle = gameSupport::pictureSprite("Beetle_0001.png");
    engineLogo = gameSupport::pictureSprite("vexelIconNew.png");
    studioLogo = gameSupport::pictureSprite("IconNew.png");
    for (auto [picture, scale] : {std::pair{creditsHeader, 1.2f}, std::pair{creditsText, 1.2f},
                                  std::pair{engineLogo, 0.5f}, std::pair{studioLogo, 0.5f}})
        if (picture != nullptr) picture->setScale(scale);
    // This has to follow the creation of the pictures, since creditsPictures returns only those
    // that exist at the time of the call.
    if (creditsContainer != nullptr)
        for (engine::Sprite* picture : creditsPictures()) creditsContainer->addChild(picture, 0);
}

// Runs at each opening, so the credits start again from the top however far the container was
// moved last time.
void MenuSceneQX2::placeCredits() {
    if (creditsHead != nullptr) creditsHead->setPosition(sx(240.0f), sy(375.0f));
    if (creditsContainer != nullptr) creditsContainer->setPosition(0.0f, 70.0f - sy(240.0f));
    const float u = visibleWidth / 480.0f;
    // Heights follow the header picture, not the screen: at 86 high the factor is 1, at 172 it is
    // 2, and creditsText then sits at -330 * 2 = -660. Without a header the factor is 0 and all
    // rows fall on height 0. Negative places lie below the container's origin and come into view
    // as it moves up.
    const float v = creditsHeader != nullptr ? creditsHeader->getContentSize().height / 86.0f : 0.0f;
    const struct {
        engine::Sprite* picture;
        float x;
        float y;
    } places[] = {{creditsHeader, 240.0f, 260.0f}, {beetle, 300.0f, 123.0f},       {heroRunning, 180.0f, 145.0f},
                  {creditsText, 240.0f, -330.0f},  {engineLogo, 270.0f, -675.0f},   {studioLogo, 210.0f, -675.0f},
                  {scrollDecoration, 240.0f, -840.0f}, {heroStanding, 210.0f, -817.5f}};
    for (const auto& row : places)
        if (row.picture != nullptr) row.picture->setPosition(row.x * u, row.y * v);
    if (heroRunning != nullptr) heroRunning->setScale(1.2f);
    // The pictures start invisible at every opening; the delayed fade from pushAbout brings them
    // in.
    for (engine::Sprite* picture : creditsPictures()) picture->setOpacity(0);
}

void MenuSceneQX2::pushBack3(engine::Ref* sender) {
    (void)sender;
    if (!buttonsEnabled) return;
    gameSupport::playEffect("BackButtonClick");
    aboutOpen = false;
    menuState = kOptionsOpen;
    unscheduleUpdate();
    if (signMenu != nullptr) signMenu->setEnabled(true);
    if (buttonMenu != nullptr) buttonMenu->setEnabled(true);

    const float w = visibleWidth;
    const float h = visibleHeight;
    // The panel returns by the opposite of the amounts in pushAbout, with delays of 0.4 seconds
    // and more so that the credits begin to leave first.
    slideAll({{cloudItem, 0.45f, kSlideSeconds, {-w, 0.0f}},
              {soundItem, 0.4f, kSlideSeconds, {-w, 0.0f}},
              {musicItem, 0.4f, kSlideSeconds, {-w, 0.0f}},
              {languageItem, 0.45f, kSlideSeconds, {-w, 0.0f}},
              {creditsItem, 0.5f, kSlideSeconds, {-w, 0.0f}},
              {backItem, 0.45f, kDropSeconds, {0.0f, h}}});
    gameSupport::runOn(hangingDecoration, menuOptions::after(0.8f, engine::FadeIn::create(0.5f)));
    gameSupport::runOn(signItem, menuOptions::after(0.8f, engine::FadeIn::create(0.5f)));
    if (paidItem != nullptr) {
        paidItem->runAction(popUp(0.8f, 0.5f, 0.3f));
        paidItem->runAction(menuOptions::after(0.8f, engine::FadeIn::create(0.5f)));
    }

    slideAll({{creditsBackItem, 0.3f, kSlideSeconds, {0.0f, -sy(kCreditsSlide)}},
              {creditsHead, 0.3f, kSlideSeconds, {0.0f, sy(kCreditsSlide)}},
              {topBar, 0.45f, kSlideSeconds, {0.0f, kBandSlide}},
              {bottomBarCredits, 0.45f, kSlideSeconds, {0.0f, -kBandSlide}}});
    for (engine::Sprite* picture : creditsPictures()) {
        // The fade in from pushAbout lasts until 0.7 + 0.8 = 1.5 seconds, longer than the
        // 0.8-second lock, so it may still be running. Stopping it keeps it from working against
        // the fade out, and it also ends the figures' endless loops, which pushAbout starts anew.
        picture->stopAllActions();
        picture->runAction(engine::FadeOut::create(0.4f));
    }
    gameSupport::runOn(dimmer, gameSupport::fadeAfter(0.45f, kSlideSeconds, 0));
    lockButtons(kLockAfterCreditsClosed);
    if (privacyItem != nullptr) {
        // Undoes the switching off in pushAbout. The button did not slide, so scale and opacity
        // are all there is to restore.
        privacyItem->setEnabled(true);
        privacyItem->runAction(popUp(0.8f, 0.5f, 0.3f));
        privacyItem->runAction(menuOptions::after(0.8f, engine::FadeIn::create(0.5f)));
    }
}
