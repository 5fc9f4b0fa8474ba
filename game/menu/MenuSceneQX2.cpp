/*
 * Builds a second main-menu scene through four timed steps and a finish. Each step checks and
 * advances m_stage before it works and queues its successor, so a repeated call does nothing. Step
 * B resets the shared settings and restarts the music, step C shows either the title or the
 * buttons, and step D adds the headline, the repeating timers and the consent request while the
 * loading screen fades. Input opens last: finishLoading enables touches only if consent is given
 * and no first comic is up.
 */
#include "menu/MenuSceneQX2.h"

#include "app/LivePointer.h"
#include "app/GameApplication.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "app/screenRouting.h"
#include "menu/menuShared.h"
#include "menu/privacyConsent.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/EventListenerKeyboard.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Menu.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>

#include <array>
#include <string_view>

namespace {

using Live = LivePointer<MenuSceneQX2>;
using objcppwrapper::ObjCppInterface;

constexpr float kWideRatio = 2.0f;  // W / H from which a screen counts as wide
constexpr float kWideMarginX = 25.0f;
constexpr float kWideMarginY = 18.5f;
constexpr int kTablet = 2;  // ObjCppInterface::infoTabletOrPhone()
// Applied only when music is switched on; otherwise the track keeps running at volume 0.
constexpr float kMusicVolume = 0.3f;

// Cleared at every menu: no popup or level is open once the menu runs.
constexpr std::array<std::string_view, 9> kOpenFlags = {"charPopup", "inGame",    "CoinPopup",
                                                        "eventPopup", "heartPopup", "wheelPopup",
                                                        "giftPopup",  "Mapscene",  "giftPopupReward"};

// The title.
constexpr float kBottomBarPhone = 15.0f;
constexpr float kBottomBarTablet = 25.0f;
constexpr float kTitleFadeSeconds = 1.0f;
constexpr float kTapWait = 2.2f;
constexpr float kTapPulseSeconds = 1.3f;

// The headline and its second title.
constexpr int kZHeadline = 2;
constexpr float kHeadlineSeconds = 0.5f;
// Used twice, as the extra starting height and as the length of the fall, so the second title
// lands exactly at its resting place.
constexpr float kSecondTitleDrop = 250.0f;
constexpr float kSecondTitleTilt = -8.0f;
constexpr float kSecondTitleScale = 1.2f;

// Step D's timers.
constexpr float kSparklePeriod = 0.7f;
// About 14 calls of AnimationUpdate a second.
constexpr float kFrameTimerPeriod = 0.07f;
constexpr std::size_t kCoinsBatchCapacity = 29;
// Shorter than kFinishAfter, so createGDPRPopup has run by the time finishLoading decides about
// touches.
constexpr float kConsentAfter = 0.75f;
constexpr float kLoadingFadeWait = 0.3f;
constexpr float kFinishAfter = 1.0f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

}  // namespace

MenuSceneQX2* MenuSceneQX2::scene() { return engine::createAutoreleased<MenuSceneQX2>(); }

MenuSceneQX2* MenuSceneQX2::sharedInstance() { return Live::get(); }

void MenuSceneQX2::setSharedHelperToNULL() { Live::clear(); }

// Drops the pointers without removing any node, and gives up the live pointer, so init calls it
// before anything is built and before it registers the new scene.
void MenuSceneQX2::setzeAllesAufNULL() {
    Live::clear();
    touchListener = nullptr;
    quitPopup = nullptr;
    interstitialReset = false;
    splashBackground = nullptr;
    consentBackdrop = consentPanel = nullptr;
    acceptItem = nullptr;
    tapToStart = bottomBar = headline = secondTitle = nullptr;
    coinsBatch = nullptr;
    hangingDecoration = followUsLabel = playLabel = nullptr;
    signItem = playItem = optionItem = leaderboardItem = facebookItem = shareItem = crossPromoItem = nullptr;
    paidItem = nullptr;
    signMenu = buttonMenu = paidMenu = optionsMenu = creditsBackMenu = nullptr;
    soundItem = musicItem = cloudItem = creditsItem = languageItem = backItem = privacyItem = nullptr;
    creditsBackItem = nullptr;
    languageLabel = languageHead = creditsItemHead = nullptr;
    topBar = bottomBarCredits = dimmer = creditsContainer = nullptr;
    creditsHead = creditsHeader = creditsText = heroRunning = heroStanding = beetle = nullptr;
    scrollDecoration = engineLogo = studioLogo = nullptr;
}

