/*
 * Runs the screen after a won level, from its first fade to the saved result. buildWonScreen lays
 * out the pictures, reveals the taken pots one by one through GoldtopfSound, and schedules
 * TimePoints for when they are done; placeWonButtons then adjusts that layout for the look and the
 * edition. TimePoints repeats, turning clock and pine cones into points in shownScore, until
 * endCountUp brings in the buttons, raises the level number and saves. saveWonResults works out
 * the same end in one go with the same tick function, so both must keep paying alike.
 */
#include "hud/gameGUI.h"

#include "app/ObjCppInterface.h"
#include "app/credit.h"
#include "app/formatted.h"
#include "hud/hudSupport.h"
#include "level/LevelObjectRecord.h"
#include "menu/StoryLayer.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

using engine::Vec2;

constexpr float kCountUpAfter = 1.8f;
constexpr float kPerPot = 0.7f;
constexpr float kPotsFrom = 2.0f;
constexpr float kCountUpTick = 0.0125f;
constexpr int kSecondsPerTick = 2;
constexpr int kPointsPerTick = 173;
constexpr float kScreenIn = 1.1f;
constexpr float kScreenFade = 0.6f;
constexpr float kPotReveal = 0.3f;
constexpr float kLitPotStart = 1.75f;
// Nodes that must not be seen are moved to a far coordinate instead of being removed, so their
// pointers stay usable.
constexpr float kOutOfSight = 99999.0f;
constexpr float kButtonsAway = 8500.0f;
constexpr float kNextAwayGhoul = 999999.0f;
using hud::kShadeGhoul;
constexpr int kShade = 100;
constexpr float kPotTurn = 100.0f;
constexpr int kCoinPieces = 12;
constexpr float kShakeAfter = 0.3f;
constexpr float kShakeApart = 0.06f;
constexpr float kEloBadgeTurn = -5.2f;
constexpr int kEloNextOpacity = 175;
constexpr int kEloDaily = 7;
constexpr int kEloMap = 3;
constexpr int kEloDailyWon = 10;
constexpr float kCaptionBreath = 2.3f;
constexpr float kOffersIn = 0.4f;
constexpr float kSocialIn = 1.15f;
constexpr float kGemsIn = 1.15f;
constexpr float kMenuWithoutComic = 1.1f;

constexpr int kZBack = 0;
constexpr int kZText = 1;
constexpr int kZPots = 5;
constexpr int kZLitMedal = 7;
constexpr int kZCoins = 6;
constexpr int kZOffers = 4;
using hud::kZGemReward;
constexpr int kZComic = 25;
constexpr int kZConeIcon = 100;

// The daily level's clock gives a tournament point as it passes these seconds.
constexpr int kEloSeconds[] = {51, 52, 101, 102, 151, 152};

/// The clock the count-up pays for: only the normal look's bonus levels and the daily levels pay
/// for the time left.
int paidClock(const gameGUI& gui) {
    // With 90 seconds left, a daily level pays for 90 in either look, a bonus level pays for 90 in
    // the normal look and 0 in the ghoulTown look, and a plain level pays for 0.
    return !gui.dailyPieces && (gui.ghoulTownLook || gui.bonusLevel == 0) ? 0 : gui.timeLeft;
}

/// What one tick of the count-up does: it pays for two seconds of the clock (in the normal look a
/// tick always pays), then takes a pine cone once the clock is out, or ends.
struct CountUpTick {
    enum class Then { Clock, Cone, End };
    Then then = Then::End;
    bool paid = false;
    // The clock before this tick's deduction, which TimePoints compares with kEloSeconds.
    int clockBefore = 0;
};

// Changes the caller's clock and cones directly, so TimePoints passes the members and
// saveWonResults passes copies. In the normal look a clock of 5 with 1 cone runs 5 to 3, 3 to 1, 1
// to 0 with the cone taken, then the ending tick: four paid ticks, 692 points. In the ghoulTown
// look the same clock pays three ticks, 519 points, and the cone is kept.
CountUpTick countUpTick(int& clock, int& cones, bool ghoul) {
    CountUpTick tick;
    tick.clockBefore = clock;
    tick.paid = !ghoul || clock >= 1;
    // An odd clock ends on 0, not -1, and its last single second still pays the full tick.
    if (tick.paid) clock = std::max(clock - kSecondsPerTick, 0);
    if (clock >= 1) {
        // The clock has to run out before a cone is touched, but the tick that empties it may
        // already take the first cone.
        tick.then = CountUpTick::Then::Clock;
    } else if (cones >= 1 && !ghoul) {
        --cones;
        tick.then = CountUpTick::Then::Cone;
    }
    return tick;
}

// Where the screen shakes the level: four moves that end where they began, and a last one that stays.
constexpr Vec2 kShake[] = {{-0.5f, -1.5f}, {1.5f, 2.5f}, {0.5f, -2.5f}, {-1.5f, 1.5f}, {0.0f, 0.0f}};

