/*
 * Builds the main menu's buttons and answers their presses. startMenu either hands over to the
 * first comic, waits on the title, or creates the items off screen, slides them in and copies
 * their pointers to the options panel's host. Two guards decide whether a press on the main items
 * counts: mainMenu must exist and be enabled, and outside edition 1 buttonsEnabled must be set
 * too. Play then takes one of two ways: edition 1 goes through its comic or straight to the game
 * scene, while the others send the items off, move the scenery and start the game scene after a
 * delay.
 */
#include "menu/MenuScene.h"

#include "app/GameApplication.h"
#include "app/GameServiceConfig.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "app/screenRouting.h"
#include "menu/privacyConsent.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <string>

namespace {

using objcppwrapper::ObjCppInterface;

constexpr float kButtonLockSeconds = 0.8f;
constexpr float kDepartEase = 2.0f;
constexpr int kZMainMenu = 2;
constexpr int kZComicPage = 5;
constexpr int kZSubscription = 100;
constexpr float kPrivacyScale = 0.65f;
constexpr float kMusicOnVolume = 0.25f;
constexpr int kChineseVersion = 1;
constexpr int kPhone = 1;

// Edition 1's tournament opens from this many gold pots.
constexpr int kTournamentPots = 25;
constexpr float kLobbyFadeSeconds = 1.2f;
constexpr int kVIPDialog = 1;

// The multi button in the ghoulTown look says "coming soon" from level 21 to 749.
constexpr int kMultiSoonFrom = 21;
constexpr int kMultiSoonTo = 749;

constexpr int kAchievementSocialEditionOne = 4;
constexpr int kAchievementSocial = 6;
constexpr int kAchievementShare = 7;
constexpr int kAchievementAmount = 100;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// The multi button's picture by the look and the highest level reached.
std::string multiPicture(bool ghoulTown) {
    if (!ghoulTown) return "Multi_Button.png";
    const int level = settings().getInt("1tempLevel");
    // Both bounds belong to the range: levels 21 and 749 show the coming-soon picture, 20 and 750
    // the unlock one.
    return level >= kMultiSoonFrom && level <= kMultiSoonTo ? "Multi_Button_Commingsoon.png"
                                                            : "Multi_Button_Unlock.png";
}

engine::FiniteTimeAction* easedMove(float seconds, float byX, float byY, float rate) {
    // The ease-in starts slowly and gathers speed, which suits pieces that are leaving the screen.
    return engine::EaseIn::create(engine::MoveBy::create(seconds, {byX, byY}), rate);
}

void place(engine::Node* node, float x, float y) {
    // A picture that could not be loaded leaves its item null, so the layout code can place every
    // item without testing each one.
    if (node != nullptr) node->setPosition(x, y);
}

}  // namespace

// A menu not built yet counts as not live. Handlers that have passed this test may use mainMenu
// without a null check.
bool MenuScene::mainMenuLive() const { return mainMenu != nullptr && mainMenu->isEnabled(); }

// The helper gets the address of the flag, not its value, so it works on this scene's own
// buttonsEnabled.
void MenuScene::lockButtons(float seconds) { menuOptions::lockButtons(mainMenu, &buttonsEnabled, seconds); }

void MenuScene::enableTouch() { buttonsEnabled = true; }

// --- startMenu ---

