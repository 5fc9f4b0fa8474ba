/*
 * Puts up the play-on offer at a game over and handles the taps on it. timeBackGameOver clears the
 * pause board's buttons away, works out whether the rewind is free, paid by a video or bought, and
 * builds the buttons to match. A tap on the rewind ends in pushNext, while the ghoulTown look's
 * forward play-on takes its gems in pushPlayOnForward. pushPlayOnVideo marks the play-on as paid
 * by a video and hands over to one of those two routes, and giving up leads to gameOver. The
 * routes share offerCountdown, where -1 means no countdown, and the flags videoPlayOnPending and
 * firstDeathFree.
 */
#include "hud/gameGUI.h"

#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "hud/gameTutorial.h"
#include "hud/hudSupport.h"
#include "level/gameEngine.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <string>

namespace {

using engine::Vec2;

constexpr int kOfferFrames = 900;  ///< 15 seconds of frames
constexpr int kFramesPerSecond = 60;
// A marker value rather than a measured one, which is why it can be compared with ==.
constexpr float kNoProgress = -2.0f;
constexpr int kForwardPrice = 18;
// Buttons that are not wanted are moved up to this height instead of being hidden, so their
// visibility stays as it was.
constexpr float kOutOfSight = 9999.0f;
constexpr float kSocialRise = 200.0f;
constexpr float kSocialSlide = 0.4f;
constexpr float kSocialFromRight = 30.0f;

// The delays count in seconds from the moment the offer is built and set the order of entry:
// board, share buttons, rewind, and the give-up button last, 2.9 seconds after the rewind.
constexpr float kBoardIn = 1.1f;
constexpr float kBoardFade = 0.6f;
constexpr float kSocialIn = 1.6f;
constexpr float kRewindIn = 1.9f;
constexpr float kGiveUpIn = 4.8f;
constexpr float kGiveUpFade = 0.9f;
constexpr float kBubbleIn = 0.5f;
constexpr float kBoostBadgeAIn = 1.6f;
constexpr float kBoostBadgeBIn = 1.9f;
constexpr float kBoostBadgeSlide = 0.5f;
constexpr float kBoostBadgeFrom = 40.0f;
constexpr float kGemCounterIn = 2.0f;
constexpr float kGemCounterFade = 0.5f;
using hud::kShadeGhoul;
constexpr int kShade = 100;
constexpr int kFaded = 100;
constexpr int kZBoardTitle = 7;
constexpr int kZMenu = 5;
constexpr int kZProgress = 10;
constexpr int kBubbleTag = 16;
using hud::kLastTutorial;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// The child on `parent` at `at`; null (and the child let go) without a parent.
template <class T>
T* addTo(engine::Node* parent, T* child, Vec2 at, float scale = 1.0f, int z = 1) {
    // Either argument may be null, so callers can pass a freshly made picture straight in and
    // store the result.
    if (parent == nullptr || child == nullptr) return nullptr;
    child->setPosition(at);
    child->setScale(scale);
    parent->addChild(child, z);
    return child;
}

}  // namespace

bool gameGUI::progressFlagShows() const { return progressFlag != nullptr && progressFlag->isVisible(); }

// Outside the ghoulTown look the rewind is open at any time; in that look it needs a visible
// progress flag. It is asked when the button is drawn and again when it is tapped.
bool gameGUI::rewindAvailable() const { return !ghoulTownLook || progressFlagShows(); }

// Brings the two share buttons in from above after a delay in seconds, and lets them breathe if
// asked.
void gameGUI::slideSocialItemsIn(float after, bool breathing) {
    const float margin = wideScreen ? 30.0f : 0.0f;
    const float x = rightEdge - kSocialFromRight - margin;
    const float ys[] = {topEdge - 80, topEdge - 30};
    engine::MenuItem* items[] = {shareItem, shareItem2};
    for (std::size_t i = 0; i < 2; ++i) {
        engine::MenuItem* item = items[i];
        if (item == nullptr) continue;
        // Called before the button is moved, while it still stands at its old place.
        keepBoardPlace(item);
        // The slide is relative, so one left over from an earlier call would add its own distance
        // and carry the button past its place.
        item->stopAllActions();
        item->setOpacity(255);
        // Starts 200 above the final place. With a top edge of 320, shareItem starts at 440 and
        // slides down to 240.
        item->setPosition(x, ys[i] + kSocialRise);
        item->runAction(engine::Sequence::create(engine::DelayTime::create(after),
                                                 engine::MoveBy::create(kSocialSlide, {0, -kSocialRise})));
        if (!breathing) continue;
        if (edition == 2) {
            item->runAction(hud::breathe(1.21f, 1.25f, 1.25f, 1.21f));
        } else {
            item->runAction(hud::breathe(1.03f, 0.97f, 0.97f, 1.03f));
        }
    }
}

