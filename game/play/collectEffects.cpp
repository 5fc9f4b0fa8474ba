/*
 * Shows what the player gets for collecting and hitting things, and books the points. Punkte adds
 * points to the interface and may float a label over the hero; startCollectEffekt plays the
 * ghoul-mode icon show with rings, sounds and the clover pulse. AnimationCoinFunc drives sparkles,
 * smoke, splashes and explosions by rescheduling itself, with the sprite's record as its counter.
 * Each show cleans up after itself, so the last action of a node's sequence removes it, while
 * sprites kept in the enemy or effect lists must leave those first.
 */
#include "level/gameEngine.h"

#include "app/formatted.h"
#include "app/gameSupport.h"
#include "hud/gameGUI.h"
#include "level/objectKinds.h"
#include "play/heroPhysics.h"
#include "play/levelShows.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <string>

namespace {

using engine::Vec2;

// Points labels.
constexpr int kZLabel = 5;
constexpr float kLabelAboveHero = 85.0f;
constexpr int kSmallPoints = 5;  // medal counts: a blue label, no bonus
constexpr float kLabelBonus = 1.5f;
constexpr float kLabelSeconds = 1.1f;
constexpr engine::Color3B kSmallPointsColour{0, 100, 255};

// Collect icons (ghoul mode); d is the icon's pace in seconds.
constexpr int kZIcon = 10;
constexpr float kGemPace = 0.75f;
constexpr float kItemPace = 0.55f;
constexpr int kGemKind = 0;
constexpr int kShamrockKind = 1;
// Kinds from here on count as pots and share the longer gem show.
constexpr int kPotKind = 10;  // and above
constexpr float kPulseStep = 0.125f * 0.75f;
constexpr float kEaseRate = 2.0f;

// Effect frames.
constexpr float kEffectStep = 1.0f / 61.0f;
constexpr float kCoinSparkleKind = 0.0f;
constexpr float kExplosionMark = 2.0f;  // startY
constexpr float kEffectScale = 0.85f;
constexpr float kSparkleRiseUntil = 21.0f;
constexpr float kSparkleRise = 5.0f;
constexpr float kExplosionStep = 1.25f;
constexpr float kExplosionEnd = 34.0f;
constexpr float kEffectEnd = 32.0f;
constexpr int kEffectTag = 100;
constexpr int kEnemyEffectTag = 101;

[[nodiscard]] engine::FiniteTimeAction* eased(engine::ActionInterval* action) {
    return engine::EaseInOut::create(action, kEaseRate);
}

// The label shows the points as passed in, before the bonus that Punkte adds.
void showPointsLabel(gameEngine& s, int points) {
    if (s.tileMap == nullptr) return;
    engine::Label* label = engine::Label::createWithBMFont("Jump_GUI_font.fnt", formatted("%d", points));
    if (label == nullptr) return;
    label->setPosition(shows::heroOnMap(s) + Vec2{0.0f, kLabelAboveHero});
    s.tileMap->addChild(label, kZLabel);
    if (points > kSmallPoints) {
        label->setScale(0.65f);
        // Both sequences run side by side: the fade is over after 0.5 + 0.5 = 1 second, just
        // before the jump ends at 1.1 and the label is removed. In the blue variant the fade ends
        // last, after 3 seconds, so the removal sits there instead.
        label->runAction(engine::Spawn::create(
            engine::Sequence::create(engine::JumpBy::create(kLabelSeconds, {0.0f, 30.0f}, 40.0f, 1),
                                     shows::thenLoeschen(s)),
            engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeOut::create(0.5f))));
        return;
    }
    label->setColor(kSmallPointsColour);
    label->setScale(1.1f);
    label->runAction(engine::Spawn::create(
        engine::JumpBy::create(kLabelSeconds, {0.0f, 20.0f}, 25.0f, 1),
        engine::Sequence::create(engine::DelayTime::create(2.5f), engine::FadeOut::create(0.5f),
                                 shows::thenLoeschen(s))));
}

