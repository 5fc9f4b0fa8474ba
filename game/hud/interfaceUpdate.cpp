/*
 * Refreshes the HUD while the level runs. Update is a chain of steps in which an early return
 * holds back the later ones, for example while a board is open or the play-on offer counts down.
 * animationTick changes the animated pictures and, after every eleventh tick, lets TimeFkt take a
 * second off the clock, while UpdateLetters only places the letter row. The helper functions keep
 * no state of their own: they work on the gameGUI members that the counter methods fill, such as
 * the time bonus, the score and the letter timer.
 */
#include "hud/gameGUI.h"

#include "app/formatted.h"
#include "hud/hudSupport.h"
#include "level/gameEngine.h"
#include "level/levelFacts.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr float kGemCounterIn = 0.75f;
constexpr float kGemCounterOut = 0.5f;

// Frame counts are turned into seconds with this number, so those times hold only if Update runs
// 60 times a second.
constexpr int kFramesPerSecond = 60;

// The play-on countdown's picture breathes once a second: frames within the second.
constexpr int kCountdownGrowUntil = 9;
constexpr int kCountdownShrinkFrom = 51;
constexpr float kCountdownScaleStep = 0.01f;
constexpr float kCountdownRestScale = 0.65f;
constexpr float kCountdownFadeSeconds = 0.75f;

// Kill highlight, frames.
constexpr int kHighlightStart = 145;
// Thirty seconds at 60 frames a second.
constexpr int kHighlightCooldown = 1800;

// Speed level, frames.
constexpr int kSpeedIntroEnd = 183;
// The countdown reaches 0 and the controls fade in at this frame; the stopwatch starts three
// frames later, at kSpeedIntroEnd.
constexpr int kSpeedIntroLast = 180;
constexpr int kSpeedCountdownFrom = 3;
// Sixty frames times this make 100, so the product is in hundredths and is divided by 10 where it
// is used. Being rounded up matters: frame 6 gives just over 10 and so a full tenth, where a
// slightly smaller factor would be cut to 0.
constexpr float kTenthsPerFrame = 1.66667f;
constexpr float kSpeedCountdownGrow = 1.5f;
constexpr float kSpeedCountdownGrowMore = 2.0f;
constexpr float kSpeedCountdownSeconds = 0.5f;
constexpr float kSpeedCountdownFade = 0.75f;
constexpr float kControlsFadeIn = 0.2f;

// Level progress: the map's x in design units, counted negative as the level scrolls on.
using levelFacts::kNoProgressBar;
constexpr float kBackwardsFrom = -15000.0f;
constexpr float kBackwardsLength = -4900.0f;
constexpr float kBonusLength = -4448.0f;
constexpr float kDefaultLength = -6950.0f;
constexpr float kLengthBeforeGoal = 400.0f;  ///< the level length runs this far past the goal
constexpr float kProgressLead = 0.02f;
constexpr float kFullBar = 98.0f;
constexpr float kFullBarTutorial = 94.0f;
constexpr float kGhoulShift = 2.0f;
constexpr float kGhoulStretch = 1.03f;
constexpr float kWideShift = 3.0f;
constexpr float kWideStretch = 1.1f;
constexpr float kWideStretchTutorial = 1.15f;
using hud::kProgressHeadLift;
using hud::kProgressTravel;
using hud::kProgressTravelStart;
constexpr float kBoostDHintAt = 59.0f;
using hud::kBoostD;

// Quick boost held, frames.
constexpr int kQuickHoldFull = 60;
constexpr float kQuickHoldGrowth = 110.0f;
constexpr float kQuickHoldBase = 1.05f;
// Equals 60 / 110 + 1.05, the scale reached at the end of the growth, so the button does not jump
// when the growth stops.
constexpr float kQuickHoldTop = 1.59545f;
constexpr float kQuickRockDegrees = 20.0f;
constexpr float kQuickRockSeconds = 0.1f;

constexpr float kLetterFadeSeconds = 1.0f;
constexpr float kLettersRaised = 200.0f;

