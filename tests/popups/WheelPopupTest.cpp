// The lucky wheel: the spin frame by frame, the stop window, the creep over the pegs, the prize
// under the pointer, the spins used up, and the video that doubles a prize.
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "popups/PopupTest.h"
#include "popups/wheelPopup.h"

namespace {

using popup_testing::PopupTest;

// Degrees the wheel turns in one frame once it has spun up, so a full turn takes about 127 frames.
constexpr float kTopSpeed = 2.8405614f;

/// The prize tag under the pointer for an angle in [0, 360).
int tagUnder(float angle) { return static_cast<int>(angle) / 45 + 1; }

/// The peg zone the pointer is in.
int pegZone(float angle) { return static_cast<int>(angle + 5.5f) % 45; }

/// What a store holds of the wheel's prizes and spins.
struct Holdings {
    std::array<int, 5> prizes;  ///< "tempGems", "BoostA" .. "BoostD"
    int spins;

    // Takes the store to read, so the one in memory and one loaded from the file can be compared
    // as wholes.
    explicit Holdings(const engine::SettingsStore& store)
        : prizes{store.getInt("tempGems"), store.getInt("BoostA"), store.getInt("BoostB"),
                 store.getInt("BoostC"), store.getInt("BoostD")},
          spins(store.getInt("Spins")) {}
    bool operator==(const Holdings&) const = default;

    /// The prizes gained since `before`.
    [[nodiscard]] std::array<int, 5> gainedSince(const Holdings& before) const {
        std::array<int, 5> gained{};
        for (std::size_t k = 0; k < gained.size(); ++k) gained[k] = prizes[k] - before.prizes[k];
        return gained;
    }
};

/// The store file as a process started now would find it.
Holdings onDisk() {
    // A separate store object is loaded from the shared one's path, so a value changed in memory
    // but not saved does not show here. The check is an EXPECT because gtest's ASSERT macros
    // cannot stand in a function that returns a value; after a failed load the test goes on,
    // marked as failed.
    engine::SettingsStore stored;
    EXPECT_TRUE(stored.load(engine::SettingsStore::shared().path()));
    return Holdings(stored);
}

class WheelTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // Both ways of paying are at hand, spins and gold pots, so a test can see which one a
        // press uses.
        settings().setInt("Spins", 3);
        settings().setInt("WheelGoldPots", 10);
        settings().setBool("WheelAvailable", true);
        settings().setInt("tempGems", 100);
        for (const char* key : {"BoostA", "BoostB", "BoostC", "BoostD"}) settings().setInt(key, 0);
    }

    /// The wheel at top speed with its stop button shown.
    wheelPopup* openSpinning() {
        wheelPopup* wheel = open(wheelPopup::newWheelPopup(), 44);
        // Spinning up takes 103 frames, so after 160 the wheel is at its steady top speed and each
        // brake starts from the same value.
        stepFrames(160);
        return wheel;
    }

    /// Steps until the wheel rests; the frames it took.
    static int stepUntilSettled(const wheelPopup* wheel, int limit = 3000) {
        int frames = 0;
        // A wheel that never settles ends the loop at the limit, so a caller that depends on the
        // rest has to check settled itself.
        while (!wheel->settled && frames < limit) {
            stepFrames(1);
            ++frames;
        }
        return frames;
    }

    /// Presses stop with the wheel at `angle` and lets it come to rest.
    wheelPopup* settleFrom(float angle) {
        wheelPopup* wheel = openSpinning();
        // The angle is set after the spin-up and right before the press, with no frame between, so
        // braking starts from exactly this angle.
        wheel->wheel->setRotation(angle);
        wheel->pushStopWheel(wheel->stopItem);
        stepUntilSettled(wheel);
        return wheel;
    }

    /// The store's value of what each prize tag pays, summed into one number per key.
    int totalWealth() const {
        // Every weight is positive, so a credit to any key raises the sum: 100 gems and no boosts
        // make 100000, and one BoostA more makes 100100. Comparing sums tells whether something
        // was paid, not which prize it was.
        return settings().getInt("tempGems") * 1000 + settings().getInt("BoostA") * 100 +
               settings().getInt("BoostB") * 10 + settings().getInt("BoostC") + settings().getInt("BoostD") * 7;
    }
};

