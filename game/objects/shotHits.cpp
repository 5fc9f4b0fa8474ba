/*
 * Finds the enemy that a flying shot strikes and settles what becomes of both. shotAgainstEnemies
 * walks the shown enemies, tests each candidate's box from enemyShotBox and hands a match to
 * shotHitsEnemy, whose true ends the search. shotHitsEnemy plays the sound, sets hitResult and
 * hides the shot, then either passes a guardian on to shotHitsBoss or scores the kill and leaves
 * the ending to shotFate. It copies the kind at the start, because later steps overwrite it in the
 * record.
 */
#include "level/gameEngine.h"

#include "hud/gameGUI.h"
#include "app/gameSupport.h"
#include "level/levelFacts.h"
#include "level/objectKinds.h"

#include <engine/Sprite.h>

namespace {

using enemyKinds::kAcidSplash;
using enemyKinds::kBeetle;
using enemyKinds::kBird;
using enemyKinds::kBlueSnail;
using enemyKinds::kBowlBeetle;
using enemyKinds::kBumbleBee;
using enemyKinds::kChaser;
using enemyKinds::kDead;
using enemyKinds::kFish;
using enemyKinds::kGoblin;
using enemyKinds::kGuardian;
using enemyKinds::kPiranha;
using enemyKinds::kPlunger;
using enemyKinds::kPuddle;
using enemyKinds::kPufferFish;
using enemyKinds::kRedSnail;
using enemyKinds::kRock;
using enemyKinds::kShark;
using enemyKinds::kShell;
using enemyKinds::kSpider;
using enemyKinds::kStingBeetle;
using enemyKinds::kWallRunner;
using enemyKinds::kWasp;
constexpr float kGoblinBody = 0.0f;
using enemyKinds::kRedSnailColour;

// Kinds below the first and above the last of these are shot at; in between lie the lying,
// falling and thrown-up dead, whom a shot passes by.
constexpr float kDyingFirst = 30.0f;
constexpr float kDyingLast = 400.0f;

constexpr int kBowlOpenFirst = 5;  // ghoul mode: the bowl beetle takes shots only while open
constexpr int kBowlOpenLast = 24;
using levelFacts::kBossBeaten;
using levelFacts::kWizardLevel;
constexpr int kArmouredFirst = 1;  // the armoured guardian's counts that ring on a hit
constexpr int kArmouredLast = 90;

// hitResult values.
constexpr int kHitSnail = 1;
constexpr int kHitOther = 2;

[[nodiscard]] bool shotAtKind(float kind) {
    // Both ends belong to the range, so kinds 30 and 400 are passed by as well.
    if (kind >= kDyingFirst && kind <= kDyingLast) return false;
    return kind != 1.0f && kind != enemyKinds::kCannon && kind != enemyKinds::kEffect;
}

[[nodiscard]] bool bowlOpen(const LevelObjectRecord& record) {
    return record.aux >= kBowlOpenFirst && record.aux <= kBowlOpenLast;
}

}  // namespace

