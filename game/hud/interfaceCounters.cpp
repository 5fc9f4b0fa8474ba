/*
 * Keeps the running counts of a level, such as coins, pinecones, hearts, points and the boss bar,
 * and animates the HUD pictures that go with them. A coin passes from addCoin or addCoinSilver to
 * addCoinOldFkt, which turns a full hundred into a gem through earnGem. The counts live in gameGUI
 * members that the per-frame code shares: a time bonus is only noted here and paid out there, and
 * the score text is written there. Gems are the exception, as their total is read from and written
 * to the settings store.
 */
#include "hud/gameGUI.h"

#include "app/credit.h"
#include "app/formatted.h"
#include "hud/hudSupport.h"
#include "level/gameEngine.h"
#include "level/heroStates.h"
#include "level/levelFacts.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <algorithm>
#include <array>

namespace {

using engine::Vec2;

constexpr int kCoinsPerGem = 100;
constexpr int kPineconeCapRaised = 50;
constexpr int kPineconeRefill = 50;
// addAllZapfen adds these and then calls addZapfen for one more, so a refill in the ghoulTown look
// is worth 15 cones until the cap cuts it.
constexpr int kPineconeRefillGhoul = 14;
using heroStates::kFullPower;
using heroStates::kHelmetPower;
constexpr int kRobotCostume = 5;
constexpr float kRefilledHeartScale = 0.75f;
constexpr int kBonusLevelPotCoins = 10;
// Counted down once per Update that gets as far as countLetterTimer; at 60 frames a second this is
// 9.75 seconds.
constexpr int kLetterShowTicks = 585;
constexpr int kLetterEndTicks = 200;
constexpr int kBossClock = 300;
using levelFacts::kWizardLevel;
constexpr int kPartDotOthers = 120;
constexpr const char* kTag = "gameGUI";

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// The dimming sequence of a heart just lost: wait, blink and stay faint.
engine::FiniteTimeAction* heartFades() {
    return engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Blink::create(1.0f, 3),
                                    engine::FadeTo::create(0.1f, hud::kDimmedHeart));
}

/// A lost heart (or helmet) swells, holds and comes back to the scale it had.
engine::FiniteTimeAction* lossPop(const engine::Node* node) {
    // The final scale is read when the sequence is built, so build it while the node is at rest. A
    // heart at 0.75 swells to 1.05 and returns to 0.75.
    return engine::Sequence::create(engine::ScaleBy::create(0.3f, 1.4f), engine::DelayTime::create(1.2f),
                                    engine::ScaleTo::create(0.5f, node->getScaleX()));
}

/// One gem more in the store, saved at once: it is a credit.
int creditGem() {
    // The store holds the only running total used here, so the new value is returned for the
    // caller to display without a second read.
    engine::SettingsStore& store = settings();
    const int gems = credit::added(store.getInt("tempGems"), 1);
    store.setInt("tempGems", gems);
    (void)store.flush();  // a failure is logged by the store, which keeps the value
    return gems;
}

// The angles 20, -40, 40 and -20 add up to zero, so the button ends at the angle it started from,
// after 0.3 seconds.
engine::FiniteTimeAction* fourTurns() {
    return engine::Sequence::create(
        engine::RotateBy::create(0.05f, 20.0f), engine::RotateBy::create(0.1f, -40.0f),
        engine::RotateBy::create(0.1f, 40.0f), engine::RotateBy::create(0.05f, -20.0f));
}

}  // namespace

void gameGUI::addCoin(Vec2 p) {
    // Must be set before the coin is counted: if this coin completes a hundred, earnGem starts the
    // gem's flight from here.
    lastCoinPosition = p;
    if (ghoulTownLook) {
        // The remainder starts at 0 and the sound names at 1, hence the added one.
        hud::playEffect(formatted("CoinCollect%d", engine::random() % hud::kGhoulCoinSounds + 1));
    } else {
        hud::playEffect("CoinCollect");
    }
    addCoinOldFkt();
}

