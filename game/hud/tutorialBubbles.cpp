// The tutorial bubbles over a level held in its tutorial pause: a finger at the boost button of
// the lesson (or the coloured tiles' notice), a speech bubble and a skip button; and the end of
// the text tutorial.
#include "hud/gameGUI.h"

#include "hud/hudSupport.h"
#include "level/gameEngine.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>

#include <string>
#include <string_view>

namespace {

using engine::Vec2;

constexpr int kZBubble = 100;
constexpr float kFingerScale = 1.5f;
constexpr float kFingerBelowTop = 69.0f;
constexpr float kFingerRight = 10.0f;
constexpr float kBob = 20.0f;
constexpr Vec2 kShadowAt{23, 105};
constexpr Vec2 kNoticeShadowAt{23, 55};
constexpr float kShadowScale = 5.0f;
constexpr int kShadowOpacity = 90;
constexpr float kSkipFromRight = 57.0f;
constexpr float kSkipY = 35.0f;
constexpr float kSkipWaits = 3.0f;
constexpr float kNoticeSkipFromRight = 86.0f;
constexpr float kNoticeSkipY = 71.0f;
constexpr float kNoticeSkipWaits = 1.0f;
constexpr float kSkipFadeIn = 0.5f;
constexpr Vec2 kBubbleAt{155, 30};
constexpr float kBubbleScale = 0.95f;

/// The lessons' bubbles: the step, the boost button the finger points at, the bubble's text.
struct LessonRow {
    int step;
    engine::MenuItem* gameGUI::*button;
    std::string_view text;
};
constexpr LessonRow kLessons[] = {
    {2, &gameGUI::boostItemA, "tutorialBubbleA.png"},
    {3, &gameGUI::boostItemB, "tutorialBubbleB.png"},
    {4, &gameGUI::boostItemC, "tutorialBubbleC.png"},
    {5, &gameGUI::boostItemD, "tutorialBubbleD.png"},
};
constexpr std::string_view kNoticeText = "unlockColourTilesText.png";

const LessonRow* findLesson(int step) {
    for (const LessonRow& row : kLessons)
        if (row.step == step) return &row;
    return nullptr;
}

/// The finger squashes and bobs for ever, each move with its own random length.
void animateFinger(engine::Sprite* finger) {
    finger->runAction(hud::breathe(1.15f, 1.0f, 1.0f, 1.15f));
    finger->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(hud::pulseSeconds(), {0, -kBob}),
                                 engine::MoveBy::create(hud::pulseSeconds(), {0, kBob}))));
}

/// The skip button wobbles and fades in after `waits`; it works only once fully shown.
void showSkipAfter(engine::MenuItem* skip, float waits, float wide, float high) {
    skip->stopAllActions();
    skip->runAction(hud::breathe(wide, high, high, wide));
    skip->setOpacity(0);
    skip->runAction(hud::fadeAfter(waits, kSkipFadeIn));
}

}  // namespace

void gameGUI::startTutorial(int step) {
    if (tutorialBubbleOpen()) {
        // The open bubble stays; the second lesson only lets the level go on.
        tutorialBoostStep = 0;
        if (gameEngine* level = gameEngine::sharedInstance()) level->stopTutPause();
        return;
    }
    tutorialBoostStep = step;
    const LessonRow* lesson = findLesson(step);

    tutorialFinger = hud::pictureSprite("finger.png");
    engine::Sprite* shadow = nullptr;
    if (tutorialFinger != nullptr) {
        tutorialFinger->setScale(kFingerScale);
        engine::MenuItem* button = lesson != nullptr ? this->*lesson->button : nullptr;
        if (button != nullptr)
            tutorialFinger->setPosition(button->getPositionX() + kFingerRight, topEdge - kFingerBelowTop);
        addChild(tutorialFinger, kZBubble);
        animateFinger(tutorialFinger);
        shadow = hud::pictureSprite("blackFingerBack.png");
        if (shadow != nullptr) {
            shadow->setPosition(kShadowAt);
            shadow->setScale(kShadowScale);
            shadow->setOpacity(kShadowOpacity);
            tutorialFinger->addChild(shadow, -1);
        }
    }

    tutorialSkipItem = hud::imageItem("skipButton.png", [this](engine::Ref* sender) { pushSkip(sender); });
    if (tutorialSkipItem != nullptr) {
        tutorialSkipMenu = engine::Menu::create({tutorialSkipItem});
        tutorialSkipMenu->setPosition(0, 0);
        addChild(tutorialSkipMenu, kZBubble);
        tutorialSkipItem->setPosition(rightEdge - kSkipFromRight, kSkipY);
        showSkipAfter(tutorialSkipItem, kSkipWaits, 1.2f, 1.1f);
    }

    tutorialBubble = hud::pictureSprite("tutorialBubble.png");
    if (tutorialBubble != nullptr) {
        tutorialBubble->setScale(kBubbleScale);
        tutorialBubble->setPosition(kBubbleAt);
        addChild(tutorialBubble, kZBubble);
        const std::string_view text = lesson != nullptr ? lesson->text : kNoticeText;
        if (engine::Sprite* words = hud::pictureSprite(std::string(text))) {
            const engine::Size size = tutorialBubble->getContentSize();
            words->setPosition(size.width / 2 + 5, size.height / 2);
            tutorialBubble->addChild(words, 1);
        }
    }

    if (lesson == nullptr) {
        // The notice points at nothing and clears the screen for itself.
        hud::setOpacity(tutorialFinger, 0);
        if (shadow != nullptr) shadow->setPosition(kNoticeShadowAt);
        if (tutorialSkipItem != nullptr) {
            tutorialSkipItem->setPosition(rightEdge - kNoticeSkipFromRight, kNoticeSkipY);
            showSkipAfter(tutorialSkipItem, kNoticeSkipWaits, 1.8f, 1.6f);
        }
        startEffectOut();
        hudHiddenByBubble = true;
    }
    if (wideInsetX != 0.0f) {
        if (tutorialBubble != nullptr)
            tutorialBubble->setPositionX(tutorialBubble->getPositionX() + wideInsetX);
        if (tutorialSkipItem != nullptr)
            tutorialSkipItem->setPositionX(tutorialSkipItem->getPositionX() - wideInsetX);
    }
}

void gameGUI::closeTutorialBubble() {
    hud::removeNode(tutorialFinger);
    hud::removeNode(tutorialBubble);
    hud::removeNode(tutorialSkipMenu);
    tutorialSkipItem = nullptr;
}

void gameGUI::pushSkip(engine::Ref* sender) {
    (void)sender;
    // A press while the button still fades in is not taken.
    if (tutorialSkipItem == nullptr || tutorialSkipItem->getOpacity() != 255) return;
    if (hudHiddenByBubble) startEffectIn();
    hudHiddenByBubble = false;
    hud::playEffect("Button");
    tutorialBoostStep = 0;
    closeTutorialBubble();
    if (gameEngine* level = gameEngine::sharedInstance()) level->stopTutPause();
}

void gameGUI::finishTutorial() {
    if (!engine::Director::getInstance().hasView() || sharedInstance() == nullptr) return;
    unschedule("finishTutorial");
    busyFlag = false;
}