// Animation tick.
constexpr int kIdleStill = 540;  ///< tap-to-continue count above which the HUD stands still
constexpr int kCoinFrames = 16;
constexpr int kEditionFrames = 8;
constexpr int kClockFrames = 12;
constexpr int kSecondWraps = 12;  ///< secondTicks runs 1 to 11: a clock second is 11 ticks
constexpr int kPineconeFrames = 4;
constexpr int kHurryAt = 100;

// Letter row: offsets from the screen's middle (plus 15) and from the top edge.
constexpr std::array<float, gameGUI::kLetterCount> kLetterX = {-52, -28, -4, 20, 44};
constexpr std::array<float, gameGUI::kLetterCount> kLetterY = {-41, -37, -34, -38, -42};

// The starting opacity is 1 or 254, never 0 or 255, because updateGemCounter starts a fade only at
// those two end values. Starting on one of them could set off the same fade again on the next
// frame.
void fadeGemCounter(gameGUI& gui, int from, float seconds, int to) {
    for (engine::Node* node :
         {static_cast<engine::Node*>(gui.gemLabel), static_cast<engine::Node*>(gui.gemIcon)}) {
        if (node == nullptr) continue;
        node->setOpacity(static_cast<std::uint8_t>(from));
        node->runAction(engine::FadeTo::create(seconds, to));
    }
}

/// The gem counter shows only while it matters: on boards, paused, or while a gem comes in.
void updateGemCounter(gameGUI& gui) {
    // The label's opacity serves as the state: 0 is hidden, 255 is fully shown, and a value in
    // between means that a fade is running and must be left alone.
    if (gui.gemLabel == nullptr) return;
    gui.gemLabel->setVisible(gui.gemLabel->getOpacity() > 0);
    hud::setVisible(gui.gemIcon, gui.gemLabel->isVisible());
    if (gui.gameOverShown) return;
    const bool wanted = gui.busyFlag || gui.levelWonFlag || gui.hundredCoinsReached || gui.restartMenuShown ||
                        gui.boostOfferShown;
    if (wanted && gui.gemLabel->getOpacity() == 0) {
        fadeGemCounter(gui, 1, kGemCounterIn, 255);
    } else if (!wanted && gui.gemLabel->getOpacity() == 255) {
        fadeGemCounter(gui, 254, kGemCounterOut, 0);
    }
}

/// The play-on offer's countdown; true while it runs (the rest of the frame waits).
bool runPlayOnCountdown(gameGUI& gui) {
    if (gui.offerCountdown <= 0) return false;
    --gui.offerCountdown;
    // The frame that reaches 0 gives up the offer once and still returns true, so the rest of that
    // Update is skipped too.
    if (gui.offerCountdown == 0) {
        gui.pushGiveUp(&gui);
        return true;
    }
    const int inSecond = gui.offerCountdown % kFramesPerSecond;
    if (engine::Sprite* picture = gui.countdownPicture) {
        // The count falls, so within a second the picture grows during frames 9 to 0, shrinks
        // during 59 to 51 and rests in between. That is ten steps up and nine down; setting the
        // resting scale outright removes the difference before it can build up.
        if (inSecond <= kCountdownGrowUntil) {
            picture->setScale(picture->getScaleX() + kCountdownScaleStep);
        } else if (inSecond < kCountdownShrinkFrom) {
            picture->setScale(kCountdownRestScale);
        } else {
            picture->setScale(picture->getScaleX() - kCountdownScaleStep);
        }
    }
    // With one second left the number and the picture start to fade, so the 0 that the division
    // below gives from frame 59 on is seen only fading.
    if (gui.offerCountdown == kFramesPerSecond) {
        hud::runOn(gui.playOnTimeLabel, engine::FadeOut::create(kCountdownFadeSeconds));
        hud::runOn(gui.countdownPicture, engine::FadeOut::create(kCountdownFadeSeconds));
    }
    hud::setText(gui.playOnTimeLabel, formatted("%d", gui.offerCountdown / kFramesPerSecond));
    return true;
}

