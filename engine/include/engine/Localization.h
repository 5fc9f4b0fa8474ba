#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

/// Texts by key, read from a flat JSON object of string values ({"key": "text", ...}).
///
/// Bad data never stops the game: a missing or malformed file leaves the manager empty, a value
/// that is not a string is skipped, and a key with no text reads as the key itself; each is
/// logged once. Engine thread only.
class Localization final {
public:
    Localization() = default;

    /// Replaces the texts with those of `fileName`, found through the search paths. False when the
    /// file is missing or is not a JSON object; the manager is then empty.
    bool load(const std::string& fileName);

    /// The text for `key`, or `key` itself when there is none (logged once per key).
    [[nodiscard]] std::string localizedString(std::string_view key) const;
    [[nodiscard]] bool hasKey(std::string_view key) const;
    [[nodiscard]] std::size_t size() const { return m_texts.size(); }

    /// The manager the game looks texts up in; empty until one is made current.
    [[nodiscard]] static Localization& current();
    static void setCurrent(Localization manager);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Texts = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

    bool parse(const std::string& text, const std::string& fileName);

    Texts m_texts;
    mutable std::unordered_set<std::string, Hash, std::equal_to<>> m_warnedKeys;
};

}  // namespace engine
