#include "level/gameEngine.h"

#include <engine/Node.h>
#include <engine/Sprite.h>

#include <algorithm>
#include <array>

namespace {

constexpr std::int32_t kHeroDead = 7;

// The solid Items tiles, shared by the hero's collision and the level objects.
constexpr std::array kSolidDefault = {2,   3,   4,   5,  6,  20, 23, 24, 80,  81, 98, 99,  60,  45,  134,
                                      135, 152, 153, 26, 27, 57, 58, 37, 78,  21, 22, 39,  130, 127, 128,
                                      129, 149, 115, 75, 76, 61, 79, 42, 206, 73, 74, 133, 210};
// Edition 1 has no slopes among its solid tiles.
constexpr std::array kNotSolidInEdition1 = {130, 127, 128, 129, 115, 73};
// Ghoul mode adds its own walls and hazards.
constexpr std::array kSolidGhoulExtra = {204, 205, 239, 240, 241, 217, 218, 219, 125, 116};

template <std::size_t N>
[[nodiscard]] bool listed(const std::array<int, N>& list, int gid) {
    return std::find(list.begin(), list.end(), gid) != list.end();
}

}  // namespace

// Least bodies of services other parts of the level provide. enemydead already keeps the one
// rule the object pass relies on: a death ends the enemy walk after the current enemy.
void gameEngine::enemydead(engine::Vec2 position, int direction, int kind, float param) {
    (void)position;
    (void)direction;
    (void)kind;
    (void)param;
    enemyDeathStop = true;
}

void gameEngine::startCollectEffekt(int kind, engine::Vec2 position) {
    (void)kind;
    (void)position;
}

int gameEngine::gidCollision(int gid) const {
    if (ghoulTownEnabled) return listed(kSolidDefault, gid) || listed(kSolidGhoulExtra, gid) ? 1 : 0;
    if (edition == 1 && listed(kNotSolidInEdition1, gid)) return 0;
    return listed(kSolidDefault, gid) ? 1 : 0;
}

// Least body until the level end is built: the hero is marked dead once, nothing is shown.
void gameEngine::GameOver() {
    if (heroState == kHeroDead) return;
    heroState = kHeroDead;
}

void gameEngine::Loeschen(engine::Node* node) {
    if (node == nullptr) return;
    node->setVisible(false);
    node->removeFromParent();
}

// Least bodies until the toads are built: they sit where they were placed.
void gameEngine::toadWallContact(engine::Sprite* enemy) { (void)enemy; }

void gameEngine::toadLeap(engine::Sprite* enemy, int headGid, int centreGid) {
    (void)enemy;
    (void)headGid;
    (void)centreGid;
}

void gameEngine::toadSettle(engine::Sprite* enemy, bool groundUnderFoot) {
    (void)enemy;
    (void)groundUnderFoot;
}

// Least body until the spike beetle's run is built: it stays where it was placed.
void gameEngine::runAlongSurfaces(engine::Sprite* enemy) { (void)enemy; }

// Least body until the boss fight's ground rule is built: the boss holds its place there.
void gameEngine::bossWithoutGround(engine::Sprite* enemy) { (void)enemy; }
