/*
 * Runs the end of a lost level: it decides whether a rewind offer comes first, takes a heart,
 * builds the game-over board and takes it down again when play goes on. gameOver is the way in; it
 * either hands over to timeBackGameOver and returns, or calls buildGameOverBoard, which runs the
 * smaller build steps in an order they depend on. The steps share member flags such as
 * characterOffer, heartOfferShown and freePlayOn, and the store's heart and try counts. Buttons
 * borrowed from the pause menu have their places recorded before they are moved, and
 * removeGameOver puts them back.
 */
#include "hud/gameGUI.h"

#include "app/DateGroup.h"
#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "hud/hudSupport.h"
#include "level/gameEngine.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

using engine::Vec2;

// The clock a play-on starts with, seconds.
constexpr int kPlayOnClock = 220;
// Replaces the 220 when the store holds IAPTimeBonusEnabled; the two are never added together.
constexpr int kPlayOnClockTimeItem = 350;
// Added to the time still on the clock, unlike the two values above, which overwrite it: 12
// seconds left become 42.
constexpr int kPlayOnClockDaily = 30;

/// Up to this unlocked level a lost level costs no heart (outside the ghoulTown look).
constexpr int kFreeHeartLevels = 4;

// Z orders on the layer: a higher number draws over a lower one, so the board lies under its
// pictures, labels and buttons.
constexpr int kZBoard = 4;
constexpr int kZMenuPicture = 5;
using hud::kZGemReward;
constexpr int kZTitle = 7;
constexpr int kZCounters = 7;
constexpr int kZExtraHeart = 9;
constexpr int kZBubble = 10;

// Delays and lengths in seconds. The board's parts are all built at once, and these staggered
// delays alone make them appear one after another.
constexpr float kBoardIn = 1.1f;
constexpr float kBoardFade = 0.6f;
constexpr float kButtonsIn = 1.9f;
constexpr float kOfferIn = 2.0f;
constexpr float kTimeBackItemsOut = 0.65f;
constexpr float kProgressOut = 0.65f;
constexpr float kBossBarFade = 0.3f;
using hud::kShadeGhoul;
constexpr int kShade = 100;
constexpr int kDisabledOpacity = 100;
constexpr int kTutorialDimmed = 80;
constexpr float kTutorialDimAfter = 2.3f;
constexpr float kOutOfSight = 9999.0f;
constexpr float kLockAway = 81116.0f;
constexpr int kGlowOpacity = 150;
constexpr int kGemRewardDimmed = 120;
constexpr int kEloLostWithBoost = -10;
constexpr int kEloLost = -12;
constexpr float kLostHeartWaits = 0.4f;
constexpr float kLostHeartBlinks = 1.0f;
constexpr float kHalvesWait = 2.0f;
constexpr float kHalvesFadeIn = 1.0f;
constexpr float kHalvesFall = 1.75f;
constexpr float kHalvesApart = 150.0f;
constexpr float kHalvesDrop = 355.0f;
constexpr float kHalvesJump = 225.0f;
// Equals kHalvesWait plus kHalvesFadeIn (2 + 1), so the turning starts at the moment the fall
// does. Change the three together.
constexpr float kHalvesTurnAfter = 3.0f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

bool bossBarShowing(const gameGUI& gui) {
    return gui.bossBarFrame != nullptr && gui.bossBarFrame->isVisible();
}

// The node is only made transparent and hidden; it stays in the tree, and its owner still has to
// remove it.
void fadeOutAndHide(engine::Node* node, float seconds) {
    hud::runOn(node, engine::Sequence::create(engine::FadeTo::create(seconds, 0), engine::Hide::create()));
}

}  // namespace

// Edition 1 has no boss levels. Edition 2 has one at every 8th level (8, 16, 24) but none in the
// ghoulTown look. The other editions have one at every 20th level, or every 10th in that look.
bool gameGUI::bossLevel() const {
    if (edition == 1) return false;
    if (edition == 2) return !ghoulTownLook && levelNumber % 8 == 0;
    return levelNumber % (ghoulTownLook ? 10 : 20) == 0;
}

