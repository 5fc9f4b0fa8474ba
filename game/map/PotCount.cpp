/*
 * Decodes the progress strings into values and pot totals, and writes the per-world string back.
 * World and slot reads share one two-digit decoder; a slot's value then loses its medal mark
 * before GoldPotCode turns it into a count. No state is kept between calls, so callers own the
 * strings, and constant tables tie ghoulTown worlds to their slots.
 */
#include "map/PotCount.h"

#include <algorithm>
#include <array>

#include "app/GoldPotCode.h"
#include "app/LevelDigitString.h"

namespace PotCount {
namespace {

constexpr int kLargestValue = 99;
constexpr int kMedalMark = 10;

/// The ghoulTown worlds with alternative levels: their level count and their slots (0: none).
struct GhoulTownWorld {
    int levels;
    std::array<int, 2> slots;
};
// Row 0 is world 1. Each level count is the plain 10 plus the row's nonzero slots, so change both
// together.
constexpr std::array<GhoulTownWorld, 6> kGhoulTownWorlds = {{{12, {1, 2}},
                                                             {11, {3, 0}},
                                                             {10, {0, 0}},
                                                             {12, {4, 5}},
                                                             {10, {0, 0}},
                                                             {10, {0, 0}}}};
constexpr int kGhoulTownPlainLevels = 10;
// Position decides the slot: 14 is third, hence slot 3. Reordering would make stored strings read
// as other levels.
constexpr std::array<int, 5> kAlternativeLevels = {2, 3, 14, 32, 33};

// Places count from 1: place 3 combines digits 5 and 6.
int twoDigits(std::string_view digits, int place) {
    return 10 * LevelDigitString::digitOf(digits, 2 * place - 1) + LevelDigitString::digitOf(digits, 2 * place);
}

const GhoulTownWorld* ghoulTownWorld(int world) {
    if (world < 1 || world > static_cast<int>(kGhoulTownWorlds.size())) return nullptr;
    return &kGhoulTownWorlds[static_cast<std::size_t>(world - 1)];
}

}  // namespace

int worldValue(std::string_view perWorld, int world) { return twoDigits(perWorld, world); }

void setWorldValue(std::string& perWorld, int world, int value) {
    if (world < 1) return;
    // Clamping keeps both parts single digits; 100 would otherwise give a tens part of 10.
    const int clamped = std::clamp(value, 0, kLargestValue);
    LevelDigitString::setDigit(perWorld, 2 * world - 1, clamped / 10);
    LevelDigitString::setDigit(perWorld, 2 * world, clamped % 10);
}

int alternativeSlot(int level) {
    for (std::size_t k = 0; k < kAlternativeLevels.size(); ++k)
        if (kAlternativeLevels[k] == level) return static_cast<int>(k) + 1;
    return 0;
}

int slotValue(std::string_view alternatives, int slot) { return twoDigits(alternatives, slot); }

// 13 becomes 3, while 3 stays 3.
int slotCode(int value) { return value >= kMedalMark ? value - kMedalMark : value; }

int potsOfLevels(std::string_view digits, int first, int count) {
    int pots = 0;
    for (int level = first; level < first + count; ++level)
        pots += GoldPotCode::potCount(LevelDigitString::digitOf(digits, level));
    return pots;
}

int potsOfAllSlots(std::string_view alternatives) {
    int pots = 0;
    for (int slot = 1; slot <= kAlternativeSlots; ++slot)
        pots += GoldPotCode::potCount(slotCode(slotValue(alternatives, slot)));
    return pots;
}

int ghoulTownLevels(int world) {
    const GhoulTownWorld* row = ghoulTownWorld(world);
    return row != nullptr ? row->levels : kGhoulTownPlainLevels;
}

int ghoulTownSlotPots(std::string_view alternatives, int world) {
    const GhoulTownWorld* row = ghoulTownWorld(world);
    if (row == nullptr) return 0;
    int pots = 0;
    // World 4 adds slots 4 and 5; world 3 has only zeros and adds nothing.
    for (int slot : row->slots)
        if (slot != 0) pots += GoldPotCode::potCount(slotCode(slotValue(alternatives, slot)));
    return pots;
}

}  // namespace PotCount
