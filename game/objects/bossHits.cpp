/*
 * Decides what a shot does to a boss, how the boss answers and how it moves where there is no
 * ground. shotHitsBoss() spends the shot and picks wizardHit(), guardianHit() or bossOneHit() by
 * edition and level. Each of them counts the hit and then reads the health back from gameGUI,
 * which holds it, to tell a beaten boss from one that answers. The boss's object record carries
 * the rest between frames: its speed, the beaten mark in param and the counter aux. Flickers and
 * attacks hand the boss on through bossGoesOn(), which calls endGegnerHelp().
 */
#include "level/gameEngine.h"

#include "app/formatted.h"
#include "hud/gameGUI.h"
#include "app/gameSupport.h"
#include "level/levelFacts.h"

#include <engine/Actions.h>
#include <engine/Animation.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXTiledMap.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr float kHalfHealth = 0.5f;
constexpr float kBeatenMark = 10.0f;  // param of a beaten boss
constexpr int kHitPoints = 200;
using levelFacts::kWizardLevel;
constexpr float kShotRight = 90.0f;  // a shot's rotation flying right
constexpr float kShotLeft = -90.0f;
constexpr int kOpenFrom = 90;  // the boss's counter from which hits count again
constexpr float kFlickerSeconds = 0.2f;
constexpr float kClimbShare = 1.0f / 20.0f;  // of a tile a frame, where a boss flies up
constexpr int kClimbFrom = 51;               // counter from which it does
constexpr float kFallStep = 4.51f;           // the common walk's fall, design units per frame

// Sting beetles the fifth boss sends out.
constexpr int kBeetleLimit = 3;  // more alive than this and it sends none
constexpr std::array<int, 2> kBeetleColumns = {297, 285};
constexpr int kGhoulBeetleColumns = 28;
constexpr int kBeetleRow = 14;
constexpr float kBeetleSpeed = 1.25f;
constexpr float kBeetleParam = 90.0f;
constexpr int kZBeetle = 2;

/// How a boss answers a hit that leaves it health.
enum class Reaction { None, Flicker, ShortAttack, StopAndFlicker, LongAttack, Beetles };

/// The boss type of a level: its levels outside and in ghoul mode.
struct BossTypeRow {
    // A 0 fills the row up where a type has fewer levels.
    std::array<int, 3> levels;
    std::array<int, 2> ghoulLevels;
    Reaction reaction;
};
constexpr BossTypeRow kBossTypes[] = {
    {{20, 120, 220}, {10, 60}, Reaction::Flicker},      {{40, 140, 240}, {20, 70}, Reaction::ShortAttack},
    {{60, 160, 0}, {30, 80}, Reaction::StopAndFlicker}, {{80, 180, 0}, {40, 90}, Reaction::LongAttack},
    {{100, 200, 0}, {50, 100}, Reaction::Beetles},
};

// The same number can mean another type in ghoul mode: level 40 answers with ShortAttack outside
// it and with LongAttack in it.
[[nodiscard]] Reaction reactionOf(int level, bool ghoul) {
    for (const BossTypeRow& row : kBossTypes) {
        if (ghoul) {
            for (const int l : row.ghoulLevels)
                if (l == level) return row.reaction;
        } else {
            // Skipping the 0 entries keeps level 0, which bossOneHit() uses when there is no
            // interface, from matching a row.
            for (const int l : row.levels)
                if (l != 0 && l == level) return row.reaction;
        }
    }
    return Reaction::None;
}

// Outside ghoul mode the boss of these levels can be hit only from behind; bossOneHit() also gives
// it the larger body.
[[nodiscard]] bool armouredLevel(int level) { return level == 40 || level == 140 || level == 240; }

// A positive scale looks left and a negative one right, as the turn towards the hero in
// bossOneHit() shows.
[[nodiscard]] float facing(const engine::Node& boss) { return boss.getScaleX() < 0.0f ? -1.0f : 1.0f; }

// Keeps the size and sets only the sign, so a boss at scale -0.8 turned to side 1 ends at 0.8.
void face(engine::Node& boss, float side) { boss.setScaleX(side * std::fabs(boss.getScaleX())); }