// Takes one heart if this loss costs one and returns the count that is left. In a bonus level it
// returns the stored count and writes nothing.
int gameGUI::spendHeart() {
    engine::SettingsStore& store = settings();
    int hearts = store.getInt("iHerzLifes");
    if (bonusLevel != 0) return hearts;
    const bool costsHeart = store.getInt("1tempLevel") > kFreeHeartLevels || ghoulTownLook;
    // A heart goes only when there is one to take, so a loss at 0 hearts stays at 0. Levels up to
    // 4 and unlimited hearts leave the count alone too, but the ghoulTown look charges from the
    // first level.
    const bool spent = costsHeart && !store.getBool("UnlimitedHearts") && hearts > 0;
    if (spent) --hearts;
    // Lifts a negative stored count to 0; the store is then written whether or not a heart was
    // spent.
    hearts = std::max(hearts, 0);
    store.setInt("iHerzLifes", hearts);
    // The refill clock starts with the first heart below the maximum; a board that took no heart
    // leaves a running refill alone.
    if (spent && maxHearts == hearts + 1) DateGroup::write(store, "savedDate", DateGroup::now());
    hud::saveNow("the hearts");
    return hearts;
}

// Can pass through twice for one loss: first to make the rewind offer, then, with timeBackShown
// set, to show the board after all.
void gameGUI::gameOver() {
    if (bonusLevel != 0) {
        // A lost bonus level counts as won.
        if (gameEngine* level = gameEngine::sharedInstance()) level->WonEnd();
        return;
    }
    speedLevelFlag = false;
    // A repeated call while the board or the offer is up, or after a win, stops here; otherwise it
    // would charge a second heart and build the board twice.
    if (gameOverShown || levelWonFlag) return;
    closeQuickChooseMenu();
    gameOverShown = true;
    engine::SettingsStore& store = settings();
    if (dailyPieces) {
        timeLeft += kPlayOnClockDaily;
    } else {
        timeLeft = store.getBool("IAPTimeBonusEnabled") ? kPlayOnClockTimeItem : kPlayOnClock;
    }
    int hearts = store.getInt("iHerzLifes");
    // With two or more hearts the charge waits until the rewind offer has been turned down. With 3
    // hearts the first call takes none and may show the offer; the call that follows it takes one
    // and builds the board with 2. With 1 heart it is taken at once, leaving 0.
    if (hearts < 2 || timeBackShown) hearts = spendHeart();
    if (timeBackShown) {
        // The rewind offer is withdrawn: its play-on fades, then its buttons go.
        if (rewindItem != nullptr) {
            // Ends whatever is still running on the button, so that no older action works against
            // the fade. The board is built below without waiting for this fade.
            rewindItem->stopAllActions();
            rewindItem->runAction(
                engine::Sequence::create(engine::FadeTo::create(kTimeBackItemsOut, 0),
                                         engine::CallFunc::create([this] { rewindOfferWithdrawn(); })));
        } else {
            rewindOfferWithdrawn();
        }
        // The board's own reason takes the headline's place.
        fadeOutAndHide(timeBackHeadline, kTimeBackItemsOut);
    } else {
        hud::playEffect("GameOver");
        // During the tutorial the rewind is offered at step 5 alone, and then only if
        // progressFlagShows() agrees.
        const bool tutorialAllows = tutorialNumber == 0 || (tutorialNumber == 5 && progressFlagShows());
        if ((hearts > 1 || ghoulTownLook) && !speedLevelOnce && !bossBarShowing(*this) && tutorialAllows &&
            rewindTriesLeft > 0) {
            // Set before the offer is built, and the function returns without a board. This flag
            // is how the next call knows that the offer has been made.
            timeBackShown = true;
            timeBackGameOver();
            return;
        }
    }
    buildGameOverBoard(hearts);
}

// Records where a node stood before the board moves it. The first record wins: nextItem is passed
// in twice while one board is built, and the second call must not replace its original place. Call
// this before changing position or scale.
void gameGUI::keepBoardPlace(engine::Node* node) {
    if (node == nullptr) return;
    for (const BoardPlace& place : m_boardPlaces)
        if (place.node == node) return;
    m_boardPlaces.push_back({node, node->getPosition(), node->getScaleX(), node->getScaleY()});
}

// True from the moment keepBoardPlace records the node until restoreBoardPlaces empties the list.
bool gameGUI::boardHolds(const engine::Node* node) const {
    for (const BoardPlace& place : m_boardPlaces)
        if (place.node == node) return true;
    return false;
}

