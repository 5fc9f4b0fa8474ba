/*
 * Checks which map file a level is built from, given the settings for edition, mode, part and
 * level number. The tests write small maps, store the settings, play the level to its stage D and
 * then read the loaded map back, telling files apart by width or by marker tiles. Daily levels are
 * joined from four pieces picked by random draws, so those tests pin the whole sequence of draws
 * before the level starts. Loops over several rows leave the level after each one, so that the
 * next starts from an empty scene.
 */
#include "level/LevelTest.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"

#include <engine/Director.h>
#include <engine/Random.h>
#include <engine/Scene.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using level_testing::LevelTest;

/// Every map a test writes gets its own width, so the chosen file shows in the map's size.
class LevelFileChoice : public LevelTest {
protected:
    // Writing a name again gives it a new width and forgets the old one, so widthOf() matches the
    // latest file even when several rows write the same name.
    void writeNamedMap(const std::string& name) {
        const int width = m_nextWidth++;
        m_widths[name] = width;
        writeMap(name, width, 10);
    }
    // Gives -1 for a name not written yet, a width no map has, so a mistyped name in a row fails
    // instead of matching by chance.
    [[nodiscard]] int widthOf(const std::string& name) const {
        auto it = m_widths.find(name);
        return it == m_widths.end() ? -1 : it->second;
    }

    /// Plays one level to its stage D and gives the scene (null when it never went live).
    gameEngine* playToStageD() {
        // The level counts as live only if it is the shared instance after the run; callers assert
        // on null before they touch its map.
        gameEngine* level = startLevel();
        runToPlay();
        return gameEngine::sharedInstance() == level ? level : nullptr;
    }
    static void leaveLevel() {
        // The frames stepped after the swap let the old level go before the next row starts
        // another.
        engine::Director::getInstance().replaceScene(engine::Scene::create());
        stepFrames(2);
    }

    /// A daily piece: 18 rows, Items filled with `marker`, a "Secret" layer with one tile per
    /// row, Info last (it advances the joined count).
    void writePiece(const std::string& name, int width, std::uint32_t marker) const {
        testing_support::MapText text;
        const std::vector<std::string> filled(18, std::string(static_cast<std::size_t>(width), 'x'));
        std::vector<std::string> secret(18, std::string(static_cast<std::size_t>(width), '.'));
        // One tile per row, in the first column, makes 18 tiles in a piece whatever its width. A
        // joined layer would hold 72 of them, so the count tells whether "Secret" was joined.
        for (auto& row : secret) row[0] = 's';
        text.layers.push_back({"Items", filled, {{'x', marker}}});
        text.layers.push_back({"Secret", secret, {{'s', 5}}});
        text.layers.push_back(
            {"Info", std::vector<std::string>(18, std::string(static_cast<std::size_t>(width), '.')), {}});
        writeResource(name, testing_support::buildTmx(text));
    }

    // The tile ids of row `y` from left to right, with 0 for an empty cell.
    static std::vector<std::uint32_t> rowOf(const engine::TMXLayer* layer, int y) {
        std::vector<std::uint32_t> gids;
        const int width = static_cast<int>(layer->getLayerSize().width);
        for (int x = 0; x < width; ++x) {
            gids.push_back(layer->getTileGIDAt({static_cast<float>(x), static_cast<float>(y)}));
        }
        return gids;
    }

private:
    // Starts above the 20 columns of Level1.tmx, the fallback map that no test here writes, so a
    // written map is never mistaken for it.
    int m_nextWidth = 30;
    std::map<std::string, int> m_widths{{"Level1.tmx", 20}};
};

