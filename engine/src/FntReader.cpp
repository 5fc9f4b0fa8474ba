/*
 * Turns the text form of a BMFont file into an FntFont and answers glyph, kerning and page lookups
 * on it. readFnt runs one FntParser over the text: parse cuts it into lines, FntLine splits a line
 * into a tag and key=value views, and a reader chosen by the tag checks the values and stores
 * them. A damaged line costs a warning, while a font without a usable common line or without a
 * page is refused. finish then drops unusable and repeated entries and sorts the rest, and the
 * binary searches in findGlyph and kerning depend on that order.
 */
#include <engine/FntReader.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

#include <engine/Log.h>

#include "FormatSupport.h"

namespace engine {
namespace {

constexpr const char* kTag = "fnt";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kBinaryMagic = "BMF";
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr int kMaxPixels = 65536;
constexpr int kMaxPages = 1024;

// Both views point into the text being parsed, so a pair must not outlive that text.
struct Pair {
    std::string_view key;
    std::string_view value;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

/// One line: a tag word, then key=value pairs; a value in quotes may hold blanks.
class FntLine {
public:
    // Splits the line in one pass. From char id=65 note="a b" it takes the tag char and the pairs
    // id with 65 and note with a b. A carriage return counts as a blank, so CRLF line ends leave
    // nothing stuck to the last value.
    explicit FntLine(std::string_view line) {
        std::size_t at = 0;
        const auto skipBlanks = [&] {
            while (at < line.size() && isBlank(line[at])) ++at;
        };
        skipBlanks();
        const std::size_t tagStart = at;
        while (at < line.size() && !isBlank(line[at])) ++at;
        m_tag = line.substr(tagStart, at - tagStart);
        while (true) {
            skipBlanks();
            if (at >= line.size()) break;
            const std::size_t keyStart = at;
            while (at < line.size() && line[at] != '=' && !isBlank(line[at])) ++at;
            const std::string_view key = line.substr(keyStart, at - keyStart);
            if (at >= line.size() || line[at] != '=') {
                m_damaged = true;  // a word without a value
                continue;
            }
            ++at;
            std::string_view value;
            if (at < line.size() && line[at] == '"') {
                const std::size_t close = line.find('"', at + 1);
                if (close == std::string_view::npos) {
                    m_damaged = true;
                    value = line.substr(at + 1);
                    at = line.size();
                } else {
                    value = line.substr(at + 1, close - at - 1);
                    at = close + 1;
                }
            } else {
                const std::size_t valueStart = at;
                while (at < line.size() && !isBlank(line[at])) ++at;
                value = line.substr(valueStart, at - valueStart);
            }
            m_pairs.push_back({key, value});
        }
    }

    [[nodiscard]] std::string_view tag() const { return m_tag; }
    [[nodiscard]] bool damaged() const { return m_damaged; }

    // The first of repeated keys wins, and null means the key is absent. The pointer leads into
    // m_pairs, so it must not outlive this object.
    [[nodiscard]] const std::string_view* find(std::string_view key) const {
        for (const Pair& pair : m_pairs)
            if (pair.key == key) return &pair.value;
        return nullptr;
    }
    /// Absent keys keep `out` and count as fine; a present key that is no number gives false.
    bool readInt(std::string_view key, int& out) const {
        const std::string_view* value = find(key);
        if (!value) return true;
        const std::optional<int> number = format::parseInt(*value);
        if (!number) return false;
        out = *number;
        return true;
    }

private:
    std::string_view m_tag;
    std::vector<Pair> m_pairs;
    bool m_damaged = false;
};

bool inPixelRange(int value) { return value >= 0 && value <= kMaxPixels; }

// Holds the state of one parse. The finished font is moved out at the end, so a parser serves for
// a single text.
class FntParser {
public:
    explicit FntParser(std::string_view fileName) : m_fileName(fileName), m_warnings(kTag, fileName) {}

    std::optional<FntFont> parse(std::string_view text);

private:
    void readLine(const FntLine& line, std::size_t number);
    bool readInfo(const FntLine& line);
    bool readCommon(const FntLine& line);
    bool readPage(const FntLine& line, std::size_t number);
    bool readChar(const FntLine& line);
    bool readKerning(const FntLine& line);
    void finish();

