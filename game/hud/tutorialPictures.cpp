#include "hud/gameGUI.h"

// Least bodies until the tutorial pictures are built: nothing shows, and the first tap ends the
// pending tutorial (onTouchesBegan).
void gameGUI::Tutorial1(float dt) { (void)dt; }

void gameGUI::Tutorial2(float dt) { (void)dt; }
