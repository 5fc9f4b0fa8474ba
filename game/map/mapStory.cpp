/*
 * Opens and closes the story comics, lays out the first visit's tutorial and runs the rating
 * button. pushStory asks comicToOpen which comic to show, puts it over the map and hides the hub;
 * removeStory undoes this. The story, the tutorial and the rating prompt all set the shared busy
 * flag, and pushRate refuses to act while it is set. The story signs reach comicToOpen through
 * their tag, which must hold the tile's gid.
 */
#include "map/MapScene.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <algorithm>
#include <array>
#include <utility>

#include "app/gameSupport.h"
#include "menu/StoryLayer.h"
#include "menu/ratePopup.h"

// What the map lays over itself or says on its own: the story comics of the signs and the world
// milestones, the first visit's tutorial with its pointing finger, and the rating button with
// its prompt.

namespace {

constexpr const char* kTag = "MapScene";

constexpr int kStoryZ = 125;
/// The comic each story sign opens, by the sign's gid; any other sender opens the last comic.
constexpr std::array<std::pair<int, int>, 5> kSignComics{{{28, 1}, {60, 2}, {92, 3}, {124, 4}, {156, 5}}};
constexpr int kLastComic = 6;
constexpr int kLevelsPerMilestone = 10;

// The map tutorial: the finger in the top right, the skip button, the bubble bottom left.
constexpr int kFingerZ = 1;
constexpr engine::Vec2 kFingerFromTopRight{49.0f, 149.0f};
constexpr float kFingerScale = 1.5f;
constexpr float kFingerRotation = 35.0f;
constexpr engine::Vec2 kHaloAt{23.0f, 105.0f};
constexpr float kHaloScale = 5.0f;
constexpr int kHaloOpacity = 150;
constexpr float kHaloFade = 0.3f;
constexpr int kTutorialOverlayZ = 150;
constexpr float kSkipFromRight = 57.0f;
constexpr float kSkipY = 35.0f;
constexpr float kSkipShowDelay = 3.0f;
constexpr float kSkipFade = 0.5f;
constexpr engine::Vec2 kBubbleAt{155.0f, 30.0f};
constexpr float kBubbleScale = 0.95f;
constexpr float kBubbleTextShift = 5.0f;

// The rating button, bottom left.
constexpr engine::Vec2 kRateAt{56.0f, 82.0f};
constexpr int kRateMenuZ = 1;
constexpr float kRateMenuFade = 1.0f;
constexpr float kRateTextScale = 0.39f;
constexpr float kRateTextRise = 24.0f;
constexpr float kRateTextRiseSeconds = 2.5f;
constexpr int kRatePopupZ = 10000;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

}  // namespace

// A pending milestone story takes precedence over the sender and is used up by this call. Without
// one, the sender's tag is looked up in kSignComics; a null sender, or one that is no node, gets
// the last comic.
int MapScene::comicToOpen(const engine::Ref* sender) {
    if (storyPending) {
        storyPending = false;
        // Integer division picks the milestone: level 10 gives 1 and comic 2, level 30 gives comic
        // 5, level 40 comic 4, and level 60 would give 7 but is clamped to 6.
        const int milestone = highestLevel / kLevelsPerMilestone;
        // Worlds 4 and 5 tell their comics the other way round; past the last comic it stays.
        if (milestone == 3) return 5;
        if (milestone == 4) return 4;
        return std::clamp(milestone + 1, 1, kLastComic);
    }
    const auto* sign = dynamic_cast<const engine::Node*>(sender);
    if (sign == nullptr) return kLastComic;
    for (const auto& [gid, comic] : kSignComics)
        if (sign->getTag() == gid) return comic;
    return kLastComic;
}

void MapScene::pushStory(engine::Ref* sender) {
    // Leaving here, before comicToOpen runs, keeps storyPending set, so a tap refused because of
    // an open popup does not use up the milestone story.
    if (storyPop != nullptr || levelPopup != nullptr) return;
    gameSupport::playEffect("Button");
    const int comic = comicToOpen(sender);
    StoryLayer* story = StoryLayer::newStoryLayerWithState(comic);
    if (story == nullptr) {
        engine::logError(kTag, "comic %d could not be made", comic);
        return;
    }
    storyPop = story;
    addChild(story, kStoryZ);
    busy = true;
    hideHubUnderPopup();
}

// Counterpart of pushStory: clears storyPop so that the next story can open, releases busy and
// brings the hub back. Inertia is switched off so the map does not go on gliding from an earlier
// swipe.
void MapScene::removeStory() {
    // A comic another road laid over the map goes too.
    if (storyPop == nullptr) storyPop = getChildByName(StoryLayer::kNodeName);
    gameSupport::detach(storyPop);
    storyPop = nullptr;
    busy = false;
    showHubAfterPopup();
    inertia = false;
}

