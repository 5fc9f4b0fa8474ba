#include "hud/gameGUI.h"

// Least bodies until the in-level boost buttons are built: the buttons show and pulse, and a
// press does nothing yet.
void gameGUI::createQuickButton() {}

void gameGUI::pushBoostA(engine::Ref* sender) { (void)sender; }

void gameGUI::pushBoostB(engine::Ref* sender) { (void)sender; }

void gameGUI::pushBoostC(engine::Ref* sender) { (void)sender; }

void gameGUI::pushBoostD(engine::Ref* sender) { (void)sender; }

void gameGUI::BoostButtonEffect(engine::MenuItem* item) { (void)item; }
