/*
 * Turns the text of a property-list sprite sheet into a Sheet: frames, texture file name, texture
 * size and format number. readSheet drives the work: it loads the XML, takes texture details
 * through readMetadata, then walks the frames dictionary and hands each entry to readFrame, which
 * picks a layout by the keys it finds. Values pass through FrameDict, which checks the element
 * type, and the brace strings go on to BraceScanner. A file without the expected dictionaries
 * gives nullopt, whereas a damaged frame costs only itself and a warning.
 */
#include <engine/SheetReader.h>

#include <charconv>
#include <cmath>
#include <unordered_set>

#include <pugixml.hpp>

#include <engine/Log.h>

#include "FormatSupport.h"

namespace engine {
namespace {

constexpr const char* kTag = "sheet";
constexpr std::string_view kPlistSuffix = ".plist";
constexpr std::string_view kTextureSuffix = ".png";

/// Reads the brace notation of sheets: "{1,2}" and "{{1,2},{3,4}}", blanks allowed between tokens.
class BraceScanner {
public:
    // The scanner keeps a view, not a copy, so the text must outlive it. After a failed call the
    // position may lie partway through a pair, so callers give up instead of trying another
    // reading.
    explicit BraceScanner(std::string_view text) : m_text(text) {}

    bool expect(char c) {
        skipBlanks();
        if (m_pos >= m_text.size() || m_text[m_pos] != c) return false;
        ++m_pos;
        return true;
    }
    // std::from_chars skips no white space, hence the call to skipBlanks first. It also takes no
    // leading plus sign, so "{+1,2}" fails. At the end of the text the range is empty, which it
    // reports as an error.
    std::optional<float> number() {
        skipBlanks();
        float value = 0.0f;
        const char* begin = m_text.data() + m_pos;
        const auto [end, error] = std::from_chars(begin, m_text.data() + m_text.size(), value);
        // from_chars accepts "inf" and "nan", so success alone does not make the value usable. The
        // limit applies to the magnitude, so large negative numbers are refused too.
        if (error != std::errc() || !std::isfinite(value) || std::fabs(value) > kSheetMaxPixels)
            return std::nullopt;
        m_pos += static_cast<std::size_t>(end - begin);
        return value;
    }
    std::optional<Vec2> pair() {
        if (!expect('{')) return std::nullopt;
        const std::optional<float> x = number();
        if (!x || !expect(',')) return std::nullopt;
        const std::optional<float> y = number();
        if (!y || !expect('}')) return std::nullopt;
        return Vec2{*x, *y};
    }
    // Skips trailing blanks before it compares, so "{1,2} " counts as finished while "{1,2}x" does
    // not.
    bool atEnd() {
        skipBlanks();
        return m_pos == m_text.size();
    }

private:
    void skipBlanks() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                         m_text[m_pos] == '\r' || m_text[m_pos] == '\n'))
            ++m_pos;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

bool isElement(const pugi::xml_node& node) { return node.type() == pugi::node_element; }

// Steps over comments, text and other non-element nodes, so that key and value pairing depends on
// elements alone. Gives a null node after the last sibling.
pugi::xml_node nextElement(pugi::xml_node node) {
    node = node.next_sibling();
    while (node && !isElement(node)) node = node.next_sibling();
    return node;
}

// A null parent is fine: pugixml returns a null child for it, which lets readSheet pass
// doc.child("plist") without checking it first.
pugi::xml_node firstElement(const pugi::xml_node& parent) {
    pugi::xml_node node = parent.first_child();
    while (node && !isElement(node)) node = node.next_sibling();
    return node;
}

/// The value element after <key>name</key> in a dictionary; empty when absent.
pugi::xml_node dictValue(const pugi::xml_node& dict, std::string_view name) {
    // Moves two elements per turn: the loop body sets key to the value, and nextElement then
    // reaches the next key. A value is therefore never mistaken for a key. With duplicates the
    // first match wins, and a last key without a value ends the search.
    for (pugi::xml_node key = firstElement(dict); key; key = nextElement(key)) {
        const pugi::xml_node value = nextElement(key);
        if (!value) break;
        if (std::string_view(key.name()) == "key" && std::string_view(key.child_value()) == name)
            return value;
        key = value;
    }
    return {};
}

bool isNamed(const pugi::xml_node& node, std::string_view name) {
    return std::string_view(node.name()) == name;
}

/// A value read from a frame dictionary: absent, present and good, or present with the wrong shape.
template <typename T>
struct Field {
    // Optional entries need the three states apart: an absent one takes a default, while a present
    // one without a value makes the frame damaged. For required entries testing value is enough,
    // as it is empty in both cases.
    bool present = false;
    std::optional<T> value;
    [[nodiscard]] bool bad() const { return present && !value; }
};

class FrameDict {
public:
    explicit FrameDict(const pugi::xml_node& dict) : m_dict(dict) {}

