#include "hud/gameGUI.h"

#include "app/formatted.h"
#include "hud/hudSupport.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/Sprite.h>

namespace {

constexpr float kGemCounterIn = 0.75f;
constexpr float kGemCounterOut = 0.5f;

}  // namespace

void gameGUI::Update() {
    // The gem counter shows only while it matters: on boards, paused, or while a gem comes in.
    if (gemLabel != nullptr) {
        gemLabel->setVisible(gemLabel->getOpacity() > 0);
        hud::setVisible(gemIcon, gemLabel->isVisible());
        if (!gameOverShown) {
            const bool wanted =
                busyFlag || levelWonFlag || hundredCoinsReached || restartMenuShown || boostOfferShown;
            if (wanted && gemLabel->getOpacity() == 0) {
                for (engine::Node* node :
                     {static_cast<engine::Node*>(gemLabel), static_cast<engine::Node*>(gemIcon)}) {
                    if (node == nullptr) continue;
                    node->setOpacity(1);
                    node->runAction(engine::FadeTo::create(kGemCounterIn, 255));
                }
            } else if (!wanted && gemLabel->getOpacity() == 255) {
                for (engine::Node* node :
                     {static_cast<engine::Node*>(gemLabel), static_cast<engine::Node*>(gemIcon)}) {
                    if (node == nullptr) continue;
                    node->setOpacity(254);
                    node->runAction(engine::FadeTo::create(kGemCounterOut, 0));
                }
            }
        }
    }
    if (!ghoulTownLook && (busyFlag || levelWonFlag)) return;
    // The clock bonus is paid out one second per frame.
    if (timeBonusLeft != 0) {
        --timeBonusLeft;
        ++timeLeft;
        hud::setText(timeLabel, formatted("%03d", timeLeft));
    }
    if (!speedLevelFlag && score > shownScore) {
        shownScore = score;
        hud::setText(scoreLabel, formatted("%08d", shownScore));
    }
}

// Least bodies until the interface's tick and the letter row's placing are built: the icons
// stand still and the clock does not count down.
void gameGUI::animationTick(float dt) { (void)dt; }

void gameGUI::UpdateLetters() {}