// Covers swapped pairs, fallbacks and parts. The file and the level number can part ways: edition
// 3 plays Level6.tmx for level 5 and keeps the number 5, while edition 1 plays Level6.tmx for
// level 7 and changes the number to 6. Level 150 of 100 becomes number 100 on the fallback map,
// although Level150.tmx exists.
TEST_F(LevelFileChoice, WorldMapLevels) {
    const struct {
        const char* name;
        int edition;
        bool ghoul;
        bool alternative;
        // The part asked for: 1 is the plain file, 2 the one with "b" and 3 the one with "c" after
        // the number.
        int levelPart;
        int level;
        std::vector<std::string> files;
        std::string chosen;
        // The number the interface holds once the level runs, which is not always the one
        // selected.
        int levelAfter;
        // Parts found for the level. Level 12 has one file, so asking for its part 2 gives part 1
        // of 1.
        int partCount;
        int partCurrent;
    } rows[] = {
        {"plain level", 3, false, false, 1, 7, {"Level7.tmx"}, "Level7.tmx", 7, 1, 1},
        {"level 2 plays 3", 1, false, false, 1, 2, {"Level2.tmx", "Level3.tmx"}, "Level3.tmx", 2, 1, 1},
        {"level 3 plays 2", 3, false, false, 1, 3, {"Level2.tmx", "Level3.tmx"}, "Level2.tmx", 3, 1, 1},
        {"no swap in ghoul mode", 3, true, false, 1, 2, {"Level2.tmx", "Level3.tmx"}, "Level2.tmx", 2, 1, 1},
        {"edition 3 swaps 5 and 6",
         3,
         false,
         false,
         1,
         5,
         {"Level5.tmx", "Level6.tmx"},
         "Level6.tmx",
         5,
         1,
         1},
        {"edition 1 pairs, written back",
         1,
         false,
         false,
         1,
         7,
         {"Level6.tmx", "Level7.tmx"},
         "Level6.tmx",
         6,
         1,
         1},
        {"edition 1 pairs upwards",
         1,
         false,
         false,
         1,
         10,
         {"Level10.tmx", "Level11.tmx"},
         "Level11.tmx",
         11,
         1,
         1},
        {"edition 1 above 63 unpaired",
         1,
         false,
         false,
         1,
         67,
         {"Level66.tmx", "Level67.tmx"},
         "Level67.tmx",
         67,
         1,
         1},
        {"edition 2 file only",
         2,
         false,
         false,
         1,
         11,
         {"Level10.tmx", "Level11.tmx"},
         "Level10.tmx",
         11,
         1,
         1},
        {"beyond the last level", 3, false, false, 1, 150, {"Level150.tmx"}, "Level1.tmx", 100, 1, 1},
        {"missing file falls back", 3, false, false, 1, 9, {}, "Level1.tmx", 1, 1, 1},
        {"first of three parts",
         3,
         false,
         false,
         1,
         8,
         {"Level8.tmx", "Level8b.tmx", "Level8c.tmx"},
         "Level8.tmx",
         8,
         3,
         1},
        {"second part",
         3,
         false,
         false,
         2,
         8,
         {"Level8.tmx", "Level8b.tmx", "Level8c.tmx"},
         "Level8b.tmx",
         8,
         3,
         2},
        {"third part",
         3,
         false,
         false,
         3,
         8,
         {"Level8.tmx", "Level8b.tmx", "Level8c.tmx"},
         "Level8c.tmx",
         8,
         3,
         3},
        {"part asked beyond the files", 3, false, false, 2, 12, {"Level12.tmx"}, "Level12.tmx", 12, 1, 1},
        {"second family part",
         3,
         true,
         true,
         2,
         8,
         {"Level8-1.tmx", "Level8-1b.tmx"},
         "Level8-1b.tmx",
         8,
         2,
         2},
        {"second family falls back to 2", 3, true, true, 1, 9, {"Level2-1.tmx"}, "Level2-1.tmx", 2, 1, 1},
        {"alternative outside ghoul mode",
         3,
         false,
         true,
         1,
         14,
         {"Level14.tmx", "Level14-1.tmx"},
         "Level14.tmx",
         14,
         1,
         1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The loop does not remove files of earlier rows, so a row about a missing file needs a
        // number no other row writes, such as 9.
        for (const auto& file : row.files) writeNamedMap(file);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setBool("alternativeLevel", row.alternative);
        settings().setInt("levelPart", row.levelPart);
        settings().setInt("selectedLevel", row.level);  // the interface makes it the current level
        settings().setInt("maxLevels", 100);
        gameEngine* level = playToStageD();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->tileMap, nullptr);
        EXPECT_EQ(static_cast<int>(level->tileMap->getMapSize().width), widthOf(row.chosen));
        ASSERT_NE(gameGUI::sharedInstance(), nullptr);
        EXPECT_EQ(gameGUI::sharedInstance()->levelNumber, row.levelAfter);
        EXPECT_EQ(level->levelPartCount, row.partCount);
        EXPECT_EQ(level->levelPartCurrent, row.partCurrent);
        // The interface is told of the parts only in ghoul mode; elsewhere its count stays 0 even
        // for a level of three parts.
        EXPECT_EQ(gameGUI::sharedInstance()->partCount, row.ghoul ? row.partCount : 0);
        leaveLevel();
    }
}