// A new chapter's comic after these levels of editions 2 and 3 (never edition 1).
struct ComicRow {
    int edition;  ///< 0: any edition but 1 and 2
    int level;
    int comic;
    bool bonusToo;
    bool ghoulToo;
};
// The first row that fits wins.
constexpr ComicRow kComics[] = {
    {2, 64, 8, true, true},  {2, 8, 2, false, true},  {0, 20, 2, true, false},  {0, 40, 3, true, false},
    {0, 60, 4, true, false}, {0, 80, 5, true, false}, {0, 100, 6, true, false},
};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// Gives 0 to modulus - 1, so random(10) - 5 lies between -5 and 4. The modulus must be above zero,
// as it is a divisor.
int random(int modulus) { return static_cast<int>(engine::random() % static_cast<unsigned>(modulus)); }

/// 1 in the ghoulTown look outside bonus and tutorial levels: the pots stand further left.
float potShift(const gameGUI& gui) {
    return gui.ghoulTownLook && gui.bonusLevel == 0 && gui.tutorialNumber == 0 ? 1.0f : 0.0f;
}

/// Pot 1 to 3 on the won screen, without the ghoulTown look's lift.
Vec2 potPlace(const gameGUI& gui, int pot) {
    // On a screen 480 wide the pots stand at x 170, 241 and 312, and with the shift at 165, 226
    // and 287. A number other than 1 or 2 gets the third place.
    const float w = gui.rightEdge;
    const float h = gui.topEdge;
    const float u = potShift(gui);
    if (pot == 1) return {w / 2 - 70 - 5 * u, h * 193 / 320};
    if (pot == 2) return {w / 2 + 1 - 15 * u, h * 210 / 320};
    return {w / 2 + 72 - 25 * u, h * 193 / 320};
}

/// The comic of the next chapter after this level, or 0.
int comicAfter(const gameGUI& gui) {
    // Expects levelNumber to be the level just won, so it has to be called before the number is
    // raised. In edition 2, level 8 gives comic 2, but a bonus level with that number gives none;
    // in edition 3, level 40 gives comic 3 unless the ghoulTown look is on.
    if (gui.edition == 1) return 0;
    for (const ComicRow& row : kComics) {
        const bool edition = row.edition == 0 ? gui.edition != 2 : gui.edition == row.edition;
        if (!edition || row.level != gui.levelNumber) continue;
        if (!row.bonusToo && gui.bonusLevel != 0) continue;
        if (!row.ghoulToo && gui.ghoulTownLook) continue;
        return row.comic;
    }
    return 0;
}

/// A tournament point more, shown on the next button's label with a twist.
void addEloPoint(gameGUI& gui) {
    // The point counts even when there is no label to show it.
    ++gui.eloPoints;
    if (engine::Label* label = gui.eloLabel) {
        label->setString(formatted("%d", gui.eloPoints));
        label->setRotation(static_cast<float>(random(10) - 5));
        label->setScale(1.25f);
        label->runAction(engine::ScaleTo::create(0.1f, 1.0f));
    }
    hud::playEffect("BirdCollect");
}

// Reads the node without a check, so the caller must rule out null; shift does that for its
// callers.
Vec2 moved(const engine::Node* node, float dx, float dy) {
    return {node->getPositionX() + dx, node->getPositionY() + dy};
}

void shift(engine::Node* node, float dx, float dy) {
    if (node != nullptr) node->setPosition(moved(node, dx, dy));
}

}  // namespace

