/*
 * Feeds property-list text to the sheet reader and checks what comes back: a sheet, possibly with
 * no frames, or nothing at all. Well-formed input is generated from a SheetSpec, and the same spec
 * is laid out separately, so the parsed frames can be compared with a layout that never went
 * through XML. Damaged input is written by hand, usually by putting one bad frame body into an
 * otherwise valid document. Log lines are captured around the reads, because the number and
 * wording of the messages are part of what is expected.
 */
#include <engine/SheetReader.h>

#include <gtest/gtest.h>

#include <string>

#include "support/Fixtures.h"
#include "support/TestSupport.h"

using engine::Rect;
using engine::Sheet;
using engine::Size;
using engine::Vec2;
using testing_support::LogCapture;
using testing_support::SheetSpec;

namespace {

// After the name, width and height come the optional rotated flag, the trim offset and the
// untrimmed size. The four entries cover a plain frame, a turned one, a trimmed one and a name
// whose characters XML has to escape.
const SheetSpec kHeroSheet{
    .frames = {{"Pim_Idle_0001.png", 40, 52},
               {"Pim_Run_0001.png", 44, 50, true},
               {"Pim_Jump_0001.png", 38, 60, false, {1.5f, -2.0f}, 42, 66},
               {"Pim & friends <b>.png", 10, 10}},
    .textureFileName = "Pim.png",
    .maxRowWidth = 110,
};

// The name and body go in unescaped, so the caller can pass broken markup but must escape special
// characters itself. The metadata is complete, which means that any complaint logged comes from
// the frame and not from its surroundings.
std::string plistWithFrame(const std::string& frameBody, const std::string& name = "a.png") {
    return "<plist version=\"1.0\"><dict><key>frames</key><dict><key>" + name + "</key><dict>" + frameBody +
           "</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>t.png</string></dict></dict></plist>";
}

// Valid in itself, so that the rows using it fail just for the cut text or the empty name wrapped
// around it.
const std::string kGoodFrame =
    "<key>frame</key><string>{{1,2},{3,4}}</string><key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><false/><key>sourceSize</key><string>{3,4}</string>";

}  // namespace

TEST(SheetReader, BuiltSheetReadsBackInEveryFormat) {
    // The same frames go through all four formats, because the keys that describe a frame differ
    // between them while the result should not.
    for (const int format : {0, 1, 2, 3}) {
        SCOPED_TRACE(format);
        SheetSpec spec = kHeroSheet;
        spec.format = format;
        // The layout has to be computed after the format is set on the copy: formats 0 and 1 do
        // not report rotation, and the expected frames must agree with that.
        const testing_support::SheetLayout layout = testing_support::layoutSheet(spec);
        LogCapture log;
        const std::optional<Sheet> sheet = engine::readSheet(testing_support::buildPlist(spec), "Pim.plist");
        ASSERT_TRUE(sheet);
        // A sheet that reads back correctly but logs a warning still fails here.
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(sheet->textureFileName, "Pim.png");
        EXPECT_EQ(sheet->textureSize, layout.textureSize);
        EXPECT_EQ(sheet->format, format);
        // Has to be fatal, because the loop below indexes both lists with the same counter.
        ASSERT_EQ(sheet->frames.size(), layout.frames.size());
        for (std::size_t i = 0; i < layout.frames.size(); ++i) {
            const engine::SheetFrame& want = layout.frames[i];
            const engine::SheetFrame& got = sheet->frames[i];
            SCOPED_TRACE(want.name);
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(got.rect, want.rect);
            EXPECT_EQ(got.offset, want.offset);
            EXPECT_EQ(got.rotated, want.rotated);
            EXPECT_EQ(got.sourceSize, want.sourceSize);
        }
        // The packing wraps at 110 pixels: the third frame starts the second row.
        EXPECT_EQ(sheet->findFrame("Pim_Jump_0001.png")->rect.origin, Vec2(2, 56));
        // The spec asks for a turned frame in all four rounds, but the flag is expected back just
        // from format 2 upwards.
        EXPECT_EQ(sheet->findFrame("Pim_Run_0001.png")->rotated, format >= 2);
        EXPECT_EQ(sheet->findFrame("Pim_Jump_0001.png")->sourceSize, Size(42, 66));
        // Finding the frame under its plain name proves that the escaped characters were turned
        // back into text.
        EXPECT_EQ(sheet->findFrame("Pim & friends <b>.png")->rect.size, Size(10, 10));
        EXPECT_EQ(sheet->findFrame("Pim_Idle_0002.png"), nullptr);
    }
}

