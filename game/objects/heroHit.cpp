/*
 * Decides whether a hit on the hero counts and carries out its results. A chain of early returns
 * drops hits that must not count; then the interface takes a heart and reports how many are left,
 * which leads either to the game over or to a spell of invincibility with blinking. Ghoul mode
 * adds a slowdown, a pause in enemy contact and a full-screen flash.
 */
#include "level/gameEngine.h"

#include "app/gameSupport.h"
#include "hud/gameGUI.h"
#include "level/heroStates.h"
#include "level/levelFacts.h"

#include <engine/Actions.h>
#include <engine/Sprite.h>

#include <algorithm>

namespace {

using levelFacts::kBossBeaten;
constexpr int kBossLevelEvery = 10;
constexpr int kCannonImmuneFrames = 120;
constexpr float kGhoulHitSpeed = 1.5f;
constexpr int kGhoulHitPause = 29;  // frames in which touching enemies does nothing
constexpr int kInvincibleAfterHit = 59;
constexpr float kBlinkSeconds = 1.0f;
constexpr int kBlinks = 5;
constexpr float kFlashFadeSeconds = 0.15f;
constexpr int kZFlash = 5;

}  // namespace

void gameEngine::GetroffenFunc() {
    // The hearts live in the interface; without it there is nothing a hit could take.
    gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr) return;
    // A counted hit sets invincibleFrames to 59 below, so lasting contact takes no second heart
    // until the count is back at 0.
    if (inBubble || levelWon || invincibleFrames != 0) return;
    if (heroState == heroStates::kCannonball && runFrames < kCannonImmuneFrames) return;
    // In ghoul mode levels 10, 20, 30 and so on ignore hits while the boss bar's scale is under
    // kBossBeaten; a missing bar counts as 0.
    if (ghoulTownEnabled && gui->levelNumber % kBossLevelEvery == 0) {
        const float bar = gui->bossBarFill != nullptr ? gui->bossBarFill->getScaleX() : 0.0f;
        if (bar < kBossBeaten) return;
    }

    if (ghoulTownEnabled) {
        // Only ever lowers a speed: 4 becomes 1.5, while 1 stays 1.
        runSpeedRight = std::min(runSpeedRight, kGhoulHitSpeed);
        runSpeedLeft = std::min(runSpeedLeft, kGhoulHitSpeed);
        hitCooldownFrames = kGhoulHitPause;
    }

    const int hearts = gui->subHerz();
    // The game-over screen is up: the hit was not counted and the hero is already dead.
    if (hearts == gameGUI::kHitIgnored) return;
    if (hearts <= 0) {
        GameOver();
        return;
    }

    if (ghoulTownEnabled) showHitFlash();
    invincibleFrames = kInvincibleAfterHit;
    if (heroSprite != nullptr) heroSprite->runAction(engine::Blink::create(kBlinkSeconds, kBlinks));
    if (edition != 1 && edition != 2 && hatSprite != nullptr) {
        gameSupport::showPicture(
            hatSprite, hearts == heroStates::kHelmetPower ? "Pim_Helm_Standard.png" : "Pim_Hat_Standard.png");
    }
}

void gameEngine::showHitFlash() {
    engine::Sprite* flash = gameSupport::pictureSprite("hitEffectZombie.png");
    if (flash == nullptr) return;
    const engine::Size picture = flash->getContentSize();
    // Both sizes are divisors below. A picture 100 wide in a view 480 wide is stretched by 4.8.
    if (!(picture.width > 0.0f) || !(picture.height > 0.0f)) return;
    flash->setOpacity(0);
    flash->setPosition(visibleWidth / 2.0f, visibleHeight / 2.0f);
    flash->setScaleX(visibleWidth / picture.width);
    flash->setScaleY(visibleHeight / picture.height);
    addChild(flash, kZFlash);
    flash->runAction(engine::Sequence::create(engine::FadeIn::create(kFlashFadeSeconds),
                                              engine::FadeOut::create(kFlashFadeSeconds),
                                              engine::RemoveSelf::create()));
}