/// The collect icon of a kind: a sheet frame, or the gem's picture.
struct IconRow {
    int kind;
    const char* name;
};
constexpr IconRow kIcons[] = {
    {1, "pickup_shamrock_01a.png"},   {2, "pickup_extratime_01a.png"},  {3, "pickup_runfaster_01a.png"},
    {4, "pickup_jumphigher_01a.png"}, {5, "pickup_invincible_01a.png"}, {6, "pickup_life_01a.png"},
    {7, "pickup_magnet_01a.png"},     {8, "pickup_gravity_01a.png"},    {9, "pickup_key_01.png"},
};

engine::Sprite* collectIcon(int kind) {
    if (kind == kGemKind) return gameSupport::fileOrBlank("Gem.png");
    // The pot is the fallback for a kind that has no row in kIcons, which covers kPotKind and
    // above.
    const char* name = "pickup_potogold_01a.png";
    for (const IconRow& row : kIcons)
        if (row.kind == kind) name = row.name;
    engine::Sprite* icon = gameSupport::frameOrBlank(name);
    icon->setAnchorPoint({0.5f, 0.2f});
    return icon;
}

// Needs s.tileMap, which startCollectEffekt has checked. Each ring waits unseen at opacity 0, then
// grows while it flashes up and fades; the opacity steps add up to 0.05 + 0.25 + 0.25 = 0.55 d,
// the length of the growth. At d = 0.75 the rings start after 0.75 and about 0.94 seconds.
void collectRings(gameEngine& s, Vec2 at, float d) {
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* ring = gameSupport::fileOrBlank("EffectRing.png");
        ring->setPosition(at);
        ring->setOpacity(0);
        ring->setScale(1.7875f);
        s.tileMap->addChild(ring, kZIcon);
        ring->runAction(engine::Sequence::create(
            engine::DelayTime::create((1.0f + 0.25f * static_cast<float>(i)) * d),
            engine::Spawn::create(engine::ScaleTo::create(0.55f * d, 3.795f),
                                  engine::Sequence::create(engine::FadeTo::create(0.05f * d, 255),
                                                           engine::DelayTime::create(0.25f * d),
                                                           engine::FadeTo::create(0.25f * d, 0))),
            shows::thenLoeschen(s)));
    }
}

/// The clover overlay of the new heart count pulses over the hero and then follows it again.
void pulseShamrock(gameEngine& s) {
    const gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr || s.heroSprite == nullptr) return;
    engine::Sprite* overlay = nullptr;
    bool gameEngine::*follows = nullptr;
    if (gui->heroPower == 3) {
        overlay = s.shamrockSpriteB;
        follows = &gameEngine::shamrockBFollows;
    } else if (gui->heroPower == 2) {
        overlay = s.shamrockSpriteA;
        follows = &gameEngine::shamrockAFollows;
    }
    // With no overlay chosen, `follows` is still null and must not be used. Clover B is left alone
    // when it is already visible, so it doesn't pulse a second time.
    if (overlay == nullptr || (overlay == s.shamrockSpriteB && overlay->isVisible())) return;
    const Vec2 hero = s.heroSprite->getPosition();
    overlay->setPosition(hero.x - 1.0f, hero.y + 64.0f);
    overlay->setVisible(true);
    // Following is off during the pulse because steerClovers sets the scale of a following clover
    // on every call and would fight the ScaleTo actions. It also holds a clover that doesn't
    // follow at this same spot over the hero. After 4 * 0.2 = 0.8 seconds the callback hands the
    // clover back.
    s.*follows = false;
    overlay->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.3f), engine::ScaleTo::create(0.2f, 0.8f),
                                 engine::ScaleTo::create(0.2f, 1.3f), engine::ScaleTo::create(0.2f, 0.8f),
                                 engine::CallFunc::create([&s, follows] { s.*follows = true; })));
}

// The delay runs on the engine and not on the icon, so removing the icon can't cut the sound off.
// The text is kept as a bare pointer until then: pass a literal or something that lives as long.
void playLater(gameEngine& s, float delay, const char* sound) {
    s.runAction(
        engine::Sequence::create(engine::DelayTime::create(delay),
                                 engine::CallFunc::create([&s, sound] { hero::playEffect(s, sound); })));
}

