// Boosts: when each is refused, what each gives, the checkpoint and its ground, the helicopter.
#include "play/PlayObjects.h"
#include "play/PlayTest.h"

#include "hud/gameGUI.h"
#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"

#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using play_testing::childrenAtZ;
using play_testing::groundRows;
using play_testing::heroOnMap;
using play_testing::kT;
using play_testing::LevelSetup;

// Builds levels by their ground row, so a test can choose what lies under each foot. The
// checkpoint looks at both feet, which is why the hero can be set on the border between two
// columns.
class Boosts : public play_testing::PlayTest {
protected:
    /// A level whose ground row (row 4) is `ground`, one character a column; the hero stands on
    /// it where `placeAtEdge` puts it.
    gameEngine& level(const std::string& ground, const LevelSetup& setup = {}) {
        std::vector<std::string> rows = groundRows(static_cast<int>(ground.size()));
        rows[4] = ground;
        // The letters stand for the special ground tiles of the checkpoint test: r a random block,
        // s a coloured stone, d a damaged stone, b an item block. A new letter in a ground string
        // needs an entry here.
        gameEngine& s = play(itemsMap(rows, {{'r', 60}, {'s', 6}, {'d', 42}, {'b', 24}}), setup);
        // Both flags are cleared because a hero in the air is refused a checkpoint, and a test
        // about the ground would then fail for another reason.
        s.fallAirborne = false;
        s.jumpAirborne = false;
        return s;
    }
    /// The hero's feet on row 4 at the left edge of `column`: its right foot in that column, its
    /// left one in the column before.
    void placeAtEdge(int column) {
        // The map's own offset is added because the hero is not a child of the map. The extra 0.5
        // puts him just past the column's edge: with column 5, the right foot is over column 5 and
        // the left over column 4.
        m_level->heroSprite->setPosition(
            m_level->tileMap->getPositionX() + static_cast<float>(column) * kT + 0.5f, rowTop(4) + 2.0f);
    }
    // Finds the text by its z order alone, so any other child of the level at z 100 would be
    // counted too.
    [[nodiscard]] int noFlagTexts() const { return childrenAtZ(*m_level, 100); }
};