// The time stored under "1tempImmortalTime" must arrive unchanged in the part that follows. Both
// files are written because part 2 is only reached if Level8b.tmx is found.
TEST_F(LevelFileChoice, LaterPartInGhoulModeKeepsTheInvincibility) {
    writeNamedMap("Level8.tmx");
    writeNamedMap("Level8b.tmx");
    settings().setBool("ghoulTownEnabled", true);
    settings().setInt("levelPart", 2);
    settings().setInt("selectedLevel", 8);
    settings().setInt("1tempImmortalTime", 240);
    gameEngine* level = playToStageD();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->invincibleFrames, 240);
}

// Parts are counted by the files found, not by their letters: the plain file and "c" make two, so
// part 2 passes as valid although its "b" file does not exist. The choice is then left without a
// map, and the width of Level1.tmx shows the fallback.
TEST_F(LevelFileChoice, MissingLaterPartFallsBackToLevelOne) {
    writeNamedMap("Level8.tmx");
    writeNamedMap("Level8c.tmx");  // part 3 without part 2: two parts counted
    settings().setInt("levelPart", 2);
    settings().setInt("selectedLevel", 8);
    gameEngine* level = playToStageD();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelPartCount, 2);
    ASSERT_NE(level->tileMap, nullptr);
    EXPECT_EQ(static_cast<int>(level->tileMap->getMapSize().width), widthOf("Level1.tmx"))
        << "the builder's fallback";
}

// A stored 801, 803 or 805 plays the file numbered one lower. Only that file is written for a row,
// so any other choice would show in the width.
TEST_F(LevelFileChoice, TutorialLevels) {
    const struct {
        int storedLevel;
        const char* chosen;
    } rows[] = {{801, "Level800.tmx"}, {803, "Level802.tmx"}, {805, "Level804.tmx"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.storedLevel);
        writeNamedMap(row.chosen);
        settings().setInt("selectedLevel", row.storedLevel);
        gameEngine* level = playToStageD();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->tileMap, nullptr);
        EXPECT_EQ(static_cast<int>(level->tileMap->getMapSize().width), widthOf(row.chosen));
        leaveLevel();
    }
}

