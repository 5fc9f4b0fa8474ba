/*
 * Finds what the hero touches each frame and applies its effect. checkCoins builds a PickupPass,
 * tests the goal gem, then walks the gathered items through visit, which runs the timed tiles,
 * lets magnet or gravity act, and passes the item to the touch test of its kind. The Take that
 * comes back decides whether the walk goes on. Scores and counts go to the interface when there is
 * one, power-ups to the frame timers of the engine, and the visible part to the pickups functions.
 * Coins, pots and ordinary cones get another kind once taken, so they cannot count twice while
 * they fade.
 */
#include "level/gameEngine.h"

#include "hud/gameGUI.h"
#include "level/LevelObjectRecord.h"
#include "level/levelFacts.h"
#include "level/objectKinds.h"
#include "objects/gamePlatform.h"
#include "play/heroPhysics.h"
#include "play/levelShows.h"
#include "play/pickupShows.h"

#include <engine/Actions.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using engine::Rect;
using engine::Vec2;

// Kinds of the items list.
constexpr float kPotKind = 4.0f;
constexpr float kItemKind = 7.0f;
// Written over the kind of a taken object. visit has no branch for these, which is what makes a
// pickup count once.
constexpr float kTakenCoinKind = 12.0f;
constexpr float kTakenConeKind = 13.0f;
constexpr float kTakenPotKind = 14.0f;

// Values of a coin's or cone's state. Timed tiles use the same field as a countdown and a pot
// passes it to addGoldTopf, so these names hold only for objects that pull handles.
constexpr int kMedalBirdState = 3;
constexpr int kPulledState = 1;
constexpr int kFallingState = 2;
constexpr int kMedals = 5;

// Timed blocks: a 500-frame cycle, solid from 200 down, the glow fading at the ends.
constexpr int kBlockCycle = 500;
// The state counts 500 .. 1: the cell is open for 300 frames (500 .. 201) and solid for 200 (200
// .. 1).
constexpr int kBlockSolidFrom = 200;
constexpr int kGlowFadeOutBelow = 50;
constexpr int kGlowFadeInFrom = 150;
// Glow change per frame. From 200 down to 150 are 51 frames, and 51 * 5 = 255 brings it exactly to
// full.
constexpr int kGlowStep = 5;
constexpr int kGlowTag = 105;
constexpr std::uint32_t kTimedBlockGid = 126;
constexpr std::uint32_t kFadingTileGid = 125;

constexpr float kSpin = 3.5f;  // degrees per frame
constexpr int kSpinChildTag = 56;

// Magnet: pulls within 150 units, 8.2 units a frame.
constexpr float kMagnetReach = 150.0f;
constexpr float kMagnetStep = 8.2f;

constexpr int kConePoints = 300;
constexpr int kCoinPoints = 200;
constexpr int kItemPoints = 1000;
constexpr int kPotPoints = 1000;
constexpr int kConeTakeOpacity = 199;  // a cone counts above this
using levelFacts::kWizardLevel;
constexpr int kPotCollectEffect = 10;
constexpr float kGoalGemFade = 5.0f;

// Power-up timers in frames; a pickup never shortens one that holds this much or more.
constexpr std::int32_t kLongTimer = 1000;
constexpr std::int32_t kItemTimer = 600;
constexpr std::int32_t kMagnetTimer = 420;
constexpr int kExtraTime = 50;

enum class ItemEffect { Heart, Time, RunFaster, JumpHigher, Invincible, Life, Magnet, Gravity, Key };

/// An item pickup by `variant`: its effect and its sound; the collect effect is the variant.
struct ItemRow {
    int variant;
    ItemEffect effect;
    // Null when the pass itself plays no sound for the item.
    const char* sound;
};
constexpr ItemRow kItemRows[] = {
    {1, ItemEffect::Heart, nullptr},
    {2, ItemEffect::Time, "CollectItem4"},
    {3, ItemEffect::RunFaster, "CollectItem3"},
    {4, ItemEffect::JumpHigher, "CollectItem2"},
    {5, ItemEffect::Invincible, "CollectItem1"},
    {6, ItemEffect::Life, "LifeItemCollect"},
    {7, ItemEffect::Magnet, "MagnetItemCollect"},
    {8, ItemEffect::Gravity, "GravityItemCollect"},
    {9, ItemEffect::Key, "CollectItem1"},
};