// Needs the pot flags as the level left them, since endCountUp clears them later. Everything here
// starts unseen and comes in by delayed actions, with the count-up timed to follow the last pot.
void gameGUI::buildWonScreen() {
    engine::SettingsStore& store = settings();
    const float w = rightEdge;
    const float h = topEdge;
    const bool ghoul = ghoulTownLook;
    const bool special = bonusLevel != 0 || tutorialNumber != 0;

    std::string back = "GameOverBack.png";
    if (edition == 1) {
        back = "CompleteBack.png";
    } else if (ghoul) {
        back = "GameOverBackA.png";
    }
    wonBack = hud::pictureSprite(back);
    if (wonBack != nullptr) {
        wonBack->setPosition(w / 2, h / 2);
        if (!ghoul) wonBack->setScaleX(0.93f);
        if (!store.getBool("iPhoneV")) {
            wonBack->setScaleY(h / 320);
        } else if (edition == 1 || edition == 2) {
            wonBack->setScaleY(1.05f);
        }
        addChild(wonBack, kZBack);
    }
    // Edition 1 gets neither caption nor headline. The file name carries language and look, for
    // example Score_GermanA.png in the ghoulTown look.
    if (edition != 1) {
        const std::string language = hud::languageName();
        const std::string look = ghoul ? "A.png" : ".png";
        wonCaption = hud::pictureSprite("Score_" + language + look);
        if (wonCaption != nullptr) {
            wonCaption->setPosition(w / 2 - (language == "German" ? 50.0f : 60.0f), h * 142 / 320);
            wonCaption->setOpacity(0);
            addChild(wonCaption, kZText);
        }
        wonHeadline = hud::pictureSprite("WonHead_" + language + look);
        if (wonHeadline != nullptr) {
            wonHeadline->setPosition(w / 2, h * 264 / 320 + (ghoul ? 10.0f : 0.0f));
            wonHeadline->setOpacity(0);
            addChild(wonHeadline, kZText);
        }
    }
    // The HUD's score label becomes the screen's.
    if (scoreLabel != nullptr) {
        // Actions still running from play would go on changing the label after it is given its new
        // place, scale and opacity.
        scoreLabel->stopAllActions();
        // Eight digits with leading zeros, so 1730 reads 00001730. TimePoints writes the same
        // format, which keeps the width steady while it counts.
        scoreLabel->setString(formatted("%08d", shownScore));
        scoreLabel->setPosition(w / 2 + 43, h * (edition == 1 ? 148.0f : 140.0f) / 320);
        scoreLabel->setScale(0.86f);
        scoreLabel->setOpacity(0);
        scoreLabel->setVisible(true);
        reorderChild(scoreLabel, kZText);
        setSlideHome(scoreLabel, scoreLabel->getPosition());
    }
    restartCostsHeart = false;

    const float buttonsY = h * 90 / 320;
    hud::placeNow(retryItem, {w / 2 - 28, buttonsY});
    hud::placeNow(mainMenuItem, {w / 2 + 29, buttonsY});
    hud::placeNow(nextItem, {w / 2 + 86, buttonsY});
    closeQuickChooseMenu();
    if (objcppwrapper::ObjCppInterface::isAndroid() == 1) recording = false;
    hud::setVisible(retryPenaltyBadge, false);
    hud::setVisible(leavePenaltyBadge, false);
    hud::runOn(progressBack, engine::FadeOut::create(0.65f));

    // These places replace the row set above: retry ends up 8500 units left of the middle, with
    // menu and next 40 units to either side of it.
    hud::placeNow(retryItem, {w / 2 - kButtonsAway, buttonsY});
    hud::placeNow(mainMenuItem, {w / 2 - 40, buttonsY});
    hud::placeNow(nextItem, {w / 2 + 40, buttonsY});
    // After the last level there is nothing to go on to, so the menu button takes the middle
    // alone. placeWonButtons can make the next button visible again in the ghoulTown look and in
    // edition 1.
    if (levelNumber == store.getInt("maxLevels")) {
        hud::placeNow(mainMenuItem, {w / 2, buttonsY});
        hud::setVisible(nextItem, false);
    }
    busyFlag = true;
    for (engine::MenuItem* item : {mainMenuItem, retryItem}) {
        if (item == nullptr) continue;
        item->stopAllActions();
        item->setScale(1.0f);
    }
    // The background and the shade fade in further down; the menu, retry and next buttons wait for
    // endCountUp.
    for (engine::Node* node :
         {static_cast<engine::Node*>(wonBack), static_cast<engine::Node*>(mainMenuItem),
          static_cast<engine::Node*>(retryItem), static_cast<engine::Node*>(nextItem),
          static_cast<engine::Node*>(resumeItem), static_cast<engine::Node*>(pauseShade)})
        hud::setOpacity(node, 0);

    // The pots: dark ones for all three, the taken ones lit and revealed one after another.
    const bool taken[] = {potTaken1, potTaken2, potTaken3};
    std::string dark = "CompleteGold_Dark.png";
    std::string lit = "CompleteGold_1.png";
    // The order of the cases matters: edition 1 goes before the ghoulTown look, and that look
    // before edition 2.
    if (edition == 1) {
        dark.clear();
    } else if (ghoul) {
        dark = "CompleteGold_DarkA.png";
        lit = "CompleteGold_1A.png";
    } else if (edition == 2) {
        dark = lit = "CompleteGold.png";
    }
    const float lift = ghoul ? 7.5f : 0.0f;
    const Vec2 revealFrom[] = {{-100, 100}, {0, 135}, {100, 100}};
    // Counts only the pots that are really revealed, so a missed one leaves no gap: with pots 1
    // and 3 taken, the reveals start at 2.0 and 2.7 seconds.
    int revealed = 0;
    for (int pot = 1; pot <= 3; ++pot) {
        const auto index = static_cast<std::size_t>(pot - 1);
        const Vec2 place = potPlace(*this, pot) + Vec2{0, lift};
        // Edition 1 has one picture per pot and uses it for both layers, so only the opacity tells
        // a missed pot from a taken one.
        const std::string darkPicture = edition == 1 ? formatted("CompleteGold_%d.png", pot) : dark;
        const std::string litPicture = edition == 1 ? darkPicture : lit;
        engine::Sprite* darkPot = hud::pictureSprite(darkPicture);
        darkPots[index] = darkPot;
        if (darkPot != nullptr) {
            darkPot->setPosition(place);
            hud::showLater(darkPot, kScreenIn, kScreenFade, edition <= 2 ? 100 : 200);
            addChild(darkPot, kZPots);
        }
        engine::Sprite* litPot = hud::pictureSprite(litPicture);
        litPots[index] = litPot;
        if (litPot == nullptr) continue;
        // GoldtopfSound reads the pot's number back from this record to know where its coins
        // burst.
        objectRecord(litPot).param = static_cast<float>(pot);
        litPot->setScale(kLitPotStart);
        litPot->setOpacity(0);
        addChild(litPot, kZPots);
        // A missed pot keeps its lit sprite far above the screen with no reveal, and only the dark
        // one shows.
        if (!taken[index]) {
            litPot->setPosition(place.x, kOutOfSight);
            continue;
        }
        litPot->setPosition(place + revealFrom[index]);
        // In the ghoulTown look the outer pots swing in from 100 degrees, one each way. The turn
        // back to 0 is added to the reveal only for them.
        const bool turns = ghoul && pot != 2;
        if (turns) litPot->setRotation(pot == 1 ? -kPotTurn : kPotTurn);
        std::vector<engine::FiniteTimeAction*> reveal = {engine::FadeIn::create(kPotReveal),
                                                         engine::MoveTo::create(kPotReveal, place),
                                                         engine::ScaleTo::create(kPotReveal, 1.0f)};
        if (turns) reveal.push_back(engine::RotateTo::create(kPotReveal, 0.0f));
        // The sound call sits between the wait and the movement, so the sound and the coins begin
        // as the pot starts to fly in, not when it lands.
        litPot->runAction(engine::Sequence::create(
            engine::DelayTime::create(kPotsFrom + kPerPot * static_cast<float>(revealed)),
            engine::CallFuncN::create([this](engine::Node* node) { GoldtopfSound(node); }),
            engine::Spawn::create(reveal)));
        ++revealed;
    }
    // With no pots this is 1.8 + 0.7 = 2.5 seconds. With three it is 4.6, after the last reveal
    // that starts at 3.4.
    const float countUpIn = kCountUpAfter + kPerPot * static_cast<float>(revealed + 1);
    // The start has a key of its own, apart from "TimePoints", the repeating entry that endCountUp
    // stops.
    scheduleOnce([this](float) { TimePoints(); }, countUpIn, "TimePointsStart");

    if (ghoul && !special) {
        medalDark = engine::Sprite::create("pushLevelMedalDark.png");
        const Vec2 medalPlace{w / 2 + 112, h * 213 / 320};
        if (medalDark != nullptr) {
            medalDark->setPosition(medalPlace);
            hud::showLater(medalDark, kScreenIn, kScreenFade, 200);
            addChild(medalDark, kZPots);
        }
        medalLit = engine::Sprite::create("pushLevelMedal.png");
        if (medalLit != nullptr) {
            const bool medal = store.getBool("tempMedal");
            medalLit->setPosition(medal ? medalPlace : Vec2{medalPlace.x, kOutOfSight});
            medalLit->setOpacity(0);
            medalLit->setScale(0.5f);
            addChild(medalLit, kZLitMedal);
            if (medal) {
                // The medal takes the turn after the last pot: with three pots it starts at 4.1
                // seconds, half a second before the count-up. It fades in while growing from 0.5
                // to 1.45 and settling at 1.
                medalLit->runAction(engine::Sequence::create(
                    engine::DelayTime::create(kPotsFrom + kPerPot * static_cast<float>(revealed)),
                    engine::Spawn::create(engine::FadeIn::create(0.3f),
                                          engine::Sequence::create(engine::ScaleTo::create(0.45f, 1.45f),
                                                                   engine::ScaleTo::create(0.25f, 1.0f)))));
            }
        }
    }

    for (engine::Node* node :
         {static_cast<engine::Node*>(wonBack), static_cast<engine::Node*>(scoreLabel),
          static_cast<engine::Node*>(wonCaption), static_cast<engine::Node*>(wonHeadline)})
        hud::runOn(node, hud::fadeAfter(kScreenIn, kScreenFade));
    if (pauseShade != nullptr) {
        pauseShade->setVisible(true);
        pauseShade->runAction(engine::FadeTo::create(1.0f, ghoul ? kShadeGhoul : kShade));
    }
    if (pauseMenu != nullptr) {
        pauseMenu->setVisible(true);
        // The menu is visible but takes no presses during the count-up. endCountUp enables it
        // after a short wait, or removeStoryLayer does once a comic is gone.
        pauseMenu->setEnabled(false);
    }
    hud::setVisible(wonBack, true);
}

