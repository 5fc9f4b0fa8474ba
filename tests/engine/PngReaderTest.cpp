/*
 * Exercises the PNG reader's two entry points, readPngSize() and decodePng(), on pictures built in
 * memory and then cut, altered or extended byte by byte. Both take the bytes plus a name for the
 * picture, which must appear in the log line when decoding fails. The size query needs the header
 * chunk and nothing behind it, so several inputs give a size and still fail to decode. Each call
 * made from a table gets its own LogCapture, so the number of lines can be checked per call.
 */
#include <engine/PngReader.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/Fixtures.h"
#include "support/TestSupport.h"

using engine::PngSize;
using testing_support::LogCapture;
using testing_support::PngColor;
using testing_support::PngSpec;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// `size` must not exceed bytes.size(), as the end iterator is advanced without a check.
Bytes cut(const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(size));
}

// Works on its own copy, so one good picture can serve several rows. XOR with a non-zero mask
// changes the byte whatever it held, and at() throws if the position lies outside the data.
Bytes flipByte(Bytes bytes, std::size_t at) {
    bytes.at(at) ^= 0x5A;
    return bytes;
}

// The start of a data chunk of no length: libpng stops reading the header part there.
const Bytes kEmptyDataChunk{0, 0, 0, 0, 'I', 'D', 'A', 'T'};

}  // namespace

