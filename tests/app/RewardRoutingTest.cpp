// Where a watched video and the end of a purchase land, by the screen flags and the live screens.
#include <engine/SettingsStore.h>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/LaunchedAppTest.h"
#include "app/rewardRouting.h"
#include "hud/gameGUI.h"
#include "map/MapScene.h"
#include "map/dailyChallengeScene.h"
#include "popups/coinPopup.h"
#include "popups/dailyRewardedBoost.h"
#include "popups/dailyRewardedGift.h"
#include "popups/eventPopup.h"
#include "popups/giftPopup.h"
#include "popups/heartPopup.h"
#include "popups/subscriptionPopup.h"
#include "popups/wheelPopup.h"
#include "support/TestSupport.h"

namespace {

using app_testing::LaunchedAppTest;
using testing_support::LogCapture;

// Where the player is when the reward arrives. None builds nothing and works on the scene that is
// already running after launch.
enum class Hub { None, Map, Lobby, Level };

/// Who got the reward, read from the outside.
enum class Rewarded {
    Nobody,
    BoostPopup,
    RewardedGift,
    // Eight gems paid inside a level with no gem shop involved.
    LevelGems,
    // Also eight gems inside a level, but paid through the shop's own handler, which is recognised
    // by its log line.
    LevelCoinShop,
    HeartPopup,
    Wheel,
    GiftPopup,
    // A hub's reward shows as a gift popup placed on it, so Map and Lobby differ by that popup's
    // parent.
    Map,
    Lobby
};

// The tests compare rewards through these names, so two enumerators must never share one: the
// comparison would then accept the wrong receiver.
const char* nameOf(Rewarded who) {
    switch (who) {
        case Rewarded::Nobody:
            return "nobody";
        case Rewarded::BoostPopup:
            return "boost popup";
        case Rewarded::RewardedGift:
            return "rewarded gift";
        case Rewarded::LevelGems:
            return "level gems";
        case Rewarded::LevelCoinShop:
            return "level coin shop";
        case Rewarded::HeartPopup:
            return "heart popup";
        case Rewarded::Wheel:
            return "wheel";
        case Rewarded::GiftPopup:
            return "gift popup";
        case Rewarded::Map:
            return "map";
        case Rewarded::Lobby:
            return "lobby";
    }
    // Reached just by a value outside the enumerators. With no default branch in the switch, a
    // compiler can warn when a new enumerator is left out.
    return "?";
}

/// Which popups are open: each a flag key and whether its screen is really there.
struct Open {
    // These fields build popups and set no flag themselves; a case lists its flags separately, so
    // it can have a flag with no popup behind it. The tables use designated initialisers, which
    // must follow this declaration order.
    bool boost = false, rewardedGift = false, coinShop = false, hearts = false, wheel = false, gift = false;
};

// Common steps for the routing tests: show picks the hub, prepareKeys sets a known baseline, open
// puts popups over the hub, and whoWasRewarded works out the receiver from what changed. The order
// matters, because open needs the hub that show has set.
class RewardRouting : public LaunchedAppTest {
protected:
    engine::Scene* hub = nullptr;
    gameGUI* gui = nullptr;

    void show(Hub where, int edition = 1) {
        // Written before any screen is built, so the hub already finds the edition when it is
        // created.
        settings().setInt("QX_Version", edition);
        switch (where) {
            case Hub::None:
                hub = running();
                break;
            case Hub::Map:
                hub = showHub<MapScene>();
                break;
            case Hub::Lobby:
                hub = showHub<dailyChallengeScene>();
                settings().setBool("dailyChallengeScene", true);
                break;
            case Hub::Level:
                // No real level scene is loaded: the interface on the running scene plus the
                // inGame setting stand for the level.
                hub = running();
                gui = gameGUI::createGameGUI();
                hub->addChild(gui, 6);
                settings().setBool("inGame", true);
                break;
        }
    }

    void open(const Open& popups) {
        if (popups.boost) openOver(hub, dailyRewardedBoost::newDailyRewardedBoost());
        if (popups.rewardedGift) openOver(hub, dailyRewardedGift::newDailyRewardedGift());
        if (popups.coinShop) openOver(hub, coinPopup::newCoinPopup());
        if (popups.hearts) openOver(hub, heartPopup::newgameHeartPopup());
        if (popups.wheel) openOver(hub, wheelPopup::newWheelPopup());
        if (popups.gift) openOver(hub, giftPopup::newGiftPopup());
    }

