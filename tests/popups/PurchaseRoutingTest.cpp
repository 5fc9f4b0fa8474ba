// A purchase's answers from the host reach the popup that asked, once, and only for a purchase the
// game asked for; what it gives is in the store file before anything else can happen.
#include <engine/LayerColor.h>
#include <engine/Sprite.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "app/callIns.h"
#include "app/storeDelivery.h"
#include "popups/PopupTest.h"
#include "popups/coinPopup.h"
#include "popups/eventPopup.h"
#include "popups/subscriptionPopup.h"
#include "support/TestSupport.h"

// Builds the full JNI name of a call-in, so the tests enter the game through the same functions
// the host calls. The name must match the exported symbol exactly or the test does not link.
#define CALL_IN(name) Java_at_qor_pimvale3Plus_SuperAppActivity_##name

namespace {

using popup_testing::PopupTest;
using testing_support::LogCapture;

// Followed directly by a package code, so "34b" gives a product id ending in "inapp34b".
// storeDelivery::creditOf takes the code alone.
constexpr const char* kProductPrefix = "at.qor.pimvale3plus.inapp";

/// Runs `call` on a host thread of its own and waits for it.
void fromHost(const std::function<void(JNIEnv*)>& call) {
    // A JNIEnv belongs to one thread, so it is fetched inside the new thread and not passed in
    // from the test's.
    std::thread host([&call] { call(engine::nativeCallInEnv()); });
    // Joining ends the call-in before the test goes on, yet no engine frame has run by then. This
    // lets a test look at the state between the host's answer and the engine's handling of it.
    host.join();
}

// An empty id is sent as a null string, which stands for a delivery that names no product.
void hostDelivers(const std::string& productId) {
    fromHost([&productId](JNIEnv* env) {
        CALL_IN(nativeBuyCoins)
        (env, nullptr, productId.empty() ? nullptr : env->NewStringUTF(productId.c_str()));
    });
}

// Neither a failure nor a pending answer carries a product id, so the game itself has to know
// which popup is waiting.
void hostFails() {
    fromHost([](JNIEnv* env) { CALL_IN(nativeShowIAPError)(env, nullptr); });
}

void hostLeavesPending() {
    fromHost([](JNIEnv* env) { CALL_IN(nativeCloseWithoutError)(env, nullptr); });
}

class PurchaseRouting : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // A known balance lets each test state its result as kGems plus the package's gems.
        settings().setInt("tempGems", kGems);
    }

    static constexpr int kGems = 100;

    // The amount comes from the game's own table, so a changed package size does not break these
    // tests. The code must be one the table knows, because the result is read without a null
    // check.
    [[nodiscard]] static int packageGems(const char* code) { return storeDelivery::creditOf(code)->gems; }
};

// Follows a purchase through its two steps: the call-in stores it on the host's thread, and the
// next engine frame credits it, removes the stored key and closes the shop.
TEST_F(PurchaseRouting, ADeliveredPackageIsCreditedOnceAndTheShopCloses) {
    coinPopup* shop = open(coinPopup::newCoinPopup());
    press(itemWithTag(shop, 2));
    ASSERT_EQ(purchasesAsked().size(), 1U);
    hostDelivers(std::string(kProductPrefix) + "34b");
    EXPECT_FALSE(settings().isDirty()) << "kept in the store file before the call-in returned";
    EXPECT_EQ(settings().getInt("tempGems"), kGems) << "credited on the engine thread";
    clearSounds();
    stepFrames(1);
    EXPECT_EQ(settings().getInt("tempGems"), kGems + packageGems("34b"));
    EXPECT_FALSE(settings().isDirty()) << "the credit reached the store file";
    EXPECT_FALSE(settings().hasKey(storeDelivery::kKeptKey));
    EXPECT_EQ(coinPopup::sharedInstance(), nullptr) << "the shop closes";
    EXPECT_EQ(soundsPlayed("purchase_successful"), 1);
    // The shop is no longer the shared instance, but its node is still read here, only one frame
    // into the closing.
    EXPECT_EQ(shop->storeWait.layer->getOpacity(), 0);

    // The one request has been answered, so neither the same product again nor a delivery without
    // an id has anything to match.
    hostDelivers(std::string(kProductPrefix) + "34b");
    hostDelivers("");
    stepFrames(2);
    EXPECT_EQ(settings().getInt("tempGems"), kGems + packageGems("34b"))
        << "a repeated delivery counts nothing";
}

// Covers two mismatches: no request at all, then a request for 34a answered with 34f. The wrong
// product must not use up the request, which is why the right one still counts afterwards.
TEST_F(PurchaseRouting, ADeliveryTheGameDidNotAskForCountsNothing) {
    coinPopup* shop = open(coinPopup::newCoinPopup());
    LogCapture log;
    hostDelivers(std::string(kProductPrefix) + "34f");
    stepFrames(1);
    EXPECT_EQ(settings().getInt("tempGems"), kGems);
    EXPECT_TRUE(log.contains("did not ask for"));

    press(itemWithTag(shop, 1));
    hostDelivers(std::string(kProductPrefix) + "34f");  // another product than the one asked
    stepFrames(1);
    EXPECT_EQ(settings().getInt("tempGems"), kGems);
    EXPECT_EQ(coinPopup::sharedInstance(), shop) << "the shop still waits for its own";
    hostDelivers(std::string(kProductPrefix) + "34a");
    stepFrames(1);
    EXPECT_EQ(settings().getInt("tempGems"), kGems + packageGems("34a"));
}

