/*
 * Puts tutorial pictures over a level: either a text hint with two darkened boxes, or a feature
 * picture chosen by level number on a full-screen shade. Both entry points return early until the
 * view and the interface exist and only then take themselves off the schedule, so the scheduled
 * call is its own retry. Each sets busyFlag and records in tutorialState which kind is up.
 * Removing the story layer also lives here, and it gives the pause menu its input back.
 */
#include "hud/gameGUI.h"

#include "hud/hudSupport.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

namespace {

using engine::Vec2;

constexpr int kHintShown = 1;
constexpr int kFeatureShown = 10;
constexpr int kBoxOpacity = 180;
constexpr float kBoxFade = 0.5f;
constexpr float kBoxSide = 10.0f;
constexpr int kZBoxA = 101;
constexpr int kZBoxB = 102;
constexpr int kZText = 102;
constexpr int kZFeature = 10;
constexpr int kFeatureShade = 150;
constexpr float kFeatureFade = 0.6f;

/// The feature picture of a level; every other level shows the last one.
struct FeatureRow {
    int level;
    const char* picture;
};
constexpr FeatureRow kFeatures[] = {
    {17, "Tutorial_1.png"}, {25, "Tutorial_2.png"}, {33, "Tutorial_3.png"}, {41, "Tutorial_4.png"}};

const char* featurePicture(int level) {
    for (const FeatureRow& row : kFeatures)
        if (row.level == level) return row.picture;
    // Levels match exactly, not as ranges: 25 gives Tutorial_2.png, while 24 and 26 both end here.
    return "Tutorial_5.png";
}

/// A tutorial picture may come: the engine draws and an interface is live. Until then it waits.
bool mayShow() { return engine::Director::getInstance().hasView() && gameGUI::sharedInstance() != nullptr; }

// The position is given in a 480 by 320 layout and stretched to the real edges. A box is 10 layout
// units a side before scaling, so Tutorial1's first box, scaled by 48 and 24.5, covers 480 by 245
// units. It starts transparent and fades to kBoxOpacity.
engine::LayerColor* dimmingBox(gameGUI& gui, Vec2 at, float scaleX, float scaleY, int z) {
    const Vec2 unit{gui.rightEdge / 480.0f, gui.topEdge / 320.0f};
    engine::LayerColor* box = engine::LayerColor::create({0, 0, 0, 0}, unit.x * kBoxSide, unit.y * kBoxSide);
    box->setPosition(at.x * unit.x, at.y * unit.y);
    box->setScale(scaleX, scaleY);
    box->runAction(engine::FadeTo::create(kBoxFade, kBoxOpacity));
    gui.addChild(box, z);
    return box;
}

}  // namespace

void gameGUI::Tutorial1(float dt) {
    (void)dt;
    if (!mayShow()) return;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("QX3_Tutorial.plist");
    // Must stay behind the check above: unscheduled earlier, a call that came too soon would be
    // the last one and the hint would not appear.
    unschedule("Tutorial1");
    busyFlag = true;
    tutorialBoxA = dimmingBox(*this, {235, 192.5f}, 48, 24.5f, kZBoxA);
    tutorialBoxB = dimmingBox(*this, {360, 32.5f}, 32, 7.5f, kZBoxB);
    tutorialText = hud::pictureSprite(hud::tutorialTextPicture(*this, 1));
    if (tutorialText != nullptr) {
        tutorialText->setPosition(rightEdge * 240 / 480, topEdge * 180 / 320);
        tutorialText->setOpacity(0);
        tutorialText->setScale(0.7f);
        tutorialText->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.1f),
                                                         engine::ScaleTo::create(0.3f, 0.9f)));
        tutorialText->runAction(engine::FadeIn::create(0.5f));
        addChild(tutorialText, kZText);
    }
    tutorialState = kHintShown;
}

void gameGUI::Tutorial2(float dt) {
    (void)dt;
    if (!mayShow()) return;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("QX3_Tutorial.plist");
    unschedule("Tutorial2");
    busyFlag = true;
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    tutorialShade = engine::LayerColor::create({0, 0, 0, 255}, screen.width, screen.height);
    tutorialShade->setOpacity(0);
    tutorialShade->runAction(engine::FadeTo::create(kFeatureFade, kFeatureShade));
    addChild(tutorialShade, kZFeature);
    tutorialBack = hud::pictureSprite("Tutorial_Background.png");
    tutorialPicture = hud::pictureSprite(featurePicture(levelNumber));
    const Vec2 places[] = {{rightEdge * 240 / 480, topEdge * 160 / 320},
                           {rightEdge * 246 / 480, topEdge * 195 / 320}};
    engine::Sprite* pictures[] = {tutorialBack, tutorialPicture};
    for (std::size_t i = 0; i < 2; ++i) {
        // Either picture may be missing; the other one is still shown.
        if (pictures[i] == nullptr) continue;
        pictures[i]->setPosition(places[i]);
        hud::showLater(pictures[i], 0.0f, kFeatureFade);
        addChild(pictures[i], kZFeature);
    }
    tutorialState = kFeatureShown;
}

void gameGUI::removeStoryLayer() {
    hud::removeNode(storyPopGame);
    // endCountUp leaves the menu disabled when it opens a comic, so the won screen's buttons start
    // to work here.
    if (pauseMenu != nullptr) pauseMenu->setEnabled(true);
}