/// The shot comes from the side the boss turns its back to.
[[nodiscard]] bool fromBehind(const engine::Node& shot, const engine::Node& boss) {
    // A shot at 90 degrees comes from the left, so it hits a boss that looks right in the back.
    // The angles are compared exactly; a shot at any other angle comes from neither side.
    return (shot.getRotation() == kShotRight && facing(boss) < 0.0f) ||
           (shot.getRotation() == kShotLeft && facing(boss) > 0.0f);
}

/// The pictures "Boss01_SpecialAttack_0001.png" onwards, from `first` to `last`, played once.
engine::FiniteTimeAction* attackFrames(int first, int last, float seconds) {
    auto& cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (int i = first; i <= last; ++i) {
        const std::string name = formatted("Boss01_SpecialAttack_%04d.png", i);
        // Pictures the cache lacks are left out, so a set with fewer of them still plays, only
        // shorter.
        if (cache.hasSpriteFrame(name)) frames.push_back(cache.getSpriteFrameByName(name));
    }
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, seconds);
    // Null when no picture was found; callers then leave out the animation but still start the
    // wait.
    if (animation == nullptr || animation->getFrames().empty()) return nullptr;
    return engine::Animate::create(animation);
}

/// The boss's answer to a hit that left it health; most end in the boss going on.
void react(gameEngine& level, engine::Sprite& boss, Reaction reaction) {
    const bool ghoul = level.ghoulTownEnabled;
    const auto attack = [&level, &boss](int last, float frameSeconds, float wait) {
        if (engine::FiniteTimeAction* frames = attackFrames(1, last, frameSeconds)) boss.runAction(frames);
        // The wait runs beside the pictures, not after them, so it alone decides when the boss
        // goes on, even where no picture was found. For ShortAttack the pictures last 15 x 1/15 =
        // 1 s, but the boss goes on after 0.9 s.
        boss.runAction(engine::Sequence::create(engine::DelayTime::create(wait), level.bossGoesOn()));
    };
    switch (reaction) {
        case Reaction::None:
            return;
        case Reaction::Flicker:
            level.flickerBoss(&boss);
            return;
        case Reaction::ShortAttack:
            attack(15, 1.0f / 15.0f, 0.9f);
            return;
        case Reaction::StopAndFlicker:
            // Has to come before the flicker, which would otherwise be stopped too, along with the
            // call that lets the boss go on. It also drops such calls still pending from earlier
            // hits.
            boss.stopAllActions();
            level.flickerBoss(&boss);
            return;
        case Reaction::LongAttack:
            if (!ghoul) {
                attack(11, 1.0f / 12.0f, 1.0f);
                return;
            }
            boss.setAnchorPoint({0.55f, 0.11f});
            if (engine::FiniteTimeAction* frames = attackFrames(1, 21, 1.0f / 12.0f)) boss.runAction(frames);
            // The sound comes 0.05 s in and the boss goes on at 0.05 + 1.65 = 1.7 s, just before
            // the 21 pictures end at 21/12 = 1.75 s.
            boss.runAction(engine::Sequence::create(
                engine::DelayTime::create(0.05f),
                engine::CallFunc::create([] { gameSupport::playEffect("Guardian_4_shoot"); }),
                engine::DelayTime::create(1.65f), level.bossGoesOn()));
            objectRecord(&boss).switchB = true;
            return;
        case Reaction::Beetles:
            level.sendStingBeetles();
            if (!ghoul) {
                level.flickerBoss(&boss);
                return;
            }
            gameSupport::playEffect("Guardian_5_shoot");
            attack(16, 1.0f / 15.0f, 1.12f);
            return;
    }
}

}  // namespace

float gameEngine::bossHealth() const {
    // The interface keeps the boss's health in every edition, also where it shows no bar.
    const gameGUI* gui = gameGUI::sharedInstance();
    return gui != nullptr ? gui->bossBarScale : 0.0f;
}