    std::string m_fileName;
    format::Warnings m_warnings;
    FntFont m_font;
    bool m_haveCommon = false;
    // Number of the first damaged common line; 0 means none, as lines are counted from 1.
    std::size_t m_damagedCommonLine = 0;
};

std::optional<FntFont> FntParser::parse(std::string_view text) {
    // The mark has to go first, since it would hide the binary magic and the '<' from the tests
    // below.
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    if (text.starts_with(kBinaryMagic)) {
        logError(kTag, "%s: binary BMFont files are not supported, only the text form", m_fileName.c_str());
        return std::nullopt;
    }
    if (format::trim(text).starts_with('<')) {
        logError(kTag, "%s: XML BMFont files are not supported, only the text form", m_fileName.c_str());
        return std::nullopt;
    }
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        readLine(FntLine(line), number);
    }
    // A damaged common line is not fatal at once, because another good one still makes the font
    // usable. In that case finish mentions the damaged one as a warning.
    if (!m_haveCommon) {
        if (m_damagedCommonLine != 0)
            logError(kTag, "%s: \"common\" line %zu is damaged, font not usable", m_fileName.c_str(),
                     m_damagedCommonLine);
        else
            logError(kTag, "%s: no \"common\" line, not a BMFont text file", m_fileName.c_str());
        return std::nullopt;
    }
    if (m_font.pages.empty()) {
        logError(kTag, "%s: no \"page\" line, the font has no texture", m_fileName.c_str());
        return std::nullopt;
    }
    finish();
    return std::move(m_font);
}

void FntParser::readLine(const FntLine& line, std::size_t number) {
    const std::string_view tag = line.tag();
    bool good = true;
    if (tag == "info")
        good = readInfo(line);
    else if (tag == "common") {
        // The font is refused without it, and that refusal is the one line logged.
        if (!readCommon(line) && m_damagedCommonLine == 0) m_damagedCommonLine = number;
        return;
    } else if (tag == "page")
        good = readPage(line, number);
    else if (tag == "char")
        good = readChar(line);
    else if (tag == "kerning")
        good = readKerning(line);
    else
        return;  // "chars", "kernings", blank lines and unknown tags carry nothing we need
    // good is false when a reader refused the values, while damaged() tells of stray words or an
    // open quote on a line whose pairs were still used. The tag is a view without a terminating
    // zero, so its length is passed along.
    if (!good || line.damaged())
        m_warnings.warn("line %zu (\"%.*s\") is damaged%s", number, static_cast<int>(tag.size()), tag.data(),
                        good ? ", read what could be" : ", skipped");
}

bool FntParser::readInfo(const FntLine& line) {
    if (const std::string_view* face = line.find("face")) m_font.face = std::string(*face);
    return line.readInt("size", m_font.size);
}

// Reads into locals and stores them after all checks, so a refused line changes nothing and an
// earlier good one stays in force. A later good line replaces the earlier values. Without a pages
// key one page is assumed.
bool FntParser::readCommon(const FntLine& line) {
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 1;
    if (!line.readInt("lineHeight", lineHeight) || !line.readInt("base", base) ||
        !line.readInt("scaleW", scaleW) || !line.readInt("scaleH", scaleH) || !line.readInt("pages", pages))
        return false;
    if (!inPixelRange(lineHeight) || !inPixelRange(scaleW) || !inPixelRange(scaleH) || pages < 0 ||
        pages > kMaxPages)
        return false;
    m_font.lineHeight = lineHeight;
    m_font.base = base;
    m_font.scaleW = scaleW;
    m_font.scaleH = scaleH;
    m_font.pageCount = pages;
    m_haveCommon = true;
    return true;
}

// A repeated id returns true because it has its own warning; false would make readLine report the
// line again as damaged.
bool FntParser::readPage(const FntLine& line, std::size_t number) {
    int id = -1;
    const std::string_view* file = line.find("file");
    if (!line.find("id") || !line.readInt("id", id) || id < 0 || id >= kMaxPages || !file || file->empty())
        return false;
    if (m_font.findPage(id)) {
        m_warnings.warn("line %zu repeats page %d, keeping the first", number, id);
        return true;
    }
    m_font.pages.push_back({id, std::string(*file)});
    return true;
}

// Absent keys other than id keep the defaults of FntGlyph. The page is not looked up here, since
// its page line may come later in the file; finish does that once all lines are read.
bool FntParser::readChar(const FntLine& line) {
    int id = -1;
    FntGlyph glyph;
    if (!line.find("id") || !line.readInt("id", id) || id < 0 || static_cast<char32_t>(id) > kMaxCodePoint)
        return false;
    glyph.id = static_cast<char32_t>(id);
    if (!line.readInt("x", glyph.x) || !line.readInt("y", glyph.y) || !line.readInt("width", glyph.width) ||
        !line.readInt("height", glyph.height) || !line.readInt("xoffset", glyph.xOffset) ||
        !line.readInt("yoffset", glyph.yOffset) || !line.readInt("xadvance", glyph.xAdvance) ||
        !line.readInt("page", glyph.page))
        return false;
    if (!inPixelRange(glyph.x) || !inPixelRange(glyph.y) || !inPixelRange(glyph.width) ||
        !inPixelRange(glyph.height) || std::abs(glyph.xOffset) > kMaxPixels ||
        std::abs(glyph.yOffset) > kMaxPixels || std::abs(glyph.xAdvance) > kMaxPixels)
        return false;
    m_font.glyphs.push_back(glyph);
    return true;
}

// first and second start at -1, so a line that lacks either fails the range check; an absent
// amount means 0.
bool FntParser::readKerning(const FntLine& line) {
    int first = -1, second = -1, amount = 0;
    if (!line.readInt("first", first) || !line.readInt("second", second) || !line.readInt("amount", amount))
        return false;
    if (first < 0 || second < 0 || static_cast<char32_t>(first) > kMaxCodePoint ||
        static_cast<char32_t>(second) > kMaxCodePoint || std::abs(amount) > kMaxPixels)
        return false;
    m_font.kernings.push_back({static_cast<char32_t>(first), static_cast<char32_t>(second), amount});
    return true;
}

// Runs once, after the last line. Glyphs on missing pages go before repeats are looked for: if
// char 65 is listed first on missing page 3 and then on page 0, the second one survives.
void FntParser::finish() {
    std::vector<FntGlyph>& glyphs = m_font.glyphs;
    const auto onMissingPage = std::remove_if(glyphs.begin(), glyphs.end(), [this](const FntGlyph& glyph) {
        if (m_font.findPage(glyph.page)) return false;
        m_warnings.warn("char %u is on page %d, which the font does not have; dropped",
                        static_cast<unsigned>(glyph.id), glyph.page);
        return true;
    });
    glyphs.erase(onMissingPage, glyphs.end());
    // The sort is stable, so among equal ids the one listed first stays in front and is the one
    // std::unique keeps. std::unique compares neighbours, so repeats must be side by side.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const FntGlyph& a, const FntGlyph& b) { return a.id < b.id; });
    const auto repeatedGlyph =
        std::unique(glyphs.begin(), glyphs.end(), [this](const FntGlyph& a, const FntGlyph& b) {
            if (a.id != b.id) return false;
            m_warnings.warn("char %u appears twice, keeping the first", static_cast<unsigned>(a.id));
            return true;
        });
    glyphs.erase(repeatedGlyph, glyphs.end());

    std::vector<FntKerning>& kernings = m_font.kernings;
    // The same order as the search in FntFont::kerning, by first and then by second; the two must
    // change together.
    const auto pairLess = [](const FntKerning& a, const FntKerning& b) {
        return std::tie(a.first, a.second) < std::tie(b.first, b.second);
    };
    std::stable_sort(kernings.begin(), kernings.end(), pairLess);
    const auto repeatedPair =
        std::unique(kernings.begin(), kernings.end(), [this](const FntKerning& a, const FntKerning& b) {
            if (a.first != b.first || a.second != b.second) return false;
            m_warnings.warn("kerning %u %u appears twice, keeping the first", static_cast<unsigned>(a.first),
                            static_cast<unsigned>(a.second));
            return true;
        });
    kernings.erase(repeatedPair, kernings.end());
    if (glyphs.empty()) m_warnings.warn("no usable characters");
    if (m_damagedCommonLine != 0)
        m_warnings.warn("line %zu (\"common\") is damaged, skipped", m_damagedCommonLine);
    if (m_font.pageCount != static_cast<int>(m_font.pages.size()))
        m_warnings.warn("declares %d pages but lists %zu", m_font.pageCount, m_font.pages.size());
}

}  // namespace

// Binary search, which needs glyphs sorted by id as finish leaves them. lower_bound gives the
// first id not below codePoint: with ids 65 and 67, a search for 66 lands on 67 and the equality
// test turns that into null.
const FntGlyph* FntFont::findGlyph(char32_t codePoint) const {
    const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codePoint,
                                     [](const FntGlyph& glyph, char32_t id) { return glyph.id < id; });
    return it != glyphs.end() && it->id == codePoint ? &*it : nullptr;
}

// Needs the kernings sorted as finish leaves them. The order of the two characters matters, and an
// unlisted pair gives 0.
int FntFont::kerning(char32_t first, char32_t second) const {
    const auto it = std::lower_bound(kernings.begin(), kernings.end(), std::pair(first, second),
                                     [](const FntKerning& k, const std::pair<char32_t, char32_t>& key) {
                                         return std::tie(k.first, k.second) < std::tie(key.first, key.second);
                                     });
    return it != kernings.end() && it->first == first && it->second == second ? it->amount : 0;
}

// Pages stay in file order and their ids may have gaps, so an id is searched for and not used as
// an index.
const FntPage* FntFont::findPage(int id) const {
    for (const FntPage& page : pages)
        if (page.id == id) return &page;
    return nullptr;
}

std::optional<FntFont> readFnt(std::string_view text, std::string_view fileName) {
    FntParser parser(fileName);
    return parser.parse(text);
}

}  // namespace engine