    // The baseline gives each reward its own trace. From 100 gems the rewarded gift leads to 120
    // and a level reward to 108, the hearts popup takes lives from 3 to 4, and the wheel and gift
    // popup each turn their availability key from true to false.
    void prepareKeys() {
        settings().setInt("tempGems", 100);
        settings().setInt("iHerzLifes", 3);
        settings().setInt("availableHearts", 5);
        settings().setBool("heartVideoAvailable", true);
        settings().setBool("wheelVideoAvailable", true);
        settings().setBool("giftVideoAvailable", true);
    }

    /// Everything that shows who was rewarded; exactly one should hold.
    [[nodiscard]] std::vector<Rewarded> whoWasRewarded(const LogCapture& log) const {
        // Collects every receiver whose trace is present instead of stopping at the first, so a
        // reward paid twice to different screens shows up as a list longer than one. Nothing is
        // changed here, so it may be called repeatedly.
        std::vector<Rewarded> who;
        // The flag alone proves nothing, since it is false in most cases from the start; the log
        // line is what shows that the popup collected.
        if (!settings().getBool("boostPopupReward") && log.contains("collectReward doubled"))
            who.push_back(Rewarded::BoostPopup);
        if (settings().getInt("tempGems") == 120) who.push_back(Rewarded::RewardedGift);
        // The gem shop's video inside the level pays the same 8 gems through its own handler; the
        // daily gift's 8 gems over a hub are the hub's reward.
        if (settings().getBool("inGame") && settings().getInt("tempGems") == 108 &&
            !log.contains("updateCoinsReward"))
            who.push_back(Rewarded::LevelGems);
        if (log.contains("updateCoinsReward")) who.push_back(Rewarded::LevelCoinShop);
        // Both traces are required: a life more than the baseline of 3 and the popup's video
        // marked as used.
        if (settings().getInt("iHerzLifes") == 4 && !settings().getBool("heartVideoAvailable"))
            who.push_back(Rewarded::HeartPopup);
        if (!settings().getBool("wheelVideoAvailable")) who.push_back(Rewarded::Wheel);
        if (!settings().getBool("giftVideoAvailable")) who.push_back(Rewarded::GiftPopup);
        giftPopup* opened = giftPopup::sharedInstance();
        // The z-order 190 marks a gift popup put up as a hub's reward. A video watched in a gift
        // popup that the case opened itself is told by giftVideoAvailable above.
        if (opened != nullptr && opened->getLocalZOrder() == 190) {
            if (opened->getParent() == MapScene::sharedInstance()) who.push_back(Rewarded::Map);
            if (opened->getParent() == dailyChallengeScene::sharedInstance()) who.push_back(Rewarded::Lobby);
        }
        return who;
    }
};

struct RewardCase {
    const char* name;
    Hub hub;
    int edition;
    // Settings keys switched to true before the reward. Their order in the list has no effect,
    // because all are set before the routing runs.
    std::vector<const char*> flags;
    Open open;
    Rewarded expected;
};

// Turns a readable case name into a test name, since googletest accepts no spaces there.
// Characters that aren't alphanumeric are dropped and the next one is raised: "lobby outside
// edition 1" becomes "LobbyOutsideEdition1". Names that differ just in spacing or punctuation
// would collide, and test names within a suite must be unique.
std::string caseName(const char* name) {
    std::string id;
    bool upper = true;
    for (const char* c = name; *c != '\0'; ++c) {
        // The cast matters because isalnum and toupper are undefined for negative char values.
        if (std::isalnum(static_cast<unsigned char>(*c)) == 0) {
            upper = true;
            continue;
        }
        id += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return id;
}

class VideoReward : public RewardRouting, public ::testing::WithParamInterface<RewardCase> {};

// Covers both outcomes of a single video: exactly one receiver, or none and a log line saying that
// the reward was kept.
TEST_P(VideoReward, GoesToTheFirstWaitingScreenThatIsThere) {
    const RewardCase& c = GetParam();
    show(c.hub, c.edition);
    prepareKeys();
    for (const char* flag : c.flags) settings().setBool(flag, true);
    open(c.open);
    // Capture starts after the setup, so lines logged while the screens were being built can't
    // pass for a reward.
    LogCapture log;
    app()->calculateRewardFromVideo();
    const std::vector<Rewarded> who = whoWasRewarded(log);
    if (c.expected == Rewarded::Nobody) {
        // The streamed part is evaluated just on failure, when the list has at least one entry, so
        // front() is never called on an empty vector.
        EXPECT_TRUE(who.empty()) << nameOf(who.front());
        EXPECT_TRUE(log.contains("kept until"));
    } else {
        // Has to be an ASSERT: the next line reads the first entry, which needs a list that isn't
        // empty.
        ASSERT_EQ(who.size(), 1u) << (who.empty() ? "nobody" : nameOf(who.back()));
        EXPECT_STREQ(nameOf(who.front()), nameOf(c.expected));
    }
}

// Several rows flag a second screen to fix the order of precedence. In "hearts popup" both hearts
// and wheel are flagged and open: lives go from 3 to 4 while wheelVideoAvailable stays true, so
// HeartPopup is the sole receiver. The rows expecting Nobody show that a flag without its screen
// blocks the reward and doesn't pass it on, even with the wheel open and flagged.
const RewardCase kRewardCases[] = {
    {"boost popup before everything",
     Hub::Map,
     1,
     {"boostPopupReward", "giftPopupReward", "heartPopup"},
     {.boost = true, .rewardedGift = true, .hearts = true},
     Rewarded::BoostPopup},
    {"rewarded gift",
     Hub::Map,
     1,
     {"giftPopupReward", "heartPopup"},
     {.rewardedGift = true, .hearts = true},
     Rewarded::RewardedGift},
    {"inside a level", Hub::Level, 1, {}, {}, Rewarded::LevelGems},
    {"gem shop inside a level", Hub::Level, 1, {"CoinPopup"}, {.coinShop = true}, Rewarded::LevelCoinShop},
    {"gem shop over the map", Hub::Map, 1, {"CoinPopup"}, {.coinShop = true}, Rewarded::Map},
    {"gem shop over the lobby", Hub::Lobby, 1, {"CoinPopup"}, {.coinShop = true}, Rewarded::Lobby},
    {"hearts popup",
     Hub::Map,
     1,
     {"heartPopup", "wheelPopup"},
     {.hearts = true, .wheel = true},
     Rewarded::HeartPopup},
    {"wheel", Hub::Map, 1, {"wheelPopup", "giftPopup"}, {.wheel = true}, Rewarded::Wheel},
    {"gift popup", Hub::Lobby, 1, {"giftPopup"}, {.gift = true}, Rewarded::GiftPopup},
    {"lobby", Hub::Lobby, 1, {}, {}, Rewarded::Lobby},
    {"map", Hub::Map, 1, {}, {}, Rewarded::Map},
    // A waiting screen that has gone gets nothing now, and no other screen gets its reward.
    {"hearts popup already closed", Hub::Map, 1, {"heartPopup"}, {}, Rewarded::Nobody},
    {"boost popup already closed",
     Hub::Map,
     1,
     {"boostPopupReward", "wheelPopup"},
     {.wheel = true},
     Rewarded::Nobody},
    {"level interface not up yet", Hub::Map, 1, {"inGame"}, {}, Rewarded::Nobody},
    {"lobby outside edition 1", Hub::Lobby, 2, {}, {}, Rewarded::Nobody},
    // The gem shop's video goes to the hub under it, whatever the edition.
    {"gem shop over the lobby outside edition 1",
     Hub::Lobby,
     2,
     {"CoinPopup"},
     {.coinShop = true},
     Rewarded::Lobby},
    {"main menu", Hub::None, 1, {}, {}, Rewarded::Nobody},
};

INSTANTIATE_TEST_SUITE_P(ByScreenFlags, VideoReward, ::testing::ValuesIn(kRewardCases),
                         [](const auto& row) { return caseName(row.param.name); });

// A reward whose screen is missing at first, followed by the change that brings the screen back.
struct KeptCase {
    const char* name;
    Hub hub;
    std::vector<const char*> flags;
    Open open;
    Hub laterHub;  ///< None: the hub stays
    Open laterOpen;
    Rewarded expected;
};

class KeptVideoReward : public RewardRouting, public ::testing::WithParamInterface<KeptCase> {};

// The reward is first kept, then paid by a later frame without a second call to
// calculateRewardFromVideo. The receiver must be the screen that was waiting when the video ended,
// not whichever one is open at the moment.
TEST_P(KeptVideoReward, GoesToItsScreenWhenItIsBackAndToNoOther) {
    const KeptCase& c = GetParam();
    show(c.hub);
    prepareKeys();
    for (const char* flag : c.flags) settings().setBool(flag, true);
    open(c.open);
    LogCapture log;
    app()->calculateRewardFromVideo();
    // Frames pass with the screen still missing, to show that the retry doesn't settle for another
    // receiver.
    stepFrames(2);
    EXPECT_TRUE(whoWasRewarded(log).empty()) << nameOf(whoWasRewarded(log).front());

    // Replaces the hub before the popups open, so that they are placed over the new one.
    if (c.laterHub != Hub::None) show(c.laterHub);
    open(c.laterOpen);
    stepFrames(1);
    const std::vector<Rewarded> who = whoWasRewarded(log);
    ASSERT_EQ(who.size(), 1u) << (who.empty() ? "nobody" : nameOf(who.back()));
    EXPECT_STREQ(nameOf(who.front()), nameOf(c.expected));
    // Once paid, the key must be gone altogether; an empty value left behind would fail here.
    EXPECT_FALSE(settings().hasKey(videoReward::kOwedKey));
}

// In "boost popup over the wheel" the wheel is open and flagged throughout, yet the reward waits
// for the boost popup. The last row has no flag at all: a video that ends with no hub present is
// owed to the hub that appears next.
const KeptCase kKeptCases[] = {
    {"hearts popup", Hub::Map, {"heartPopup"}, {}, Hub::None, {.hearts = true}, Rewarded::HeartPopup},
    {"boost popup over the wheel",
     Hub::Map,
     {"boostPopupReward", "wheelPopup"},
     {.wheel = true},
     Hub::None,
     {.boost = true},
     Rewarded::BoostPopup},
    {"level interface", Hub::Map, {"inGame"}, {}, Hub::Level, {}, Rewarded::LevelGems},
    {"map after the main menu", Hub::None, {}, {}, Hub::Map, {}, Rewarded::Map},
};

INSTANTIATE_TEST_SUITE_P(ByScreenFlags, KeptVideoReward, ::testing::ValuesIn(kKeptCases),
                         [](const auto& row) { return caseName(row.param.name); });

// Owed rewards are kept as a comma-separated list under one key, and the same screen may be listed
// more than once.
TEST_F(RewardRouting, KeptRewardsWaitTheirTurnOnePerScreen) {
    show(Hub::Map);
    prepareKeys();
    settings().setBool("heartPopup", true);
    app()->calculateRewardFromVideo();
    app()->calculateRewardFromVideo();
    EXPECT_EQ(settings().getString(videoReward::kOwedKey), "heartPopup,heartPopup");
    // Each reward closes the popup; the second waits for it to open again.
    for (int hearts : {4, 5}) {
        open({.hearts = true});
        // The second frame gives the other owed reward a chance to be paid too early. Lives must
        // still have risen by just one per opening: 3 to 4, then 4 to 5.
        stepFrames(2);
        EXPECT_EQ(settings().getInt("iHerzLifes"), hearts);
    }
    EXPECT_FALSE(settings().hasKey(videoReward::kOwedKey));
}

// The shop gives up its shared instance and its flag within the call itself, and the map's gift
// popup is up before any frame has run. The shop's node leaves its parent later, when the fade is
// over.
TEST_F(RewardRouting, GemShopOverTheMapClosesBeforeTheMapRewards) {
    show(Hub::Map);
    settings().setBool("CoinPopup", true);
    coinPopup* shop = openOver(hub, coinPopup::newCoinPopup());
    // Keeps the popup alive after its parent lets go of it, so its parent can still be queried
    // below; the release at the end balances this.
    shop->retain();
    app()->calculateRewardFromVideo();
    EXPECT_EQ(coinPopup::sharedInstance(), nullptr);
    EXPECT_FALSE(settings().getBool("CoinPopup"));
    ASSERT_NE(giftPopup::sharedInstance(), nullptr);
    EXPECT_EQ(giftPopup::sharedInstance()->getParent(), hub);
    stepSeconds(0.35f);
    EXPECT_EQ(shop->getParent(), nullptr) << "gone after its fade";
    shop->release();
}

// Inside a level the shop itself receives the reward, so it has to keep both its instance and its
// flag.
TEST_F(RewardRouting, GemShopInsideALevelStaysOpen) {
    show(Hub::Level);
    settings().setBool("CoinPopup", true);
    openOver(hub, coinPopup::newCoinPopup());
    app()->calculateRewardFromVideo();
    EXPECT_NE(coinPopup::sharedInstance(), nullptr);
    EXPECT_TRUE(settings().getBool("CoinPopup"));
}

struct PurchaseCase {
    const char* name;
    std::vector<const char*> flags;
    Open open;
    // Screens to build that Open doesn't cover; level stands for the level interface. They say
    // nothing about the flags, which come from the list above.
    bool subscription, event, level;
    const char* toldTag;  ///< whose display answers; null: nobody's
    bool paymentStopped;
};

// Pairs a way for a purchase to end with the message that the waiting screen logs for it.
struct PurchaseEnd {
    const char* message;
    void (GameApplication::*handler)();
};

class PurchaseRouting : public RewardRouting,
                        public ::testing::WithParamInterface<std::tuple<PurchaseEnd, PurchaseCase>> {};

// Runs each way of ending a purchase against each set of waiting screens. The screen that reacts
// is identified by the tag of its log line, and at most one may react.
TEST_P(PurchaseRouting, ReachesTheWaitingShop) {
    const auto& [end, c] = GetParam();
    // The hub is set directly, without show, so that the inGame setting comes from the case's
    // flags alone.
    hub = running();
    if (c.level) hub->addChild(gameGUI::createGameGUI(), 6);
    if (c.subscription) openOver(hub, subscriptionPopup::newSubscriptionPopup());
    if (c.event) openOver(hub, eventPopup::newgameEventPopup());
    open(c.open);
    for (const char* flag : c.flags) settings().setBool(flag, true);
    LogCapture log;
    (app()->*end.handler)();
    int told = 0;
    for (const auto& line : log.lines()) {
        // Other lines may be logged during the handler; just those with the expected message count
        // as a screen having been told.
        if (line.message != end.message) continue;
        ++told;
        if (c.toldTag != nullptr) {
            EXPECT_EQ(line.tag, c.toldTag);
        }
    }
    // The count catches two screens reacting to one purchase, and for a null tag it demands that
    // none reacts.
    EXPECT_EQ(told, c.toldTag != nullptr ? 1 : 0);
    EXPECT_EQ(log.contains("stopPayment"), c.paymentStopped);
}

const PurchaseEnd kPurchaseEnds[] = {{"showError", &GameApplication::failedTransaction},
                                     {"withoutError", &GameApplication::pendingTransaction}};

// Subscription comes before event, and event before the gem shop. A subscription flag whose popup
// has gone ends the search: the gem shop is open and flagged in that row and still hears nothing.
// Payment is stopped in the two rows that take place inside a level.
const PurchaseCase kPurchaseCases[] = {
    {"subscription first",
     {"subscriptionPopup", "eventPopup", "CoinPopup"},
     {.coinShop = true},
     true,
     true,
     false,
     "subscriptionPopup",
     false},
    {"event offer", {"eventPopup", "CoinPopup"}, {.coinShop = true}, false, true, false, "eventPopup", false},
    {"gem shop inside a level",
     {"CoinPopup", "inGame"},
     {.coinShop = true},
     false,
     false,
     true,
     "coinPopup",
     true},
    {"level", {"inGame"}, {}, false, false, true, "gameGUI", true},
    {"subscription flag popup gone",
     {"subscriptionPopup", "CoinPopup"},
     {.coinShop = true},
     false,
     false,
     false,
     nullptr,
     false},
    {"nothing waits", {}, {}, false, false, false, nullptr, false},
};

// Combines 2 endings with 6 cases into 12 tests.
INSTANTIATE_TEST_SUITE_P(ByScreenFlags, PurchaseRouting,
                         ::testing::Combine(::testing::ValuesIn(kPurchaseEnds),
                                            ::testing::ValuesIn(kPurchaseCases)),
                         [](const auto& row) {
                             // Both parts go into the name because each case runs once per ending,
                             // for example "ShowErrorSubscriptionFirst" and
                             // "WithoutErrorSubscriptionFirst".
                             return caseName(std::get<0>(row.param).message) +
                                    caseName(std::get<1>(row.param).name);
                         });

}  // namespace
