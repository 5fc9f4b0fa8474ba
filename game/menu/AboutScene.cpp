/*
 * Shows the credits as a column of pictures that scrolls between two black bands, with an opening
 * and a closing animation. init creates the pieces, queues their entrance actions and then places
 * them, which works because the slides are relative and start only after a delay. The pictures
 * share one container, so drifting or dragging moves a single node. Touches and the per-frame
 * drift pass through scrolls(), whose active flag is set at the end of init and cleared at the
 * start of pushBack3. A touch sets touching, which pauses the drift while onTouchesMoved moves the
 * column.
 */
#include "menu/AboutScene.h"

#include <engine/Actions.h>
#include <engine/Animation.h>
#include <engine/Director.h>
#include <engine/LayerColor.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>
#include <engine/Touch.h>

#include <algorithm>
#include <string>

#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "menu/creditsScroll.h"
#include "menu/menuShared.h"

namespace {

constexpr const char* kTag = "AboutScene";
/// The sibling edition's package, whose credits sit a little differently.
constexpr const char* kVariantPackage = "at.qor.Pimvale4";
constexpr int kCreditsAchievement = 8;
constexpr int kAchievementDone = 100;

constexpr float kGridHeight = 320.0f;
constexpr float kBandHeight = 100.0f;  // grid units
constexpr float kColumnScale = 1.2f;
/// The title picture's height the column's places are measured in.
constexpr float kTitleUnit = 86.0f;
constexpr float kTallestStart = 640.0f;

// This order applies within contentLayer. The ones below apply within the scene itself: the
// overlay darkens what lies under the credits but not the credits, the bands cover the column as
// it passes behind them, and the heading stays on top.
constexpr int kZColumn = 0;
constexpr int kZOverlay = 2;
constexpr int kZContent = 3;
constexpr int kZBands = 4;
constexpr int kZHeading = 5;

// Used for both opening and closing, with the sign turned round, so the closing brings the heading
// and the bands back to where they started.
constexpr float kSlide = 90.0f;
constexpr float kSlideSeconds = 0.45f;
constexpr float kHeadingDelay = 0.4f;
constexpr float kBandsDelay = 0.25f;
constexpr float kPicturesDelay = 0.7f;
constexpr float kPicturesFadeSeconds = 0.8f;
constexpr int kOverlayOpacity = 120;
constexpr int kOverlayOpacityVariant = 170;

constexpr float kClosingHeadingDelay = 0.3f;
// The bands and the overlay finish last, at 0.45 + 0.45 = 0.9 s. That is the time the caller waits
// before removing the layer, so a change here or to kSlideSeconds has to be matched there.
constexpr float kClosingFrameDelay = 0.45f;
constexpr float kClosingFadeSeconds = 0.4f;

/// The frame animations beside the text.
using creditsScroll::Loop;
constexpr Loop kRun{"Pim_Run_%04d.png", 8, 0.1f};
constexpr Loop kIdle{"Pim_Idle_%04d.png", 4, 0.2f};
constexpr Loop kBeetle{"Beetle_%04d.png", 8, 0.1f};
using creditsScroll::animateForever;

// The move is relative and takes its start only when the delay is over, so the node may still be
// placed after the action has been queued.
engine::FiniteTimeAction* slideAfter(float delay, engine::Vec2 by) {
    return engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveBy::create(kSlideSeconds, by));
}

/// Places of the column's pictures in title units, by look: plain, ghoulTown, ghoulTown in the
/// sibling edition's package.
struct ColumnPlace {
    // Added to the screen's middle as it stands; only y is multiplied by the title unit.
    float dx;
    float y;
};
struct ColumnRow {
    ColumnPlace plain;
    ColumnPlace ghoul;
    ColumnPlace ghoulVariant;
};
constexpr ColumnRow kTitlePlace{{0, 260}, {0, 260}, {0, 260}};
constexpr ColumnRow kTextPlace{{0, -330}, {0, -330}, {0, -330}};
constexpr ColumnRow kDecorationPlace{{0, -840}, {0, -840}, {0, -873}};
constexpr ColumnRow kBeetlePlace{{60, 158}, {60, 175}, {40, 137}};
constexpr ColumnRow kRunnerPlace{{-60, 180}, {-60, 167}, {-40, 157}};
// Tied to kDecorationPlace: the hero stands 22.5, 29.5 and 32.5 units above it in the three looks,
// so the two rows have to move together.
constexpr ColumnRow kIdlePlace{{-30, -817.5f}, {-30, -810.5f}, {-30, -840.5f}};

}  // namespace

AboutScene* AboutScene::newAboutScene() { return engine::createAutoreleased<AboutScene>(); }

// The listener's handlers lead back to this layer, so it is taken out of the dispatcher before the
// layer is gone. It is null when init failed before making it.
AboutScene::~AboutScene() {
    LivePointer<AboutScene>::clearIfMine(this);
    if (touchListener.get() != nullptr)
        engine::Director::getInstance().getEventDispatcher().removeEventListener(touchListener.get());
}