// Builds the whole offer in one pass. The order matters: prices and badges are children of the
// buttons, so the buttons come first, and the first-death case near the end replaces actions
// started earlier.
void gameGUI::timeBackGameOver() {
    engine::SettingsStore& store = settings();
    const float w = rightEdge;
    const float h = topEdge;
    const bool tutorial = tutorialNumber != 0;
    // The price is fixed as the offer is shown; the purchase charges it (pushNext).
    const int tries = ghoulTownLook || heroPower == 3 ? 0 : store.getInt("timeTries");
    // Must stay below the reading of tries: a heroPower of 3 makes tries 0, and this overwrites
    // the 3.
    if (!ghoulTownLook) {
        heroPower = 2;
        showHeartsByPower();
    }
    playOnPrice = playOnPriceFor(tries);

    slideSocialItemsIn(kSocialIn, edition == 2);
    if (pauseMenu != nullptr) {
        pauseMenu->setEnabled(true);
        pauseMenu->setVisible(true);
    }
    for (engine::MenuItem* away : {retryItem, nextItem, mainMenuItem, resumeItem}) {
        if (away == nullptr) continue;
        keepBoardPlace(away);
        away->setPositionY(kOutOfSight);
    }
    if (pauseShade != nullptr) {
        pauseShade->setVisible(true);
        // The shade starts transparent and darkens over one second, so an opacity left from
        // earlier doesn't flash up.
        pauseShade->setOpacity(0);
        pauseShade->runAction(engine::FadeTo::create(1.0f, ghoulTownLook ? kShadeGhoul : kShade));
    }

    buildBoardBackground();
    timeBackHeadline = hud::pictureSprite("timeBackHeadline.png");
    if (timeBackHeadline != nullptr) {
        timeBackHeadline->setPosition(w / 2, h * 252 / 320);
        hud::showLater(timeBackHeadline, kBoardIn);
        addChild(timeBackHeadline, kZBoardTitle);
    }
    if (progressBack != nullptr) {
        keepBoardPlace(progressBack);
        // Heights are given for a screen 320 high and scaled by h. A rewind bought before puts the
        // row at 203; in the ghoulTown look tries is 0, so its row is 202.
        const float row = tries > 0 ? 203.0f : (ghoulTownLook ? 202.0f : 194.0f);
        progressBack->stopAllActions();
        progressBack->setVisible(true);
        progressBack->setPosition(w / 2, h * row / 320);
        reorderChild(progressBack, kZProgress);
        hud::showLater(progressBack, kBoardIn);
    }
    hud::setVisible(progressItem, false);

    // Chooses the picture only. A rewind that is not available keeps its callback, and pushPlayOn
    // answers the tap with a sound.
    const bool available = rewindAvailable();
    rewindItem = hud::imageItem(available ? "ButtonPlayOn.png" : "ButtonPlayOnDis.png",
                                [this](engine::Ref* sender) { pushPlayOn(sender); });
    giveUpItem = hud::imageItem("ButtonGiveUp.png", [this](engine::Ref* sender) { pushGiveUp(sender); });
    if (dailyPieces && edition == 1) {
        // Taken off as the offer is shown, whichever button is tapped afterwards.
        --rewindTriesLeft;
        addTo(giveUpItem, hud::pictureSprite(boostUsed ? "-10PE.png" : "-15PE.png"), {-4.5f, 125}, 0.85f);
    }
    if (!ghoulTownLook) {
        // Counted in frames: 900 / 60 starts the label at 15. The ghoulTown look gets no
        // countdown.
        offerCountdown = kOfferFrames;
        countdownPicture = addTo(rewindItem, hud::pictureSprite("fiveSecLeftBG.png"), {35, 5}, 0.65f);
        playOnTimeLabel =
            addTo(rewindItem, hud::counterLabel(formatted("%d", offerCountdown / kFramesPerSecond)),
                  {36.5f, 4}, 0.65f, 2);
    }

    // A video pays when the player may take one, none is free and one is ready.
    const int freeLeft = ghoulTownLook ? 0 : freeTimeBacksLeft();
    // Not final yet: a tutorial's free play-on clears it further down, before the badge and the
    // callback are chosen.
    bool video = videoPlayOnOffered() && freeLeft == 0 && objcppwrapper::ObjCppInterface::rewardVideoReady();
    // True once per settings store: the key is set to 1 below as soon as this offer has been
    // built, even if the free play-on is not taken.
    const bool firstDeath = ghoulTownLook && !tutorial && store.getInt("firstDeath") == 0;
    if (ghoulTownLook) {
        // A video ready pays the forward play-on too, as its bubble says.
        const bool forwardByVideo = !firstDeath && objcppwrapper::ObjCppInterface::rewardVideoReady();
        // The lambda keeps the choice made while building, so the tap follows the bubble. Should
        // the video be gone by then, pushPlayOnForward falls back to the gems.
        forwardItem = hud::imageItem("ButtonPlayOnForward.png", [this, forwardByVideo](engine::Ref* sender) {
            if (forwardByVideo) {
                pushPlayOnVideo(sender);
            } else {
                pushPlayOnForward(sender);
            }
        });
        if (forwardItem != nullptr) {
            hud::showLater(forwardItem, kBoardIn, kBoardFade, tutorialNumber == kLastTutorial ? kFaded : 255);
            forwardItem->runAction(hud::breathe(0.95f, 0.92f, 0.92f, 0.95f));
            if (tutorialNumber != kLastTutorial) {
                // The first death wins over the video, and the gem bubble is what remains when
                // neither applies.
                std::string bubble = "bubbleSpechGem.png";
                if (firstDeath) {
                    bubble = "bubbleSpechFree.png";
                } else if (forwardByVideo) {
                    bubble = "bubbleSpechLife.png";
                }
                if (engine::Sprite* picture = hud::pictureSprite(bubble)) {
                    picture->setPosition(81, 144);
                    picture->setRotation(17);
                    hud::showLater(picture, kBubbleIn);
                    forwardItem->addChild(picture, 1, kBubbleTag);
                }
            }
        }
    }
    timeBackMenu = engine::Menu::create();
    timeBackMenu->setPosition(0, 0);
    // Only the ghoulTown branch creates forwardItem; in other looks it has to be null here, which
    // removeTimeBackOffer leaves it.
    for (engine::MenuItem* item : {giveUpItem, forwardItem, rewindItem})
        if (item != nullptr) timeBackMenu->addChild(item);
    addChild(timeBackMenu, kZMenu);
    const gameEngine* level = gameEngine::sharedInstance();
    // Without a level the comparison is skipped and the usual, lower places are used. On a height
    // of 320 the rewind stands at 130 and the give-up button at 88; with the marker value they
    // move up to 175 and 120.
    const bool noProgress = level != nullptr && level->getLevelprogress() == kNoProgress;
    if (rewindItem != nullptr) {
        rewindItem->setPosition(w / 2, h * (noProgress ? 175.0f : 130.0f) / 320);
        hud::showLater(rewindItem, kRewindIn);
    }
    if (forwardItem != nullptr)
        forwardItem->setPosition(w / 2, h * (noProgress ? 175.0f : 130.0f) / 320 + 50);
    if (giveUpItem != nullptr) {
        giveUpItem->setPosition(w / 2, h * (noProgress ? 120.0f : 88.0f) / 320);
        const int shown = tutorialNumber == kLastTutorial ? kFaded : 255;
        if (ghoulTownLook) {
            // Made invisible and not just transparent, until the Show at 4.8 seconds. Whoever
            // stops these actions early has to make the button visible again, as the first-death
            // case does.
            giveUpItem->setVisible(false);
            giveUpItem->setOpacity(0);
            giveUpItem->runAction(engine::Sequence::create(engine::DelayTime::create(kGiveUpIn),
                                                           engine::Show::create(),
                                                           engine::FadeTo::create(kGiveUpFade, shown)));
        } else {
            hud::showLater(giveUpItem, kGiveUpIn, kGiveUpFade, shown);
        }
    }

    // The price; a free play-on is offered here and counted only when it is used (pushNext).
    offerPriceLabel =
        addTo(rewindItem, hud::counterLabel(video ? "-" : formatted("%d", playOnPriceFor(tries))),
              ghoulTownLook ? Vec2{30, 124} : Vec2{21, 133}, 1.0f, 2);
    hud::showLater(offerPriceLabel, kBoardIn);
    // The ghoulTown look's rewind charges nothing: no price on it.
    if (ghoulTownLook) hud::setVisible(offerPriceLabel, false);
    // Two ways to be free: free rewinds left, or a tutorial outside the ghoulTown look.
    freePlayOn = freeLeft > 0 || (tutorial && !ghoulTownLook);
    if (freePlayOn) {
        offerFreeLabel = addTo(rewindItem, hud::pictureSprite("freeLabel.png"), {20, 136}, 1.0f, 2);
        hud::setVisible(offerPriceLabel, false);
        // Free beats the video: with this cleared, the rewind keeps pushPlayOn as its callback and
        // the gem counter is shown below.
        video = false;
    }
    // Replaces the callback given at creation, so the tap marks the play-on as paid by a video
    // before going on.
    if (video) {
        videoBadge = addTo(rewindItem, hud::pictureSprite("videoButton.png"), {50, 133}, 1.0f, 2);
        // The rewind of this offer is paid by the video.
        if (rewindItem != nullptr)
            rewindItem->setCallback([this](engine::Ref* sender) { pushPlayOnVideo(sender); });
    }

    if (ghoulTownLook && tutorialNumber == kLastTutorial) {
        const engine::Size size = rewindItem != nullptr ? rewindItem->getContentSize() : engine::Size{};
        if (engine::Sprite* finger =
                addTo(rewindItem, hud::pictureSprite("finger.png"), {size.width, 0}, 1.0f, 3))
            finger->setRotation(-30);
        // Leaves the rewind, which the finger points at, as the way to play on in this tutorial.
        if (forwardItem != nullptr) forwardItem->setEnabled(false);
    } else if (firstDeath) {
        // Saved at once, so the free forward play-on is not offered again after a restart of the
        // game. firstDeathFree carries it from here to the tap in pushPlayOnForward.
        store.setInt("firstDeath", 1);
        hud::saveNow("the first death");
        firstDeathFree = true;
        const engine::Size size = forwardItem != nullptr ? forwardItem->getContentSize() : engine::Size{};
        if (engine::Sprite* finger =
                addTo(forwardItem, hud::pictureSprite("finger.png"), {size.width, 0}, 1.0f, 3))
            finger->setRotation(30);
        for (engine::MenuItem* faded : {rewindItem, giveUpItem}) {
            if (faded == nullptr) continue;
            // Cancels the entry animations set above, which would otherwise run on to full opacity
            // against the fade to 100.
            faded->stopAllActions();
            faded->runAction(hud::fadeAfter(kBoardIn, kBoardFade, kFaded));
        }
        // Needed because stopping the actions also dropped the Show that would have made the
        // button visible.
        hud::setVisible(giveUpItem, true);
    }

    // The second bought rewind of a level brings the heart boost, later ones the power-up too.
    if (!video && tries > 0 && rewindItem != nullptr) {
        const engine::Size size = rewindItem->getContentSize();
        // Pointers to the two fields let the loop fill them by index, in step with the pictures
        // and delays.
        engine::Sprite** badges[] = {&boostBadgeA, &boostBadgeB};
        const char* pictures[] = {"TimeBackBoostA.png", "TimeBackBoostB.png"};
        const float delays[] = {kBoostBadgeAIn, kBoostBadgeBIn};
        // One earlier rewind gives only the first badge, two or more give both.
        for (std::size_t i = 0; i < 2 && static_cast<int>(i) < tries; ++i) {
            // The badges end 25 and 60 to the right of the button. Each starts 40 further out and
            // slides back by the same 40 while fading in.
            const float x = size.width + 25 + 35 * static_cast<float>(i);
            engine::Sprite* badge =
                addTo(rewindItem, hud::pictureSprite(pictures[i]), {x + kBoostBadgeFrom, size.height / 2});
            *badges[i] = badge;
            if (badge == nullptr) continue;
            badge->setOpacity(0);
            badge->runAction(engine::Sequence::create(
                engine::DelayTime::create(delays[i]),
                engine::Spawn::create(engine::MoveBy::create(kBoostBadgeSlide, {-kBoostBadgeFrom, 0}),
                                      engine::FadeIn::create(kBoostBadgeSlide))));
        }
    }

    const bool tablet = objcppwrapper::ObjCppInterface::infoTabletOrPhone() == 2;
    const float gemX = w / 2 + (tablet ? 105.0f : 95.0f);
    // Called before the counter is moved to the board, while the icon and the label still have
    // their old places.
    keepBoardPlace(gemIcon);
    keepBoardPlace(gemLabel);
    hud::placeNow(gemIcon, {gemX, h * 200 / 320});
    hud::placeNow(gemLabel, {gemX + 10, h * 198 / 320});
    // An offer paid by a video costs no gems, so the counter is not brought up for it.
    if (!video) {
        for (engine::Node* gem :
             {static_cast<engine::Node*>(gemIcon), static_cast<engine::Node*>(gemLabel)}) {
            if (gem == nullptr) continue;
            gem->setVisible(true);
            gem->stopAllActions();
            hud::showLater(gem, kGemCounterIn, kGemCounterFade);
        }
    }
}

