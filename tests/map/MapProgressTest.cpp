/*
 * Checks how the map scene turns the stored pot strings into counts per world, a grand total,
 * character news and unlocked features. A case writes its settings first, then builds a new map
 * over a two-level row and reads the outcome from the settings store and the scene's fields. That
 * order matters, because the counting runs during the build and writes its results back to the
 * same store. Cases driven by a table keep one store for all their rows, so a row has to set again
 * whatever an earlier row or build changed.
 */
#include "map/MapTest.h"

#include <engine/Label.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using map_testing::MapTest;

// Cases stop right after the build stage, because the counts are already stored by then; none of
// them needs a map that is live or takes taps.
class MapProgress : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        useRow("1..2", "", {{'1', 1}, {'2', 2}});
    }
    MapScene& build() {
        make();
        stepThroughBuild();
        return *m_map;
    }
    // resize() also cuts a text that is too long, so the result has exactly `size` characters:
    // "31" padded to 70 is "31" followed by 68 zeros.
    static std::string padded(std::string text, std::size_t size, char with = '0') {
        text.resize(size, with);
        return text;
    }
};

// The per-world string holds two digits for each world. In the first row ten levels of 3 pots give
// 30 and the eleventh level gives 1, hence "3001"; with eight levels a world the same sum is 24
// and 01. A 31 is the spent marker and survives the recount. A world is reported as just completed
// only when its stored count was not yet full, so a stored "30" reports 0.
TEST_F(MapProgress, EachWorldIsRecountedFromItsLevelsAndSpentWorldsKeepTheirMarker) {
    const struct {
        const char* name;
        int edition;
        int levelsPerWorld;
        std::string pots;
        std::string perWorld;
        int lastAnimated;  // 5, the highest level: level 4 is a replay
        std::string worldsAfter;
        int completed;
    } rows[] = {
        {"ten levels a world in edition 3", 3, 10, "33333333331", "", 5, "3001", 1},
        {"eight levels a world in edition 1", 1, 8, "333333331", "", 5, "2401", 1},
        {"a spent world keeps its marker and is not just completed", 3, 10, "3333333333", "31", 5, "3100", 0},
        {"a spent world after a completed one", 3, 10, "3333333333", "0031", 5, "3031", 1},
        {"a completed world that was counted before", 3, 10, "3333333333", "30", 5, "3000", 0},
        {"a newly opened level is no replay", 3, 10, "3333333333", "", 4, "3000", 0},
        {"codes outside 1 to 7 count nothing", 3, 10, "98989898981", "", 5, "0001", 0},
        {"short and damaged strings", 3, 10, "33x", "1", 5, "0600", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        settings().setInt("levelPerBonus", row.levelsPerWorld);
        settings().setString("ultGoldtoepfe", row.pots);
        // Comparing with a std::string compares the characters, not the pointers. Only the damaged
        // row hands its one-character string over unpadded, to show that the build itself brings
        // it to full length.
        settings().setString("ultPotsPerWorldArray", row.name == std::string("short and damaged strings")
                                                         ? row.perWorld
                                                         : padded(row.perWorld, 70));
        settings().setString("ultAltLevelArray", "9");
        settings().setInt("mapLevelAnimation", row.lastAnimated);
        build();
        const std::string stored = settings().getString("ultPotsPerWorldArray");
        // The length is 70 for each row, even where one digit went in, and the worlds from the
        // third on stay at zero.
        EXPECT_EQ(stored.size(), 70U);
        EXPECT_EQ(stored.substr(0, 4), row.worldsAfter);
        EXPECT_EQ(stored.substr(4), std::string(66, '0'));
        EXPECT_EQ(m_map->completedWorld, row.completed);
    }
}

// World 1 has 30 pots from its levels plus 3 and 3 from slots "13" and "03", which makes 36; world
// 2 has 30 plus 3 from the third slot, which makes 33. The medal's tens digit adds no pots.
TEST_F(MapProgress, GhoulTownWorldsCountTheirAlternativeLevels) {
    settings().setBool("ghoulTownEnabled", true);
    settings().setString("ultGoldtoepfe", std::string(10, '3') + std::string(10, '3'));
    // Slots 1 and 2 are world 1's, 3 is world 2's; a tens digit 1 marks the medal.
    settings().setString("ultAltLevelArray", "1303130000");
    build();
    EXPECT_EQ(settings().getString("ultPotsPerWorldArray").substr(0, 6), "363300");
    EXPECT_EQ(m_map->completedWorld, 2) << "the last world whose pots are all taken";
    EXPECT_EQ(m_map->levelsPerWorld, 10) << "every later world has ten levels";
}

// The levels give 1 + 2 + 3 = 6, the alternative slots "03" and "12" give 3 and 2, and tutorial
// code 7 counts as 2, while code 9 adds nothing. The sum 13 appears on the label padded to three
// digits.
TEST_F(MapProgress, TheTotalCountsLevelsAlternativesAndTutorialsOnThePanel) {
    settings().setString("ultGoldtoepfe", "123");
    settings().setString("ultAltLevelArray", "0312");
    settings().setInt("tutLevelA", 7);
    settings().setInt("tutLevelE", 9);  // no such code
    settings().setInt("tutorialVar", 0);
    build();
    EXPECT_EQ(m_map->totalGoldPots, 6 + 3 + 2 + 2);
    ASSERT_NE(m_map->potsPanel, nullptr);
    EXPECT_TRUE(m_map->potsPanel->isVisible());
    ASSERT_NE(m_map->potsTotalLabel, nullptr);
    EXPECT_EQ(m_map->potsTotalLabel->getString(), "013");
    EXPECT_EQ(m_map->potsMaximumLabel->getString(), "315");
}

TEST_F(MapProgress, ThePanelWaitsForTheTutorialToEnd) {
    settings().setInt("tutorialVar", 2);
    build();
    ASSERT_NE(m_map->potsPanel, nullptr);
    EXPECT_FALSE(m_map->potsPanel->isVisible());
}

// A threshold makes news when the saved total lies below it and the new total reaches it. From 100
// to 220 only the one at 220 counts, and from 101 to 219 there is none. The news counter starts at
// 4 so that adding to it can be told from overwriting it.
TEST_F(MapProgress, CharacterNewsComeAtTheirThresholds) {
    const struct {
        const char* name;
        bool ghoulTown;
        int before;
        int total;
        int news;
    } rows[] = {
        {"three at once", false, 99, 380, 3},
        {"a threshold reached before counts once", false, 100, 220, 1},
        {"none crossed", false, 101, 219, 0},
        {"ghoulTown's first", true, 29, 30, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        settings().setInt("maxLevels", 200);
        // Spells the total as level codes: 380 becomes 126 threes and a final "2", while 219
        // divides evenly and gets no last digit. That takes up to 127 levels, more than the
        // fixture's 100, so the maximum is raised above.
        settings().setString("ultGoldtoepfe", std::string(static_cast<std::size_t>(row.total / 3), '3') +
                                                  std::string(row.total % 3 == 0 ? "" : std::to_string(row.total % 3)));
        settings().setString("ultAltLevelArray", "");
        settings().setInt("savedPots", row.before);
        settings().setInt("characterInfoUpdate", 4);
        build();
        EXPECT_EQ(m_map->totalGoldPots, row.total);
        EXPECT_EQ(settings().getInt("characterInfoUpdate"), 4 + row.news);
        EXPECT_EQ(settings().getInt("savedPots"), row.total);
    }
}

// Nine levels of 3 pots make 27 in each row. Coming from 24 opens the tournament, coming from 25
// does not, so the mark is 25 pots. The stored total moves on to 27 even in the editions that open
// nothing.
TEST_F(MapProgress, TheTournamentOpensOnceInTheFirstEditionOnly) {
    const struct {
        const char* name;
        int edition;
        int unlockedBefore;
        bool unlocks;
    } rows[] = {
        {"edition 1 passing 24", 1, 24, true},
        {"edition 1, already open", 1, 25, false},
        {"the folded edition", 2, 0, false},
        {"edition 3", 3, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        settings().setInt("levelPerBonus", 8);
        settings().setString("ultGoldtoepfe", std::string(9, '3'));  // 27 pots
        settings().setInt("potsUnlockedTournament", row.unlockedBefore);
        build();
        EXPECT_EQ(m_map->newModeUnlocked, row.unlocks);
        EXPECT_EQ(settings().getInt("potsUnlockedTournament"), 27);
    }
}

TEST_F(MapProgress, GhoulTownShowsTheSpecialTilesFoundAndCopiesTheMedals) {
    settings().setBool("ghoulTownEnabled", true);
    settings().setBool("specialTileB", true);
    settings().setString("ultMedalArray", "0110");
    settings().setBool("tempMedal", true);
    build();
    ASSERT_NE(m_map->potsPanel, nullptr);
    std::vector<bool> full;
    auto& frames = engine::SpriteFrameCache::getInstance();
    for (engine::Node* child : m_map->potsPanel->getChildren()) {
        auto* icon = dynamic_cast<engine::Sprite*>(child);
        // The panel also holds text labels; those are passed over so that the list has one entry
        // for each tile icon, in child order.
        if (icon == nullptr || dynamic_cast<engine::Label*>(child) != nullptr) continue;
        // An icon counts as found when it shows none of the four empty frames; only the second
        // one, tile B, is expected to.
        full.push_back(!icon->isFrameDisplayed(frames.getSpriteFrameByName("mapSpecialTileEmptyA.png")) &&
                       !icon->isFrameDisplayed(frames.getSpriteFrameByName("mapSpecialTileEmptyB.png")) &&
                       !icon->isFrameDisplayed(frames.getSpriteFrameByName("mapSpecialTileEmptyC.png")) &&
                       !icon->isFrameDisplayed(frames.getSpriteFrameByName("mapSpecialTileEmptyD.png")));
    }
    EXPECT_EQ(full, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(MapScene::medalArrayCopy, "0110");
    EXPECT_FALSE(settings().getBool("tempMedal"));
}

}  // namespace
