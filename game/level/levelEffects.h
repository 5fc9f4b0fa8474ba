#pragma once

// The effect sounds the level's last loading stage preloads (as "<name>.mp3"), so that the first
// jump, hit or pickup plays at once. The interface layer preloads its own.

#include <array>
#include <string_view>

namespace levelEffects {

inline constexpr std::array<std::string_view, 47> kPreloaded = {
    "DestroyBrickBlock",
    "DestroyItemBlock",
    "Jump",
    "Land",
    "Shoot",
    "CheckPointFlag",
    "SpecialItemInItemBlock",
    "WallSlide",
    "DiveInWater",
    "LandPlatform",
    "PlatformBreaks",
    "Portal",
    "ShootHook",
    "ShootHookImpact",
    "Swim",
    "ShootTree",
    "ShootWall",
    "Bee",
    "Bird",
    "FireBallIn",
    "FireBallOut",
    "ShootSnail",
    "SquashBeetle",
    "BowlBeetleIn",
    "BowlBeetleOut",
    "PhysicSound",
    "ShootNormalEnemy",
    "KillGuardian",
    "ShootGuardian",
    "CollectItem1",
    "CollectItem2",
    "CollectItem3",
    "CollectItem4",
    "Goblins",
    "GoblinShoot",
    "GemOutOfGuardian",
    "WizardDie",
    "WizardThunderbolt",
    "ShootWizard",
    "mibFlip1",
    "mibFlip2",
    "countWon",
    "Complete",
    "StartMiniGame",
    "GravityItemCollect",
    "MagnetItemCollect",
    "MiniGameWon",
};

}  // namespace levelEffects