// The rows come in pairs on either side of a limit: 49 and 50 cones, 35 and 36 in ghoul mode, 60
// and 61 invincible frames. Cones are filled up to 50 whatever was there, so 20 becomes 50; from
// 50 on, the pack allows one more at a time, 51 to 52, until 100.
TEST_F(Boosts, HeartsPineConesAndInvincibilityAreRefusedWhereTheyWouldGiveNothing) {
    const struct {
        const char* name;
        char boost;
        bool ghoul;
        int hearts;
        int cones;
        int invincible;
        bool bubble;
        int tutorial;
        int applied;
        // Rows that leave out the last two values get these defaults, so they run without the pack
        // and expect 50 cones after a boost that is granted.
        int cap = 20;  // 100 with the pack
        int conesAfter = 50;
    } rows[] = {
        {"A with two hearts", 'A', false, 2, 5, 0, false, 0, 1},
        {"A with three hearts", 'A', false, 3, 5, 0, false, 0, 0},
        {"A in the play-on bubble", 'A', false, 1, 5, 0, true, 0, 0},
        {"B with 49 cones", 'B', false, 2, 49, 0, false, 0, 1},
        {"B with 20 cones", 'B', false, 2, 20, 0, false, 0, 1},
        {"B with 50 cones", 'B', false, 2, 50, 0, false, 0, 0},
        {"B with 51 cones and the pack", 'B', false, 2, 51, 0, false, 0, 1, 100, 52},
        {"B with 60 cones and the pack", 'B', false, 2, 60, 0, false, 0, 1, 100, 61},
        {"B with 100 cones and the pack", 'B', false, 2, 100, 0, false, 0, 0, 100},
        {"B with 60 cones without the pack", 'B', false, 2, 60, 0, false, 0, 0},
        {"B in ghoul mode with 35", 'B', true, 2, 35, 0, false, 0, 1},
        {"B in ghoul mode with 36", 'B', true, 2, 36, 0, false, 0, 0},
        {"B in the play-on bubble", 'B', false, 2, 5, 0, true, 0, 0},
        {"C with 60 frames left", 'C', false, 2, 5, 60, false, 0, 1},
        {"C with 61 frames left", 'C', false, 2, 5, 61, false, 0, 0},
        {"C in a tutorial", 'C', false, 2, 5, 0, false, 1, 1},
        {"C in the play-on bubble", 'C', false, 2, 5, 0, true, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelSetup setup;
        setup.ghoul = row.ghoul;
        gameEngine& s = level("############", setup);
        placeHero(5, 4);
        m_gui->heroPower = row.hearts;
        m_gui->pineCones = row.cones;
        m_gui->pineconeCap = row.cap;
        m_gui->tutorialNumber = row.tutorial;
        s.invincibleFrames = row.invincible;
        s.bubbleHold = row.bubble;
        // The setting and the list of sounds carry over from one row to the next, so both are
        // cleared before the call. Otherwise a refused boost could seem to have set the flag or
        // played a sound.
        settings().setBool("bockerlBoos", false);
        clearSounds();
        // Taken after the hero is placed and right before the call, so the difference is exactly
        // what the boost adds to the map: 12 sprites for A and B, 10 for C, none when refused.
        const std::size_t shownBefore = s.tileMap->getChildrenCount();
        const int applied = row.boost == 'A'   ? s.activateBoostA()
                            : row.boost == 'B' ? s.activateBoostB()
                                               : s.activateBoostC();
        EXPECT_EQ(applied, row.applied);
        const std::size_t flying = row.applied == 0 ? 0 : row.boost == 'C' ? 10 : 12;
        EXPECT_EQ(s.tileMap->getChildrenCount() - shownBefore, flying);
        EXPECT_EQ(s.heroSprite->getChildrenCount(), row.applied == 1 ? 1u : 0u) << "the sprite on the hero";
        if (row.boost == 'A') {
            EXPECT_EQ(m_gui->heroPower, row.applied == 1 ? 3 : row.hearts);
            EXPECT_EQ(played("use_boost"), row.applied);
        } else if (row.boost == 'B') {
            // Cones are compared outside ghoul mode only; there, the flag and the other sound
            // below show whether the boost was granted.
            if (!row.ghoul) {
                EXPECT_EQ(m_gui->pineCones, row.applied == 1 ? row.conesAfter : row.cones);
            }
            EXPECT_EQ(settings().getBool("bockerlBoos"), row.applied == 1);
            EXPECT_EQ(played(row.ghoul ? "use_boost_b" : "use_boost"), row.applied);
        } else {
            // A granted boost replaces the frames left and does not add to them: with 60 left the
            // result is 840, not 900. A tutorial gives 1200.
            const int expected = row.applied == 0 ? row.invincible : row.tutorial != 0 ? 1200 : 840;
            EXPECT_EQ(s.invincibleFrames, expected);
            EXPECT_EQ(played("CollectItem"), row.applied);
        }
    }
}

// Each boost that is used adds 12 sprites to the map and one to the hero. All of them must be gone
// after 3.5 seconds, or they would pile up with every use.
TEST_F(Boosts, TheFlyingShowEndsAndLeavesNothingBehind) {
    gameEngine& s = level("############");
    placeHero(5, 4);
    m_gui->heroPower = 1;
    const std::size_t before = s.tileMap->getChildrenCount();
    ASSERT_EQ(s.activateBoostA(), 1);
    stepSeconds(0.5f);
    EXPECT_EQ(s.tileMap->getChildrenCount() - before, 12u) << "flying";
    stepSeconds(3.0f);
    EXPECT_EQ(s.tileMap->getChildrenCount(), before);
    EXPECT_EQ(s.heroSprite->getChildrenCount(), 0u);
}

// There are two kinds of refusal. Ground that cannot hold a flag brings up the text; being in the
// air, on a platform, with one foot over a gap or with a checkpoint already waiting stays silent.
// A coloured stone counts under the right foot only, while an item block counts under the left as
// well.
TEST_F(Boosts, TheCheckpointIsStoredOnlyOnFirmGroundWithBothFeetDown) {
    const struct {
        const char* name;
        const char* ground;
        // In "####....####" columns 4 to 7 are the gap. Column 6 puts both feet, 6 and 5, over it
        // and gives the text; column 4 leaves the left foot on column 3, which is refused without
        // a text.
        int column;  // the right foot's; the left stands one column before
        bool airborne;
        bool platform;
        bool requested;
        int applied;
        int noFlag;
    } rows[] = {
        {"ground", "############", 5, false, false, false, 1, 0},
        {"in the air", "############", 5, true, false, false, 0, 0},
        {"on a moving platform", "############", 5, false, true, false, 0, 0},
        {"over a gap", "####....####", 6, false, false, false, 0, 1},
        {"over a gap while a checkpoint waits", "####....####", 6, false, false, true, 0, 0},
        {"one foot over the gap", "####....####", 4, false, false, false, 0, 0},
        {"on a random block", "#####r######", 5, false, false, false, 0, 1},
        {"an item block under the left foot", "####b#######", 5, false, false, false, 0, 1},
        {"a damaged stone", "#####d######", 5, false, false, false, 0, 1},
        {"a coloured stone under the right foot", "#####s######", 5, false, false, false, 0, 1},
        {"a coloured stone under the left foot", "####s#######", 5, false, false, false, 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gameEngine& s = level(row.ground);
        placeAtEdge(row.column);
        s.jumpAirborne = row.airborne;
        s.onPlatform = row.platform;
        s.boostDRequest = row.requested;
        // A value no stored checkpoint of these rows would have. It stays in the settings when the
        // boost is refused, which proves that nothing was written.
        settings().setFloat("xCheckPointPlayer", -1.0f);
        s.checkpointFlag->setVisible(false);
        EXPECT_EQ(s.activateBoostD(), row.applied);
        EXPECT_EQ(noFlagTexts(), row.noFlag);
        EXPECT_EQ(s.checkpointFlag->isVisible(), row.applied == 1);
        EXPECT_EQ(s.checkpointRestart, row.applied == 1);
        if (row.applied == 1) {
            EXPECT_EQ(s.checkpointCooldown, 100);
            EXPECT_TRUE(m_gui->checkpointMarkShown);
            // The hero's position and the map's are stored separately, since the hero does not
            // move with the map: his place in the level is known only from both together.
            EXPECT_FLOAT_EQ(settings().getFloat("xCheckPointPlayer"), hero().x);
            EXPECT_FLOAT_EQ(settings().getFloat("YCheckPointPlayer"), hero().y);
            EXPECT_FLOAT_EQ(settings().getFloat("xCheckPointMap"), s.tileMap->getPositionX());
            EXPECT_FLOAT_EQ(settings().getFloat("YCheckPointMap"), s.tileMap->getPositionY());
            EXPECT_FLOAT_EQ(s.checkpointFlag->getPositionY(), heroOnMap(s).y + 19.0f);
        } else {
            EXPECT_FLOAT_EQ(settings().getFloat("xCheckPointPlayer"), -1.0f) << "nothing stored";
        }
    }
}

// Each refused row differs from a usable setup by one condition. The ready row plays level 10 on
// purpose, to show that level 10 is refused for ghoul mode and not for its number.
TEST_F(Boosts, TheCheckpointWaitsForItsCooldownAndIsRefusedInTheBossFightAndSpecialLevels) {
    const struct {
        const char* name;
        bool ghoul;
        int level;
        int cooldown;
        bool boss;
        bool speed;
        bool bubble;
        int applied;
    } rows[] = {
        {"ready", false, 10, 0, false, false, false, 1},
        {"cooling down", false, 5, 1, false, false, false, 0},
        {"boss fight", false, 5, 0, true, false, false, 0},
        {"speed level", false, 5, 0, false, true, false, 0},
        {"in the bubble", false, 5, 0, false, false, true, 0},
        {"ghoul mode, level 10", true, 10, 0, false, false, false, 0},
        {"ghoul mode, level 11", true, 11, 0, false, false, false, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelSetup setup;
        setup.ghoul = row.ghoul;
        setup.level = row.level;
        gameEngine& s = level("############", setup);
        placeAtEdge(5);
        s.checkpointCooldown = row.cooldown;
        s.bossTransition = row.boss;
        s.speedLevel = row.speed;
        s.inBubble = row.bubble;
        EXPECT_EQ(s.activateBoostD(), row.applied);
        // These refusals show no text, unlike those for unsuitable ground.
        EXPECT_EQ(noFlagTexts(), 0);
    }
}

TEST_F(Boosts, ARequestedCheckpointIsServedByTheFrameStepOnceTheHeroStands) {
    gameEngine& s = level("############");
    placeHero(5, 4);
    // Flag and height go together: the hero hangs 40 above the ground and counts as falling, so
    // the request cannot be met in the first frame and has to survive it.
    s.fallAirborne = true;
    s.heroSprite->setPositionY(rowTop(4) + 40.0f);
    s.boostDRequest = true;
    frames(1);
    EXPECT_TRUE(s.boostDRequest) << "still falling";
    frames(30);
    EXPECT_FALSE(s.boostDRequest);
    EXPECT_TRUE(s.checkpointRestart);
    // The frames spent waiting must not bring up the text, although the checkpoint could not be
    // stored yet.
    EXPECT_EQ(noFlagTexts(), 0);
}

TEST_F(Boosts, TheNoFlagTextRisesAndGoes) {
    gameEngine& s = level("####....####");
    placeAtEdge(6);
    ASSERT_EQ(s.activateBoostD(), 0);
    ASSERT_EQ(noFlagTexts(), 1);
    // The two checks, at 0.9 and 1.1 seconds, hold the text's life to about one second.
    stepSeconds(0.9f);
    EXPECT_EQ(noFlagTexts(), 1);
    stepSeconds(0.2f);
    EXPECT_EQ(noFlagTexts(), 0);
}

TEST_F(Boosts, TheHelicopterMovesOnlyTheHeroToANearSignAndTheWorldToAFarOne) {
    const struct {
        const char* name;
        float ahead;  // how far right of where the hero would land the sign would put it
        bool worldMoves;
    } rows[] = {{"near", 100.0f, false}, {"far", 500.0f, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gameEngine& s = level("##############################");
        placeHero(5, 4);
        const float heroX = hero().x;
        const float mapX = s.tileMap->getPositionX();
        // dx = sign x - (hero x - 152) + map x
        s.heliSignPos = {heroX - 152.0f - mapX + row.ahead, heroOnMap(s).y + 15.0f};
        // The pots stand 30 and 600 to the right of the hero. Flights of 100 and 500 both pass the
        // first and never reach the second, so one setup serves both rows. State holds the pot's
        // number, which ties these pots to potTaken2 and potTaken3.
        engine::Sprite* passed = play_testing::addItem(s, 4.0f, heroOnMap(s) + engine::Vec2{30.0f, 0.0f});
        objectRecord(passed).state = 2;
        engine::Sprite* ahead = play_testing::addItem(s, 4.0f, heroOnMap(s) + engine::Vec2{600.0f, 0.0f});
        objectRecord(ahead).state = 3;
        // Set beforehand so that its fall to false can be seen. It must hold until the show ends,
        // between 2.9 and 3.1 seconds after the start.
        s.ghoulCenterCamera = true;
        s.activateBoostE();
        // The hero lands 152 right of the sign; the camera then settles the view.
        EXPECT_NEAR(heroOnMap(s).x - s.heliSignPos.x, 152.0f, 0.5f);
        if (row.worldMoves) {
            EXPECT_LT(s.tileMap->getPositionX(), mapX - 250.0f) << "the world came to the hero";
        } else {
            // The tolerance of 50 is half the near flight of 100, so a world that moved in place
            // of the hero would fail here.
            EXPECT_NEAR(s.tileMap->getPositionX(), mapX, 50.0f) << "only the camera's settling";
        }
        EXPECT_TRUE(m_gui->potTaken2) << "flown past";
        EXPECT_EQ(objectRecord(passed).kind, 14.0f);
        EXPECT_FALSE(m_gui->potTaken3);
        EXPECT_TRUE(s.boostDRequest) << "the checkpoint is stored where the hero lands";
        stepSeconds(2.9f);
        EXPECT_TRUE(s.ghoulCenterCamera);
        stepSeconds(0.2f);
        EXPECT_FALSE(s.ghoulCenterCamera) << "the show is over";
    }
}

}  // namespace
