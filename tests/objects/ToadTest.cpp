/*
 * Steps toads of kind 20 and 21 through small tile maps and checks their position, picture, sound
 * and record after each frame. One clock, the record's param, drives a toad: it counts up by one a
 * frame, starts again at 0 after its limit, and decides whether the toad rises, falls or rests. A
 * test therefore builds its map first, adds a toad at a chosen clock value, empties the sounds
 * with played() and then calls pass(). A start at the limit makes the first pass clock 0, and
 * other values drop the toad straight into one phase.
 */
#include "objects/LevelObjectsTest.h"

#include "level/gameEngine.h"

#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using objects_testing::kT;

class Toads : public objects_testing::LevelObjects {
protected:
    void SetUp() override {
        LevelObjects::SetUp();
        // Twelve pictures: two kinds, two looks and the numbers 8 to 10. The extra zero below 10
        // keeps four digits, so 8 gives _0008 and 10 gives _0010.
        for (const char* name : {"Toad", "SpikeToad"}) {
            for (const char* look : {"", "a"}) {
                for (int n = 8; n <= 10; ++n)
                    addFrame(std::string(name) + "_00" + (n < 10 ? "0" : "") + std::to_string(n) + look +
                             ".png");
            }
        }
    }

    [[nodiscard]] static int count(const std::vector<std::string>& sounds, const std::string& name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }

    /// A tall room with a floor in its last row.
    void tallRoom() {
        useMap({"..........", "..........", "..........", "..........", "..........", "..........",
                "..........", "xxxxxxxxxx"},
               {{'x', 3}});
    }
};

TEST_F(Toads, TheLeapCycleOnFlatGround) {
    const struct {
        const char* name;
        float kind;
        float wrap;
        // One more than wrap, because the clock takes both 0 and wrap itself.
        int period;
        // At clock c a toad rises by 4 * (25 - c) / 25, so clocks 0 to 24 add up to 4 / 25 * 325 =
        // 52. The spike toad has 50 in place of 25 and reaches 4 / 50 * 1275 = 102.
        float peak;
        // Four clocks before and after the top of the arc, which is at 25 for the toad and at 50
        // for the spike toad.
        int risingFrameAt, fallingFrameAt;  // clock values
    } rows[] = {
        {"Toad", 20, 110, 111, 52, 21, 29},
        {"SpikeToad", 21, 250, 251, 102, 46, 54},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tallRoom();
        const float rest = restOn(7);
        engine::Sprite* toad = addEnemy(row.kind, 200.0f, rest, 1.25f, row.wrap);
        (void)played();
        float highest = rest;
        std::vector<std::string> sounds;
        for (int frame = 1; frame <= row.period; ++frame) {
            pass();
            const int clock = frame - 1;
            // Emptied on each frame, so the check at clock 1 ties the sound to that frame, while
            // the sum in sounds shows that it is not repeated later in the cycle.
            const std::vector<std::string> heard = played();
            sounds.insert(sounds.end(), heard.begin(), heard.end());
            highest = std::max(highest, toad->getPositionY());
            const std::string name = row.name;
            if (clock == 0) {
                EXPECT_TRUE(shows(toad, name + "_0008.png"));
            }
            if (clock == row.risingFrameAt) {
                EXPECT_TRUE(shows(toad, name + "_0009.png"));
            }
            if (clock == row.fallingFrameAt) {
                EXPECT_TRUE(shows(toad, name + "_0010.png"));
            }
            if (clock == 1) {
                EXPECT_EQ(count(heard, "FrogJumps.mp3"), 1) << "the second frame of the leap";
            }
            if (clock == 49) {
                // The spike toad is only halfway through its longer arc here, but it has made the
                // same 50 steps to 137.5.
                EXPECT_FLOAT_EQ(toad->getPositionX(), 200.0f - 50 * 1.25f) << "50 steps in the arc";
            }
        }
        EXPECT_NEAR(highest - rest, row.peak, 1e-3f);
        EXPECT_EQ(count(sounds, "FrogJumps.mp3"), 1);
        EXPECT_FLOAT_EQ(objectRecord(toad).param, row.wrap) << "the clock has come round";
        EXPECT_NEAR(toad->getPositionY(), rest, 1e-3f) << "back on the floor";
        toad->setVisible(false);
    }
}