void gameGUI::addCoinSilver(Vec2 p) {
    lastCoinPosition = p;
    hud::playEffect("CoinCollectSilver");
    // One call per coin keeps the check for a hundred after each step. From 98 coins without
    // premiumSub the counter runs 99, 0 with a gem, 1, 2, 3.
    for (int i = 0; i < 5; ++i) addCoinOldFkt();
}

void gameGUI::addCoinOldFkt() {
    // The coin counts even when its label is missing; only the animation needs the label.
    hud::restartOn(coinLabel, hud::bounce());
    const int step = premiumSub ? 2 : 1;
    levelCoins = credit::added(levelCoins, step);
    totalCoins = credit::added(totalCoins, step);
    if (levelCoins >= kCoinsPerGem) {
        // The surplus is carried over instead of being reset. With premiumSub, 99 coins become
        // 101, which gives one gem and leaves 1 coin.
        levelCoins -= kCoinsPerGem;
        // updateGemCounter takes this flag as a reason to fade the gem counter in.
        hundredCoinsReached = true;
        earnGem();
    }
    hud::setText(coinLabel, formatted("%02d", levelCoins));
}

// The gem is credited before anything is drawn, so a missing picture or a flight cut short cannot
// lose it. The ghoulTown look leaves the effect to the level and writes the label here; otherwise
// gemArrived is called, either at once or when the flight ends.
void gameGUI::earnGem() {
    const int gems = creditGem();
    if (ghoulTownLook) {
        if (gameEngine* level = gameEngine::sharedInstance()) level->startCollectEffekt(0, {0, 0});
        hud::setText(gemLabel, formatted("%04d", gems));
        return;
    }
    engine::Sprite* gem = hud::pictureSprite("Gem.png");
    if (gem == nullptr) {
        gemArrived();
        return;
    }
    gem->setPosition(lastCoinPosition.x - 5, lastCoinPosition.y - 5);
    gem->setOpacity(0);
    addChild(gem, 2);
    // The three steps last 0.18 + 0.66 + 0.36 = 1.2 seconds, the same as the jump below, so the
    // gem has just faded out when it reaches the counter.
    gem->runAction(engine::Sequence::create(engine::FadeIn::create(0.18f), engine::DelayTime::create(0.66f),
                                            engine::FadeOut::create(0.36f)));
    const Vec2 counter{rightEdge - 20 - wideInsetX, topEdge - 60};
    gem->runAction(
        engine::Sequence::create(engine::EaseOut::create(engine::JumpTo::create(1.2f, counter, 50, 1), 1.1f),
                                 engine::CallFuncN::create([this](engine::Node* node) {
                                     node->removeFromParent();
                                     gemArrived();
                                 })));
}

void gameGUI::addZapfen() {
    hud::setVisible(throwButtonSprite, true);
    hud::showPicture(throwButtonSprite,
                     ghoulTownLook ? "GUI_buttons_pineconea.png" : "GUI_buttons_pinecone.png");
    if (ghoulTownLook) {
        hud::setVisible(pineconeLabel, true);
        // The ghoulTown look sets the cap to exactly 50, while the other branch only raises it, so
        // a higher cap reached earlier is kept there.
        pineconeCap = kPineconeCapRaised;
    } else {
        pineconeCap = std::max(pineconeCap, kPineconeCapRaised);
    }
    hud::restartOn(pineconeLabel, hud::bounce());
    hud::playEffect("PineconeCollect");
    // Also brings a count above the cap back down to it, which addAllZapfen relies on: 45 cones
    // plus 14 make 59, and this line turns them into 50.
    pineCones = pineCones >= pineconeCap ? pineconeCap : pineCones + 1;
    // Only the step from none to one needs the fade, since the button was hidden or shown empty
    // when the last cone went.
    if (pineCones == 1) hud::runOn(throwButtonSprite, engine::FadeTo::create(0.5f, 200));
    hud::setText(pineconeLabel, formatted("%02d", pineCones));
}

