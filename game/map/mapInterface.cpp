/*
 * Builds the nodes that frame the map and gives the scene its starting values, with progress,
 * gems, hearts and friends read from the settings store. Order matters: createTopBars makes the
 * batch that createTopBar and createButtons add bars to, createPromotionButton leaves a menu for
 * createButtons to add, and readLevelsAndFriends sets the gem total and highest level that
 * createCounters and createButtons use. Bars, buttons and counters belong to the scene and stay in
 * place, while the head, the view centre and the merged labels are children of the tile map and
 * move and zoom with it.
 */
#include "map/MapScene.h"

#include "app/formatted.h"
#include "app/gameSupport.h"
#include "map/hubScreens.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

// The map's interface around the world: the dark bars, the promotion button, the gem counter and
// the hearts row, the hero's head, the corner buttons and where the view starts.

namespace {

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// The dark bars: one batch at z-order 5, each bar a stretched "MapBlackBack.png".
constexpr int kZBars = 5;
constexpr int kBarOpacity = 96;
constexpr int kZRightBar = 15;
// Offsets named "FromCorner" are added to the corner's position, so negative values lead from the
// right or top edge into the screen.
constexpr engine::Vec2 kRightBarFromCorner{-20.0f, -70.0f};
constexpr engine::Vec2 kRightBarScale{7.15f, 1.65f};
constexpr float kRightBarTurn = 90.0f;
constexpr float kTopBarBelowTop = 20.0f;
constexpr engine::Vec2 kTopBarScale{100.65f, 1.65f};
constexpr engine::Vec2 kBottomBarFromCorner{80.0f, 20.0f};  // from the left, or the right, bottom corner
constexpr float kBottomBarScaleX = 1.45f;
constexpr float kBottomBarScaleXWide = 2.05f;
// The negative scale turns the bar upside down. For the bar on the right, createButtons negates
// the x scale as well, which mirrors it.
constexpr float kBottomBarScaleY = -1.45f;

// Captions are a little smaller in edition 1's own layout.
constexpr float kCaptionSize = 8.5f;
// 0.85 times the usual caption size.
constexpr float kCaptionSizeEditionOne = 7.225f;
constexpr engine::Vec2 kPromoFromCorner{-32.0f, -35.0f};
constexpr float kPromoTitleDrop = 32.0f;
constexpr int kZPromoMenu = 15;

constexpr float kGemIconScale = 0.9f;
constexpr int kFirstHearts = 10;  // while the tutorial is not finished
constexpr float kHeartsAfter = 0.5f;
constexpr int kZSky = 0;
constexpr engine::Color4B kSky{41, 186, 246, 255};
constexpr engine::Color4B kSkyGhoulTown{63, 136, 165, 255};

constexpr float kBottomButtonY = 30.0f;
constexpr float kBackButtonX = 30.0f;
constexpr float kLocateButtonX = 83.0f;
constexpr float kPremiumButtonX = 136.0f;
constexpr float kPremiumAwayX = 12236.0f;  // where a premium button that may not show is parked
constexpr int kZBottomButtons = 6;
constexpr engine::Vec2 kCharacterFromCorner{-30.0f, -103.0f};
constexpr engine::Vec2 kBadgeCountShift{-0.5f, 1.5f};
constexpr int kZHeartButton = 11;
constexpr float kCoinEventSeconds = 1.0f;

// The merged node labels: every letter keeps its place on the map.
constexpr int kZMergedLabels = 12;

// The friends string has no separators: each friend takes three characters, so the friend with
// index 2 sits at characters 6 to 8.
constexpr std::size_t kFriendDigits = 3;
constexpr int kFriendLevelMax = 999;
constexpr int kFriendAdvanceFrom = 66;  ///< rand() % 100 from here on: the friend moves on (34 %)

constexpr engine::Vec2 kHeadStart{130.0f, 200.0f};
constexpr float kHeadScale = 0.7f;
constexpr int kZHead = 15;
constexpr int kZViewCentre = 150;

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

// Sets barBatch, so it has to run before any other method that adds a bar.
void MapScene::createTopBars() {
    barBatch = engine::SpriteBatchNode::create("MapBlackBack.png");
    if (barBatch == nullptr) return;
    barBatch->setPosition(0.0f, 0.0f);
    addChild(barBatch, kZBars);
    rightBar = hubScreens::shade(barBatch, {screenWidth + kRightBarFromCorner.x, screenHeight + kRightBarFromCorner.y},
                                 kRightBarScale, kBarOpacity, kZRightBar);
    if (rightBar == nullptr) return;
    // The bar is stretched along its width and then turned, so the scale of 7.15 runs down the
    // screen's edge.
    rightBar->setRotation(kRightBarTurn);
    rightBar->setVisible(tutorialLevel == 0);
}

void MapScene::createPromotionButton() {
    // With every sibling product installed, the first is promoted all the same.
    const std::size_t row = hubScreens::firstMissingSibling().value_or(0);
    // Indexed by the promotion's row, so the order has to match kPromotions. When a promotion is
    // added there, its handler belongs here at the same place; an entry left out would be a null
    // member pointer.
    const std::array<void (MapScene::*)(engine::Ref*), hubScreens::kPromotions.size()> handlers{
        &MapScene::pushPromoB, &MapScene::pushPromoC, &MapScene::pushPromoD, &MapScene::pushPromoE};
    const auto handler = handlers[row];
    const float size = edition == 1 && !foldedEdition ? kCaptionSizeEditionOne : kCaptionSize;
    promoButton = hubScreens::promotionButton(hubScreens::kPromotions[row], size, kPromoTitleDrop,
                                              [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    if (promoButton == nullptr) return;
    promoButton->setPosition(screenWidth + kPromoFromCorner.x - static_cast<float>(inset),
                             screenHeight + kPromoFromCorner.y);
    promoButton->setVisible(tutorialLevel == 0);
    // The menu joins the scene with the other buttons; it is held until then.
    engine::Menu* menu = engine::Menu::create({promoButton});
    menu->setPosition(0.0f, 0.0f);
    // The plain pointer that showWheelHub and pushSkipMap go on using after createButtons has
    // emptied m_pendingPromoMenu.
    promoMenu = menu;
    m_pendingPromoMenu.reset(menu);
}

void MapScene::createTopBar() {
    (void)hubScreens::shade(barBatch, {screenWidth / 2.0f, screenHeight - kTopBarBelowTop}, kTopBarScale, kBarOpacity, 0);
}

// Settles the level in steps: the stored value, then the tutorial's level in its place, then the
// limits at both ends. Only after that do other values build on it.
void MapScene::readLevelsAndFriends() {
    engine::SettingsStore& store = settings();
    lastLives = store.getInt("1tempLifes");
    lastState = store.getInt("1tempState");
    highestLevel = store.getInt("1tempLevel");
    if (tutorialLevel != 0) highestLevel = tutorialLevel;
    // Without a stored maximum the progress stands as it is: a missing key must not wipe it.
    if (maxLevel > 0 && highestLevel >= maxLevel) {
        // The limit is written back as well: with a maximum of 100, a stored 120 becomes 100 both
        // in the member and in the store.
        highestLevel = maxLevel;
        store.setInt("1tempLevel", maxLevel);
    }
    if (highestLevel <= 0) {
        // Levels count from 1, so 0 or less is taken as 1. Only a stored 0 is replaced in the
        // store.
        highestLevel = 1;
        if (store.getInt("1tempLevel") == 0) store.setInt("1tempLevel", 1);
    }
    // Stored after the corrections above, so it gets the level the map really uses.
    store.setInt("mapLevelAnimation", highestLevel);
    gemTarget = store.getInt("tempGems");
    selectedLevel = store.getInt("selectedLevel");
    // 0 means that no earlier level was replayed. With highest level 12, already animated, and
    // selected level 7 the result is 7; if the last animated level is still 11, it is 0.
    replayedLevel = selectedLevel < highestLevel && lastAnimatedLevel == highestLevel ? selectedLevel : 0;

    friendsString = store.getString("ultFriendsArray");
    if (store.getBool("newLevel")) {
        // Cleared before the friends move, so one new level moves them on once. advanceFriends
        // changes only friendsString; storeFriends writes it to the store.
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
            // A character that is not a digit counts as 0 in its place, so "1x5" reads as 105.
            level = level * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
        }
        // The limit is applied before the addition: 999 becomes 998 + 1 and stays 999. A fourth
        // digit would shift every friend behind this one in the string.
        if (engine::random() % 100 >= kFriendAdvanceFrom) level = std::min(level, kFriendLevelMax - 1) + 1;
        friendsString.replace(at, kFriendDigits, formatted("%03d", level));
    }
}

void MapScene::createCounters() {
    const hubScreens::GemCounter counter =
        hubScreens::createGemCounter(this, gemTarget, static_cast<float>(inset), screenHeight);
    gemIcon = counter.icon;
    gemCountLabel = counter.label;
    if (counter.icon != nullptr) counter.icon->setScale(kGemIconScale);

    engine::SettingsStore& store = settings();
    hearts = store.getInt("iHerzLifes");
    // Until the tutorial is finished the hearts stand at ten whatever was stored. The store is
    // written and saved only if it holds another number, so building the map again costs no
    // further save.
    if (!store.getBool("tutorialFinish")) {
        hearts = kFirstHearts;
        if (store.getInt("iHerzLifes") != kFirstHearts) {
            store.setInt("iHerzLifes", kFirstHearts);
            gameSupport::saveNow("MapScene", "the tutorial's hearts");
        }
    }
    // The row is built from hearts, so the tutorial's correction has to come before it.
    // calculateHearts then recounts half a second later.
    heartsRow = hubScreens::createHeartsRow(this, screenWidth, screenHeight, topBarOffset, hearts, heartsMaximum, true,
                                            heartSprites);
    scheduleOnce([this](float) { calculateHearts(); }, kHeartsAfter, "calculateHearts");

    // Added late, but z-order 0 still puts the sky behind the bars and buttons.
    sky = engine::LayerColor::create(ghoulTown ? kSkyGhoulTown : kSky, screenWidth, screenHeight);
    if (sky != nullptr) addChild(sky, kZSky);
}

// The head can be created again on the same map: viewCentre is kept from the first call, and only
// the head is made anew.
void MapScene::createHeroHead() {
    if (tileMap == nullptr) return;
    if (viewCentre == nullptr) {
        // The map point under the screen centre, or under the fingers while they pinch.
        viewCentre = gameSupport::pictureSprite("Map-Head.png");
        // The node is invisible and serves as a position on the map, so an empty sprite does just
        // as well.
        if (viewCentre == nullptr) viewCentre = engine::Sprite::create();
        viewCentre->setVisible(false);
        viewCentre->setPosition(kHeadStart);
        tileMap->addChild(viewCentre, kZViewCentre);
    }
    heroHead = gameSupport::pictureSprite(hubScreens::mapHeadPicture());
    if (heroHead == nullptr) return;
    // Before the head has a place of its own it stands at kHeadStart; placeHeadOnFirstVisit gives
    // it a proper one through putHeadAt.
    heroHead->setPosition(headPlaced ? headPosition : kHeadStart);
    heroHead->setScale(kHeadScale);
    // ScaleTo sets absolute sizes, so the starting scale of 0.7 is soon left behind: the head
    // swings between 0.75 and 0.85 in a cycle of 4 x 0.15 = 0.6 seconds.
    heroHead->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.15f, 0.75f), engine::DelayTime::create(0.15f), engine::ScaleTo::create(0.15f, 0.85f),
        engine::DelayTime::create(0.15f))));
    tileMap->addChild(heroHead, kZHead);
}