TEST_F(Toads, ALeapOntoAHigherStepLandsWithItsSound) {
    // The step is one tile high and ends two tiles left of the toad.
    useMap({"..........", "..........", "xxxxxx....", "xxxxxxxxxx"}, {{'x', 3}});
    engine::Sprite* toad = addEnemy(20, 200.0f, restOn(3), 1.25f, 110.0f);
    (void)played();
    int landedAt = 0;
    // If the sound never comes, landedAt stays 0 after 60 frames and the check below fails.
    for (int frame = 1; frame <= 60 && landedAt == 0; ++frame) {
        pass();
        if (count(played(), "FrogLands.mp3") == 1) landedAt = frame;
    }
    // By clock 42 the toad has risen 52 and fallen 4 / 25 * 153 = 24.48, which leaves it 27.52 up.
    // Clock 43 brings it to 24.64, the first value below the 27 units of one tile. Its x is then
    // 200 - 44 * 1.25 = 145, over the step, which ends at 162.
    EXPECT_EQ(landedAt, 44) << "at clock 43, when the cell under its centre is the step";
    // Landing moves the clock past the arc at once, so the remaining falling frames are skipped.
    EXPECT_FLOAT_EQ(objectRecord(toad).param, 51.0f);
    EXPECT_NEAR(toad->getPositionY(), restOn(2), 1e-3f) << "it rests on the step";
    const float x = toad->getPositionX();
    pass(20);
    EXPECT_FLOAT_EQ(toad->getPositionX(), x) << "resting, no sideways step";
    EXPECT_NEAR(toad->getPositionY(), restOn(2), 1e-3f);
}

TEST_F(Toads, ALowCeilingKeepsTheToadDown) {
    // Only one free row lies between ceiling and floor, so the cell above the toad is solid from
    // the first frame on.
    useMap({"..........", "..........", "xxxxxxxxxx", "..........", "xxxxxxxxxx"}, {{'x', 3}});
    const float rest = restOn(4);
    engine::Sprite* toad = addEnemy(20, 200.0f, rest, 1.25f, 110.0f);
    (void)played();
    pass();
    EXPECT_NEAR(toad->getPositionY(), rest, 1e-3f) << "no rise under the ceiling";
    EXPECT_FLOAT_EQ(toad->getPositionX(), 198.75f) << "the sideways step stays";
    pass();
    EXPECT_EQ(count(played(), "FrogJumps.mp3"), 1) << "the jump sound all the same";
    EXPECT_FLOAT_EQ(objectRecord(toad).param, 1.0f);
    pass();
    // From clock 2 on the bump ends the rise; standing on the floor, the ground snap ends the leap.
    EXPECT_FLOAT_EQ(objectRecord(toad).param, 52.0f);
    EXPECT_NEAR(toad->getPositionY(), rest, 1e-3f);
    EXPECT_TRUE(played().empty()) << "no landing sound";
}

TEST_F(Toads, AHeadBumpInMidAirStartsTheFall) {
    // Eight rows; the cell above the head of a toad at height 100 is in row 3.
    useMap({"..........", "..........", "..........", "..xxxx....", "..........", "..........", "..........",
            ".........."},
           {{'x', 3}});
    engine::Sprite* toad = addEnemy(20, 100.0f, 100.0f, 1.25f, 10.0f);
    pass();
    // With a free cell above, clock 11 would lift the toad by 4 * 14 / 25 = 2.24. The bump cancels
    // that and sets the clock to 25, the top of the arc, so the next pass begins the fall with its
    // smallest step, 4 / 25 = 0.16.
    EXPECT_FLOAT_EQ(toad->getPositionY(), 100.0f);
    EXPECT_FLOAT_EQ(objectRecord(toad).param, 25.0f);
    pass();
    EXPECT_FLOAT_EQ(objectRecord(toad).param, 26.0f);
    EXPECT_NEAR(toad->getPositionY(), 100.0f - 4.0f / 25, 1e-4f) << "falling";
}

