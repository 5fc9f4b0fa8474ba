/*
 * Feeds text-format bitmap fonts to engine::readFnt and checks the FntFont that comes back
 * together with what was logged. One font comes from the test support's builder, one is written by
 * hand in the style of the usual tool, and a table holds damaged ones. The reader either returns
 * no font, when the basis is unusable, or returns a font without the bad lines. Each test keeps a
 * LogCapture alive during the read, because the number of messages is part of what is checked.
 */
#include <engine/FntReader.h>

#include <gtest/gtest.h>

#include <string>

#include "support/Fixtures.h"
#include "support/TestSupport.h"

using engine::FntFont;
using testing_support::LogCapture;

namespace {

// As the BMFont tool writes it: padded columns, CRLF, quoted values with blanks, out-of-order ids.
const std::string kHandFont =
    "info face=\"Jump GUI font\" size=-32 bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
    "padding=0,0,0,0 spacing=1,1 outline=0\r\n"
    "common lineHeight=38 base=30 scaleW=256 scaleH=128 pages=2 packed=0\r\n"
    "page id=0 file=\"Jump GUI font_0.png\"\r\n"
    "page id=1 file=\"Jump GUI font_1.png\"\r\n"
    "chars count=3\r\n"
    "char id=8734 x=100  y=4   width=30  height=20  xoffset=-1  yoffset=9   xadvance=29  page=1  chnl=15\r\n"
    "char id=48   x=1    y=1   width=20  height=28  xoffset=0   yoffset=2   xadvance=21  page=0  chnl=15\r\n"
    "char id=32   x=0    y=0   width=0   height=0   xoffset=0   yoffset=0   xadvance=9   page=0  chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=48  second=8734  amount=-2\r\n";

std::string fontWith(const std::string& lines) {
    return "info face=\"F\" size=10\ncommon lineHeight=12 base=10 scaleW=64 scaleH=64 pages=1\n"
           "page id=0 file=\"f.png\"\n" +
           lines;
}

}  // namespace