void MenuScene::startMenu() {
    // pushAccept raises this flag just before it calls startMenu. It is cleared before the call
    // below, so one accepted consent leads to one reset.
    if (interstitialReset) {
        interstitialReset = false;
        ObjCppInterface::setzeInterAufZero();
    }
    // With no points yet, the first comic takes the place of the menu. This returns before any
    // item is made, so the code that ends the comic must not count on the buttons being there.
    if (edition != 1 && settings().getInt("1tempPoints") == 0) {
        showFirstComic();
        menuShared::fadeAway(tapToStart);
        return;
    }
    // While passTitle answers false nothing has been created, so startMenu can simply be called
    // again later.
    if (!menuShared::passTitle(titleWaiting, tapToStart, bottomBar)) return;
    createMainItems();
    addLanguageLabels();
    const auto breathe = [](engine::Node* item, float a, float b) {
        gameSupport::runOn(item, gameSupport::breathe(a, b, b, a));
    };
    breathe(singlePlayerItem, 1.02f, 0.98f);
    breathe(multiItem, 1.02f, 0.98f);
    breathe(optionsItem, 1.02f, 0.98f);
    if (ghoulTownEnabled) {
        breathe(shareItem, 1.02f, 0.98f);
    } else {
        breathe(shareItem, 0.75f, 0.72f);
    }
    breathe(socialItem, 1.02f, 0.98f);
    breathe(leaderboardItem, 1.02f, 0.98f);

    // Items whose picture is missing are null and are left out here, so the menu holds real items
    // only.
    std::vector<engine::MenuItem*> items;
    // The casts give the braced list a single element type; without them the compiler could not
    // deduce one if the members' types differ.
    for (engine::MenuItem* item : {static_cast<engine::MenuItem*>(singlePlayerItem), static_cast<engine::MenuItem*>(optionsItem),
                                   static_cast<engine::MenuItem*>(leaderboardItem), static_cast<engine::MenuItem*>(multiItem),
                                   static_cast<engine::MenuItem*>(socialItem), static_cast<engine::MenuItem*>(shareItem)})
        if (item != nullptr) items.push_back(item);
    mainMenu = engine::Menu::createWithArray(items);
    if (mainMenu != nullptr) {
        // With the menu at the origin, the positions given to its items read as scene coordinates.
        mainMenu->setPosition(0.0f, 0.0f);
        addChild(mainMenu, kZMainMenu);
    }

    privacyItem = gameSupport::imageItem("PrivacyButton.png", [this](engine::Ref* sender) { pushPrivacy(sender); });
    if (privacyItem != nullptr) {
        privacyItem->setPosition(visibleWidth / 2.0f, sy(marginY) - 90.0f);
        privacyItem->setScale(kPrivacyScale);
        // The privacy button sits in a menu of its own, so disabling mainMenu does not disable it.
        // pushPrivacy therefore asks mainMenuLive itself, and showEditionOneComic turns this menu
        // off separately.
        privacyMenu = engine::Menu::createWithArray({privacyItem});
        privacyMenu->setPosition(0.0f, 0.0f);
        addChild(privacyMenu, kZMainMenu);
    }
    if (!ghoulTownEnabled) {
        followUsPicture = gameSupport::pictureSprite(menuOptions::languagePicture("followUs"));
        if (followUsPicture != nullptr) {
            followUsPicture->setPosition(sx(431.0f), sy(60.0f));
            // Added fully clear; it stays unseen until an action raises its opacity.
            followUsPicture->setOpacity(0);
            addChild(followUsPicture, kZMainMenu);
        }
    }
    // The slides cover exactly the distances by which createMainItems put the items off screen, so
    // the two have to be changed together.
    slideMainItemsIn();
    lockButtons(kButtonLockSeconds);

    // The panel works on its own copies of these pointers, so they are handed over after
    // everything has been created. An item replaced later has to be set here again, or the panel
    // keeps the old one.
    OptionsHost& host = options.host;
    host.mainMenu = mainMenu;
    host.privacyItem = privacyItem;
    host.singlePlayerItem = singlePlayerItem;
    host.multiItem = multiItem;
    host.optionsItem = optionsItem;
    host.leaderboardItem = leaderboardItem;
    host.socialItem = socialItem;
    host.shareItem = shareItem;
    host.followUsPicture = followUsPicture;
    host.singleLabel = singleLabel;
    host.multiLabel = multiLabel;
    host.headlineText = headlineText;
}

void MenuScene::createMainItems() {
    // The callbacks hold the scene's raw pointer, so an item must not be pressed once the scene is
    // gone.
    const auto press = [this](void (MenuScene::*handler)(engine::Ref*)) {
        return [this, handler](engine::Ref* sender) { (this->*handler)(sender); };
    };
    const float w = visibleWidth;
    const float h = visibleHeight;
    const bool ghoul = ghoulTownEnabled;
    // The multi and leaderboard items share pushGameCenter, which outside edition 1 opens the
    // leaderboard for both.
    multiItem = gameSupport::imageItem(multiPicture(ghoul), press(&MenuScene::pushGameCenter));
    optionsItem = gameSupport::imageItem("Button_Option.png", press(&MenuScene::pushOption));
    socialItem = gameSupport::imageItem("Button_Facebook.png", press(&MenuScene::pushFacebook));
    singlePlayerItem = gameSupport::imageItem("Single_Button.png", press(&MenuScene::pushPlay));
    leaderboardItem = gameSupport::imageItem("button_gamecenter.png", press(&MenuScene::pushGameCenter));
    shareItem = gameSupport::imageItem("share-Android.png", press(&MenuScene::pushTwitter));

    // Multi and single start one screen to the left, options one screen below; the social,
    // share and leaderboard items wait off screen until the options panel brings them in.
    const float row = ghoul ? h / 2.0f - 42.0f : h / 2.0f - 17.0f;
    // On a screen 480 wide, multi starts at 240 + 130 - 480 = -110 and single at -370. The slide
    // by 480 brings them to 370 and 110, each 130 from the middle.
    place(multiItem, w / 2.0f + 130.0f - w, row);
    place(singlePlayerItem, w / 2.0f - 130.0f - w, row);
    place(optionsItem, marginX + (ghoul ? 30.0f : 32.0f), (ghoul ? 30.0f : 32.0f) - h);
    place(socialItem, w - 78.0f - marginX, -92.0f);
    place(shareItem, w - 28.0f - 0.68f * marginX, -92.0f);
    place(leaderboardItem, ghoul ? 1.5f * w + 98.0f : 1.5f * w + 60.0f, ghoul ? h / 2.0f + 5.0f : h / 2.0f - 3.0f);
    // The item is hidden and disabled but still exists, so the menu, the options host and the
    // later slides need no special case for it.
    if (socialItem != nullptr && settings().getInt("chineseVersion") == kChineseVersion) {
        socialItem->setVisible(false);
        socialItem->setEnabled(false);
    }
}