// Builds the finger, the skip button and the bubble, each left out if its picture is missing, then
// hides the hub. It has to run after the hub is built, because the list below takes the node
// pointers as they are at that moment; a node made later must look at tutorialLevel itself, as
// createRateMenu does.
void MapScene::startTutorial() {
    const float w = screenWidth;
    const float h = screenHeight;
    const float shift = static_cast<float>(inset);

    if (engine::Sprite* finger = gameSupport::pictureSprite("finger.png")) {
        finger->setPosition(w - kFingerFromTopRight.x - shift, h - kFingerFromTopRight.y);
        finger->setScale(kFingerScale);
        finger->setRotation(kFingerRotation);
        addChild(finger, kFingerZ);
        finger->runAction(gameSupport::breathe(1.15f, 1.0f, 1.0f, 1.15f));
        if (engine::Sprite* halo = gameSupport::pictureSprite("blackFingerBack.png")) {
            halo->setPosition(kHaloAt);
            halo->setScale(kHaloScale);
            // The halo inherits the finger's rotation of 35 degrees, so turning it by -35 leaves
            // it upright. It inherits the scale as well: 5.0 on a finger at 1.5 appears as 7.5.
            halo->setRotation(-kFingerRotation);
            halo->setOpacity(0);
            // The negative order draws the halo behind its parent, the finger.
            finger->addChild(halo, -1);
            halo->runAction(engine::FadeTo::create(kHaloFade, kHaloOpacity));
        }
        tutorialFinger = finger;
    }

    skipButton = gameSupport::imageItem("skipButton.png", [this](engine::Ref* s) { pushSkipMap(s); });
    if (skipButton != nullptr) {
        skipMenu = hubScreens::menuOf(this, skipButton, kTutorialOverlayZ);
        skipButton->setPosition(w - kSkipFromRight - shift, kSkipY);
        skipButton->runAction(gameSupport::breathe(1.2f, 1.1f, 1.1f, 1.2f));
        // The button starts transparent, so the fade after kSkipShowDelay has something to bring
        // in.
        skipButton->setOpacity(0);
        skipButton->runAction(gameSupport::fadeAfter(kSkipShowDelay, kSkipFade));
    }

    if (engine::Sprite* bubble = gameSupport::pictureSprite("tutorialBubble.png")) {
        bubble->setScale(kBubbleScale);
        bubble->setPosition(kBubbleAt.x + shift, kBubbleAt.y);
        addChild(bubble, kTutorialOverlayZ);
        if (engine::Sprite* text = gameSupport::pictureSprite("tutorialBubbleE.png")) {
            const engine::Size size = bubble->getContentSize();
            // Measured in the bubble's unscaled size; the bubble's own scale of 0.95 then applies
            // to the text as well.
            text->setPosition(size.width / 2.0f + kBubbleTextShift, size.height / 2.0f);
            bubble->addChild(text, 1);
        }
        tutorialBubble = bubble;
    }

    // The character button stays: it ends the tutorial too.
    for (engine::Node* node :
         {static_cast<engine::Node*>(heartsDisplay.back), static_cast<engine::Node*>(heartsDisplay.label),
          static_cast<engine::Node*>(tournamentButton),
          static_cast<engine::Node*>(rateButton), static_cast<engine::Node*>(backButton),
          static_cast<engine::Node*>(locateButton), static_cast<engine::Node*>(premiumButton),
          static_cast<engine::Node*>(wheelButton), static_cast<engine::Node*>(giftButton),
          static_cast<engine::Node*>(potsPanel), bottomBars[0], bottomBars[1], gemIcon,
          static_cast<engine::Node*>(gemCountLabel), gemMenu, static_cast<engine::Node*>(promoButton),
          static_cast<engine::Node*>(heartButton), heartsRow})
        gameSupport::setVisible(node, false);
    busy = true;
}

// Can be called again: the old menu goes first, and rateButton is cleared because it pointed at an
// item of that menu. It stays null when rateIt is false or the picture is missing, which pushRate
// checks for.
void MapScene::createRateMenu() {
    gameSupport::removeNode(rateMenu);
    rateButton = nullptr;
    if (!rateIt) return;
    rateButton = gameSupport::imageItem("close_button_yesRate.png", [this](engine::Ref* s) { pushRate(s); });
    if (rateButton == nullptr) return;
    const engine::Size size = rateButton->getContentSize();
    if (engine::Sprite* text = gameSupport::pictureSprite("Text_2a.png")) {
        text->setPosition(size.width / 2.0f, size.height / 2.0f + 3.0f);
        text->setScale(kRateTextScale);
        rateButton->addChild(text, 1);
        // The text starts 3 above the button's centre and ends 24 higher, at 27 above it.
        text->runAction(engine::MoveBy::create(kRateTextRiseSeconds, {0.0f, kRateTextRise}));
    }
    rateButton->setPosition(static_cast<float>(inset) + kRateAt.x, kRateAt.y);
    rateMenu = hubScreens::menuOf(this, rateButton, kRateMenuZ);
    // The fade runs on the menu, while the picture belongs to the button inside it; without
    // cascading, the button would ignore the menu's opacity.
    rateMenu->setCascadeOpacityEnabled(true);
    rateMenu->setOpacity(0);
    rateMenu->runAction(engine::FadeIn::create(kRateMenuFade));
    rateButton->runAction(gameSupport::breathe(0.89f, 0.85f, 0.85f, 0.89f));
    rateButton->setVisible(tutorialLevel == 0);
}

void MapScene::pushRate(engine::Ref* sender) {
    (void)sender;
    if (ghoulTown) gameSupport::playEffect("Button");
    // The button must exist, be visible and belong to a map that is ready and not busy. In ghoul
    // town the click sound has already played by now, even for a tap that is refused here.
    if (!rateIt || rateButton == nullptr || !rateButton->isVisible() || !ready || busy) return;
    ratePopup* prompt = ratePopup::newratePopup();
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (prompt == nullptr || running == nullptr) {
        engine::logError(kTag, "the rating prompt could not be made");
        return;
    }
    // Written as the text "false", and as soon as the prompt exists, so it does not depend on the
    // player's answer. If the prompt could not be made, the setting stays as it was.
    settings().setString("MapSceneRateIt", "false");
    // The prompt hangs on the running scene rather than on the map, so it does not move with the
    // map's own nodes.
    running->addChild(prompt, kRatePopupZ);
    // The map stops taking touches under the prompt; the finger count and inertia are reset with
    // it, so that no half-finished gesture is left over.
    if (touchListener) touchListener->setEnabled(false);
    fingerCount = 0;
    busy = true;
    inertia = false;
}
