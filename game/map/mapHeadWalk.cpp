#include "map/MapScene.h"

// The hero's head walks to a newly opened level: a pause, the jump with the view following it,
// the new node's reveal, and then what the new level leads to.

#include <engine/Actions.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <array>

#include "app/gameSupport.h"
#include "popups/eventPopup.h"

namespace {

constexpr float kWalkAfter = 2.5f;       // s after the build
constexpr float kMilestoneAfter = 2.9f;  // s after the jump starts
constexpr float kFirstVisitEarlier = 2.0f;
constexpr float kFirstVisitZoom = 0.86f;
constexpr float kCountdownsExtra = 0.4f;  // s the treasure countdowns' start adds
constexpr float kBagExtra = 6.0f;         // s a bag's grant adds

constexpr float kJumpSeconds = 1.0f;
constexpr float kJumpHeight = 40.0f;
constexpr float kHeadScale = 0.7f;
constexpr float kHeadJumpScale = 0.9f;

constexpr float kRevealSeconds = 0.75f;
constexpr int kIconOpacity = 100;  // the new node's pot and medal icons stay faint
constexpr int kRings = 2;
constexpr int kZRing = 14;
constexpr float kRingStartScale = 2.25f;
constexpr float kRingEndScale = 5.4f;
constexpr float kRingStagger = 0.1875f;
constexpr float kRingGrowSeconds = 0.4125f;
constexpr float kRingFadeIn = 0.0375f;
constexpr float kRingShown = 0.1875f;
constexpr float kRingFadeOut = 0.1875f;

/// In the ghoulTown look the last level of these worlds opens the next world with its story.
constexpr std::array<int, 5> kStoryWorldEnds{10, 20, 30, 40, 50};

void revealNewNode(MapScene& map) {
    for (std::size_t i = 0; i < map.newNodeParts.size(); ++i) {
        engine::Node* part = map.newNodeParts[i];
        if (part == nullptr) continue;
        part->runAction(engine::FadeTo::create(kRevealSeconds, i == 0 ? 255 : kIconOpacity));
    }
}

void ringsAt(MapScene& map, const engine::Vec2& at) {
    if (map.tileMap == nullptr) return;
    for (int k = 0; k < kRings; ++k) {
        engine::Sprite* ring = gameSupport::pictureSprite("EffectRing.png");
        if (ring == nullptr) return;
        ring->setPosition(at);
        ring->setOpacity(0);
        ring->setScale(kRingStartScale);
        map.tileMap->addChild(ring, kZRing);
        const float delay = kRingStagger * static_cast<float>(k);
        ring->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                 engine::ScaleTo::create(kRingGrowSeconds, kRingEndScale)));
        ring->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(kRingFadeIn),
                                                 engine::DelayTime::create(kRingShown),
                                                 engine::FadeOut::create(kRingFadeOut), engine::RemoveSelf::create()));
    }
}

/// The head has landed on the new level.
void arrive(MapScene& map) {
    if (!map.ghoulTown) gameSupport::playEffect("new_level");
    revealNewNode(map);
    ringsAt(map, map.currentLevelPosition);
}

}  // namespace

void MapScene::startHeadWalk() {
    if (lastAnimatedLevel == highestLevel && completedWorld == 0) {
        if (newModeUnlocked) createNewModePopup();
        else showEventPopup();
        return;
    }
    autoScroll = false;
    ready = false;
    walkPending = true;
    float extra = 0.0f;
    if (tutorialLevel == 0) {
        if (highestLevel == 1 && lastAnimatedLevel == 0) {
            firstVisit = true;
            if (tileMap != nullptr) tileMap->setScale(kFirstVisitZoom);
            busy = true;
        } else if (highestLevel == 2 && lastAnimatedLevel == 1) {
            startTreasureCountdowns();
            extra = kCountdownsExtra;
        } else if (highestLevel == 3 && lastAnimatedLevel == 2 && !alternativeWon) {
            grantTreasureBag(0);
            extra = kBagExtra;
        } else if (highestLevel == 5 && lastAnimatedLevel == 4) {
            grantTreasureBag(1);
            extra = kBagExtra;
        }
    }
    const float untilMilestone = kMilestoneAfter + extra - (firstVisit ? kFirstVisitEarlier : 0.0f);
    runAction(engine::Sequence::create(engine::DelayTime::create(kWalkAfter),
                                       engine::CallFunc::create([this] { jumpToNewLevel(); }),
                                       engine::DelayTime::create(untilMilestone),
                                       engine::CallFunc::create([this] { milestoneStep(); })));
}

void MapScene::jumpToNewLevel() {
    gameSupport::playEffect("Jump");
    // From here the auto-scroll holds the map until the view has caught up with the head.
    walkPending = false;
    autoScroll = true;
    autoScrollTarget = currentLevelPosition;
    headPosition = currentLevelPosition;
    headPlaced = true;
    if (heroHead != nullptr) {
        heroHead->runAction(engine::JumpTo::create(kJumpSeconds, currentLevelPosition, kJumpHeight, 1));
        heroHead->runAction(engine::Sequence::create(engine::ScaleTo::create(kJumpSeconds / 2.0f, kHeadJumpScale),
                                                     engine::ScaleTo::create(kJumpSeconds / 2.0f, kHeadScale)));
    }
    // The landing is timed on the map, so the new node shows even without a head picture.
    runAction(engine::Sequence::create(engine::DelayTime::create(kJumpSeconds),
                                       engine::CallFunc::create([this] { arrive(*this); })));
}

void MapScene::milestoneStep() {
    const bool worldEnd = std::find(kStoryWorldEnds.begin(), kStoryWorldEnds.end(), lastAnimatedLevel) != kStoryWorldEnds.end();
    if (ghoulTown && worldEnd && highestLevel == lastAnimatedLevel + 1) {
        storyPending = true;
        pushStory(nullptr);
        return;
    }
    if (firstVisit) {
        firstVisit = false;
        startTutorial();
        return;
    }
    if (treasureState != 0) return;
    if (tutorialLevel == 0) {
        showEventPopup();
        if (eventPopup::sharedInstance() != nullptr) return;
    }
    pushPlaySofort(this);
}

void MapScene::startButtonPulse() {
    for (engine::Node* button : {static_cast<engine::Node*>(backButton), static_cast<engine::Node*>(locateButton),
                                 static_cast<engine::Node*>(premiumButton)})
        gameSupport::runOn(button, gameSupport::breathe(1.04f, 0.96f, 0.96f, 1.04f));
    engine::SettingsStore& store = engine::SettingsStore::shared();
    if (highestLevel != lastAnimatedLevel && store.getString("MapSceneRateIt") != "true")
        store.setString("MapSceneRateIt", "true");
    rateIt = store.getInt("1tempLevel") > 8;
}