// Works on top of buildWonScreen's layout, so it has to run after it. Many moves are relative to
// the present position, and a second call would add them up again.
void gameGUI::placeWonButtons() {
    engine::SettingsStore& store = settings();
    const float w = rightEdge;
    const float h = topEdge;
    if (ghoulTownLook) {
        shift(wonCaption, 0, -3);
        if (objcppwrapper::ObjCppInterface::infoTabletOrPhone() == 1 && edition != 1) {
            if (wonHeadline != nullptr) {
                reorderChild(wonHeadline, 4);
                shift(wonHeadline, 0, 5);
            }
            shift(mainMenuItem, 0, -10);
            shift(nextItem, 0, -10);
        }
        // In this look the next button stands alone in the middle, so the menu button is moved far
        // to the left.
        if (mainMenuItem != nullptr) mainMenuItem->setPositionX(w / 2 - kNextAwayGhoul);
        if (auto* next = dynamic_cast<engine::MenuItemSprite*>(nextItem)) {
            next->setPosition(w / 2, next->getPositionY() - 35);
            hud::setItemPicture(next, "ButtonNewNext.png");
            next->setDisabledImage(hud::pictureSprite("ButtonNewNext.png"));
            next->setOpacity(0);
            next->setVisible(true);
        }
        if (edition != 1) {
            if (wonCaption != nullptr) {
                shift(wonCaption, -2, -25);
                wonCaption->runAction(engine::RepeatForever::create(
                    engine::Sequence::create(engine::ScaleTo::create(kCaptionBreath, 1.0f, 1.05f),
                                             engine::ScaleTo::create(kCaptionBreath, 1.0f, 1.0f))));
            }
            // Hides the label only; shownScore still holds the points and is still what gets
            // saved.
            hud::setVisible(scoreLabel, false);
        }
    }
    // The moves add up: in the ghoulTown look on a phone, outside edition 1, the next button goes
    // down 10, down 35 and up 5, so on a screen 320 high it drops from 90 to 50.
    if (!wideScreen || ghoulTownLook) {
        for (engine::MenuItem* item : {retryItem, mainMenuItem, nextItem}) shift(item, 0, 5);
    }
    // Everything below is for edition 1 only.
    if (edition != 1) return;
    if (mainMenuItem != nullptr) mainMenuItem->setPositionX(w / 2 - kNextAwayGhoul);
    if (nextItem != nullptr) {
        nextItem->setPosition(w / 2, nextItem->getPositionY() - 2);
        nextItem->setVisible(true);
    }
    wonEditionPicture = hud::pictureSprite("PP-Gewonnen.png");
    if (wonEditionPicture != nullptr) {
        wonEditionPicture->setPosition(w / 2, h * 145 / 320);
        wonEditionPicture->setScale(0.92f);
        hud::showLater(wonEditionPicture, kScreenIn);
        addChild(wonEditionPicture, kZText);
    }
    if (scoreLabel != nullptr) {
        // Here the label shows the stored tournament score instead of the level's points, which is
        // why TimePoints leaves it alone in edition 1.
        scoreLabel->setString(formatted("%d", store.getInt("pimEloScore")));
        scoreLabel->setPosition(w / 2 + 50, h * 145 / 320);
        scoreLabel->setScale(0.9f);
    }
    auto* next = dynamic_cast<engine::MenuItemSprite*>(nextItem);
    // A tutorial, a bonus level or a level below the stored one counts as a replay and gets the
    // plain button without points. A daily level gets the points in any case.
    const bool replay = tutorialNumber != 0 || bonusLevel != 0 || levelNumber < store.getInt("1tempLevel");
    if (!dailyPieces && replay) {
        if (next != nullptr) {
            next->setNormalImage(engine::Sprite::create("BreakButtonResume2.png"));
            next->setSelectedImage(engine::Sprite::create("BreakButtonResume2.png"));
        }
    } else {
        if (next != nullptr) {
            next->setNormalImage(engine::Sprite::create("BreakButtonContinue.png"));
            next->setSelectedImage(engine::Sprite::create("BreakButtonContinue.png"));
        }
        // The starting count; GoldtopfSound adds one for each pot revealed, and a daily level's
        // clock adds more. A map level with three pots reaches 3 + 3 = 6, and a daily level with
        // three pots and a clock starting at 152 or more reaches 7 + 3 + 3 = 13.
        eloPoints = dailyPieces ? kEloDaily : kEloMap;
        if (dailyPieces) {
            store.setInt("newEloPoints", kEloDailyWon);
            hud::saveNow("the tournament points");
        }
        eloBadge = hud::pictureSprite("newPimElo.png");
        if (eloBadge != nullptr) {
            eloBadge->setPosition(w / 2 + 157.5f, h - 29.5f);
            eloBadge->setRotation(kEloBadgeTurn);
            hud::showLater(eloBadge, kScreenIn);
            addChild(eloBadge, 2);
        }
        if (nextItem != nullptr) {
            const engine::Size size = nextItem->getContentSize();
            eloLabel = hud::counterLabel(formatted("%d", eloPoints));
            eloLabel->setPosition(size.width / 2 - 63.5f, size.height / 2 + 2);
            hud::showLater(eloLabel, 1.5f, 0.3f);
            // As a child of the button the label moves with it, so its place is measured from the
            // button's own size.
            nextItem->addChild(eloLabel, 12);
            // Brings the button in only partly, by 1.8 seconds and thus before any count-up
            // starts; endCountUp runs the later fade.
            nextItem->runAction(hud::fadeAfter(1.5f, 0.3f, kEloNextOpacity));
        }
    }
    hud::setOpacity(nextItem, 0);
}