MenuSceneQX2::~MenuSceneQX2() {
    // The listeners are only forgotten here. Both were registered with scene-graph priority for
    // this scene, and the dispatcher removes them along with it.
    touchListener = nullptr;
    keyListener = nullptr;
    Live::clearIfMine(this);
}

// Waits run side by side as separate actions of the scene: step D has two pending at once, the
// consent request and the finish.
void MenuSceneQX2::runAfter(float seconds, void (MenuSceneQX2::*step)()) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([this, step] { (this->*step)(); })));
}

bool MenuSceneQX2::init() {
    if (!Scene::init()) return false;
    setzeAllesAufNULL();
    setName("MenuSceneQX2");
    const engine::Director& director = engine::Director::getInstance();
    visibleWidth = director.getVisibleSize().width + director.getVisibleOrigin().x;
    visibleHeight = director.getVisibleSize().height + director.getVisibleOrigin().y;
    loading = menuShared::beginLoading(this, visibleWidth, visibleHeight);
    Live::set(this);
    menuShared::uncover(loading, menuShared::kCreationSlide);
    runAfter(menuShared::kDelayBeforeA, &MenuSceneQX2::loadWithProgressBarA);
    return true;
}

void MenuSceneQX2::loadWithProgressBarA() {
    // Each step accepts just the stage its predecessor left, so a step called early, late or twice
    // changes nothing.
    if (m_stage != LoadingStage::Created) return;
    m_stage = LoadingStage::A;
    // Sets the pointer again, so this menu is the live one even if it was cleared during the wait
    // since init.
    Live::set(this);
    registerListeners();
    runAfter(menuShared::kDelayBeforeB, &MenuSceneQX2::loadWithProgressBarB);
    menuShared::uncover(loading, menuShared::kSlideA);
}

void MenuSceneQX2::registerListeners() {
    engine::EventDispatcher& dispatcher = engine::Director::getInstance().getEventDispatcher();
    touchListener = menuShared::touchesTo(this);
    dispatcher.addEventListenerWithSceneGraphPriority(touchListener, this);
    // Stays off until finishLoading. The key listener below is enabled at once, so the back key is
    // already heard during loading.
    touchListener->setEnabled(false);
    keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    dispatcher.addEventListenerWithSceneGraphPriority(keyListener, this);
}

void MenuSceneQX2::loadWithProgressBarB() {
    if (m_stage != LoadingStage::A) return;
    m_stage = LoadingStage::B;
    resetRunFlags();
    screenRouting::forgetScreensBehindMenu();
    // Silences the track the previous screen left behind, found by the handle it stored.
    engine::AudioEngine::shared().stop(settings().getInt("BackgroundVariable"));
    ObjCppInterface::saveToiCloud();
    addSplashBackground();
    settings().setBool("realRestart", false);
    tileSize = static_cast<float>(settings().getInt("tileSize"));
    const bool wide = visibleHeight > 0.0f && visibleWidth / visibleHeight >= kWideRatio;
    // The margins are fixed here, before showTitle uses marginY in step C.
    marginX = wide ? kWideMarginX : 0.0f;
    marginY = wide ? kWideMarginY : 0.0f;
    menuShared::preloadEffects();
    // Takes the player's setting over to the application; the scene's own soundOn and musicOn
    // below start as true whatever is stored.
    if (GameApplication* app = GameApplication::sharedInstance()) app->soundOn = settings().getBool("Sound") ? 1 : 0;
    startMusic();
    soundOn = true;
    musicOn = true;
    titleWaiting = true;
    buttonsEnabled = false;
    aboutOpen = false;
    menuState = kMain;
    menuShared::uncover(loading, menuShared::kSlideB);
    runAfter(menuShared::kDelayBeforeC, &MenuSceneQX2::loadWithProgressBarC);
}

