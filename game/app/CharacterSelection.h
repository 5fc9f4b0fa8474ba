#pragma once

#include <array>
#include <optional>
#include <span>

namespace engine {
class SettingsStore;
}

/// The eight playable characters as the store keeps them: each owned when "IAP" + stem + "Pim"
/// is true and selected when "IAP" + stem + "PimEnabled" is; exactly one is selected. The tag
/// (1 to 8) is the character's place in the shop, the letter names its pictures ("Char_A.png",
/// "Map-HeadA.png", "Char_A_Daily.png").
namespace CharacterSelection {

struct Row {
    int tag;
    const char* ownedKey;
    const char* selectedKey;
    char letter;
};

inline constexpr int kCharacters = 8;
inline constexpr int kDefaultTag = 1;       ///< owned from the start
inline constexpr int kSubscriptionTag = 8;  ///< owned while subscribed, or once bought

inline constexpr std::array<Row, kCharacters> kRows = {{
    {1, "IAPOriginalPim", "IAPOriginalPimEnabled", 'A'},
    {2, "IAPGirlPim", "IAPGirlPimEnabled", 'C'},
    {3, "IAPSuperPim", "IAPSuperPimEnabled", 'B'},
    {4, "IAPKidPim", "IAPKidPimEnabled", 'D'},
    {5, "IAPRoboterPim", "IAPRoboterPimEnabled", 'E'},
    {6, "IAPAngelPim", "IAPAngelPimEnabled", 'F'},
    {7, "IAPZombiePim", "IAPZombiePimEnabled", 'G'},
    {8, "IAPPiratPim", "IAPPiratPimEnabled", 'H'},
}};

/// The row of `tag`; null for a tag outside 1 to 8.
[[nodiscard]] const Row* row(int tag);
/// Owned in the store: the default character always; the subscription's character while
/// "PremiumSub" holds or once bought (its key is never written by the subscription); any other
/// by its owned key.
[[nodiscard]] bool owned(const engine::SettingsStore& store, const Row& row);
/// The first tag of `order` whose selected key is true; nullopt when none is.
[[nodiscard]] std::optional<int> firstSelected(const engine::SettingsStore& store,
                                               std::span<const int> order);
/// The letter of the first selected character of `order`, `none` when none is selected.
[[nodiscard]] char letterOf(const engine::SettingsStore& store, std::span<const int> order, char none);
/// A selected subscription character that is no longer owned (the subscription ended and it was
/// never bought) gives way to the default character. Run wherever the selection dresses the hero.
/// True when it changed the selection; nothing is flushed, as the rule holds at every reading.
bool settleSubscriptionCharacter(engine::SettingsStore& store);

}  // namespace CharacterSelection