// Moves the letters of the map's node labels under one shared label, with place, size and opacity
// unchanged to the eye. It works on the labels that are children of the tile map at the time of
// the call, so it has to run after the nodes have been built.
void MapScene::mergeNodeLabels() {
    if (tileMap == nullptr) return;
    mergedLabels = engine::Label::createWithBMFont("Jump_GUI_font.fnt", "");
    tileMap->addChild(mergedLabels, kZMergedLabels);
    // The walk fades the new node's label in on its own; it keeps its letters.
    const engine::Node* keep = newNodeParts[0];
    // The labels are gathered first and held by reference, so the moving below does not depend on
    // the map's list of children.
    std::vector<engine::RefPtr<engine::Label>> labels;
    for (engine::Node* child : tileMap->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (label != nullptr && label != mergedLabels && label != keep) labels.emplace_back(label);
    }
    for (const auto& label : labels) {
        // Goes from the last letter to the first, so taking one out cannot shift the index of a
        // letter still to come.
        for (int i = label->getStringLength() - 1; i >= 0; --i) {
            engine::Sprite* letter = label->getLetter(i);
            if (letter == nullptr) continue;
            // Removing a letter drops its parent's reference. Without this one it could be freed
            // before mergedLabels takes it over.
            const engine::RefPtr<engine::Sprite> held(letter);
            // Has to be worked out while the letter still hangs in its label: from the label's
            // space to the world's, and from there into that of mergedLabels.
            const engine::Vec2 at = mergedLabels->convertToNodeSpace(label->convertToWorldSpace(letter->getPosition()));
            letter->removeFromParentAndCleanup(false);
            letter->setPosition(at);
            // The old label's scale no longer reaches the letter through its parent, so it is
            // multiplied in: a letter at 1 in a label at 0.5 ends at 0.5.
            letter->setScale(letter->getScaleX() * label->getScaleX(), letter->getScaleY() * label->getScaleY());
            letter->setOpacity(label->getOpacity());
            mergedLabels->addChild(letter);
        }
    }
}

