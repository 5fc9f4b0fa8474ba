// The level popup a node, the locate button or the newest level opens over the map, the bonus
// levels a world's pot counter opens, and the map tutorial's skip, which gives back the same hub
// elements the popup hides.
#include "map/MapScene.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXTiledMap.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "app/GoldPotCode.h"
#include "app/LevelDigitString.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "map/PotCount.h"
#include "map/hubScreens.h"
#include "map/levelPopupCommon.h"
#include "map/levelPopupSide.h"
#include "popups/dailyRewardedGift.h"

namespace {

using hubScreens::kFirstTutorialLevel;

using levelPopupSide::kHardVariant;

constexpr int kZPopup = 10;
constexpr int kZPopupGhoulTown = 100;
constexpr float kPopupY = -15.0f;
constexpr float kPopupX = 25.0f;
constexpr float kPopupXGhoulTown = 56.0f;

constexpr float kPlayY = -92.0f;
constexpr float kRecordY = -138.0f;
// A bonus or tutorial level's popup has no boosters: its parts move up.
constexpr float kPlainPlayY = -45.0f;
constexpr float kPlainRecordY = -108.0f;

constexpr float kTitleY = 122.5f;
constexpr float kTitleX = -4.5f;
constexpr float kTitleScale = 0.95f;
constexpr float kTutorialTitleX = 0.5f;
constexpr float kTutorialTitleScale = 1.35f;
constexpr float kPotScale = 0.95f;
constexpr float kMedalScale = 1.15f;
// Out of 255, so a dimmed pot or medal still shows faintly.
constexpr std::uint8_t kDimmed = 100;
// An alternative level keeps its medal and its pots in one entry: 10 or more means the medal is
// won, and PotCount::slotCode gives the pots.
constexpr int kMedalMark = 10;

using PotPlaces = std::array<engine::Vec2, 3>;
constexpr PotPlaces kPots{{{-59.0f, 74.0f}, {0.0f, 67.0f}, {59.0f, 74.0f}}};
constexpr PotPlaces kPotsGhoulTown{{{-102.0f, 57.0f}, {-46.0f, 69.0f}, {10.0f, 57.0f}}};
constexpr PotPlaces kPotsPlain{{{-68.0f, 47.0f}, {0.0f, 39.0f}, {68.0f, 47.0f}}};
constexpr engine::Vec2 kMedal{83.0f, 71.0f};
constexpr engine::Vec2 kBonusText{0.0f, 20.0f};
// Each pot's pulse: the wait before it and after it, so the three pulse one after another.
constexpr std::array<std::pair<float, float>, 3> kPotPulse{{{4.0f, 0.3f}, {4.1f, 0.2f}, {4.2f, 0.1f}}};

// Castle marks on the Play button by the level's place in its world.
struct CastlePlaces {
    int small;
    int big;  ///< 0: never
};
// In edition 1 the fourth level of a world carries the small mark and the eighth the big one.
constexpr CastlePlaces kCastleEditionOne{4, 8};
constexpr CastlePlaces kCastleOther{10, 20};
constexpr CastlePlaces kCastleTutorial{5, 0};
constexpr CastlePlaces kCastleGhoulTown{5, 10};
constexpr float kCastleFromRight = 43.0f;
constexpr float kSmallCastleScale = 0.85f;
constexpr float kBigCastleScale = 0.65f;

// The ghoulTown levels 1-B and 4-B: the third level of worlds 1 and 4 as an alternative.
constexpr int kAlternativeBPlace = 3;
constexpr int kAlternativeBWorlds[] = {1, 4};

constexpr const char* kTutorialPotKeys[] = {"tutLevelA", "tutLevelB", "tutLevelC", "tutLevelD"};

constexpr float kSofortY = -45.0f;
constexpr float kSkipWait = 1.0f;

// The floating text over the map.
constexpr int kZFloating = 20;
constexpr engine::Vec2 kFloatRise{0.0f, 40.0f};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

bool isAlternativeB(int world, int place) {
    if (place != kAlternativeBPlace) return false;
    for (int w : kAlternativeBWorlds)
        if (w == world) return true;
    return false;
}

/// The gold-pot code of a tutorial level, from its own key.
int tutorialPotCode(int level) {
    // The level after kFirstTutorialLevel gives k = 0 and tutLevelA, the fourth after it
    // tutLevelD. Any other level, kFirstTutorialLevel itself included, reads tutLevelE.
    const int k = level - kFirstTutorialLevel - 1;
    const char* key =
        k >= 0 && k < static_cast<int>(std::size(kTutorialPotKeys)) ? kTutorialPotKeys[k] : "tutLevelE";
    return settings().getInt(key);
}

// before and after add up to 4.3 for each pair in kPotPulse, so every cycle lasts 4.3 + 0.35 =
// 4.65 seconds. The pots therefore stay a tenth of a second apart however long the popup is open.
engine::Action* potPulse(float before, float after) {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(before), engine::ScaleTo::create(0.1f, 1.0f),
                                 engine::DelayTime::create(0.15f), engine::ScaleTo::create(0.1f, kPotScale),
                                 engine::DelayTime::create(after)));
}

