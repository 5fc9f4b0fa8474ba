/*
 * Keeps the constant ids and links of the editions in tables fixed at compile time and answers
 * lookups in them. The two tables that differ by edition are both read through editionIndex, so
 * the ids and the promotion link of one edition number cannot drift apart. What the functions
 * return refers to static storage, so a caller may hold on to it for as long as the process runs.
 */
#include "app/GameServiceConfig.h"

namespace GameServiceConfig {
namespace {

// Entries stand in the order editionIndex returns: 0, 1, 2. Inside an entry the strings are
// matched to the fields of EditionIds by position alone, so a field added or moved there must be
// added or moved here as well. In the inner array the index is the achievement kind; taking a
// string out would shift the ids of the kinds behind it without a compile error.
constexpr EditionIds kEditions[] = {
    // edition 1
    {
        "CgkIh4Lw0q2DEAIQAQ",
        "CgkIh4Lw0q2DEAIQAg",
        "CgkIh4Lw0q2DEAIQAw",
        "CgkIh4Lw0q2DEAIQBA",
        "CgkIh4Lw0q2DEAIQBQ",
        "CgkIh4Lw0q2DEAIQBg",
        {{
            "",
            "CgkIh4Lw0q2DEAIQBw",
            "CgkIh4Lw0q2DEAIQCA",
            "CgkIh4Lw0q2DEAIQCQ",
            "CgkIh4Lw0q2DEAIQCg",
            "CgkIh4Lw0q2DEAIQCw",
            "CgkIh4Lw0q2DEAIQDA",
            "CgkIh4Lw0q2DEAIQDQ",
            "CgkIh4Lw0q2DEAIQDg",
            "CgkIh4Lw0q2DEAIQDw",
            "CgkIh4Lw0q2DEAIQEA",
            "CgkIh4Lw0q2DEAIQEQ",
            "CgkIh4Lw0q2DEAIQEg",
            "CgkIh4Lw0q2DEAIQEw",
            "CgkIh4Lw0q2DEAIQFA",
            "CgkIh4Lw0q2DEAIQFQ",
            "CgkIh4Lw0q2DEAIQFg",
            "CgkIh4Lw0q2DEAIQFw",
            "",
            "",
            "",
            "CgkIh4Lw0q2DEAIQGA",
            "CgkIh4Lw0q2DEAIQGQ",
        }},
    },
    // edition 2
    {
        "CgkIp9Zt3mKeEAIQAQ",
        "CgkIp9Zt3mKeEAIQAg",
        "CgkIp9Zt3mKeEAIQAw",
        "CgkIp9Zt3mKeEAIQBA",
        "CgkIp9Zt3mKeEAIQBQ",
        "",
        {{
            "",
            "CgkIp9Zt3mKeEAIQBw",
            "CgkIp9Zt3mKeEAIQCA",
            "CgkIp9Zt3mKeEAIQCQ",
            "CgkIp9Zt3mKeEAIQCg",
            "CgkIp9Zt3mKeEAIQCw",
            "CgkIp9Zt3mKeEAIQDA",
            "CgkIp9Zt3mKeEAIQDQ",
            "CgkIp9Zt3mKeEAIQDg",
            "CgkIp9Zt3mKeEAIQDw",
            "CgkIp9Zt3mKeEAIQEA",
            "CgkIp9Zt3mKeEAIQEQ",
            "CgkIp9Zt3mKeEAIQEg",
            "CgkIp9Zt3mKeEAIQEw",
            "CgkIp9Zt3mKeEAIQFA",
            "CgkIp9Zt3mKeEAIQFQ",
            "CgkIp9Zt3mKeEAIQFg",
            "CgkIp9Zt3mKeEAIQFw",
            "",
            "",
            "",
            "CgkIp9Zt3mKeEAIQGA",
            "CgkIp9Zt3mKeEAIQGQ",
        }},
    },
    // edition 3
    {
        "CgkIx2Vb7nRaEAIQAQ",
        "CgkIx2Vb7nRaEAIQAg",
        "CgkIx2Vb7nRaEAIQAw",
        "CgkIx2Vb7nRaEAIQBA",
        "CgkIx2Vb7nRaEAIQBQ",
        "",
        {{
            "",
            "CgkIx2Vb7nRaEAIQBw",
            "CgkIx2Vb7nRaEAIQCA",
            "CgkIx2Vb7nRaEAIQCQ",
            "CgkIx2Vb7nRaEAIQCg",
            "CgkIx2Vb7nRaEAIQCw",
            "CgkIx2Vb7nRaEAIQDA",
            "CgkIx2Vb7nRaEAIQDQ",
            "CgkIx2Vb7nRaEAIQDg",
            "CgkIx2Vb7nRaEAIQDw",
            "CgkIx2Vb7nRaEAIQEA",
            "CgkIx2Vb7nRaEAIQEQ",
            "CgkIx2Vb7nRaEAIQEg",
            "CgkIx2Vb7nRaEAIQEw",
            "CgkIx2Vb7nRaEAIQFA",
            "CgkIx2Vb7nRaEAIQFQ",
            "CgkIx2Vb7nRaEAIQFg",
            "CgkIx2Vb7nRaEAIQFw",
            "",
            "",
            "",
            "CgkIx2Vb7nRaEAIQGA",
            "CgkIx2Vb7nRaEAIQGQ",
        }},
    },
};

// Same order as kEditions, one link per edition, since both are read with the same index.
constexpr std::string_view kPromotionLinks[] = {
    "https://play.google.com/store/apps/details?id=at.qorkin.Hopster",
    "https://play.google.com/store/apps/details?id=at.qor.pimvale2",
    "https://play.google.com/store/apps/details?id=at.qor.pimvale3Plus",
};
// One link for the ghoulTown look, whichever edition is running.
constexpr std::string_view kGhoulTownLink =
    "https://play.google.com/store/apps/details?id=at.qor.ghoulTownFree";

/// 0, 1 or 2: the index of an edition's entries.
constexpr std::string_view kPrivacyPolicyLink = "https://www.qor.at/privacy-policy";
constexpr std::string_view kTermsOfUseLink = "https://www.qor.at/terms-of-use";

// Unknown numbers, 0 and negatives included, fall through to the last entry, so the result is a
// valid index for both tables. Edition 2 gives 1; edition 7 gives 2, the same as edition 3.
std::size_t editionIndex(int edition) {
    if (edition == 1) return 0;
    if (edition == 2) return 1;
    return 2;
}

}  // namespace

const EditionIds& idsOf(int edition) { return kEditions[editionIndex(edition)]; }

std::string_view achievementId(int edition, int kind) {
    // Checked before the cast, because a negative kind turned into size_t would become a huge
    // index. The array has 23 places, so 22 is the last kind let through.
    if (kind < 0 || kind > kHighestAchievementKind) return {};
    return idsOf(edition).achievements[static_cast<std::size_t>(kind)];
}

std::string_view privacyPolicyLink() { return kPrivacyPolicyLink; }

std::string_view termsOfUseLink() { return kTermsOfUseLink; }

// The look takes precedence: with ghoulTown set, the edition is not looked at.
std::string_view promotionLink(int edition, bool ghoulTown) {
    return ghoulTown ? kGhoulTownLink : kPromotionLinks[editionIndex(edition)];
}

}  // namespace GameServiceConfig