/// A new kill is highlighted for the screen recording, at most once every 1800 frames.
void highlightKills(gameGUI& gui) {
    if (gui.kills != gui.killsSeen && gui.killCooldown <= 0) {
        gui.highlightFrames = kHighlightStart;
        gui.killCooldown = kHighlightCooldown;
    }
    if (gui.highlightFrames >= 1) ++gui.highlightFrames;
    // Updated during the cooldown as well, so a kill made in that time does not set off a
    // highlight when the cooldown ends.
    gui.killsSeen = gui.kills;
    // Held at 0: only "0 or less" matters, and a long level must not run it out of range.
    gui.killCooldown = std::max(gui.killCooldown - 1, 0);
}

// Pays out what addTime left in timeBonusLeft. A bonus of 30 seconds takes 30 frames, and the
// label counts up visibly.
void payClockBonus(gameGUI& gui) {
    if (gui.timeBonusLeft == 0) return;
    // One second per frame.
    --gui.timeBonusLeft;
    ++gui.timeLeft;
    hud::setText(gui.timeLabel, formatted("%03d", gui.timeLeft));
}

void speedIntroStep(gameGUI& gui) {
    ++gui.speedIntroFrames;
    const int frame = gui.speedIntroFrames;
    engine::Label* countdown = gui.speedCountdownLabel;
    if (frame == 1) hud::setOpacity(countdown, 255);
    // Frames 60, 120 and 180 write 2, 1 and 0. Halfway between them, at 30, 90 and 150, the label
    // starts growing to the larger scale.
    if (frame % kFramesPerSecond == 0 && frame <= kSpeedIntroLast) {
        hud::playEffect("StartSpeedLevel");
        hud::runOn(countdown, engine::ScaleTo::create(kSpeedCountdownSeconds, kSpeedCountdownGrow));
        hud::setText(countdown, formatted("%d", kSpeedCountdownFrom - frame / kFramesPerSecond));
    } else if (frame % kFramesPerSecond == kFramesPerSecond / 2 && frame < kSpeedIntroLast) {
        hud::runOn(countdown, engine::ScaleTo::create(kSpeedCountdownSeconds, kSpeedCountdownGrowMore));
    }
    // The rest happens once, on the last countdown frame: the controls and the stopwatch fade in
    // while the countdown fades out.
    if (frame != kSpeedIntroLast) return;
    engine::Node* controls[] = {gui.rightButtonSprite, gui.leftButtonSprite, gui.jumpButtonSprite,
                                gui.throwButtonSprite};
    for (engine::Node* control : controls) hud::runOn(control, engine::FadeIn::create(kControlsFadeIn));
    if (gui.edition == 3) hud::runOn(gui.editionPauseButton, engine::FadeIn::create(kControlsFadeIn));
    hud::runOn(countdown, engine::FadeOut::create(kSpeedCountdownFade));
    for (engine::Label* label : gui.stopwatchLabels)
        hud::runOn(label, engine::FadeIn::create(kControlsFadeIn));
}

/// The speed level's start countdown, then its stopwatch (seconds and tenths in timeLeft).
void runSpeedLevel(gameGUI& gui) {
    if (gui.speedIntroFrames < kSpeedIntroEnd) speedIntroStep(gui);
    // Not an else: the call that brings the intro to 183 also counts the first stopwatch frame.
    if (gui.speedIntroFrames >= kSpeedIntroEnd) ++gui.levelFrames;
    gui.levelFrames = std::max(gui.levelFrames, 0);
    gui.elapsedSeconds = gui.levelFrames / kFramesPerSecond;
    // Only the frames within the current second count here. Frame 90 leaves 30, which gives 50
    // hundredths and so 5 tenths.
    const int tenths =
        static_cast<int>(static_cast<float>(gui.levelFrames % kFramesPerSecond) * kTenthsPerFrame / 10.0f);
    // In a speed level timeLeft carries the tenths and elapsedSeconds the whole seconds. TimeFkt
    // leaves early in such a level, so it does not count this value down.
    gui.timeLeft = tenths;
    hud::setText(gui.stopwatchLabels[0], formatted("%03d", gui.elapsedSeconds));
    hud::setText(gui.stopwatchLabels[1], ":");
    // The format appends a fixed 0, so 5 tenths read as 50.
    hud::setText(gui.stopwatchLabels[2], formatted("%01d0", tenths));
}

