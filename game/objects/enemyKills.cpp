/*
 * Turns a hit on an enemy into new state on its object record, and books points, mission counts
 * and boss beetles. A squashed beetle or withdrawn snail gets a start value in record.kind that
 * knockOutTimeline or shellTimeline then counts up. Since kind is overwritten here, killByTouch
 * reads it first and passes the old value on.
 */
#include "level/gameEngine.h"

#include "hud/gameGUI.h"
#include "app/gameSupport.h"
#include "level/objectKinds.h"

#include <engine/Sprite.h>

#include <algorithm>

namespace {

// knockOutTimeline adds 1 per call and drops the pickup at exactly 100, so 30 lasts 70 calls. The
// value must be whole and below 100.
constexpr float kSquashed = 30.0f;  // lies still, then turns into a pickup
using enemyKinds::kDead;
using enemyKinds::kShell;
// Must be even: shellTimeline advances by 2 per call and compares odd values, so 1040 is seen as
// 1041.
constexpr float kShellOnSlope = 1040.0f;  // tucked in already: the shell starts further on
using enemyKinds::kBeetle;
using enemyKinds::kRedSnail;
using enemyKinds::kRedSnailColour;
using enemyKinds::kStingBeetle;
constexpr int kKillPoints = 100;

}  // namespace

void gameEngine::squashBeetle(engine::Sprite* beetle) {
    LevelObjectRecord& record = objectRecord(beetle);
    if (ghoulTownEnabled) {
        record.kind = kDead;
        return;
    }
    record.kind = kSquashed;
    gameSupport::showPicture(beetle, "Beetle_0009.png");
}

void gameEngine::withdrawIntoShell(engine::Sprite* snail) {
    LevelObjectRecord& record = objectRecord(snail);
    if (record.state == 1) {
        // Sliding tucked in on a slope: its picture is in the shell already.
        record.kind = kShellOnSlope;
        return;
    }
    // Read before kind becomes kShell; afterwards record.param tells the colours apart.
    const bool red = record.kind == kRedSnail;
    const char* frame = nullptr;
    if (edition == 1) {
        frame = red ? "Snail_red_IntoShell_0006.png" : "Snail_blue_IntoShell_0006.png";
    } else if (ghoulTownEnabled) {
        frame = red ? "Snail_red_IntoShell_0002.png" : "Snail_blue_IntoShell_0002.png";
    } else {
        frame = red ? "Snail_red_IntoShell_0001.png" : "Snail_blue_IntoShell_0001.png";
    }
    gameSupport::showPicture(snail, frame);
    record.kind = kShell;
    if (ghoulTownEnabled) snail->setOpacity(255);
}

// Only the head can be touched, so the shared tag is what brings the other parts down.
void gameEngine::goblinFallsOut(int tag) {
    enemies.forEach([&](engine::Sprite* part) {
        if (part->getTag() != tag) return;
        objectRecord(part).kind = kDead;
        if (ghoulTownEnabled) part->setOpacity(0);
    });
}

void gameEngine::scoreKill() {
    Punkte(kKillPoints, true);
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->kills += 1;
}

// A snail counts when its shell is hit, not when it withdraws. Kinds without a counter still reset
// cleanNoKill.
void gameEngine::countMissionKill(int kind, float param) {
    if (!mergedDailyLevel) return;
    if (kind >= static_cast<int>(kShell)) {
        ++(param == kRedSnailColour ? missionKilledRedSnail : missionKilledBlueSnail);
    } else if (kind == kBeetle) {
        ++missionKilledBeetle;
    } else if (kind == kStingBeetle) {
        ++missionKilledStachel;
    }
    cleanNoKill = 0;
}

// Null and repeated beetles are ignored, which keeps stingBeetleCount equal to the list's size.
void gameEngine::countBossBeetle(const engine::Sprite* beetle) {
    if (beetle == nullptr || std::find(bossBeetles.begin(), bossBeetles.end(), beetle) != bossBeetles.end()) {
        return;
    }
    bossBeetles.push_back(beetle);
    stingBeetleCount = static_cast<std::int32_t>(bossBeetles.size());
}

void gameEngine::bossBeetleGone(const engine::Sprite* beetle) {
    // Only a beetle the boss sent counts, and only once: it leaves the list as it dies.
    if (bossBeetles.empty()) return;
    const auto it = std::find(bossBeetles.begin(), bossBeetles.end(), beetle);
    if (it == bossBeetles.end()) return;
    bossBeetles.erase(it);
    stingBeetleCount = static_cast<std::int32_t>(bossBeetles.size());
}
