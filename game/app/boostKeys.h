#pragma once

#include <array>
#include <string_view>

/// The bool keys that offer boosts A, B and C in the shops and the level popups; they come on
/// together once the player may buy boosts.
inline constexpr std::array<std::string_view, 3> kBoostAvailableKeys = {"BoostAavailable", "BoostBavailable",
                                                                        "BoostCavailable"};
