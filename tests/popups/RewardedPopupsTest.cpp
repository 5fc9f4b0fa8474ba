// The welcome-back boost gift and the rewarded gift: what they draw and pay, once, and when.
#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/Random.h>
#include <gtest/gtest.h>

#include "popups/PopupTest.h"
#include "popups/dailyRewardedBoost.h"
#include "popups/dailyRewardedGift.h"
#include "popups/subscriptionPopup.h"

namespace {

using popup_testing::PopupTest;

/// The host closes a watched video: the engine runs again, and the reward is delivered.
void videoWatched(GameApplication* app) {
    // The director runs again before the reward is handed out, because what follows a reward, such
    // as count-ups and closing, needs frames.
    engine::Director& director = engine::Director::getInstance();
    director.resume();
    director.startAnimation();
    app->calculateRewardFromVideo();
}

class RewardedBoost : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // Each kind starts with 3 pieces, so a final count shows at once what was added: 7 means 4
        // more.
        for (const char* key : {"BoostA", "BoostB", "BoostC", "BoostD"}) settings().setInt(key, 3);
        answer("showVideoShop", "()V");
        answer("showVideoSkip", "()V");
    }

    // Either host method can show the video, so both are answered and both are counted.
    static int videosAsked() {
        return static_cast<int>(callsOf("showVideoShop").size() + callsOf("showVideoSkip").size());
    }

    // Kinds 1 to 4 belong to the keys BoostA to BoostD. A missing label gives an empty text, which
    // fails a comparison with "x6" and does not crash.
    static std::string stockCount(const dailyRewardedBoost* popup, int kind) {
        const auto* label =
            dynamic_cast<const engine::Label*>(popup->stockPanel->getChildByName("MyBoostCount" + std::to_string(kind)));
        return label != nullptr ? label->getString() : "";
    }
};

// The rows fit this reading of the four draws: the first and third give the amounts, odd for 2 and
// even for 1, the second gives the first kind as 1 + draw % 4, and the fourth picks among the
// three kinds left. For {7, 4, 2, 5} that is 2 pieces of kind 1, then 1 piece of the entry at 5 %
// 3 = 2 in {2, 3, 4}, kind 4.
TEST_F(RewardedBoost, DrawsTwoDifferentKindsOfOneOrTwoPieces) {
    struct Row {
        std::vector<std::uint32_t> draws;
        int kind1, amount1, kind2, amount2;
    };
    const Row rows[] = {
        {{7, 4, 2, 5}, 1, 2, 4, 1},
        {{1, 1, 0, 2}, 2, 2, 4, 1},
        {{0, 3, 1, 0}, 4, 1, 1, 2},
        {{2, 2, 3, 2}, 3, 1, 4, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.kind1 << "x" << row.amount1 << " and " << row.kind2 << "x" << row.amount2);
        engine::pinRandom(row.draws);
        dailyRewardedBoost* popup = open(dailyRewardedBoost::newDailyRewardedBoost());
        EXPECT_EQ(popup->kinds[0], row.kind1);
        EXPECT_EQ(popup->amounts[0], row.amount1);
        EXPECT_EQ(popup->kinds[1], row.kind2);
        EXPECT_EQ(popup->amounts[1], row.amount2);
        popup->closePopup();
        // The popup is a shared instance, so the old one gets time to go before the next round
        // creates its own.
        stepSeconds(0.4f);
    }
}

