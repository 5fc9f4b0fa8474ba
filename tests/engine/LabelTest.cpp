/*
 * Builds labels from TrueType, system and bitmap fonts and checks their size, wrapping, alignment,
 * letter rectangles and letter sprites, as well as font caching and the logging of failures.
 * TrueType results are largely compared with a second label or with the face's metrics, while
 * bitmap fonts are generated into the temp folder with known advances, so their sizes can be
 * exact. Coordinates are in the label's own space with y growing upwards. Letter indexes count
 * characters of the string, spaces and newlines included, even where a character has no glyph.
 */
#include <engine/Label.h>

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/FontCache.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"

using engine::Color4B;
using engine::FontCache;
using engine::Label;
using engine::Rect;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using testing_support::LogCapture;

namespace {

// Shipped by Debian in fonts-dejavu-core, which the setup script installs.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// DejaVu Sans: ascender + descender + gap over units per em (2384 / 2048).
constexpr float kDejaVuLineHeightPerPoint = 2384.0f / 2048.0f;

// Puts the temp folder on the search paths before each test body, so that a file written there
// opens by its bare name.
class LabelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can dereference
        // letters without checking for the face first.
        ASSERT_TRUE(std::filesystem::exists(kDejaVu)) << "fonts-dejavu-core is not installed";
        engine::FileUtils::shared().addSearchPath(state().dir().path());
    }

    /// A bitmap font in the temp folder whose characters all advance by `advance`, with its page.
    std::string writeBitmapFont(const std::string& name, testing_support::FntSpec spec) const {
        // The page name has to be set before buildFnt runs, because the font text refers to its
        // page by that name. The spec is taken by value, so the caller's copy keeps its own
        // pageFile.
        spec.pageFile = name + ".png";
        testing_support::writeFile(state().dir().file(name + ".fnt"), testing_support::buildFnt(spec));
        testing_support::writeFile(state().dir().file(spec.pageFile), testing_support::makePng(256, 32));
        return name + ".fnt";
    }
};

float width(const Label* label) { return label->getContentSize().width; }
float height(const Label* label) { return label->getContentSize().height; }

}  // namespace

// --- TrueType ---------------------------------------------------------------------------------

TEST_F(LabelTest, TrueTypeSizeComesFromTheFace) {
    // The create functions hand out labels held by the autorelease pool. Raw pointers are enough
    // here because no frame is stepped; a test that steps frames and goes on using its labels
    // needs a RefPtr or a parent to hold them.
    const Label* a = Label::createWithTTF("A", kDejaVu, 20);
    const Label* ab = Label::createWithTTF("AB", kDejaVu, 20);
    const Label* abBig = Label::createWithTTF("AB", kDejaVu, 40);
    const Label* narrow = Label::createWithTTF("iiii", kDejaVu, 20);
    const Label* wide = Label::createWithTTF("WWWW", kDejaVu, 20);
    ASSERT_TRUE(a && ab && abBig && narrow && wide);

    EXPECT_GT(width(a), 5.0f);
    EXPECT_GT(width(ab), width(a));
    EXPECT_NEAR(width(abBig), 2.0f * width(ab), 0.5f);
    EXPECT_GT(width(wide), 2.0f * width(narrow)) << "advances must be the glyphs' own";
    // The ratio is about 1.164, so 20 points give a line of 23.28 and 40 points one of 46.56.
    // Height depends on the face and size, not on which letters are shown.
    EXPECT_NEAR(height(ab), 20.0f * kDejaVuLineHeightPerPoint, 0.05f);
    EXPECT_NEAR(height(abBig), 40.0f * kDejaVuLineHeightPerPoint, 0.05f);

    const Label* fractional = Label::createWithTTF("AB", kDejaVu, 11.5f);
    EXPECT_NEAR(height(fractional), 11.5f * kDejaVuLineHeightPerPoint, 0.05f);
    EXPECT_NEAR(width(fractional), width(ab) * 11.5f / 20.0f, 0.3f);
}