void gameGUI::GoldtopfSound(engine::Ref* sender) {
    hud::playEffect("GoldCupLevelComplete");
    // Both starting counts, 3 and 7, pass this test, so it has to be kept in step with kEloMap and
    // kEloDaily.
    if (edition == 1 && eloPoints > 2) addEloPoint(*this);
    // The level shakes under the screen, back to where it stood.
    std::vector<engine::FiniteTimeAction*> shake = {engine::DelayTime::create(kShakeAfter)};
    for (const Vec2& step : kShake) {
        shake.push_back(engine::CallFunc::create([this, step] { shakeLevel(step); }));
        shake.push_back(engine::DelayTime::create(kShakeApart));
    }
    // The shake lasts 0.3 + 5 * 0.06 = 0.6 seconds, less than the 0.7 between two pots, so one is
    // over before the next begins.
    runAction(engine::Sequence::create(shake));

    const LevelObjectRecord* record = findObjectRecord(dynamic_cast<engine::Node*>(sender));
    // Only 1 and 2 are looked for; pot 3 is the fallback, which also serves a sender without a
    // record.
    const int pot = record != nullptr && record->param >= 1.0f && record->param <= 2.0f
                        ? static_cast<int>(record->param)
                        : 3;
    const Vec2 place = potPlace(*this, pot);
    for (int i = 0; i < kCoinPieces; ++i) {
        engine::Sprite* coin = nullptr;
        float scale = 1.0f;
        if (ghoulTownLook) {
            coin = hud::pictureSprite("CompleteGold_1A.png");
            // Between 0.4 and 0.565, while the coins of the normal look get 0.85 to 1.048.
            scale = static_cast<float>(random(100)) / 600.0f + 0.4f;
        } else {
            const int r = random(3);
            std::string picture = "pickup_coin_01.png";
            if (r == 1) {
                picture = "pickup_coin_04.png";
            } else if (r == 2) {
                picture = edition == 1 ? "pickup_coin_08.png" : "pickup_coin_10.png";
            }
            coin = hud::pictureSprite(picture);
            scale = static_cast<float>(random(100)) / 500.0f + 0.85f;
        }
        if (coin == nullptr) continue;
        coin->setScale(scale);
        coin->setOpacity(0);
        coin->setPosition(place.x + static_cast<float>(random(20) - 10),
                          place.y + static_cast<float>(random(10) - 5));
        addChild(coin, kZCoins);
        // Each piece waits 0.2 to 0.398 seconds, so the burst spreads out instead of leaving as
        // one block.
        const float delay = static_cast<float>(random(100)) / 500.0f + 0.2f;
        engine::FiniteTimeAction* jump =
            ghoulTownLook
                ? engine::JumpBy::create(1.5f, {static_cast<float>(random(400) - 200), -450}, 270, 1)
                : engine::JumpBy::create(2.0f, {static_cast<float>(random(250) - 125), -450}, 270, 1);
        // The piece removes itself after its fall, so no list of the coins is needed.
        coin->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                 engine::FadeIn::create(0.2f), jump,
                                                 engine::RemoveSelf::create()));
    }
}

