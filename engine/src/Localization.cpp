/*
 * Looks up display texts by key in a table read from a JSON file. load empties the table and
 * passes the file's content to parse, which keeps the string entries; localizedString then answers
 * from it and falls back to the key itself. One process-wide instance is reached through current
 * and refilled through setCurrent.
 */
#include <engine/Localization.h>

#include <nlohmann/json.hpp>

#include <engine/FileUtils.h>
#include <engine/Log.h>

namespace engine {
namespace {

constexpr const char* kTag = "localization";

}  // namespace

bool Localization::load(const std::string& fileName) {
    // Cleared before any check, so a failed load leaves no texts from the previous file, and
    // missing keys are warned about afresh.
    m_texts.clear();
    m_warnedKeys.clear();
    const FileUtils& files = FileUtils::shared();
    if (!files.isFileExist(fileName)) {
        logWarn(kTag, "\"%s\" not found; no texts loaded", fileName.c_str());
        return false;
    }
    const auto text = files.getStringFromFile(fileName);  // logs its own failure
    return text && parse(*text, fileName);
}

bool Localization::parse(const std::string& text, const std::string& fileName) {
    // The non-throwing parse: bad JSON, including text that is not UTF-8, comes back discarded.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        logWarn(kTag, "\"%s\" is not valid JSON; no texts loaded", fileName.c_str());
        return false;
    }
    if (!root.is_object()) {
        logWarn(kTag, "\"%s\" holds %s, not an object of texts; no texts loaded", fileName.c_str(),
                root.type_name());
        return false;
    }
    // One bad entry does not spoil the rest: {"a": "x", "b": 3} stores "a", skips "b" and still
    // counts as loaded.
    for (const auto& [key, value] : root.items()) {
        if (!value.is_string()) {
            logWarn(kTag, "\"%s\": \"%s\" is %s, not a text; skipped", fileName.c_str(), key.c_str(),
                    value.type_name());
            continue;
        }
        m_texts.insert_or_assign(key, value.get_ref<const std::string&>());
    }
    return true;
}

std::string Localization::localizedString(std::string_view key) const {
    const auto found = m_texts.find(key);
    if (found != m_texts.end()) return found->second;
    // emplace reports true only when the key was not yet in the set, so a text asked for in every
    // frame is warned about once per load.
    if (m_warnedKeys.emplace(key).second)
        logWarn(kTag, "no text for \"%.*s\"; showing the key", static_cast<int>(key.size()), key.data());
    return std::string(key);
}

bool Localization::hasKey(std::string_view key) const { return m_texts.find(key) != m_texts.end(); }

Localization& Localization::current() {
    // Never destroyed: the engine thread may still run frames while the process ends.
    static Localization* const instance = new Localization();
    return *instance;
}

// Moves the new contents into the existing object, so references obtained from current() stay
// valid and see the new texts.
void Localization::setCurrent(Localization manager) { current() = std::move(manager); }

}  // namespace engine