struct ShownProgress {
    float percent = 0.0f;
    bool backwards = false;
};

/// Share of the level behind the hero, 0 to 1 (more past the goal).
float progressShare(const gameGUI& gui, const gameEngine& level, float p, bool backwards) {
    // Both the distance and the length are negative here, so the share comes out positive: -17450
    // lies 2450 past the start of the range, half of its length.
    if (backwards) return (p - kBackwardsFrom) / kBackwardsLength;
    if (gui.bonusLevel != 0) return p / kBonusLength;
    // A level no longer than the part past the goal has no length to divide by.
    if (level.levelLength > kLengthBeforeGoal) return -p / (level.levelLength - kLengthBeforeGoal);
    return p / kDefaultLength;
}

/// The progress bar: hidden without progress, else its percentage, fill and hero head.
std::optional<ShownProgress> showLevelProgress(gameGUI& gui) {
    const gameEngine* level = gameEngine::sharedInstance();
    if (level == nullptr) return std::nullopt;
    const float p = level->getLevelprogress();
    // An exact comparison is meant, as this value is a marker and not a measured position.
    if (p == kNoProgressBar) {
        hud::setVisible(gui.progressBack, false);
        return std::nullopt;
    }
    const bool tutorial = gui.tutorialNumber != 0;
    ShownProgress shown;
    shown.backwards = p < kBackwardsFrom;
    // A share of 0.5 becomes (0.5 + 0.02) * 100 - 0.5 = 51.5. The corrections below depend on
    // their order: the ghoulTown one applies before a backwards level is mirrored, the wide-screen
    // one after it.
    float q = (progressShare(gui, *level, p, shown.backwards) + kProgressLead) * 100.0f - 0.5f;
    if (gui.ghoulTownLook) q = (q - kGhoulShift) * kGhoulStretch;
    if (shown.backwards) q = 100.0f - q;
    if (gui.wideScreen) q = (q - kWideShift) * (tutorial ? kWideStretchTutorial : kWideStretch);
    if (q < 0.0f) {
        shown.percent = 0.0f;
    } else if (q >= kFullBar || (tutorial && q >= kFullBarTutorial)) {
        shown.percent = 100.0f;
    } else {
        shown.percent = q;
    }
    hud::setText(gui.levelNameLabel, formatted("%.0f%%", static_cast<double>(shown.percent)));
    const float share = shown.percent / 100.0f;
    if (gui.progressFill != nullptr) gui.progressFill->setScaleX(share);
    if (gui.progressHead != nullptr && gui.progressBack != nullptr) {
        const engine::Size bar = gui.progressBack->getContentSize();
        // The head starts at a fixed offset from the bar's middle and moves along by the same
        // share that scales the fill, so the two stay together.
        gui.progressHead->setPosition(kProgressTravelStart + bar.width / 2 + share * kProgressTravel,
                                      kProgressHeadLift + bar.height / 2);
    }
    return shown;
}

/// Once a level, past 59 % of a single-part ghoulTown level without a checkpoint flag.
void offerBoostDHint(gameGUI& gui, const ShownProgress& shown) {
    if (!gui.ghoulTownLook || shown.backwards || shown.percent < kBoostDHintAt) return;
    if (gui.levelNumber % 10 == 0 || gui.tutorialNumber != 0 || !gui.boostDHintPending) return;
    if (gui.flagPole != nullptr && gui.flagPole->isVisible()) return;
    if (gui.partCount > 1) return;
    // Cleared only once the other conditions hold, so a visible flag puts the hint off without
    // using it up.
    gui.boostDHintPending = false;
    gui.boostHint(gui.boostItemD, kBoostD);
}

