/*
 * Checks the way from the map to the lobby, and the tournament button with its score, medal and
 * flying tokens. Tests seed the settings store with a score in "pimEloScore", a pending change in
 * "newEloPoints" and a string of gold pots, and then enter the map. Entering adds the change to
 * the score and clears it, while the labels may lag behind until the tokens land. The seeds must
 * therefore be stored before enter(), and stored and shown scores are checked separately.
 */
#include "map/MapScene.h"

#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>
#include <engine/Texture2D.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/formatted.h"

#include "map/MapTest.h"
#include "map/dailyChallengeScene.h"

namespace {

// Leaves the edition as the base fixture has it and offers three levels, enough for a map that can
// be entered and left.
class MapGameMode : public map_testing::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        useRow("1..2..3", "", {{'1', 1}, {'2', 2}, {'3', 3}});
    }
};

TEST_F(MapGameMode, TheLobbyOpensFromTwentyFiveGoldPots) {
    const struct {
        int pots;
        const char* subscriptionUpdate;
        bool lobby;
    } rows[] = {{24, "false", false}, {25, "false", true}, {25, "true", false}};
    // 24 and 25 pots stand on either side of the threshold. The third row has enough pots, but the
    // "true" in "subscriptionUpdate" still keeps the player on the map.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.pots) + " " + row.subscriptionUpdate);
        settings().setString("subscriptionUpdate", row.subscriptionUpdate);
        settings().setBool("PremiumSub", false);
        MapScene& map = enter();
        // Set on the entered map itself, so the threshold is tested without regard to the pots in
        // the store.
        map.totalGoldPots = row.pots;
        map.pushChangeGameMode(nullptr);
        EXPECT_EQ(map.busy, row.lobby) << "busy only while it leaves";
        stepSeconds(1.5f);
        EXPECT_EQ(dynamic_cast<dailyChallengeScene*>(running()) != nullptr, row.lobby);
        // Once the lobby has opened the map may be gone, so its address is compared and nothing is
        // read through it.
        EXPECT_EQ(MapScene::sharedInstance() == &map, !row.lobby);
    }
}

TEST_F(MapGameMode, AnyScoreChangeCountsAsTheMapIsEntered) {
    // One gain and one loss: 500 becomes 510 and then 488. The pending change must end at 0, or
    // the next entry would count it a second time.
    for (int delta : {10, -12}) {
        SCOPED_TRACE(delta);
        settings().setInt("pimEloScore", 500);
        settings().setInt("newEloPoints", delta);
        (void)enter();
        EXPECT_EQ(settings().getInt("pimEloScore"), 500 + delta);
        EXPECT_EQ(settings().getInt("newEloPoints"), 0);
    }
}

/// Edition 1's map of a player with `pots` gold pots, scores and medals at hand.
class MapTournament : public map_testing::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        useRow("1..2..3", "", {{'1', 1}, {'2', 2}, {'3', 3}});
        std::vector<std::string> medals;
        // Seven ranks of seven frames make 49 names. Rank 0, the locked medal, is not among them,
        // because medalRankShown() knows it by its own texture file.
        for (int rank = 1; rank <= 7; ++rank)
            for (int frame = 0; frame <= 6; ++frame) medals.push_back(formatted("medalTournament_%d_%d.png", rank, frame));
        writeSheet("medals", medals);
        settings().setInt("QX_Version", 1);
    }
    // 25 pots become eight '3's and a '1', 24 just the eight '3's. The string has 100 digits, so
    // at most 300 pots fit.
    static void withPots(int pots) {
        // Level by level: three pots each (code 3), the rest of a level's pots in its last digit.
        std::string codes(100, '0');
        for (int level = 0; pots > 0; ++level, pots -= 3) codes[static_cast<std::size_t>(level)] = pots >= 3 ? '3' : '1';
        settings().setString("ultGoldtoepfe", codes);
    }
    /// The score tokens flying over the map.
    [[nodiscard]] int tokens() const {
        int count = 0;
        for (const engine::Node* child : m_map->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            // Tokens are direct children of the map, recognised by their texture's file name.
            // Hidden sprites are left out, and a sprite without a texture is skipped before its
            // name is read.
            if (sprite != nullptr && sprite->isVisible() && sprite->getTexture() != nullptr &&
                sprite->getTexture()->getFileName() == "1PE.png")
                ++count;
        }
        return count;
    }
    /// The medal's rank by the frames it shows; 0 for the locked medal's picture.
    [[nodiscard]] static int medalRankShown(const engine::Sprite* medal) {
        if (medal->getTexture() != nullptr && medal->getTexture()->getFileName() == "medalTournament_0_3.png") return 0;
        // The medal may be showing any frame of its rank, so all seven are tried. If nothing
        // matches the result is -1, which differs from the locked medal's 0.
        for (int rank = 1; rank <= 7; ++rank)
            for (int frame = 0; frame <= 6; ++frame) {
                const engine::SpriteFrame* shown = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                    formatted("medalTournament_%d_%d.png", rank, frame));
                if (shown != nullptr && medal->isFrameDisplayed(shown)) return rank;
            }
        return -1;
    }
    // Label 1 is the text itself and label 0 its shadow. While the lobby is locked there is no
    // label, and the result is an empty string.
    [[nodiscard]] std::string scoreShown() const {
        const engine::Label* text = m_map->eloLabels[1];
        return text != nullptr ? text->getString() : "";
    }
};