// The order of preference is textureFileName, then realTextureFileName, then the plist's own path
// with its extension changed to .png, or with .png added if it has none. A value of the wrong type
// counts as absent: the integer 4 in the last row leads to a.png. The folder is kept in the
// derived name.
TEST(SheetReader, TextureNameFallsBackToThePlistName) {
    const struct {
        const char* plist;
        std::string metadata;
        const char* texture;
    } rows[] = {
        {"Game/QX3_Assets.plist", "", "Game/QX3_Assets.png"},
        {"odd_name", "", "odd_name.png"},
        {"a.plist", "<key>realTextureFileName</key><string>real.png</string>", "real.png"},
        {"a.plist",
         "<key>realTextureFileName</key><string>real.png</string><key>textureFileName</"
         "key><string>named.png</string>",
         "named.png"},
        {"a.plist", "<key>textureFileName</key><integer>4</integer>", "a.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.plist + row.metadata);
        const std::string text = "<plist><dict><key>frames</key><dict/><key>metadata</key><dict>" +
                                 row.metadata + "</dict></dict></plist>";
        LogCapture log;
        const std::optional<Sheet> sheet = engine::readSheet(text, row.plist);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->textureFileName, row.texture);
        // An empty frames dictionary is not a failure. The sheet comes back with its texture name,
        // and the lack of frames is merely logged.
        EXPECT_TRUE(log.contains("no usable frames"));
    }
}

// Spaces and exponents are accepted, so 2e1 reads as 20, but the braces must match exactly and
// nothing may follow them. An origin may be negative while a size may not. The value 1e30 would
// fit in a float and is refused all the same, so being finite is not enough to pass.
TEST(SheetReader, BraceStringsAreReadStrictly) {
    const struct {
        const char* text;
        std::optional<Rect> rect;
    } rects[] = {
        {"{{1,2},{3,4}}", Rect(1, 2, 3, 4)},
        {" { { -1.5 , 2e1 } , { 3 , 4.25 } } ", Rect(-1.5f, 20, 3, 4.25f)},
        {"{{1,2},{3,4}", std::nullopt},
        {"{{1,2},{3,4}}x", std::nullopt},
        {"{{1,2,3},{3,4}}", std::nullopt},
        {"{1,2,3,4}", std::nullopt},
        {"{{1,2},{-3,4}}", std::nullopt},
        {"{{nan,2},{3,4}}", std::nullopt},
        {"{{inf,2},{3,4}}", std::nullopt},
        {"{{1e30,2},{3,4}}", std::nullopt},
        {"{{,2},{3,4}}", std::nullopt},
        {"", std::nullopt},
        {"{{{{{{{{", std::nullopt},
    };
    for (const auto& row : rects) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(engine::parseSheetRect(row.text), row.rect);
    }
    // A pair has no sign rule of its own, since it also serves for offsets. That is why a negative
    // source size has to be caught later, by the frame reader.
    EXPECT_EQ(engine::parseSheetPair("{ 7 ,-8 }"), Vec2(7, -8));
    EXPECT_EQ(engine::parseSheetPair("{7}"), std::nullopt);
    EXPECT_EQ(engine::parseSheetPair("7,8"), std::nullopt);
    EXPECT_EQ(engine::parseSheetPair("{{7,8}}"), std::nullopt);
}