TEST_F(LabelTest, TrueTypeNewlinesStackLines) {
    const Label* one = Label::createWithTTF("Level", kDejaVu, 16);
    const Label* two = Label::createWithTTF("Level\n12", kDejaVu, 16);
    EXPECT_EQ(two->getLineCount(), 2);
    EXPECT_FLOAT_EQ(height(two), 2.0f * height(one));
    EXPECT_FLOAT_EQ(width(two), width(one)) << "the widest line sets the width";
    // The second line sits one line lower.
    const auto l = two->getLetterRect(0);
    // Index 6 is the '1': "Level" takes 0 to 4 and the newline takes 5.
    const auto one2 = two->getLetterRect(6);
    ASSERT_TRUE(l && one2);
    // With y growing upwards a lower line has a smaller top edge. Half a line is demanded instead
    // of a full one, since the tops of two different glyphs need not match.
    EXPECT_LT(one2->getMaxY(), l->getMaxY() - height(one) * 0.5f);
}

TEST_F(LabelTest, BoxWrapsWordsWithinItsWidth) {
    const std::string text = "Come and visit me in the forest when you have time";
    const Label* free = Label::createWithTTF(text, kDejaVu, 9);
    // A height of 0 leaves the box open downwards: the width is fixed at 115 while the height
    // follows the number of lines.
    Label* boxed = Label::createWithTTF(text, kDejaVu, 9, Size{115, 0});
    ASSERT_GT(width(free), 115.0f);
    EXPECT_FLOAT_EQ(width(boxed), 115.0f);
    EXPECT_GT(boxed->getLineCount(), 1);
    EXPECT_FLOAT_EQ(height(boxed), static_cast<float>(boxed->getLineCount()) * height(free));
    for (int i = 0; i < boxed->getStringLength(); ++i) {
        const auto rect = boxed->getLetterRect(i);
        // Characters without a rectangle, or with one of no width, draw nothing and so cannot
        // stick out of the box.
        if (!rect || rect->size.width == 0.0f) continue;
        SCOPED_TRACE(i);
        EXPECT_GE(rect->getMinX(), 0.0f);
        EXPECT_LE(rect->getMaxX(), 115.0f);
    }
    // Words are kept whole: "forest" starts its line or follows a space.
    const auto f = text.find("forest");
    // The text is plain ASCII, so the byte offset from find() is also the letter index; f - 1 is
    // the space before the word.
    const auto prev = boxed->getLetterRect(static_cast<int>(f) - 2);  // the 'e' of "the"
    const auto first = boxed->getLetterRect(static_cast<int>(f));
    const auto last = boxed->getLetterRect(static_cast<int>(f + 5));
    ASSERT_TRUE(prev && first && last);
    // Glyphs on one line differ in mid height only by their shapes, which stays under a third of a
    // line, while a break inside the word would move its last letter by a whole line.
    EXPECT_NEAR(first->getMidY(), last->getMidY(), height(free) / 3) << "a word never splits across lines";

    // A word wider than the box breaks between characters instead of overflowing.
    const Label* longWord = Label::createWithTTF("Supercalifragilistic", kDejaVu, 20, Size{60, 0});
    EXPECT_GT(longWord->getLineCount(), 2);
    // The word has no space or newline, so each index has a rectangle and can be dereferenced
    // directly.
    for (int i = 0; i < longWord->getStringLength(); ++i)
        EXPECT_LE(longWord->getLetterRect(i)->getMaxX(), 60.0f);

    // Setting the box later wraps as well; removing it unwraps.
    Label* later = Label::createWithTTF(text, kDejaVu, 9);
    later->setDimensions(115, 0);
    EXPECT_EQ(later->getContentSize(), boxed->getContentSize());
    // A width of 0 turns wrapping off, and the content size shrinks back to the text itself
    // instead of staying at the old box.
    later->setDimensions(0, 0);
    EXPECT_EQ(later->getContentSize(), free->getContentSize());
}