TEST_F(MapTournament, TokensCountTheScoreChangeOntoTheButton) {
    // 4995 + 10 would be 5005, but the score stops at 5000. Ten tokens still fly, so the last five
    // must not push the label past the cap.
    settings().setInt("pimEloScore", 4995);
    settings().setInt("newEloPoints", 10);
    withPots(27);
    enter();
    ASSERT_NE(m_map->tournamentButton, nullptr);
    EXPECT_EQ(settings().getInt("pimEloScore"), 5000) << "the store holds the score at once";
    EXPECT_EQ(scoreShown(), "PP: 4995");
    EXPECT_EQ(m_map->eloLabels[0]->getString(), "PP: 4995") << "the shadow too";
    EXPECT_EQ(tokens(), 10) << "one token a point";
    stepSeconds(3.0f);  // the first tokens have landed
    EXPECT_NE(scoreShown(), "PP: 4995");
    stepSeconds(3.0f);
    EXPECT_EQ(scoreShown(), "PP: 5000") << "the range caps what the tokens count";
    EXPECT_EQ(tokens(), 0);
}

TEST_F(MapTournament, ALostScoreFliesNoTokens) {
    settings().setInt("pimEloScore", 405);
    settings().setInt("newEloPoints", -12);
    withPots(27);
    enter();
    EXPECT_EQ(settings().getInt("pimEloScore"), 393);
    EXPECT_EQ(tokens(), 0);
    EXPECT_EQ(scoreShown(), "PP: 393") << "a fall shows at once";
    // The old score of 405 would show rank 2, so rank 1 proves that the medal uses 393.
    EXPECT_EQ(medalRankShown(m_map->tournamentMedal), 1) << "the medal shows the score it fell to";
}

TEST_F(MapTournament, TheMedalFollowsTheScoreAndTheLock) {
    const struct {
        int pots;
        int score;
        int delta;
        int rank;
    } rows[] = {
        {25, 395, 10, 2}, {25, 599, 0, 2}, {30, 1400, 0, 7}, {24, 1400, 0, 0},
    };
    // The first row reaches rank 2 only through its change, 395 + 10 = 405. The last has the same
    // 1400 as the rank 7 row, but 24 pots keep the medal locked.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.pots) + " pots, score " + std::to_string(row.score));
        settings().setInt("pimEloScore", row.score);
        settings().setInt("newEloPoints", row.delta);
        withPots(row.pots);
        MapScene& map = enter();
        ASSERT_NE(map.tournamentButton, nullptr);
        ASSERT_NE(map.tournamentMedal, nullptr);
        EXPECT_EQ(map.tournamentMedal->getParent(), map.tournamentButton);
        EXPECT_EQ(medalRankShown(map.tournamentMedal), row.rank);
        const bool locked = row.pots < 25;
        EXPECT_EQ(map.eloLabels[1] == nullptr, locked) << "the score shows once the lobby is open";
    }
}

TEST_F(MapTournament, OnlyEditionOnesOwnLayoutHasTheButton) {
    for (const int edition : {1, 2, 3}) {
        SCOPED_TRACE(edition);
        settings().setInt("QX_Version", edition);
        // 27 pots are enough to unlock the lobby, so a missing button can only be due to the
        // edition.
        withPots(27);
        enter();
        EXPECT_EQ(m_map->tournamentButton != nullptr, edition == 1);
    }
}

}  // namespace
