/*
 * Uses record.kind as a clock for enemies that are knocked out or hiding in a shell, moved on by
 * each call. In knockOutTimeline a squashed enemy counts up to 100 and leaves a pickup, one above
 * 100 falls, and one above 200 rises first and then joins the fall. shellTimeline counts a snail
 * through hiding, wobbling and coming out, then gives it a walking kind again. Several moments are
 * found by exact comparison, so start values must be whole numbers.
 */
#include "level/gameEngine.h"

#include "hud/gameGUI.h"
#include "app/gameSupport.h"
#include "level/objectKinds.h"
#include "objects/effectSprites.h"

#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

namespace {

// Knock-out timeline, kind values.
constexpr float kTurnsIntoPickup = 100.0f;
constexpr float kFallingFrom = 100.0f;   // above: falling out of the level
constexpr float kThrownUpFrom = 200.0f;  // above: thrown up
constexpr float kStartsFalling = 201.0f;
constexpr float kRiseShare = 0.25f;   // of (kind - 200), per frame
constexpr float kFallShare = -0.35f;  // of (kind - 100), per frame
constexpr float kOutOfLevelBelow = -20.0f;
constexpr engine::Vec2 kParked{50000.0f, 2000.0f};

// The pickup a squashed enemy leaves.
constexpr int kDropDraws = 7;  // rand() % 7 == 1: a pine cone
constexpr int kPineConeDraw = 1;
constexpr float kCoinScale = 1.01f;
constexpr float kDropBelowHalfTile = 7.0f;
constexpr int kZDrop = 2;

// Shell timeline.
constexpr float kShellOut = 1600.0f;
constexpr float kKnockOutLast = 400.0f;  // every later kind counts up a further step a frame
using enemyKinds::kRedSnailColour;
constexpr float kWobble = 1.75f;  // degrees per frame

/// The shell frame shown from a kind on (after its step), coming in and again going out.
struct ShellFrameRow {
    int in;
    int out;
    int frame;
    bool ghoulOnly;
};

// The values are odd because shellTimeline compares after its first step of 1 from an even kind;
// an odd start would miss them all. Without ghoul mode frame 6 stays from 1041 until frame 5
// returns at 1561.
constexpr ShellFrameRow kShellFrames[] = {
    {1001, 1591, 2, false}, {1011, 1581, 3, false}, {1021, 1571, 4, false},
    {1031, 1561, 5, false}, {1041, 1551, 6, false}, {1051, 1541, 7, true},
};

/// The wobble before a snail comes out: from `first` to below `end`, `turn` degrees a frame.
struct WobbleRow {
    float first;
    float end;
    float turn;
};

constexpr WobbleRow kWobbles[] = {{1500, 1510, kWobble}, {1510, 1530, -kWobble}, {1530, 1540, kWobble}};

// Frame must be 2 to 7, as the index is not checked: frame 6 gives index 4.
[[nodiscard]] const char* shellFrame(bool red, int frame) {
    static constexpr const char* kRed[] = {"Snail_red_IntoShell_0002.png", "Snail_red_IntoShell_0003.png",
                                           "Snail_red_IntoShell_0004.png", "Snail_red_IntoShell_0005.png",
                                           "Snail_red_IntoShell_0006.png", "Snail_red_IntoShell_0007.png"};
    static constexpr const char* kBlue[] = {"Snail_blue_IntoShell_0002.png", "Snail_blue_IntoShell_0003.png",
                                            "Snail_blue_IntoShell_0004.png", "Snail_blue_IntoShell_0005.png",
                                            "Snail_blue_IntoShell_0006.png", "Snail_blue_IntoShell_0007.png"};
    const auto index = static_cast<std::size_t>(frame - 2);
    return red ? kRed[index] : kBlue[index];
}

// Hides the enemy and moves it far off, but takes it out of no list.
void park(engine::Sprite& enemy) {
    enemy.setVisible(false);
    enemy.setPosition(kParked);
}

}  // namespace

// Latches param from 0 to 1 once the hero is to the right of the enemy; other values stay
// untouched. A missing hero counts as x = 0.
void gameEngine::passedMarker(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    const float heroX = heroSprite != nullptr ? heroSprite->getPositionX() : 0.0f;
    if (heroX > enemy->getPositionX() && record.param == 0.0f) record.param = 1.0f;
}

