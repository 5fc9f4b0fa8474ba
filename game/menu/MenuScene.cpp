/*
 * Builds the main menu scene in timed steps, from the loading screen to the background. init
 * queues step A through runAfter; steps A to C each check m_stage, advance it, do their share and
 * queue the next, so they run in order and once per scene, whoever calls them. Step B resets the
 * state the menu shares with other screens through the settings store, among it the handle of the
 * playing music under "BackgroundVariable". Step C picks one of three backgrounds from the
 * ghoulTown flag and the edition read earlier.
 */
#include "menu/MenuScene.h"

#include "app/GameApplication.h"
#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/screenRouting.h"
#include "app/gameSupport.h"
#include "app/boostKeys.h"
#include "menu/menuShared.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/EventListenerKeyboard.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/LayerColor.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/SpriteFrameCache.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

class AboutScene;

namespace {

using Live = LivePointer<MenuScene>;

constexpr float kTileUnit = 27.0f;   // edge of a cell of the sparkle and fog sheets, design units
constexpr float kWideRatio = 2.0f;   // W / H from which a screen counts as wide
constexpr float kWideMarginX = 25.0f;
constexpr float kWideMarginY = 10.0f;
constexpr float kReducedUpTo = 1100.0f;  // window's long side in pixels up to which "_sd" pictures show
constexpr int kPhone = 1;                // ObjCppInterface::infoTabletOrPhone()

constexpr int kBoostStarterCount = 3;

// Cleared at every menu: no popup, level or recording is open once the menu runs.
constexpr std::array<std::string_view, 12> kRunFlags = {
    "realRestart", "charPopup", "inGame", "CoinPopup", "subscriptionPopup", "eventPopup",
    "heartPopup", "wheelPopup", "Mapscene", "dailyChallengeScene", "giftPopupReward", "recording"};

// Settings keys of the boost counts. Step B writes the starter count of 3 into each of them while
// "BoostAavailable" is not set.
constexpr std::array<std::string_view, 5> kBoostStock = {"BoostA", "BoostB", "BoostC", "BoostD", "BoostE"};

// The mountain background: sheet frames in one batch, mirrored, sliding in from off screen.
constexpr std::size_t kBackgroundBatchCapacity = 29;
constexpr engine::Color4B kSkyBlue{36, 149, 247, 255};
// All four slides start together, so the side mountains arrive 0.2 seconds before the sky and the
// back mountains.
constexpr float kSideEntranceSeconds = 0.8f;
constexpr float kSkyEntranceSeconds = 1.0f;
constexpr float kEntranceEaseRate = 2.0f;
constexpr float kWideSideStretch = 1.22f;
constexpr float kWideSkyStretch = 1.24f;
constexpr float kWideEditionOneStretch = 1.25f;
constexpr float kWidePhoneGhoulStretch = 1.22f;
// Lies below z 0, the level at which the other two backgrounds are added.
constexpr int kZGhoulBackground = -10;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

std::string soundFile(std::string_view name) { return std::string(name) + ".mp3"; }

/// The window's long side in pixels chooses between the reduced and the full pictures.
bool reducedPictures() {
    // Compares window pixels, not design units, and takes the longer side, so orientation plays no
    // part. A 1024 x 768 window gets the reduced pictures, a 1136 x 640 one the full ones; exactly
    // 1100 still counts as reduced.
    const engine::Size window = engine::Director::getInstance().getWinSizeInPixels();
    return std::max(window.width, window.height) <= kReducedUpTo;
}

/// Slides `node` by `offset` now and eases it back in `seconds`.
void slideIn(engine::Node* node, const engine::Vec2& offset, float seconds) {
    // Callers pass their picture fields unchecked, and a picture that could not be loaded is null.
    if (node == nullptr) return;
    // The node must already stand at its final place: it jumps away by the offset, then moves by
    // the opposite amount and so ends where it was.
    node->setPosition(node->getPosition() + offset);
    node->runAction(engine::EaseIn::create(engine::MoveBy::create(seconds, offset * -1.0f), kEntranceEaseRate));
}

}  // namespace

engine::Scene* MenuScene::scene() { return engine::createAutoreleased<MenuScene>(); }

MenuScene* MenuScene::sharedInstance() { return Live::get(); }

void MenuScene::setSharedHelperToNULL() { Live::clear(); }