void gameEngine::shotHitsBoss(engine::Sprite* boss, engine::Sprite* shot) {
    if (boss == nullptr || shot == nullptr) return;
    // A shot that meets the boss is spent, whether the hit counts or not.
    shot->setVisible(false);
    gameGUI* gui = gameGUI::sharedInstance();
    // Without the interface there is no health to lower, so the shot disappears and nothing is
    // counted.
    if (gui == nullptr) return;
    if (edition == 2) {
        if (gui->levelNumber == kWizardLevel) {
            wizardHit(boss);
        } else {
            guardianHit(boss, shot);
        }
        return;
    }
    bossOneHit(boss, shot);
}

// Call this before comparing bossHealth() with the beaten limit, so that the comparison includes
// this hit.
void gameEngine::countBossHit() {
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->hitGuardian();
    Punkte(kHitPoints, true);
}

void gameEngine::wizardHit(engine::Sprite* wizard) {
    // Every shot that reaches the wizard counts, whichever way it faces.
    LevelObjectRecord& record = objectRecord(wizard);
    countBossHit();
    if (bossHealth() <= levelFacts::kBossBeaten) {
        gameSupport::playEffect("WizardDie");
        record.speed = 0.0f;
        record.param = kBeatenMark;
        // Speed and mark are set before this starts, so endGegnerHelp() finds them when it is
        // called 1.2 + 1.0 = 2.2 s later.
        wizard->runAction(engine::Sequence::create(engine::FadeOut::create(1.2f),
                                                   engine::DelayTime::create(1.0f), bossGoesOn()));
        return;
    }
    gameSupport::playEffect("ShootWizard");
    // Above half health the wizard keeps its speed while it flickers; from half down a hit in
    // state 0 stops it.
    if (bossHealth() <= kHalfHealth && record.state == 0) record.speed = 0.0f;
    flickerBoss(wizard);
}

void gameEngine::guardianHit(engine::Sprite* guardian, engine::Sprite* shot) {
    if (bossHealth() < levelFacts::kBossBeaten || !fromBehind(*shot, *guardian)) return;
    LevelObjectRecord& record = objectRecord(guardian);
    countBossHit();
    record.speed = 0.0f;
    if (bossHealth() <= levelFacts::kBossBeaten) {
        record.param = kBeatenMark;
        return;
    }
    gameSupport::playEffect("ShootGuardian");
    record.param += 1.0f;
    // The guardian now looks towards where the shot came from, so a second shot from the same side
    // does not count until it has turned again.
    face(*guardian, -facing(*guardian));
    flickerBoss(guardian);
}

void gameEngine::bossOneHit(engine::Sprite* boss, engine::Sprite* shot) {
    const gameGUI* gui = gameGUI::sharedInstance();
    const int level = gui != nullptr ? gui->levelNumber : 0;
    LevelObjectRecord& record = objectRecord(boss);
    const float t = tileUnit;
    const float x = boss->getPositionX();
    const float y = boss->getPositionY();
    // With a tile of 60 the larger body reaches from x - 40 to x + 50 and is 180 high from y + 5.
    // The smaller one is a 60 x 60 square around x that begins at y + 58.
    const engine::Rect body = ghoulTownEnabled || armouredLevel(level)
                                  ? engine::Rect{x - 2.0f * t / 3.0f, y + 5.0f, 1.5f * t, 3.0f * t}
                                  : engine::Rect{x - t / 2.0f, y + 58.0f, t, t};
    if (!body.intersectsRect(shotBox(*shot))) return;
    // aux is 0 while no attack cycle runs. During one, hits count again from 90 on, in ghoul mode
    // from 91.
    const bool open =
        record.aux == 0 || (ghoulTownEnabled ? record.aux > kOpenFrom : record.aux >= kOpenFrom);
    if (!open || bossHealth() < levelFacts::kBossBeaten) return;
    if (armouredLevel(level) && !ghoulTownEnabled && !fromBehind(*shot, *boss)) return;

    // A beaten boss leaves with 0. One with health left gets 1 further down, which shuts out
    // further hits until the counter has come up to kOpenFrom.
    record.aux = 0;
    countBossHit();
    record.speed = 0.0f;
    if (bossHealth() <= levelFacts::kBossBeaten) {
        record.param = kBeatenMark;
        return;
    }
    // The hit starts the boss's attack cycle.
    record.aux = 1;
    const char* sound = "ShootGuardian";
    if (ghoulTownEnabled && level == 20) sound = "ShootGuardian_2";
    if (ghoulTownEnabled && level == 30) sound = "ShootGuardian_3";
    if (ghoulTownEnabled && level == 40) sound = "ShootGuardian_4";
    gameSupport::playEffect(sound);
    record.param += 1.0f;
    // Without a hero the comparison uses 0, so a boss at a positive x looks left.
    const float heroX = heroSprite != nullptr ? heroSprite->getPositionX() : 0.0f;
    face(*boss, heroX < x ? 1.0f : -1.0f);
    react(*this, *boss, reactionOf(level, ghoulTownEnabled));
}