TEST_F(WheelTest, SpinsUpToTopSpeedIn103FramesAndKeepsIt) {
    wheelPopup* wheel = wheelPopup::newWheelPopup();
    ASSERT_NE(wheel, nullptr);
    map->addChild(wheel, 44);
    int rises = 0;
    float last = wheel->speed;
    for (int frame = 0; frame < 300; ++frame) {
        stepFrames(1);
        // Counts the frames whose speed differs from the frame before. Of the 300 frames 103
        // change it, so the other 197 hold it steady.
        if (wheel->speed != last) ++rises;
        last = wheel->speed;
    }
    EXPECT_EQ(rises, 103);
    EXPECT_NEAR(wheel->speed, kTopSpeed, 1e-5f);
    const float before = wheel->wheelAngle();
    stepFrames(1);
    // Adding 360 before fmod covers the step over zero: from 359 to 1.84 gives 1.84 - 359 + 360 =
    // 2.84, not -357.16.
    EXPECT_NEAR(std::fmod(wheel->wheelAngle() - before + 360.0f, 360.0f), kTopSpeed, 1e-3f)
        << "the wheel turns by the speed each frame";
}

TEST_F(WheelTest, TheLongerBrakeComesOnlyInsideTheStopWindowsAndAsDrawn) {
    struct Row {
        float angle;
        unsigned draw;
        bool longer;
    };
    // The rows straddle the edges: the first window ends between 66.9 and 67.5, the second starts
    // between 201 and 202 and ends between 246.9 and 247.5. Inside a window a draw of 4 gives the
    // longer brake and 3 does not; outside, even 99 changes nothing.
    const Row rows[] = {
        {0.0f, 4, true},    {66.9f, 99, true},  {66.9f, 3, false}, {67.5f, 99, false}, {100.0f, 50, false},
        {202.0f, 4, true},  {246.9f, 4, true},  {247.5f, 4, false}, {201.0f, 4, false}, {300.0f, 4, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "pressed at " << row.angle << " drawing " << row.draw);
        wheelPopup* wheel = openSpinning();
        engine::pinRandom({row.draw});
        wheel->wheel->setRotation(row.angle);
        wheel->pushStopWheel(wheel->stopItem);
        EXPECT_EQ(wheel->extraBraking, row.longer ? -0.001f : 0.0f);
        // The brake alone, from top speed: 360 frames, or 412 with the longer one.
        int frames = 0;
        while (wheel->speed > 0.0f && frames < 1000) {
            stepFrames(1);
            ++frames;
        }
        // The negative extra weakens the brake: losing 2.84056 in 360 frames is about 0.00789 a
        // frame, and 0.001 less is 0.00689, which takes 412 frames.
        EXPECT_NEAR(frames, row.longer ? 412 : 360, 2);
        stepUntilSettled(wheel);
        engine::pinRandom({0});
        wheel->removeFromParent();
        stepFrames(1);
    }
}

TEST_F(WheelTest, RestsOutsideThePegsAndPaysTheSectorUnderThePointerOnce) {
    for (const float angle : {0.0f, 10.0f, 45.0f, 123.0f, 200.0f, 260.0f, 301.0f, 355.0f}) {
        SCOPED_TRACE(testing::Message() << "pressed at " << angle);
        const int gemsBefore = settings().getInt("tempGems");
        const int boostsBefore = settings().getInt("BoostA") + settings().getInt("BoostB") +
                                 settings().getInt("BoostC") + settings().getInt("BoostD");
        wheelPopup* wheel = settleFrom(angle);
        ASSERT_TRUE(wheel->settled);
        const float rest = wheel->wheelAngle();
        EXPECT_GE(rest, 0.0f);
        EXPECT_LT(rest, 360.0f);
        // A zone below 13 is a peg, so the rest has to lie from 7.5 up to 39.5 degrees into its
        // 45-degree sector. At 50, 55 % 45 = 10 is on a peg; at 60, 65 % 45 = 20 is clear of it.
        EXPECT_GE(pegZone(rest), 13) << "never at rest on a peg";
        EXPECT_EQ(wheel->prizeTag, tagUnder(rest));
        const int gained = settings().getInt("tempGems") - gemsBefore;
        const int boosts = settings().getInt("BoostA") + settings().getInt("BoostB") +
                           settings().getInt("BoostC") + settings().getInt("BoostD") - boostsBefore;
        EXPECT_TRUE((gained > 0) != (boosts > 0)) << "one prize, in gems or boosts";
        EXPECT_FALSE(settings().isDirty()) << "the prize is in the file when the wheel rests";
        const int wealth = totalWealth();
        wheel->pushStopWheel(wheel->stopItem);
        stepSeconds(2.5f);
        EXPECT_EQ(totalWealth(), wealth) << "collecting only shows the prize flying off";
        wheel->pushClosePopup(wheel->closeItem);
        stepSeconds(0.4f);
        EXPECT_EQ(wheelPopup::sharedInstance(), nullptr);
    }
}