// Damage to the document as a whole gives no sheet, whereas damage inside one frame costs that
// frame alone. Cutting at 60 characters ends the text right after the name a.png, with its tags
// still open. The rows with x and height keep format 2 in their metadata and yet get messages
// about those keys, so the keys present decide how a frame is read. A negative source size is the
// mildest case: it is logged and the frame stays.
TEST(SheetReader, DamagedSheetsGiveNothingOrSkipTheBadFrames) {
    const struct {
        const char* name;
        std::string text;
        bool sheet;       // a sheet comes back
        const char* log;  // part of the one line logged
        std::size_t frames;
    } rows[] = {
        {"empty", "", false, "not readable XML", 0},
        {"cut short", plistWithFrame(kGoodFrame).substr(0, 60), false, "not readable XML", 0},
        {"not a plist", "<map/>", false, "not a property list", 0},
        {"array at the top", "<plist><array/></plist>", false, "not a property list", 0},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", false, "no frames", 0},
        {"frames is an array", "<plist><dict><key>frames</key><array/></dict></plist>", false, "no frames",
         0},
        {"frame not a dict",
         plistWithFrame("").replace(plistWithFrame("").find("<dict></dict>"), 13, "<string/>"), true,
         "not a named dictionary", 0},
        {"rect as integer", plistWithFrame("<key>frame</key><integer>3</integer>"), true, "frame missing", 0},
        {"rect with three numbers", plistWithFrame("<key>frame</key><string>{{1,2,3},{4,5}}</string>"), true,
         "frame missing", 0},
        {"offset as real",
         plistWithFrame("<key>frame</key><string>{{1,2},{3,4}}</string><key>offset</key><real>1</real>"),
         true, "offset missing", 0},
        {"rotated as string",
         plistWithFrame(
             "<key>frame</key><string>{{1,2},{3,4}}</string><key>rotated</key><string>yes</string>"),
         true, "rotated missing", 0},
        {"negative size", plistWithFrame("<key>frame</key><string>{{1,2},{-3,4}}</string>"), true,
         "frame missing", 0},
        {"huge number",
         plistWithFrame("<key>x</key><real>1e38</real><key>y</key><real>0</real>"
                        "<key>width</key><real>1</real><key>height</key><real>1</real>"),
         true, "x missing", 0},
        {"format 0 without height",
         plistWithFrame("<key>x</key><real>1</real><key>y</key><real>0</real>"
                        "<key>width</key><real>1</real>"),
         true, "height missing", 0},
        {"unknown keys", plistWithFrame("<key>spot</key><string>{1,2}</string>"), true,
         "frame, textureRect or x", 0},
        {"empty name", plistWithFrame(kGoodFrame, ""), true, "not a named dictionary", 0},
        {"dangling key", "<plist><dict><key>frames</key><dict><key>a.png</key></dict></dict></plist>", true,
         "not key/value pairs", 0},
        {"negative source size",
         plistWithFrame(
             "<key>frame</key><string>{{1,2},{3,4}}</string><key>sourceSize</key><string>{-3,4}</string>"),
         true, "negative source size", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture log;
        const std::optional<Sheet> sheet = engine::readSheet(row.text, "broken.plist");
        // Compared before the sheet is used, since the rows without a sheet leave nothing to look
        // into.
        ASSERT_EQ(sheet.has_value(), row.sheet);
        if (sheet) {
            EXPECT_EQ(sheet->frames.size(), row.frames);
        }
        // A sheet left without frames adds its own note to the frame's line.
        const std::size_t expectedLines = 1u + (sheet && sheet->frames.empty() ? 1u : 0u);
        // For example, "rect as integer" gives two lines, one for the frame and one for the empty
        // sheet. "empty" gives one because there is no sheet, and "negative source size" gives one
        // because its frame survives.
        EXPECT_EQ(log.lines().size(), expectedLines);
        EXPECT_TRUE(log.contains(row.log)) << (log.lines().empty() ? "" : log.lines()[0].message);
    }
}

// Within one sheet the first entry wins and the later one is dropped, so a.png stays at (1, 1) and
// not (9, 9). Between sheets the frame cache does the opposite and lets the later sheet take the
// name.
TEST(SheetReader, RepeatedNamesKeepTheFirstFrame) {
    const std::string text =
        "<plist><dict><key>frames</key><dict>"
        "<key>a.png</key><dict><key>frame</key><string>{{1,1},{2,2}}</string></dict>"
        "<key>b.png</key><dict><key>frame</key><string>{{5,5},{2,2}}</string></dict>"
        "<key>a.png</key><dict><key>frame</key><string>{{9,9},{2,2}}</string></dict>"
        "</dict></dict></plist>";
    LogCapture log;
    const std::optional<Sheet> sheet = engine::readSheet(text, "dup.plist");
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->frames.size(), 2u);
    EXPECT_EQ(sheet->findFrame("a.png")->rect.origin, Vec2(1, 1));
    EXPECT_EQ(sheet->findFrame("a.png")->sourceSize, Size(2, 2));  // no sourceSize: the rectangle's
    // The document has no metadata at all, so a single line also shows that its absence is not
    // reported.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("appears twice"));
}