TEST_F(Toads, AWallInMidAirTurnsThem) {
    // Eight rows; a toad at height 100 has its body in row 4.
    const struct {
        const char* what;
        float kind;
        const char* row4;
        float param;
        float expectX;
        // A positive speed moves a toad left and goes with scale x 1; a turn flips both signs.
        float expectSpeed;
    } rows[] = {
        {"a toad into a wall on its left", 20, "...x......", 10, 102.5f, -1.25f},
        {"a toad pushed off a wall on its right", 20, "....x.....", 10, 98.0f, 1.25f},
        {"a spike toad turns even when pushed", 21, "....x.....", 10, 100.5f, -1.25f},
        {"a resting toad only steps back", 20, "...x......", 60, 101.25f, 1.25f},
    };
    // The two rows with the wall on the right differ only in kind: the toad keeps its speed and
    // ends at 98.0, the spike toad turns and ends 2.5, or two steps, further right.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        useMap({"..........", "..........", "..........", "..........", row.row4, "..........", "..........",
                ".........."},
               {{'x', 3}});
        engine::Sprite* toad = addEnemy(row.kind, 100.0f, 100.0f, 1.25f, row.param);
        const float y = toad->getPositionY();
        pass();
        EXPECT_NEAR(toad->getPositionX(), row.expectX, 1e-4f);
        EXPECT_FLOAT_EQ(objectRecord(toad).speed, row.expectSpeed);
        EXPECT_FLOAT_EQ(toad->getScaleX(), row.expectSpeed > 0 ? 1.0f : -1.0f);
        // The row that starts at 60 is past the arc and has no rise to check.
        if (row.param < 50) {
            EXPECT_GT(toad->getPositionY(), y) << "still rising";
        }
        toad->setVisible(false);
    }
}

TEST_F(Toads, InGhoulModeTheFallGoesOnUntilTheGroundAndSoundsItsLanding) {
    m_level->ghoulTownEnabled = true;
    tallRoom();
    engine::Sprite* toad = addEnemy(20, 100.0f, 150.0f, 1.25f, 45.0f);
    (void)played();
    std::vector<float> falls;
    // The clock reads 51 once the toad has landed; 40 frames bound the loop in case it never does.
    for (int frame = 0; frame < 40 && objectRecord(toad).param != 51.0f; ++frame) {
        const float y = toad->getPositionY();
        pass();
        falls.push_back(y - toad->getPositionY());
    }
    ASSERT_GE(falls.size(), 8u);
    EXPECT_NEAR(falls[0], 4 * 21.0f / 25, 1e-4f);
    // The fall grows with the clock until 49 gives 4 * 24 / 25 = 3.84 at index 3, and then holds
    // that step while the toad is in the air. The last entry is left out because the landing frame
    // need not cover a full step.
    for (std::size_t i = 4; i + 1 < falls.size(); ++i) EXPECT_NEAR(falls[i], 3.84f, 1e-4f) << i;
    const std::vector<std::string> sounds = played();
    EXPECT_EQ(count(sounds, "FrogLands.mp3"), 1);
    EXPECT_EQ(objectRecord(toad).state, 1) << "the idle frames count forward";
    EXPECT_EQ(objectRecord(toad).aux, 0);
    EXPECT_LT(toad->getPositionY() - topOf(7), 5.0f + 3.84f) << "on the floor";

    // Back at the limit, so that the next pass opens a new leap, whose first picture is known.
    objectRecord(toad).param = 110.0f;
    pass();
    EXPECT_TRUE(shows(toad, "Toad_0008a.png")) << "the ghoul pictures";
}

TEST_F(Toads, ARestingToadOverNothingFalls) {
    useMap({"....", "....", "...."}, {});
    const struct {
        float kind, param;
        // Past the arc, a toad with no ground under it drops 4.51 and still takes its sideways
        // step. From 50 and 99 the next clock values are 51 and 100, where it does neither.
        float dy;
    } rows[] = {{20, 60, -4.51f}, {20, 50, 0}, {21, 150, -4.51f}, {21, 99, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.kind << " at " << row.param);
        engine::Sprite* toad = addEnemy(row.kind, 50.0f, 60.0f, 1.0f, row.param);
        pass();
        EXPECT_NEAR(toad->getPositionY() - 60.0f, row.dy, 1e-4f);
        EXPECT_FLOAT_EQ(toad->getPositionX(), row.dy != 0 ? 49.0f : 50.0f);
        toad->setVisible(false);
    }
}

TEST_F(Toads, ToadsStandUprightOnSlopes) {
    useMap({"...", ".s.", "xxx"}, {{'s', 64}, {'x', 3}});
    // Clock 70 is a resting value and the speed is 0, so a change of x could come only from the
    // slope.
    engine::Sprite* toad = addEnemy(20, 40.0f, 45.0f, 0.0f, 70.0f);
    toad->setRotation(10.0f);
    pass();
    EXPECT_FLOAT_EQ(toad->getRotation(), 7.0f) << "the tilt eases back";
    EXPECT_FLOAT_EQ(toad->getPositionX(), 40.0f);
}

}  // namespace
