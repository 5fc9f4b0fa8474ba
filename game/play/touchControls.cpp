#include "level/gameEngine.h"

// Least bodies until the touch controls come.
void gameEngine::enableTapToContinue() {}
void gameEngine::touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)touches;
    (void)event;
}
void gameEngine::touchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)touches;
    (void)event;
}
void gameEngine::touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)touches;
    (void)event;
}