void gameGUI::TimePoints() {
    const float w = rightEdge;
    const float h = topEdge;
    // Runs once, on the call from the delayed start. The clock is replaced by the part that pays
    // only here; the later ticks count that value down.
    if (countUpFirstTick) {
        timeLeft = paidClock(*this);
        countUpFirstTick = false;
        // One loop for the whole count-up, not one more each tick.
        if (ghoulTownLook)
            countLoopSound =
                engine::AudioEngine::shared().play("winScoreLoop.mp3", true, hud::effectsVolume());
        // The current call is already the first tick, and the schedule brings the others. A paid
        // clock of 100 takes 50 ticks, nominally 0.625 seconds.
        schedule([this](float) { TimePoints(); }, "TimePoints", kCountUpTick);
        hud::placeNow(clockIcon, {w * 235 / 480, h * 297 / 320});
        hud::placeNow(timeLabel, {w * 258 / 480, h * 295 / 320});
        for (engine::Node* node :
             {static_cast<engine::Node*>(clockIcon), static_cast<engine::Node*>(timeLabel)}) {
            if (node == nullptr) continue;
            node->setVisible(true);
            node->setOpacity(0);
            node->runAction(engine::FadeIn::create(0.5f));
        }
    }
    if (!ghoulTownLook) hud::playEffect("countWon");
    const CountUpTick tick = countUpTick(timeLeft, pineCones, ghoulTownLook);
    if (tick.paid) {
        // The clock falls by two, so each pair in the table catches even and odd starts alike:
        // from 120 it passes 102 and 52, from 121 it passes 101 and 51. No start can meet both
        // numbers of a pair.
        if (dailyPieces && std::find(std::begin(kEloSeconds), std::end(kEloSeconds), tick.clockBefore) !=
                               std::end(kEloSeconds))
            addEloPoint(*this);
        // Points gather in shownScore; score takes them over only in endCountUp.
        shownScore = credit::added(shownScore, kPointsPerTick);
    }
    if (edition != 1) hud::setText(scoreLabel, formatted("%08d", shownScore));
    switch (tick.then) {
        case CountUpTick::Then::Clock:
            hud::setText(timeLabel, formatted("%03d", timeLeft));
            return;
        case CountUpTick::Then::Cone:
            // Only the first cone switches the display. Repeated each tick, the switch would
            // mirror the icon back and forth and restart its fade.
            if (!countingPinecones) showConeCount();
            hud::setText(pineconeLabel, formatted("%02d", pineCones));
            hud::setText(timeLabel, formatted("%03d", timeLeft));
            return;
        case CountUpTick::Then::End:
            break;
    }
    endCountUp();
    // endCountUp has set the clock to zero by now, so this writes 000.
    hud::setText(timeLabel, formatted("%03d", timeLeft));
}