// Starting a bonus level writes two characters into the stored string, at 2 * world - 2: world 3
// takes places 4 and 5. Which pair is written depends on edition and ghoul mode, and it is written
// even when the map falls back, as for world 150.
TEST_F(LevelFileChoice, BonusLevelMarksItsWorldAndTakesItsMap) {
    const std::string start(72, '0');
    const struct {
        int edition;
        bool ghoul;
        int selected;  // the bonus world, and the level number the interface takes
        const char* pair;
        std::string chosen;
    } rows[] = {
        {1, false, 3, "25", "Bonus3.tmx"},   {2, false, 3, "25", "Bonus3.tmx"},
        {3, true, 4, "37", "Bonus4.tmx"},    {3, false, 4, "31", "Bonus4.tmx"},
        {3, false, 150, "31", "Level1.tmx"},  // beyond the last level: the builder's fallback
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.edition << " " << row.selected);
        // Bonus3.tmx and Bonus4.tmx serve two rows each and are written once. Level1.tmx has its
        // width from the start and must not be replaced.
        if (widthOf(row.chosen) < 0) writeNamedMap(row.chosen);
        // Reset for each row, or the pair left by the row before would show up in the comparison.
        settings().setString("ultPotsPerWorldArray", start);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setInt("BonusLevel", 1);
        settings().setInt("selectedLevel", row.selected);
        gameEngine* level = playToStageD();
        ASSERT_NE(level, nullptr);
        std::string expected = start;
        // Grows the string but never cuts it: world 4 leaves the 72 characters, world 150 needs
        // 300.
        expected.resize(std::max(expected.size(), static_cast<std::size_t>(row.selected) * 2), '0');
        expected.replace(static_cast<std::size_t>(row.selected) * 2 - 2, 2, row.pair);
        EXPECT_EQ(settings().getString("ultPotsPerWorldArray"), expected);
        ASSERT_NE(level->tileMap, nullptr);
        EXPECT_EQ(static_cast<int>(level->tileMap->getMapSize().width), widthOf(row.chosen));
        leaveLevel();
    }
}

// 72 characters hold 36 worlds. World 40 needs 80, so the gap for worlds 37 to 39 is filled with
// zeros and its own pair goes to places 78 and 79. The ones in front show that the stored part is
// kept.
TEST_F(LevelFileChoice, BonusWorldBeyondTheStoredPairsExtendsThem) {
    settings().setString("ultPotsPerWorldArray", std::string(72, '1'));
    settings().setInt("QX_Version", 3);
    settings().setInt("BonusLevel", 1);
    settings().setInt("selectedLevel", 40);
    gameEngine* level = playToStageD();
    ASSERT_NE(level, nullptr);
    const std::string pots = settings().getString("ultPotsPerWorldArray");
    ASSERT_EQ(pots.size(), 80U);
    EXPECT_EQ(pots.substr(0, 72), std::string(72, '1')) << "earlier worlds untouched";
    EXPECT_EQ(pots.substr(72, 6), "000000");
    EXPECT_EQ(pots.substr(78), "31");
}

// Script of the random draws of a daily level: the loading text, the interface's two breathing
// times of its control buttons, the level type, then for each of the four pieces two draws of its
// class and one of its number.
std::vector<std::uint32_t> dailyDraws(std::uint32_t type, std::uint32_t classUp, std::uint32_t classDown,
                                      std::uint32_t sameB = 0) {
    // Four single draws, then three for each piece in the order A, B, B, C. Only the first piece's
    // class draws can be set; the others get 50 and 5000, which at score 0 leave the class at 0,
    // as 50 is not below 0 % 100 + 1 and 5000 is not below 2000. One draw more or less before the
    // pieces would shift all that follow.
    return {0, 0, 0, type, classUp, classDown, 0, 50, 5000, 0, 50, 5000, sameB, 50, 5000, 0};
}

// Four pieces of different widths and markers become one map, so a wrong order or a wrong offset
// shows in a single row of tiles. Both B pieces draw number 0, which gives LevelB_0_1 first; the
// repeat moves on to LevelB_0_2 instead of using the same piece twice.
TEST_F(LevelFileChoice, DailyPiecesJoinLeftToRight) {
    writePiece("LevelA_0_1.tmx", 3, 11);
    writePiece("LevelB_0_1.tmx", 4, 12);
    writePiece("LevelB_0_2.tmx", 2, 13);
    writePiece("LevelC_0_1.tmx", 5, 14);
    settings().setBool("mergeTileMaps", true);
    // Score 0 gives class 0, the first number in the names of the pieces written above.
    settings().setInt("pimEloScore", 0);
    engine::pinRandom(dailyDraws(0, 50, 5000));  // the second B draws the first's number again
    gameEngine* level = playToStageD();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->tileMap, nullptr);
    EXPECT_EQ(level->tileMap->getMapSize().width, 14.0f) << "3 + 4 + 2 + 5 columns";
    EXPECT_EQ(level->tileMap->getMapSize().height, 18.0f);
    EXPECT_EQ(level->getMapSizeTiles(), 14 * 18);

    const engine::TMXLayer* items = level->tileMap->getLayer("Items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->getLayerSize().width, 14.0f);
    const std::vector<std::uint32_t> pieceOrder = {11, 11, 11, 12, 12, 12, 12, 13, 13, 14, 14, 14, 14, 14};
    EXPECT_EQ(rowOf(items, 0), pieceOrder);
    // The last row as well as the first, so a join that stops early is noticed.
    EXPECT_EQ(rowOf(items, 17), pieceOrder);

    const engine::TMXLayer* secret = level->tileMap->getLayer("Secret");
    ASSERT_NE(secret, nullptr);
    EXPECT_EQ(secret->getTileCount(), 18U) << "a layer that is not joined keeps its own piece's tiles";

    // The type draw of 0 gives type 1, which is also stored in the settings.
    EXPECT_EQ(level->getLevelType(), 1);
    EXPECT_EQ(settings().getInt("tempLevelType"), 1);
    EXPECT_TRUE(level->fadeInFirstColumns);
}

