/*
 * Keeps sprite frames by name, each tagged with the path of the sheet it came from, or with an
 * empty tag when added by hand. Loading a sheet resolves its path, skips the work if all its
 * frames are still present, and otherwise drops the old frames and inserts new ones. m_sheets
 * lists the names a sheet supplied and can lag behind m_frames, so readers check the tag before
 * they trust a listed name. m_generation moves on whenever frames are inserted or removed.
 */
#include <engine/SpriteFrameCache.h>

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Log.h>
#include <engine/SheetReader.h>
#include <engine/TextureCache.h>

#include <filesystem>
#include <system_error>

#include "ResourcePath.h"

namespace engine {
namespace {

constexpr const char* kTag = "sprite";

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    // Never destroyed, like the director it registers with.
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return *instance;
}

SpriteFrameCache::SpriteFrameCache() {
    // The texture cache first, so its purger runs before this one and unused textures freed
    // here are dropped by the second pass below.
    (void)TextureCache::getInstance();
    Director::getInstance().addCachePurger([this](Director::PurgeScope scope) {
        if (scope == Director::PurgeScope::UnusedOnly) {
            removeUnusedSpriteFrames();
            TextureCache::getInstance().removeUnusedTextures();
        } else {
            removeSpriteFrames();
        }
    });
}

// Accepts either the name a sheet was loaded under or its resolved path. The result points into
// the map or at the argument itself, so it must not outlive either.
const std::string* SpriteFrameCache::sheetPathFor(const std::string& plist) const {
    const auto named = m_sheetPathForName.find(plist);
    if (named != m_sheetPathForName.end()) return &named->second;
    return m_sheets.count(plist) != 0 ? &plist : nullptr;
}

// A sheet stops being intact once one of its frames is removed or replaced by a frame of the same
// name from elsewhere. Loading it again then rebuilds it instead of returning early.
bool SpriteFrameCache::isSheetIntact(const std::string& path) const {
    const auto sheet = m_sheets.find(path);
    if (sheet == m_sheets.end()) return false;
    for (const std::string& name : sheet->second) {
        const auto entry = m_frames.find(name);
        if (entry == m_frames.end() || entry->second.sheet != path) return false;
    }
    return true;
}

Texture2D* SpriteFrameCache::sheetTexture(const std::string& sheetPath,
                                          const std::string& textureName) const {
    namespace fs = std::filesystem;
    const fs::path named(textureName);
    if (!named.is_absolute()) {
        const fs::path folder = fs::path(sheetPath).parent_path();
        // For a sheet ui/a.plist naming img/a.png this tries ui/img/a.png, then ui/a.png. If
        // neither is a file, the name goes to the texture cache as written.
        for (const fs::path& candidate : {folder / named, folder / named.filename()}) {
            std::error_code error;
            if (fs::is_regular_file(candidate, error))
                return TextureCache::getInstance().addImage(normalisedPath(candidate.string()));
        }
    }
    return TextureCache::getInstance().addImage(textureName);
}

// The newest frame takes over a name already in use, together with its sheet tag. The earlier
// sheet still lists the name but no longer owns it.
void SpriteFrameCache::insert(const std::string& name, SpriteFrame* frame, const std::string& sheet) {
    m_frames[name] = Entry{RefPtr<SpriteFrame>(frame), sheet};
    ++m_generation;
    // A name that comes back and goes missing again deserves a new warning.
    m_warnedNames.erase(name);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    FileUtils& files = FileUtils::shared();
    const std::string path = normalisedPath(files.fullPathForFilename(plist));
    if (path.empty()) return false;
    if (isSheetIntact(path)) {
        // The same sheet may be asked for under several names, so this one is recorded even though
        // nothing is loaded.
        m_sheetPathForName[plist] = path;
        return true;
    }

    const auto text = files.getStringFromFile(path);
    if (!text) return false;
    const auto sheet = readSheet(*text, plist);
    if (!sheet) return false;

    // Old frames go only after the new text has been read and parsed, so an unreadable sheet
    // leaves the present frames alone. This also erases the names mapped to the path, which is why
    // the mapping is written again at the end.
    removeSpriteFramesFromFile(path);
    Texture2D* texture = sheetTexture(path, sheet->textureFileName);
    if (texture == nullptr) return false;
    std::vector<std::string>& names = m_sheets[path];
    names.clear();
    for (const SheetFrame& frame : sheet->frames) {
        SpriteFrame* made =
            SpriteFrame::createWithPixels(texture, frame.rect, frame.rotated, frame.offset, frame.sourceSize);
        if (made == nullptr) continue;
        insert(frame.name, made, path);
        names.push_back(frame.name);
    }
    m_sheetPathForName[plist] = path;
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) {
        logError(kTag, "frame \"%s\": null frame not added", name.c_str());
        return;
    }
    insert(name, frame, {});
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    const auto entry = m_frames.find(name);
    if (entry != m_frames.end()) return entry->second.frame.get();
    // insert returns true only for a name not yet in the set, so a sprite asking every frame logs
    // one warning.
    if (m_warnedNames.insert(name).second) logWarn(kTag, "no sprite frame \"%s\"", name.c_str());
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const { return m_frames.count(name) != 0; }

std::vector<std::string> SpriteFrameCache::getSpriteFrameNames(const std::string& plist) const {
    std::vector<std::string> names;
    const std::string* path = sheetPathFor(plist);
    if (path == nullptr) return names;
    const auto sheet = m_sheets.find(*path);
    if (sheet == m_sheets.end()) return names;
    for (const std::string& name : sheet->second) {
        const auto entry = m_frames.find(name);
        // Leaves out names that were removed or that another sheet has since taken over.
        if (entry != m_frames.end() && entry->second.sheet == *path) names.push_back(name);
    }
    return names;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    if (m_frames.erase(name) != 0) ++m_generation;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string* found = sheetPathFor(plist);
    if (found == nullptr) return;
    const std::string path = *found;  // the maps below may own the string
    const auto sheet = m_sheets.find(path);
    if (sheet != m_sheets.end()) {
        for (const std::string& name : sheet->second) {
            const auto entry = m_frames.find(name);
            // Frames of the same name that came from another sheet or were added by hand stay.
            if (entry != m_frames.end() && entry->second.sheet == path) m_frames.erase(entry);
        }
        m_sheets.erase(sheet);
    }
    std::erase_if(m_sheetPathForName, [&path](const auto& named) { return named.second == path; });
    ++m_generation;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of one means the cache holds the last reference. The names stay in m_sheets, so the
    // sheet is no longer intact and the next load brings the frames back.
    if (std::erase_if(m_frames, [](const auto& entry) { return entry.second.frame->getReferenceCount() == 1; }) != 0)
        ++m_generation;
}

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    ++m_generation;
    m_sheets.clear();
    m_sheetPathForName.clear();
    m_warnedNames.clear();
}

}  // namespace engine