// The first relaunch shows that the stored purchase outlives the process, the second that
// crediting removed it. The shop pointer belongs to the first run and is not used after
// relaunching.
TEST_F(PurchaseRouting, APurchaseKeptBeforeAKillIsCreditedAtTheNextLaunch) {
    coinPopup* shop = open(coinPopup::newCoinPopup());
    press(itemWithTag(shop, 4));
    hostDelivers(std::string(kProductPrefix) + "34d");
    // Killed before the engine thread's next frame.
    ASSERT_TRUE(relaunch());
    stepFrames(1);
    EXPECT_EQ(settings().getInt("tempGems"), kGems + packageGems("34d"));
    EXPECT_FALSE(settings().hasKey(storeDelivery::kKeptKey));
    ASSERT_TRUE(relaunch());
    stepFrames(1);
    EXPECT_EQ(settings().getInt("tempGems"), kGems + packageGems("34d")) << "and only once";
}

TEST_F(PurchaseRouting, FailureAndPendingReachThePopupThatAsked) {
    const struct {
        const char* name;
        // A function and not a ready popup, so that each one is created in its own round, after
        // the previous one has closed.
        std::function<PopupFrame*()> open;
        int buyTag;  ///< 0: the subscription's start item
        const char* tag;
    } rows[] = {
        {"gem shop", [] { return coinPopup::newCoinPopup(); }, 3, "coinPopup"},
        {"sale offer", [] { return eventPopup::newgameEventPopup(); }, 6, "eventPopup"},
        {"subscription offer", [] { return subscriptionPopup::newSubscriptionPopup(); }, 0,
         "subscriptionPopup"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PopupFrame* popup = open(row.open());
        stepSeconds(0.35f);
        // The cast holds because 0 is used as a tag only in the subscription row. A new row with
        // tag 0 would have to be a subscriptionPopup too.
        auto buy = [&] {
            if (row.buyTag != 0)
                press(itemWithTag(popup, row.buyTag));
            else
                press(static_cast<subscriptionPopup*>(popup)->startItem);
        };
        buy();
        LogCapture log;
        // A pending answer frees the popup's buttons but does not end the request: the failure
        // sent next still reaches the same popup.
        hostLeavesPending();
        stepFrames(1);
        EXPECT_EQ(log.count("withoutError"), 1);
        EXPECT_TRUE(popup->closeItem->isEnabled()) << "usable again while the store decides";
        hostFails();
        stepFrames(1);
        ASSERT_EQ(log.count("showError"), 1);
        // The log tag tells the popups apart, so this proves that the answer went to the one that
        // asked and not to another type.
        for (const auto& line : log.lines()) {
            if (line.message == "showError" || line.message == "withoutError") {
                EXPECT_EQ(line.tag, row.tag);
            }
        }
        hostFails();
        stepFrames(1);
        EXPECT_EQ(log.count("showError"), 1) << "the failed purchase is over";
        stepSeconds(4.0f);
        popup->closeItem->activate();
        // The closing has to run out before the next round opens its popup over the same map.
        stepSeconds(0.4f);
    }
}

// A closed popup loses the failure message but not the goods: the first half expects silence, the
// second expects the credit and a refreshed map.
TEST_F(PurchaseRouting, AnswersForAPopupThatHasGoneReachNothing) {
    coinPopup* shop = open(coinPopup::newCoinPopup());
    press(itemWithTag(shop, 1));
    shop->pushClosePopup(shop);
    stepSeconds(0.4f);
    LogCapture log;
    hostFails();
    stepFrames(1);
    EXPECT_FALSE(log.contains("showError"));

    shop = open(coinPopup::newCoinPopup());
    press(itemWithTag(shop, 1));
    shop->pushClosePopup(shop);
    stepSeconds(0.4f);
    LogCapture refreshes;
    hostDelivers(std::string(kProductPrefix) + "34a");
    stepFrames(1);
    EXPECT_EQ(settings().getInt("tempGems"), kGems + packageGems("34a")) << "what was bought is kept";
    EXPECT_TRUE(refreshes.contains("updateCoins")) << "and the map's counter shows it";
}

// Two popups are open at once and only the upper one asked. Its product turns on PremiumSub and
// pays no gems, so the balance stays at kGems.
TEST_F(PurchaseRouting, ASubscriptionOverTheGemShopClosesOnlyTheOffer) {
    coinPopup* shop = open(coinPopup::newCoinPopup());
    shop->pushVIP(shop);
    subscriptionPopup* vip = subscriptionPopup::sharedInstance();
    stepSeconds(0.35f);
    vip->pushSelectSubYearly(nullptr);
    press(vip->startItem);
    ASSERT_EQ(purchasesAsked().back(), std::string(kProductPrefix) + "52");
    hostDelivers(std::string(kProductPrefix) + "52");
    stepFrames(1);
    EXPECT_TRUE(settings().getBool("PremiumSub"));
    EXPECT_EQ(subscriptionPopup::sharedInstance(), nullptr);
    EXPECT_EQ(coinPopup::sharedInstance(), shop);
    EXPECT_EQ(settings().getInt("tempGems"), kGems);
}

TEST_F(PurchaseRouting, TheSaleOfferClosesAfterItsPackageAndHandsBack) {
    eventPopup* sale = open(eventPopup::newgameEventPopup());
    press(itemWithTag(sale, 6));
    LogCapture log;
    hostDelivers(std::string(kProductPrefix) + "32");
    stepFrames(1);
    EXPECT_EQ(settings().getInt("tempGems"), kGems + packageGems("32"));
    EXPECT_EQ(eventPopup::sharedInstance(), nullptr);
    // The hand-back to the map is looked for after the closing has had time to run. The fixture's
    // equal level values keep a level popup from opening at this point.
    stepSeconds(0.4f);
    EXPECT_TRUE(log.contains("updateFromEventPopup"));
}

}  // namespace