// Each piece is 100 columns, so the third covers 200 to 299. Columns 99 and 399 are the last of
// the first and fourth pieces, where an offset wrong by one would show.
TEST_F(LevelFileChoice, WideDailyPiecesStillJoin) {
    writePiece("LevelA_0_1.tmx", 100, 11);
    writePiece("LevelB_0_1.tmx", 100, 12);
    writePiece("LevelB_0_2.tmx", 100, 13);
    writePiece("LevelC_0_1.tmx", 100, 14);
    settings().setBool("mergeTileMaps", true);
    engine::pinRandom(dailyDraws(0, 50, 5000));
    gameEngine* level = playToStageD();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->tileMap, nullptr);
    EXPECT_EQ(level->tileMap->getMapSize().width, 400.0f);
    const engine::TMXLayer* items = level->tileMap->getLayer("Items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->getTileGIDAt({99, 5}), 11U);
    EXPECT_EQ(items->getTileGIDAt({250, 5}), 13U);
    EXPECT_EQ(items->getTileGIDAt({399, 5}), 14U);
}

// The class is the score divided by 100, moved up or down by one by the two draws and kept within
// 0 to 9. Only the A piece carries the class in its tiles, as only its draws are varied; the
// others must merely exist in whatever class they get, with two numbers for B because two
// different ones are used.
TEST_F(LevelFileChoice, DailyPieceClassFromTheScore) {
    for (int pieceClass = 0; pieceClass <= 9; ++pieceClass) {
        // Marker tiles the level builder leaves as they are (it may turn 21 into 22 or 39).
        const auto marker = static_cast<std::uint32_t>(30 + pieceClass);
        writePiece("LevelA_" + std::to_string(pieceClass) + "_1.tmx", 2, marker);
        writePiece("LevelB_" + std::to_string(pieceClass) + "_1.tmx", 2, 1);
        writePiece("LevelB_" + std::to_string(pieceClass) + "_2.tmx", 2, 1);
        writePiece("LevelC_" + std::to_string(pieceClass) + "_1.tmx", 2, 1);
    }
    // At 150 the first draw is compared with 51: 49 raises class 1 to 2 and 51 leaves it. Lowering
    // wins over raising, so 50 with 1999 gives 0. At 950 a raise stops at 9, and 3499 lowers to 8
    // where 3500 does not. A score of -300 ends at 0.
    const struct {
        int score;
        std::uint32_t up;    // class one higher when below score % 100 + 1
        std::uint32_t down;  // class one below score / 100 when below 2000 (3500 above 899)
        int pieceClass;
    } rows[] = {
        {0, 50, 5000, 0},   {0, 0, 5000, 1},    {150, 49, 5000, 2},  {150, 51, 5000, 1},
        {150, 50, 1999, 0}, {950, 0, 5000, 9},  {950, 0, 3499, 8},   {950, 0, 3500, 9},
        {850, 99, 1999, 7}, {850, 99, 2000, 8}, {-300, 50, 5000, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.score << " " << row.up << " " << row.down);
        settings().setBool("mergeTileMaps", true);
        settings().setInt("pimEloScore", row.score);
        engine::pinRandom(dailyDraws(0, row.up, row.down));
        gameEngine* level = playToStageD();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->tileMap, nullptr);
        const engine::TMXLayer* items = level->tileMap->getLayer("Items");
        ASSERT_NE(items, nullptr);
        // The top left tile belongs to the A piece, and its id minus 30 is the class: 32 means
        // class 2.
        EXPECT_EQ(items->getTileGIDAt({0, 0}), static_cast<std::uint32_t>(30 + row.pieceClass));
        EXPECT_EQ(level->eloScore, row.score);
        // The bonus starts only above 900: a score of 950 gives 50 / 5500, about 0.009, and 850
        // gives none.
        EXPECT_FLOAT_EQ(level->enemySpeedBonus,
                        row.score > 900 ? static_cast<float>(row.score - 900) / 5500.0f : 0.0f);
        leaveLevel();
    }
}

