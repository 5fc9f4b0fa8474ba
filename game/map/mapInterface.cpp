#include "map/MapScene.h"

#include "app/formatted.h"
#include "app/gameSupport.h"

#include <engine/Actions.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

// The map's interface around the world: bars, buttons, counters, the hero's head and its walk,
// and the finger navigation. What stands here so far is what the world itself needs of it; the
// rest comes with the map interface.

namespace {

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

constexpr std::size_t kFriendDigits = 3;
constexpr int kFriendLevelMax = 999;
constexpr int kFriendAdvanceFrom = 66;  ///< rand() % 100 from here on: the friend moves on (34 %)

constexpr engine::Vec2 kHeadStart{130.0f, 200.0f};
constexpr float kHeadScale = 0.7f;
constexpr int kZHead = 15;
constexpr int kZViewCentre = 150;
constexpr std::array<std::pair<const char*, const char*>, 7> kHeadPictures{{
    {"IAPOriginalPimEnabled", "Map-HeadA.png"},
    {"IAPSuperPimEnabled", "Map-HeadB.png"},
    {"IAPGirlPimEnabled", "Map-HeadC.png"},
    {"IAPKidPimEnabled", "Map-HeadD.png"},
    {"IAPRoboterPimEnabled", "Map-HeadE.png"},
    {"IAPAngelPimEnabled", "Map-HeadF.png"},
    {"IAPZombiePimEnabled", "Map-HeadG.png"},
}};

constexpr engine::Vec2 kFirstHeadTutorial{198.0f, 260.0f};
constexpr engine::Vec2 kFirstHeadFolded{128.0f, 250.0f};
constexpr engine::Vec2 kFirstHeadGhoulTown{624.0f, 245.0f};
constexpr engine::Vec2 kFirstHead{528.0f, 208.0f};
constexpr int kFirstVisitBoostCount = 2;
constexpr int kFirstVisitHearts = 10;
/// The boosts a first visit tops up, with the flag that makes each available (none for D and E).
constexpr std::array<std::pair<const char*, const char*>, 5> kFirstVisitBoosts{{
    {"BoostA", "BoostAavailable"},
    {"BoostB", "BoostBavailable"},
    {"BoostC", "BoostCavailable"},
    {"BoostD", nullptr},
    {"BoostE", nullptr},
}};

}  // namespace

void MapScene::createTopBars() {}

void MapScene::createPromotionButton() {}

void MapScene::createTopBar() {}

void MapScene::readLevelsAndFriends() {
    engine::SettingsStore& store = settings();
    highestLevel = store.getInt("1tempLevel");
    if (tutorialLevel != 0) highestLevel = tutorialLevel;
    if (highestLevel >= maxLevel) {
        highestLevel = maxLevel;
        store.setInt("1tempLevel", maxLevel);
    }
    if (highestLevel <= 0) {
        highestLevel = 1;
        if (store.getInt("1tempLevel") == 0) store.setInt("1tempLevel", 1);
    }
    store.setInt("mapLevelAnimation", highestLevel);
    selectedLevel = store.getInt("selectedLevel");
    replayedLevel = selectedLevel < highestLevel && lastAnimatedLevel == highestLevel ? selectedLevel : 0;

    friendsString = store.getString("ultFriendsArray");
    if (store.getBool("newLevel")) {
        store.setBool("newLevel", false);
        advanceFriends();
    }
}

void MapScene::advanceFriends() {
    // A short or damaged string reads as friends on level 0; it is rewritten whole.
    friendsString.resize(static_cast<std::size_t>(kFriends) * kFriendDigits, '0');
    for (int k = 0; k < kFriends; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * kFriendDigits;
        int level = 0;
        for (std::size_t d = 0; d < kFriendDigits; ++d) {
            const char c = friendsString[at + d];
            level = level * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
        }
        if (engine::random() % 100 >= kFriendAdvanceFrom) level = std::min(level, kFriendLevelMax - 1) + 1;
        friendsString.replace(at, kFriendDigits, formatted("%03d", level));
    }
}

void MapScene::createCounters() {}

void MapScene::createHeroHead() {
    if (tileMap == nullptr) return;
    if (viewCentre == nullptr) {
        // The map point under the screen centre, or under the fingers while they pinch.
        viewCentre = gameSupport::pictureSprite("Map-Head.png");
        if (viewCentre == nullptr) viewCentre = engine::Sprite::create();
        viewCentre->setVisible(false);
        viewCentre->setPosition(kHeadStart);
        tileMap->addChild(viewCentre, kZViewCentre);
    }
    std::string picture = "Map-HeadH.png";
    for (const auto& [flag, head] : kHeadPictures) {
        if (settings().getBool(flag)) {
            picture = head;
            break;
        }
    }
    heroHead = gameSupport::pictureSprite(picture);
    if (heroHead == nullptr) return;
    heroHead->setPosition(headPlaced ? headPosition : kHeadStart);
    heroHead->setScale(kHeadScale);
    heroHead->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.15f, 0.75f), engine::DelayTime::create(0.15f), engine::ScaleTo::create(0.15f, 0.85f),
        engine::DelayTime::create(0.15f))));
    tileMap->addChild(heroHead, kZHead);
}

void MapScene::mergeNodeLabels() {}

void MapScene::placeHeadOnFirstVisit() {
    if (tutorialLevel != 0) {
        putHeadAt(foldedEdition ? kFirstHeadFolded : kFirstHeadTutorial);
        return;
    }
    engine::SettingsStore& store = settings();
    bool credited = false;
    for (const auto& [boost, available] : kFirstVisitBoosts) {
        if (store.getInt(boost) > 1) continue;
        store.setInt(boost, kFirstVisitBoostCount);
        if (available != nullptr) store.setBool(available, true);
        credited = true;
    }
    if (ghoulTown) {
        putHeadAt(kFirstHeadGhoulTown);
        store.setInt("iHerzLifes", kFirstVisitHearts);
    } else {
        putHeadAt(kFirstHead);
    }
    // A gift must survive the app being killed right after the map appears.
    if (credited) store.flush();
}

void MapScene::createButtons() {}

void MapScene::startScrollPosition() {
    if (tileMap == nullptr) return;
    // Until the head has a place of its own (a first visit), the view starts on the newest level.
    const engine::Vec2 head = headPlaced ? headPosition : currentLevelPosition;
    const float zoom = tileMap->getScale();
    tileMap->setPosition(screenWidth / 2.0f - head.x * zoom, screenHeight / 2.0f - head.y * zoom);
    velocity = engine::Vec2{};
    calculateBorders();
    inertia = true;
    autoScrollTarget = head;
}

void MapScene::startHeadWalk() {}

void MapScene::startButtonPulse() {}

void MapScene::storeFriends() { settings().setString("ultFriendsArray", friendsString); }