// Nodes are used here without a null check, which holds because keepBoardPlace records no null;
// they must still exist at this point. Emptying the list lets the next board record fresh places.
void gameGUI::restoreBoardPlaces() {
    for (const BoardPlace& place : m_boardPlaces) {
        place.node->setPosition(place.position);
        place.node->setScale(place.scaleX, place.scaleY);
    }
    m_boardPlaces.clear();
}

void gameGUI::buildBoardBackground() {
    // The time-back offer's background stays for the board that follows it.
    if (boardBack != nullptr) return;
    boardBack = hud::pictureSprite(ghoulTownLook ? "GameOverBackA.png" : "GameOverBack.png");
    if (boardBack == nullptr) return;
    boardBack->setPosition(rightEdge / 2, topEdge / 2);
    // Positions and sizes are laid out for a height of 320. A topEdge of 384 stretches the picture
    // to 1.2, and edition 2 raises that to 1.38. The iPhoneV setting uses a fixed 1.05 instead.
    float scaleY = settings().getBool("iPhoneV") ? 1.05f : topEdge / 320.0f;
    if (edition == 2) scaleY *= 1.15f;
    boardBack->setScale(0.93f, scaleY);
    hud::showLater(boardBack, kBoardIn);
    addChild(boardBack, kZBoard);
}

// The order of the steps matters: buildPlayOnBubble records nextItem before animating it,
// buildBoardHeadline creates the lock that buildBoardReason places, and buildBoardReason sets
// heartOfferShown, which the tutorial finger needs.
void gameGUI::buildGameOverBoard(int hearts) {
    engine::SettingsStore& store = settings();
    const float h = topEdge;
    buildBoardBackground();
    if (!dailyPieces) {
        hud::setVisible(retryPenaltyBadge, false);
        hud::setVisible(leavePenaltyBadge, false);
    }
    hud::runOn(progressBack, engine::FadeOut::create(kProgressOut));
    // Stays set for as long as the board is up; removeGameOver clears it.
    busyFlag = true;
    restartCostsHeart = false;
    // Blocks taps while the buttons are still fading in. The end of nextItem's fade in
    // buildBoardReason enables the menu again.
    if (pauseMenu != nullptr) pauseMenu->setEnabled(false);
    createCrossPromotionMenu();
    if (bossLevel()) {
        for (engine::Sprite* part : {bossBarBack, bossBarFill, bossBarFrame})
            hud::runOn(part, engine::FadeOut::create(kBossBarFade));
    }
    buildPlayOnBubble(hearts);
    if (objcppwrapper::ObjCppInterface::isAndroid() == 1) recording = false;
    engine::AudioEngine::shared().stop(store.getInt("BackgroundVariable"));
    objcppwrapper::ObjCppInterface::calculateAchievements();
    buildBoardHeadline();
    buildBoardReason(hearts);
    buildBoardCounters();
    buildBoardHearts();
    if (tutorialNumber == 5 && !ghoulTownLook) {
        // The finger points at the one button the tutorial wants pressed: the heart purchase if it
        // was offered, otherwise the next item.
        engine::Node* offer = heartOfferShown ? static_cast<engine::Node*>(extraHeartItem) : nextItem;
        pointingFinger = hud::pictureSprite("finger.png");
        if (pointingFinger != nullptr && offer != nullptr) {
            // The offers sit in menus at the layer's origin.
            const Vec2 at = offer->getPosition();
            pointingFinger->setPosition(at.x + 20, at.y - 20);
            addChild(pointingFinger, kZBubble);
        }
        // The other two buttons are locked and dimmed. The dimming starts at 2.3 seconds, before
        // their fade-in is over, but ends after it, so the dimmed opacity is the one that remains.
        for (engine::MenuItem* other : {retryItem, mainMenuItem}) {
            if (other == nullptr) continue;
            other->setEnabled(false);
            other->runAction(hud::fadeAfter(kTutorialDimAfter, kBoardFade, kTutorialDimmed));
        }
        hud::runOn(offer, hud::fadeAfter(kTutorialDimAfter, kBoardFade));
    }
    buildGemReward({(wideScreen ? 30.0f : 0.0f) + 55, h - 100}, kOfferIn);
    objcppwrapper::ObjCppInterface::enableAds();
    if (gameEngine* level = gameEngine::sharedInstance()) level->saveDailyMissionsValues();
    if (dailyPieces && edition == 1) {
        // Stored as a negative change: a daily loss costs 10 points if a boost was used and 12 if
        // not, and the badge picture is switched to match the smaller loss.
        store.setInt("newEloPoints", boostUsed ? kEloLostWithBoost : kEloLost);
        if (boostUsed) hud::showPicture(leavePenaltyBadge, "-10PE.png");
    }
    hud::saveNow("the lost level");
}