void gameGUI::showConeCount() {
    countingPinecones = true;
    hud::setOpacity(timeLabel, 0);
    hud::setOpacity(clockIcon, 0);
    if (pineconeLabel != nullptr) {
        pineconeLabel->runAction(engine::FadeTo::create(0.1f, 255));
        if (timeLabel != nullptr) hud::placeNow(pineconeLabel, timeLabel->getPosition());
    }
    if (pineconeIcon != nullptr) {
        pineconeIcon->setVisible(true);
        pineconeIcon->setOpacity(0);
        pineconeIcon->runAction(engine::FadeIn::create(0.1f));
        // The cones take over the places of the clock and its number, which were hidden just
        // above.
        if (clockIcon != nullptr) hud::placeNow(pineconeIcon, clockIcon->getPosition());
        pineconeIcon->setScaleX(-pineconeIcon->getScaleX());
        reorderChild(pineconeIcon, kZConeIcon);
    }
}

// Saves the finished result while the screen still has its counting to do. It starts from the
// current members, so it must not run after endCountUp, when it would save one level too many.
void gameGUI::saveWonResults() {
    // The count-up's end, worked out now: its points, its empty clock and the cones it leaves.
    int clock = paidClock(*this);
    int cones = pineCones;
    int points = shownScore;
    // Ends for any input, as each tick that goes on shortens the clock or takes a cone.
    for (;;) {
        const CountUpTick tick = countUpTick(clock, cones, ghoulTownLook);
        // Pay comes before the test for the end, as in TimePoints, because the ending tick can pay
        // too: a normal level with no clock and no cones still earns 173 points.
        if (tick.paid) points = credit::added(points, kPointsPerTick);
        if (tick.then == CountUpTick::Then::End) break;
    }
    // Saved as the count-up's end saves it; the screen goes on showing the state it counts from.
    const int shownBefore = shownScore;
    const int scoreBefore = score;
    const int clockBefore = timeLeft;
    const int conesBefore = pineCones;
    const int levelBefore = levelNumber;
    const bool pots[] = {potTaken1, potTaken2, potTaken3};
    score = points;
    timeLeft = 0;
    pineCones = cones;
    potTaken1 = potTaken2 = potTaken3 = false;
    ++levelNumber;
    // The save takes no arguments, so the result has to stand in the members during this call. The
    // pot flags are off and the level is raised, just as when endCountUp saves.
    saveToUserDefaults();
    shownScore = shownBefore;
    score = scoreBefore;
    timeLeft = clockBefore;
    pineCones = conesBefore;
    // Left raised, the level would go up a second time in endCountUp, and comicAfter would look up
    // the wrong one.
    levelNumber = levelBefore;
    // buildWonScreen reads these flags to decide which pots to light.
    potTaken1 = pots[0];
    potTaken2 = pots[1];
    potTaken3 = pots[2];
}