// Gives the area in which an enemy can be struck, placed relative to its position. Kinds without a
// case, and those that break out of theirs outside ghoul mode, take the 20 by 22 box at the end.
engine::Rect gameEngine::enemyShotBox(const engine::Sprite& enemy) const {
    const LevelObjectRecord* record = findObjectRecord(&enemy);
    const int kind = record != nullptr ? static_cast<int>(record->kind) : 0;
    const float t = tileUnit;
    const float x = enemy.getPositionX();
    const float y = enemy.getPositionY();
    const float r = enemy.getRotation();
    const float e = ghoulTownEnabled ? 20.0f : 0.0f;

    switch (kind) {
        case kBowlBeetle:
            // A closed beetle gets a box without width or height. Otherwise the box follows the
            // rotation: 22 wide and 37 high at 0 and 180 degrees, 37 wide and 22 high at the rest.
            // Ghoul mode stretches the 37 to 57.
            if (ghoulTownEnabled && !bowlOpen(*record)) return {x - 11 - t - e, y + 5 - 0.5f * t, 0, 0};
            if (r == 0.0f) return {x - 11, y + 5, 22, 37 + e};
            if (r == 90.0f) return {x - 11 + 0.4f * t, y + 5 - 0.5f * t, 37 + e, 22};
            if (r == 180.0f) return {x - 11, y + 5 - 1.75f * t, 22, 37 + e};
            return {x - 11 - t - e, y + 5 - 0.5f * t, 37 + e, 22};
        case kFish:
        case kPufferFish:
            return {x - 10, y, 20, t};
        case kPiranha:
            return {x - 10, ghoulTownEnabled ? y + 8 : y, 20, t};
        case kGoblin:
            // Only the goblin's body has a box with an extent; its other parts get an empty one.
            if (record->param == kGoblinBody) return {x - 10, y + 5, 20, 2 * t};
            return {x, y + 5, 0, 0};
        case kGuardian: {
            if (edition == 2) {
                const gameGUI* gui = gameGUI::sharedInstance();
                if (gui != nullptr && gui->levelNumber == kWizardLevel) return {x - t, y + 5, 2 * t, 4 * t};
                return {x - 2 * t / 3, y + 5, 1.5f * t, 3 * t};
            }
            // Outside edition 2 the box shrinks from three tiles to one once the boss's health is
            // down to kBossBeaten.
            const bool standing = bossHealth() > kBossBeaten;
            return {x - t / 2, y + 5, 2 * t / 3, standing ? 3 * t : t};
        }
        case kWallRunner:
            if (ghoulTownEnabled) {
                const engine::Size picture = enemy.getContentSize();
                return {x - picture.width / 4, y - picture.height / 4, picture.width / 2, picture.height / 2};
            }
            if (r >= 180.0f) return {x - 11, y - 5, 22, -22};
            if (r >= 90.0f) return {x + 5, y - 11, 22, 22};
            if (r >= 0.0f) return {x - 11, y + 10, 22, 22};
            if (r >= -90.0f) return {x - 5, y - 11, -22, 22};
            return {x, y, 0, 0};
        case kBird:
        case kBumbleBee:
            return {x - 10, y - 5, 20, 22};
        case kWasp:
            if (!ghoulTownEnabled) break;
            // The box is 6 lower while the hero stands on a platform.
            return {x - 10, y - 5, 20, onPlatform ? 14.0f : 20.0f};
        case kRock:
            if (!ghoulTownEnabled) break;
            if (record->variant == 3) return {x - 2.5f * t, y + 13, 5 * t, 110};
            if (record->variant == 2) return {x - 0.45f * t, y + 8, 0.9f * t, 16};
            return {x - 0.85f * t, y + 13, 1.7f * t, 29};
        case kShark:
            return {x - 10, y - 11, 20, 22};
        default:
            break;
    }
    return {x - 10, y + 5, 20, 22};
}

void gameEngine::shotAgainstEnemies(engine::Sprite* shot, const engine::Rect& box) {
    // Only a shown enemy takes a shot, and the index keeps those in list order: a shot in flight
    // costs what is on the screen, not the whole level's enemies, every frame.
    std::vector<engine::Node*> shown = takeGathered();
    // The vector is on loan from takeGathered and goes back through giveBackGathered at the end,
    // so no path may return in between.
    enemiesIndex.gatherShown(shown);
    walkGathered(enemies, enemiesIndex, shown, [&](engine::Sprite* enemy) {
        // The gathering was done before the walk, so visibility is asked again when an enemy's
        // turn comes. True moves on to the next enemy, false stops the walk.
        if (!enemy->isVisible()) return true;
        const LevelObjectRecord* record = findObjectRecord(enemy);
        if (record == nullptr || !shotAtKind(record->kind)) return true;
        if (!enemyShotBox(*enemy).intersectsRect(box)) return true;
        return !shotHitsEnemy(shot, enemy);
    });
    giveBackGathered(std::move(shown));
}