void gameGUI::buildPlayOnBubble(int hearts) {
    engine::SettingsStore& store = settings();
    const bool ads = store.getInt("IAPoptimizedAds") == 1;
    const bool videoLevel = store.getInt("1tempLevel") >= videoOfferLevel;
    const int freeLeft = freeTimeBacksLeft();
    // The video bubble needs all three: the ads setting at 1, a level that has reached
    // videoOfferLevel, and no free play-on left. Otherwise the gem bubble is used.
    offerBubble = hud::pictureSprite(ads && videoLevel && freeLeft == 0 ? "bubbleSpechVideo.png"
                                                                        : "bubbleSpechGem.png");
    if (offerBubble != nullptr) {
        offerBubble->setPosition(rightEdge / 2 + 130, topEdge * 142 / 320 + (ads ? 15.0f : -10.0f));
        hud::showLater(offerBubble, kOfferIn);
        offerBubble->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.6f, 1.15f), engine::ScaleTo::create(0.6f, 1.05f))));
        // Hidden from the start, so the early return below leaves no bubble on the screen when
        // there are no hearts.
        offerBubble->setVisible(false);
        addChild(offerBubble, kZBubble);
    }
    // At 0 hearts the board sells a heart instead, so the next item keeps its look and
    // characterOffer is not set here.
    if (hearts <= 0 && !ghoulTownLook) return;
    // The next item becomes the character button and opens the shop while this board is up.
    keepBoardPlace(nextItem);
    hud::setItemPicture(nextItem, "CharButtonGreenAll.png");
    if (nextItem != nullptr) {
        nextItem->stopAllActions();
        nextItem->runAction(hud::breathe(1.32f, 1.26f, 1.26f, 1.32f));
        // The turns add up to zero (-15 + 30 - 30 + 30 - 30 + 30 - 15), so the button ends its 1.2
        // second shake at the angle it started from.
        nextItem->runAction(engine::Sequence::create(
            engine::DelayTime::create(kOfferIn), engine::RotateBy::create(0.1f, -15),
            engine::RotateBy::create(0.2f, 30), engine::RotateBy::create(0.2f, -30),
            engine::RotateBy::create(0.2f, 30), engine::RotateBy::create(0.2f, -30),
            engine::RotateBy::create(0.2f, 30), engine::RotateBy::create(0.1f, -15)));
    }
    characterOffer = true;
    freePlayOn = false;
    if (offerBubble == nullptr) return;
    offerBubble->setVisible(!bossBarShowing(*this));
    // The price follows from timeTries, which removeGameOver raises after each play-on that was
    // not free.
    offerPriceLabel = hud::counterLabel(formatted("%d", playOnPriceFor(store.getInt("timeTries"))));
    offerPriceLabel->setPosition(38, 25);
    offerPriceLabel->setScale(0.8f);
    hud::showLater(offerPriceLabel, kOfferIn);
    offerBubble->addChild(offerPriceLabel, 1);
    // A free play-on is offered here and counted only when it is used (pushNext).
    if (freeLeft >= 1 && !ghoulTownLook) {
        offerFreeLabel = hud::pictureSprite("freeLabel.png");
        if (offerFreeLabel != nullptr) {
            offerFreeLabel->setPosition(38, 23.5f);
            offerBubble->addChild(offerFreeLabel, 1);
        }
        offerPriceLabel->setVisible(false);
        // Besides marking the offer as free, this keeps removeGameOver from raising timeTries, so
        // a free play-on does not move the price.
        freePlayOn = true;
    }
    if (ads && videoLevel) offerPriceLabel->setString("");
    offerBubble->setVisible(false);
}