// The saved stock and the shown stock move apart here: the keys take the doubled amounts at once,
// 3 + 2 x 2 = 7 and 3 + 2 x 1 = 5, while the labels rise piece by piece as the pictures land.
TEST_F(RewardedBoost, ADoubledCollectionRaisesTheKeysAtOnceAndClosesAfterTheLastCountUp) {
    engine::pinRandom({1, 1, 0, 2});  // kind 2 x 2, kind 4 x 1
    answer("isVideoAdReady", "()Z", true);
    dailyRewardedBoost* popup = open(dailyRewardedBoost::newDailyRewardedBoost());
    stepSeconds(2.0f);
    popup->pushReward(popup->videoItem);
    EXPECT_EQ(videosAsked(), 1);
    EXPECT_EQ(settings().getInt("BoostB"), 3) << "nothing before the video";
    videoWatched(app());
    EXPECT_EQ(settings().getInt("BoostB"), 7);
    EXPECT_EQ(settings().getInt("BoostD"), 5);
    EXPECT_EQ(settings().getInt("BoostA"), 3);
    EXPECT_EQ(settings().getInt("BoostC"), 3);
    EXPECT_FALSE(settings().getBool("boostPopupReward"));
    EXPECT_FALSE(settings().isDirty()) << "saved the moment it is collected";

    // Another doubled collection and a press on the plain collect button both come too late and
    // must add nothing.
    popup->collectReward(true);
    popup->pushClosePopup(popup->collectItem);
    EXPECT_EQ(settings().getInt("BoostB"), 7) << "collected once";

    // Slot 1's last piece leaves at 1 + 3 x 0.25 s and lands 1.4 s later; the popup waits 1 s more.
    stepSeconds(3.0f);
    // The pieces of slot 1 land at 2.4, 2.65, 2.9 and 3.15 s, so at 3.0 s one is still on its way.
    EXPECT_EQ(stockCount(popup, 2), "x6") << "three of the four pieces have landed";
    stepSeconds(0.3f);
    EXPECT_EQ(stockCount(popup, 2), "x7");
    EXPECT_EQ(stockCount(popup, 4), "x5");
    // Closing is due at 3.15 + 1 = 4.15 s. This step reaches 4.1 s, just before it, and the next
    // one 4.3 s, just after.
    stepSeconds(0.8f);
    EXPECT_EQ(dailyRewardedBoost::sharedInstance(), popup);
    stepSeconds(0.2f);
    EXPECT_EQ(dailyRewardedBoost::sharedInstance(), nullptr);
    EXPECT_EQ(settings().getInt("BoostB"), 7);
}

// Without a video the drawn amounts are added once: 3 + 2 = 5 and 3 + 1 = 4.
TEST_F(RewardedBoost, ThePlainCollectionGivesTheGiftAsDrawn) {
    engine::pinRandom({7, 4, 2, 5});  // kind 1 x 2, kind 4 x 1
    dailyRewardedBoost* popup = open(dailyRewardedBoost::newDailyRewardedBoost());
    stepSeconds(3.0f);
    popup->pushClosePopup(popup->collectItem);
    EXPECT_EQ(settings().getInt("BoostA"), 5);
    EXPECT_EQ(settings().getInt("BoostD"), 4);
    app()->calculateRewardFromVideo();  // a late video goes elsewhere, not here
    EXPECT_EQ(settings().getInt("BoostA"), 5);
    EXPECT_EQ(settings().getInt("BoostD"), 4);
    stepSeconds(3.0f);
    EXPECT_EQ(dailyRewardedBoost::sharedInstance(), nullptr);
}

// Pressing the video button with no video must not use up the gift. The ready flag stays true
// until the collect button is pressed, and that press is what turns it off.
TEST_F(RewardedBoost, TheVideoButtonAsksForNoVideoWhenNoneIsReady) {
    answer("isVideoAdReady", "()Z", false);
    dailyRewardedBoost* popup = open(dailyRewardedBoost::newDailyRewardedBoost());
    stepSeconds(2.0f);
    popup->pushReward(popup->videoItem);
    EXPECT_EQ(videosAsked(), 0);
    EXPECT_TRUE(popup->ready) << "the collect button still works";
    popup->pushClosePopup(popup->collectItem);
    EXPECT_FALSE(popup->ready);
}

