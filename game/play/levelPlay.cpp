/*
 * Gives gameEngine's frame, camera, visibility, boost and touch calls bodies that leave the scene
 * unchanged.
 */
#include "level/gameEngine.h"

// Least bodies of the play calls the loading makes; the game loop replaces them.
void gameEngine::update(float dt) { (void)dt; }
void gameEngine::AnimationFkt(float dt) { (void)dt; }
void gameEngine::Camera() {}
void gameEngine::checkVisibility() {}
// The three boost calls answer 1 without looking at the scene, so a caller testing the result
// takes the same branch each time.
int gameEngine::activateBoostA() { return 1; }
int gameEngine::activateBoostB() { return 1; }
int gameEngine::activateBoostC() { return 1; }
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