void gameGUI::buildBoardHeadline() {
    const bool tutorial = tutorialNumber != 0;
    std::string title = hud::worldTitlePicture(*this);
    float scale = 1.0f;
    // Only edition 1 outside the ghoulTown look replaces the world's title; the tutorial is tested
    // first and so wins over a daily level.
    if (edition == 1 && !ghoulTownLook) {
        if (tutorial) {
            title = "Tutorial_English.png";
            scale = 0.5f;
        } else if (dailyPieces) {
            title = "Tournament_English.png";
            scale = 0.84f;
        } else {
            title = "Welt_English.png";
            scale = 0.6f;
        }
    }
    boardTitle = hud::pictureSprite(title);
    if (boardTitle != nullptr) {
        boardTitle->setPosition(rightEdge / 2 - 55, topEdge * 207 / 320);
        boardTitle->setScale(scale);
        boardTitle->setOpacity(0);
        addChild(boardTitle, kZTitle);
    }
    // A sheet frame in editions 1 and 2, a picture of its own in the others.
    boardLock = edition <= 2 ? hud::pictureSprite("Lock.png") : engine::Sprite::create("Lock.png");
    if (boardLock != nullptr) {
        boardLock->setOpacity(0);
        addChild(boardLock, kZTitle);
    }
}

// Chooses between two layouts. With no heart left the board shows the heart purchase beside the
// main menu button; otherwise it shows main menu, retry and next in a row.
void gameGUI::buildBoardReason(int hearts) {
    engine::SettingsStore& store = settings();
    const bool ads = store.getInt("IAPoptimizedAds") == 1;
    const float middle = rightEdge / 2;
    const float row = topEdge * 107 / 320;
    for (engine::Node* item :
         {static_cast<engine::Node*>(retryItem), static_cast<engine::Node*>(mainMenuItem),
          static_cast<engine::Node*>(nextItem)})
        keepBoardPlace(item);
    std::string reason;
    if (hearts == 0 && !ghoulTownLook && !speedLevelOnce) {
        // No heart left: the board offers one for a purchase.
        reason = "GameOverMenu";
        extraHeartItem = hud::imageItem("ButtonTimeBack.png",
                                        [this](engine::Ref* sender) { pushextraTrialAndHeart(sender); });
        if (extraHeartItem != nullptr) {
            extraHeartItem->setPosition(middle + 40, row - (ads ? 0.0f : 25.0f) + (wideScreen ? 8.0f : 0.0f));
            extraHeartItem->runAction(hud::breathe(1.02f, 0.98f, 0.98f, 1.02f));
            if (engine::Sprite* bubble = hud::pictureSprite("bubbleSpechLife.png")) {
                const engine::Size size = extraHeartItem->getContentSize();
                bubble->setRotation(35);
                bubble->setPosition(size.width / 2 + 62, size.height / 2 + 27);
                extraHeartItem->addChild(bubble, kZBubble);
            }
            extraHeartItem->setOpacity(0);
            // While the boss bar is visible the purchase can be seen but not pressed, and it fades
            // in only as far as the disabled opacity.
            if (bossBarShowing(*this)) {
                extraHeartItem->runAction(hud::fadeAfter(kBoardIn, kBoardFade, kDisabledOpacity));
                extraHeartItem->setEnabled(false);
            } else {
                extraHeartItem->runAction(hud::fadeAfter(kBoardIn, kBoardFade));
            }
            extraHeartMenu = engine::Menu::create({extraHeartItem});
            extraHeartMenu->setPosition(0, 0);
            addChild(extraHeartMenu, kZExtraHeart);
        }
        heartOfferShown = true;
        if (mainMenuItem != nullptr) mainMenuItem->setPosition(middle - 40, row - (ads ? 0.0f : 25.0f));
        // These are moved far above the screen rather than hidden. The two buttons return through
        // their recorded places; the lock is removed with the board.
        for (engine::Node* away :
             {static_cast<engine::Node*>(retryItem), static_cast<engine::Node*>(nextItem),
              static_cast<engine::Node*>(boardLock)}) {
            if (away != nullptr) away->setPositionY(kOutOfSight);
        }
    } else {
        reason = timeOver ? "TimeOverMenu" : "LifeOverMenu";
        // Without the ads setting the row sits lower: at a topEdge of 320 the buttons are at 107
        // with it, at 92 without it and at 97 in the ghoulTown look.
        const float lower = ads ? 0.0f : (ghoulTownLook ? 10.0f : 15.0f);
        if (retryItem != nullptr) retryItem->setPosition(middle, row - lower);
        if (mainMenuItem != nullptr) mainMenuItem->setPosition(middle - 70, row - lower);
        if (nextItem != nullptr) nextItem->setPosition(middle + 70, row - lower);
        if (boardLock != nullptr) boardLock->setPosition(middle + kLockAway, topEdge * 90 / 320 - lower);
    }
    boardMenuPicture = hud::pictureSprite(hud::looked(reason, ghoulTownLook, "A"));
    if (boardMenuPicture != nullptr) {
        boardMenuPicture->setPosition(middle, topEdge * (edition == 1 ? 196.0f : 253.0f) / 320);
        addChild(boardMenuPicture, kZMenuPicture);
    }
    if (nextItem != nullptr) {
        nextItem->setOpacity(0);
        // The callback that enables pauseMenu hangs on this item's fade. It runs even when the
        // item was moved out of sight above, so the item must keep its actions in both layouts.
        nextItem->runAction(
            engine::Sequence::create(hud::fadeAfter(kButtonsIn, kBoardFade), engine::CallFunc::create([this] {
                                         if (pauseMenu != nullptr) pauseMenu->setEnabled(true);
                                     })));
    }
    if (retryItem != nullptr) {
        retryItem->setOpacity(0);
        // Only the ghoulTown look reaches the board at 0 hearts without the heart purchase, apart
        // from a speedLevelOnce level, so here retry itself is shown dimmed and locked.
        if (hearts == 0 && ghoulTownLook) {
            retryItem->runAction(hud::fadeAfter(kButtonsIn, kBoardFade, kDisabledOpacity));
            retryItem->setEnabled(false);
        } else {
            retryItem->runAction(hud::fadeAfter(kButtonsIn, kBoardFade));
        }
    }
    hud::showLater(mainMenuItem, kButtonsIn);
    hud::showLater(boardLock, kButtonsIn);
    if (pauseShade != nullptr) {
        pauseShade->setVisible(true);
        pauseShade->setOpacity(0);
        pauseShade->runAction(engine::FadeTo::create(1.0f, ghoulTownLook ? kShadeGhoul : kShade));
    }
    hud::setVisible(pauseMenu, true);
}