void place(engine::Node* node, const engine::Vec2& centre, const engine::Vec2& offset) {
    if (node != nullptr) node->setPosition(centre + offset);
}

}  // namespace

// Opens the popup for a level, unless the map is not ready or busy, or a popup or the daily gift
// is already up; the call then does nothing. popupVariant is only the fallback: the first button
// in levelButtons tagged with the level decides the variant if there is one.
void MapScene::pushLevel(int level, float popupVariant) {
    if (!ready || levelPopup != nullptr || dailyRewardedGift::sharedInstance() != nullptr || busy) return;
    int variant = static_cast<int>(popupVariant);
    if (levelButtons != nullptr) {
        for (engine::Node* child : levelButtons->getChildren()) {
            if (child->getTag() != level) continue;
            variant = static_cast<int>(std::trunc(popupVariantOf(child)));
            break;
        }
    }
    gameSupport::playEffect(ghoulTown ? "open" : "Button");
    popupLevel = level;

    const bool tutorial = level >= kFirstTutorialLevel;
    // pushBonusLevel stores the world here before it calls this method, and pushClosePopup sets it
    // back to 0. While it is set, any level opened is shown as a bonus level.
    const bool bonus = settings().getInt("BonusLevel") != 0;
    // A plain popup has no side part with boosters, so its Play button and record toggle take the
    // higher places.
    const bool plain = bonus || tutorial;
    float x = kPopupX;
    if (ghoulTown && !tutorial) {
        x = kPopupXGhoulTown;
        // hideHubUnderPopup does not cover the promotion button, so it is hidden here;
        // pushClosePopup shows it again.
        gameSupport::setVisible(promoButton, false);
    }
    levelPopup = levelPopupCommon::open(
        this, variant == kHardVariant && ghoulTown ? "PopUpMapBigHard.png" : "PopUpMapBig.png",
        {screenWidth / 2.0f + (tutorial ? 0.0f : x), screenHeight / 2.0f + kPopupY},
        ghoulTown ? kZPopupGhoulTown : kZPopup, {screenWidth, screenHeight});
    fingerCount = 0;
    // Has to come before addCastleMark, which hangs its mark on popupPlay.
    levelPopupCommon::addButtons(
        levelPopup, plain ? kPlainPlayY : kPlayY, [this](engine::Ref* s) { pushClosePopupDelay(s); },
        [this](engine::Ref* s) { pushStartLevel(s); }, popupClose, popupPlay);

    // Reset before the title is built, because addPopupTitleAndPots sets it to true again for an
    // alternative level.
    settings().setBool("alternativeLevel", false);
    addPopupTitleAndPots(level, tutorial);
    addCastleMark(placeInWorld(level), tutorial);
    recordToggle = levelPopupCommon::addRecordToggle(levelPopup, plain ? kPlainRecordY : kRecordY, recording,
                                                     wideScreen, [this](engine::Ref* s) { pushRecord(s); });
    if (!plain) buildPopupSide(variant);

    hideHubUnderPopup();
    levelPopupCommon::slideIn(levelPopup);
}

