/*
 * Runs the world map once its tile map exists: per-frame scrolling and culling, the back key, the
 * way out to the menu, and the teardown of its pointers. The tile map's position is the scroll and
 * its scale the zoom, so the frame step converts between screen and map units with these two.
 * Auto-scroll takes precedence over the glide left by a drag. The back key first tries to close
 * whatever lies over the map and leaves for the menu only when nothing does. Leaving drops the
 * live pointer before the fade starts.
 */
#include "map/MapScene.h"

#include <engine/Director.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>
#include <engine/TransitionFade.h>

#include "app/LivePointer.h"
#include "app/gameSupport.h"
#include "menu/MenuScene.h"
#include "popups/boostPopup.h"
#include "popups/characterPopup.h"
#include "popups/coinPopup.h"
#include "popups/heartPopup.h"
#include "popups/wheelPopup.h"

namespace {

using Live = LivePointer<MapScene>;

constexpr float kMenuFadeSeconds = 0.2f;

// The friend frames stay readable at every zoom: their scale is kFrameScaleZoomed / zoom + kFrameScaleBase.
constexpr float kFrameScaleZoomed = 2.0f / 3.0f;
// On screen a frame measures scale times zoom, which is 2/3 + 0.4 * zoom: about 1.07 at zoom 1 and
// still 0.87 at zoom 0.5.
constexpr float kFrameScaleBase = 0.4f;
// Margins of the friend frames' culling, design units around the view.
constexpr float kCullRight = 75.0f;
constexpr float kCullLeft = 10.0f;
constexpr float kCullVertical = 50.0f;

// The auto-scroll ends within this distance of its goal and covers this share of the rest each frame.
constexpr float kScrollArrival = 12.0f;
// The step is per frame and ignores dt. A goal 100 units away leaves 95, then 90.25, and falls
// within 12 after 42 frames.
constexpr float kScrollShare = 0.05f;
// Speed halves in about nine frames. A velocity of 10 moves 9.25 in the first frame and about 123
// units altogether, unless the borders stop it.
constexpr float kInertiaDamping = 0.925f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// Closes the popup `Popup` when its open flag is set and it is live; false when it is not.
template <class Popup>
bool closeOpenPopup(const char* flag) {
    if (!settings().getBool(flag)) return false;
    Popup* popup = Popup::sharedInstance();
    if (popup == nullptr) return false;
    popup->pushClosePopup(popup);
    return true;
}

}  // namespace

engine::Scene* MapScene::scene() { return engine::createAutoreleased<MapScene>(); }

MapScene* MapScene::sharedInstance() { return Live::get(); }

void MapScene::setSharedHelperToNULL() { Live::clear(); }

// Only forgets the raw pointers: no node is removed here, and the RefPtr lists, the listeners and
// the plain state keep their values.
void MapScene::setzeAllesAufNULL() {
    Live::clear();
    loadingBackdrop = nullptr;
    loadingLogo = nullptr;
    progressBack = nullptr;
    progressCover = nullptr;
    progressFill = nullptr;
    loadingLabel = nullptr;
    potsPanel = nullptr;
    potsTotalLabel = nullptr;
    potsMaximumLabel = nullptr;
    // With this null, update() returns at once, so nothing below is reached through it.
    tileMap = nullptr;
    levelsLayer = goldPotLayer = informationLayer = decorationLayer = pathLayer = nullptr;
    bridgeLayer = mainLayer = backgroundLayer = background2Layer = waterLayer = nullptr;
    goldPotLayerB = cityLayer = fogLayer = nullptr;
    levelButtons = goldChest = mapDecoration = nullptr;
    veil = nullptr;
    viewCentre = heroHead = nullptr;
    newNodeParts.fill(nullptr);
    treasureBagA = treasureBagB = nullptr;
    treasureLabels.fill(nullptr);
    openChest = nullptr;
    heartsDisplay = {};
    heartSprites.fill(nullptr);
    heartsRow = nullptr;
    wheel = {};
    wheelButton = giftButton = nullptr;
    backButton = nullptr;
    levelPopup = sideFrame = nullptr;
    popupClose = popupPlay = recordToggle = frameButton = nullptr;
    boosterSlots.fill(nullptr);
    barBatch = nullptr;
    rightBar = nullptr;
    sky = nullptr;
    heartsRow = heartMenu = gemIcon = gemMenu = promoMenu = premiumMenu = nullptr;
    heartSprites.fill(nullptr);
    eventMarker = nullptr;
    locateButton = premiumButton = characterButton = tournamentButton = nullptr;
    promoButton = gemButton = heartButton = nullptr;
    bottomBars.fill(nullptr);
    mergedLabels = nullptr;
    gemCountLabel = nullptr;
    eloLabels.fill(nullptr);
    tournamentMedal = nullptr;
    tutorialFinger = tutorialBubble = characterInfoBadge = levelPopupPart = nullptr;
    // These last four are static and shared by all maps, so clearing them affects whichever map is
    // live.
    eventMenu = nullptr;
    giftMenu = nullptr;
    newCharPopup = nullptr;
    storyPop = nullptr;
}