void gameGUI::buildBoardCounters() {
    const hud::LevelNumbers numbers = hud::levelNumbers(*this);
    const float y = topEdge * (edition == 1 ? 193.0f : 208.0f) / 320;
    // A daily level in edition 1 carries the tournament title, so the world and level numbers are
    // hidden there.
    const bool hidden = edition == 1 && dailyPieces && !ghoulTownLook && tutorialNumber == 0;
    boardWorldLabel = hud::counterLabel(numbers.world);
    boardWorldLabel->setPosition(rightEdge / 2 + 66, y);
    boardLevelLabel = hud::counterLabel(numbers.inWorld);
    boardLevelLabel->setPosition(rightEdge / 2 + 15, y);
    for (engine::Label* label : {boardWorldLabel, boardLevelLabel}) {
        label->setScale(0.9f);
        label->setVisible(!hidden);
        hud::showLater(label, kBoardIn);
        addChild(label, kZCounters);
    }
}

void gameGUI::buildBoardHearts() {
    engine::SettingsStore& store = settings();
    const float y = topEdge * 150 / 320;
    const float middle = rightEdge / 2;
    // Shows one more than lives, so that the loss can be played out: with lives at 2 the label
    // reads 03, then blinks and vanishes. At 10 lives the ghoulTown look shows 10 as it is.
    const int livesShown = ghoulTownLook && lives == 10 ? lives : lives + 1;
    boardLivesLabel = hud::counterLabel(formatted("%02d", livesShown));
    boardLivesLabel->setScale(1.1f);
    boardLivesLabel->setPosition(middle - 5, y);
    boardLivesLabel->setOpacity(0);
    boardLivesLabel->runAction(engine::Sequence::create(
        hud::fadeAfter(kBoardIn, kBoardFade), engine::DelayTime::create(kLostHeartWaits),
        engine::CallFunc::create([this] { heartLostSound(); }), engine::Blink::create(kLostHeartBlinks, 3),
        engine::FadeTo::create(0.0f, 0)));
    addChild(boardLivesLabel, kZCounters);

    // The exact opposite of the test in spendHeart: where a loss costs no heart, no breaking heart
    // is shown.
    const bool heartsHidden = (store.getInt("1tempLevel") <= kFreeHeartLevels && !ghoulTownLook) ||
                              store.getBool("UnlimitedHearts");
    boardHeartsLabel = hud::counterLabel(formatted("%02d", store.getInt("iHerzLifes")));
    boardHeartsLabel->setPosition(middle + 95, y);
    addChild(boardHeartsLabel, kZCounters);
    heartFullPicture = hud::pictureSprite("heartFull.png");
    heartLeftHalf = hud::pictureSprite("heartBrokeLeft.png");
    heartRightHalf = hud::pictureSprite("heartBrokeRight.png");
    for (engine::Sprite* part : {heartFullPicture, heartLeftHalf, heartRightHalf}) {
        if (part == nullptr) continue;
        part->setPosition(middle + 60, y);
        part->setScale(1.55f);
        part->setVisible(!heartsHidden);
        addChild(part, kZCounters);
    }
    if (heartFullPicture != nullptr && !ghoulTownLook) {
        heartFullPicture->runAction(hud::fadeAfter(2.0f, 1.0f, 30));
    }
    // The heart breaks in two: the halves come in, fall apart and turn as they fall.
    const struct {
        engine::Sprite* half;
        float side;
    } halves[] = {{heartLeftHalf, -1.0f}, {heartRightHalf, 1.0f}};
    for (const auto& broken : halves) {
        engine::Sprite* half = broken.half;
        if (half == nullptr) continue;
        half->setOpacity(0);
        half->runAction(engine::Sequence::create(
            engine::DelayTime::create(kHalvesWait), engine::FadeIn::create(kHalvesFadeIn),
            engine::JumpBy::create(kHalvesFall, {broken.side * kHalvesApart, -kHalvesDrop}, kHalvesJump, 1)));
        // The turn runs as a second action beside the fall, and each half makes one full turn in
        // its own direction.
        std::vector<engine::FiniteTimeAction*> turn = {engine::DelayTime::create(kHalvesTurnAfter)};
        // Attached to one half only, so the sound plays once and not twice.
        if (half == heartRightHalf) turn.push_back(engine::CallFunc::create([this] { brokenHeartSound(); }));
        turn.push_back(engine::RotateBy::create(kHalvesFall, broken.side * 360));
        half->runAction(engine::Sequence::create(turn));
    }

    const hud::LifePictureRow& row = hud::lifePictureRow();
    std::string_view picture = hud::lifePicture(row, edition, ghoulTownLook);
    if (edition == 1 && !ghoulTownLook && row.key == "IAPOriginalPimEnabled")
        picture = "LifeCounterHead_kid.png";
    boardLifePicture = hud::pictureSprite(std::string(picture));
    if (boardLifePicture != nullptr) {
        boardLifePicture->setPosition(middle - 40, y);
        if (edition == 1 && row.key == "IAPOriginalPimEnabled") boardLifePicture->setVisible(false);
        hud::showLater(boardLifePicture, kBoardIn);
        addChild(boardLifePicture, kZCounters);
    }
}