TEST_F(LabelTest, AlignmentPlacesTextInTheBox) {
    const Size box{80, 30};
    const Label* natural = Label::createWithTTF("9.99", kDejaVu, 12);
    const float textWidth = width(natural);
    const float textHeight = height(natural);
    // The first glyph's place without a box serves as the reference. Subtracting it below cancels
    // the glyph's own offset within its line, leaving just the shift caused by alignment.
    const Rect naturalFirst = *natural->getLetterRect(0);

    const struct {
        TextHAlignment h;
        TextVAlignment v;
        float dx;  // shift of the text from the box's top-left corner
        // Measured upwards from where the unboxed text sits. At 12 points the text is about 13.97
        // high in a box of 30, so Top gives 16.03, Center 8.02 and Bottom 0.
        float dy;
    } rows[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0.0f, box.height - textHeight},
        {TextHAlignment::Center, TextVAlignment::Center, (box.width - textWidth) / 2,
         (box.height - textHeight) / 2},
        {TextHAlignment::Right, TextVAlignment::Bottom, box.width - textWidth, 0.0f},
        {TextHAlignment::Right, TextVAlignment::Top, box.width - textWidth, box.height - textHeight},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.h) * 10 + static_cast<int>(row.v));
        const Label* label = Label::createWithTTF("9.99", kDejaVu, 12, box, row.h, row.v);
        EXPECT_EQ(label->getContentSize(), box);
        const Rect first = *label->getLetterRect(0);
        EXPECT_NEAR(first.getMinX() - naturalFirst.getMinX(), row.dx, 1e-3f);
        EXPECT_NEAR(first.getMinY() - naturalFirst.getMinY(), row.dy, 1e-3f);
    }

    // Each line is aligned on its own.
    const Label* lines = Label::createWithTTF("WWWW\ni", kDejaVu, 12, Size{0, 0}, TextHAlignment::Center);
    const Rect wide = *lines->getLetterRect(0);
    // Index 5 is the 'i' after the newline. Without a box the widest line sets the width, so
    // "WWWW" starts at the left edge and the 'i' is centred under it.
    const Rect narrow = *lines->getLetterRect(5);
    EXPECT_GT(narrow.getMinX(), wide.getMinX() + width(lines) / 3);
    EXPECT_NEAR(narrow.getMidX(), width(lines) / 2, 1.0f);
}

TEST_F(LabelTest, OutlineWidensEverySide) {
    Label* plain = Label::createWithTTF("x3", kDejaVu, 16);
    Label* outlined = Label::createWithTTF("x3", kDejaVu, 16);
    outlined->enableOutline(Color4B{0, 0, 0, 255}, 2);
    // An outline of 2 adds its thickness on both sides of each axis, 2 + 2 = 4, once for the whole
    // text and not per letter.
    EXPECT_FLOAT_EQ(width(outlined), width(plain) + 4.0f);
    EXPECT_FLOAT_EQ(height(outlined), height(plain) + 4.0f);
    // The label's origin stays at the outer bottom-left corner, so the glyphs move right and up by
    // one outline thickness to make room.
    EXPECT_FLOAT_EQ(outlined->getLetterRect(0)->getMinX(), plain->getLetterRect(0)->getMinX() + 2.0f);
    EXPECT_FLOAT_EQ(outlined->getLetterRect(0)->getMinY(), plain->getLetterRect(0)->getMinY() + 2.0f);
    outlined->disableOutline();
    EXPECT_EQ(outlined->getContentSize(), plain->getContentSize());
}

TEST_F(LabelTest, TextReadsBackAndRelaysOut) {
    Label* label = Label::createWithTTF("7", kDejaVu, 12);
    const float before = width(label);
    label->setString("1234");
    EXPECT_EQ(label->getString(), "1234");
    EXPECT_GT(width(label), before);
    // Three UTF-8 bytes make one character: getString returns the bytes as given, while
    // getStringLength counts characters.
    label->setString("\xE2\x88\x9E");  // the infinity sign
    EXPECT_EQ(label->getString(), "\xE2\x88\x9E");
    EXPECT_EQ(label->getStringLength(), 1);
    EXPECT_GT(width(label), 0.0f);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size{});
    label->setFontSize(24);
    label->setString("1234");
    EXPECT_NEAR(width(label), 2.0f * width(Label::createWithTTF("1234", kDejaVu, 12)), 0.5f);
}

TEST_F(LabelTest, NonPositiveSizeKeepsTheLastOne) {
    LogCapture log;
    Label* label = Label::createWithTTF("12", kDejaVu, 0);
    ASSERT_NE(label, nullptr);
    // A label that is just being created has no earlier size of its own, so a request for 0 still
    // has to end in some positive size that can be laid out.
    EXPECT_GT(label->getFontSize(), 0.0f);
    EXPECT_GT(width(label), 0.0f);
    EXPECT_EQ(log.count("font size"), 1);
}