// Fills the open popup from top to bottom: title, pots, medal, and last the dimming of pots not
// yet won. alternativeRequest has to be set before the popup is opened, as pushPlaySofort does.
void MapScene::addPopupTitleAndPots(int level, bool tutorial) {
    const engine::Vec2 c = levelPopupCommon::centreOf(levelPopup);
    const int world = worldOf(level);
    const int placed = placeInWorld(level);
    const bool alternative = alternativeRequest && !tutorial;
    const bool bonus = settings().getInt("BonusLevel") != 0;

    // Bonus level 3 reads "03", and level 7 of world 2 reads "02 - 07". As alternatives, the third
    // level of world 4 reads "4 - B" and one in world 2 reads "2 - A". A tutorial level shows only
    // its place.
    std::string title;
    if (bonus) {
        title = formatted("%02d", level);
    } else if (tutorial) {
        title = formatted("%d", placed);
    } else if (alternative) {
        // Not just a title: this stores that the level about to be started is the alternative one.
        settings().setBool("alternativeLevel", true);
        title = formatted(isAlternativeB(world, placed) ? "%d - B" : "%d - A", world);
    } else {
        title = formatted("%02d - %02d", world, placed);
    }
    if (engine::Label* label = engine::Label::createWithBMFont("Jump_GUI_font.fnt", title)) {
        label->setScale(tutorial ? kTutorialTitleScale : kTitleScale);
        label->setPosition(c.x + (tutorial ? kTutorialTitleX : kTitleX), c.y + kTitleY);
        levelPopup->addChild(label, 0);
    }

    std::array<engine::Sprite*, 3> pots{};
    // A pot without a picture stays null in the array, so the later loops keep their index and
    // each pot keeps its own place, pulse and bit.
    for (std::size_t k = 0; k < pots.size(); ++k) {
        const std::string picture = ghoulTown       ? "CompleteGold_1A.png"
                                    : edition == 3  ? "CompleteGold_1.png"
                                    : foldedEdition ? "CompleteGoldMap.png"
                                                    : formatted("CompleteGold_%zu.png", k + 1);
        pots[k] = gameSupport::pictureSprite(picture);
        if (pots[k] == nullptr) continue;
        pots[k]->setScale(kPotScale);
        levelPopup->addChild(pots[k], 0);
    }
    if (bonus) {
        // A bonus level has no pots to win, so they are hidden behind the text, and the return
        // below skips places, medal and dimming.
        for (engine::Sprite* pot : pots) gameSupport::setVisible(pot, false);
        if (engine::Sprite* text = gameSupport::pictureSprite("bonusLevelText.png")) {
            text->setPosition(c + kBonusText);
            levelPopup->addChild(text, 0);
        }
        return;
    }

    // The tutorial is tested first, so a tutorial level uses the plain places in ghoulTown too,
    // where its popup is also centred.
    const PotPlaces& places = tutorial ? kPotsPlain : ghoulTown ? kPotsGhoulTown : kPots;
    for (std::size_t k = 0; k < pots.size(); ++k) place(pots[k], c, places[k]);
    // A missing or damaged entry reads as 0: no pot, no medal.
    const int alternativeEntry = alternative ? PotCount::slotValue(settings().getString("ultAltLevelArray"),
                                                                   PotCount::alternativeSlot(level))
                                             : 0;
    if (ghoulTown && !tutorial) {
        if (engine::Sprite* medal = gameSupport::pictureSprite("pushLevelMedal.png")) {
            medal->setScale(kMedalScale);
            medal->setPosition(c + kMedal);
            levelPopup->addChild(medal, 0);
            // An alternative level finds its medal in its own entry; a normal one has it when the
            // level's digit in medalArrayCopy is 1.
            const bool won = alternative ? alternativeEntry >= kMedalMark
                                         : LevelDigitString::digitOf(medalArrayCopy, level) == 1;
            if (won) {
                // The cycle is 4.3 + 0.35 = 4.65 seconds like that of the pots, and the wait is a
                // tenth longer than the third pot's, so the medal pulses right after them.
                medal->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::DelayTime::create(4.3f), engine::ScaleTo::create(0.1f, 1.2f),
                    engine::DelayTime::create(0.15f), engine::ScaleTo::create(0.1f, kMedalScale))));
            } else {
                medal->setOpacity(kDimmed);
            }
        }
        for (std::size_t k = 0; k < pots.size(); ++k)
            gameSupport::runOn(pots[k], potPulse(kPotPulse[k].first, kPotPulse[k].second));
    }

    // Pots are kept in three places: a key of its own for each tutorial level, the entry of an
    // alternative level, and one digit per level in ultGoldtoepfe for the rest.
    const int code = tutorial      ? tutorialPotCode(level)
                     : alternative ? PotCount::slotCode(alternativeEntry)
                                   : LevelDigitString::digitOf(settings().getString("ultGoldtoepfe"), level);
    // A code outside 0-7 dims no pot.
    if (const std::optional<int> taken = GoldPotCode::potsOf(code)) {
        // The order matches the pots from left to right. If only the first pot's bit is set, the
        // first stays bright and the other two are dimmed.
        const int bits[] = {GoldPotCode::kFirstPot, GoldPotCode::kSecondPot, GoldPotCode::kThirdPot};
        for (std::size_t k = 0; k < pots.size(); ++k)
            if ((*taken & bits[k]) == 0) gameSupport::setOpacity(pots[k], kDimmed);
    }
}

