#include "level/gameEngine.h"

#include "app/ObjCppInterface.h"
#include "level/levelFacts.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/TextureCache.h>

#include <array>
#include <string_view>

namespace {

using levelFacts::kTileUnit;

// Draw order of the loading screen, backdrop lowest.
constexpr int kZBackdrop = 9000;
constexpr int kZPicture = 9001;
constexpr int kZBar = 9001;
constexpr int kZCover = 9002;
constexpr int kZFrame = 9003;
constexpr int kZText = 9004;

constexpr float kFadeInSeconds = 0.05f;
constexpr float kLoadingTextSize = 11.5f;

// The chain: each stage waits so that the engine draws a frame with the bar moved.
constexpr float kDelayBeforeA = 0.05f;
constexpr float kDelayBeforeB = 0.2f;
constexpr float kDelayBeforeC = 0.5f;
constexpr float kDelayBeforeD = 1.0f;

// Cover moves: seconds and the share of the bar's width uncovered.
constexpr float kInitMoveSeconds = 1.5f;
constexpr float kInitMoveShare = 0.25f;
constexpr float kMoveASeconds = 1.0f;
constexpr float kMoveBSeconds = 2.0f;
constexpr float kMoveABShare = 1.0f / 3.0f;
constexpr float kMoveCSeconds = 4.0f;
constexpr float kMoveCShare = 0.25f;
constexpr float kWidenEdition2 = 0.21f;
constexpr float kWidenOther = 0.2f;

// Picked by rand() % 5; "Build level" twice, as the game always had it.
constexpr std::array<std::string_view, 5> kLoadingTexts = {"Wake up enemies . . .", "Build level . . .",
                                                           "Place blocks . . .", "Plant trees . . .",
                                                           "Build level . . ."};

/// The app is shutting down when the director has lost its view; loading then stops quietly.
bool viewGone() { return !engine::Director::getInstance().hasView(); }

void fadeInFromClear(engine::Node* node) {
    if (node == nullptr) return;
    node->setOpacity(0);
    node->runAction(engine::FadeTo::create(kFadeInSeconds, 255));
}

}  // namespace

bool gameEngine::init() {
    if (!Scene::init()) return false;
    setzeAllesAufNULL();
    setName("gameEngine");

    auto& director = engine::Director::getInstance();
    visibleHeight = director.getVisibleSize().height + director.getVisibleOrigin().y;
    visibleWidth = director.getVisibleSize().width + director.getVisibleOrigin().x;
    tileUnit = kTileUnit;

    auto& settings = engine::SettingsStore::shared();
    edition = settings.getInt("QX_Version");
    engine::AudioEngine::shared().stop(settings.getInt("BackgroundVariable"));
    objcppwrapper::ObjCppInterface::isOnlineInternetCheck();

    const auto text = kLoadingTexts[static_cast<std::size_t>(engine::random() % 5)];
    createLoadingScreen(std::string(text));
    moveProgressCover(kInitMoveSeconds, kInitMoveShare);
    runStageAfter(kDelayBeforeA, &gameEngine::loadWithProgressBarA);
    return true;
}

void gameEngine::createLoadingScreen(const std::string& text) {
    const float w = visibleWidth;
    const float h = visibleHeight;

    loadingBackdrop = engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, w, h);
    if (loadingBackdrop != nullptr) {
        loadingBackdrop->setPosition(0.0f, 0.0f);
        addChild(loadingBackdrop, kZBackdrop);
    }

    loadingPicture = engine::Sprite::create("Loading.png");
    if (loadingPicture != nullptr) {
        loadingPicture->setPosition(w * 0.5f - 3.0f, h * 0.65f);
        addChild(loadingPicture, kZPicture);
    }

    progressBack = engine::Sprite::create("progressBack.png");
    if (progressBack != nullptr) {
        progressBack->setPosition(w * 0.5f, h * 0.5f - 25.0f);
        progressBack->setScaleY(0.9f);
        addChild(progressBack, kZFrame);
    }

    progressBar = engine::Sprite::create("progressYellow.png");
    if (progressBar != nullptr) {
        const engine::Vec2 frame =
            progressBack != nullptr ? progressBack->getPosition() : engine::Vec2{w * 0.5f, h * 0.5f - 25.0f};
        progressBar->setPosition(frame.x - 3.5f, frame.y + 0.5f);
        progressBar->setScale(1.0f, 1.2f);
        addChild(progressBar, kZBar);
    }

    progressCover = engine::Sprite::create("progressBack_black.png");
    if (progressCover != nullptr) {
        progressCover->setAnchorPoint(engine::Vec2{0.0f, 0.5f});
        const float ownWidth = progressCover->getContentSize().width;
        progressCover->setPosition(w * 0.5f - 28.0f - ownWidth / 3.0f, h * 0.5f - 24.5f);
        progressCover->setScaleY(progressCover->getScaleY() * 1.3f);
        addChild(progressCover, kZCover);
    }

    loadingLabel = engine::Label::createWithTTF(text, "baker book.ttf", kLoadingTextSize);
    if (loadingLabel != nullptr) {
        loadingLabel->setPosition(w * 0.5f, h * 0.5f - 50.0f);
        addChild(loadingLabel, kZText);
    }

    fadeInFromClear(loadingPicture);
    fadeInFromClear(progressBar);
    fadeInFromClear(progressCover);
    fadeInFromClear(progressBack);
    fadeInFromClear(loadingLabel);
}

void gameEngine::moveProgressCover(float seconds, float shareOfBar) {
    if (progressCover == nullptr) return;
    const float barWidth = progressBack != nullptr ? progressBack->getBoundingBox().size.width : 0.0f;
    const engine::Vec2 from = progressCover->getPosition();
    // Earlier moves keep running; their changes add up, so the cover travels every share in turn.
    progressCover->runAction(
        engine::MoveTo::create(seconds, engine::Vec2{from.x + barWidth * shareOfBar, from.y}));
}

void gameEngine::runStageAfter(float seconds, void (gameEngine::*stage)()) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([this, stage] { (this->*stage)(); })));
}

void gameEngine::loadWithProgressBarA() {
    if (viewGone()) return;
    moveProgressCover(kMoveASeconds, kMoveABShare);
    runStageAfter(kDelayBeforeB, &gameEngine::loadWithProgressBarB);
}

void gameEngine::loadWithProgressBarB() {
    if (viewGone()) return;
    engine::TextureCache::getInstance().removeUnusedTextures();
    engine::Director::getInstance().purgeCachedData();
    moveProgressCover(kMoveBSeconds, kMoveABShare);
    runStageAfter(kDelayBeforeC, &gameEngine::loadWithProgressBarC);
}

void gameEngine::loadWithProgressBarC() {
    if (viewGone()) return;
    if (progressCover != nullptr) {
        progressCover->setScaleX(progressCover->getScaleX() + (edition == 2 ? kWidenEdition2 : kWidenOther));
    }
    moveProgressCover(kMoveCSeconds, kMoveCShare);
    runStageAfter(kDelayBeforeD, &gameEngine::loadWithProgressBarD);
}