// True means that the search is over, not that the enemy died: a closed bowl beetle, a rock and a
// guardian return true as well.
bool gameEngine::shotHitsEnemy(engine::Sprite* shot, engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    const int kind = static_cast<int>(record.kind);
    if (kind == kPuddle || kind == kPlunger || (kind == kAcidSplash && record.switchB) ||
        (kind == kWallRunner && ghoulTownEnabled)) {
        return false;  // the shot flies on to the next enemy
    }
    // Sound and hitResult come ahead of the closed-beetle test, so a shot at a closed one is still
    // heard and reported although it stays visible.
    playShotSound(enemy, kind);
    hitResult = kind == kRedSnail || kind == kBlueSnail || kind >= kShell ? kHitSnail : kHitOther;
    // A closed bowl beetle in ghoul mode stops the search but neither takes the shot nor changes.
    if (kind == kBowlBeetle && ghoulTownEnabled && !bowlOpen(record)) return true;
    shot->setVisible(false);
    // A guardian leaves here before scoreKill and countMissionKill, so its hits are left entirely
    // to shotHitsBoss.
    if (kind == kGuardian) {
        shotHitsBoss(enemy, shot);
        return true;
    }
    // A rock takes shots but never dies, and a goblin's head or arm outside edition 2 leaves the
    // goblin alive: neither is a kill.
    const bool livesOn = kind == kRock || (kind == kGoblin && record.param != kGoblinBody && edition != 2);
    if (livesOn) return true;

    scoreKill();
    // In ghoul mode a bowl beetle scores but is not counted for the missions. In a merged daily
    // level of edition 1 it clears cleanNoKill instead.
    if (kind == kBowlBeetle && ghoulTownEnabled) {
        if (mergedDailyLevel && edition == 1) cleanNoKill = 0;
    } else {
        countMissionKill(kind, record.param);
    }
    if (ghoulTownEnabled && kind != kRedSnail && kind != kBlueSnail && kind != kBowlBeetle &&
        kind != kAcidSplash) {
        // Bursts into its parts (a shark as a fish).
        enemy->setOpacity(0);
        // The record turns into a fish for the enemydead call only. The local kind still says
        // shark, and shotFate then writes kDead over the record.
        if (kind == kShark && record.switchB) record.kind = static_cast<float>(kFish);
        enemydead(enemy->getPosition(), shot->getRotation() == 90.0f ? 1 : 2, static_cast<int>(record.kind),
                  record.param);
    }
    shotFate(enemy, kind);
    return true;
}

void gameEngine::playShotSound(const engine::Sprite* enemy, int kind) {
    if (kind == kRedSnail || kind == kBlueSnail) {
        gameSupport::playEffect("ShootSnail");
    } else if (kind == kBeetle) {
        gameSupport::playEffect("SquashBeetle");
    } else if (kind == kGuardian && ghoulTownEnabled) {
        // In ghoul mode a guardian makes a sound only in levels 30 and 80, and only while its aux
        // is between 1 and 90. Without a GUI the level counts as 0, so the hit is silent.
        const gameGUI* gui = gameGUI::sharedInstance();
        const int level = gui != nullptr ? gui->levelNumber : 0;
        const LevelObjectRecord* record = findObjectRecord(enemy);
        const int counter = record != nullptr ? record->aux : 0;
        if ((level == 30 || level == 80) && counter >= kArmouredFirst && counter <= kArmouredLast) {
            gameSupport::playEffect("ShootGuardian_3armor");
        }
    } else {
        gameSupport::playEffect("ShootNormalEnemy");
    }
}

// Ends the struck enemy according to its kind. Beetles, chasers, snails and goblins go to
// functions of their own; shells and the remaining kinds are marked kDead here. `kind` has to be
// the value from before the hit, since the record may have been changed for the burst.
void gameEngine::shotFate(engine::Sprite* enemy, int kind) {
    LevelObjectRecord& record = objectRecord(enemy);
    if (kind == kBeetle || kind == kChaser) {
        squashBeetle(enemy);
    } else if (kind == kRedSnail || kind == kBlueSnail) {
        withdrawIntoShell(enemy);
    } else if (kind == kGoblin) {
        goblinFallsOut(enemy->getTag());
    } else if (kind >= kShell) {
        gameSupport::showPicture(enemy, record.param == kRedSnailColour ? "Snail_red_IntoShell_0006.png"
                                                                : "Snail_blue_IntoShell_0006.png");
        record.kind = kDead;
    } else {
        if (kind == kSpider) {
            // The thread is a separate child that may be absent, and marking the spider dead would
            // not hide it.
            if (engine::Node* thread = enemy->getChildByTag(enemyKinds::kSpiderThreadTag))
                thread->setVisible(false);
        }
        record.kind = kDead;
    }
    // Tests the passed kind, because the record already says kDead at this point.
    if (kind == kStingBeetle) bossBeetleGone(enemy);
}