// Raises the count without touching the label, then lets addZapfen add one more, apply the cap,
// write the label and play the sound. Outside the ghoulTown look, 12 cones become 50 and stay 50
// under a cap of 50.
void gameGUI::addAllZapfen() {
    if (ghoulTownLook) {
        pineCones += kPineconeRefillGhoul;
        pineconeCap = kPineconeCapRaised;
    } else {
        pineCones = std::max(pineCones, kPineconeRefill);  // a refill never takes cones away
        pineconeCap = std::max(pineconeCap, kPineconeCapRaised);
    }
    // addZapfen fades the button in only when the count becomes 1, a value that a refill jumps
    // over, so the fade is started here.
    if (settings().getBool("progressBar") || ghoulTownLook) {
        hud::runOn(throwButtonSprite, engine::FadeTo::create(0.5f, 220));
    }
    addZapfen();
}

void gameGUI::subZapfen() {
    // Held at 0, so a throw without cones cannot make the count negative.
    pineCones = std::max(pineCones - 1, 0);
    hud::setText(pineconeLabel, formatted("%02d", pineCones));
    if (pineCones != 0) return;
    if (ghoulTownLook) {
        if (tutorialNumber == 0 && pineconeHintPending) {
            // Cleared before the hint is shown, so running out again does not repeat it.
            pineconeHintPending = false;
            boostHint(boostItemB, 2);
        }
        hud::setVisible(pineconeLabel, false);
        hud::showPicture(throwButtonSprite, "GUI_buttons_pinecone_emptya.png");
    } else if (edition == 1 || edition == 2) {
        // Editions 1 and 2 hide the button and the others swap its picture. addZapfen undoes both,
        // as it sets the visibility and the picture each time.
        hud::setVisible(throwButtonSprite, false);
    } else {
        hud::showPicture(throwButtonSprite, "GUI_buttons_pinecone_empty.png");
    }
    hud::setVisible(throwButtonOverlay, false);
}

// The power is raised first and cut back afterwards if it is too high. Reaching 2 lights two
// hearts and leaves the third dimmed; reaching kFullPower lights all three. Only the heart just
// gained pops.
void gameGUI::addHerz() {
    ++heroPower;
    hud::playEffect("CollectingLife");
    engine::Sprite* hearts[] = {heartIcon1, heartIcon2, heartIcon3};
    const auto popIn = [](engine::Sprite* sprite) {
        hud::restartOn(sprite, hud::pop(1.0f, 0.1f, 0.4f, hud::kHeartScale, 0.3f));
    };
    if (heroPower == 2 || heroPower == kFullPower) {
        for (engine::Sprite* heart : hearts) hud::setVisible(heart, true);
        hud::setOpacity(heartIcon1, 255);
        hud::setOpacity(heartIcon2, 255);
        hud::setOpacity(heartIcon3, heroPower == kFullPower ? 255 : hud::kDimmedHeart);
        popIn(heroPower == 2 ? heartIcon2 : heartIcon3);
    } else if (heroPower > kFullPower) {
        // Power above kFullPower stands for the helmet. Without the right to wear one, the extra
        // heart is dropped and the power returns to full.
        const bool mayWearHelmet = helmetItem || (ghoulTownLook && characterNumber == kRobotCostume);
        if (!mayWearHelmet) {
            heroPower = kFullPower;
            return;
        }
        for (engine::Sprite* heart : hearts) hud::setOpacity(heart, 255);
        // Further hearts picked up with the helmet on stop at kHelmetPower.
        heroPower = std::min(heroPower, kHelmetPower);
        if (heroPower == kHelmetPower && edition == 3 && helmetIcon != nullptr) {
            helmetIcon->setOpacity(255);
            helmetIcon->setVisible(true);
            popIn(helmetIcon);
        }
    }
}

void gameGUI::addAllHerz() {
    heroPower = ghoulTownLook && characterNumber == kRobotCostume ? kHelmetPower : kFullPower;
    for (engine::Sprite* heart : {heartIcon1, heartIcon2, heartIcon3}) {
        if (heart == nullptr) continue;
        // A heart lost a moment ago may still be running its blink and fade. Unless these are
        // stopped they would dim the refilled heart again, and the scale is reset because the
        // swelling may be cut off halfway.
        heart->stopAllActions();
        heart->setOpacity(255);
        heart->setScale(kRefilledHeartScale);
        heart->setVisible(true);
        heart->runAction(hud::pop(0.9f, 0.45f, 0.4f, kRefilledHeartScale, 0.3f));
    }
    hud::playEffect("kleinGross1");
}

