/*
 * Gives menu scenes their common steps: starting the loading screen, ending the title, preloading
 * sounds, making fog and sparkles, and carrying out the answer to the quit question. No state is
 * kept here between calls; scenes pass in their own nodes, flags and listeners. Fog runs as a
 * chain: addFogPuffs starts it, and the caller's step function must lead back to stepFogPuff for
 * each next frame. Sparkles need no such help, since their actions also remove them.
 */
#include "menu/menuShared.h"

#include "app/GameApplication.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "menu/privacyConsent.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/EventListener.h>
#include <engine/Menu.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <array>
#include <string>
#include <string_view>

namespace menuShared {

namespace {

// Picked by rand() % 5: "Starting game" twice as often as each of the others.
constexpr std::array<std::string_view, 5> kLoadingTexts = {"Wake up Pim . . .", "Prepare levels . . .",
                                                           "Starting game . . .", "Starting game . . .",
                                                           "Build world . . ."};

// Names without an ending; preloadEffects adds ".mp3".
constexpr std::array<std::string_view, 8> kPreloadedEffects = {
    "Button", "2FallsDown", "BackButtonClick", "Delete", "GearButton", "FlagButtonDeutsch",
    "FlagButtonEnglish", "FlagButtonFrancais"};

constexpr float kTitleFadeSeconds = 0.2f;

// Fog puffs: their places beside the headline, their drift, and the seven frames' counts.
constexpr int kZFog = 10;
constexpr float kFogScale = 1.3f;
constexpr float kFogDriftSeconds = 0.85f;
constexpr float kFogFadeSeconds = 0.3f;
constexpr float kFogStep = 1.0f / 30.0f;
// Counting starts at 1 and the 21st step reaches 22. With a first wait of 1/30 second a puff lives
// about 21 / 30 = 0.7 seconds, so it vanishes while its 0.85 second drift is still under way.
constexpr float kFogLastCount = 22.0f;
struct FogPuff {
    engine::Vec2 shift;
    engine::Vec2 drift;  // on the 480 x 320 grid
};
constexpr FogPuff kFogPuffs[] = {
    {{-16.0f, 10.0f}, {-8.0f, -5.0f}}, {{16.0f, 8.0f}, {8.0f, -5.0f}}, {{-8.0f, 0.0f}, {-2.0f, 0.0f}},
    {{8.0f, 5.0f}, {2.0f, 0.0f}}};
/// The frame counts at which a puff shows its next cell (cells 1 to 6).
constexpr int kFogFrameCounts[] = {4, 7, 10, 13, 16, 19};

// Sparkles: cell 8 of the coins sheet; a turn of 120 to 199 degrees over their life.
constexpr int kSparkleCell = 8;
constexpr float kSparkleLife = 4.0f;
constexpr float kSparkleGrowSeconds = 2.5f;
// Growing and shrinking must add up to kSparkleLife, 2.5 + 1.5 = 4.0, so that the turn lasts just
// until the sparkle is removed.
constexpr float kSparkleShrinkSeconds = 1.5f;
constexpr float kSparkleScale = 1.9f;

}  // namespace

void uncover(const LoadingScreenNodes& loading, CoverSlide slide) {
    loadingScreen::uncover(loading, slide.seconds, slide.share);
}

LoadingScreenNodes beginLoading(engine::Node* scene, float w, float h) {
    // The ad networks start only with the player's consent.
    if (privacyConsent::given()) objcppwrapper::ObjCppInterface::initAdMediation();
    if (GameApplication* app = GameApplication::sharedInstance())
        app->graphicsLevel = objcppwrapper::ObjCppInterface::getTotalRAMSize();
    // Loaded before the screen is built, so the sheet's frames are already in the cache by then.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Menu.plist");
    // The 5 must match the size of kLoadingTexts; a larger number would read past its end.
    const auto text = kLoadingTexts[static_cast<std::size_t>(engine::random() % 5)];
    return loadingScreen::build(scene, std::string(text), w, h);
}

void fadeAway(engine::Node* node) {
    if (node == nullptr) return;
    // A fade or scale loop that is still running would work against the fade-out. The node stays
    // in the scene, only unseen.
    node->stopAllActions();
    node->runAction(engine::FadeOut::create(kTitleFadeSeconds));
}

// The flag is the caller's own, passed by reference: the first call clears it and returns true,
// later calls return false. The bottom bar fades only if tapToStart exists.
bool passTitle(bool& titleWaiting, engine::Node* tapToStart, engine::Node* bottomBar) {
    if (!titleWaiting) return false;
    titleWaiting = false;
    if (tapToStart != nullptr) {
        fadeAway(tapToStart);
        fadeAway(bottomBar);
    }
    return true;
}

void preloadEffects() {
    for (auto effect : kPreloadedEffects) engine::AudioEngine::shared().preload(std::string(effect) + ".mp3");
}

void addFogPuffs(engine::Node* headline, float tile, engine::Vec2 driftScale, float firstStep,
                 const std::function<void(engine::Node*)>& step) {
    if (headline == nullptr) return;
    const engine::Size text = headline->getContentSize();
    for (const FogPuff& row : kFogPuffs) {
        engine::Sprite* puff = engine::Sprite::create("fog.png", engine::Rect{0.0f, 0.0f, tile, tile});
        if (puff == nullptr) return;
        // The field serves as the puff's frame counter here, not as a speed. It must start above
        // 0, since stepFogPuff ignores a puff at 0 or less.
        puff->userRecord<MenuSpriteRecord>().verticalSpeed = 1.0f;
        // Counted from the headline's lower left corner. For a headline 300 wide, the first puff
        // sits at x = 300 + 42 - 16 = 326 and y = -10 + 10 = 0.
        puff->setPosition(engine::Vec2{text.width + 42.0f, -10.0f} + row.shift);
        puff->setScale(kFogScale);
        puff->setOpacity(0);
        headline->addChild(puff, kZFog);
        puff->runAction(
            engine::MoveBy::create(kFogDriftSeconds, {row.drift.x * driftScale.x, row.drift.y * driftScale.y}));
        puff->runAction(engine::FadeIn::create(kFogFadeSeconds));
        // The call is an action of the puff itself, so it ends with the puff, and the bare pointer
        // in it is not used after the puff is gone.
        puff->runAction(engine::Sequence::create(engine::DelayTime::create(firstStep),
                                                 engine::CallFunc::create([step, puff] { step(puff); })));
    }
}

void stepFogPuff(engine::Node* puff, float tile, const std::function<void(engine::Node*)>& step) {
    // The cast also gives null for a null node, so one check covers both cases.
    auto* sprite = dynamic_cast<engine::Sprite*>(puff);
    if (sprite == nullptr) return;
    // A reference into the sprite's record: the increment below is what the next step reads.
    float& count = sprite->userRecord<MenuSpriteRecord>().verticalSpeed;
    if (count <= 0.0f) return;
    for (int cell = 1; const int at : kFogFrameCounts) {
        // Only the listed counts change the picture: 4 shows cell 1, 7 shows cell 2, and 19 shows
        // cell 6, which stays until the end.
        if (static_cast<int>(count) == at)
            sprite->setTextureRect(engine::Rect{static_cast<float>(cell) * tile, 0.0f, tile, tile});
        ++cell;
    }
    count += 1.0f;
    // Leaves right after the detach, because neither the sprite nor the count inside it may be
    // touched any more, and no further step is queued.
    if (count >= kFogLastCount) {
        gameSupport::detach(sprite);
        return;
    }
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(kFogStep),
                                               engine::CallFunc::create([step, sprite] { step(sprite); })));
}