// Only forgets the pointers: no node is removed and no action stopped. It therefore suits a scene
// that has built nothing yet, as in init; on a running menu the nodes would stay on screen with
// nothing pointing at them.
void MenuScene::setzeAllesAufNULL() {
    Live::clear();
    LivePointer<AboutScene>::clear();
    titleTouchListener = nullptr;
    consentPopup = nullptr;
    consentSwallower = nullptr;
    consentPanel = nullptr;
    acceptItem = nullptr;
    multiItem = optionsItem = socialItem = leaderboardItem = nullptr;
    privacyMenu = nullptr;
    singleLabel = multiLabel = followUsPicture = comicPicture = nullptr;
    quitPopup = nullptr;
    background = skyPicture = rightMountains = leftMountains = backMountains = nullptr;
    skyColour = nullptr;
    backgroundSheet = sparkleSheet = nullptr;
    headlineText = headlineAnimated = tapToStart = bottomBar = nullptr;
    soundItem = singlePlayerItem = tournamentItem = privacyItem = shareItem = nullptr;
    mainMenu = nullptr;
    potBadge = scorePanel = tournamentMedal = loadingOverlayPicture = nullptr;
    loadingShade = nullptr;
    driftingContainer = nullptr;
}

// The sprite list lets go of its sprites as it goes.
MenuScene::~MenuScene() {
    titleTouchListener = nullptr;
    backKeyListener = nullptr;
    // Passes itself along because the next menu may already hold the live pointer when this one is
    // destroyed.
    Live::clearIfMine(this);
}

// The wait is an action of this scene, so stopping the scene's actions also cancels a step that is
// still pending. The captured pointer is used from that action alone.
void MenuScene::runAfter(float seconds, void (MenuScene::*step)()) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([this, step] { (this->*step)(); })));
}

bool MenuScene::init() {
    if (!Scene::init()) return false;
    // Has to come before Live::set below, since it clears the live pointer too.
    setzeAllesAufNULL();
    setName("MenuScene");
    attachOptions();

    const engine::Director& director = engine::Director::getInstance();
    // Right and top edges, not sizes. With a visible width of 440 and an origin x of 20, W is 460
    // and sx(240) gives 230.
    visibleWidth = director.getVisibleSize().width + director.getVisibleOrigin().x;
    visibleHeight = director.getVisibleSize().height + director.getVisibleOrigin().y;
    edition = settings().getInt("QX_Version");
    loading = menuShared::beginLoading(this, visibleWidth, visibleHeight);
    // From here sharedInstance returns a menu that is still loading. Code that needs finished
    // buttons or pictures has to ask loadingStage as well.
    Live::set(this);
    menuShared::uncover(loading, menuShared::kCreationSlide);
    runAfter(menuShared::kDelayBeforeA, &MenuScene::loadWithProgressBarA);
    return true;
}

void MenuScene::loadWithProgressBarA() {
    // A second call returns here, which keeps the listeners from being registered twice.
    if (m_stage != LoadingStage::Created) return;
    m_stage = LoadingStage::A;
    registerListeners();
    runAfter(menuShared::kDelayBeforeB, &MenuScene::loadWithProgressBarB);
    menuShared::uncover(loading, menuShared::kSlideA);
}

void MenuScene::registerListeners() {
    engine::EventDispatcher& dispatcher = engine::Director::getInstance().getEventDispatcher();
    titleTouchListener = engine::EventListenerTouchAllAtOnce::create();
    titleTouchListener->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesEnded(touches, event);
    };
    // Scene-graph priority ties the listener to this node, so the dispatcher drops it when the
    // scene is destroyed and the field needs no release.
    dispatcher.addEventListenerWithSceneGraphPriority(titleTouchListener, this);
    backKeyListener = engine::EventListenerKeyboard::create();
    backKeyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    dispatcher.addEventListenerWithSceneGraphPriority(backKeyListener, this);
    // Taps must not reach the title while it is being built. The back-key listener stays enabled,
    // so onKeyReleased can be called during loading.
    titleTouchListener->setEnabled(false);
}