// The labels are children of their buttons, so they slide and breathe with them. A missing item or
// picture gives a null label, and the button works without it.
void MenuScene::addLanguageLabels() {
    float lift = 37.0f;
    // The lift is measured from the middle of the button's picture. The ghoulTown look needs its
    // own values, with a higher one on phones.
    if (ghoulTownEnabled) lift = ObjCppInterface::infoTabletOrPhone() == kPhone ? 49.5f : 40.5f;
    const auto label = [lift](engine::Node* item, const char* stem) -> engine::Sprite* {
        if (item == nullptr) return nullptr;
        engine::Sprite* picture = gameSupport::pictureSprite(menuOptions::languagePicture(stem));
        if (picture == nullptr) return nullptr;
        const engine::Size size = item->getContentSize();
        picture->setPosition(size.width / 2.0f, size.height / 2.0f + lift);
        item->addChild(picture, 0);
        return picture;
    };
    multiLabel = label(multiItem, "Multi");
    singleLabel = label(singlePlayerItem, "Single");
}

// Only single, multi and options come in here. Single and multi travel one screen width to the
// right, options one screen height up.
void MenuScene::slideMainItemsIn() {
    const float w = visibleWidth;
    gameSupport::runOn(singlePlayerItem,
                       engine::Sequence::create(menuOptions::slide(0.05f, 0.45f, w, 0.0f), engine::DelayTime::create(0.5f)));
    gameSupport::runOn(multiItem, menuOptions::slide(0.0f, 0.45f, w, 0.0f));
    gameSupport::runOn(optionsItem, menuOptions::slide(0.0f, 0.6f, 0.0f, visibleHeight));
}

// --- Play and the departure ---

void MenuScene::pushPlay(engine::Ref* sender) {
    (void)sender;
    // This test also covers showEditionOneComic below, which uses mainMenu unchecked.
    if (!mainMenuLive()) return;
    if (edition == 1) {
        // Without consent the press is dropped silently, before the sound and before anything
        // changes.
        if (!privacyConsent::given()) return;
        gameSupport::playEffect("Button");
        if (settings().getInt("1tempPoints") == 0) {
            showEditionOneComic();
        } else if (loadingOverlayPicture != nullptr) {
            // The picture only carries the action. The short delay moves the scene change out of
            // the touch callback into a later frame; without a picture to run it on, the change
            // happens at once.
            loadingOverlayPicture->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.01f), engine::CallFunc::create([this] { goToGameScene(); })));
        } else {
            goToGameScene();
        }
        return;
    }
    if (!buttonsEnabled) return;
    gameSupport::playEffect("Button");
    departMainItems();
    lockButtons(kButtonLockSeconds);
    // pushState waits 0.6 s before it starts the game scene, which is less than the 0.8 s lock, so
    // a second press cannot begin another departure in between.
    pushState();
}

// The black layer and the comic share one z, so the layer has to be added first to lie behind the
// picture. If the picture is missing, the comic state is still entered over plain black.
void MenuScene::showEditionOneComic() {
    if (engine::LayerColor* black = engine::LayerColor::create({0, 0, 0, 255}, visibleWidth, visibleHeight)) {
        black->setPosition(0.0f, 0.0f);
        addChild(black, kZComicPage);
    }
    comicPicture = engine::Sprite::create("Comic_01.png");
    if (comicPicture != nullptr) {
        comicPicture->setPosition(visibleWidth / 2.0f, visibleHeight / 2.0f);
        comicPicture->setOpacity(0);
        addChild(comicPicture, kZComicPage);
        comicPicture->runAction(engine::FadeIn::create(0.75f));
    }
    comicPage = 1;
    // The title's listener takes the touches from here on. Both menus go off with it, so a touch
    // meant for the comic cannot press a button underneath.
    if (titleTouchListener != nullptr) titleTouchListener->setEnabled(true);
    if (privacyMenu != nullptr) privacyMenu->setEnabled(false);
    mainMenu->setEnabled(false);
}

