#include "level/gameEngine.h"

#include "play/heroPhysics.h"

#include <engine/Sprite.h>

namespace {

constexpr float kSwingTurn = -80.0f;  // the counter's value where the swing turns about
constexpr float kSwingStart = 79.0f;  // and where it starts again
constexpr float kSwingEnd = 0.0f;     // the counter's value at either end of the path

/// How a swinger's path lies: along x or y, and the divisor of its step in tiles.
struct SwingRow {
    float kind;
    bool alongX;
    float divisor;
};
constexpr SwingRow kSwingers[] = {
    {10.0f, true, 1.0f},   // bird
    {11.0f, false, 2.0f},  // bumble bee
    {12.0f, true, 1.5f},   // fish
    {13.0f, false, 2.5f},  // jellyfish
};

const SwingRow* findSwinger(float kind) {
    for (const SwingRow& row : kSwingers) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

}  // namespace

void gameEngine::swingEnemy(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    const SwingRow* row = findSwinger(record.kind);
    if (row == nullptr) return;
    record.param -= 1.0f;
    if (record.param == kSwingTurn) {
        record.speed = -record.speed;
        record.param = kSwingStart;
    } else if (row->alongX && record.param == kSwingEnd) {
        // Those swinging sideways face the way they go back.
        enemy->setScaleX(-enemy->getScaleX());
    }
    const float step = record.speed * (record.param / (row->divisor * hero::tile(*this)));
    if (row->alongX) {
        enemy->setPositionX(enemy->getPositionX() + step);
    } else {
        enemy->setPositionY(enemy->getPositionY() + step);
    }
}