// Only forgets the pointers; the nodes belong to the scene tree and are not removed. The touch
// listener is left alone.
void AboutScene::setzeAllesAufNULL() {
    contentLayer = nullptr;
    titlePicture = creditsText = runningHero = beetle = idleHero = endDecoration = heading = nullptr;
    topBand = bottomBand = overlay = nullptr;
}

// Gathered anew from the fields on each call, so it is complete only after buildColumn. An entry
// is null when its picture could not be made, and callers have to allow for that.
std::array<engine::Sprite*, 6> AboutScene::columnPictures() const {
    return {titlePicture, creditsText, runningHero, idleHero, beetle, endDecoration};
}

bool AboutScene::init() {
    if (!Layer::init()) return false;
    setName(kTag);
    setzeAllesAufNULL();
    touchListener.reset(menuShared::touchesTo(this));
    engine::Director& director = engine::Director::getInstance();
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener.get(), this);

    engine::SettingsStore& settings = engine::SettingsStore::shared();
    edition = settings.getInt("QX_Version", 0);
    phone = settings.getBool("iPhoneV", false);
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    rightEdge = visible.width + origin.x;
    topEdge = visible.height + origin.y;
    active = false;
    objcppwrapper::ObjCppInterface::disableAds();
    touchListener->setEnabled(true);
    objcppwrapper::ObjCppInterface::setAchievement(kCreditsAchievement, kAchievementDone);

    // The height is capped at 640 and halved off the phone. With a topEdge of 720 start is 640 on
    // a phone, which puts the column at -480, and 320 elsewhere, which puts it at -240.
    float start = std::min(topEdge, kTallestStart);
    if (!phone) start /= 2;
    const bool variant = objcppwrapper::ObjCppInterface::isAppID(kVariantPackage);
    const bool ghoulTown = settings.getBool("ghoulTownEnabled", false);

    heading = gameSupport::pictureSprite("Head_About_" + gameSupport::languageName() + ".png");
    // A child of the scene rather than of the column, so it stays in place while the credits
    // scroll.
    if (heading != nullptr) addChild(heading, kZHeading);
    creditsText = gameSupport::pictureSprite("About_English.png");
    titlePicture = gameSupport::pictureSprite("About_HeadAll.png");
    buildFrame(variant);
    // Needs the title and the text made above, because it scales them and hangs them into the
    // column it creates.
    buildColumn();
    startEntrance(variant);
    startAnimations(ghoulTown);
    if (contentLayer != nullptr) contentLayer->setPosition(0, -240.0f * start / kGridHeight);
    // Comes after buildColumn because it needs the pictures and replaces some of their scales.
    layOut(variant, ghoulTown);

    // The fades queued in startEntrance wait 0.7 s, so without this the pictures would stand fully
    // visible until then.
    for (engine::Sprite* picture : columnPictures()) gameSupport::setOpacity(picture, 0);
    // Set only now, so no touch or drift acts on a half-built column.
    active = true;
    scheduleUpdate();
    touching = false;
    return true;
}

void AboutScene::buildFrame(bool variant) {
    // With a topEdge of 640 each band is 640 * 100 / 320 = 200 high.
    const float bandHeight = topEdge * kBandHeight / kGridHeight;
    topBand = engine::LayerColor::create({0, 0, 0, 255}, rightEdge, bandHeight);
    bottomBand = engine::LayerColor::create({0, 0, 0, 255}, rightEdge, bandHeight);
    overlay = engine::LayerColor::create({0, 0, 0, 255}, rightEdge, topEdge);
    topBand->setPosition(0, topEdge + 20);
    // Both bands start off screen. With a topEdge of 320 a band is 100 high: the lower one slides
    // from -130 to -40 and shows 60, or 70 in the variant, and the upper one comes down to 250 and
    // shows 70.
    bottomBand->setPosition(0, variant ? -120.0f : -130.0f);
    addChild(topBand, kZBands);
    addChild(bottomBand, kZBands);
    overlay->setPosition(0, 0);
    overlay->setOpacity(0);
    addChild(overlay, kZOverlay);
}

void AboutScene::buildColumn() {
    auto& frames = engine::SpriteFrameCache::getInstance();
    // The sheets have to be in the cache before the first frames are looked up below.
    if (edition != 2) frames.addSpriteFramesWithFile("Pim.plist");
    frames.addSpriteFramesWithFile("QX3_Enemies.plist");
    // Fully transparent: it serves only as the node that carries all the pictures.
    contentLayer = engine::LayerColor::create({0, 0, 0, 0}, rightEdge, topEdge);
    addChild(contentLayer, kZContent);
    // Frame numbers start at 1 and are padded to four digits, here Pim_Run_0001.png.
    runningHero = gameSupport::pictureSprite(formatted(kRun.pattern, 1));
    idleHero = gameSupport::pictureSprite(formatted(kIdle.pattern, 1));
    endDecoration = engine::Sprite::create("scrollDeko.png");
    beetle = gameSupport::pictureSprite(formatted(kBeetle.pattern, 1));
    for (engine::Sprite* scaled : {titlePicture, creditsText})
        if (scaled != nullptr) scaled->setScale(kColumnScale);
    for (engine::Sprite* picture : columnPictures())
        if (picture != nullptr) contentLayer->addChild(picture, kZColumn);
}

