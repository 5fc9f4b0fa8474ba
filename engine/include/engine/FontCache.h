#pragma once

#include <engine/FntReader.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class TrueTypeFace;
class FreeTypeLibrary;

/// A bitmap font as labels use it: the font read from its .fnt file and where its pages are.
struct BitmapFont {
    FntFont font;
    std::string path;  ///< the .fnt file it was read from
    /// Page file names resolved against the folder of the .fnt file, by page id order of `font.pages`.
    std::vector<std::string> pagePaths;
    /// Characters a label asked for that the font lacks, so each is reported once.
    mutable std::unordered_set<char32_t> reportedMissing;

    /// The resolved page file for a page id; "" when the font has no such page.
    [[nodiscard]] std::string pagePath(int pageId) const;
};

/// Fonts shared by every label: bitmap fonts by their .fnt file and TrueType faces by their file,
/// each opened once. A file that cannot be read or parsed is reported once and remembered as
/// missing until the cache is purged. Also holds the system-font configuration: font names that
/// map to TrueType files, and the file every other name falls back to.
///
/// Registered with the director: removeUnusedCachedData drops what no label holds,
/// purgeCachedData and Director::reset drop everything (labels keep what they hold). The system
/// font mapping is configuration and survives purges. Engine thread only.
class FontCache final {
public:
    /// The font Debian ships in fonts-dejavu-core; the system-font fallback until one is set.
    static constexpr const char* kDefaultSystemFontFallback =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static FontCache& shared();

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // --- system fonts ----------------------------------------------------------------------
    /// Labels asking for the system font `fontName` use the TrueType file `file` (found through
    /// the file search paths). An empty file removes the mapping.
    void setSystemFontFile(const std::string& fontName, const std::string& file);
    /// The file used for names with no mapping, or whose mapped file cannot be opened.
    void setSystemFontFallback(const std::string& file);
    [[nodiscard]] const std::string& getSystemFontFallback() const { return m_systemFallback; }
    /// The mapped file for `fontName`, else the fallback.
    [[nodiscard]] std::string systemFontFile(const std::string& fontName) const;
    /// No mappings, the default fallback.
    void resetSystemFonts();

    // --- shared fonts ----------------------------------------------------------------------
    /// The bitmap font of `fntFile`; null (reported once) when it is missing or not a readable
    /// text .fnt.
    [[nodiscard]] std::shared_ptr<const BitmapFont> bitmapFont(const std::string& fntFile);
    /// The TrueType face of `fontFile`; null (reported once) when it is missing or FreeType
    /// cannot open it.
    [[nodiscard]] std::shared_ptr<TrueTypeFace> trueTypeFace(const std::string& fontFile);
    /// The face for the system font `fontName`: its mapped file, else (reported once per name)
    /// the fallback; null when the fallback fails too.
    [[nodiscard]] std::shared_ptr<TrueTypeFace> systemFontFace(const std::string& fontName);

    /// Drops the fonts and faces no label holds.
    void removeUnusedFonts();
    /// Drops every font, face and remembered failure.
    void removeAllFonts();
    [[nodiscard]] std::size_t getBitmapFontCount() const { return m_bitmapFonts.size(); }
    [[nodiscard]] std::size_t getTrueTypeFaceCount() const { return m_faces.size(); }

private:
    FontCache();
    ~FontCache();

    struct FaceEntry {
        std::shared_ptr<TrueTypeFace> face;  // null: the file failed, for the reason below
        std::string error;
    };
    /// Unreported; on failure `error` says why ("not found", "is not a scalable font", ...).
    std::shared_ptr<TrueTypeFace> openFace(const std::string& fontFile, std::string& error);

    std::unordered_map<std::string, std::string> m_systemFonts;  // name -> file
    std::string m_systemFallback = kDefaultSystemFontFallback;
    std::shared_ptr<FreeTypeLibrary> m_library;
    // Keyed by the resolved path; a null entry remembers a file that failed.
    std::unordered_map<std::string, std::shared_ptr<const BitmapFont>> m_bitmapFonts;
    std::unordered_map<std::string, FaceEntry> m_faces;
    std::unordered_set<std::string> m_reportedMissing;  // failures already logged, by kind and name
    int m_purgerId = 0;
};

}  // namespace engine
