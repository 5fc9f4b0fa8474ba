#pragma once

#include <string>
#include <string_view>

/// Reading the map's progress strings: "ultPotsPerWorldArray" (two decimal digits per world,
/// world w at characters 2w - 2 and 2w - 1) and "ultAltLevelArray" (two digits per alternative
/// level, slot k at characters 2k - 2 and 2k - 1: the level's gold-pot code, plus 10 once its medal
/// is won). Strings written by other versions or damaged may be short or hold other characters:
/// a missing or non-digit character reads as 0, and a code outside 1-7 counts no pot.
namespace PotCount {

/// Slots of "ultAltLevelArray" the total counts.
inline constexpr int kAlternativeSlots = 10;

/// World `world`'s (from 1) stored value, 0 to 99.
[[nodiscard]] int worldValue(std::string_view perWorld, int world);
/// Writes `value`, clamped to 0..99, as world `world`'s two digits, padding a short string with
/// "0"; a world below 1 leaves the string as it is.
void setWorldValue(std::string& perWorld, int world, int value);

/// The slot (from 1) of an alternative level: 2, 3, 14, 32 and 33 in that order; 0 for any
/// other level.
[[nodiscard]] int alternativeSlot(int level);
/// Slot `slot`'s (from 1) two-digit value as stored, 0 to 99.
[[nodiscard]] int slotValue(std::string_view alternatives, int slot);
/// The gold-pot code of a stored slot value: the value less the medal's 10.
[[nodiscard]] int slotCode(int value);
/// Pots of the levels `first` to `first + count - 1` (from 1) of a per-level digit string.
[[nodiscard]] int potsOfLevels(std::string_view digits, int first, int count);
/// Pots of every alternative slot.
[[nodiscard]] int potsOfAllSlots(std::string_view alternatives);

/// The worlds whose level count the ghoulTown look sets itself: 1 to this.
inline constexpr int kGhoulTownCountedWorlds = 6;
/// Levels of world `world` in ghoulTown mode, alternative levels included.
[[nodiscard]] int ghoulTownLevels(int world);
/// Pots of the alternative slots that belong to world `world` in ghoulTown mode.
[[nodiscard]] int ghoulTownSlotPots(std::string_view alternatives, int world);

}  // namespace PotCount