engine::Sprite* addSparkle(engine::Node* parent, float tile, engine::Vec2 at, int z) {
    if (parent == nullptr) return nullptr;
    engine::Sprite* sparkle =
        engine::Sprite::create("Coins.png", engine::Rect{kSparkleCell * tile, 0.0f, tile, tile});
    if (sparkle == nullptr) return nullptr;
    sparkle->setPosition(at);
    // Starts unseen and at size zero, so the sparkle grows out of nothing instead of popping up.
    sparkle->setOpacity(0);
    sparkle->setScale(0.0f);
    parent->addChild(sparkle, z);
    const auto turn = static_cast<float>(-120 - engine::random() % 80);
    sparkle->runAction(engine::RotateBy::create(kSparkleLife, turn));
    sparkle->runAction(engine::Sequence::create(engine::FadeIn::create(kSparkleGrowSeconds),
                                                engine::FadeOut::create(kSparkleShrinkSeconds)));
    // This sequence also ends the sparkle's life: the removal comes after the shrinking, when
    // nothing is left to see.
    sparkle->runAction(engine::Sequence::create(engine::ScaleTo::create(kSparkleGrowSeconds, kSparkleScale),
                                                engine::ScaleTo::create(kSparkleShrinkSeconds, 0.0f),
                                                engine::RemoveSelf::create()));
    return sparkle;
}

void answerQuit(bool quit, const QuitAnswerTargets& targets) {
    if (quit) {
        // Input is switched off before the exit call, so no further touch or key reaches the scene
        // while the app closes.
        if (targets.touchListener != nullptr) targets.touchListener->setEnabled(false);
        if (targets.keyListener != nullptr) targets.keyListener->setEnabled(false);
        objcppwrapper::ObjCppInterface::exitApp();
        return;
    }
    if (targets.quitPopup != nullptr) gameSupport::removeNode(*targets.quitPopup);
    if (targets.touchListener != nullptr) targets.touchListener->setEnabled(true);
    // Without consent the key listener stays off even after the popup is closed, while touches and
    // buttons come back.
    if (targets.keyListener != nullptr && privacyConsent::given()) targets.keyListener->setEnabled(true);
    if (targets.buttonMenu != nullptr) targets.buttonMenu->setEnabled(true);
}

}  // namespace menuShared
