/*
 * Measures line metrics, glyphs and kerning of an in-memory font through FreeType. A face is
 * opened from bytes it owns, and each measurement turns the float size into 26.6 fixed point,
 * selects it on the face and converts the result back to float. The selected size is state shared
 * by the measuring calls, so they go through selectSize before reading scaled values.
 */
#include "TrueTypeFace.h"

#include <engine/Log.h>

#include <cmath>

namespace engine {
namespace {

constexpr const char* kTag = "fonts";
constexpr float kUnitsPer26Dot6 = 64.0f;
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

float fromFixed(FT_Pos value) { return static_cast<float>(value) / kUnitsPer26Dot6; }

// Rounds to the nearest 1/64, so 12.5 gives 800 and 12.501 gives 800 too; such close sizes share
// one glyph cache entry.
FT_F26Dot6 toFixed(float size) { return static_cast<FT_F26Dot6>(std::lround(size * kUnitsPer26Dot6)); }

}  // namespace

std::shared_ptr<FreeTypeLibrary> FreeTypeLibrary::create() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        logError(kTag, "FreeType did not start; TrueType labels stay empty");
        return nullptr;
    }
    return std::shared_ptr<FreeTypeLibrary>(new (std::nothrow) FreeTypeLibrary(library));
}

FreeTypeLibrary::~FreeTypeLibrary() {
    if (m_library) FT_Done_FreeType(m_library);
}

std::shared_ptr<TrueTypeFace> TrueTypeFace::open(std::shared_ptr<FreeTypeLibrary> library,
                                                 std::vector<std::uint8_t> bytes, std::string path,
                                                 std::string& error) {
    if (!library) {
        error = "FreeType is not running";
        return nullptr;
    }
    std::shared_ptr<TrueTypeFace> face(new (std::nothrow) TrueTypeFace());
    if (!face) {
        error = "out of memory";
        return nullptr;
    }
    face->m_library = std::move(library);
    // The bytes must reach their final owner before the face is opened, as FreeType keeps the
    // pointer and makes no copy.
    face->m_bytes = std::move(bytes);
    face->m_path = std::move(path);
    const FT_Error status = FT_New_Memory_Face(face->m_library->get(), face->m_bytes.data(),
                                               static_cast<FT_Long>(face->m_bytes.size()), 0, &face->m_face);
    if (status != 0 || face->m_face == nullptr) {
        // Keeps the destructor from closing a face that never opened.
        face->m_face = nullptr;
        error = "not a font FreeType can read (error " + std::to_string(status) + ")";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face->m_face)) {
        error = "not a scalable font";
        return nullptr;
    }
    return face;
}

TrueTypeFace::~TrueTypeFace() {
    // Runs before the members are destroyed, so the bytes and the library are still alive while
    // FreeType closes the face.
    if (m_face) FT_Done_Face(m_face);
}

bool TrueTypeFace::selectSize(float size) {
    const FT_F26Dot6 fixed = toFixed(size);
    // Zero has to be refused before the next comparison, because m_selectedSize starts at 0 and
    // would count as already selected.
    if (fixed <= 0) return false;
    if (fixed == m_selectedSize) return true;
    // 72 dots per inch: one point is one design unit.
    if (FT_Set_Char_Size(m_face, 0, fixed, 72, 72) != 0) return false;
    m_selectedSize = fixed;
    return true;
}

std::optional<FaceMetrics> TrueTypeFace::metrics(float size) {
    if (!selectSize(size)) return std::nullopt;
    // From the unscaled design values: the size's own metrics are rounded to whole pixels.
    const FT_Fixed scale = m_face->size->metrics.y_scale;
    FaceMetrics result;
    // y_scale is a 16.16 factor from font units to 26.6. With 1000 units per em at size 20, an
    // ascender of 800 becomes 1024, which is 16.0.
    result.ascender = fromFixed(FT_MulFix(m_face->ascender, scale));
    result.descender = fromFixed(FT_MulFix(m_face->descender, scale));
    result.lineHeight = fromFixed(FT_MulFix(m_face->height, scale));
    // The descender is negative, so 16 and -4 give a line height of 20.
    if (result.lineHeight <= 0.0f) result.lineHeight = result.ascender - result.descender;
    return result;
}

std::optional<GlyphMetrics> TrueTypeFace::glyph(float size, char32_t codePoint) {
    const auto key = std::make_pair(toFixed(size), codePoint);
    if (const auto found = m_glyphs.find(key); found != m_glyphs.end()) return found->second;
    std::optional<GlyphMetrics> result;
    const FT_UInt index = FT_Get_Char_Index(m_face, codePoint);
    if (index != 0 && selectSize(size) && FT_Load_Glyph(m_face, index, kLoadFlags) == 0) {
        const FT_Glyph_Metrics& m = m_face->glyph->metrics;
        GlyphMetrics metrics;
        metrics.advance = fromFixed(m_face->glyph->advance.x);
        // The bearing is the top edge above the baseline; taking off the height gives the bottom
        // edge, so top 10 and height 13 start the box at -3.
        metrics.box = Rect{fromFixed(m.horiBearingX), fromFixed(m.horiBearingY - m.height),
                           fromFixed(m.width), fromFixed(m.height)};
        result = metrics;
    }
    // Failures are stored as well, so a character the font lacks is looked up only once per size.
    m_glyphs.emplace(key, result);
    return result;
}

float TrueTypeFace::kerning(float size, char32_t first, char32_t second) {
    if (!FT_HAS_KERNING(m_face) || !selectSize(size)) return 0.0f;
    const FT_UInt left = FT_Get_Char_Index(m_face, first);
    const FT_UInt right = FT_Get_Char_Index(m_face, second);
    if (left == 0 || right == 0) return 0.0f;
    FT_Vector delta{};
    if (FT_Get_Kerning(m_face, left, right, FT_KERNING_UNFITTED, &delta) != 0) return 0.0f;
    return fromFixed(delta.x);
}

}  // namespace engine