// Takes one power and returns what is left, with 0 as the lowest value. Once the game over board
// is up nothing changes and kHitIgnored is returned, so the caller can tell an ignored hit from a
// real one.
int gameGUI::subHerz() {
    if (gameOverShown) return kHitIgnored;
    heroPower = std::max(heroPower - 1, 0);
    // Dropping from the helmet to full power costs no heart, so only the helmet is animated.
    if (helmetItem && edition == 3 && heroPower == kFullPower && helmetIcon != nullptr) {
        helmetIcon->runAction(lossPop(helmetIcon));
    }
    const auto loseHeart = [](engine::Sprite* heart) {
        if (heart == nullptr) return;
        // The two sequences run side by side: this one changes the scale for 2 seconds, the other
        // the visibility and opacity for 1.6.
        heart->runAction(lossPop(heart));
        heart->runAction(heartFades());
    };
    // The hearts go from right to left: power 2 means the third was just lost, power 1 the second.
    // The hearts still held are set to full opacity in case an earlier fade left them faint.
    if (heroPower == 2) {
        hud::setOpacity(heartIcon1, 255);
        hud::setOpacity(heartIcon2, 255);
        loseHeart(heartIcon3);
    } else if (heroPower == 1) {
        hud::setOpacity(heartIcon1, 255);
        hud::setOpacity(heartIcon3, hud::kDimmedHeart);
        loseHeart(heartIcon2);
    }
    hud::playEffect("LooseShamrock");
    if (heroPower == 1 && tutorialNumber == 0 && heartHintPending) {
        heartHintPending = false;
        boostHint(boostItemA, 1);
    }
    return heroPower;
}

void gameGUI::addLife() {
    lives = credit::added(lives, 1);
    hud::setText(livesLabel, formatted("%02d", lives));
}

void gameGUI::addPunkte(int n) {
    if (speedLevelFlag) return;
    pointsGained = true;
    score = credit::added(score, n);
    if (bonusLevel == 0) {
        hud::setVisible(retryPenaltyBadge, true);
        hud::setVisible(leavePenaltyBadge, true);
    }
    // The points are already counted here; a visible boss bar only suppresses the pop-up. The
    // label's text is not written in this method but by Update, once score exceeds shownScore.
    if (scoreLabel == nullptr || (bossBarFrame != nullptr && bossBarFrame->isVisible())) return;
    // The score pops up under the top bar each time points come, then fades away.
    scoreLabel->stopAllActions();
    scoreLabel->setVisible(true);
    scoreLabel->runAction(engine::Sequence::create(
        engine::FadeTo::create(0.2f, 255), engine::DelayTime::create(4.0f), engine::FadeOut::create(0.8f)));
    const Vec2 place{rightEdge / 2, topEdge - 38};
    if (scoreLabel->getPosition() != place) scoreLabel->setPosition(place);
}

// k counts from 1 to 3 and picks both a flag and an icon; other values are logged and change
// nothing.
void gameGUI::addGoldTopf(int k) {
    bool* flags[] = {&potTaken1, &potTaken2, &potTaken3};
    engine::Sprite* icons[] = {goldPotIcon1, goldPotIcon2, goldPotIcon3};
    if (k < 1 || k > 3) {
        engine::logWarn(kTag, "addGoldTopf: pot %d does not exist, ignored", k);
        return;
    }
    const auto index = static_cast<std::size_t>(k - 1);
    // A pot taken before (a boost, a second pick-up) is not counted twice.
    if (!*flags[index]) ++goldPotsTaken;
    hud::playEffect("GoldCupCollecting");
    *flags[index] = true;
    engine::Sprite* icon = icons[index];
    if (icon != nullptr) {
        icon->setOpacity(255);
        // During the ghoulTown intro the icon takes its final scale of 0.9 directly, without the
        // wiggle.
        if (introRunning && ghoulTownLook) {
            icon->setScale(0.9f);
        } else {
            hud::restartOn(icon, hud::wiggle(1.0f, 1.3f, 0.9f));
        }
    }
    if (bonusLevel == 0) return;
    levelCoins = credit::added(levelCoins, kBonusLevelPotCoins);
    totalCoins = credit::added(totalCoins, kBonusLevelPotCoins);
    hud::setText(coinLabel, formatted("%02d", levelCoins));
}

