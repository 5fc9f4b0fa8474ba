/*
 * Shows a tutorial picture as a layer and holds the level until a touch closes it.
 * createGameTutorial allocates the layer and initWithType starts everything: listener, paused
 * music, gameGUI's busyFlag, the three fading parts and, last, the live pointer. A delayed action
 * then sets touchAccepted, and until it does onTouchesBegan drops every touch. The accepted touch
 * restores music and flag, clears the live pointer and gameGUI::newGameTutorial, and removes the
 * layer.
 */
#include "hud/gameTutorial.h"

#include "app/LivePointer.h"
#include "app/formatted.h"
#include "hud/gameGUI.h"
#include "hud/hudSupport.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/LayerColor.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <new>
#include <string>

namespace {

using engine::Vec2;

constexpr int kZParts = 10;
// Shared by the fades and by the delay before a touch counts, so changing it keeps them in step.
constexpr float kFadeIn = 0.95f;
constexpr int kDarkOpacity = 180;
constexpr float kGhoulScale = 0.9f;
constexpr int kFirstSheetPicture = 1;
constexpr int kLastSheetPicture = 5;
constexpr int kDefaultPicture = 6;

using Live = LivePointer<gameTutorial>;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// Pictures 1 to 5 and 6 come from the tutorial sheet, 7 and 8 are pictures of their own; a
/// number without a picture shows the sixth.
engine::Sprite* pictureOf(int type) {
    if (type == 7 || type == 8) return engine::Sprite::create(formatted("Tutorial_%d.png", type));
    // Type 3 gives Tutorial_3.png, while 0 or 9 falls back to Tutorial_6.png.
    const int shown = type >= kFirstSheetPicture && type <= kLastSheetPicture ? type : kDefaultPicture;
    return hud::pictureSprite(formatted("Tutorial_%d.png", shown));
}

// gameGUI::updateCoins works the same flag out again through levelHeld, which counts a live
// tutorial, so a refresh while the picture shows does not release the level.
void setInterfacePaused(bool paused) {
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->busyFlag = paused;
}

}  // namespace

gameTutorial* gameTutorial::createGameTutorial(int type) {
    auto* layer = new (std::nothrow) gameTutorial();
    if (layer == nullptr) return nullptr;
    if (!layer->initWithType(type)) {
        // Drops the one reference that new gave, which deletes the half-built layer.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

gameTutorial* gameTutorial::sharedInstance() { return Live::get(); }

void gameTutorial::setzeAllesAufNULL() {
    Live::clearIfMine(this);
    darkLayer = nullptr;
    background = nullptr;
    picture = nullptr;
}

bool gameTutorial::initWithType(int type) {
    if (!Layer::init()) return false;
    tutorialType = type;
    touchListener = engine::EventListenerTouchAllAtOnce::create();
    touchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener,
                                                                                                this);

    hud::playEffect("OpenTutorial");
    // The setting holds the id of the playing music; onTouchesBegan reads it again to resume, so
    // it has to stay unchanged while the tutorial shows.
    engine::AudioEngine::shared().pause(settings().getInt("BackgroundVariable"));
    setInterfacePaused(true);
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("QX3_Tutorial.plist");

    const auto& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();
    const float r = visible.width + origin.x;
    const float t = visible.height + origin.y;
    // The layer starts at 0, so the origin is part of its size: 480 visible with an origin of 20
    // needs 500.
    darkLayer = engine::LayerColor::create({0, 0, 0, 0}, r, t);
    // All three parts share one z-order, so the order of adding puts the background over the dark
    // layer and the picture on top.
    addChild(darkLayer, kZParts);
    background = hud::pictureSprite("Tutorial_Background.png");
    if (background != nullptr) {
        background->setPosition(r * 240 / 480, t * 160 / 320);
        addChild(background, kZParts);
    }
    picture = pictureOf(type);
    if (picture != nullptr) {
        if (settings().getBool("ghoulTownEnabled")) {
            picture->setPosition(r * 295 / 480, t * 175 / 320);
            picture->setScale(picture->getScaleX() * kGhoulScale);
        } else {
            picture->setPosition(r * 246 / 480, t * 185 / 320);
        }
        addChild(picture, kZParts);
    }

    touchAccepted = false;
    const auto acceptTouches = engine::CallFunc::create([this] { touchAccepted = true; });
    // Without its background the layer itself waits out the fade, so that a tap can close it.
    engine::Node* timer = background != nullptr ? static_cast<engine::Node*>(background) : this;
    for (engine::Node* part : {static_cast<engine::Node*>(background), static_cast<engine::Node*>(picture)}) {
        if (part == nullptr) continue;
        part->setOpacity(0);
        part->runAction(engine::FadeIn::create(kFadeIn));
    }
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(kFadeIn), acceptTouches));
    darkLayer->setOpacity(0);
    // FadeTo stops at 180 of 255, which leaves the level faintly visible; FadeIn would end in full
    // black.
    darkLayer->runAction(engine::FadeTo::create(kFadeIn, kDarkOpacity));
    Live::set(this);
    return true;
}

// Covers a layer that goes away without a touch, for instance with its scene; the comparisons
// leave a newer tutorial's entries alone.
gameTutorial::~gameTutorial() {
    Live::clearIfMine(this);
    if (gameGUI::newGameTutorial == this) gameGUI::newGameTutorial = nullptr;
    touchListener = nullptr;
}

void gameTutorial::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)touches;
    (void)event;
    if (!touchAccepted) return;
    // Reset first, so a second touch before the layer is gone cannot resume and remove again.
    touchAccepted = false;
    hud::playEffect("CloseTutorial");
    engine::AudioEngine::shared().resume(settings().getInt("BackgroundVariable"));
    setInterfacePaused(false);
    Live::clearIfMine(this);
    if (gameGUI::newGameTutorial == this) gameGUI::newGameTutorial = nullptr;
    if (touchListener != nullptr) touchListener->setEnabled(false);
    // Kept to the end of the frame: the parent may hold the only reference.
    retain();
    autorelease();
    removeFromParent();
}