// Null for an unlisted variant; pickup then skips effect and sound but still scores and removes
// the item.
const ItemRow* findItem(int variant) {
    for (const ItemRow& row : kItemRows)
        if (row.variant == variant) return &row;
    return nullptr;
}

/// What the touch test of one object did to the walk.
enum class Take {
    None,    ///< nothing taken
    One,     ///< taken: the walk ends unless the magnet runs
    Always,  ///< taken: the walk ends in any case
    Stays,   ///< something happened, and the walk goes on
};

[[nodiscard]] Rect centredBox(Vec2 centre, float width, float height) {
    return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

/// A timer a pickup raises: a long one (a boost, a bought item) is kept.
void raiseTimer(std::int32_t& frames, std::int32_t value) {
    // Sets, does not add: 250 frames left become 600, while 1000 or more stay untouched.
    if (frames < kLongTimer) frames = value;
}

void setTile(engine::TMXLayer* layer, float column, float row, std::uint32_t gid) {
    if (layer == nullptr) return;
    const Vec2 cell{column, row};
    // Timed blocks ask for their tile on each frame, so the layer is written only when the cell
    // really changes.
    if (layer->getTileGIDAt(cell) != gid) layer->setTileGID(gid, cell);
}

/// One frame of the pickup pass.
class PickupPass {
public:
    // Takes the hero's place, the tile size and the map origin once for the frame. The hero sprite
    // must exist. With a tile of 32 the hero box is 32 wide and 48 high, starting 4 above the
    // hero's position.
    PickupPass(gameEngine& scene, gameGUI* gui)
        : m_s(scene),
          m_gui(gui),
          m_t(hero::tile(scene)),
          m_mapAt(hero::mapOrigin(scene)),
          m_hero(scene.heroSprite->getPosition()),
          m_heroBox{m_hero.x - 0.5f * m_t, m_hero.y + 4.0f, m_t, 1.5f * m_t} {}

    void goalGem();
    /// false when the walk ends for this frame.
    bool visit(engine::Sprite& item);

private:
    [[nodiscard]] bool daily() const { return m_s.mergedDailyLevel; }
    // Items are placed on the map and the hero on the scene; adding the map origin makes the two
    // comparable.
    [[nodiscard]] Vec2 onScene(const engine::Node& node) const { return node.getPosition() + m_mapAt; }
    [[nodiscard]] bool touches(const Rect& box) const { return m_heroBox.intersectsRect(box); }
    [[nodiscard]] bool touchesContent(const engine::Sprite& item, float share) const {
        const engine::Size size = item.getContentSize();
        return touches(centredBox(onScene(item), size.width * share, size.height * share));
    }
    // With the magnet running several objects can arrive in the same frame, so a plain pickup does
    // not stop the walk then.
    [[nodiscard]] bool walkEnds(Take take) const {
        return take == Take::Always || (take == Take::One && m_s.magnetFrames == 0);
    }

    void spin(engine::Sprite& item) const;
    void timedBlock(engine::Sprite& item, LevelObjectRecord& r) const;
    void fadingTile(engine::Sprite& item, LevelObjectRecord& r) const;
    void pull(engine::Sprite& item, LevelObjectRecord& r) const;
    Take cone(engine::Sprite& item, LevelObjectRecord& r);
    Take pickup(engine::Sprite& item, const LevelObjectRecord& r);
    void applyItem(const ItemRow& row);
    Take pot(engine::Sprite& item, LevelObjectRecord& r);
    Take coin(engine::Sprite& item, LevelObjectRecord& r);
    void medalBird(const LevelObjectRecord& r);

    // Members are set in this order, and m_heroBox is worked out from m_hero and m_t, so it has to
    // stay below them.
    gameEngine& m_s;
    gameGUI* m_gui;
    float m_t;
    Vec2 m_mapAt;
    Vec2 m_hero;
    Rect m_heroBox;
};

void PickupPass::goalGem() {
    if (m_s.edition != 2 || m_s.goalGem == nullptr || m_s.levelWon) return;
    if (!touches(centredBox(onScene(*m_s.goalGem), m_t, m_t))) return;
    m_s.goalGem->setVisible(false);
    if (m_s.goalGemShine != nullptr) m_s.goalGemShine->setVisible(false);
    // Set before WonEnd; the test at the top then keeps later frames from winning again.
    m_s.levelWon = true;
    m_s.WonEnd();
    m_s.heroSprite->runAction(engine::FadeOut::create(kGoalGemFade));
}

// The order matters: timed tiles come before the visibility test because their clocks run while
// hidden, and pull comes before the touch tests so that an object is tested where the magnet has
// just put it.
bool PickupPass::visit(engine::Sprite& item) {
    LevelObjectRecord& r = objectRecord(&item);
    if (m_s.ghoulTownEnabled && r.switchA) spin(item);
    if (r.kind == itemKinds::kTile && r.param == itemKinds::kTimedBlockParam) {
        timedBlock(item, r);
        return true;
    }
    if (r.kind == itemKinds::kTile && r.param == itemKinds::kFadingTileParam) {
        fadingTile(item, r);
        return true;
    }
    if (!item.isVisible() || item.getOpacity() == 0) return true;
    if (r.kind == itemKinds::kCoin || r.kind == itemKinds::kPineCone || r.kind == itemKinds::kRiderCoin)
        pull(item, r);
    Take take = Take::None;
    if (r.kind == itemKinds::kPineCone) {
        take = cone(item, r);
    } else if (r.kind == kItemKind) {
        take = pickup(item, r);
    } else if (r.kind == kPotKind) {
        take = pot(item, r);
    } else if (r.kind == itemKinds::kCoin || r.kind == itemKinds::kRiderCoin) {
        take = coin(item, r);
    }
    return !walkEnds(take);
}

void PickupPass::spin(engine::Sprite& item) const {
    item.setRotation(item.getRotation() + kSpin);
    // Turns the child back by the same angle, so it keeps its direction on screen while its parent
    // spins.
    if (engine::Node* child = item.getChildByTag(kSpinChildTag))
        child->setRotation(child->getRotation() - kSpin);
}

void PickupPass::timedBlock(engine::Sprite& item, LevelObjectRecord& r) const {
    const int was = r.state;
    // A state of 0 or 1 starts a new cycle at 500.
    r.state = was < 2 ? kBlockCycle : was - 1;
    engine::Node* glow = item.getChildByTag(kGlowTag);
    if (r.state > kBlockSolidFrom) {
        // Gid 0 is an empty cell, so the block is gone from the layer for this part of the cycle.
        setTile(m_s.itemsLayer, r.startX, r.startY, 0);
        if (glow != nullptr) glow->setOpacity(0);
        return;
    }
    setTile(m_s.itemsLayer, r.startX, r.startY, kTimedBlockGid);
    if (glow == nullptr) return;
    int opacity = 255;
    // Fades out over 50 .. 1: fifty steps of 5 take 255 down to 5, and the restart at 500 sets it
    // to 0.
    if (r.state <= kGlowFadeOutBelow) {
        opacity = glow->getOpacity() - kGlowStep;
    } else if (r.state >= kGlowFadeInFrom) {
        opacity = glow->getOpacity() + kGlowStep;
    }
    // Clamped before the cast, since a value below 0 or above 255 would wrap round in eight bits.
    glow->setOpacity(static_cast<std::uint8_t>(std::clamp(opacity, 0, 255)));
}

// Below 2 the tile is at rest and kept opaque. Above that the state counts down one per frame, and
// the step from 2 to 1 restores a faded tile: opacity 255 and its gid back in the layer.
void PickupPass::fadingTile(engine::Sprite& item, LevelObjectRecord& r) const {
    if (r.state < 2) {
        item.setOpacity(255);
        return;
    }
    const int was = r.state;
    r.state = was - 1;
    if (was == 2 && item.getOpacity() != 255) {
        item.setOpacity(255);
        setTile(m_s.itemsLayer, r.startX, r.startY, kFadingTileGid);
    }
}

void PickupPass::pull(engine::Sprite& item, LevelObjectRecord& r) const {
    // The pulled state outlasts the magnet, so a marked object still comes once the hero is near.
    // Objects out of reach are marked too. Medal birds are left out.
    if ((m_s.magnetFrames != 0 || r.state == kPulledState) && r.state != kMedalBirdState) {
        r.state = kPulledState;
        // Aims one tile above the hero's position, not at the position itself.
        const Vec2 towards = Vec2{m_hero.x, m_hero.y + m_t} - onScene(item);
        const float distance = std::hypot(towards.x, towards.y);
        if (distance >= kMagnetReach) return;
        // An idle bob or sway still running would go on moving the object against the pull.
        item.stopAllActions();
        // Within one step the object lands on the hero; at distance 0 there is no direction.
        const float share = distance > kMagnetStep ? kMagnetStep / distance : 1.0f;
        // At distance 100 the share is 8.2 / 100 = 0.082, which leaves 91.8 for the next frame.
        item.setPosition(item.getPosition() + towards * share);
        return;
    }
    if (m_s.gravityFrames != 0 && r.state == 0) {
        item.stopAllActions();
        // Whole-number division: draw(50) / 25 is 0 or 1, so startX becomes -0.5 or 0.5. The
        // object's old start values are lost here.
        r.startX = static_cast<float>(shows::draw(50) / 25) - 0.5f;
        r.startY = 0.0f;
        // Leaving state 0 keeps the next frame from adding the same object to effects again.
        r.state = kFallingState;
        m_s.effects.append(&item);
    }
}

Take PickupPass::cone(engine::Sprite& item, LevelObjectRecord& r) {
    if (item.getOpacity() <= kConeTakeOpacity || !touchesContent(item, 1.0f)) return Take::None;
    // A cone coming back in the boss fight counts once it is whole again, not on each frame of
    // its fade-in.
    if (m_s.bossTransition && item.getOpacity() != 255) return Take::None;
    m_s.lastCollectedTag = item.getTag();
    if (m_gui != nullptr) {
        m_gui->addPunkte(kConePoints);
        const int lastLevel = m_s.edition == 2 ? kWizardLevel : m_s.endLevel;
        // In the boss fight of the last level a hero who already has one cone gets no second. The
        // points, the show and the end of the walk are the same as for any cone.
        const bool held = m_s.bossTransition && m_gui->pineCones == 1 && m_gui->levelNumber == lastLevel;
        if (!held) {
            m_gui->addZapfen();
            if (daily()) ++m_s.missionCollectedPines;
        }
    }
    // In the boss fight the kind stays as it is, so the same cone can be taken again after it
    // returns.
    if (m_s.bossTransition) {
        pickups::showConeReturns(m_s, item);
    } else {
        r.kind = kTakenConeKind;
        pickups::showConeTaken(m_s, item);
    }
    return Take::One;
}

Take PickupPass::pickup(engine::Sprite& item, const LevelObjectRecord& r) {
    if (!touches(centredBox(onScene(item), m_t, m_t))) return Take::None;
    if (m_gui != nullptr) m_gui->addItem();
    const ItemRow* row = findItem(r.variant);
    if (row != nullptr) {
        applyItem(*row);
        m_s.startCollectEffekt(row->variant, item.getPosition());
    }
    m_s.Punkte(kItemPoints, true);
    item.setVisible(false);
    item.setOpacity(0);
    // Comes last because removal can free the sprite: the effect above still needs its position,
    // and nothing may use item or r afterwards.
    item.removeFromParentAndCleanup(true);
    return Take::One;
}

void PickupPass::applyItem(const ItemRow& row) {
    const char* sound = row.sound;
    switch (row.effect) {
        case ItemEffect::Heart:
            if (m_gui != nullptr) m_gui->addHerz();
            if (daily()) ++m_s.missionCollectedKlee;
            // Done after addHerz, so the hat is chosen from the power as it stands once the heart
            // is counted.
            if (m_s.edition != 1 && m_s.edition != 2 && m_s.hatSprite != nullptr && m_gui != nullptr) {
                m_s.hatSprite->setSpriteFrame(m_gui->heroPower == 4 ? "Pim_Helm_Standard.png"
                                                                    : "Pim_Hat_Standard.png");
            }
            break;
        case ItemEffect::Time:
            if (m_gui != nullptr) m_gui->addTime(kExtraTime);
            break;
        case ItemEffect::RunFaster:
            raiseTimer(m_s.runFasterFrames, kItemTimer);
            break;
        case ItemEffect::JumpHigher:
            raiseTimer(m_s.jumpHigherFrames, kItemTimer);
            break;
        case ItemEffect::Invincible:
            // The item never cuts short a longer invincibility, such as a boost's.
            m_s.invincibleFrames = std::max(m_s.invincibleFrames, kItemTimer);
            break;
        case ItemEffect::Life:
            if (m_gui != nullptr) m_gui->addLife();
            break;
        case ItemEffect::Magnet:
            raiseTimer(m_s.magnetFrames, kMagnetTimer);
            break;
        case ItemEffect::Gravity:
            // Set outright, without raiseTimer's protection of long timers.
            m_s.gravityFrames = kItemTimer;
            break;
        case ItemEffect::Key:
            // In ghoul town the key has its own sound, and none in edition 3; elsewhere the row's
            // sound is kept.
            if (m_s.ghoulTownEnabled) sound = m_s.edition == 3 ? nullptr : "CollectItemKey";
            break;
    }
    if (sound != nullptr) hero::playEffect(m_s, sound);
}

Take PickupPass::pot(engine::Sprite& item, LevelObjectRecord& r) {
    if (!touchesContent(item, 1.0f)) return Take::None;
    m_s.lastCollectedTag = item.getTag();
    m_s.Punkte(kPotPoints, true);
    if (m_gui != nullptr) m_gui->addGoldTopf(r.state);
    if (daily()) ++m_s.missionCollectedPots;
    m_s.startCollectEffekt(kPotCollectEffect, item.getPosition());
    r.kind = kTakenPotKind;
    pickups::showPotTaken(m_s, item);
    // Ends the walk even while the magnet runs, unlike coins, cones and items.
    return Take::Always;
}

Take PickupPass::coin(engine::Sprite& item, LevelObjectRecord& r) {
    if (m_s.ghoulTownEnabled && r.switchC) {
        // Plain sprites fail the cast and are passed over; only real platforms are updated, and
        // that happens before the touch test.
        if (auto* rider = dynamic_cast<gamePlatform*>(&item)) {
            const bool both = r.kind == itemKinds::kRiderCoin;
            rider->updatePlatform(both, both);
        }
    }
    const bool bird = r.state == kMedalBirdState;
    // A rotation of exactly 1.0 marks a bird that may be taken, so code that turns a bird also
    // switches its pickup on or off.
    if (bird && item.getRotation() != 1.0f) return Take::None;
    // A coin with switchA set is tested at half size: content of 32 by 32 gives a box of 16 by 16
    // about the same centre.
    if (!touchesContent(item, r.switchA ? 0.5f : 1.0f)) return Take::None;
    if (m_s.ghoulTownEnabled && r.switchA) {
        // A spinning ghoul coin hurts and stays.
        m_s.GetroffenFunc();
        return Take::Stays;
    }
    m_s.lastCollectedTag = item.getTag();
    r.kind = kTakenCoinKind;
    if (m_gui != nullptr) m_gui->addPunkte(kCoinPoints);
    if (bird) {
        // Runs before medalCount goes up, so medalBird sees the number of medals held until now.
        medalBird(r);
    } else if (m_gui != nullptr) {
        if (r.switchB) {
            m_gui->addCoinSilver(onScene(item));
        } else {
            m_gui->addCoin(onScene(item));
        }
        if (daily()) ++m_s.missionCollectedCoins;
    }
    pickups::showCoinTaken(m_s, item, bird, r.switchB);
    // Birds beyond the fifth still score and show but give no medal. The count is raised first, so
    // Punkte gets 1 .. 5 and the reward starts exactly once, on reaching 5.
    if (bird && m_s.medalCount < kMedals) {
        ++m_s.medalCount;
        if (m_gui != nullptr) m_gui->addMedal(r.aux);
        m_s.Punkte(m_s.medalCount, true);
        if (m_s.medalCount == kMedals) pickups::rewardFifthMedal(m_s, m_s.ghoulTownEnabled && r.switchB);
    }
    return Take::One;
}

void PickupPass::medalBird(const LevelObjectRecord& r) {
    // A ghoul bird with switchB gives a pine cone in place of a coin and plays no sound here.
    if (m_s.ghoulTownEnabled && r.switchB) {
        if (m_gui != nullptr) m_gui->addZapfen();
        if (daily()) ++m_s.missionCollectedPines;
        return;
    }
    if (!m_s.ghoulTownEnabled) {
        hero::playEffect(m_s, "BirdCollect");
    } else if (m_s.medalCount < 4) {
        hero::playEffect(m_s, "BirdCollect_" + std::to_string(m_s.medalCount + 1));
    } else {
        hero::playEffect(m_s, "MiniGameWon");
    }
    if (m_gui != nullptr) m_gui->addCoinOldFkt();
    if (daily()) ++m_s.missionCollectedCoins;
}

}  // namespace