// Shows the row of dark letters and starts its timer. The first dark letter stands for the whole
// row: while it is visible, another call neither restarts the timer nor the fades.
void gameGUI::addMedalGUI() {
    if (letterDark[0] == nullptr || letterDark[0]->isVisible()) return;
    letterTimer = kLetterShowTicks;
    for (engine::Sprite* dark : letterDark) {
        if (dark == nullptr) continue;
        dark->setVisible(true);
        dark->runAction(engine::FadeTo::create(0.5f, 150));
    }
}

// Works only while the letter timer runs. A k of 0 is the medal, negative values are ignored, and
// values from 1 up are letters, with those beyond the last treated as the last: with five letters,
// 7 gives index 4.
void gameGUI::addMedal(int k) {
    if (!ghoulTownLook || letterTimer == 0) return;
    if (k == 0) {
        settings().setBool("tempMedal", true);
        if (medalIcon != nullptr) {
            medalIcon->setOpacity(255);
            hud::restartOn(medalIcon, hud::wiggle(1.2f, 0.0f, 1.0f));
        }
        return;
    }
    if (k < 0) return;
    const auto index = static_cast<std::size_t>(std::min(k, kLetterCount) - 1);
    // Counts calls, not distinct letters, so the caller must report each letter once.
    ++lettersCollected;
    hud::runOn(letterDark[index], engine::FadeOut::create(0.5f));
    if (engine::Sprite* light = letterLight[index]) {
        light->setVisible(true);
        light->runAction(engine::FadeIn::create(0.5f));
        light->runAction(engine::Sequence::create(engine::ScaleTo::create(0.25f, 1.65f),
                                                  engine::ScaleTo::create(0.25f, 1.1f)));
    }
    if (lettersCollected != kLetterCount) return;
    // With the word complete the row has a new, fixed time left. The last letter's wave ends after
    // 1.4 + 0.5 + 0.7 + 0.25 = 2.85 seconds, within the 200 ticks, which are about 3.3 seconds at
    // 60 a second.
    letterTimer = kLetterEndTicks;
    for (std::size_t i = 0; i < kLetterCount; ++i) {
        hud::runOn(letterLight[i],
                   engine::Sequence::create(engine::DelayTime::create(1.0f + 0.1f * static_cast<float>(i)),
                                            engine::JumpBy::create(0.5f, {0, 0}, 40, 1),
                                            engine::DelayTime::create(0.7f), engine::FadeOut::create(0.25f)));
    }
}

// The sign selects the behaviour. Zero or more replaces the pending bonus, which payClockBonus
// then adds to the clock one second per frame; a negative n is taken off at once, so -10 with 4
// seconds left gives 0.
void gameGUI::addTime(int n) {
    if (n >= 0) {
        timeBonusLeft = n;
        return;
    }
    timeLeft = std::max(timeLeft + n, 0);
    hud::setText(timeLabel, formatted("%03d", timeLeft));
}

void gameGUI::addStone() { ++stones; }

void gameGUI::addItem() { ++itemsDestroyed; }

void gameGUI::addWizardBalken() {
    hud::setVisible(bossBarBack, true);
    hud::setVisible(bossBarFill, true);
    hud::setVisible(bossBarFrame, true);
    if (!settings().getBool("bockerlBoos") && !ghoulTownLook) {
        pineCones = 2;
        hud::setText(pineconeLabel, formatted("%02d", pineCones));
    }
    const bool lastLevel = edition != 2 && !ghoulTownLook && levelNumber == endLevelNumber;
    // Read after the two cones may have been handed out above, so the order matters: with a fresh
    // pair this test is false.
    const bool wizardUnarmed = edition == 2 && levelNumber == kWizardLevel && pineCones <= 0;
    if (!lastLevel && !wizardUnarmed) return;
    timeLeft = kBossClock;
    hud::setText(timeLabel, formatted("%03d", timeLeft));
    hud::runOn(throwButtonSprite, engine::FadeOut::create(0.5f));
}