// Can be called again: an earlier menu is removed first, so there are never two reward buttons on
// the layer.
void gameGUI::buildGemReward(Vec2 place, float delay) {
    if (gemRewardMenu != nullptr) hud::removeNode(gemRewardMenu);
    gemRewardItem =
        hud::imageItem("dailyGiftButtonFree.png", [this](engine::Ref* sender) { pushGemsReward(sender); });
    if (gemRewardItem == nullptr) return;
    gemRewardItem->setPosition(place);
    gemRewardItem->setOpacity(0);
    // Readiness is asked once, while building. If no video is ready the button is dimmed and
    // locked, and nothing here changes that later.
    if (objcppwrapper::ObjCppInterface::rewardVideoReady()) {
        gemRewardItem->runAction(hud::fadeAfter(delay, 1.0f));
        const engine::Size size = gemRewardItem->getContentSize();
        const struct {
            int number;
            float scale;
            float seconds;
            float degrees;
        } glows[] = {{1, 0.58f, 4.0f, -360}, {2, 0.62f, 3.0f, 360}};
        for (const auto& glow : glows) {
            engine::Sprite* ring = hud::pictureSprite(formatted("preview_effect%d.png", glow.number));
            if (ring == nullptr) continue;
            ring->setScale(glow.scale);
            ring->setOpacity(kGlowOpacity);
            ring->setPosition(size.width / 2, size.height / 2);
            ring->runAction(
                engine::RepeatForever::create(engine::RotateBy::create(glow.seconds, glow.degrees)));
            // A negative z order puts the rings behind the button's own picture. They turn in
            // opposite directions at different speeds.
            gemRewardItem->addChild(ring, -1, glow.number + 1);
        }
    } else {
        gemRewardItem->runAction(hud::fadeAfter(delay, 1.0f, kGemRewardDimmed));
        gemRewardItem->setEnabled(false);
    }
    gemRewardItem->runAction(hud::breathe(1.04f, 0.96f, 0.96f, 1.04f));
    gemRewardMenu = engine::Menu::create({gemRewardItem});
    gemRewardMenu->setPosition(0, 0);
    addChild(gemRewardMenu, kZGemReward);
}

