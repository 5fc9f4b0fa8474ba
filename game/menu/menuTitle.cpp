/*
 * Runs the main menu once it stands: taps on the title and the comic, the motion of each frame,
 * the headline's effects and the back key. `update` takes one of two paths by `ghoulTownEnabled`,
 * either the swinging sprites or the clouds with the headline's flicker, and both paths walk the
 * shared `spriteList`. Motion is counted in frames, not seconds, because `dt` is ignored, so it
 * runs faster at a higher frame rate. The landing in `HeadTwoEffekt` starts the music, the
 * headline's sway and the fog, whose puffs then step themselves through menuShared.
 */
#include "menu/MenuScene.h"

#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "menu/privacyConsent.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/EventListenerKeyboard.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The headline's flicker: a frame on each even count from 2 to 12, once every 150 frames.
struct HeadlineFrame {
    int count;
    const char* frame;
};
// The last row puts "Headline_3_01.png" up at count 12, and it stays for 140 frames, until the
// count has started again and reached 2.
constexpr HeadlineFrame kHeadlineFrames[] = {{2, "Headline_3_02.png"},  {4, "Headline_3_03.png"},
                                             {6, "Headline_3_04.png"},  {8, "Headline_3_05.png"},
                                             {10, "Headline_3_06.png"}, {12, "Headline_3_01.png"}};
constexpr int kHeadlineCycle = 150;

// Clouds drift left by this much per frame for each unit of scale above the smallest.
constexpr float kCloudSpeed = 0.2f;
// A cloud at exactly this scale stands still; one at scale 1.2 moves 0.2 to the left per frame.
constexpr float kCloudSmallestScale = 0.2f;

// Drifting sprites: the swing's step per frame and the least vertical speed either way.
constexpr float kSwingStep = 0.1f;
// The vertical speed is a divisor in `driftSprites`, so this bound also keeps it away from zero.
constexpr float kLeastSwingSpeed = 1.5f;
constexpr float kSwingDivisor = 50.0f;

// Sparkles on the headline.
constexpr int kZSparkle = 2;

// The headline's landing.
constexpr float kSwayDegrees = 16.0f;
constexpr float kSwaySeconds = 1.4f;
constexpr float kBobSeconds = 0.7f;
constexpr float kBobRise = 3.0f;  // on the 320-high grid

// Fog puffs take their first frame a frame after they come.
constexpr float kFogFirstStep = 1.0f / 60.0f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// Gives whole numbers only, below `range`, which must not be 0 because the remainder divides by
// it.
float randomRange(int range) { return static_cast<float>(engine::random() % range); }

}  // namespace

// --- title taps ---

void MenuScene::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)touches;
    (void)event;
    // `accept` stores the consent before the popup has faded, so `given` alone would already be
    // true while the popup is still in view.
    if (consentPopup != nullptr || !privacyConsent::given()) return;
    if (edition != 1) {
        if (!titleWaiting) return;
        gameSupport::playEffect("Button");
        startMenu();
        return;
    }
    // The comic goes from page 1 to 2 to 0, one tap each; on any other page a tap does nothing.
    if (comicPage == 1) {
        comicPage = 2;
        if (comicPicture != nullptr) comicPicture->setTexture("Comic_02.png");
        gameSupport::playEffect("Button");
    } else if (comicPage == 2) {
        // Cleared first, so a further tap finds no page and cannot start the tutorial a second
        // time.
        comicPage = 0;
        gameSupport::setVisible(loadingShade, true);
        if (loadingOverlayPicture != nullptr) {
            loadingOverlayPicture->setPosition(visibleWidth / 2.0f, visibleHeight / 2.0f);
            // The tutorial is started from a short delayed action and not from the touch itself,
            // which lets the shade and the picture be drawn before it takes over.
            loadingOverlayPicture->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.01f), engine::CallFunc::create([this] { goToTutorial(); })));
        }
        gameSupport::playEffect("Button");
    }
}

// --- the per-frame step ---

void MenuScene::update(float dt) {
    (void)dt;
    if (ghoulTownEnabled) {
        driftSprites();
        return;
    }
    Wolken();
    stepHeadlineFrames();
}

// Moves each cloud by its scale, so larger ones pass faster, and wraps it only when it is wholly
// out of view. A cloud 100 wide at scale 0.5 has a half width of 25: it moves 0.06 per frame,
// leaves at x below -25 and comes back at `visibleWidth` + 25.
void MenuScene::Wolken() {
    for (const auto& held : spriteList) {
        engine::Sprite* cloud = held.get();
        const float s = cloud->getScale();
        const float half = cloud->getContentSize().width * s / 2.0f;
        float x = cloud->getPositionX();
        if (x < -half) {
            // A cloud that comes round again draws a new depth, 0 or 1, so the overlaps change
            // between passes.
            cloud->setLocalZOrder(static_cast<int>(engine::random() % 2));
            x = visibleWidth + half;
        } else if (x > visibleWidth + half) {
            // Reached by clouds below the smallest scale, whose step turns negative: at scale 0.1
            // they drift right by 0.02 per frame.
            x = -half;
        }
        cloud->setPositionX(x - kCloudSpeed * (s - kCloudSmallestScale));
    }
}

void MenuScene::stepHeadlineFrames() {
    if (headlineAnimated == nullptr) return;
    // The node's tag is the frame counter, so no other code may use it. It runs from 1 to 150 and
    // goes back to 0 in the same step that reaches 150.
    const int count = headlineAnimated->getTag() + 1;
    headlineAnimated->setTag(count);
    for (const HeadlineFrame& row : kHeadlineFrames)
        if (row.count == count) gameSupport::showPicture(headlineAnimated, row.frame);
    if (count >= kHeadlineCycle) headlineAnimated->setTag(0);
}