void MenuSceneQX2::resetRunFlags() {
    settings().setBool("comeFromMain", true);
    settings().setInt("newWheelGoldPots", 0);
    settings().setBool("recording", false);
    for (auto key : kOpenFlags) settings().setBool(key, false);
}

void MenuSceneQX2::addSplashBackground() {
    const bool tablet = ObjCppInterface::infoTabletOrPhone() == kTablet;
    splashBackground = engine::Sprite::create(tablet ? "Default-iPad.png" : "Default-568h.png");
    if (splashBackground == nullptr) return;
    const engine::Size size = splashBackground->getContentSize();
    // An empty picture size would mean a division by zero; the sprite then keeps its own scale.
    if (size.width > 0.0f && size.height > 0.0f) {
        if (tablet) {
            // Tablets stretch each axis on its own, so the picture fills the area but may be
            // distorted. A 960 x 640 picture on 480 x 360 gets 0.5 and 0.5625.
            splashBackground->setScale(visibleWidth / size.width, visibleHeight / size.height);
        } else {
            // Phones scale by width alone, which keeps the proportions but lets the height run
            // over or fall short of the visible area.
            splashBackground->setScale(visibleWidth / size.width);
        }
    }
    splashBackground->setPosition(sx(240.0f), sy(160.0f));
    // The picture is drawn as opaque: any transparency in it is ignored.
    splashBackground->setBlendingEnabled(false);
    // The title's bar and tap sign share z 1 and show above this picture because step C adds them
    // later.
    addChild(splashBackground, 1);
}

void MenuSceneQX2::startMusic() {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    // In step B the old track is already stopped; stopping it here as well keeps two tracks from
    // overlapping when the method is called by itself.
    audio.stop(settings().getInt("BackgroundVariable"));
    const bool music = settings().getBool("Music");
    // Plays even with music off, silently, so that "BackgroundVariable" holds a valid track to
    // turn up later.
    const int id = audio.play("MainMenu.mp3", true, music ? 1.0f : 0.0f);
    settings().setInt("BackgroundVariable", id);
    // Must stay conditional: setting 0.3 in any case would make the music audible for a player who
    // switched it off.
    if (music) audio.setVolume(id, kMusicVolume);
}

void MenuSceneQX2::loadWithProgressBarC() {
    if (m_stage != LoadingStage::B) return;
    m_stage = LoadingStage::C;
    // "realStart" works once: the first menu that finds it set clears it and shows the title, and
    // later ones go straight to the buttons until it is set again.
    if (settings().getBool("realStart")) {
        settings().setBool("realStart", false);
        showTitle();
    } else {
        startMenu();
    }
    menuShared::uncover(loading, menuShared::kSlideC);
    runAfter(menuShared::kDelayBeforeD, &MenuSceneQX2::loadWithProgressBarD);
}

void MenuSceneQX2::showTitle() {
    const bool tablet = ObjCppInterface::infoTabletOrPhone() == kTablet;
    bottomBar = gameSupport::pictureSprite("UntenLeiste.png");
    if (bottomBar != nullptr) {
        // marginY is in grid units and is scaled, the bar height is not. On a wide phone with H
        // 320 the bar sits at 15 + 18.5 = 33.5, on a phone that is not wide at 15.
        bottomBar->setPosition(sx(240.0f), (tablet ? kBottomBarTablet : kBottomBarPhone) + sy(marginY));
        // Invisible before it is added, so the fade-in does not begin with a flash of the full
        // picture.
        bottomBar->setOpacity(0);
        addChild(bottomBar, 1);
        bottomBar->runAction(engine::FadeIn::create(kTitleFadeSeconds));
    }
    tapToStart = gameSupport::pictureSprite("tapToStart.png");
    if (tapToStart != nullptr) {
        tapToStart->setPosition(sx(240.0f), sy(120.0f));
        tapToStart->setOpacity(0);
        addChild(tapToStart, 1);
        tapToStart->runAction(gameSupport::fadeAfter(kTapWait, kTitleFadeSeconds));
        // Runs beside the fade, so the sign is already pulsing when it appears after 2.2 seconds.
        // The scales are absolute and cannot drift; one round between 1.0 and 1.1 takes 2.6
        // seconds.
        tapToStart->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseInOut::create(engine::ScaleTo::create(kTapPulseSeconds, 1.0f), 1.0f),
            engine::EaseInOut::create(engine::ScaleTo::create(kTapPulseSeconds, 1.1f), 1.0f))));
    }
}