// Takes the board down and returns the layer to play. It also resets every flag that the build
// steps set for their offers.
void gameGUI::removeGameOver() {
    engine::SettingsStore& store = settings();
    hud::setText(pauseLivesLabel, formatted("%02d", store.getInt("iHerzLifes")));
    // Must run before freePlayOn is cleared below. A paid play-on takes timeTries from 2 to 3, a
    // free one leaves it at 2, and the ghoulTown look sets it back to 0.
    if (ghoulTownLook) {
        store.setInt("timeTries", 0);
    } else if (!freePlayOn) {
        store.setInt("timeTries", store.getInt("timeTries") + 1);
    }
    if (bossLevel()) {
        for (engine::Sprite* part : {bossBarBack, bossBarFill, bossBarFrame})
            hud::runOn(part, engine::FadeIn::create(kBossBarFade));
    }
    hud::setOpacity(waitOverlay, 0);
    objcppwrapper::ObjCppInterface::disableAds();
    hud::playEffect("Button");
    if (pauseMenu != nullptr) pauseMenu->setEnabled(false);
    hud::setVisible(retryPenaltyBadge, score != 1 && bonusLevel == 0);
    hud::setVisible(leavePenaltyBadge, dailyPieces || (score != 1 && bonusLevel == 0));
    timeBackShown = false;
    gameOverShown = false;
    timeOver = false;
    busyFlag = false;
    // The board's offers end with it: a later board or won screen makes its own.
    characterOffer = false;
    heartOfferShown = false;
    freePlayOn = false;
    playOnPrice = -1;

    // buildBoardBackground builds nothing while boardBack is set, so the next board depends on
    // this removal.
    hud::removeNode(boardBack);
    hud::removeNode(offerBubble);  // with its price and free label
    offerPriceLabel = nullptr;
    offerFreeLabel = nullptr;
    hud::removeNode(boardTitle);
    hud::removeNode(boardLock);
    hud::removeNode(boardMenuPicture);
    hud::removeNode(boardWorldLabel);
    hud::removeNode(boardLevelLabel);
    hud::removeNode(boardLivesLabel);
    hud::removeNode(boardHeartsLabel);
    hud::removeNode(heartFullPicture);
    hud::removeNode(heartLeftHalf);
    hud::removeNode(heartRightHalf);
    hud::removeNode(boardLifePicture);
    hud::removeNode(extraHeartMenu);
    // The item goes with its menu, so its pointer is cleared by hand; the same holds for
    // gemRewardItem below.
    extraHeartItem = nullptr;
    hud::removeNode(pointingFinger);
    hud::removeNode(gemRewardMenu);
    gemRewardItem = nullptr;
    hud::removeNode(promoMenu);
    hud::setVisible(pauseShade, false);
    removeTimeBackOffer();

    hud::setItemPicture(nextItem, ghoulTownLook ? "BreakButtonResumeA.png" : "BreakButtonMainNext.png");
    // Has to come before the places are restored, because a breathing action still running would
    // overwrite the restored scale.
    if (nextItem != nullptr) nextItem->stopAllActions();
    restoreBoardPlaces();
    if (nextItem != nullptr) {
        // The recorded place holds no angle, and stopping the shake midway can leave the button
        // tilted.
        nextItem->setRotation(0);
        nextItem->runAction(hud::breathe(1.08f, 1.02f, 1.02f, 1.08f));
    }
    hud::setOpacity(resumeItem, 255);
    if (heroPower == 0) addHerz();
    showHeartsByPower();
    startEffectIn();
    // Comes last, so the save takes in what the steps before it wrote to the store, the new
    // timeTries included.
    hud::saveNow("the play-on");
}