TEST_F(WheelTest, ThePressSavesTheSpinAndThePrizeTheWheelWillRestOn) {
    struct Row {
        float angle;
        unsigned draw;  ///< 4 and up: the longer brake, inside the stop windows
        int tag;        ///< where it comes to rest
    };
    // Braking covers about half of top speed times frames: 2.84 * 360 / 2 = 511 degrees for the
    // plain brake, 585 for the longer. From 30 the longer one ends at 615 - 360 = 255, and 255 /
    // 45 + 1 is tag 6. The plain one halts at 181, on the peg just past 180, and creeps back into
    // tag 4.
    const Row rows[] = {
        {30.0f, 4, 6},  {30.0f, 3, 4},    // in a window, both brakes; the plain one creeps back a sector
        {220.0f, 99, 2}, {220.0f, 0, 1},  // the other window
        {100.0f, 50, 6}, {300.0f, 0, 2},  // outside them, nothing drawn
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "pressed at " << row.angle << " drawing " << row.draw);
        // Each of the six rows uses a spin, so the count goes back to 3 before the holdings are
        // noted; at 0 a press would use up the gold pots instead.
        settings().setInt("Spins", 3);
        const Holdings before(settings());
        wheelPopup* wheel = openSpinning();
        engine::pinRandom({row.draw});
        wheel->wheel->setRotation(row.angle);
        wheel->pushStopWheel(wheel->stopItem);
        ASSERT_FALSE(wheel->settled);
        // Killed now, the app would find the spin used and the prize it pays for.
        const Holdings atPress = onDisk();
        EXPECT_EQ(atPress.spins, before.spins - 1);
        EXPECT_NE(atPress.gainedSince(before), (std::array<int, 5>{})) << "a prize";
        EXPECT_EQ(Holdings(settings()), atPress);
        // 200 frames are well short of the 360 the plain brake takes, so the wheel still turns
        // while the file already holds its prize.
        stepFrames(200);
        ASSERT_FALSE(wheel->settled) << "still braking";
        EXPECT_EQ(onDisk(), atPress);

        stepUntilSettled(wheel);
        ASSERT_TRUE(wheel->settled);
        EXPECT_EQ(tagUnder(wheel->wheelAngle()), row.tag);
        EXPECT_EQ(wheel->prizeTag, row.tag) << "the prize shown is the one under the pointer";
        ASSERT_NE(wheel->winner, nullptr);
        EXPECT_EQ(wheel->winner->getTag(), row.tag);
        EXPECT_EQ(Holdings(settings()), atPress) << "resting credits nothing more";
        EXPECT_EQ(onDisk(), atPress);
        // A video pays the shown prize once more: the same as the press paid.
        app()->calculateRewardFromVideo();
        EXPECT_EQ(Holdings(settings()).gainedSince(atPress), atPress.gainedSince(before));

        engine::pinRandom({0});
        wheel->removeFromParent();
        stepFrames(1);
    }
}

TEST_F(WheelTest, AWheelCreepingBackPastZeroPaysTheSectorThePointerShows) {
    wheelPopup* wheel = openSpinning();
    // The plain brake from here halts it just past 0, on a peg that pushes it back over the top.
    engine::pinRandom({0});
    // From 210 the plain brake's 511 degrees end at 721, about 1 degree past zero. The peg zone
    // there is 6, and backing off that peg leads to the far end of tag 8.
    wheel->wheel->setRotation(210.0f);
    wheel->pushStopWheel(wheel->stopItem);
    EXPECT_EQ(onDisk().prizes, (std::array<int, 5>{100, 1, 0, 0, 0})) << "tag 8's prize, saved at the press";
    bool crossedZero = false;
    float last = wheel->wheelAngle();
    for (int frame = 0; frame < 3000 && !wheel->settled; ++frame) {
        stepFrames(1);
        // A jump from below 5 to above 355 in one frame is a backward crossing, and the speed test
        // limits it to the creep after the brake has run out. The last angle may be renewed only
        // after this check.
        if (wheel->speed <= 0.0f && last < 5.0f && wheel->wheelAngle() > 355.0f) crossedZero = true;
        last = wheel->wheelAngle();
    }
    ASSERT_TRUE(wheel->settled);
    EXPECT_TRUE(crossedZero) << "it crept back past 0";
    const float rest = wheel->wheelAngle();
    EXPECT_GT(rest, 340.0f);
    EXPECT_LT(rest, 360.0f);
    EXPECT_EQ(wheel->prizeTag, 8);
    ASSERT_NE(wheel->winner, nullptr);
    EXPECT_EQ(wheel->winner->getTag(), 8);
    EXPECT_EQ(settings().getInt("BoostA"), 1) << "tag 8's prize, not tag 1's 75 gems, and once";
    EXPECT_EQ(settings().getInt("tempGems"), 100);
}