void gameGUI::removeTimeBackOffer() {
    hud::removeNode(timeBackMenu);  // the items with their prices, badges and countdown
    hud::removeNode(timeBackHeadline);
    // These pointed at children of the menu just removed. Null makes the checks in
    // timeBackGameOver and pushGiveUp skip them.
    rewindItem = giveUpItem = forwardItem = nullptr;
    countdownPicture = nullptr;
    playOnTimeLabel = nullptr;
    videoBadge = boostBadgeA = boostBadgeB = nullptr;
    offerCountdown = -1;
}

// Stops the countdown before anything else, so it can't run out while the tap is being handled.
// The charge is not made here but in pushNext.
void gameGUI::pushPlayOn(engine::Ref* sender) {
    offerCountdown = -1;
    if (!ghoulTownLook) {
        hud::setVisible(countdownPicture, false);
        hud::setVisible(playOnTimeLabel, false);
    }
    if (!rewindAvailable()) {
        hud::playEffect("heroEnableDisable");
        return;
    }
    hud::playEffect("Button");
    pushNext(sender);
}

// Settles the payment first and only then lets the hero go on. Both early returns leave the offer
// standing, because removeGameOver is not reached.
void gameGUI::pushPlayOnForward(engine::Ref* sender) {
    (void)sender;
    hud::playEffect("Button");
    engine::SettingsStore& store = settings();
    // Set by pushPlayOnVideo just before the call. It stays set while the video runs and is
    // cleared here only when no video is ready.
    if (videoPlayOnPending) {
        if (objcppwrapper::ObjCppInterface::rewardVideoReady()) {
            // The reward comes back through getReward, which lets the hero go on.
            objcppwrapper::ObjCppInterface::openRewardVideo();
            return;
        }
        // No video after all: the gems pay as they would have.
        videoPlayOnPending = false;
    }
    const bool free = firstDeathFree;
    if (!free) {
        const int gems = store.getInt("tempGems");
        // Exactly 18 gems are enough and leave 0. With 17 nothing is taken: the level's coins are
        // stored and pushCoin is called instead.
        if (gems < kForwardPrice) {
            store.setInt("1tempCoins", levelCoins);
            hud::saveNow("the coins");
            pushCoin();
            return;
        }
        store.setInt("tempGems", gems - kForwardPrice);
        hud::saveNow("the gems spent");
        // The label takes four digits: 20 gems less 18 shows as "0002".
        hud::setText(gemLabel, formatted("%04d", gems - kForwardPrice));
    }
    if (gameEngine* level = gameEngine::sharedInstance()) level->calculatePlayOnForward();
    removeGameOver();
    if (free) {
        // The first forward play-on explains the bubble.
        if (gameTutorial* picture = gameTutorial::createGameTutorial(7)) {
            newGameTutorial = picture;
            addChild(picture, 150);
        }
        // Set for the free play-on even when no tutorial picture could be made.
        busyFlag = true;
    }
    // Used up: the next forward play-on has to be paid for.
    firstDeathFree = false;
}

// The flag has to be set before the handover, since pushPlayOnForward tests it on entry. The route
// depends on the look, not on which button was tapped.
void gameGUI::pushPlayOnVideo(engine::Ref* sender) {
    videoPlayOnPending = true;
    if (ghoulTownLook) {
        pushPlayOnForward(sender);
    } else {
        pushPlayOn(sender);
    }
}

void gameGUI::pushGiveUp(engine::Ref* sender) {
    (void)sender;
    // Ends the countdown so that it can't run out after the player has decided.
    offerCountdown = -1;
    hud::playEffect("Button");
    // Both flags are set before the call, so gameOver() finds the player's decision and no board
    // marked as shown.
    gaveUp = true;
    gameOverShown = false;
    gameOver();
    // Tested after gameOver(), because the pointers are null if the offer has been removed by
    // then. If it still stands, disabling the buttons prevents a second tap.
    if (rewindItem != nullptr) rewindItem->setEnabled(false);
    if (giveUpItem != nullptr) giveUpItem->setEnabled(false);
    if (dailyPieces) hud::setVisible(leavePenaltyBadge, false);
}