MapScene::~MapScene() {
    // A shop over this map goes with it.
    if (newCharPopup != nullptr && newCharPopup->getParent() == this) newCharPopup = nullptr;
    touchListener.reset();
    keyListener.reset();
    Live::clearIfMine(this);
    levelNodes.clear();
    zoomCompensated.clear();
    smokeSources.clear();
}

void MapScene::update(float dt) {
    (void)dt;
    if (tileMap == nullptr) return;
    const float zoom = tileMap->getScale();
    // A map without a scale would divide by zero below; nothing can be placed on it then.
    if (zoom <= 0.0f) return;
    const engine::Vec2 layer = tileMap->getPosition();
    const float w = screenWidth;
    const float h = screenHeight;

    // Adding this to a map coordinate gives the distance from the view's left edge in map units:
    // with the layer at -300 and zoom 0.5 it is -600, so a frame at 650 stands 50 inside. The
    // position was read before this frame's scroll step, so culling uses the view as it was before
    // that step.
    const float viewX = layer.x / zoom;
    const float viewY = layer.y / zoom;
    const float frameScale = kFrameScaleZoomed / zoom + kFrameScaleBase;
    for (const auto& frame : zoomCompensated) {
        const engine::Vec2 at = frame->getPosition();
        const engine::Size size = frame->getContentSize();
        frame->setVisible(at.x + size.width + kCullRight + viewX > 0.0f &&
                          at.x - size.width - kCullLeft + viewX < w / zoom &&
                          at.y + size.height + kCullVertical + viewY > 0.0f &&
                          at.y - size.height - kCullVertical + viewY < h / zoom);
        frame->setScale(frameScale);
    }

    if (autoScroll) {
        // The layer position that brings the target to the screen's centre, solved from position +
        // target * zoom = half the screen.
        const engine::Vec2 wanted{w / 2.0f - autoScrollTarget.x * zoom, h / 2.0f - autoScrollTarget.y * zoom};
        if (std::abs(wanted.x - layer.x) <= kScrollArrival && std::abs(wanted.y - layer.y) <= kScrollArrival) {
            autoScroll = false;
            // While a treasure is under way the scroll still ends, but the map is not made ready
            // here and its touches are not switched on.
            if (treasureState == 0) {
                ready = true;
                if (touchListener) touchListener->setEnabled(true);
            }
        } else {
            tileMap->setPosition(layer.x + (wanted.x - layer.x) * kScrollShare,
                                 layer.y + (wanted.y - layer.y) * kScrollShare);
            // Otherwise the speed of an earlier drag would carry the view off its goal once the
            // auto-scroll ends and the inertia branch runs again.
            velocity = engine::Vec2{};
        }
    } else if (inertia) {
        velocity = engine::Vec2{velocity.x * kInertiaDamping, velocity.y * kInertiaDamping};
        tileMap->setPosition(tileMap->getPositionX() + velocity.x, tileMap->getPositionY() + velocity.y);
        calculateBorders();
    }

    const bool pinching = fingerCount == 2 && pinchMidpoint.x != 0.0f && pinchMidpoint.y != 0.0f;
    if (!pinching && viewCentre != nullptr) {
        // Read again because the branches above may have moved the layer since the start of the
        // frame.
        const engine::Vec2 now = tileMap->getPosition();
        viewCentre->setPosition((w / 2.0f - now.x) / zoom, (h / 2.0f - now.y) / zoom);
    }
}

void MapScene::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    (void)event;
    if (key != engine::KeyCode::Back) return;
    if (closeOpenPopup<heartPopup>("heartPopup")) return;
    if (closeOpenPopup<coinPopup>("CoinPopup")) return;
    if (closeOpenPopup<boostPopup>("boostPopup")) return;
    if (closeOpenPopup<characterPopup>("charPopup")) return;
    if (closeOpenPopup<wheelPopup>("wheelPopup")) return;
    if (levelPopup != nullptr) {
        pushClosePopupDelay(levelPopup);
        return;
    }
    // Reached with the wheel's flag set only when no live wheel popup was found to close; the key
    // is then swallowed instead of leaving the map.
    if (settings().getBool("wheelPopup") || settings().getBool("giftPopup")) return;
    // pushBack() does not test `leaving` itself, so this check stops a second key press during the
    // fade, even on a map without a back button to disable.
    if (!settings().getBool("eventPopup") && !leaving) pushBack(this);
}

void MapScene::pushBack(engine::Ref* sender) {
    (void)sender;
    // A map without a back button yet has nothing that could be disabled.
    if (backButton != nullptr && !backButton->isEnabled()) return;
    // A comic, the tutorial, a shop or the walk that owns the map keeps it.
    if (busy || !ready || levelPopup != nullptr) return;
    // Made before any state changes, so a failure leaves the map running as it was.
    engine::Scene* menu = MenuScene::scene();
    if (menu == nullptr) return;
    leaving = true;
    gameSupport::playEffect("Button");
    if (backButton != nullptr) backButton->setEnabled(false);
    Live::clearIfMine(this);
    unscheduleAllCallbacks();
    if (touchListener) touchListener->setEnabled(false);
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(kMenuFadeSeconds, menu));
}
