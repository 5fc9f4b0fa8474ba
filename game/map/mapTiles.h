#pragma once

#include <engine/Geometry.h>

#include <cstdint>

#include "map/hubScreens.h"

namespace engine {
class Sprite;
class TMXLayer;
}  // namespace engine

// What the world tile map's data layers mean, and tile reads that a missing layer or a cell
// beyond the map's edge turn into gid 0 and no sprite.
namespace mapTiles {

// "GoldPot" layer
inline constexpr std::uint32_t kPromotionGid = 674;
inline constexpr std::uint32_t kPotCounterGid = 329;
inline constexpr std::uint32_t kFirstPopupVariantGid = 609;  ///< 609, 610, 611: popup variants 1 to 3
inline constexpr std::uint32_t kLastPopupVariantGid = 611;
// "Levels" layer
inline constexpr std::uint32_t kSmokeGid = 264;
inline constexpr std::uint32_t kBonusPathGid = 1001;
inline constexpr std::uint32_t kFirstStoryGid = 28;  ///< 28 + 32 k: comic sign k, k 0 to 5
inline constexpr std::uint32_t kStoryGidStep = 32;
inline constexpr std::uint32_t kStorySigns = 6;
// "Deko" layer
inline constexpr std::uint32_t kCaveGid = 327;
inline constexpr std::uint32_t kCastleGid = 360;
inline constexpr std::uint32_t kPathDecorationGid = 321;
// "City Layer"
inline constexpr std::uint32_t kAlternativeGid = 297;
// "Information" layer
inline constexpr int kTutorialLevels = hubScreens::kFirstTutorialLevel;  ///< 801 to 805: the tutorial levels
inline constexpr int kNeverReached = 700;
inline constexpr int kAlternativeInfoA = 3;   ///< on a city tile: level 2's alternative
inline constexpr int kAlternativeInfoB = 33;  ///< on a city tile: level 32's alternative
inline constexpr int kTreasureLevelA = 3;
inline constexpr int kTreasureLevelB = 5;
/// The two treasure countdowns' lengths, in seconds.
inline constexpr int kTreasureSecondsA = 2700;
inline constexpr int kTreasureSecondsB = 3600;

/// "BG" gids hidden with an unreached path.
[[nodiscard]] constexpr bool isPathBackground(std::uint32_t gid) {
    return gid == 545 || gid == 546 || gid == 547 || gid == 577;
}
[[nodiscard]] constexpr bool isStoryGid(std::uint32_t gid) {
    return gid >= kFirstStoryGid && gid < kFirstStoryGid + kStorySigns * kStoryGidStep &&
           (gid - kFirstStoryGid) % kStoryGidStep == 0;
}

/// The gid at (column x, row y); 0 for a missing layer or a cell outside it.
[[nodiscard]] std::uint32_t gidAt(const engine::TMXLayer* layer, int x, int y);
/// The cell's sprite; null for a missing layer, an empty cell or one outside.
[[nodiscard]] engine::Sprite* tileSprite(engine::TMXLayer* layer, int x, int y);
void setTileOpacity(engine::TMXLayer* layer, int x, int y, int opacity);
void setGid(engine::TMXLayer* layer, int x, int y, std::uint32_t gid);
/// The sprite's position plus `offset`; the bare offset without a sprite.
[[nodiscard]] engine::Vec2 positionOr(engine::Sprite* sprite, const engine::Vec2& offset);

}  // namespace mapTiles