void MapScene::placeHeadOnFirstVisit() {
    // During the tutorial only the head is placed; the boosts below are not topped up.
    if (tutorialLevel != 0) {
        putHeadAt(foldedEdition ? kFirstHeadFolded : kFirstHeadTutorial);
        return;
    }
    engine::SettingsStore& store = settings();
    bool credited = false;
    for (const auto& [boost, available] : kFirstVisitBoosts) {
        // A count of 0 or 1 is raised to 2, while 2 or more stays as it is, so a repeated call
        // adds nothing.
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

void MapScene::createButtons() {
    const float wideScale = wideScreen ? kBottomBarScaleXWide : kBottomBarScaleX;
    const float left = static_cast<float>(inset);
    // The inset moves the buttons inwards, but the two bottom bars keep their distance from the
    // corners.
    bottomBars[0] = hubScreens::shade(barBatch, kBottomBarFromCorner, {wideScale, kBottomBarScaleY}, kBarOpacity, 0);

    backButton = gameSupport::imageItem("BackMap.png", [this](engine::Ref* sender) { pushBack(sender); });
    if (backButton != nullptr) backButton->setPosition(kBackButtonX + left, kBottomButtonY);
    (void)hubScreens::menuOf(this, backButton, kZBottomButtons);

    locateButton = gameSupport::imageItem("LocateMap.png", [this](engine::Ref* sender) { pushLocate(sender); });
    if (locateButton != nullptr) {
        locateButton->setPosition(kLocateButtonX + left, kBottomButtonY);
        locateButton->setVisible(tutorialLevel == 0);
    }
    (void)hubScreens::menuOf(this, locateButton, kZBottomButtons);

    // Other editions get no premium button here, so code that uses premiumButton has to cope with
    // null.
    if (edition == 1) createPremiumButton();

    // The left bar mirrored: the same distance from the right corner, with the x scale negated.
    bottomBars[1] = hubScreens::shade(barBatch, {screenWidth - kBottomBarFromCorner.x, kBottomBarFromCorner.y},
                                      {-wideScale, kBottomBarScaleY}, kBarOpacity, 0);
    createWheelButton();

    const float size = edition == 1 && !foldedEdition ? kCaptionSizeEditionOne : kCaptionSize;
    characterButton = hubScreens::characterButton(
        this, {screenWidth + kCharacterFromCorner.x - left, screenHeight + kCharacterFromCorner.y}, size,
        [this](engine::Ref* sender) { pushRedChar(sender); });
    if (characterButton != nullptr) characterButton->setVisible(tutorialLevel == 0);
    characterInfoBadge = hubScreens::characterBadge(characterButton, kBadgeCountShift);

    heartButton = gameSupport::imageItem("button_heart.png", [this](engine::Ref* sender) { pushHeart(sender); });
    if (heartButton != nullptr) heartButton->setPosition(hubScreens::heartButtonPlace(screenWidth, screenHeight, topBarOffset));
    // The menu is kept in heartMenu, unlike those of the back and locate buttons, which are
    // reached through the button alone.
    heartMenu = hubScreens::menuOf(this, heartButton, kZHeartButton);

    const hubScreens::GemButton gem =
        hubScreens::createGemButton(this, left, screenHeight, [this](engine::Ref* sender) { pushCoin(sender); });
    gemButton = gem.button;
    gemMenu = gem.menu;
    eventMarker = gem.marker;
    // Depends on highestLevel, so readLevelsAndFriends has to have run before.
    if (eventMarker != nullptr) eventMarker->setVisible(hubScreens::eventMarkerShown(highestLevel));
    schedule([this](float) { updateCoinEvent(); }, "updateCoinEvent", kCoinEventSeconds);

    // Empty if createPromotionButton made no button. The scene takes its own reference in
    // addChild, so the held one is released afterwards; the other way round the menu could be
    // freed first.
    if (m_pendingPromoMenu) {
        addChild(m_pendingPromoMenu.get(), kZPromoMenu);
        m_pendingPromoMenu.reset();
    }
}

void MapScene::createPremiumButton() {
    premiumButton = gameSupport::imageItem("sub_vip_button.png", [this](engine::Ref* sender) { pushVIP(sender); });
    if (premiumButton == nullptr) return;
    const float left = static_cast<float>(inset);
    premiumButton->setPosition(kPremiumButtonX + left, kBottomButtonY);
    premiumButton->setVisible(tutorialLevel == 0);
    premiumMenu = hubScreens::menuOf(this, premiumButton, kZBottomButtons);
    const engine::SettingsStore& store = settings();
    // The button stays in use only if subscriptionUpdate is "true" and PremiumSub is not set. In
    // any other case it is put out of reach below.
    if (store.getString("subscriptionUpdate") == "true" && !store.getBool("PremiumSub")) return;
    // Hiding the button alone would not last, since showHubAfterPopup and showWheelHub make it
    // visible again. The hidden menu, the disabled button and the far position stay in force after
    // that.
    premiumMenu->setVisible(false);
    premiumButton->setEnabled(false);
    premiumButton->setPosition(kPremiumAwayX + left, kBottomButtonY);
}

void MapScene::startScrollPosition() {
    if (tileMap == nullptr) return;
    // Until the head has a place of its own (a first visit), the view starts on the newest level.
    const engine::Vec2 head = headPlaced ? headPosition : currentLevelPosition;
    // A map without the newest level's node lets the head jump where it stands.
    if (currentLevelPosition == engine::Vec2{}) currentLevelPosition = head;
    const float zoom = tileMap->getScale();
    // Puts the head in the middle of the screen: with a width of 480, head.x = 300 and zoom 2, the
    // map goes to 240 - 600 = -360, and the head appears at -360 + 600 = 240.
    tileMap->setPosition(screenWidth / 2.0f - head.x * zoom, screenHeight / 2.0f - head.y * zoom);
    // Any speed left from an earlier scroll would carry the view away from the head.
    velocity = engine::Vec2{};
    calculateBorders();
    inertia = true;
    autoScrollTarget = head;
}

void MapScene::storeFriends() { settings().setString("ultFriendsArray", friendsString); }