void gameEngine::checkCoins() {
    // PickupPass reads the hero sprite without a test, so this guard has to come first.
    if (heroSprite == nullptr || tileMap == nullptr) return;
    PickupPass pass(*this, gameGUI::sharedInstance());
    pass.goalGem();
    // A hidden item takes no part, unless it is one whose clock the pass runs.
    std::vector<engine::Node*> shown = takeGathered();
    itemsIndex.gatherShown(shown);
    walkGathered(items, itemsIndex, shown, [&](engine::Sprite* item) { return pass.visit(*item); });
    // The list was borrowed from the engine; handing it back keeps its memory for the next frame's
    // pass.
    giveBackGathered(std::move(shown));
}

// Gives a node its endless idle motion. Cones and pots sway as well as bob; a node without a
// record gets kind -1 and only bobs.
void gameEngine::effektBockerl(engine::Node* node) {
    if (node == nullptr) return;
    const LevelObjectRecord* r = findObjectRecord(node);
    const float kind = r != nullptr ? r->kind : -1.0f;
    if (kind == itemKinds::kPineCone || kind == kPotKind) {
        const float sway = kind == kPotKind && ghoulTownEnabled ? 17.0f : 25.0f;
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::RotateBy::create(1.2f, -sway), engine::RotateBy::create(1.2f, sway))));
    }
    // The moves are relative and sum to zero (3 - 3 + 2 - 2), so the node returns to its height
    // every 2.4 s and does not drift. The sway also takes 2.4 s, which keeps the two in step.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.6f, {0.0f, 3.0f}), engine::MoveBy::create(0.6f, {0.0f, -3.0f}),
        engine::MoveBy::create(0.6f, {0.0f, 2.0f}), engine::MoveBy::create(0.6f, {0.0f, -2.0f}))));
}