// startY is used as a marker here, not as a position: the value 2 means an explosion, which runs
// to 34 instead of 32.
[[nodiscard]] bool finished(const LevelObjectRecord& r) {
    return r.param >= (r.startY == kExplosionMark ? kExplosionEnd : kEffectEnd);
}

// `param` is the running count and picks the picture. Except for splashes in ghoul mode, the
// picture changes only on whole counts divisible by 3, so a count of 9 shows number 3; counts in
// between keep the last one.
void showEffectFrame(const gameEngine& s, engine::Sprite& sprite, const LevelObjectRecord& r) {
    const int c = static_cast<int>(r.param);
    if (r.kind == enemyKinds::kAcidSplash) {
        if (!s.ghoulTownEnabled && c % 3 != 0) return;
        if (!s.ghoulTownEnabled && r.param <= 15.0f) {
            sprite.setSpriteFrame(formatted("AcidSplash_00%02d.png", c / 3));
        } else if (s.ghoulTownEnabled && r.param <= 18.0f) {
            // Counts 9 to 18 give pictures 1 to 10. AnimationCoinFunc lifts a count of 4 to 9,
            // which skips the lower numbers.
            sprite.setSpriteFrame(formatted("AcidSplash_00%02da.png", c - 8));
        } else {
            sprite.setOpacity(0);
        }
        return;
    }
    if (c % 3 != 0) return;
    if (r.kind != enemyKinds::kEffect) {
        sprite.setSpriteFrame(formatted("CoinEffect00%02d.png", c / 3));
        return;
    }
    sprite.setOpacity(255);
    if (r.startY == kExplosionMark) {
        sprite.setSpriteFrame(formatted("Zombie_Explosion_%02d.png", c / 3));
    } else if (s.edition == 1) {
        // Division by 5 stretches few pictures over the run: the counts up to 24 end at number 4.
        // After that the last picture stays until the effect ends.
        if (c <= 24) sprite.setSpriteFrame(formatted("SmokePoof00%02da.png", c / 5));
    } else if (s.edition != 2 || c <= 23) {
        sprite.setSpriteFrame(formatted("SmokePoof00%02d.png", c / 3));
    }
}

}  // namespace

void gameEngine::Punkte(int points, bool showLabel) {
    int added = points;
    if (!ghoulTownEnabled && showLabel) {
        showPointsLabel(*this, points);
        // The cast cuts the fraction: 7 points become 10, and 10 become 15. Points of 5 or less,
        // ghoul mode and calls without a label add the plain amount.
        if (points > kSmallPoints) added = static_cast<int>(static_cast<float>(points) * kLabelBonus);
    }
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->addPunkte(added);
}