void MenuScene::departMainItems() {
    const float w = visibleWidth;
    // The scaling and the slide after it are separate actions on the same item, so they run at the
    // same time.
    gameSupport::runOn(privacyItem, menuOptions::after(0.05f, engine::Sequence::create(engine::ScaleTo::create(0.7f, 1.1f),
                                                                                     engine::ScaleTo::create(0.4f, 1.0f))));
    gameSupport::runOn(privacyItem, menuOptions::slide(0.05f, 0.45f, 0.0f, sy(120.0f), false));
    gameSupport::runOn(singlePlayerItem, menuOptions::slide(0.0f, 0.45f, -w, 0.0f));
    gameSupport::runOn(multiItem, menuOptions::slide(0.05f, 0.45f, -w, 0.0f));
    gameSupport::runOn(optionsItem, menuOptions::slide(0.0f, 0.6f, 0.0f, sy(-120.0f)));
    gameSupport::runOn(leaderboardItem, menuOptions::slide(0.05f, 0.6f, 0.0f, sy(120.0f)));
    gameSupport::runOn(socialItem, menuOptions::slide(0.1f, 0.6f, 0.0f, sy(120.0f)));
    gameSupport::runOn(shareItem, menuOptions::slide(0.15f, 0.6f, 0.0f, sy(120.0f)));
    gameSupport::runOn(followUsPicture, menuOptions::followUsLoop());
}

// Plays the scenery's way out and schedules the game scene. The moves are started together and
// differ in length, from 0.3 to 1.0 s.
void MenuScene::pushState() {
    const float w = visibleWidth;
    const float h = visibleHeight;
    gameSupport::runOn(headlineAnimated, easedMove(0.6f, 0.0f, w / 5.0f, kDepartEase));
    gameSupport::runOn(headlineText, easedMove(0.6f, 0.0f, ghoulTownEnabled ? w / 3.0f : w / 5.0f, kDepartEase));
    // The two mountain pictures move towards each other, each by two thirds of the width: 320 on a
    // screen 480 wide.
    gameSupport::runOn(rightMountains, easedMove(0.8f, -2.0f * w / 3.0f, 0.0f, kDepartEase));
    gameSupport::runOn(leftMountains, easedMove(0.8f, 2.0f * w / 3.0f, 0.0f, kDepartEase));
    gameSupport::runOn(skyPicture, easedMove(1.0f, 0.0f, -h / 4.0f, kDepartEase));
    if (!ghoulTownEnabled) {
        // The mountain layout's main background is its back row of mountains.
        engine::Node* main = background != nullptr ? static_cast<engine::Node*>(background) : backMountains;
        // Hiding waits for the end of this 1.0 s move. The mountains need 0.8 s, so they have come
        // to rest before they disappear.
        gameSupport::runOn(main, engine::Sequence::create(easedMove(1.0f, 0.0f, -w / 2.0f, kDepartEase),
                                                          engine::CallFunc::create([this, main] {
                                                              gameSupport::setVisible(rightMountains, false);
                                                              gameSupport::setVisible(leftMountains, false);
                                                              gameSupport::setVisible(main, false);
                                                          })));
        // This is inside the branch for the plain look, so the clouds sink with the sky while the
        // ghoulTown look's drifting sprites, kept in the same list, get no such move.
        for (const auto& sprite : spriteList) sprite->runAction(easedMove(1.0f, 0.0f, -h / 4.0f, kDepartEase));
    }
    for (engine::Node* item : {static_cast<engine::Node*>(socialItem), static_cast<engine::Node*>(shareItem),
                               static_cast<engine::Node*>(privacyItem)})
        gameSupport::runOn(item, engine::MoveBy::create(0.3f, {0.0f, sy(-120.0f)}));
    menuOptions::fadeAwayUnlessHidden(followUsPicture);
    // The game scene is started after 0.6 s while the sky still has 0.4 s to go, so the change
    // overlaps the movement.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.6f),
                                       engine::CallFunc::create([this] { startGameScene(); })));
    buttonsEnabled = false;
}

// --- the other buttons ---