/// Holding the quick-boost button swells it and keeps the level from idling.
void holdQuickBoost(gameGUI& gui) {
    engine::MenuItem* item = gui.quickBoostItem;
    if (item == nullptr || !item->isSelected()) {
        // Letting go starts the count over, so the next hold grows from the beginning again.
        gui.quickHoldFrames = 0;
        return;
    }
    // On the first held frame, running actions such as a hint's swelling are stopped, as they
    // would compete with the scale set below.
    if (gui.quickHoldFrames == 0) item->stopAllActions();
    // Reset on each held frame, since animationTick stands still once this count exceeds
    // kIdleStill.
    if (gameEngine* level = gameEngine::sharedInstance()) level->setTapToContinueCount(0);
    ++gui.quickHoldFrames;
    if (gui.quickHoldFrames <= kQuickHoldFull) {
        item->setScale(static_cast<float>(gui.quickHoldFrames) / kQuickHoldGrowth + kQuickHoldBase);
    } else {
        item->setScale(kQuickHoldTop);
    }
    // Tested for equality so that the endless rocking is started once per hold and not again on
    // later frames.
    if (gui.quickHoldFrames == kQuickHoldFull) {
        item->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::RotateBy::create(kQuickRockSeconds, kQuickRockDegrees),
                                     engine::RotateBy::create(kQuickRockSeconds, -kQuickRockDegrees))));
    }
}

// A timer of 0 means that no row is active, and 1 that it is due now. Starting at 585, the timer
// reaches 1 after 584 calls and the next call starts the fade.
void countLetterTimer(gameGUI& gui) {
    if (gui.letterTimer > 1) {
        --gui.letterTimer;
        return;
    }
    if (gui.letterTimer != 1) return;
    // Set before the fade, so addMedal ignores letters that arrive while the row is disappearing.
    gui.letterTimer = 0;
    if (gui.letterDark[0] == nullptr) return;
    for (std::size_t i = 0; i < gameGUI::kLetterCount; ++i) {
        hud::runOn(gui.letterLight[i], engine::FadeTo::create(kLetterFadeSeconds, 0));
        // The first dark letter is left out because it gets the sequence below, whose end calls
        // lettersGone once for the whole row.
        if (i == 0) continue;
        hud::runOn(gui.letterDark[i], engine::FadeTo::create(kLetterFadeSeconds, 0));
    }
    gui.letterDark[0]->runAction(
        engine::Sequence::create(engine::FadeTo::create(kLetterFadeSeconds, 0),
                                 engine::CallFunc::create([layer = &gui] { layer->lettersGone(); })));
}

/// The label's hurry: shakes and swells when 100 seconds are left.
engine::FiniteTimeAction* shake() {
    const auto turn = [](float seconds, float degrees) {
        return engine::EaseInOut::create(engine::RotateBy::create(seconds, degrees), 2.0f);
    };
    // The turns add up to zero, so the label is upright again after 0.48 seconds.
    return engine::Sequence::create(turn(0.08f, -12.5f), turn(0.16f, 25.0f), turn(0.16f, -25.0f),
                                    turn(0.08f, 12.5f));
}

}  // namespace

void gameGUI::Update() {
    // Comes before the early returns because an open board and a won level are among the reasons
    // to show the gem counter.
    updateGemCounter(*this);
    if (!ghoulTownLook && (busyFlag || levelWonFlag)) return;
    if (runPlayOnCountdown(*this)) return;
    if (!ghoulTownLook || !busyFlag) highlightKills(*this);
    payClockBonus(*this);
    if (speedLevelFlag) {
        runSpeedLevel(*this);
    } else if (score > shownScore) {
        shownScore = score;
        hud::setText(scoreLabel, formatted("%08d", shownScore));
    }
    // Only the ghoulTown look gets this far with busyFlag set, so there the time bonus and score
    // still move behind a board while progress, quick boost and letters wait.
    if (busyFlag) return;
    if (const std::optional<ShownProgress> shown = showLevelProgress(*this)) offerBoostDHint(*this, *shown);
    holdQuickBoost(*this);
    countLetterTimer(*this);
}