// A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes in all. Cutting at 40
// therefore keeps the size intact and leaves just 7 bytes of what follows. The 100000 x 3 row must
// report its size here, although decodePng() refuses that width further down.
TEST(PngReader, SizeComesFromTheHeaderAlone) {
    const struct {
        const char* name;
        Bytes bytes;
        PngSize size;
    } rows[] = {
        {"whole picture", testing_support::makePng(27, 13), {27, 13}},
        {"one pixel", testing_support::makePng(1, 1), {1, 1}},
        {"header only", testing_support::makePngHeader(2048, 1536), {2048, 1536}},
        {"larger than decodable", testing_support::makePngHeader(100000, 3), {100000, 3}},
        {"pixels cut away", cut(testing_support::makePng(40, 30), 40), {40, 30}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture log;
        EXPECT_EQ(engine::readPngSize(row.bytes, "p.png"), row.size);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(PngReader, DecodesEveryColourTypeToRgba) {
    const struct {
        const char* name;
        PngSpec spec;
    } rows[] = {
        {"rgba", {7, 5, PngColor::Rgba}},
        {"rgb", {7, 5, PngColor::Rgb}},
        {"gray", {9, 4, PngColor::Gray}},
        {"gray alpha", {9, 4, PngColor::GrayAlpha}},
        {"palette with transparency", {17, 6, PngColor::Palette}},
        {"rgba 16 bit", {6, 6, PngColor::Rgba, 16}},
        {"gray 16 bit", {6, 6, PngColor::Gray, 16}},
        {"interlaced", {33, 21, PngColor::Rgba, 8, true}},
        {"one pixel", {1, 1, PngColor::Rgb}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture log;
        const std::optional<engine::PngImage> image =
            engine::decodePng(testing_support::makePng(row.spec), "p.png");
        ASSERT_TRUE(image);
        EXPECT_TRUE(log.lines().empty());
        ASSERT_EQ(image->width, row.spec.width);
        ASSERT_EQ(image->height, row.spec.height);
        // Fatal on a mismatch, because the loop below indexes the buffer without bounds checks.
        // The 16-bit rows must also come out as one byte per channel.
        ASSERT_EQ(image->rgba.size(), static_cast<std::size_t>(row.spec.width * row.spec.height * 4));
        int wrong = 0;
        for (int y = 0; y < row.spec.height; ++y) {
            for (int x = 0; x < row.spec.width; ++x) {
                // Rows are packed without padding: pixel (2, 1) of a picture 7 wide starts at byte
                // (1 * 7 + 2) * 4 = 36.
                const std::uint8_t* p = &image->rgba[static_cast<std::size_t>((y * row.spec.width + x) * 4)];
                const engine::Color4B want = testing_support::patternPixel(x, y, row.spec.color);
                // wrong++ is reached only on a mismatch, so all bad pixels are counted but just
                // the first is reported.
                if (engine::Color4B{p[0], p[1], p[2], p[3]} != want && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Offset 17 lies in the width field (bytes 16 to 19), so flipping it leaves a header that no
// longer matches its checksum. Cutting at 20 ends inside the header chunk, right after the width.
// 0x80000000 is one more than the largest width the format allows, 2^31 - 1. The last two rows
// have a valid header, so the size is given and only decoding refuses them.
TEST(PngReader, DamagedFilesGiveNothingAndOneLogLine) {
    const Bytes good = testing_support::makePng(20, 20);
    const struct {
        const char* name;
        Bytes bytes;
        bool size;            // the header still gives a size
        const char* sizeLog;  // the line when it does not
        const char* decodeLog;
    } rows[] = {
        {"empty", {}, false, "no PNG signature", "no PNG signature"},
        {"four bytes", cut(good, 4), false, "no PNG signature", "no PNG signature"},
        {"jpeg",
         {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0},
         false,
         "no PNG signature",
         "no PNG signature"},
        {"cut in the header", cut(good, 20), false, "no header chunk", "cut short"},
        {"header checksum wrong", flipByte(good, 17), false, "checksum", "not decodable"},
        {"zero width", testing_support::makePngHeader(0, 5), false, "size 0 x 5", "not decodable"},
        {"width past 31 bits", testing_support::makePngHeader(0x80000000u, 5), false, "size",
         "not decodable"},
        {"header only", testing_support::makePngHeader(20, 20), true, "", "cut short"},
        {"pixels cut short", cut(good, good.size() / 2), true, "", "damaged pixel data"},
        {"pixel data damaged", flipByte(good, good.size() / 2), true, "", "damaged pixel data"},
        {"too wide to decode", concat(testing_support::makePngHeader(100000, 3), kEmptyDataChunk), true, "",
         "not decodable"},
        {"too many pixels to decode", concat(testing_support::makePngHeader(8000, 8000), kEmptyDataChunk),
         true, "", "more than the"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        {
            // The block ends this capture before the next one opens, so the decoder's line count
            // starts from nothing.
            LogCapture log;
            EXPECT_EQ(engine::readPngSize(row.bytes, "broken.png").has_value(), row.size);
            EXPECT_EQ(log.lines().size(), row.size ? 0u : 1u);
            if (!row.size) {
                // The message is evaluated only when the check fails; at(0) then throws if no line
                // was captured.
                EXPECT_TRUE(log.contains(row.sizeLog)) << log.lines().at(0).message;
            }
        }
        LogCapture log;
        EXPECT_FALSE(engine::decodePng(row.bytes, "broken.png"));
        // Fatal, so that lines()[0] below has an element to read.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(row.decodeLog)) << log.lines()[0].message;
        EXPECT_TRUE(log.contains("broken.png"));
    }
}

// Passes the reader a std::string read from disk, where the other tests pass a byte vector.
TEST(PngReader, FixtureFileOnDiskReadsBack) {
    const std::string path = ::testing::TempDir() + "fixture_picture.png";
    ASSERT_TRUE(testing_support::writeFile(path, testing_support::makePng(64, 32)));
    // Binary mode matters: the PNG signature contains a CR LF pair, which text mode would alter on
    // platforms that translate line ends.
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(engine::readPngSize(bytes, path), (PngSize{64, 32}));
    const std::optional<engine::PngImage> image = engine::decodePng(bytes, path);
    ASSERT_TRUE(image);
    // Byte 4 * 63 = 252 is the red value of the last pixel in the first row, the picture being 64
    // wide.
    EXPECT_EQ(image->rgba[4 * 63], testing_support::patternPixel(63, 0, PngColor::Rgba).r);
    std::remove(path.c_str());
}
