/*
 * Puts up the loading screen as the level scene is created and then steps through timed stages A
 * to D, so that frames with the moving bar are drawn before stage D builds the level in one go.
 * `init` sets the edition and the view size, shows the screen and returns at once; the stages
 * before D each uncover more of the bar and ask `runStageAfter` for the next. The screen's nodes
 * are kept in members and bundled for the `loadingScreen` functions whenever the bar moves.
 */
#include "level/gameEngine.h"

#include "app/LoadingScreen.h"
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

// The chain: each stage waits so that the engine draws a frame with the bar moved.
constexpr float kDelayBeforeA = 0.05f;
constexpr float kDelayBeforeB = 0.2f;
constexpr float kDelayBeforeC = 0.5f;
// With the 0.05 s before A the waits add up to 1.75 s from `init` to stage D.
constexpr float kDelayBeforeD = 1.0f;

// Cover moves: seconds and the share of the bar's width uncovered.
constexpr float kInitMoveSeconds = 1.5f;
// The moves last longer than the wait for the next stage, 1.5 s against 0.05 s here, so one may
// still be running when the next is asked for.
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

}  // namespace

bool gameEngine::init() {
    if (!Scene::init()) return false;
    setzeAllesAufNULL();
    setName("gameEngine");

    auto& director = engine::Director::getInstance();
    // Size plus origin gives the top and right edges of the visible area, which differ from its
    // size when the origin is not zero.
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
    keepLoadingNodes(loadingScreen::build(this, text, visibleWidth, visibleHeight));
}

void gameEngine::keepLoadingNodes(const LoadingScreenNodes& nodes) {
    loadingBackdrop = nodes.backdrop;
    loadingPicture = nodes.picture;
    progressBack = nodes.frame;
    progressBar = nodes.fill;
    progressCover = nodes.cover;
    loadingLabel = nodes.label;
}

// The counterpart of `keepLoadingNodes`. The struct is filled by position, so this order must
// follow its fields, and a node added to one method belongs in both.
LoadingScreenNodes gameEngine::loadingNodes() const {
    return {loadingBackdrop, loadingPicture, progressBack, progressBar, progressCover, loadingLabel};
}

void gameEngine::moveProgressCover(float seconds, float shareOfBar) {
    loadingScreen::uncover(loadingNodes(), seconds, shareOfBar);
}

void gameEngine::runStageAfter(float seconds, void (gameEngine::*stage)()) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([this, stage] { (this->*stage)(); })));
}

void gameEngine::loadWithProgressBarA() {
    // Returning without scheduling ends the chain here, so no later stage runs.
    if (viewGone()) return;
    moveProgressCover(kMoveASeconds, kMoveABShare);
    runStageAfter(kDelayBeforeB, &gameEngine::loadWithProgressBarB);
}

void gameEngine::loadWithProgressBarB() {
    if (viewGone()) return;
    // The caches are emptied while little is loaded yet; the level's own sheets come in stage D.
    engine::TextureCache::getInstance().removeUnusedTextures();
    engine::Director::getInstance().purgeCachedData();
    moveProgressCover(kMoveBSeconds, kMoveABShare);
    runStageAfter(kDelayBeforeC, &gameEngine::loadWithProgressBarC);
}

void gameEngine::loadWithProgressBarC() {
    if (viewGone()) return;
    if (progressCover != nullptr) {
        // Added to the scale, not multiplied: a cover at 1.0 goes to 1.2, or to 1.21 in edition 2.
        progressCover->setScaleX(progressCover->getScaleX() + (edition == 2 ? kWidenEdition2 : kWidenOther));
    }
    moveProgressCover(kMoveCSeconds, kMoveCShare);
    runStageAfter(kDelayBeforeD, &gameEngine::loadWithProgressBarD);
}