void gameEngine::knockOutTimeline(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    // Whatever killed it, a beetle the boss sent is one fewer now.
    bossBeetleGone(enemy);
    record.kind += 1.0f;
    if (record.kind == kTurnsIntoPickup) {
        enemy->setVisible(false);
        // Has to come before park, because the pickup takes its place from the enemy's position.
        dropPickup(enemy);
        park(*enemy);
        return;
    }
    if (record.kind > kThrownUpFrom) {
        // Outweighs the step above, so kind falls by 1 per call and the rise slows down. From 220
        // it goes to 221, then 219, and y grows by 4.75; at 201 the last rise is 0.25 and kind
        // becomes 101. A start below 202 would miss 201.
        record.kind -= 2.0f;
        enemy->setPositionY(enemy->getPositionY() + (record.kind - kThrownUpFrom) * kRiseShare);
        if (record.kind == kStartsFalling) record.kind = kFallingFrom + 1.0f;
        return;
    }
    if (record.kind > kFallingFrom) {
        // The fall gathers speed: kind 102 moves the enemy by -0.7, kind 103 by -1.05.
        enemy->setPositionY(enemy->getPositionY() + (record.kind - kFallingFrom) * kFallShare);
        // In ghoul mode the opacity of 0 set at the kill has to stay.
        if (!ghoulTownEnabled) {
            enemy->setOpacity(255);
            enemy->setVisible(true);
        }
        if (enemy->getPositionY() < kOutOfLevelBelow) park(*enemy);
    }
    // 31 to 99: squashed, it lies where it is.
}

void gameEngine::dropPickup(const engine::Sprite* enemy) {
    if (tileMap == nullptr) return;
    const gameGUI* gui = gameGUI::sharedInstance();
    const bool tutorial = gui != nullptr && gui->tutorialNumber != 0;
    // The draw comes first, so a random number is used up in the tutorial too, where the result is
    // always a coin.
    const bool pineCone = engine::random() % kDropDraws == kPineConeDraw && !tutorial;
    engine::Sprite* pickup = nullptr;
    if (pineCone) {
        pickup = objects::pineConeSprite(*this, objects::ConeCut::Whole);
        if (pickup == nullptr) return;
        objectRecord(pickup).kind = itemKinds::kPineCone;
    } else {
        const bool five = ghoulTownEnabled && costumeKind == costume::kAngel;
        pickup = gameSupport::pictureSprite(!ghoulTownEnabled ? "pickup_coin_01.png"
                                    : five            ? "pickup_coin_501a.png"
                                                      : "pickup_coin_01a.png");
        if (pickup == nullptr) return;
        pickup->setScale(kCoinScale);
        LevelObjectRecord& record = objectRecord(pickup);
        record.kind = itemKinds::kCoin;
        record.switchB = five;
    }
    const engine::Vec2 map = tileMap->getPosition();
    // The pickup becomes a child of the map, so the map's offset is taken off: with the map at x =
    // -500, an enemy at 300 gives 800.
    pickup->setPosition(enemy->getPositionX() - map.x,
                        enemy->getPositionY() - map.y + tileUnit / 2.0f - kDropBelowHalfTile);
    items.append(pickup);
    tileMap->addChild(pickup, kZDrop);
}

void gameEngine::shellTimeline(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    if (record.kind >= enemyKinds::kShell) {
        record.kind += 1.0f;
        // kind is the clock here and no longer tells the colour.
        const bool red = record.param == kRedSnailColour;
        const int kind = static_cast<int>(record.kind);
        if (edition == 1) {
            gameSupport::showPicture(enemy, shellFrame(red, 6));
        } else {
            for (const ShellFrameRow& row : kShellFrames) {
                if ((kind == row.in || kind == row.out) && (!row.ghoulOnly || ghoulTownEnabled)) {
                    gameSupport::showPicture(enemy, shellFrame(red, row.frame));
                }
            }
        }
        for (const WobbleRow& row : kWobbles) {
            if (record.kind >= row.first && record.kind < row.end) {
                enemy->setRotation(enemy->getRotation() + row.turn);
            }
        }
        // Needs >= because kind steps from 1599 to 1601 at this point and never equals 1600.
        if (record.kind >= kShellOut) {
            // Out of the shell: it walks as the snail of its colour from this frame on.
            record.kind = red ? 3.0f : 4.0f;
            gameSupport::showPicture(enemy, red ? "Snail_red_Move_0001.png" : "Snail_blue_Move_0001.png");
            // Also clears any tilt left over from a slope.
            enemy->setRotation(0.0f);
            return;
        }
    }
    // Shell kinds get their second step here, 2 per call in all; kinds above 400 but below kShell
    // get just this one.
    if (record.kind > kKnockOutLast) record.kind += 1.0f;
}
