// Cells tinted by the layer itself: drawn in their colour, shown on a sprite made for the cell,
// forgotten with the tile.
#include <engine/FileUtils.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "support/RecordingRenderer.h"

namespace {

using engine::Color3B;
using engine::TMXLayer;

// Any channel other than 255 or 0 would do; 140 multiplied by a full channel stays 140 and by an
// empty one gives 0, so the mixed colours below come out exact.
constexpr Color3B kGrey{140, 140, 140};

class TMXLayerTint : public testing_support::EngineTest {
protected:
    // The search path and the picture must be in place before the map is built, because the layer
    // looks its picture up by name. The map is 3 by 2 cells with a hole at column 1, row 1.
    void SetUp() override {
        engine::FileUtils::shared().addSearchPath(state().dir().path(), true);
        const std::vector<std::uint8_t> png = testing_support::makePngHeader(18 * 27, 20 * 27);
        state().dir().write("TileMap_1.png", std::string(png.begin(), png.end()));
        testing_support::MapText text;
        text.layers = {{"Waterbridge", {"aaa", "a.a"}, {{'a', 30}}}};
        m_map.reset(engine::TMXTiledMap::createWithMap(testing_support::buildMap(text)));
        ASSERT_TRUE(m_map);
        m_layer = m_map->getLayer("Waterbridge");
        ASSERT_NE(m_layer, nullptr);
    }

    /// Colour of each drawn cell, keyed by column + 3 * row from the top.
    [[nodiscard]] std::vector<Color3B> drawnColours() const {
        testing_support::RecordingRenderer renderer;
        renderer.beginFrame();
        m_layer->visit(renderer, engine::AffineTransform::kIdentity);
        // Starting from black tells a cell that was not drawn from a white, untinted one.
        std::vector<Color3B> colours(6, Color3B{0, 0, 0});
        for (const engine::DrawCommand& command : renderer.commands()) {
            const long column = std::lround(command.transform.tx / 27.0f);
            // Draw positions grow upwards while rows count from the top: ty 27 gives row 0, ty 0
            // gives row 1.
            const long row = 1 - std::lround(command.transform.ty / 27.0f);
            if (column < 0 || column > 2 || row < 0 || row > 1) continue;
            colours[static_cast<std::size_t>(column + 3 * row)] = {command.color.r, command.color.g,
                                                                   command.color.b};
        }
        return colours;
    }

    engine::RefPtr<engine::TMXTiledMap> m_map;
    // Borrowed from the map, so it is usable only while m_map holds it.
    TMXLayer* m_layer = nullptr;
};

TEST_F(TMXLayerTint, TintedCellIsDrawnInItsColourWithoutASprite) {
    m_layer->setTileColor({1, 0}, kGrey);
    m_layer->setTileColor({7, 0}, kGrey);  // outside: ignored
    EXPECT_EQ(m_layer->getTileSpriteCount(), 0u);
    EXPECT_EQ(m_layer->getTileColor({1, 0}), kGrey);
    EXPECT_EQ(m_layer->getTileColor({0, 0}), Color3B::kWhite);
    EXPECT_EQ(m_layer->getTileColor({7, 0}), Color3B::kWhite);
    const Color3B w = Color3B::kWhite;
    const Color3B none{0, 0, 0};
    // The fifth entry is index 1 + 3 * 1, the hole, and stays black because nothing is drawn
    // there.
    EXPECT_EQ(drawnColours(), (std::vector<Color3B>{w, kGrey, w, w, none, w}));

    // The layer's own colour still reaches every cell, the tinted one multiplied.
    m_layer->setColor({255, 0, 255});
    const std::vector<Color3B> layered = drawnColours();
    EXPECT_EQ(layered[0], (Color3B{255, 0, 255}));
    // Per channel: 140 * 255 / 255 is 140, and 140 * 0 / 255 is 0.
    EXPECT_EQ(layered[1], (Color3B{140, 0, 140}));
}

TEST_F(TMXLayerTint, SpriteOfATintedCellShowsTheTintWhicheverComesFirst) {
    m_layer->setTileColor({0, 0}, kGrey);
    // The sprite is created after the tint, so it has to pick the colour up when it is made; the
    // second half checks the opposite order.
    engine::Sprite* later = m_layer->getTileAt({0, 0});
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->getColor(), kGrey);

    engine::Sprite* earlier = m_layer->getTileAt({2, 0});
    ASSERT_NE(earlier, nullptr);
    m_layer->setTileColor({2, 0}, kGrey);
    EXPECT_EQ(earlier->getColor(), kGrey);
}

TEST_F(TMXLayerTint, EmptyingTheCellOrReplacingTheCellsForgetsTheTint) {
    m_layer->setTileColor({0, 0}, kGrey);
    m_layer->setTileColor({2, 1}, kGrey);
    m_layer->removeTileAt({0, 0});
    // The cell was emptied first, so this write starts from white instead of bringing the old grey
    // back.
    m_layer->setTileGID(30, {0, 0});
    EXPECT_EQ(m_layer->getTileColor({0, 0}), Color3B::kWhite);
    EXPECT_EQ(m_layer->getTileColor({2, 1}), kGrey);
    // A new tile written over a tinted one keeps the cell's tint, as its sprite would.
    m_layer->setTileGID(31, {2, 1});
    EXPECT_EQ(m_layer->getTileColor({2, 1}), kGrey);

    // The data put back is the layer's own, with the same cells, and the tints still go: they are
    // not part of the layer data.
    engine::TmxLayer cells = m_layer->getLayerData();
    EXPECT_TRUE(m_layer->setLayerData(cells));
    EXPECT_EQ(m_layer->getTileColor({2, 1}), Color3B::kWhite);
}

}  // namespace
