/*
 * Loads bitmap and TrueType fonts and shares them by full path. bitmapFont parses an .fnt file,
 * while trueTypeFace and systemFontFace go through openFace, the latter by way of a name-to-file
 * table with a fallback file. Failed loads are kept as null entries, and m_reportedMissing stops a
 * warning from being repeated until the next purge. The director triggers the purges through a
 * callback registered in the constructor.
 */
#include <engine/FontCache.h>

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Log.h>

#include "TrueTypeFace.h"

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {

constexpr const char* kTag = "fonts";

/// A page file named by the .fnt is relative to the folder the .fnt file is in.
std::string resolvePage(const std::string& fntPath, const std::string& pageFile) {
    if (pageFile.empty() || pageFile.front() == '/') return pageFile;
    const std::filesystem::path folder = std::filesystem::path(fntPath).parent_path();
    return folder.empty() ? pageFile : (folder / pageFile).string();
}

/// Drops entries no one else holds, failures included (the file may have been fixed since).
template <class Map, class Held>
void dropUnused(Map& map, Held held) {
    for (auto it = map.begin(); it != map.end();) {
        // held must return a reference: a copied shared_ptr would be one more owner, so use_count
        // would be at least 2 and no loaded font would be dropped.
        const auto& shared = held(it->second);
        if (!shared || shared.use_count() == 1)
            it = map.erase(it);
        else
            ++it;
    }
}

}  // namespace

// pagePaths runs parallel to font.pages, so the index found by id in one serves for the other. An
// unknown id gives an empty string.
std::string BitmapFont::pagePath(int pageId) const {
    for (std::size_t i = 0; i < font.pages.size() && i < pagePaths.size(); ++i)
        if (font.pages[i].id == pageId) return pagePaths[i];
    return {};
}

FontCache& FontCache::shared() {
    // Never destroyed: the engine thread may still run frames while the process ends.
    static FontCache* const instance = new FontCache();
    return *instance;
}

FontCache::FontCache() {
    // The callback holds this, so it must be unregistered before the cache goes, which the
    // destructor does.
    m_purgerId = Director::getInstance().addCachePurger([this](Director::PurgeScope scope) {
        if (scope == Director::PurgeScope::UnusedOnly)
            removeUnusedFonts();
        else
            removeAllFonts();
    });
}

// The director was made first, so it is still there when this cache ends.
FontCache::~FontCache() { Director::getInstance().removeCachePurger(m_purgerId); }

void FontCache::setSystemFontFile(const std::string& fontName, const std::string& file) {
    if (file.empty())
        m_systemFonts.erase(fontName);
    else
        m_systemFonts[fontName] = file;
}

void FontCache::setSystemFontFallback(const std::string& file) { m_systemFallback = file; }

std::string FontCache::systemFontFile(const std::string& fontName) const {
    const auto found = m_systemFonts.find(fontName);
    return found != m_systemFonts.end() ? found->second : m_systemFallback;
}

void FontCache::resetSystemFonts() {
    m_systemFonts.clear();
    m_systemFallback = kDefaultSystemFontFallback;
}

std::shared_ptr<const BitmapFont> FontCache::bitmapFont(const std::string& fntFile) {
    FileUtils& files = FileUtils::shared();
    // A missing file gets no entry in the map, so it is looked for again on each call, and one
    // that turns up later loads without a purge.
    if (fntFile.empty() || !files.isFileExist(fntFile)) {
        if (m_reportedMissing.insert("fnt:" + fntFile).second)
            logWarn(kTag, "bitmap font \"%s\" not found; the label stays empty", fntFile.c_str());
        return nullptr;
    }
    const std::string path = files.fullPathForFilename(fntFile);
    // May be null: a file that failed to load is not read again until a purge drops its entry.
    if (const auto found = m_bitmapFonts.find(path); found != m_bitmapFonts.end()) return found->second;

    std::shared_ptr<BitmapFont> result;
    if (const std::optional<std::string> text = files.getStringFromFile(path)) {
        if (std::optional<FntFont> font = readFnt(*text, fntFile)) {
            result = std::make_shared<BitmapFont>();
            result->font = std::move(*font);
            result->path = path;
            for (const FntPage& page : result->font.pages)
                result->pagePaths.push_back(resolvePage(path, page.file));
        }
    }
    // A failure was reported by the reader (or the file read) already; remember it quietly.
    m_bitmapFonts.emplace(path, result);
    return result;
}

std::shared_ptr<TrueTypeFace> FontCache::trueTypeFace(const std::string& fontFile) {
    std::string error;
    std::shared_ptr<TrueTypeFace> face = openFace(fontFile, error);
    if (!face && m_reportedMissing.insert("ttf:" + fontFile).second)
        logWarn(kTag, "font file \"%s\" %s; the label stays empty", fontFile.c_str(), error.c_str());
    return face;
}

// Tries the file mapped to the name, then the fallback. A name with no mapping goes to the
// fallback without a warning.
std::shared_ptr<TrueTypeFace> FontCache::systemFontFace(const std::string& fontName) {
    const auto mapped = m_systemFonts.find(fontName);
    if (mapped != m_systemFonts.end()) {
        std::string error;
        if (std::shared_ptr<TrueTypeFace> face = openFace(mapped->second, error)) return face;
        // The prefix keeps a font name apart from a file name of the same spelling, as both kinds
        // share one set.
        if (m_reportedMissing.insert("system:" + fontName).second)
            logWarn(kTag, "system font \"%s\": file \"%s\" %s; using \"%s\"", fontName.c_str(),
                    mapped->second.c_str(), error.c_str(), m_systemFallback.c_str());
    }
    return trueTypeFace(m_systemFallback);
}

// On failure error gets a phrase that completes the caller's message, such as "not found" after
// the file name. On success its content means nothing.
std::shared_ptr<TrueTypeFace> FontCache::openFace(const std::string& fontFile, std::string& error) {
    FileUtils& files = FileUtils::shared();
    if (fontFile.empty() || !files.isFileExist(fontFile)) {
        error = "not found";
        return nullptr;
    }
    const std::string path = files.fullPathForFilename(fontFile);
    if (const auto found = m_faces.find(path); found != m_faces.end()) {
        error = found->second.error;
        return found->second.face;
    }

    if (!m_library) m_library = FreeTypeLibrary::create();
    FaceEntry entry;
    entry.error = "cannot be read";
    if (std::optional<std::vector<std::uint8_t>> bytes = files.getDataFromFile(path)) {
        std::string why;
        entry.face = TrueTypeFace::open(m_library, std::move(*bytes), path, why);
        entry.error = "is " + why;
    }
    error = entry.error;
    std::shared_ptr<TrueTypeFace> face = entry.face;
    m_faces.emplace(path, std::move(entry));
    return face;
}

void FontCache::removeUnusedFonts() {
    dropUnused(
        m_bitmapFonts, [](const auto& font) -> const auto& { return font; });
    dropUnused(
        m_faces, [](const FaceEntry& entry) -> const auto& { return entry.face; });
    // Forgetting the reports lets a warning appear again for a file that is still missing after
    // the purge.
    m_reportedMissing.clear();
}

void FontCache::removeAllFonts() {
    // Drops the cache's own references; a font someone still holds stays alive, and the next
    // request loads a second copy.
    m_bitmapFonts.clear();
    m_faces.clear();
    m_reportedMissing.clear();
}

}  // namespace engine