TEST(FntReader, BuiltFontReadsBack) {
    testing_support::FntSpec spec;
    spec.face = "Baker Digits";
    // Thirteen characters in the order of the string, so chars[1] is '1'. The repeat appended
    // below makes fourteen entries, of which thirteen must remain.
    spec.chars = testing_support::charsWithAdvance("0123456789-:%", 14);
    spec.chars.push_back({U'1', 99});  // a repeat: the first one stays
    // Gives the first '1' an advance of its own: reading back 9, not 14 or 99, proves that the
    // first entry was kept.
    spec.chars[1].advance = 9;
    spec.kernings = {{U'1', U'1', -3}, {U'7', U'-', 2}};
    LogCapture log;
    const std::optional<FntFont> font = engine::readFnt(testing_support::buildFnt(spec), "digits.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face, "Baker Digits");
    EXPECT_EQ(font->lineHeight, 24);
    EXPECT_EQ(font->base, 19);
    ASSERT_EQ(font->pages.size(), 1u);
    EXPECT_EQ(font->findPage(0)->file, "fixture_font.png");
    EXPECT_EQ(font->glyphs.size(), 13u);
    ASSERT_TRUE(font->findGlyph(U'%'));
    EXPECT_EQ(font->findGlyph(U'%')->xAdvance, 14);
    EXPECT_EQ(font->findGlyph(U'1')->xAdvance, 9);
    EXPECT_EQ(font->findGlyph(U'1')->x, 16);  // after '0': 1 + 14 + 1
    EXPECT_EQ(font->findGlyph(U'A'), nullptr);
    EXPECT_EQ(font->kerning(U'1', U'1'), -3);
    EXPECT_EQ(font->kerning(U'7', U'-'), 2);
    // Kerning pairs are ordered. Only '7' before '-' was given, so the reverse pair has no entry
    // and yields 0.
    EXPECT_EQ(font->kerning(U'-', U'7'), 0);
    // The repeated character is the only thing worth a message in this font.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("char 49 appears twice"));
}

TEST(FntReader, ReadsToolOutputWithQuotedBlanksAndCrLf) {
    LogCapture log;
    const std::optional<FntFont> font = engine::readFnt(kHandFont, "Jump_GUI_font.fnt");
    ASSERT_TRUE(font);
    // Padding, CRLF ends, the empty quoted charset and keys the font does not need must all pass
    // without a message.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(font->face, "Jump GUI font");
    EXPECT_EQ(font->size, -32);
    EXPECT_EQ(font->scaleW, 256);
    EXPECT_EQ(font->pageCount, 2);
    EXPECT_EQ(font->findPage(1)->file, "Jump GUI font_1.png");
    EXPECT_EQ(font->findPage(2), nullptr);
    const engine::FntGlyph* infinity = font->findGlyph(U'\u221E');
    ASSERT_TRUE(infinity);
    EXPECT_EQ(infinity->page, 1);
    EXPECT_EQ(infinity->xOffset, -1);
    EXPECT_EQ(infinity->yOffset, 9);
    EXPECT_EQ(infinity->width, 30);
    EXPECT_EQ(font->findGlyph(U' ')->xAdvance, 9);
    // The file lists 8734, 48, 32, yet the space with id 32 comes first, so the reader orders the
    // glyphs by id.
    EXPECT_EQ(font->glyphs.front().id, U' ');
    EXPECT_EQ(font->kerning(U'0', U'\u221E'), -2);
}

TEST(FntReader, DamagedFontsGiveNothingOrSkipTheBadLines) {
    // Many rows end with a good "char id=49" line, so a glyph count of 1 shows that reading went
    // on after the bad line. Id 1114112 is 0x110000, one past the last Unicode code point. The
    // binary row gives its length of 8 because it contains zero bytes. In "open quote", substr(22)
    // cuts off the good info line, 21 characters and the line end, to put the broken one in its
    // place. The count of 2147483647 must neither be believed nor reserved for; one glyph results.
    const struct {
        const char* name;
        std::string text;
        // Whether a font is returned at all; damage to single lines must not turn this to false.
        bool font;
        // Part of the one message expected, or "" when nothing may be logged.
        const char* log;
        std::size_t glyphs;
    } rows[] = {
        {"empty", "", false, "no \"common\"", 0},
        {"binary", std::string("BMF\x03\x01\x00\x00\x00", 8), false, "binary", 0},
        {"xml", "<?xml version=\"1.0\"?><font><info face=\"F\"/></font>", false, "XML", 0},
        {"no page", "common lineHeight=12 base=10 scaleW=64 scaleH=64 pages=1\nchar id=48 xadvance=5\n",
         false, "no \"page\"", 0},
        {"common not numbers", "common lineHeight=tall\npage id=0 file=\"f.png\"\n", false,
         "\"common\" line 1 is damaged", 0},
        {"char with letters",
         fontWith("char id=48 x=1 y=1 width=five height=5 xadvance=5 page=0\nchar id=49\n"), true,
         "line 4 (\"char\") is damaged, skipped", 1},
        {"char beyond unicode", fontWith("char id=1114112 xadvance=5\nchar id=49\n"), true,
         "damaged, skipped", 1},
        {"negative id", fontWith("char id=-1 xadvance=5\nchar id=49\n"), true, "damaged, skipped", 1},
        {"no id", fontWith("char x=1 xadvance=5\nchar id=49\n"), true, "damaged, skipped", 1},
        {"huge width", fontWith("char id=48 width=99999999\nchar id=49\n"), true, "damaged, skipped", 1},
        {"char on a missing page", fontWith("char id=48 page=3\nchar id=49\n"), true, "page 3", 1},
        {"bad kerning", fontWith("char id=48\nkerning first=48 second=x amount=1\n"), true, "(\"kerning\")",
         1},
        {"open quote", "info face=\"F size=10\n" + fontWith("char id=48\n").substr(22), true,
         "read what could be", 1},
        {"word without value", fontWith("char id=48 junk\n"), true, "read what could be", 1},
        {"hostile count", fontWith("chars count=2147483647\nchar id=48\n"), true, "", 1},
        {"no chars", fontWith(""), true, "no usable characters", 0},
        {"repeated page", fontWith("page id=0 file=\"g.png\"\nchar id=48\n"), true, "repeats page 0", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture log;
        const std::optional<FntFont> font = engine::readFnt(row.text, "broken.fnt");
        // Stops the whole test on a mismatch, since the glyph check below only makes sense when
        // the outcome agrees.
        ASSERT_EQ(font.has_value(), row.font);
        if (font) {
            EXPECT_EQ(font->glyphs.size(), row.glyphs);
        }
        const bool quiet = std::string_view(row.log).empty();
        // Exactly one message per damaged font, so an extra complaint fails the row as well as a
        // missing one.
        EXPECT_EQ(log.lines().size(), quiet ? 0u : 1u);
        if (!quiet) {
            // Prints the first message on failure, and guards against an empty log, where
            // lines()[0] would not exist.
            EXPECT_TRUE(log.contains(row.log)) << (log.lines().empty() ? "" : log.lines()[0].message);
        }
    }
}