// The type is the draw plus one, except that 5 gives 7 in place of 6. A draw of 6 wraps round to
// type 1, as 0 does.
TEST_F(LevelFileChoice, DailyLevelTypeSkipsSix) {
    writePiece("LevelA_0_1.tmx", 2, 1);
    writePiece("LevelB_0_1.tmx", 2, 1);
    writePiece("LevelB_0_2.tmx", 2, 1);
    writePiece("LevelC_0_1.tmx", 2, 1);
    const struct {
        std::uint32_t draw;
        int type;
    } rows[] = {{0, 1}, {4, 5}, {5, 7}, {6, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.draw);
        settings().setBool("mergeTileMaps", true);
        engine::pinRandom(dailyDraws(row.draw, 50, 5000));
        gameEngine* level = playToStageD();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->getLevelType(), row.type);
        EXPECT_EQ(settings().getInt("tempLevelType"), row.type);
        leaveLevel();
    }
}

// The third piece has no "Items", yet its two columns must stay in the joined layer as zeros in
// places 7 and 8. Skipping them would pull the C piece to the left and out of line with the other
// layers.
TEST_F(LevelFileChoice, LayerMissingFromAMiddlePieceLeavesItsColumnsEmpty) {
    writePiece("LevelA_0_1.tmx", 3, 11);
    writePiece("LevelB_0_1.tmx", 4, 12);
    testing_support::MapText noItems;  // only Info: its columns count, its terrain is empty
    noItems.layers.push_back({"Info", std::vector<std::string>(18, ".."), {}});
    writeResource("LevelB_0_2.tmx", testing_support::buildTmx(noItems));
    writePiece("LevelC_0_1.tmx", 5, 14);
    settings().setBool("mergeTileMaps", true);
    engine::pinRandom(dailyDraws(0, 50, 5000));
    gameEngine* level = playToStageD();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->tileMap, nullptr);
    const engine::TMXLayer* items = level->tileMap->getLayer("Items");
    ASSERT_NE(items, nullptr);
    const std::vector<std::uint32_t> expected = {11, 11, 11, 12, 12, 12, 12, 0, 0, 14, 14, 14, 14, 14};
    EXPECT_EQ(rowOf(items, 0), expected);
    EXPECT_EQ(rowOf(items, 17), expected);
}

// Neither B piece is written. Unlike a missing layer, a missing piece leaves no gap: A and C join
// directly to 3 + 5 = 8 columns, and the level still goes live.
TEST_F(LevelFileChoice, DailyLevelWithAMissingPieceStillLoads) {
    writePiece("LevelA_0_1.tmx", 3, 11);
    writePiece("LevelC_0_1.tmx", 5, 14);
    settings().setBool("mergeTileMaps", true);
    engine::pinRandom(dailyDraws(0, 50, 5000));
    gameEngine* level = playToStageD();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->tileMap, nullptr);
    EXPECT_EQ(level->tileMap->getMapSize().width, 8.0f) << "the pieces found, side by side";
}

}  // namespace