    [[nodiscard]] bool has(std::string_view key) const { return static_cast<bool>(dictValue(m_dict, key)); }

    // Accepts integer and real elements alike. A wrong element type, unreadable text or a
    // magnitude above kSheetMaxPixels gives a bad field, not an absent one.
    Field<float> number(std::string_view key) const {
        const pugi::xml_node node = dictValue(m_dict, key);
        if (!node) return {};
        if (!isNamed(node, "integer") && !isNamed(node, "real")) return {true, std::nullopt};
        const std::optional<float> value = format::parseFloat(node.child_value());
        if (value && std::fabs(*value) > kSheetMaxPixels) return {true, std::nullopt};
        return {true, value};
    }
    // Understands the property-list elements true and false as well as an integer of 0 or 1. An
    // integer of 2 is bad, not true.
    Field<bool> flag(std::string_view key) const {
        const pugi::xml_node node = dictValue(m_dict, key);
        if (!node) return {};
        if (isNamed(node, "true")) return {true, true};
        if (isNamed(node, "false")) return {true, false};
        if (isNamed(node, "integer")) {
            const std::optional<int> value = format::parseInt(node.child_value());
            if (value && (*value == 0 || *value == 1)) return {true, *value == 1};
        }
        return {true, std::nullopt};
    }
    Field<Vec2> pair(std::string_view key) const {
        const pugi::xml_node node = dictValue(m_dict, key);
        if (!node) return {};
        if (!isNamed(node, "string")) return {true, std::nullopt};
        return {true, parseSheetPair(node.child_value())};
    }
    Field<Rect> rect(std::string_view key) const {
        const pugi::xml_node node = dictValue(m_dict, key);
        if (!node) return {};
        if (!isNamed(node, "string")) return {true, std::nullopt};
        return {true, parseSheetRect(node.child_value())};
    }

private:
    pugi::xml_node m_dict;
};

// Zero is allowed. A NaN would fail, because each comparison with it is false.
bool validSize(const Size& size) { return size.width >= 0.0f && size.height >= 0.0f; }

/// Formats 1 and 2 ("frame" and friends) and 3 ("textureRect" and friends) differ only in key names.
struct KeyNames {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* sourceSize;
};
constexpr KeyNames kStringKeys{"frame", "offset", "rotated", "sourceSize"};
constexpr KeyNames kFormat3Keys{"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"};

/// Nullopt: the frame is damaged; the reason goes to `why`.
std::optional<SheetFrame> readStringFrame(const FrameDict& dict, const KeyNames& keys, const char*& why) {
    const Field<Rect> rect = dict.rect(keys.rect);
    const Field<Vec2> offset = dict.pair(keys.offset);
    const Field<bool> rotated = dict.flag(keys.rotated);
    const Field<Vec2> sourceSize = dict.pair(keys.sourceSize);
    if (!rect.value)
        why = keys.rect;
    else if (offset.bad())
        why = keys.offset;
    else if (rotated.bad())
        why = keys.rotated;
    else if (sourceSize.bad())
        why = keys.sourceSize;
    if (why) return std::nullopt;
    SheetFrame frame;
    frame.rect = *rect.value;
    frame.offset = offset.value.value_or(Vec2{});
    frame.rotated = rotated.value.value_or(false);
    // Without a source size the frame counts as untrimmed: a rectangle of "{{2,2},{30,40}}" alone
    // gives a source size of 30 by 40. A negative source size passes through here and is replaced
    // in readSheet.
    frame.sourceSize = sourceSize.value ? Size{sourceSize.value->x, sourceSize.value->y} : frame.rect.size;
    return frame;
}

// Reads the layout with one number per key. Position and size are required, offsets default to
// zero, and the original size defaults to width and height. As in readStringFrame, `why` has to be
// null on entry.
std::optional<SheetFrame> readNumberFrame(const FrameDict& dict, const char*& why) {
    const Field<float> x = dict.number("x");
    const Field<float> y = dict.number("y");
    const Field<float> width = dict.number("width");
    const Field<float> height = dict.number("height");
    const Field<float> offsetX = dict.number("offsetX");
    const Field<float> offsetY = dict.number("offsetY");
    const Field<float> originalWidth = dict.number("originalWidth");
    const Field<float> originalHeight = dict.number("originalHeight");
    if (!x.value)
        why = "x";
    else if (!y.value)
        why = "y";
    else if (!width.value)
        why = "width";
    else if (!height.value)
        why = "height";
    else if (*width.value < 0.0f || *height.value < 0.0f)
        why = "width and height";
    else if (offsetX.bad())
        why = "offsetX";
    else if (offsetY.bad())
        why = "offsetY";
    else if (originalWidth.bad())
        why = "originalWidth";
    else if (originalHeight.bad())
        why = "originalHeight";
    if (why) return std::nullopt;
    SheetFrame frame;
    frame.rect = Rect(*x.value, *y.value, *width.value, *height.value);
    frame.offset = Vec2(offsetX.value.value_or(0.0f), offsetY.value.value_or(0.0f));
    // Old sheets store the original size with a sign; only its magnitude means anything.
    frame.sourceSize = Size(std::fabs(originalWidth.value.value_or(*width.value)),
                            std::fabs(originalHeight.value.value_or(*height.value)));
    return frame;
}

// The layout is chosen from the keys of each frame, not from the format number in the metadata.
// The test is for presence only, so a frame with a malformed textureRect is rejected and does not
// fall through to the next layout.
std::optional<SheetFrame> readFrame(const pugi::xml_node& dict, const char*& why) {
    const FrameDict frame(dict);
    if (frame.has(kFormat3Keys.rect)) return readStringFrame(frame, kFormat3Keys, why);
    if (frame.has(kStringKeys.rect)) return readStringFrame(frame, kStringKeys, why);
    if (frame.has("x")) return readNumberFrame(frame, why);
    why = "frame, textureRect or x";
    return std::nullopt;
}

// "hero.plist" becomes "hero.png", and "hero" becomes "hero.png" as well. The match is
// case-sensitive, so "hero.PLIST" becomes "hero.PLIST.png".
std::string fallbackTextureName(std::string_view plistName) {
    std::string name(plistName);
    if (name.size() >= kPlistSuffix.size() && name.ends_with(kPlistSuffix))
        name.resize(name.size() - kPlistSuffix.size());
    name += kTextureSuffix;
    return name;
}

// Everything read here is optional: without a metadata dictionary the sheet keeps its defaults,
// and readSheet fills in a missing texture name.
void readMetadata(const pugi::xml_node& root, Sheet& sheet, format::Warnings& warnings) {
    const pugi::xml_node metadata = dictValue(root, "metadata");
    if (metadata && isNamed(metadata, "dict")) {
        const FrameDict dict(metadata);
        const Field<float> declared = dict.number("format");
        if (declared.value) sheet.format = static_cast<int>(*declared.value);
        // The order sets the priority: realTextureFileName is used only when textureFileName is
        // absent, empty or not a string.
        for (const char* key : {"textureFileName", "realTextureFileName"}) {
            const pugi::xml_node name = dictValue(metadata, key);
            if (sheet.textureFileName.empty() && name && isNamed(name, "string"))
                sheet.textureFileName = name.child_value();
        }
        const Field<Vec2> size = dict.pair("size");
        if (size.value && size.value->x >= 0.0f && size.value->y >= 0.0f)
            sheet.textureSize = Size(size.value->x, size.value->y);
        else if (size.bad())
            warnings.warn("metadata size is not \"{w,h}\", texture size unknown");
    }
    // Format 0 keeps the texture size in its own dictionary.
    const pugi::xml_node texture = dictValue(root, "texture");
    // A size already taken from the metadata wins; this dictionary is consulted only while the
    // size still equals the default.
    if (texture && isNamed(texture, "dict") && sheet.textureSize == Size()) {
        const FrameDict dict(texture);
        const Field<float> width = dict.number("width");
        const Field<float> height = dict.number("height");
        if (width.value && height.value && *width.value >= 0.0f && *height.value >= 0.0f)
            sheet.textureSize = Size(*width.value, *height.value);
    }
}

}  // namespace