// Has to run once per won level, since it raises the level number and saves. Everything before
// that still works with the number of the level just won.
void gameGUI::endCountUp() {
    engine::SettingsStore& store = settings();
    const float w = rightEdge;
    const float h = topEdge;
    const float margin = wideScreen ? 30.0f : 0.0f;
    const bool phone = objcppwrapper::ObjCppInterface::infoTabletOrPhone() == 1;
    // The offer needs the setting to hold the text "true", no active PremiumSub, and a level
    // outside the tutorial.
    if (store.getString("subscriptionUpdate") == "true" && !store.getBool("PremiumSub") &&
        tutorialNumber == 0) {
        if (engine::MenuItemSprite* vip =
                hud::imageItem("sub_vip_button.png", [this](engine::Ref* sender) { pushVIP(sender); })) {
            vip->setPosition(w / 2 + 135, h - 35);
            hud::showLater(vip, kOffersIn);
            vip->runAction(hud::pulse(0.92f, 0.96f));
            vipMenu = engine::Menu::create({vip});
            vipMenu->setPosition(0, 0);
            addChild(vipMenu, kZOffers);
        }
    }
    if (ghoulTownLook) {
        for (engine::Node* node :
             {static_cast<engine::Node*>(timeLabel), static_cast<engine::Node*>(clockIcon)}) {
            if (node == nullptr) continue;
            // Where no clock is paid, the first tick is also the last, and the fade-in TimePoints
            // has just started would bring both back into view.
            node->stopAllActions();
            node->setOpacity(0);
        }
    }
    timeLeft = 0;
    score = shownScore;
    // Without this the next tick would end the count-up again and raise the level once more.
    unschedule("TimePoints");
    hud::runOn(pineconeLabel, engine::FadeTo::create(0.5f, 0));
    hud::runOn(pineconeIcon, engine::FadeTo::create(0.5f, 0));
    hud::runOn(retryItem, hud::fadeAfter(0.3f, 0.6f));
    hud::runOn(mainMenuItem, hud::fadeAfter(0.5f, 0.6f));
    objcppwrapper::ObjCppInterface::askForPermission();

    const int maxLevels = store.getInt("maxLevels");
    engine::MenuItemSprite* share = nullptr;
    if (levelNumber < maxLevels) {
        share = hud::imageItem("share_button_small.png",
                               [this](engine::Ref* sender) { pushPostToFBTimeline(sender); });
        if (share != nullptr) {
            Vec2 place{w / 2, h - (phone ? 21.0f : 25.0f)};
            if (ghoulTownLook) place = phone ? Vec2{margin + 75, h - 37} : Vec2{55, h - 37};
            share->setPosition(place);
            hud::showLater(share, kOffersIn);
            share->setVisible(false);
            wonShareMenu = engine::Menu::create({share});
            wonShareMenu->setPosition(0, 0);
            addChild(wonShareMenu, kZOffers);
        }
    }
    if (levelNumber <= maxLevels || tutorialNumber != 0 || dailyPieces) {
        hud::runOn(nextItem, hud::fadeAfter(0.7f, 0.3f));
    } else if (nextItem != nullptr) {
        // Past the last level, outside tutorials and daily levels, the next button is moved off
        // the screen instead of being faded in.
        nextItem->setPositionY(kOutOfSight);
    }
    slideSocialItemsIn(kSocialIn, true);
    if (share != nullptr) {
        share->runAction(edition == 2 ? hud::breathe(1.21f, 1.25f, 1.25f, 1.21f)
                                      : hud::breathe(1.03f, 0.97f, 0.97f, 1.03f));
    }

    // With a comic the menu stays disabled beneath it until removeStoryLayer is called.
    if (const int comic = comicAfter(*this); comic != 0) {
        if (StoryLayer* story = StoryLayer::newStoryLayerWithState(comic)) {
            storyPopGame = story;
            addChild(story, kZComic);
        }
    } else if (pauseMenu != nullptr) {
        // Without a comic the buttons work a moment after they come in.
        pauseMenu->runAction(engine::Sequence::create(engine::DelayTime::create(kMenuWithoutComic),
                                                      engine::CallFunc::create([this] {
                                                          // Looked up again because this runs 1.1 seconds
                                                          // later. By then the fades are over: 0.5 + 0.6 for
                                                          // the menu button and 0.7 + 0.3 for the next button.
                                                          if (pauseMenu != nullptr)
                                                              pauseMenu->setEnabled(true);
                                                      })));
    }
    buildGemReward({margin + 55, h - 100}, kGemsIn);
    if (gemRewardMenu != nullptr) reorderChild(gemRewardMenu, kZGemReward);
    if (gemIcon != nullptr) {
        hud::placeNow(gemIcon, {margin + 18, h - 47});
        // Taking the absolute value first leaves the icon mirrored whichever way it faced before.
        gemIcon->setScale(-std::abs(gemIcon->getScaleX()), 1.0f);
    }
    if (gemLabel != nullptr) {
        hud::placeNow(gemLabel, {margin + 60, h - 47});
        gemLabel->setScale(1.0f);
    }
    for (engine::Node* gem : {static_cast<engine::Node*>(gemIcon), static_cast<engine::Node*>(gemLabel)}) {
        if (gem == nullptr) continue;
        // Older actions must go first, or they would work against the delayed fade-in started
        // below.
        gem->stopAllActions();
        gem->setVisible(true);
        hud::showLater(gem, kGemsIn, 0.5f);
    }

    potTaken1 = potTaken2 = potTaken3 = false;
    checkValue = 0;
    // Raised only now, after the comic and the button checks: winning level 20 looks up the comic
    // for 20 and then saves 21.
    ++levelNumber;
    saveToUserDefaults();
}