// Walks the list as it is: a sprite whose picture was missing is not in it.
void MenuScene::driftSprites() {
    for (const auto& held : spriteList) {
        engine::Sprite* sprite = held.get();
        // The record lives on the sprite and is taken by reference, so the changes below carry
        // over to the next frame.
        MenuSpriteRecord& record = sprite->userRecord<MenuSpriteRecord>();
        engine::Vec2 at = sprite->getPosition();
        if (at.x < 0.0f) at.x = visibleWidth;
        at.x -= record.horizontalSpeed;
        // The sprite turns by as many degrees as it moves to the left.
        sprite->setRotation(sprite->getRotation() + record.horizontalSpeed);
        const float limit = record.swingLimit;
        // While `rising` holds, y grows even when the speed is still negative. With a limit of 5
        // the speed climbs from about -5 by 0.1 per frame, jumps from -1.5 to 1.5 at the bound,
        // and turns round above 5. The step is limit / speed / 50, so it is largest in the middle
        // of the swing, 0.067 at speed 1.5, and smallest at the ends, 0.02 at speed 5. A limit of
        // 0 gives no swing.
        if (record.rising) {
            record.verticalSpeed += kSwingStep;
            if (record.verticalSpeed > limit) record.rising = false;
            if (std::abs(record.verticalSpeed) < kLeastSwingSpeed) record.verticalSpeed = kLeastSwingSpeed;
            at.y += std::min(std::abs(limit / record.verticalSpeed) / kSwingDivisor, 1.0f);
        } else {
            record.verticalSpeed -= kSwingStep;
            if (record.verticalSpeed < -limit) record.rising = true;
            if (std::abs(record.verticalSpeed) < kLeastSwingSpeed) record.verticalSpeed = -kLeastSwingSpeed;
            at.y -= std::min(std::abs(limit / record.verticalSpeed) / kSwingDivisor, 1.0f);
        }
        sprite->setPosition(at);
    }
}

// --- the headline's sparkles and landing ---

void MenuScene::HeadAnimation() {
    if (ghoulTownEnabled || headlineText == nullptr) return;
    const int count = static_cast<int>(engine::random() % 3) + 1;
    for (int n = 0; n < count; ++n) {
        const float x = randomRange(440);
        const float y = randomRange(50);
        // The sparkle is the headline's child, so x and y count from the headline's own corner. A
        // null means the sheet or the parent is missing, and further tries would fail the same
        // way.
        if (menuShared::addSparkle(headlineText, tileUnit, {x, y}, kZSparkle) == nullptr) return;
    }
}

// Plays nothing: it only takes the node off its parent.
void MenuScene::animateHead(engine::Node* node) { gameSupport::detach(node); }

void MenuScene::HeadTwoEffekt() {
    if (!menuMusicStarted) {
        menuMusicStarted = true;
        // With music off the track still starts, but silent; the value `play` returns is stored so
        // that the running track can be found again.
        const float volume = settings().getBool("Music") ? 1.0f : 0.0f;
        settings().setInt("BackgroundVariable", engine::AudioEngine::shared().play("MainMenu.mp3", true, volume));
    }
    if (headlineAnimated != nullptr) {
        // Two endless loops run side by side. Each pairs a move with its exact opposite, so the
        // headline never wanders off: the sway takes 2.8 s there and back, the bob 1.4 s, which
        // makes two bobs to each sway.
        headlineAnimated->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseInOut::create(engine::RotateBy::create(kSwaySeconds, kSwayDegrees), 1.5f),
            engine::EaseInOut::create(engine::RotateBy::create(kSwaySeconds, -kSwayDegrees), 1.5f))));
        headlineAnimated->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseInOut::create(engine::MoveBy::create(kBobSeconds, {0.0f, -sy(kBobRise)}), 2.0f),
            engine::EaseInOut::create(engine::MoveBy::create(kBobSeconds, {0.0f, sy(kBobRise)}), 2.0f))));
    }
    gameSupport::playEffect("2FallsDown");
    addFogPuffs();
}

void MenuScene::addFogPuffs() {
    menuShared::addFogPuffs(headlineText, tileUnit, {sx(1.0f), sy(1.0f)}, kFogFirstStep,
                            [this](engine::Node* puff) { AnimationFog(puff); });
}

// Hands itself on as the next step, which keeps a puff going until `stepFogPuff` removes it.
void MenuScene::AnimationFog(engine::Node* puff) {
    menuShared::stepFogPuff(puff, tileUnit, [this](engine::Node* next) { AnimationFog(next); });
}

// --- the back key and the quit confirmation ---

// The main screen quits at once: no screen of this menu opens the quit confirmation.
void MenuScene::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    (void)event;
    if (key != engine::KeyCode::Back) return;
    // Back closes whatever `menuState` says is open. There is no button behind a key, so the panel
    // handlers get a null sender and must not rely on it.
    switch (menuState) {
        case 0:
        case 1:
            gameSupport::playEffect("Button");
            menuState = 0;
            objcppwrapper::ObjCppInterface::exitApp();
            break;
        case 2: pushBack1(nullptr); break;
        case OptionsPanel::kPanelOpen: pushBack4(nullptr); break;
        case OptionsPanel::kCreditsOpen: pushBack3(nullptr); break;
        case 5: pushBack2(nullptr); break;
        default: break;
    }
}

void MenuScene::backFromCloseAppPopUp(bool quit) {
    menuShared::answerQuit(quit, {&quitPopup, titleTouchListener, backKeyListener, mainMenu});
}

void MenuScene::menuCloseCallback(engine::Ref* sender) {
    (void)sender;
    // Ends the engine's director directly, while the back key asks the host to exit.
    engine::Director::getInstance().end();
}