// The whole text has to be one pair; anything but blanks after the closing brace makes it invalid.
std::optional<Vec2> parseSheetPair(std::string_view text) {
    BraceScanner scanner(text);
    const std::optional<Vec2> pair = scanner.pair();
    if (!pair || !scanner.atEnd()) return std::nullopt;
    return pair;
}

// "{{1,2},{3,4}}" gives origin (1,2) and size 3 by 4. The origin may be negative, but
// "{{1,2},{-3,4}}" is refused because of its width.
std::optional<Rect> parseSheetRect(std::string_view text) {
    BraceScanner scanner(text);
    if (!scanner.expect('{')) return std::nullopt;
    const std::optional<Vec2> origin = scanner.pair();
    if (!origin || !scanner.expect(',')) return std::nullopt;
    const std::optional<Vec2> size = scanner.pair();
    if (!size || !scanner.expect('}') || !scanner.atEnd()) return std::nullopt;
    const Rect rect(*origin, Size(size->x, size->y));
    if (!validSize(rect.size)) return std::nullopt;
    return rect;
}

// Linear search by exact name. The result points into `frames`, so it must not be kept across
// changes to that container. Null means no such frame.
const SheetFrame* Sheet::findFrame(std::string_view name) const {
    for (const SheetFrame& frame : frames)
        if (frame.name == name) return &frame;
    return nullptr;
}