void gameGUI::animationTick(float dt) {
    (void)dt;
    gameEngine* level = gameEngine::sharedInstance();
    // Stops the clock as well as the pictures, since TimeFkt is called from the end of this
    // method.
    if (newgameGUI == nullptr || level == nullptr || level->getTapToContinueCount() > kIdleStill) return;
    const bool ghoul = ghoulTownLook;
    // Edition 1 drives the coin, clock and pinecone from one shared frame counter. The counters
    // start at 0 and the picture names at 01.
    const int coinShown = (edition == 1 ? editionFrame : coinFrame) + 1;
    hud::showPicture(coinIcon, formatted(ghoul ? "GUI_coin_%02da.png" : "GUI_coin_%02d.png", coinShown));
    coinFrame = (coinFrame + 1) % kCoinFrames;
    // The coin above keeps turning after the level is won or lost; the clock and the pinecone stop
    // here.
    if (levelWonFlag || gameOverShown) return;
    if (!ghoul) {
        const int clockShown = (edition == 1 ? editionFrame : clockFrame) + 1;
        hud::showPicture(clockIcon, formatted("GUI_clock_%02d.png", clockShown));
    }
    int pineconeShown = 1;
    if (edition == 1) {
        // Uses coinFrame after it has moved on: 0 to 4 show pictures 1 to 5, and 5 to 15 rest on
        // picture 1, so the pinecone moves once per turn of the coin.
        pineconeShown = editionFrame + 1;
    } else if (coinFrame <= kPineconeFrames) {
        pineconeShown = coinFrame + 1;
    }
    hud::showPicture(pineconeIcon,
                     formatted(ghoul ? "GUI_pinecone_%02da.png" : "GUI_pinecone_%02d.png", pineconeShown));
    editionFrame = (editionFrame + 1) % kEditionFrames;
    if (++secondTicks < kSecondWraps) return;
    secondTicks = 1;
    clockFrame = (clockFrame + 1) % kClockFrames;
    // Holding the clock stops only the countdown; its picture goes on turning.
    if (clockHold != kClockHeld) TimeFkt();
}

void gameGUI::TimeFkt() {
    if (tutorialBoostStep != 0 || gameOverShown || levelWonFlag || busyFlag || timeOver || speedLevelFlag)
        return;
    // Checked before the second is taken, so 000 stays on show for one clock second before time is
    // up.
    if (timeLeft < 1) {
        // Set before gameOver so that later ticks leave at the top and the end is started only
        // once.
        timeOver = true;
        gameOver();
        startEffectOut();
    } else if (!ghoulTownLook || bonusLevel != 0) {
        // The ghoulTown look's map levels have no clock.
        --timeLeft;
    }
    // Tested after the decrement, so the step from 101 to 100 triggers it. The two actions can run
    // together, as one turns the label and the other scales it.
    if (timeLeft == kHurryAt && !timeOver) {
        hud::playEffect("SecondsRemaining");
        hud::runOn(timeLabel, shake());
        hud::runOn(timeLabel, hud::pop(1.2f, 0.3f, 0.84f, 0.8f, 0.3f));
    }
    hud::setText(timeLabel, formatted("%03d", timeLeft));
}

void gameGUI::UpdateLetters() {
    if (letterDark[0] == nullptr) return;
    const float middle = rightEdge / 2 + 15;
    // While a board is up the row is parked 200 units higher, which puts it above the top edge;
    // the highest letter ends 166 above it.
    if (busyFlag || levelWonFlag || gameOverShown) {
        for (std::size_t i = 0; i < kLetterCount; ++i) {
            const engine::Vec2 raised{middle + kLetterX[i], topEdge + kLetterY[i] + kLettersRaised};
            if (letterDark[i] != nullptr) letterDark[i]->setPosition(raised);
            if (letterLight[i] != nullptr) letterLight[i]->setPosition(raised);
        }
        return;
    }
    const engine::Vec2 first{middle + kLetterX[0], topEdge + kLetterY[0]};
    // The first letter stands for the whole row: if it is in place nothing moves. Since the target
    // is worked out from the current edges, a change in them also moves the row.
    if (letterDark[0]->getPosition() == first) return;
    for (std::size_t i = 0; i < kLetterCount; ++i) {
        const engine::Vec2 place{middle + kLetterX[i], topEdge + kLetterY[i]};
        if (letterDark[i] != nullptr) letterDark[i]->setPosition(place);
        if (letterLight[i] != nullptr && letterDark[i] != nullptr) letterLight[i]->setPosition(place);
    }
}
