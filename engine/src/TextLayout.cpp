/*
 * Places the glyphs of a text in a box whose origin is the lower-left corner, with y up.
 * Characters the font knows are gathered into paragraphs, wrapped into lines and measured, and
 * only then positioned, because without a width limit the widest line decides the box. Each
 * character carries its index in the original text through all these steps, so skipped characters
 * do not shift the indices of the others.
 */
#include "TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

struct LineItem {
    std::size_t index = 0;
    char32_t codePoint = 0;
    GlyphMetrics metrics;
    float penX = 0.0f;  ///< pen position within the line, kerning applied
};

struct Line {
    std::vector<LineItem> items;
    float width = 0.0f;  ///< up to the last character that is not a space
};

bool isBreakSpace(char32_t c) { return c == U' ' || c == U'\t'; }

/// Pen positions from the start of the line, and the width without trailing spaces.
void measureLine(const LayoutFont& font, Line& line) {
    float pen = 0.0f;
    line.width = 0.0f;
    for (std::size_t i = 0; i < line.items.size(); ++i) {
        LineItem& item = line.items[i];
        // Kerning goes in before the pen is stored, so it moves this glyph and those after it.
        // Advances 10 and 8 with kerning -1 give pens 0 and 9 and a width of 17.
        if (i > 0) pen += font.kerning(line.items[i - 1].codePoint, item.codePoint);
        item.penX = pen;
        pen += item.metrics.advance;
        // A space inside the line still counts, since the next visible character takes the width
        // past it.
        if (!isBreakSpace(item.codePoint)) line.width = pen;
    }
}

float widthOf(const LayoutFont& font, std::vector<LineItem> items) {
    Line line{std::move(items), 0.0f};
    measureLine(font, line);
    return line.width;
}

/// Greedy word wrap of one paragraph (text between newlines). Spaces at a break stay at the end
/// of the line they follow, where they take no width.
void wrapParagraph(const LayoutFont& font, const std::vector<LineItem>& paragraph, float maxWidth,
                   std::vector<Line>& lines) {
    // The width stays 0 here because layoutText measures all lines again. An empty paragraph still
    // gives one line.
    if (maxWidth <= 0.0f) {
        lines.push_back(Line{paragraph, 0.0f});
        return;
    }
    Line current;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        // The next word with the spaces that follow it.
        std::size_t end = i;
        while (end < paragraph.size() && !isBreakSpace(paragraph[end].codePoint)) ++end;
        std::size_t spacesEnd = end;
        while (spacesEnd < paragraph.size() && isBreakSpace(paragraph[spacesEnd].codePoint)) ++spacesEnd;

        // The word is measured together with the line so far, so that the spaces and the kerning
        // at the seam count.
        std::vector<LineItem> candidate = current.items;
        candidate.insert(candidate.end(), paragraph.begin() + static_cast<std::ptrdiff_t>(i),
                         paragraph.begin() + static_cast<std::ptrdiff_t>(end));
        // `end == i` means there is no word, only spaces: at the start of the paragraph or right
        // after a broken word. They are taken without a width test.
        if (widthOf(font, candidate) <= maxWidth || end == i) {
            current.items.insert(current.items.end(), paragraph.begin() + static_cast<std::ptrdiff_t>(i),
                                 paragraph.begin() + static_cast<std::ptrdiff_t>(spacesEnd));
            i = spacesEnd;
            continue;
        }
        // `i` stays where it is, so the same word is tried again on an empty line.
        if (!current.items.empty()) {
            lines.push_back(std::move(current));
            current = Line{};
            continue;  // the word starts the next line
        }
        // A word wider than the box alone: break it between characters, one at least per line.
        std::size_t take = i + 1;
        // Five characters of 10 units in a width of 25 split into 2, 2 and 1. The last one then
        // fits and stays in `current`, where the next word can join it.
        while (take < end) {
            std::vector<LineItem> part(paragraph.begin() + static_cast<std::ptrdiff_t>(i),
                                       paragraph.begin() + static_cast<std::ptrdiff_t>(take + 1));
            if (widthOf(font, part) > maxWidth) break;
            ++take;
        }
        current.items.assign(paragraph.begin() + static_cast<std::ptrdiff_t>(i),
                             paragraph.begin() + static_cast<std::ptrdiff_t>(take));
        i = take;
        if (i < end) {
            lines.push_back(std::move(current));
            current = Line{};
        }
    }
    // Pushed even when empty, which is how a blank line between two newlines keeps its height.
    lines.push_back(std::move(current));
}