void MenuScene::loadWithProgressBarB() {
    // The host's ad networks report ready through here as well; by then the loading runs its own
    // way, and nothing the menu shows waits for the ads, so a second run would only build a
    // second layout over the first and lock its buttons.
    if (m_stage != LoadingStage::A) return;
    m_stage = LoadingStage::B;
    ghoulTownEnabled = settings().getBool("ghoulTownEnabled");
    // One flag stands for all the boosts: while it is unset, each stock is overwritten with 3
    // whatever it held; once it is set, later menus leave the counts alone, so spent boosts are
    // not refilled.
    if (!settings().getBool("BoostAavailable")) {
        for (auto key : kBoostAvailableKeys) settings().setBool(key, true);
        for (auto key : kBoostStock) settings().setInt(key, kBoostStarterCount);
    }
    resetRunFlags();
    levelCount = settings().getInt("maxLevels");
    screenRouting::forgetScreensBehindMenu();
    // Must precede startGhoulTownMusic, which overwrites "BackgroundVariable" with its own handle.
    // The other way round, the new track would be stopped and the old one would play on.
    engine::AudioEngine::shared().stop(settings().getInt("BackgroundVariable"));
    Live::set(this);
    if (ghoulTownEnabled) startGhoulTownMusic();
    setSwitches();
    menuShared::preloadEffects();
    // Comes after the music start because it sets the volume through the handle stored there.
    applySoundSettings();
    menuShared::uncover(loading, menuShared::kSlideB);
    runAfter(menuShared::kDelayBeforeC, &MenuScene::loadWithProgressBarC);
}

void MenuScene::resetRunFlags() {
    for (auto key : kRunFlags) settings().setBool(key, false);
    settings().setInt("newWheelGoldPots", 0);
}

void MenuScene::startGhoulTownMusic() {
    settings().setBool("comeFromMain", true);
    const float volume = settings().getBool("Music") ? 1.0f : 0.0f;
    // The track is started even with music switched off, at volume 0, so a handle exists and the
    // volume alone can make it audible.
    const int music = engine::AudioEngine::shared().play(soundFile("MainMenu"), true, volume);
    settings().setInt("BackgroundVariable", music);
}

void MenuScene::setSwitches() {
    tileUnit = kTileUnit;
    soundEnabled = true;
    musicEnabled = true;
    titleWaiting = true;
    buttonsEnabled = false;
    menuMusicStarted = false;
    menuState = 0;
    comicPage = 0;
    // The height test avoids a division by zero; such a screen counts as not wide. 960 x 480 gives
    // 2.0 and is wide, 568 x 320 gives 1.775 and is not.
    wideScreen = visibleHeight > 0.0f && visibleWidth / visibleHeight >= kWideRatio;
    marginX = wideScreen ? kWideMarginX : 0.0f;
    marginY = wideScreen ? kWideMarginY : 0.0f;
}

void MenuScene::applySoundSettings() {
    GameApplication* app = GameApplication::sharedInstance();
    // Off first, and on again below only if "Sound" is set, so the value always ends as 0 or 1.
    // Without an application object only the music volume is applied.
    if (app != nullptr) app->soundOn = 0;
    engine::AudioEngine::shared().setVolume(settings().getInt("BackgroundVariable"),
                                            settings().getBool("Music") ? 1.0f : 0.0f);
    if (app != nullptr && settings().getBool("Sound")) app->soundOn = 1;
}

void MenuScene::loadWithProgressBarC() {
    if (m_stage != LoadingStage::B) return;
    m_stage = LoadingStage::C;
    const bool reduced = reducedPictures();
    const bool phone = objcppwrapper::ObjCppInterface::infoTabletOrPhone() == kPhone;
    // The ghoulTown look wins over the edition: edition 1 with the flag set gets the ghoulTown
    // picture, and its own only without the flag.
    if (ghoulTownEnabled) {
        buildGhoulTownBackground(reduced, phone);
    } else if (edition == 1) {
        buildEditionOneBackground(reduced, phone);
    } else {
        buildMountainBackground();
    }
    menuShared::uncover(loading, menuShared::kSlideC);
    runAfter(menuShared::kDelayBeforeD, &MenuScene::loadWithProgressBarD);
}

void MenuScene::buildGhoulTownBackground(bool reduced, bool phone) {
    std::string file = phone ? "MainMenuBGPhone" : "MainMenuBG";
    file += reduced ? "_sd.png" : ".png";
    background = engine::Sprite::create(file);
    // A missing picture leaves the field null and the menu without a background; step C still goes
    // on to step D.
    if (background == nullptr) return;
    // The factors multiply. A reduced picture on a wide phone ends at 1.22 * 2 = 2.44, a full one
    // at 1.22.
    if (phone && wideScreen) background->setScale(background->getScale() * kWidePhoneGhoulStretch);
    if (reduced) background->setScale(background->getScale() * 2.0f);
    background->setPosition(visibleWidth / 2.0f, visibleHeight / 2.0f);
    addChild(background, kZGhoulBackground);
}