engine::FiniteTimeAction* gameEngine::bossGoesOn() {
    // CallFuncN passes the node that runs the action, so the same call serves whichever boss it is
    // started on. The level is captured by pointer and has to outlive the action.
    return engine::CallFuncN::create([this](engine::Node* boss) { endGegnerHelp(boss); });
}

void gameEngine::flickerBoss(engine::Sprite* boss) {
    // The four fades take 0.8 s and end on a FadeIn, so the boss is visible again when it goes on.
    boss->runAction(engine::Sequence::create(
        engine::FadeOut::create(kFlickerSeconds), engine::FadeIn::create(kFlickerSeconds),
        engine::FadeOut::create(kFlickerSeconds), engine::FadeIn::create(kFlickerSeconds), bossGoesOn()));
}

void gameEngine::sendStingBeetles() {
    const float mapX = tileMap != nullptr ? tileMap->getPositionX() : 0.0f;
    const float mapY = tileMap != nullptr ? tileMap->getPositionY() : 0.0f;
    for (const int column : kBeetleColumns) {
        // Tested anew for each column: with 3 alive the first beetle still comes and brings the
        // count to 4, and the second is left out.
        if (stingBeetleCount > kBeetleLimit) continue;
        engine::Sprite* beetle = gameSupport::pictureSprite("StingBeetle_0001.png");
        if (beetle == nullptr) continue;
        // Counted while it lives, whatever kills it.
        countBossBeetle(beetle);
        // In ghoul mode the columns become 297 + 28 = 325 and 285 + 28 = 313.
        const int at = column + (ghoulTownEnabled ? kGhoulBeetleColumns : 0);
        beetle->setAnchorPoint({0.5f, ghoulTownEnabled ? 0.15f : 0.32f});
        // The row counts up from the map's lower edge, unlike TileProbe's rows, which count down
        // from the top.
        beetle->setPosition(mapX + static_cast<float>(at) * tileUnit,
                            mapY + static_cast<float>(kBeetleRow) * tileUnit);
        LevelObjectRecord& record = objectRecord(beetle);
        record.kind = 7.0f;
        record.speed = kBeetleSpeed;
        record.param = kBeetleParam;
        addChild(beetle, kZBeetle);
        // Joins the enemies last, when its place and record are already filled in.
        enemies.append(beetle);
    }
}

void gameEngine::bossWithoutGround(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    const gameGUI* gui = gameGUI::sharedInstance();
    const int level = gui != nullptr ? gui->levelNumber : 0;
    const bool ownRule = edition == 2 ? level == kWizardLevel : level == endLevel;
    // In the common rule a param of -1 keeps the enemy at its height, so it only moves sideways.
    if (!ownRule) {
        // The common walk's rule: on over the edge, and down.
        enemy->setPosition(enemy->getPositionX() - record.speed,
                           enemy->getPositionY() - (record.param != -1.0f ? kFallStep : 0.0f));
        return;
    }
    // Under its own rule the boss does not fall: it moves level up to a counter of 50 and from 51
    // rises straight up, a whole tile in 20 frames.
    if (record.aux >= kClimbFrom) {
        enemy->setPositionY(enemy->getPositionY() + kClimbShare * tileUnit);
    } else {
        enemy->setPositionX(enemy->getPositionX() - record.speed);
    }
}