// Marks the Play button when the level's place in its world is one of the two marked ones; other
// places get nothing.
void MapScene::addCastleMark(int place, bool tutorial) {
    if (popupPlay == nullptr) return;
    // ghoulTown is tested first, so its tutorial levels are marked by 5 and 10 as well.
    const CastlePlaces& marks = ghoulTown      ? kCastleGhoulTown
                                : tutorial     ? kCastleTutorial
                                : edition == 1 ? kCastleEditionOne
                                               : kCastleOther;
    const bool small = place == marks.small;
    // The test for 0 makes sure that a set without a big mark never matches, even at place 0.
    const bool big = marks.big != 0 && place == marks.big;
    if (!small && !big) return;
    engine::Sprite* mark = gameSupport::pictureSprite(small ? "hardCastleSmall.png" : "hardCastleBig.png");
    if (mark == nullptr) return;
    mark->setScale(small ? kSmallCastleScale : kBigCastleScale);
    const engine::Size size = popupPlay->getContentSize();
    // In the button's own coordinates, measured from its right edge: on a button 200 wide the mark
    // sits at x = 157.
    mark->setPosition(size.width - kCastleFromRight, size.height / 2.0f);
    popupPlay->addChild(mark, 0);
}

void MapScene::pushRecord(engine::Ref* sender) {
    (void)sender;
    levelPopupCommon::flipRecord(recordToggle, recording);
}

void MapScene::pushClosePopupDelay(engine::Ref* sender) {
    (void)sender;
    levelPopupCommon::closeOn(*this);
}

// Hearts and gem counter are not in the list and stay visible beside the popup. A node added here
// has to be added to showHubAfterPopup too, or it stays hidden after closing.
void MapScene::hideHubUnderPopup() {
    for (engine::Node* node :
         {static_cast<engine::Node*>(rateButton), static_cast<engine::Node*>(backButton),
          static_cast<engine::Node*>(locateButton), static_cast<engine::Node*>(premiumButton),
          static_cast<engine::Node*>(wheelButton), static_cast<engine::Node*>(giftButton),
          static_cast<engine::Node*>(potsPanel), static_cast<engine::Node*>(characterButton), bottomBars[0],
          bottomBars[1], static_cast<engine::Node*>(tournamentButton)})
        gameSupport::setVisible(node, false);
}

// Gives back what hideHubUnderPopup took, but during the tutorial the first group remains hidden.
// pushSkipMap uses it as well.
void MapScene::showHubAfterPopup() {
    const bool afterTutorial = tutorialLevel == 0;
    for (engine::Node* node :
         {static_cast<engine::Node*>(rateButton), static_cast<engine::Node*>(locateButton),
          static_cast<engine::Node*>(premiumButton), static_cast<engine::Node*>(potsPanel),
          static_cast<engine::Node*>(characterButton)})
        gameSupport::setVisible(node, afterTutorial);
    for (engine::Node* node :
         {static_cast<engine::Node*>(backButton), static_cast<engine::Node*>(wheelButton),
          static_cast<engine::Node*>(giftButton), bottomBars[0], bottomBars[1]})
        gameSupport::setVisible(node, true);
    // Has to follow the first loop, as it copies the visibility the character button has just been
    // given.
    gameSupport::setVisible(tournamentButton, characterButton != nullptr && characterButton->isVisible());
    fingerCount = 0;
    // treasureTap refuses taps while this is set, so it must not survive the popup.
    autoScroll = false;
}

// Ignored while ready is false, for instance during a floating text.
void MapScene::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    if (!ready) return;
    gameSupport::playEffect(ghoulTown ? "close" : "Button");
    if (ghoulTown) gameSupport::setVisible(promoButton, true);
    showHubAfterPopup();
    characterChangeLevel = 0;
    // Left standing, it would make pushLevel build the next popup as a bonus level.
    settings().setInt("BonusLevel", 0);
}

