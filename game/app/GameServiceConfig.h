#pragma once

#include <array>
#include <string_view>

/// What each edition's game-service console and store listing gave us: leaderboard and
/// achievement ids and the promotion links of the share text. Kept here and nowhere else.
namespace GameServiceConfig {

/// Achievement kinds run from 1 to 22; kinds without an entry have an empty id.
inline constexpr int kHighestAchievementKind = 22;

struct EditionIds {
    std::string_view leaderboardPoints;
    std::string_view leaderboardCoins;
    std::string_view leaderboardLevel;
    std::string_view leaderboardKills;
    std::string_view leaderboardStones;
    std::string_view leaderboardTournament;                                  ///< edition 1 only
    std::array<std::string_view, kHighestAchievementKind + 1> achievements;  ///< by kind
};

/// The ids of an edition ("QX_Version"); any edition but 1 and 2 takes edition 3's.
[[nodiscard]] const EditionIds& idsOf(int edition);
/// The id of the achievement of `kind` in `edition`; empty for a kind without an entry.
[[nodiscard]] std::string_view achievementId(int edition, int kind);

/// The maker's privacy-policy and terms-of-use pages, the same in every edition.
[[nodiscard]] std::string_view privacyPolicyLink();
[[nodiscard]] std::string_view termsOfUseLink();
/// The sibling product the menu's cross-promotion opens in the store.
inline constexpr std::string_view kCrossPromotionPackage = "at.qor.PatienceRow";

/// The promotion page appended to the share text.
[[nodiscard]] std::string_view promotionLink(int edition, bool ghoulTown);

}  // namespace GameServiceConfig