TEST_F(LabelTest, RepeatedLabelsShareOneFace) {
    FontCache& cache = FontCache::shared();
    {
        // The two RefPtrs hold the labels beyond the autorelease pool. Once the pool has let go
        // they are the last holders, so leaving the block frees the labels and with them their
        // hold on the face.
        engine::RefPtr<Label> first(Label::createWithTTF("a", kDejaVu, 10));
        engine::RefPtr<Label> second(Label::createWithTTF("b", kDejaVu, 30));
        // Faces are counted per file and not per size, so 10 and 30 points of the same file make
        // one entry.
        EXPECT_EQ(cache.getTrueTypeFaceCount(), 1u);
        engine::Director::getInstance().removeUnusedCachedData();
        EXPECT_EQ(cache.getTrueTypeFaceCount(), 1u) << "held faces stay";
        stepFrames(1);  // the autorelease pool lets go
    }
    engine::Director::getInstance().removeUnusedCachedData();
    EXPECT_EQ(cache.getTrueTypeFaceCount(), 0u);
}

TEST_F(LabelTest, FontFilesAreFoundThroughSearchPaths) {
    std::filesystem::create_directories(state().dir().file("fonts"));
    std::filesystem::copy_file(kDejaVu, state().dir().file("fonts/baker book.ttf"));
    const Label* byName = Label::createWithTTF("Level 12", "fonts/baker book.ttf", 11.5f);
    const Label* byPath = Label::createWithTTF("Level 12", kDejaVu, 11.5f);
    ASSERT_TRUE(byName->hasFont());
    EXPECT_EQ(byName->getContentSize(), byPath->getContentSize());
    // The label reports the name it was given, not the path the search resolved it to.
    EXPECT_EQ(byName->getTTFFontFile(), "fonts/baker book.ttf");
}

// --- system fonts -----------------------------------------------------------------------------

TEST_F(LabelTest, SystemFontNameMapsToItsFile) {
    ASSERT_TRUE(std::filesystem::exists(kDejaVuBold));
    const float regular = width(Label::createWithTTF("0.99", kDejaVu, 18));
    const float bold = width(Label::createWithTTF("0.99", kDejaVuBold, 18));
    // The checks below tell the two faces apart by width alone, so equal widths would let them
    // pass with the wrong face.
    ASSERT_NE(regular, bold);

    FontCache::shared().setSystemFontFile("Roboto-Black", kDejaVuBold);
    EXPECT_FLOAT_EQ(width(Label::createWithSystemFont("0.99", "Roboto-Black", 18)), bold);
    EXPECT_FLOAT_EQ(width(Label::createWithSystemFont("0.99", "Arial", 18)), regular)
        << "an unmapped name takes the fallback";

    FontCache::shared().setSystemFontFile("Roboto-Black", "");
    EXPECT_FLOAT_EQ(width(Label::createWithSystemFont("0.99", "Roboto-Black", 18)), regular);
}