// The number of hits needed grows with the level. Outside edition 2 and the ghoulTown look, level
// 20 gives 1 / (1 + 2), a third of the full bar per hit; the ghoulTown look reaches that at level
// 10 and edition 2 at level 8.
void gameGUI::hitGuardian() {
    const float level = static_cast<float>(levelNumber);
    float step = 0.0f;
    if (edition == 2) {
        step = 1.0f / (2.0f + level * 0.125f);
    } else if (ghoulTownLook) {
        step = 1.0f / (level / 10.0f + 2.0f);
    } else {
        step = 1.0f / (level / 20.0f + 2.0f);
    }
    bossBarScale -= step;
    // Repeated subtraction of fractions need not land exactly on zero, so a remainder at or below
    // the threshold counts as empty.
    if (bossBarScale <= levelFacts::kBossBeaten) bossBarScale = 0.0f;
    if (bossBarFill != nullptr) bossBarFill->setScaleX(bossBarScale);
    if (bossBarScale > 0.0f) return;
    for (engine::Sprite* part : {bossBarBack, bossBarFill, bossBarFrame}) {
        hud::runOn(part, engine::FadeOut::create(0.3f));
    }
}

void gameGUI::createLevelProgressParts(int parts, int current) {
    partCount = parts;
    currentPart = current;
    // Single-part levels and the other looks leave here, so they neither get dots nor load the
    // stored state below.
    if (parts < 2 || !ghoulTownLook) return;
    for (int i = 0; progressBack != nullptr && i < parts; ++i) {
        engine::Sprite* dot = hud::pictureSprite("levelPerPartDot.png");
        if (dot == nullptr) break;
        const float fi = static_cast<float>(i);
        dot->setScale(0.7f);
        dot->setPosition(-50 + 55 * fi, -42);
        progressBack->addChild(dot, 1);
        // current counts from 1 and i from 0. Only the dot of the part being played pulses.
        if (i == current - 1) {
            dot->setOpacity(255);
            dot->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(0.5f, 0.75f), engine::ScaleTo::create(0.5f, 0.7f))));
        } else {
            dot->setOpacity(kPartDotOthers);
        }
        // Each dot leaves 0.2 seconds after the one before. On the first part they go at 3.95,
        // 4.15 and so on; on later parts at 2.2, 2.4 and so on.
        const float wait = (current <= 1 ? 3.75f : 2.0f) + 0.2f * (fi + 1);
        dot->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait),
            engine::EaseIn::create(engine::JumpTo::create(0.45f, {11 + 13 * fi, 42}, 40, 1), 1.5f)));
    }
    if (current <= 1) return;
    // From the second part on, the clock, cones and hearts continue from the stored values. The
    // hearts are redrawn last because they depend on the loaded power.
    timeLeft = settings().getInt("1tempTime");
    pineCones = settings().getInt("1tempZapfen");
    heroPower = settings().getInt("1tempState");
    hud::setText(timeLabel, formatted("%03d", timeLeft));
    hud::setText(pineconeLabel, formatted("%02d", pineCones));
    showHeartsByPower();
}

// A button in the quick-choose menu whose tag equals boost takes precedence over the one passed
// in; with neither, nothing happens. Two sequences then run together, one swelling the button at
// 0.4 and 2.1 seconds, the other shaking it at 0.5 and 2.3.
void gameGUI::boostHint(engine::MenuItem* button, int boost) {
    if (quickChooseMenu != nullptr) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(quickChooseMenu->getChildByTag(boost)))
            button = item;
    }
    if (button == nullptr) return;
    button->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.4f), engine::ScaleTo::create(0.2f, 1.2f),
                                 engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(1.3f),
                                 engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f)));
    const auto effect = [this, button] { BoostButtonEffect(button); };
    button->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create(effect), fourTurns(),
        engine::DelayTime::create(1.5f), engine::CallFunc::create(effect), fourTurns()));
}