// The bands and the overlay move from 0.25 to 0.7 s, the heading from 0.4 to 0.85 s, and the
// pictures fade in from 0.7 to 1.5 s, just as the bands come to rest.
void AboutScene::startEntrance(bool variant) {
    gameSupport::runOn(heading, slideAfter(kHeadingDelay, {0, -kSlide}));
    for (engine::Sprite* picture : columnPictures())
        gameSupport::runOn(picture, engine::Sequence::create(engine::DelayTime::create(kPicturesDelay),
                                                             engine::FadeIn::create(kPicturesFadeSeconds)));
    gameSupport::runOn(topBand, slideAfter(kBandsDelay, {0, -kSlide}));
    gameSupport::runOn(bottomBand, slideAfter(kBandsDelay, {0, kSlide}));
    gameSupport::runOn(overlay, gameSupport::fadeAfter(kBandsDelay, kSlideSeconds,
                                                       variant ? kOverlayOpacityVariant : kOverlayOpacity));
}

void AboutScene::startAnimations(bool ghoulTown) {
    animateForever(runningHero, kRun, false);
    animateForever(idleHero, kIdle, false);
    animateForever(beetle, kBeetle, !ghoulTown);
}

void AboutScene::layOut(bool variant, bool ghoulTown) {
    // A title 172 high gives a unit of 2, which puts the text at -660. The unscaled content size
    // is read, so kColumnScale has no part in it. Without a title the unit is 0 and the placed
    // pictures share height 0.
    const float unit = titlePicture != nullptr ? titlePicture->getContentSize().height / kTitleUnit : 0.0f;
    const float middle = rightEdge / 2;
    const auto place = [&](engine::Sprite* sprite, const ColumnRow& row) {
        if (sprite == nullptr) return;
        // The variant matters only together with ghoulTown; without it the plain place is used in
        // either package.
        const ColumnPlace& at = !ghoulTown ? row.plain : variant ? row.ghoulVariant : row.ghoul;
        sprite->setPosition(middle + at.dx, at.y * unit);
    };
    // Starts above the screen; the slide of 90 brings it down to topEdge - 35.
    if (heading != nullptr) heading->setPosition(middle, topEdge + 55);
    place(titlePicture, kTitlePlace);
    place(creditsText, kTextPlace);
    place(endDecoration, kDecorationPlace);
    place(beetle, kBeetlePlace);
    place(runningHero, kRunnerPlace);
    place(idleHero, kIdlePlace);
    if (ghoulTown) {
        if (heading != nullptr) heading->setScale(1.25f);
        if (beetle != nullptr) beetle->setScale(1.44f);
        // Multiplies the scale the hero already has, so a second run of layOut would enlarge him
        // again.
        if (idleHero != nullptr) idleHero->setScale(idleHero->getScaleX() * 1.1f);
    }
    if (runningHero != nullptr) runningHero->setScale(variant ? 1.1f : kColumnScale);
    // Has to follow the ghoulTown block, since in the variant 1.08 replaces the 1.44 set there.
    if (variant && beetle != nullptr) beetle->setScale(1.08f);
}

void AboutScene::update(float dt) {
    (void)dt;  // the drift is counted per frame
    if (!scrolls() || touching) return;
    creditsScroll::drift(contentLayer, topEdge);
}

void AboutScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    if (!scrolls()) return;
    // With several fingers the last one in the list becomes the point the drag is measured from.
    for (const engine::Touch* touch : touches) {
        touching = true;
        lastTouch = touch->getLocation();
    }
}

void AboutScene::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    if (!scrolls()) return;
    creditsScroll::follow(contentLayer, touches, lastTouch, topEdge);
}

// Any lifted finger ends the hold and lets the drift go on, even if another one is still down.
void AboutScene::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)touches;
    (void)event;
    if (!scrolls()) return;
    touching = false;
}

void AboutScene::pushBack3() {
    // Cleared first, so touches that arrive during the closing no longer move the column.
    active = false;
    unscheduleUpdate();
    // Closing may come while the entrance still runs; a fade-in left going would work against the
    // fade-out below. This stops the frame loops too.
    for (engine::Sprite* picture : columnPictures())
        if (picture != nullptr) picture->stopAllActions();
    gameSupport::runOn(heading, slideAfter(kClosingHeadingDelay, {0, kSlide}));
    for (engine::Sprite* picture : columnPictures())
        gameSupport::runOn(picture, engine::FadeOut::create(kClosingFadeSeconds));
    gameSupport::runOn(topBand, slideAfter(kClosingFrameDelay, {0, kSlide}));
    gameSupport::runOn(bottomBand, slideAfter(kClosingFrameDelay, {0, -kSlide}));
    gameSupport::runOn(overlay, gameSupport::fadeAfter(kClosingFrameDelay, kSlideSeconds, 0));
}