void gameEngine::startCollectEffekt(int kind, Vec2 at) {
    if (!ghoulTownEnabled || tileMap == nullptr) return;
    const bool gemOrPot = kind == kGemKind || kind >= kPotKind;
    const float d = gemOrPot ? kGemPace : kItemPace;
    if (gemOrPot) {
        playLater(*this, 0.85f, "sfx_luckyWheelGiftBlink");
        playLater(*this, 0.85f + 0.45f, "sfx_luckyWheelGiftOut");
    }
    // A position of exactly (0, 0) means "at the hero", so that point of the map can't be used as
    // a place of its own.
    const bool atHero = at.x == 0.0f && at.y == 0.0f;
    const Vec2 hero = shows::heroOnMap(*this);
    const float lift = kind == kGemKind || kind == kPotKind ? 29.0f : 33.0f;
    const Vec2 anchor = atHero ? hero + Vec2{2.0f, 70.0f} : Vec2{at.x, at.y + lift};
    if (gemOrPot) collectRings(*this, anchor, d);

    engine::Sprite* icon = collectIcon(kind);
    // The clover overlay pulses in place of this icon. The hidden icon still runs its actions,
    // since they are what removes it.
    if (kind == kShamrockKind) icon->setVisible(false);
    icon->setPosition(atHero ? hero + Vec2{-1.0f, 44.0f} : at);
    tileMap->addChild(icon, kZIcon);
    if (gemOrPot) {
        // Sets the life of a gem or pot icon: the steps add up to 2.25 d, about 1.69 seconds, with
        // the pulses starting after 1.0 d, together with the first ring.
        icon->runAction(engine::Sequence::create(
            {eased(engine::ScaleTo::create(0.3f * d, 1.375f)), engine::DelayTime::create(0.4f * d),
             engine::DelayTime::create(0.3f * d), eased(engine::ScaleTo::create(kPulseStep, 1.5675f)),
             eased(engine::ScaleTo::create(kPulseStep, 1.375f)),
             eased(engine::ScaleTo::create(kPulseStep, 1.5675f)),
             eased(engine::ScaleTo::create(kPulseStep, 1.375f)), engine::DelayTime::create(0.4f * d),
             engine::ScaleTo::create(0.1f * d, 1.595f, 0.825f),
             engine::ScaleTo::create(0.1f * d, 0.44f, 2.475f), engine::FadeOut::create(0.15f * d),
             shows::thenLoeschen(*this)}));
    } else {
        if (kind == kShamrockKind) pulseShamrock(*this);
        // The spin starts at 2.05 d, exactly when the shrinking below does, and both end at 2.7 d,
        // so the icon has reached size 0 when it is removed.
        icon->runAction(engine::Sequence::create(engine::DelayTime::create(2.05f * d),
                                                 engine::RotateBy::create(0.65f * d, 700.0f),
                                                 shows::thenLoeschen(*this)));
    }
    engine::FiniteTimeAction* away =
        gemOrPot ? static_cast<engine::FiniteTimeAction*>(engine::MoveBy::create(0.65f * d, {0.0f, 480.0f}))
                 : engine::ScaleTo::create(0.65f * d, 0.0f);
    // Runs beside the sequence above. For gems and pots the flight up starts at 2.05 d and is cut
    // short when the icon goes at 2.25 d, so the full 480 units are not covered.
    icon->runAction(engine::Sequence::create(eased(engine::MoveBy::create(0.7f * d, {0.0f, 30.0f})),
                                             engine::DelayTime::create(1.35f * d), away));
}

void gameEngine::AnimationCoinFunc(engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (sprite == nullptr) return;
    LevelObjectRecord& r = objectRecord(sprite);
    if (r.kind != enemyKinds::kAcidSplash && r.startY != kExplosionMark) sprite->setScale(kEffectScale);
    // A count of 0 or less ends the chain without removing the sprite, so an effect has to start
    // with a positive count.
    if (r.param <= 0.0f) return;
    if (ghoulTownEnabled && r.param == 4.0f) r.param = 9.0f;
    if (r.param < kSparkleRiseUntil && r.kind == kCoinSparkleKind)
        sprite->setPositionY(sprite->getPositionY() + kSparkleRise);
    showEffectFrame(*this, *sprite, r);
    if (r.startY == kExplosionMark) {
        r.param += kExplosionStep;
    } else {
        // With a step of 2 and a start at 1 the count passes 32 on the 16th call, after roughly a
        // quarter of a second.
        r.param += edition == 1 || edition == 2 ? 2.0f : 1.0f;
    }
    // Reached or passed: an effect that starts off the usual count still ends.
    if (finished(r)) {
        // A state of 1 marks an effect that is also listed among the enemies. Its entry goes
        // first, while the sprite is surely still alive, and the return keeps a removed sprite
        // from being scheduled again.
        if (r.state == 1) enemies.remove(sprite);
        sprite->removeFromParentAndCleanup(true);
        return;
    }
    sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(kEffectStep),
        engine::CallFuncN::create([this](engine::Node* next) { AnimationCoinFunc(next); })));
}

void gameEngine::Loeschen(engine::Node* node) {
    if (node == nullptr) return;
    // The touch listener is left as it is: the boss fade switches it off and the arena back on.
    node->setVisible(false);
    node->removeFromParentAndCleanup(true);
}

void gameEngine::Loeschen2(engine::Node* node) {
    if (node == nullptr) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        // The tag tells which list holds the sprite. Taking it out before the node leaves its
        // parent matters, because that may free it and the list would keep a dead pointer.
        if (node->getTag() == kEffectTag) effects.remove(sprite);
        if (node->getTag() == kEnemyEffectTag) enemies.remove(sprite);
    }
    node->removeFromParentAndCleanup(true);
}
