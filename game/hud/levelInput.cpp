// The interface's own input: the control buttons' pictures the level scene switches, the taps
// that turn the text tutorial's pages or close the tutorial picture, and the back key.
#include "hud/gameGUI.h"

#include "hud/hudSupport.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>

namespace {

using engine::Vec2;

// The text tutorial, in the 480 x 320 reference frame.
constexpr float kBoxSeconds = 0.5f;
constexpr int kBoxOpacity = 180;
constexpr Vec2 kBoxAPage2Scale{48, 22};
constexpr Vec2 kBoxAPage2At{235, 205};
constexpr Vec2 kBoxBPage2Scale{34, 10};
constexpr Vec2 kBoxBPage2At{165, 45};
constexpr Vec2 kBoxAPage3Scale{39, 22};
constexpr Vec2 kBoxAPage3At{190, 205};
constexpr Vec2 kBoxBPage3Scale{48, 10};
constexpr Vec2 kBoxBPage3At{235, 45};
constexpr Vec2 kBoxCSize{90, 130};
constexpr Vec2 kBoxCFrom{480, 190};
constexpr Vec2 kBoxCAt{390, 190};
constexpr int kZBoxC = 102;
constexpr Vec2 kPage2At{240, 190};
constexpr Vec2 kPage3At{195, 160};
constexpr int kZPage2 = 101;
constexpr int kZPage3 = 102;
constexpr float kPageStartScale = 0.7f;
constexpr float kPageGrow = 1.1f;
constexpr float kPageGrowSeconds = 0.5f;
constexpr float kPageRest = 0.9f;
constexpr float kPageRestSeconds = 0.3f;
constexpr float kPageGone = 0.65f;
constexpr float kPageGoneSeconds = 0.3f;
constexpr float kLastPageGoneSeconds = 0.5f;
constexpr float kPictureGoneSeconds = 0.5f;
constexpr float kFinishEvery = 0.5f;
constexpr float kKeyPadLock = 1.0f;
constexpr int kKeyPadTag = 0x6b6c;

/// Editions 1 and 2 swap the normal picture for the pressed one; edition 3 lays the overlay on.
bool swapsPictures(int edition) { return edition == 1 || edition == 2; }

Vec2 reference(const gameGUI& gui, Vec2 at) { return {at.x * gui.rightEdge / 480, at.y * gui.topEdge / 320}; }

/// Sets a dark box at once to its scale and place (in reference units).
void setBox(const gameGUI& gui, engine::Node* box, Vec2 scale, Vec2 at) {
    if (box == nullptr) return;
    box->stopAllActions();
    box->setScale(scale.x, scale.y);
    box->setPosition(reference(gui, at));
}

void moveBox(const gameGUI& gui, engine::Node* box, Vec2 scale, Vec2 at) {
    if (box == nullptr) return;
    box->runAction(engine::ScaleTo::create(kBoxSeconds, scale.x, scale.y));
    box->runAction(engine::MoveTo::create(kBoxSeconds, reference(gui, at)));
}

/// The page fades out while it shrinks, and goes when the shrink ends.
void dropPage(engine::Sprite*& page, float seconds) {
    engine::Sprite* gone = page;
    page = nullptr;
    if (gone == nullptr) return;
    gone->stopAllActions();
    gone->runAction(engine::FadeOut::create(seconds));
    gone->runAction(
        engine::Sequence::create(engine::ScaleTo::create(seconds, kPageGone), engine::RemoveSelf::create()));
}

/// The next page comes in as the first did: it grows past its size and settles while it fades in.
engine::Sprite* bringPage(gameGUI& gui, int page, Vec2 at, int z) {
    engine::Sprite* shown = hud::pictureSprite(hud::tutorialTextPicture(gui, page));
    if (shown == nullptr) return nullptr;
    shown->setPosition(reference(gui, at));
    shown->setOpacity(0);
    shown->setScale(kPageStartScale);
    shown->runAction(engine::Sequence::create(engine::ScaleTo::create(kPageGrowSeconds, kPageGrow),
                                              engine::ScaleTo::create(kPageRestSeconds, kPageRest)));
    shown->runAction(engine::FadeIn::create(kPageGrowSeconds));
    gui.addChild(shown, z);
    return shown;
}

void fadeAway(engine::Node* node, float seconds) {
    hud::runOn(node,
               engine::Sequence::create(engine::FadeTo::create(seconds, 0), engine::RemoveSelf::create()));
}

/// The tutorial is over: this layer takes no more taps for the rest of the level.
void endTutorialTaps(gameGUI& gui) {
    gui.tutorialState = 0;
    if (gui.touchListener == nullptr) return;
    gui.touchListener->setSwallowTouches(false);
    gui.touchListener->setEnabled(false);
}

void closeTutorialPicture(gameGUI& gui) {
    for (engine::Node* part :
         {static_cast<engine::Node*>(gui.tutorialBack), static_cast<engine::Node*>(gui.tutorialPicture),
          static_cast<engine::Node*>(gui.tutorialShade)}) {
        if (part == nullptr) continue;
        part->stopAllActions();
        fadeAway(part, kPictureGoneSeconds);
    }
    endTutorialTaps(gui);
    gui.busyFlag = false;
    gui.startEffectIn();
    gui.tutorialBack = nullptr;
    gui.tutorialPicture = nullptr;
    gui.tutorialShade = nullptr;
}

void showSecondPage(gameGUI& gui) {
    moveBox(gui, gui.tutorialBoxA, kBoxAPage2Scale, kBoxAPage2At);
    moveBox(gui, gui.tutorialBoxB, kBoxBPage2Scale, kBoxBPage2At);
    dropPage(gui.tutorialText, kPageGoneSeconds);
    gui.tutorialText = bringPage(gui, 2, kPage2At, kZPage2);
    gui.tutorialState = 2;
}

void showThirdPage(gameGUI& gui) {
    setBox(gui, gui.tutorialBoxA, kBoxAPage2Scale, kBoxAPage2At);
    setBox(gui, gui.tutorialBoxB, kBoxBPage2Scale, kBoxBPage2At);
    hud::setOpacity(gui.tutorialBoxA, kBoxOpacity);
    hud::setOpacity(gui.tutorialBoxB, kBoxOpacity);
    moveBox(gui, gui.tutorialBoxA, kBoxAPage3Scale, kBoxAPage3At);
    moveBox(gui, gui.tutorialBoxB, kBoxBPage3Scale, kBoxBPage3At);
    if (gui.tutorialBoxC == nullptr) {
        const Vec2 size = reference(gui, kBoxCSize);
        gui.tutorialBoxC = engine::LayerColor::create({0, 0, 0, kBoxOpacity}, size.x, size.y);
        gui.tutorialBoxC->setPosition(reference(gui, kBoxCFrom));
        gui.addChild(gui.tutorialBoxC, kZBoxC);
        gui.tutorialBoxC->runAction(engine::MoveTo::create(kBoxSeconds, reference(gui, kBoxCAt)));
    }
    dropPage(gui.tutorialText, kPageGoneSeconds);
    gui.tutorialText = bringPage(gui, 3, kPage3At, kZPage3);
    gui.tutorialState = 3;
}

void endTextTutorial(gameGUI& gui) {
    setBox(gui, gui.tutorialBoxA, kBoxAPage3Scale, kBoxAPage3At);
    setBox(gui, gui.tutorialBoxB, kBoxBPage3Scale, kBoxBPage3At);
    if (gui.tutorialBoxC != nullptr) {
        gui.tutorialBoxC->stopAllActions();
        gui.tutorialBoxC->setPosition(reference(gui, kBoxCAt));
    }
    dropPage(gui.tutorialText, kLastPageGoneSeconds);
    for (engine::LayerColor** box : {&gui.tutorialBoxA, &gui.tutorialBoxB, &gui.tutorialBoxC}) {
        fadeAway(*box, kLastPageGoneSeconds);
        *box = nullptr;
    }
    endTutorialTaps(gui);
    // Play goes on half a second later, when the last page has gone.
    gui.schedule([layer = &gui](float) { layer->finishTutorial(); }, "finishTutorial", kFinishEvery);
}

}  // namespace