void MenuScene::pushGameCenter(engine::Ref* sender) {
    (void)sender;
    // Outside edition 1 this opens the leaderboard. In edition 1 it is the tournament button, with
    // two conditions in order: enough gold pots, then the subscription notice. With 24 pots the
    // failure sound plays and the notice is not reached; with 25 the next test decides.
    if (!mainMenuLive()) return;
    if (edition != 1) {
        if (!buttonsEnabled) return;
        gameSupport::playEffect("Button");
        ObjCppInterface::openLeaderboard();
        return;
    }
    gameSupport::playEffect("Button");
    ObjCppInterface::disableAds();
    (void)ObjCppInterface::isOnline();
    if (goldPots < kTournamentPots) {
        gameSupport::playEffect("purchase_fail");
        return;
    }
    // The dialog comes up only when both hold: no premium subscription, and a stored text of
    // exactly "true". An absent or different text lets the player through.
    if (!settings().getBool("PremiumSub") && settings().getString("subscriptionUpdate") == "true") {
        ObjCppInterface::openAlertView(kVIPDialog);
        return;
    }
    // From here mainMenuLive is false, so further presses during the 1.2 s fade are ignored.
    mainMenu->setEnabled(false);
    leaveTo(screenRouting::lobbyScene(), kLobbyFadeSeconds);
}

// Edition 1 has its sound switch on the menu itself, the others in the options panel, and the two
// use differently named pictures.
void MenuScene::setSoundPictures(bool on) {
    if (edition == 1) {
        gameSupport::setItemPicture(soundItem, on ? "Button_sound_on.png" : "Button_sound_off.png");
    } else {
        gameSupport::setItemPicture(options.soundItem, on ? "Button_SoundOn.png" : "Button_SoundOff.png");
    }
}

void MenuScene::pushSound(engine::Ref* sender) {
    (void)sender;
    // The new value is worked out once and written to the application object, the store, the
    // picture and the member, which have to agree. The click is played after all of them are set.
    const bool on = !soundEnabled;
    if (GameApplication* app = GameApplication::sharedInstance()) app->soundOn = on ? 1 : 0;
    settings().setBool("Sound", on);
    if (edition == 1) {
        // Edition 1 has one switch for both.
        settings().setBool("Music", on);
        // Music is silenced by its volume and not stopped, so switching it on again needs no new
        // start of the track. The track's number comes from the settings.
        engine::AudioEngine::shared().setVolume(settings().getInt("BackgroundVariable"), on ? kMusicOnVolume : 0.0f);
    }
    setSoundPictures(on);
    soundEnabled = on;
    gameSupport::playEffect("Button");
}

void MenuScene::pushFacebook(engine::Ref* sender) {
    (void)sender;
    // Edition 1 binds its share button to this handler too, hence the separate achievement number
    // below.
    if (!mainMenuLive() || !buttonsEnabled) return;
    gameSupport::playEffect("Button");
    ObjCppInterface::setAchievement(edition == 1 ? kAchievementSocialEditionOne : kAchievementSocial,
                                    kAchievementAmount);
    ObjCppInterface::openFacebook();
}

void MenuScene::pushTwitter(engine::Ref* sender) {
    (void)sender;
    if (!mainMenuLive() || !buttonsEnabled) return;
    gameSupport::playEffect("Button");
    if (edition != 1) ObjCppInterface::setAchievement(kAchievementShare, kAchievementAmount);
    ObjCppInterface::shareScreenToFacebook(0, nullptr);
}

void MenuScene::pushPrivacy(engine::Ref* sender) {
    (void)sender;
    // mainMenu is asked although this button may belong to privacyMenu, so a disabled main menu
    // closes this way out as well.
    if (!mainMenuLive() || !buttonsEnabled) return;
    gameSupport::playEffect(ghoulTownEnabled ? "close" : "Button");
    ObjCppInterface::openUrlLink(std::string(GameServiceConfig::privacyPolicyLink()));
}

// Neither this handler nor the three below check mainMenu or buttonsEnabled; whoever shows their
// buttons has to disable them when a press must not count.
void MenuScene::pushHighscore(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    ObjCppInterface::openLeaderboard();
}

void MenuScene::pushAchievements(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    ObjCppInterface::openAchievements();
}

void MenuScene::pushPromoApp(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    ObjCppInterface::openCrossApp(std::string(GameServiceConfig::kCrossPromotionPackage));
}

void MenuScene::pushVIPAlertView(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect(ghoulTownEnabled ? "open" : "Button");
    // At z 100 the offer lies above the menu at 2 and the comic pages at 5.
    screenRouting::showSubscriptionOffer(*this, kZSubscription);
}