TEST_F(WheelTest, TheFirstStopPressUsesUpASpinOrTheGoldPots) {
    struct Row {
        int spins;
        int spinsAfter;
        int potsAfter;
        bool availableAfter;
    };
    // With no spins the press takes all 10 gold pots and the wheel is no longer available; with 3
    // it takes one spin and leaves the other two alone. All three settings are written anew for
    // each row because the row before changes them.
    for (const Row row : {Row{0, 0, 0, false}, Row{3, 2, 10, true}}) {
        SCOPED_TRACE(testing::Message() << row.spins << " spins");
        settings().setInt("Spins", row.spins);
        settings().setInt("WheelGoldPots", 10);
        settings().setBool("WheelAvailable", true);
        wheelPopup* wheel = settleFrom(100.0f);
        wheel->pushStopWheel(wheel->stopItem);  // the collect press uses none
        EXPECT_EQ(settings().getInt("Spins"), row.spinsAfter);
        EXPECT_EQ(settings().getInt("WheelGoldPots"), row.potsAfter);
        EXPECT_EQ(settings().getBool("WheelAvailable"), row.availableAfter);
        stepSeconds(2.5f);
        wheel->pushClosePopup(wheel->closeItem);
        stepSeconds(0.4f);
    }
}

TEST_F(WheelTest, CloseIsRefusedWhileBrakingAndCostsNothingBeforeTheFirstPress) {
    wheelPopup* early = openSpinning();
    early->pushClosePopup(early->closeItem);
    stepSeconds(0.4f);
    EXPECT_EQ(wheelPopup::sharedInstance(), nullptr);
    EXPECT_FALSE(settings().getBool("wheelPopup"));
    EXPECT_EQ(settings().getInt("Spins"), 3);
    EXPECT_EQ(settings().getInt("WheelGoldPots"), 10);
    EXPECT_TRUE(settings().getBool("WheelAvailable"));
    EXPECT_EQ(settings().getInt("tempGems"), 100);

    wheelPopup* wheel = openSpinning();
    wheel->pushStopWheel(wheel->stopItem);
    stepFrames(30);
    wheel->pushClosePopup(wheel->closeItem);
    stepSeconds(0.4f);
    EXPECT_EQ(wheelPopup::sharedInstance(), wheel) << "braking: the close item does nothing";
    stepUntilSettled(wheel);
    wheel->pushClosePopup(wheel->closeItem);
    EXPECT_EQ(wheelPopup::sharedInstance(), wheel) << "at rest the close item is hidden until collected";
}

TEST_F(WheelTest, AVideoDoublesThePrizeOnce) {
    settings().setBool("Lite", true);
    // The signatures are JNI's: no arguments, with ()Z returning a boolean and ()V nothing. The
    // answers are in place before the wheel opens, so a video counts as ready by the time the
    // double button is offered.
    answer("isVideoAdReady", "()Z", true);
    answer("showVideoSkip", "()V");
    answer("showVideoShop", "()V");
    wheelPopup* wheel = settleFrom(100.0f);
    stepSeconds(0.6f);  // the double button fades in
    wheel->pushReward(wheel->doubleItem);
    EXPECT_EQ(callsOf("showVideoSkip").size(), 1U) << "the wheel's video";
    const int once = totalWealth();
    // The 100 gems and no boosts from SetUp are worth 100 * 1000 in totalWealth, so whatever lies
    // above that is the prize.
    const int prize = once - 100 * 1000;
    ASSERT_GT(prize, 0);

    app()->calculateRewardFromVideo();
    EXPECT_EQ(totalWealth(), once + prize) << "the video pays the prize once more";
    EXPECT_FALSE(settings().isDirty());
    EXPECT_NE(wheel->doubleCopy, nullptr);
    EXPECT_FALSE(wheel->doubleItem->isVisible()) << "no second video";
    wheel->pushReward(wheel->doubleItem);
    EXPECT_EQ(callsOf("showVideoSkip").size(), 1U);
    app()->calculateRewardFromVideo();
    EXPECT_EQ(totalWealth(), once + prize) << "a second reward doubles nothing more";

    wheel->pushStopWheel(wheel->stopItem);
    stepSeconds(2.5f);
    EXPECT_EQ(totalWealth(), once + prize) << "two flights, no more credit";
}

TEST_F(WheelTest, AVideoRewardWhileBrakingDoublesNothing) {
    const int before = totalWealth();
    wheelPopup* wheel = openSpinning();
    wheel->wheel->setRotation(100.0f);
    wheel->pushStopWheel(wheel->stopItem);
    const int once = totalWealth();
    ASSERT_GT(once, before) << "paid at the press";
    // A reward that comes too early is dropped, not kept for later: the sum is unchanged once the
    // wheel rests, and it takes a new reward there to pay the prize a second time.
    app()->calculateRewardFromVideo();
    EXPECT_EQ(totalWealth(), once);
    stepUntilSettled(wheel);
    EXPECT_EQ(totalWealth(), once);
    app()->calculateRewardFromVideo();
    EXPECT_EQ(totalWealth(), once + (once - before)) << "at rest a video still doubles it once";
}

}  // namespace
