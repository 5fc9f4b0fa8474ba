// The four control buttons: the pressed picture shows while a control is held.
#include "hud/gameGUI.h"

#include "hud/hudSupport.h"

#include <engine/Sprite.h>

namespace {

/// Editions 1 and 2 swap the normal picture for the pressed one; edition 3 lays the overlay on.
bool swapsPictures(int edition) { return edition == 1 || edition == 2; }

}  // namespace

void gameGUI::rightButton(bool pressed) {
    hud::setVisible(rightButtonOverlay, pressed);
    if (swapsPictures(edition) && !moveButtonsHidden) hud::setVisible(rightButtonSprite, !pressed);
}

void gameGUI::leftButton(bool pressed) {
    hud::setVisible(leftButtonOverlay, pressed);
    if (swapsPictures(edition) && !moveButtonsHidden) hud::setVisible(leftButtonSprite, !pressed);
}

void gameGUI::jumpButton(bool pressed) {
    hud::setVisible(jumpButtonOverlay, pressed);
    if (swapsPictures(edition)) hud::setVisible(jumpButtonSprite, !pressed);
}

void gameGUI::shootButton(bool pressed) {
    hud::setVisible(throwButtonOverlay, pressed);
    if (edition != 2) return;
    hud::setVisible(throwButtonSprite, !pressed);
    if (pineCones > 0) return;
    hud::setVisible(throwButtonSprite, false);
    hud::setVisible(throwButtonOverlay, false);
}
