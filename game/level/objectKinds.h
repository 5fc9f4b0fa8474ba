#pragma once

// The kinds of the level's object lists, as the level builder writes them into an object's
// record (`LevelObjectRecord::kind`) and the object passes read them back. The `enemies` list
// and the `items` list number their kinds on their own. A kind number is named here once.

#include <array>
#include <cstddef>

namespace enemyKinds {

inline constexpr int kBeetle = 2;  ///< also the ghoulTown look's spike beetle
inline constexpr int kRedSnail = 3;
inline constexpr int kBlueSnail = 4;
inline constexpr int kGoblin = 5;      ///< each part of a goblin: the head has param 1
inline constexpr int kBowlBeetle = 6;  ///< the tree beetle
inline constexpr int kStingBeetle = 7;
inline constexpr int kWasp = 8;   ///< the ghoulTown look's rocket too
inline constexpr int kShark = 9;  ///< the shark, the lava fireball and the jumping fish
inline constexpr int kBird = 10;
inline constexpr int kBumbleBee = 11;
inline constexpr int kFish = 12;
inline constexpr int kJellyfish = 13;
inline constexpr int kGuardian = 14;  ///< the boss of a boss level
inline constexpr int kCannon = 15;
inline constexpr int kEffect = 16;      ///< a puff or an explosion that plays its frames and goes
inline constexpr int kAcidSplash = 17;  ///< the spike plant and its acid
inline constexpr int kPiranha = 18;     ///< the ghoulTown look's rocket sub too
inline constexpr int kSpider = 19;
inline constexpr int kToad = 20;
inline constexpr int kSpikeToad = 21;
inline constexpr int kWallRunner = 22;
inline constexpr int kDrippingPlant = 23;
inline constexpr int kPufferFish = 24;
inline constexpr int kPuddle = 25;
inline constexpr int kPlunger = 26;
inline constexpr int kMarker = 27;  ///< shown by its own switch, not by its place
inline constexpr int kChaser = 28;  ///< edition 1's chasing beetle
inline constexpr int kRock = 29;
/// A stomped or shot enemy lying dead (kinds 30 to 400 are the dying and the dead).
inline constexpr int kDead = 100;
/// A kicked or lying snail shell: kinds from here on count the shell's own frames.
inline constexpr int kShell = 1000;

/// A snail's `param`, in or out of its shell: its colour.
inline constexpr int kRedSnailColour = 1;
inline constexpr int kBlueSnailColour = 2;
/// The tag of a spider's thread, a child of the spider.
inline constexpr int kSpiderThreadTag = 250;
/// The tag of a flying enemy's guide line, a child of the enemy.
inline constexpr int kGuideLineTag = 250;

/// What a touch of the hero does with a kind.
struct EnemyTraits {
    bool touchable = false;       ///< a touch counts (a goblin only by its head)
    bool hurtsFromAbove = false;  ///< a hero falling onto it is hurt rather than stomping it
    bool bounces = true;          ///< a hero that kills it by falling onto it bounces off
};

namespace detail {
constexpr std::array<EnemyTraits, kRock + 1> makeTraits() {
    std::array<EnemyTraits, kRock + 1> rows{};
    for (int kind :
         {kBeetle,    kRedSnail,   kBlueSnail,     kGoblin,     kBowlBeetle, kStingBeetle, kWasp,   kShark,
          kBird,      kBumbleBee,  kFish,          kJellyfish,  kGuardian,   kPiranha,     kSpider, kToad,
          kSpikeToad, kWallRunner, kDrippingPlant, kPufferFish, kPuddle,     kChaser,      kRock})
        rows[static_cast<std::size_t>(kind)].touchable = true;
    // The spiked spider hurts from above as well; the touch asks for it by its switch.
    for (int kind : {kBowlBeetle, kStingBeetle, kShark, kFish, kJellyfish, kGuardian, kPiranha, kSpikeToad,
                     kWallRunner, kDrippingPlant, kPufferFish, kPuddle, kChaser, kRock})
        rows[static_cast<std::size_t>(kind)].hurtsFromAbove = true;
    for (int kind : {kBowlBeetle, kStingBeetle, kShark, kFish, kJellyfish, kGuardian, kPiranha, kSpikeToad,
                     kWallRunner, kDrippingPlant, kPuddle})
        rows[static_cast<std::size_t>(kind)].bounces = false;
    return rows;
}
}  // namespace detail

inline constexpr std::array<EnemyTraits, kRock + 1> kTraits = detail::makeTraits();

/// The traits of a kind; a shell touches like a walker, any other kind not at all.
[[nodiscard]] constexpr EnemyTraits traitsOf(int kind) {
    if (kind >= kShell) return {true, false, true};
    if (kind < 0 || kind > kRock) return {};
    return kTraits[static_cast<std::size_t>(kind)];
}

}  // namespace enemyKinds

namespace itemKinds {

inline constexpr int kTile = 0;  ///< a stone, a block or a timed tile, told apart by `param`
inline constexpr int kCoin = 2;
inline constexpr int kPineCone = 3;
inline constexpr int kRiderCoin = 23;  ///< shown wherever it stands

/// A tile's `param` for the two timed tiles, whose clocks the pickup pass runs.
inline constexpr int kFadingTileParam = 8;
inline constexpr int kTimedBlockParam = 9;

}  // namespace itemKinds
