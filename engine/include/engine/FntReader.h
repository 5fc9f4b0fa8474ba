#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One character of a bitmap font. Pixels of its page texture, y down from the top-left corner.
struct FntGlyph {
    char32_t id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    int page = 0;
};

struct FntKerning {
    char32_t first = 0;
    char32_t second = 0;
    int amount = 0;
};

struct FntPage {
    int id = 0;
    std::string file;  ///< texture file name as written, relative to the .fnt file
};

/// A BMFont bitmap font read from its text form.
struct FntFont {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    int pageCount = 0;                 ///< as declared by "common pages="
    std::vector<FntPage> pages;        ///< in file order
    std::vector<FntGlyph> glyphs;      ///< sorted by id, one per id
    std::vector<FntKerning> kernings;  ///< sorted by (first, second), one per pair

    /// nullptr when the font has no such character.
    [[nodiscard]] const FntGlyph* findGlyph(char32_t codePoint) const;
    /// Extra horizontal advance between two characters; 0 when the pair has none.
    [[nodiscard]] int kerning(char32_t first, char32_t second) const;
    /// nullptr when no page has that id.
    [[nodiscard]] const FntPage* findPage(int id) const;
};

/// Reads BMFont text (.fnt). Nullopt (and one log line) when it is binary or XML BMFont, or has no
/// "common" line or no page. Damaged lines are skipped, a glyph on a missing page is dropped, a
/// repeated glyph or pair keeps the first, each logged; `fileName` names the file in log lines.
[[nodiscard]] std::optional<FntFont> readFnt(std::string_view text, std::string_view fileName);

}  // namespace engine