void MenuSceneQX2::loadWithProgressBarD() {
    if (m_stage != LoadingStage::C) return;
    m_stage = LoadingStage::D;
    addHeadline();
    // The sparkle timer is an action of the splash background and ends with that sprite. The first
    // sparkles come after 0.7 seconds, not at once.
    gameSupport::runOn(splashBackground,
                       engine::RepeatForever::create(engine::Sequence::create(
                           engine::DelayTime::create(kSparklePeriod), engine::CallFunc::create([this] { HeadAnimation(); }))));
    coinsBatch = engine::SpriteBatchNode::create("Coins.png", kCoinsBatchCapacity);
    if (coinsBatch != nullptr) addChild(coinsBatch, 0);
    // The key names the timer, so it can be unscheduled by itself; the elapsed time is ignored.
    schedule([this](float) { AnimationUpdate(); }, "AnimationUpdate", kFrameTimerPeriod);
    ObjCppInterface::legeIAPan();
    runAfter(kConsentAfter, &MenuSceneQX2::createGDPRPopup);
    loadingScreen::fadeOut(loading, kLoadingFadeWait);
    // The loading nodes begin to fade after 0.3 seconds and are removed by finishLoading at 1.0,
    // so the fade has to fit in between.
    runAfter(kFinishAfter, &MenuSceneQX2::finishLoading);
}

void MenuSceneQX2::addHeadline() {
    const float w = visibleWidth;
    const float h = visibleHeight;
    headline = gameSupport::pictureSprite("Headline_text.png");
    // The second title is a child of the headline, so without the headline it is left out too, and
    // HeadTwoEffekt is not triggered from here.
    if (headline == nullptr) return;
    // Starts one full width left of its resting place, and the move by W brings it in. At W 480 it
    // goes from x -275 to 205.
    headline->setPosition(w / 2.0f - 35.0f - w, h - 45.0f);
    headline->setOpacity(0);
    addChild(headline, kZHeadline);
    headline->runAction(engine::FadeIn::create(kHeadlineSeconds));
    headline->runAction(engine::MoveBy::create(kHeadlineSeconds, {w, 0.0f}));

    secondTitle = gameSupport::pictureSprite("Headline_two_1.png");
    if (secondTitle == nullptr) return;
    const float own = secondTitle->getContentSize().height;
    // In the headline's own coordinates. With a height of 80 it starts at y 290 and lands at 40.
    secondTitle->setPosition(headline->getContentSize().width + 45.0f, kSecondTitleDrop + own / 2.0f);
    secondTitle->setRotation(secondTitle->getRotation() + kSecondTitleTilt);
    secondTitle->setTag(0);
    secondTitle->setScale(kSecondTitleScale);
    headline->addChild(secondTitle, kZHeadline);
    // The first wait lets the headline finish its slide. The title then falls for half a second,
    // so HeadTwoEffekt runs one second after step D, once the title has landed.
    secondTitle->runAction(engine::Sequence::create(engine::DelayTime::create(kHeadlineSeconds),
                                                    engine::MoveBy::create(kHeadlineSeconds, {0.0f, -kSecondTitleDrop}),
                                                    engine::CallFunc::create([this] { HeadTwoEffekt(); })));
}

// A first start's comic keeps the menu closed to touches until it closes; touches also wait for
// the player's consent.
void MenuSceneQX2::finishLoading() {
    loadingScreen::remove(loading);
    m_stage = LoadingStage::Finished;
    buttonsEnabled = true;
    // Consent or the comic may still be pending here; the listener then stays disabled and has to
    // be enabled by whatever ends that wait. buttonsEnabled is set regardless.
    if (touchListener != nullptr && privacyConsent::given() && !firstComicShown) touchListener->setEnabled(true);
    // Null as long as no buttons have been built, for instance while the title still waits for its
    // tap.
    if (buttonMenu != nullptr) buttonMenu->setEnabled(true);
}
