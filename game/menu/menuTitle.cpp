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
constexpr HeadlineFrame kHeadlineFrames[] = {{2, "Headline_3_02.png"},  {4, "Headline_3_03.png"},
                                             {6, "Headline_3_04.png"},  {8, "Headline_3_05.png"},
                                             {10, "Headline_3_06.png"}, {12, "Headline_3_01.png"}};
constexpr int kHeadlineCycle = 150;

// Clouds drift left by this much per frame for each unit of scale above the smallest.
constexpr float kCloudSpeed = 0.2f;
constexpr float kCloudSmallestScale = 0.2f;

// Drifting sprites: the swing's step per frame and the least vertical speed either way.
constexpr float kSwingStep = 0.1f;
constexpr float kLeastSwingSpeed = 1.5f;
constexpr float kSwingDivisor = 50.0f;

// Sparkles on the headline.
constexpr int kSparkleCell = 8;
constexpr int kZSparkle = 2;

// The headline's landing.
constexpr float kSwayDegrees = 16.0f;
constexpr float kSwaySeconds = 1.4f;
constexpr float kBobSeconds = 0.7f;
constexpr float kBobRise = 3.0f;  // on the 320-high grid

// Fog puffs: their places beside the headline, their drift, and the seven frames' counts.
constexpr int kZFog = 10;
constexpr float kFogScale = 1.3f;
constexpr float kFogDriftSeconds = 0.85f;
constexpr float kFogFadeSeconds = 0.3f;
constexpr float kFogFirstStep = 1.0f / 60.0f;
constexpr float kFogStep = 1.0f / 30.0f;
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

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

float randomRange(int range) { return static_cast<float>(engine::random() % range); }

}  // namespace

// --- title taps ---

void MenuScene::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)touches;
    (void)event;
    if (consentPopup != nullptr || !privacyConsent::given()) return;
    if (edition != 1) {
        if (!titleWaiting) return;
        gameSupport::playEffect("Button");
        startMenu();
        return;
    }
    if (comicPage == 1) {
        comicPage = 2;
        if (comicPicture != nullptr) comicPicture->setTexture("Comic_02.png");
        gameSupport::playEffect("Button");
    } else if (comicPage == 2) {
        comicPage = 0;
        gameSupport::setVisible(loadingShade, true);
        if (loadingOverlayPicture != nullptr) {
            loadingOverlayPicture->setPosition(visibleWidth / 2.0f, visibleHeight / 2.0f);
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

void MenuScene::Wolken() {
    for (const auto& held : spriteList) {
        engine::Sprite* cloud = held.get();
        const float s = cloud->getScale();
        const float half = cloud->getContentSize().width * s / 2.0f;
        float x = cloud->getPositionX();
        if (x < -half) {
            cloud->setLocalZOrder(static_cast<int>(engine::random() % 2));
            x = visibleWidth + half;
        } else if (x > visibleWidth + half) {
            x = -half;
        }
        cloud->setPositionX(x - kCloudSpeed * (s - kCloudSmallestScale));
    }
}

void MenuScene::stepHeadlineFrames() {
    if (headlineAnimated == nullptr) return;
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
        MenuSpriteRecord& record = sprite->userRecord<MenuSpriteRecord>();
        engine::Vec2 at = sprite->getPosition();
        if (at.x < 0.0f) at.x = visibleWidth;
        at.x -= record.horizontalSpeed;
        sprite->setRotation(sprite->getRotation() + record.horizontalSpeed);
        const float limit = record.swingLimit;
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
        engine::Sprite* sparkle = engine::Sprite::create(
            "Coins.png", engine::Rect{kSparkleCell * tileUnit, 0.0f, tileUnit, tileUnit});
        if (sparkle == nullptr) return;
        const float x = randomRange(440);
        const float y = randomRange(50);
        sparkle->setPosition(x, y);
        sparkle->setOpacity(0);
        sparkle->setScale(0.0f);
        headlineText->addChild(sparkle, kZSparkle);
        const float turn = -120.0f - randomRange(80);
        sparkle->runAction(engine::RotateBy::create(4.0f, turn));
        sparkle->runAction(engine::Sequence::create(engine::FadeIn::create(2.5f), engine::FadeOut::create(1.5f)));
        sparkle->runAction(engine::Sequence::create(engine::ScaleTo::create(2.5f, 1.9f), engine::ScaleTo::create(1.5f, 0.0f),
                                                    engine::RemoveSelf::create()));
    }
}

void MenuScene::animateHead(engine::Node* node) { gameSupport::detach(node); }

void MenuScene::HeadTwoEffekt() {
    if (!menuMusicStarted) {
        menuMusicStarted = true;
        const float volume = settings().getBool("Music") ? 1.0f : 0.0f;
        settings().setInt("BackgroundVariable", engine::AudioEngine::shared().play("MainMenu.mp3", true, volume));
    }
    if (headlineAnimated != nullptr) {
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
    if (headlineText == nullptr) return;
    const engine::Size text = headlineText->getContentSize();
    for (const FogPuff& row : kFogPuffs) {
        engine::Sprite* puff = engine::Sprite::create("fog.png", engine::Rect{0.0f, 0.0f, tileUnit, tileUnit});
        if (puff == nullptr) return;
        puff->userRecord<MenuSpriteRecord>().verticalSpeed = 1.0f;
        puff->setPosition(engine::Vec2{text.width + 42.0f, -10.0f} + row.shift);
        puff->setScale(kFogScale);
        puff->setOpacity(0);
        headlineText->addChild(puff, kZFog);
        puff->runAction(engine::MoveBy::create(kFogDriftSeconds, {sx(row.drift.x), sy(row.drift.y)}));
        puff->runAction(engine::FadeIn::create(kFogFadeSeconds));
        puff->runAction(engine::Sequence::create(engine::DelayTime::create(kFogFirstStep),
                                                 engine::CallFunc::create([this, puff] { AnimationFog(puff); })));
    }
}

void MenuScene::AnimationFog(engine::Node* puff) {
    auto* sprite = dynamic_cast<engine::Sprite*>(puff);
    if (sprite == nullptr) return;
    float& count = sprite->userRecord<MenuSpriteRecord>().verticalSpeed;
    if (count <= 0.0f) return;
    for (int cell = 1; const int at : kFogFrameCounts) {
        if (static_cast<int>(count) == at)
            sprite->setTextureRect(engine::Rect{static_cast<float>(cell) * tileUnit, 0.0f, tileUnit, tileUnit});
        ++cell;
    }
    count += 1.0f;
    if (count >= kFogLastCount) {
        gameSupport::detach(sprite);
        return;
    }
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(kFogStep),
                                               engine::CallFunc::create([this, sprite] { AnimationFog(sprite); })));
}

// --- the back key and the quit confirmation ---

// The main screen quits at once: no screen of this menu opens the quit confirmation.
void MenuScene::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    (void)event;
    if (key != engine::KeyCode::Back) return;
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
    if (quit) {
        if (titleTouchListener != nullptr) titleTouchListener->setEnabled(false);
        if (backKeyListener != nullptr) backKeyListener->setEnabled(false);
        objcppwrapper::ObjCppInterface::exitApp();
        return;
    }
    gameSupport::removeNode(quitPopup);
    if (titleTouchListener != nullptr) titleTouchListener->setEnabled(true);
    if (backKeyListener != nullptr && privacyConsent::given()) backKeyListener->setEnabled(true);
    if (mainMenu != nullptr) mainMenu->setEnabled(true);
}

void MenuScene::menuCloseCallback(engine::Ref* sender) {
    (void)sender;
    engine::Director::getInstance().end();
}