// `room` is negative when the content is larger than the box; centred, -10 gives -5, so it sticks
// out equally on both sides.
float alignOffset(float room, TextHAlignment align) {
    switch (align) {
        case TextHAlignment::Left:
            return 0.0f;
        case TextHAlignment::Center:
            return room * 0.5f;
        case TextHAlignment::Right:
            return room;
    }
    return 0.0f;
}

float alignOffset(float room, TextVAlignment align) {
    switch (align) {
        case TextVAlignment::Top:
            return 0.0f;
        case TextVAlignment::Center:
            return room * 0.5f;
        case TextVAlignment::Bottom:
            return room;
    }
    return 0.0f;
}

}  // namespace

TextLayout layoutText(const LayoutFont& font, const LayoutRequest& request) {
    TextLayout result;
    std::vector<Line> lines;
    std::vector<LineItem> paragraph;
    // An empty text has no line at all, so it takes no room.
    for (std::size_t i = 0; !request.text.empty() && i <= request.text.size(); ++i) {
        // The loop goes one step past the last character to close the last paragraph, so "a\n" has
        // two lines, the second empty.
        if (i == request.text.size() || request.text[i] == U'\n') {
            wrapParagraph(font, paragraph, request.maxLineWidth, lines);
            paragraph.clear();
            continue;
        }
        const char32_t c = request.text[i];
        // Dropped so that "\r\n" is one break; the index still counts it.
        if (c == U'\r') continue;
        const std::optional<GlyphMetrics> metrics = font.glyph(c);
        if (!metrics) {
            if (std::find(result.missing.begin(), result.missing.end(), c) == result.missing.end())
                result.missing.push_back(c);
            continue;
        }
        paragraph.push_back(LineItem{i, c, *metrics, 0.0f});
    }

    float textWidth = 0.0f;
    for (Line& line : lines) {
        measureLine(font, line);
        textWidth = std::max(textWidth, line.width);
    }
    const float lineHeight = font.lineHeight();
    const float textHeight = lineHeight * static_cast<float>(lines.size());
    const float boxWidth = request.maxLineWidth > 0.0f ? request.maxLineWidth : textWidth;
    const float boxHeight = request.boxHeight > 0.0f ? request.boxHeight : textHeight;
    const float pad = std::max(0.0f, request.padding);
    result.contentSize = Size{boxWidth + 2.0f * pad, boxHeight + 2.0f * pad};
    result.lineCount = static_cast<int>(lines.size());

    // With padding 2, a box of 100 and a centred text of 40 the top is 2 + 100 - 30 = 72. Line
    // height 20 and ascent 15 then put the baselines at 57 and 37.
    const float top = pad + boxHeight - alignOffset(boxHeight - textHeight, request.vAlign);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float baseline = top - lineHeight * static_cast<float>(l) - font.ascent();
        const float left = pad + alignOffset(boxWidth - line.width, request.hAlign);
        for (const LineItem& item : line.items) {
            const Rect& box = item.metrics.box;
            result.glyphs.push_back(PlacedGlyph{item.index, item.codePoint,
                                                Rect{left + item.penX + box.origin.x, baseline + box.origin.y,
                                                     box.size.width, box.size.height},
                                                static_cast<int>(l)});
        }
    }
    return result;
}

}  // namespace engine