TEST_F(LabelTest, SystemFontFallsBackWhenItsFileFails) {
    state().dir().write("broken.ttf", "not a font at all");
    const float regular = width(Label::createWithTTF("42", kDejaVu, 21));
    const struct {
        const char* file;
        const char* reason;
    } rows[] = {{"fonts/Roboto-Black.ttf", "not found"}, {"broken.ttf", "not a font"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        LogCapture log;
        FontCache::shared().setSystemFontFile("Roboto-Black", row.file);
        const Label* label = Label::createWithSystemFont("42", "Roboto-Black", 21);
        // The second label repeats the failed lookup. It must get the fallback as well, but
        // without another report.
        const Label* again = Label::createWithSystemFont("42", "Roboto-Black", 21);
        EXPECT_FLOAT_EQ(width(label), regular);
        EXPECT_FLOAT_EQ(width(again), regular);
        // In the first row the file's path contains the font name too, so a separate message about
        // that path would raise this count to 2.
        EXPECT_EQ(log.count("Roboto-Black"), 1) << "reported once per name";
        EXPECT_EQ(log.count(row.reason), 1);
        FontCache::shared().removeAllFonts();  // forget the reports before the next row
    }
}

TEST_F(LabelTest, SystemFontWithoutFallbackStaysEmpty) {
    LogCapture log;
    FontCache::shared().setSystemFontFallback("missing-fallback.ttf");
    // A failed font still gives a label, not null. Text and box are kept, and hasFont() is how a
    // caller finds out that nothing will be drawn.
    Label* label = Label::createWithSystemFont("42", "Roboto-Black", 21, Size{80, 30});
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(label->getContentSize(), (Size{80, 30})) << "an empty label keeps its box";
    EXPECT_EQ(label->getString(), "42");
    EXPECT_EQ(log.count("missing-fallback.ttf"), 1);
}

// --- missing and broken fonts -----------------------------------------------------------------

TEST_F(LabelTest, MissingOrBrokenFontLogsOnceAndStaysEmpty) {
    state().dir().write("garbage.ttf", std::string(300, '\x7f'));
    // This is well-formed XML with no font data in it, so parsing succeeds and the content itself
    // has to be rejected.
    state().dir().write("garbage.fnt", "<?xml version=\"1.0\"?><font></font>");
    const struct {
        const char* name;
        bool bitmap;
    } rows[] = {{"baker book.ttf", false},
                {"garbage.ttf", false},
                {"Jump_GUI_font.fnt", true},
                {"garbage.fnt", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new capture for each row starts the counts from zero.
        LogCapture log;
        // Three labels per name show that a failed load is remembered; trying again for each label
        // would log three times.
        for (int i = 0; i < 3; ++i) {
            Label* label = row.bitmap ? Label::createWithBMFont(row.name, "0123")
                                      : Label::createWithTTF("0123", row.name, 11.5f);
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->hasFont());
            EXPECT_EQ(label->getContentSize(), Size{});
            EXPECT_EQ(label->getChildrenCount(), 0u);
            // Changing the text of a label without a font must store the string, create no letters
            // and add no second report.
            label->setString("99");
            EXPECT_EQ(label->getString(), "99");
            EXPECT_EQ(label->getLetter(0), nullptr);
        }
        EXPECT_EQ(log.count(row.name), 1) << "one report, however many labels";
    }
}

// --- bitmap fonts -----------------------------------------------------------------------------

TEST_F(LabelTest, BitmapSizeFromAdvancesKerningAndLineHeight) {
    testing_support::FntSpec spec;
    spec.chars = testing_support::charsWithAdvance("0123456789-AV", 10);
    spec.chars.push_back({U' ', 6, 0, 0});
    // Kerning applies to an ordered pair: "AV" is 10 + 10 - 3 = 17 wide, while "VA" stays at 20.
    spec.kernings = {{U'A', U'V', -3}};
    spec.lineHeight = 24;
    const std::string font = writeBitmapFont("digits", spec);

    // Width is that of the widest line and height is 24 per line. "1 2" is 10 + 6 + 10 = 26 wide,
    // "12\n3" takes max(20, 10) = 20, and the empty middle line of "1\n\n2" counts, giving 3 * 24
    // = 72.
    const struct {
        const char* text;
        Size size;
    } rows[] = {
        {"0", {10, 24}},   {"007", {30, 24}},   {"AV", {17, 24}},     {"VA", {20, 24}},
        {"1 2", {26, 24}}, {"12\n3", {20, 48}}, {"1\n\n2", {10, 72}}, {"", {0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const Label* label = Label::createWithBMFont(font, row.text);
        ASSERT_TRUE(label && label->hasFont());
        EXPECT_EQ(label->getContentSize(), row.size);
    }
}

TEST_F(LabelTest, BitmapFontIsReadOnceForAllItsLabels) {
    testing_support::FntSpec spec;
    spec.chars = testing_support::charsWithAdvance("0123456789", 10);
    const std::string font = writeBitmapFont("shared", spec);
    // Holding this label keeps the parsed font in use while the file underneath it is overwritten.
    engine::RefPtr<Label> first(Label::createWithBMFont(font, "1"));
    // Rewriting the file does not matter to later labels: the font was read once.
    testing_support::writeFile(state().dir().file(font), std::string_view("damaged"));
    engine::RefPtr<Label> second(Label::createWithBMFont(font, "22"));
    EXPECT_TRUE(second->hasFont());
    EXPECT_FLOAT_EQ(width(second.get()), 20.0f);
    EXPECT_EQ(FontCache::shared().getBitmapFontCount(), 1u);
}

TEST_F(LabelTest, BitmapGlyphsSitByTheirOffsets) {
    testing_support::FntSpec spec;
    spec.chars = testing_support::charsWithAdvance("AB", 10);
    spec.lineHeight = 24;
    // The rectangles expected below fill the whole 24-unit line although the base is 19: glyphs
    // are placed from the top of their line, not from the baseline.
    spec.base = 19;
    const std::string font = writeBitmapFont("plain", spec);
    const Label* label = Label::createWithBMFont(font, "AB\nB");
    ASSERT_NE(label, nullptr);
    // Two lines of 24 make a label 48 high, so the first line's glyphs start at y = 24 and the
    // second line's at 0. Index 3 is the 'B' after the newline, back at x = 0.
    const struct {
        int index;
        Rect rect;
    } rows[] = {{0, {0, 24, 10, 24}}, {1, {10, 24, 10, 24}}, {3, {0, 0, 10, 24}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        ASSERT_TRUE(label->getLetterRect(row.index));
        EXPECT_EQ(*label->getLetterRect(row.index), row.rect);
    }
    EXPECT_FALSE(label->getLetterRect(2)) << "a newline has no glyph";
}

TEST_F(LabelTest, BitmapMissingCharacterIsLeftOutAndReportedOnce) {
    testing_support::FntSpec spec;
    spec.chars = testing_support::charsWithAdvance("0123456789", 10);
    const std::string font = writeBitmapFont("numbers", spec);
    LogCapture log;
    Label* label = Label::createWithBMFont(font, "1x2");
    // The missing 'x' takes no room at all: 10 + 0 + 10 = 20.
    EXPECT_FLOAT_EQ(width(label), 20.0f);
    // The same character turns up again in this label and then in another one. The report belongs
    // to the font and the character, so the count stays at 1, and the string keeps the 'x' that is
    // not drawn.
    label->setString("x3");
    EXPECT_NE(Label::createWithBMFont(font, "4x"), nullptr);
    EXPECT_EQ(log.count("U+0078"), 1);
    EXPECT_EQ(label->getString(), "x3");
}

TEST_F(LabelTest, BitmapLettersAreSpritesCutFromThePage) {
    testing_support::FntSpec spec;
    spec.chars = testing_support::charsWithAdvance("0123", 10);
    spec.chars.push_back({U' ', 6, 0, 0});
    spec.lineHeight = 24;
    const std::string font = writeBitmapFont("letters", spec);
    Label* label = Label::createWithBMFont(font, "3 1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getChildrenCount(), 2u) << "no letter for the space";
    EXPECT_EQ(label->getLetter(1), nullptr);
    // Index 3 is one past the end of the string. Out-of-range indexes give null, just like a
    // character without a sprite.
    EXPECT_EQ(label->getLetter(3), nullptr);
    EXPECT_EQ(label->getLetter(-1), nullptr);

    // buildFnt packs the characters in one row from x = 1, a pixel apart: '3' is the fourth.
    const struct {
        int index;
        // Each character takes 10 pixels plus a gap of 1, so '3' starts at 1 + 3 * 11 = 34 and '1'
        // at 1 + 11 = 12.
        Rect cut;
        // Positions are glyph centres. The '1' starts after the '3' and the space, at 10 + 6 = 16,
        // and its centre is 5 further on at 21.
        engine::Vec2 position;
    } rows[] = {{0, {34, 0, 10, 24}, {5, 12}}, {2, {12, 0, 10, 24}, {21, 12}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        const engine::Sprite* letter = label->getLetter(row.index);
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->getParent(), label);
        EXPECT_EQ(letter->getTextureRect(), row.cut);
        EXPECT_EQ(letter->getPosition(), row.position);
        EXPECT_EQ(letter->getContentSize(), (Size{10, 24}));
        ASSERT_NE(letter->getTexture(), nullptr);
        EXPECT_EQ(letter->getTexture()->getPixelsWide(), 256);
    }

    // Opacity and colour set on the label must reach letters that already exist, so the displayed
    // values are checked here.
    label->setOpacity(100);
    label->setColor(engine::Color3B{0, 100, 255});
    EXPECT_EQ(label->getLetter(0)->getDisplayedOpacity(), 100);
    EXPECT_EQ(label->getLetter(2)->getDisplayedColor(), (engine::Color3B{0, 100, 255}));

    // New text replaces the letter sprites, so pointers from getLetter must be fetched again
    // afterwards.
    label->setString("22");
    EXPECT_EQ(label->getChildrenCount(), 2u) << "the old letters go";
    EXPECT_EQ(label->getLetter(1)->getPosition(), (engine::Vec2{15, 12}));
}

TEST_F(LabelTest, LettersMergeIntoAnotherLabelSafely) {
    testing_support::FntSpec spec;
    spec.chars = testing_support::charsWithAdvance("0123456789", 14);
    const std::string font = writeBitmapFont("nodes", spec);

    // The layer has no parent, so without this RefPtr it would go when the first stepFrames
    // empties the pool, taking its labels along.
    engine::RefPtr<engine::Node> layer(engine::Node::create());
    Label* first = Label::createWithBMFont(font, "12");
    Label* second = Label::createWithBMFont(font, "345");
    first->setPosition(100, 50);
    second->setPosition(300, 80);
    second->setScale(0.8f);
    layer->addChild(first);
    layer->addChild(second);
    Label* merged = Label::createWithBMFont(font, "");
    layer->addChild(merged, 12);
    stepFrames(1);  // created letters leave the autorelease pool: only their holders keep them

    // As the map does: every letter, last first, moves into the merged label keeping its place.
    std::vector<std::pair<engine::Sprite*, engine::Vec2>> moved;
    for (Label* label : {first, second}) {
        // The text is digits only, so each index has a letter. The length comes from the string
        // and does not shrink as letters are taken away.
        const int count = label->getStringLength();
        for (int i = count - 1; i >= 0; --i) {
            engine::Sprite* letter = label->getLetter(i);
            ASSERT_NE(letter, nullptr);
            // With an advance of 14, 7 * count is half the label's width: 14 for "12" and 21 for
            // "345". The letter's place is thus worked out in the layer's space as if the label
            // were centred on its position.
            const engine::Vec2 place = label->getPosition() + letter->getPosition() -
                                       engine::Vec2{7.0f * static_cast<float>(count), 8};
            letter->removeFromParentAndCleanup(false);  // no extra retain: the label's own keeps it
            merged->addChild(letter);
            letter->setPosition(place);
            // A letter that has left its label no longer inherits that label's scale, so it has to
            // carry the 0.8 of the second label itself.
            letter->setScale(label->getScale());
            moved.emplace_back(letter, place);
        }
        EXPECT_EQ(label->getChildrenCount(), 0u);
        EXPECT_EQ(label->getLetter(0), nullptr) << "a letter that left is no longer the label's";
    }
    ASSERT_EQ(merged->getChildrenCount(), 5u);

    // The old labels change and go; the merged letters stay put.
    first->setString("99");
    // The label makes two new letters for its new text; the ones that moved away are neither
    // reused nor pulled back.
    EXPECT_EQ(first->getChildrenCount(), 2u);
    second->setString("");
    merged->setString("");  // relaying the merged label out keeps letters it did not make
    // After the earlier frame the layer is what holds these two labels, so removing them lets them
    // go and their pointers must not be used below.
    first->removeFromParent();
    second->removeFromParent();
    stepFrames(2);
    ASSERT_EQ(merged->getChildrenCount(), 5u);
    for (const auto& [letter, place] : moved) {
        EXPECT_EQ(letter->getParent(), merged);
        EXPECT_EQ(letter->getPosition(), place);
    }
    // The last letter moved is the '3' of the second label, the one scaled to 0.8.
    EXPECT_FLOAT_EQ(moved.back().first->getScale(), 0.8f);
}

TEST_F(LabelTest, BitmapLabelWithoutItsPageKeepsLayout) {
    testing_support::FntSpec spec;
    spec.chars = testing_support::charsWithAdvance("01", 10);
    // The font is written by hand here because writeBitmapFont would replace this page name and
    // create the image as well.
    spec.pageFile = "absent.png";
    testing_support::writeFile(state().dir().file("nopage.fnt"), testing_support::buildFnt(spec));
    LogCapture log;
    Label* label = Label::createWithBMFont("nopage.fnt", "0101");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), (Size{40, 24}));
    ASSERT_NE(label->getLetter(3), nullptr);
    // Layout needs only the font's metrics: the fourth letter spans 30 to 40, so its centre is at
    // 35 even with no image to show.
    EXPECT_EQ(label->getLetter(3)->getPosition(), (engine::Vec2{35, 12}));
    EXPECT_EQ(log.count("absent.png"), 1);
    stepFrames(1);  // drawing letters of an empty page is harmless
}

TEST_F(LabelTest, TrueTypePairsAreKerned) {
    const float a = width(Label::createWithTTF("A", kDejaVu, 40));
    const float v = width(Label::createWithTTF("V", kDejaVu, 40));
    const float av = width(Label::createWithTTF("AV", kDejaVu, 40));
    // A and V lean into each other, so the pair must be narrower than its two advances added up.
    // The margin of 1 keeps mere rounding from passing as kerning.
    EXPECT_LT(av, a + v - 1.0f);
}
