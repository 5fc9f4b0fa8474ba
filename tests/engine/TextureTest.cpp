/*
 * Checks how textures are created, cached and released, using small PNG files written to a
 * temporary folder. The fixture puts that folder on the search paths, so a test writes bytes with
 * put and then asks the shared cache for the bare name. Reading is expected in two stages: the
 * header gives the size when the texture is made, and the pixels are decoded when first asked for.
 * Later tests cover ownership, where the cache, the autorelease pool and a RefPtr can hold the
 * same texture at once. Log lines are counted so that one bad picture is reported once.
 */
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Texture2D.h>
#include <engine/TextureCache.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"

namespace {

using engine::Director;
using engine::RefPtr;
using engine::Texture2D;
using engine::TextureCache;
using testing_support::LogCapture;

/// Pictures in a temp folder that is on the search paths.
class Textures : public testing_support::EngineTest {
protected:
    // The folder has to be on the search paths before a test body runs, because the tests ask for
    // bare names such as "hero.png".
    void SetUp() override { engine::FileUtils::shared().addSearchPath(state().dir().path()); }

    // Returns the full path, so a test can reach the same file both by name and by path.
    std::string put(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const std::string path = state().dir().file(name);
        testing_support::writeFile(path, bytes);
        return path;
    }

    static TextureCache& cache() { return TextureCache::getInstance(); }
};

TEST_F(Textures, SizeComesFromTheHeaderWithoutDecoding) {
    // Only the header exists: a decoder would fail, the size must still be known.
    put("big.png", testing_support::makePngHeader(640, 480));
    Texture2D* texture = cache().addImage("big.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isEmpty());
    EXPECT_EQ(texture->getPixelsWide(), 640);
    EXPECT_EQ(texture->getPixelsHigh(), 480);
    EXPECT_FALSE(texture->arePixelsLoaded());

    // The scale is changed after the texture exists, so the content size has to follow the current
    // factor: 640 / 2 = 320 and 480 / 2 = 240. The pixel size stays as it was read.
    Director::getInstance().setContentScaleFactor(2.0f);
    EXPECT_FLOAT_EQ(texture->getContentSize().width, 320.0f);
    EXPECT_FLOAT_EQ(texture->getContentSize().height, 240.0f);
}

TEST_F(Textures, PixelsAreDecodedOnFirstRequest) {
    put("small.png", testing_support::makePng(3, 2));
    Texture2D* texture = cache().addImage("small.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->arePixelsLoaded());

    const std::vector<std::uint8_t>& rgba = texture->pixels();
    EXPECT_TRUE(texture->arePixelsLoaded());
    // Four bytes a pixel, 24 in all. The assertion also protects the indexing below from running
    // past a short buffer.
    ASSERT_EQ(rgba.size(), 3u * 2u * 4u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const engine::Color4B expected =
                testing_support::patternPixel(x, y, testing_support::PngColor::Rgba);
            // Rows follow one another without padding, so pixel (2, 1) starts at byte (1 * 3 + 2)
            // * 4 = 20.
            const std::size_t at = static_cast<std::size_t>((y * 3 + x) * 4);
            EXPECT_EQ(rgba[at], expected.r) << x << "," << y;
            EXPECT_EQ(rgba[at + 3], expected.a) << x << "," << y;
        }
    }
}

TEST_F(Textures, MissingOrBrokenPictureGivesAnEmptyTextureAndOneLogLine) {
    put("garbage.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '!', '!', '!'});
    std::vector<std::uint8_t> cut = testing_support::makePngHeader(10, 10);
    // A PNG opens with an 8-byte signature and a 4-byte chunk length, so 14 bytes end inside the
    // chunk type, before the width and height.
    cut.resize(14);
    put("cut.png", cut);
    std::vector<std::uint8_t> badCrc = testing_support::makePngHeader(10, 10);
    // The last byte belongs to the header chunk's checksum. The 10 x 10 size is still readable,
    // yet the picture must be refused.
    badCrc.back() ^= 0xFF;
    put("badcrc.png", badCrc);
    put("empty.png", {});

    for (const char* name : {"missing.png", "garbage.png", "cut.png", "badcrc.png", "empty.png"}) {
        SCOPED_TRACE(name);
        // A new capture for each name starts its count at zero. The single line expected below
        // covers both addImage calls and the pixels request, so the failed texture has to stay
        // cached instead of being tried again.
        LogCapture log;
        Texture2D* first = cache().addImage(name);
        Texture2D* again = cache().addImage(name);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, again);
        EXPECT_TRUE(first->isEmpty());
        EXPECT_EQ(first->getPixelsWide(), 0);
        EXPECT_EQ(first->getPixelsHigh(), 0);
        EXPECT_TRUE(first->pixels().empty());
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(Textures, DamagedBodyDecodesToNothingAndWarnsOnce) {
    put("header-only.png", testing_support::makePngHeader(4, 4));
    Texture2D* texture = cache().addImage("header-only.png");
    ASSERT_NE(texture, nullptr);
    // Opened after addImage, so that the count covers decoding alone.
    LogCapture log;
    EXPECT_TRUE(texture->pixels().empty());
    // The second request must stay silent although arePixelsLoaded remains false, so the failed
    // attempt has to be remembered separately from that flag.
    EXPECT_TRUE(texture->pixels().empty());
    EXPECT_FALSE(texture->arePixelsLoaded());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(texture->getPixelsWide(), 4);  // still placed at its size
}

TEST_F(Textures, PixelsGivenInMemoryMustMatchTheirSize) {
    // 2 x 1 pixels at four bytes each need exactly these 8 bytes.
    Texture2D* good = Texture2D::createWithPixels(2, 1, std::vector<std::uint8_t>(8, 0x7F));
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->getPixelsWide(), 2);
    EXPECT_TRUE(good->arePixelsLoaded());

    LogCapture log;
    // 2 x 2 pixels would need 16 bytes. The mismatch gives an empty texture and a log line, not a
    // null pointer.
    Texture2D* bad = Texture2D::createWithPixels(2, 2, std::vector<std::uint8_t>(8, 0x7F));
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->isEmpty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(Textures, NamesReachingOneFileShareOneTexture) {
    const std::string path = put("hero.png", testing_support::makePngHeader(48, 54));
    Texture2D* byName = cache().addImage("hero.png");
    Texture2D* byPath = cache().addImage(path);
    // The "/./" step spells the same file differently, so the cache has to compare resolved paths
    // and not the text it was given.
    Texture2D* byOddPath = cache().addImage(state().dir().path() + "/./hero.png");
    EXPECT_EQ(byName, byPath);
    EXPECT_EQ(byName, byOddPath);
    EXPECT_EQ(cache().getTextureCount(), 1u);
    EXPECT_EQ(cache().getTextureForKey("hero.png"), byName);

    // An uncached texture of the same file is another object for the same picture.
    Texture2D* loose = Texture2D::create("hero.png");
    EXPECT_NE(loose, byName);
    EXPECT_TRUE(Texture2D::samePicture(loose, byName));
    EXPECT_FALSE(Texture2D::samePicture(loose, nullptr));
}

TEST_F(Textures, RemovingUnusedTexturesKeepsTheOnesInUse) {
    put("kept.png", testing_support::makePngHeader(8, 8));
    put("dropped.png", testing_support::makePngHeader(8, 8));
    RefPtr<Texture2D> holder(cache().addImage("kept.png"));
    (void)cache().addImage("dropped.png");
    // Until a frame has passed, the pool's reference would make dropped.png look used and the
    // clean-up below would keep it.
    stepFrames(1);  // the autorelease pool lets go of both

    Director::getInstance().removeUnusedCachedData();
    EXPECT_EQ(cache().getTextureForKey("kept.png"), holder.get());
    EXPECT_EQ(cache().getTextureForKey("dropped.png"), nullptr);
    EXPECT_EQ(cache().getTextureCount(), 1u);

    // Asked again, the dropped picture is read again.
    Texture2D* reread = cache().addImage("dropped.png");
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->getPixelsWide(), 8);
}

TEST_F(Textures, PurgeEmptiesTheCacheButHoldersKeepTheirTexture) {
    put("a.png", testing_support::makePngHeader(5, 7));
    RefPtr<Texture2D> holder(cache().addImage("a.png"));
    // Unlike removeUnusedCachedData, this drops the cache's entry even for a texture that is still
    // held.
    Director::getInstance().purgeCachedData();
    EXPECT_EQ(cache().getTextureCount(), 0u);
    EXPECT_EQ(holder->getPixelsHigh(), 7);
    Texture2D* fresh = cache().addImage("a.png");
    // The comparison is reliable because the holder keeps the old object alive, so the new one
    // cannot be given the same address.
    EXPECT_NE(fresh, holder.get());
    EXPECT_TRUE(Texture2D::samePicture(fresh, holder.get()));
}

TEST_F(Textures, RemoveByKeyOrObjectForgetsEveryNameOfIt) {
    const std::string path = put("b.png", testing_support::makePngHeader(2, 2));
    Texture2D* texture = cache().addImage("b.png");
    // Added by name and removed by path; the second half of the test removes by object and then
    // looks up by path.
    cache().removeTextureForKey(path);
    EXPECT_EQ(cache().getTextureForKey("b.png"), nullptr);

    texture = cache().addImage("b.png");
    cache().removeTexture(texture);
    EXPECT_EQ(cache().getTextureForKey(path), nullptr);
    EXPECT_EQ(cache().getTextureCount(), 0u);
    // A null texture and a key that was never added must both be accepted quietly.
    cache().removeTexture(nullptr);
    cache().removeTextureForKey("never.png");
}

TEST_F(Textures, FilteringIsSmoothUnlessSetToAlias) {
    put("tiles.png", testing_support::makePngHeader(54, 27));
    Texture2D* texture = cache().addImage("tiles.png");
    EXPECT_TRUE(texture->isAntiAliased());
    texture->setAliasTexParameters();
    // Filtering belongs to the texture object, so a change made through one pointer is seen by
    // whoever asks the cache for that picture.
    EXPECT_FALSE(cache().addImage("tiles.png")->isAntiAliased());  // the shared texture changed
    texture->setAntiAliasTexParameters();
    EXPECT_TRUE(texture->isAntiAliased());
}

}  // namespace