void MenuScene::buildEditionOneBackground(bool reduced, bool phone) {
    std::string file = phone ? "MainBGIP" : "MainBG";
    file += reduced ? "_sd.png" : ".png";
    background = engine::Sprite::create(file);
    if (background == nullptr) return;
    if (reduced) background->setScale(2.0f);
    background->setPosition(visibleWidth / 2.0f, visibleHeight / 2.0f);
    if (wideScreen) {
        // Multiplied onto the present scale so the doubling of a reduced picture is kept: 2 * 1.25
        // = 2.5. The picture also moves below the centre; at H 320 its y is 125 instead of 160.
        background->setScale(background->getScale() * kWideEditionOneStretch);
        background->setPosition(sx(240.0f), sy(125.0f));
    }
    addChild(background, 0);
}

void MenuScene::buildMountainBackground() {
    const float w = visibleWidth;
    const float h = visibleHeight;
    // The frames have to be in the cache before the loop below asks for them by name.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("MainMenuBG.plist");
    skyColour = engine::LayerColor::create(kSkyBlue, w, h);
    if (skyColour != nullptr) {
        skyColour->setPosition(0.0f, 0.0f);
        addChild(skyColour, 0);
    }
    backgroundSheet = engine::SpriteBatchNode::create("MainMenuBG.png", kBackgroundBatchCapacity);
    // The pictures can only live in this batch, so without it their fields stay null and the plain
    // sky colour is the whole background.
    if (backgroundSheet == nullptr) return;
    addChild(backgroundSheet, 0);

    const struct {
        engine::Sprite* MenuScene::*field;
        const char* frame;
        engine::Vec2 place;  // on the 480 x 320 grid
        int z;
    } pictures[] = {{&MenuScene::skyPicture, "Menu_BG_Mountains_Sky_iphone.png", {240.0f, 160.0f}, 0},
                    {&MenuScene::backMountains, "Menu_BG_Mountains_Back_iphone.png", {240.0f, 40.0f}, 0},
                    {&MenuScene::rightMountains, "Menu_BG_Mountains_Right.png", {162.0f, 50.0f}, 1},
                    {&MenuScene::leftMountains, "Menu_BG_Mountains_Left.png", {290.0f, 75.0f}, 1}};
    for (const auto& picture : pictures) {
        engine::Sprite* sprite = gameSupport::pictureSprite(picture.frame);
        // Stored before the null test, so a missing frame leaves its field null; the stretching
        // and the slides below allow for that.
        this->*picture.field = sprite;
        if (sprite == nullptr) continue;
        sprite->setPosition(sx(picture.place.x), sy(picture.place.y));
        // The sky stays as drawn; the mountains are mirrored.
        if (picture.field != &MenuScene::skyPicture) sprite->setScaleX(-1.0f);
        backgroundSheet->addChild(sprite, picture.z);
    }
    if (wideScreen) {
        // Multiplying keeps the sign, so the mirrored sides go from -1 to -1.22 and stay mirrored.
        for (engine::Sprite* side : {rightMountains, leftMountains})
            if (side != nullptr) side->setScaleX(side->getScaleX() * kWideSideStretch);
        if (skyPicture != nullptr) skyPicture->setScaleX(skyPicture->getScaleX() * kWideSkyStretch);
    }
    // Needs the final positions set above. At W 480 the right mountains rest at x 162 and start at
    // 162 - 320 = -158; the left ones rest at 290 and start at 610. Each thus enters from the side
    // opposite to its name.
    slideIn(rightMountains, {-2.0f * w / 3.0f, 0.0f}, kSideEntranceSeconds);
    slideIn(leftMountains, {2.0f * w / 3.0f, 0.0f}, kSideEntranceSeconds);
    slideIn(skyPicture, {0.0f, -h / 4.0f}, kSkyEntranceSeconds);
    slideIn(backMountains, {0.0f, -w / 2.0f}, kSkyEntranceSeconds);
}