// Opens what comes next for the player, first match first: the new mode's popup, nothing if a
// level popup is already up, the bonus level of a completed world, and otherwise the newest level.
void MapScene::pushPlaySofort(engine::Ref* sender) {
    (void)sender;
    if (newModeUnlocked) {
        createNewModePopup();
        return;
    }
    if (levelPopup != nullptr) return;
    settings().setInt("selectedLevel", highestLevel);
    if (completedWorld != 0) {
        pushBonusLevel(completedWorld, {screenWidth / 2.0f, screenHeight / 2.0f + kSofortY});
        return;
    }
    // Set just around pushLevel, which reads it while building the popup. Left true, it would turn
    // the next node tapped into an alternative level.
    alternativeRequest = ghoulTown && alternativeWon;
    // Tutorial levels have their own range: step 2 opens kFirstTutorialLevel + 2, whose pots
    // tutorialPotCode reads from tutLevelB.
    pushLevel(tutorialLevel != 0 ? highestLevel + kFirstTutorialLevel : highestLevel, 0.0f);
    alternativeRequest = false;
}

// Removes the tutorial's finger and bubble and brings the hub back. pushWheel calls it too when
// the wheel is pressed during the tutorial.
void MapScene::pushSkipMap(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    gameSupport::removeNode(tutorialFinger);
    gameSupport::removeNode(tutorialBubble);
    gameSupport::setVisible(skipButton, false);
    showHubAfterPopup();
    for (engine::Node* node :
         {static_cast<engine::Node*>(heartButton), heartsRow, static_cast<engine::Node*>(heartsDisplay.back),
          static_cast<engine::Node*>(heartsDisplay.label),
          static_cast<engine::Node*>(gemButton), gemIcon, static_cast<engine::Node*>(gemCountLabel), gemMenu,
          static_cast<engine::Node*>(promoButton), promoMenu})
        gameSupport::setVisible(node, true);
    // With busy not set the map is already free, so no popup is opened.
    if (!busy) return;
    runAction(engine::Sequence::create(engine::DelayTime::create(kSkipWait), engine::CallFunc::create([this] {
                                           // Has to be cleared first, as pushLevel opens nothing
                                           // while busy is set.
                                           busy = false;
                                           pushPlaySofort(nullptr);
                                       })));
}

// A world outside 1 to kWorlds, or one whose bonus level was already played, gets a floating text
// at the given position and no popup.
void MapScene::pushBonusLevel(int world, engine::Vec2 position) {
    if (!ready || levelPopup != nullptr) return;
    gameSupport::playEffect("Button");
    // A counter carries its world's number only once the world's pots are complete.
    if (world <= 0 || world > kWorlds) {
        floatText("notEnoughText.png", position);
        return;
    }
    // An entry above every pot of the world marks its bonus level as played.
    if (storedPotsOfWorld(world) > fullPotsOfWorld(world)) {
        floatText("onlyOneText.png", position);
        return;
    }
    // Stored before pushLevel, which reads it to choose the plain layout and the bonus title. The
    // level passed along is the world's number.
    settings().setInt("BonusLevel", world);
    pushLevel(world, 0.0f);
}

void MapScene::floatText(const char* picture, const engine::Vec2& at) {
    engine::Sprite* text = gameSupport::pictureSprite(picture);
    // Without its picture the text still holds the map for its time, as the player expects.
    if (text == nullptr) text = engine::Sprite::create();
    // Holds off pushLevel, pushBonusLevel, pushHeart and pushClosePopup until the callback at the
    // end sets ready again, so two texts from pushBonusLevel cannot overlap.
    ready = false;
    text->setPosition(at);
    text->setOpacity(0);
    engine::Node* layer = tileMap != nullptr ? static_cast<engine::Node*>(tileMap) : this;
    layer->addChild(text, kZFloating);
    // Rise and fade run side by side and end together: 0.5 + 1.0 + 0.5 seconds of fading match the
    // 2 seconds of movement.
    text->runAction(engine::Spawn::create(
        engine::MoveBy::create(2.0f, kFloatRise),
        engine::Sequence::create(engine::FadeIn::create(0.5f), engine::DelayTime::create(1.0f),
                                 engine::FadeOut::create(0.5f), engine::CallFunc::create([this, text] {
                                     text->removeFromParent();
                                     ready = true;
                                 }))));
}

