#pragma once

#include <engine/Ref.h>
#include <engine/SpriteFrame.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

/// Sprite frames by name, filled from sheet files (.plist with one texture). A frame name is
/// unique across sheets: the sheet loaded last wins, and removing a sheet removes only the frames
/// that are still its own. The cache registers with the director: removeUnusedCachedData drops
/// the frames no sprite or animation holds, purgeCachedData and Director::reset drop them all
/// (holders keep theirs alive). Engine thread only.
class SpriteFrameCache final {
public:
    static SpriteFrameCache& getInstance();

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    /// Adds the frames of the sheet `plist`, found through the file search paths. Its texture is
    /// the file the sheet names, looked for next to the sheet, else through the search paths; a
    /// missing texture still gives the frames (an empty texture, logged once). Loading a sheet
    /// whose frames are all still here does nothing; otherwise its frames are read again and
    /// take their names back. False (logged) when the sheet is missing or unreadable.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// Adds (or replaces) one frame under `name`, owned by no sheet. A null frame is ignored.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    /// Null when there is none, logged once per name.
    [[nodiscard]] SpriteFrame* getSpriteFrameByName(const std::string& name);
    /// Whether a frame of that name is here; never logs.
    [[nodiscard]] bool hasSpriteFrame(const std::string& name) const;
    /// The names the sheet gave that are still its own here, in the sheet's order; empty for a
    /// sheet never loaded or removed.
    [[nodiscard]] std::vector<std::string> getSpriteFrameNames(const std::string& plist) const;
    [[nodiscard]] std::size_t getSpriteFrameCount() const { return m_frames.size(); }
    /// Changes whenever a frame is added, replaced or removed: a caller that keeps the frame it
    /// looked up by name may keep it while this stays the same.
    [[nodiscard]] std::uint64_t generation() const { return m_generation; }

    void removeSpriteFrameByName(const std::string& name);
    /// Removes the frames the sheet added that are still its own; sprites showing them keep
    /// them. A sheet never loaded is ignored silently.
    void removeSpriteFramesFromFile(const std::string& plist);
    /// Drops the frames nothing but this cache retains.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet;  // the sheet's path; "" when added by hand
    };

    SpriteFrameCache();
    ~SpriteFrameCache() = default;

    [[nodiscard]] const std::string* sheetPathFor(const std::string& plist) const;
    [[nodiscard]] bool isSheetIntact(const std::string& path) const;
    [[nodiscard]] Texture2D* sheetTexture(const std::string& sheetPath, const std::string& textureName) const;
    void insert(const std::string& name, SpriteFrame* frame, const std::string& sheet);

    std::unordered_map<std::string, Entry> m_frames;
    std::unordered_map<std::string, std::vector<std::string>> m_sheets;  // path -> names in file order
    std::unordered_map<std::string, std::string> m_sheetPathForName;     // plist as asked -> path
    std::unordered_set<std::string> m_warnedNames;
    std::uint64_t m_generation = 0;
};

}  // namespace engine
