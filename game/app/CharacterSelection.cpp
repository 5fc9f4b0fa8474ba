/*
 * Answers which character is owned or selected by looking up table rows and reading their keys
 * from the settings store. Only settleSubscriptionCharacter writes, and only selection keys.
 */
#include "app/CharacterSelection.h"

#include <engine/SettingsStore.h>

namespace CharacterSelection {

const Row* row(int tag) {
    if (tag < 1 || tag > kCharacters) return nullptr;
    // Relies on kRows being sorted by tag without gaps, so that tag 1 is at index 0.
    return &kRows[static_cast<std::size_t>(tag - 1)];
}

bool owned(const engine::SettingsStore& store, const Row& character) {
    if (character.tag == kDefaultTag) return true;
    if (character.tag == kSubscriptionTag && store.getBool("PremiumSub")) return true;
    return store.getBool(character.ownedKey);
}

std::optional<int> firstSelected(const engine::SettingsStore& store, std::span<const int> order) {
    for (int tag : order) {
        // Tags without a row are passed over.
        const Row* character = row(tag);
        if (character != nullptr && store.getBool(character->selectedKey)) return tag;
    }
    return std::nullopt;
}

char letterOf(const engine::SettingsStore& store, std::span<const int> order, char none) {
    const std::optional<int> tag = firstSelected(store, order);
    return tag ? row(*tag)->letter : none;
}

bool settleSubscriptionCharacter(engine::SettingsStore& store) {
    const Row& subscription = *row(kSubscriptionTag);
    if (!store.getBool(subscription.selectedKey) || owned(store, subscription)) return false;
    // Writes every row, so that the default ends up as the only selected character.
    for (const Row& character : kRows) store.setBool(character.selectedKey, character.tag == kDefaultTag);
    return true;
}

}  // namespace CharacterSelection