void gameGUI::rightButton(bool pressed) {
    hud::setVisible(rightButtonOverlay, pressed);
    if (swapsPictures(edition) && !moveButtonsHidden) hud::setVisible(rightButtonSprite, !pressed);
    if (!ghoulTownLook) closeQuickChooseMenu();
}

void gameGUI::leftButton(bool pressed) {
    hud::setVisible(leftButtonOverlay, pressed);
    if (swapsPictures(edition) && !moveButtonsHidden) hud::setVisible(leftButtonSprite, !pressed);
    if (!ghoulTownLook) closeQuickChooseMenu();
}

void gameGUI::jumpButton(bool pressed) {
    hud::setVisible(jumpButtonOverlay, pressed);
    if (swapsPictures(edition)) hud::setVisible(jumpButtonSprite, !pressed);
}

void gameGUI::shootButton(bool pressed) {
    hud::setVisible(throwButtonOverlay, pressed);
    if (edition != 2) return;
    hud::setVisible(throwButtonSprite, !pressed);
    if (pineCones > 0) return;
    hud::setVisible(throwButtonSprite, false);
    hud::setVisible(throwButtonOverlay, false);
}

void gameGUI::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)touches;
    (void)event;
    // One step per event however many fingers it brings.
    if (tutorialPicture != nullptr || tutorialBack != nullptr) {
        const engine::Node* shown = tutorialPicture != nullptr ? static_cast<engine::Node*>(tutorialPicture)
                                                               : static_cast<engine::Node*>(tutorialBack);
        // A tap while the picture still fades in is not counted.
        if (shown->getOpacity() == 255) closeTutorialPicture(*this);
        return;
    }
    switch (tutorialState) {
        case 1:
            showSecondPage(*this);
            break;
        case 2:
            showThirdPage(*this);
            break;
        case 3:
            endTextTutorial(*this);
            break;
        default:
            break;
    }
}