std::optional<Sheet> readSheet(std::string_view text, std::string_view plistName) {
    // The view need not end in a zero byte, but the "%s" in the log calls needs one, hence the
    // copy.
    const std::string fileName(plistName);
    pugi::xml_document doc;
    if (!format::loadXml(doc, text, kTag, fileName)) return std::nullopt;
    const pugi::xml_node root = firstElement(doc.child("plist"));
    if (!root || !isNamed(root, "dict")) {
        logError(kTag, "%s: not a property list with a dictionary at the top", fileName.c_str());
        return std::nullopt;
    }
    const pugi::xml_node frames = dictValue(root, "frames");
    if (!frames || !isNamed(frames, "dict")) {
        logError(kTag, "%s: no frames dictionary", fileName.c_str());
        return std::nullopt;
    }

    format::Warnings warnings(kTag, fileName);
    Sheet sheet;
    readMetadata(root, sheet, warnings);
    if (sheet.textureFileName.empty()) sheet.textureFileName = fallbackTextureName(plistName);

    // Holds views into the text of `doc`, without copying names. That works because the document
    // lives, unchanged, until the function returns.
    std::unordered_set<std::string_view> seen;
    for (pugi::xml_node key = firstElement(frames); key; key = nextElement(key)) {
        const pugi::xml_node value = nextElement(key);
        const std::string_view name = key.child_value();
        // Once the pairing is broken, later elements can't be told apart as keys or values, so the
        // walk stops. The frames read so far are kept.
        if (!isNamed(key, "key") || !value) {
            warnings.warn("frames dictionary is not key/value pairs after %zu frames", sheet.frames.size());
            break;
        }
        // Has to come before every `continue` below: the loop step moves on from the value to the
        // next key. Otherwise a skipped frame's dictionary would be taken for a key.
        key = value;
        if (name.empty() || !isNamed(value, "dict")) {
            warnings.warn("frame \"%.*s\" skipped: not a named dictionary", static_cast<int>(name.size()),
                          name.data());
            continue;
        }
        // Reset for each frame, because the readers treat a non-null reason as failure.
        const char* why = nullptr;
        std::optional<SheetFrame> frame = readFrame(value, why);
        if (!frame) {
            warnings.warn("frame \"%.*s\" skipped: %s missing or not usable", static_cast<int>(name.size()),
                          name.data(), why ? why : "?");
            continue;
        }
        // Only the brace-string layouts can arrive here negative, since readNumberFrame takes
        // magnitudes. A source size of "{-10,20}" on a 30 by 40 rectangle becomes 30 by 40.
        if (!validSize(frame->sourceSize)) {
            warnings.warn("frame \"%.*s\" has a negative source size, using its rectangle",
                          static_cast<int>(name.size()), name.data());
            frame->sourceSize = frame->rect.size;
        }
        // The name is recorded only after the frame has proved usable. If the first "a" is damaged
        // and the second is good, the second is kept; of two good ones, the first stays.
        if (!seen.insert(name).second) {
            warnings.warn("frame \"%.*s\" appears twice, keeping the first", static_cast<int>(name.size()),
                          name.data());
            continue;
        }
        // The name must be a copy here, since the view dies with `doc` while the sheet is
        // returned.
        frame->name = std::string(name);
        sheet.frames.push_back(std::move(*frame));
    }
    // An empty sheet is still a result, not a failure; callers that need frames have to check for
    // them.
    if (sheet.frames.empty()) warnings.warn("no usable frames");
    return sheet;
}

}  // namespace engine