// Twelve hours are 43200 seconds, so the two rounds stand one second before the limit and exactly
// on it. The limit itself already counts.
TEST_F(RewardedBoost, OpensTwelveHoursAfterLeavingToTheSecond) {
    constexpr std::time_t kLeft = 1'700'000'000;
    for (const int after : {43199, 43200}) {
        SCOPED_TRACE(after);
        stampDate("savedDateReward", kLeft);
        settings().setInt("startWithReward", 1);
        // The date and both flags are written anew in each round, because a look clears
        // startWithReward whether or not the popup opens.
        settings().setBool("boostPopupReward", false);
        engine::pinTime(kLeft + after);
        app()->createDailyRewardPopup();
        EXPECT_EQ(settings().getInt("startWithReward"), 0) << "one look per leaving";
        dailyRewardedBoost* popup = dailyRewardedBoost::sharedInstance();
        EXPECT_EQ(popup != nullptr, after >= 43200);
        if (popup != nullptr) {
            EXPECT_EQ(popup->getLocalZOrder(), 9999);
            popup->closePopup();
            stepSeconds(0.4f);
        }
    }
    // The clock was pinned by this test, so it is released here and later code sees running time
    // again.
    engine::unpinTime();
}

class RewardedGift : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // Set to 100 so that the gift of 20 shows up as 120, and a second payment would show as
        // 140.
        settings().setInt("tempGems", 100);
        answer("showVideoShop", "()V");
        answer("showVideoSkip", "()V");
    }
};

TEST_F(RewardedGift, GivesTwentyGemsAtOnceWithoutAVideoAndAfterOneWithIt) {
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "video ready" : "no video");
        settings().setInt("QX_Version", 1);
        settings().setInt("tempGems", 100);
        answer("isVideoAdReady", "()Z", ready);
        dailyRewardedGift* gift = open(dailyRewardedGift::newDailyRewardedGift());
        EXPECT_EQ(gift->videoButtonPicture, ready ? "dailyGift_Button.png" : "dailyVIP_Button.png");
        // The host log still holds calls from earlier in the test, so the request is checked as
        // one more than this count.
        const std::size_t asked = callsOf("showVideoShop").size() + callsOf("showVideoSkip").size();
        gift->pushReward(gift->collectItem);
        if (ready) {
            EXPECT_EQ(settings().getInt("tempGems"), 100) << "nothing before the video";
            EXPECT_EQ(callsOf("showVideoShop").size() + callsOf("showVideoSkip").size(), asked + 1);
            videoWatched(app());
        }
        EXPECT_EQ(settings().getInt("tempGems"), 120);
        EXPECT_FALSE(settings().isDirty());
        EXPECT_EQ(dailyRewardedGift::sharedInstance(), nullptr) << "closing";
        // The gift is already closing but its node is still there, so a repeated call can be made
        // directly. It has to leave the balance alone.
        gift->getReward();
        EXPECT_EQ(settings().getInt("tempGems"), 120) << "once";
        stepSeconds(0.4f);
    }
}

// The setting is compared as a whole string, so a capital letter or a space on either side is
// enough to hide the offer. A running subscription hides it even when the text matches.
TEST_F(RewardedGift, OffersTheSubscriptionOnlyForExactlyTrue) {
    struct Row {
        const char* update;
        bool premium;
        bool offered;
    };
    for (const Row row : {Row{"true", false, true}, Row{"True", false, false}, Row{" true", false, false},
                          Row{"true ", false, false}, Row{"", false, false}, Row{"true", true, false}}) {
        SCOPED_TRACE(testing::Message() << '"' << row.update << "\" premium " << row.premium);
        settings().setString("subscriptionUpdate", row.update);
        settings().setBool("PremiumSub", row.premium);
        dailyRewardedGift* gift = open(dailyRewardedGift::newDailyRewardedGift());
        EXPECT_EQ(gift->vipItem != nullptr, row.offered);
        if (gift->vipItem != nullptr) {
            gift->pushVIP(gift->vipItem);
            EXPECT_NE(subscriptionPopup::sharedInstance(), nullptr);
            EXPECT_EQ(subscriptionPopup::sharedInstance()->getParent(), gift) << "over the gift, gone with it";
        }
        // Closing the gift also takes down the subscription offer opened as its child, so the next
        // row starts with neither on the map.
        gift->pushClosePopup(gift);
        stepSeconds(0.4f);
    }
}

}  // namespace