void gameGUI::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    (void)event;
    if (key != engine::KeyCode::Back || introRunning || keyPadLocked) return;
    // Both refuse in the states they guard against, and both lock the key for a second.
    if (busyFlag) {
        pushResume(this);
    } else {
        pushBreak(this);
    }
}

void gameGUI::lockKeyPad() {
    keyPadLocked = true;
    // One unlock at a time: a pause's unlock must not cut the resume's second short.
    engine::runTaggedAction(
        this,
        engine::Sequence::create(engine::DelayTime::create(kKeyPadLock),
                                 engine::CallFunc::create([this] { EnableKeyPadAgain(); })),
        kKeyPadTag);
}

void gameGUI::EnableKeyPadAgain() {
    // It comes from a delayed action and may come after the level was left.
    if (engine::Director::getInstance().getRunningScene() == nullptr || sharedInstance() == nullptr) return;
    keyPadLocked = false;
}

void gameGUI::speedLevel() {
    hud::setVisible(rightButtonSprite, false);
    hud::setVisible(leftButtonSprite, false);
    if (ghoulTownLook) {
        if (boostItemD != nullptr) {
            boostItemD->setCascadeOpacityEnabled(true);
            boostItemD->setOpacity(0);
        }
        return;
    }
    speedLevelFlag = true;
    moveButtonsHidden = true;
    speedLevelOnce = true;
    buildSpeedLevelLabels();
}

void gameGUI::buildSpeedLevelLabels() {
    // Built here, once the level is known to be a speed level, so that its countdown and
    // stopwatch can be seen; the clock gives way to them.
    constexpr int kZSpeedLabels = 30;
    if (speedCountdownLabel != nullptr) return;
    const float middle = rightEdge / 2;
    speedCountdownLabel = hud::counterLabel("3");
    speedCountdownLabel->setPosition(middle, topEdge - 150);
    speedCountdownLabel->setScale(1.8f);
    speedCountdownLabel->setOpacity(0);
    addChild(speedCountdownLabel, kZSpeedLabels);
    const char* texts[] = {"000", ":", "00"};
    const float xs[] = {middle - 44, middle, middle + 35};
    for (std::size_t i = 0; i < stopwatchLabels.size(); ++i) {
        engine::Label* label = hud::counterLabel(texts[i]);
        label->setPosition(xs[i], topEdge + 120);
        label->setScale(1.5f);
        label->setOpacity(0);
        addChild(label, kZSpeedLabels);
        stopwatchLabels[i] = label;
    }
    hud::setVisible(clockIcon, false);
    hud::setVisible(timeLabel, false);
}
