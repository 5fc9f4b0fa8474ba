// The frame the ten popups share: open flags, the backdrop, closing once, the back key.
#include <engine/EventListenerTouchAllAtOnce.h>
#include <gtest/gtest.h>

#include <functional>

#include "popups/PopupTest.h"
#include "popups/boostPopup.h"
#include "popups/characterPopup.h"
#include "popups/coinPopup.h"
#include "popups/dailyRewardedBoost.h"
#include "popups/dailyRewardedGift.h"
#include "popups/eventPopup.h"
#include "popups/giftPopup.h"
#include "popups/heartPopup.h"
#include "popups/popupRouting.h"
#include "popups/subscriptionPopup.h"
#include "popups/wheelPopup.h"

namespace {

using popup_testing::PopupTest;

/// One popup class: how it is made, its flag, its live instance and how it is closed.
struct PopupClass {
    const char* name;
    // Key of the setting that is true while the popup counts as open.
    const char* flag;
    // Builds the popup without putting it into the scene; the caller attaches it.
    std::function<PopupFrame*()> make;
    // Gives null from the start of closing, even while the popup is still fading on the map.
    std::function<PopupFrame*()> live;
    // Takes only a popup made by the same entry, because it casts down without a check.
    std::function<void(PopupFrame*)> close;
};

// Hides the concrete type behind PopupFrame so that one loop can run over all classes. Popup has
// to be named at the call: it cannot be deduced from a lambda or a function pointer passed as a
// std::function.
template <class Popup>
PopupClass popupClass(const char* name, const char* flag, std::function<Popup*()> make) {
    return {name, flag, [make] { return make(); }, [] { return Popup::sharedInstance(); },
            [](PopupFrame* popup) {
                auto* open = static_cast<Popup*>(popup);
                // With if constexpr the branch not taken is never instantiated, so a class needs
                // only the closing method it really has. With a plain if, both calls would have to
                // compile for every class.
                if constexpr (std::is_same_v<Popup, dailyRewardedBoost>)
                    open->closePopup();
                else
                    open->pushClosePopup(open);
            }};
}

// The names double as keys: tests below pick or skip classes by comparing them. After a rename
// here, the backdrop test would find no match for its row and check nothing, without failing.
std::vector<PopupClass> allPopups() {
    return {
        popupClass<boostPopup>("boost shop", "boostPopup", [] { return boostPopup::newBoostPopup(2); }),
        popupClass<characterPopup>("character shop", "charPopup", characterPopup::newCharacterPopup),
        popupClass<coinPopup>("gem shop", "CoinPopup", coinPopup::newCoinPopup),
        popupClass<dailyRewardedGift>("rewarded gift", "giftPopupReward",
                                      dailyRewardedGift::newDailyRewardedGift),
        popupClass<dailyRewardedBoost>("rewarded boost", "boostPopupReward",
                                       dailyRewardedBoost::newDailyRewardedBoost),
        popupClass<eventPopup>("sale offer", "eventPopup", eventPopup::newgameEventPopup),
        popupClass<giftPopup>("daily gift", "giftPopup", giftPopup::newGiftPopup),
        popupClass<heartPopup>("hearts", "heartPopup", heartPopup::newgameHeartPopup),
        popupClass<subscriptionPopup>("subscription offer", "subscriptionPopup",
                                      subscriptionPopup::newSubscriptionPopup),
        popupClass<wheelPopup>("wheel", "wheelPopup", wheelPopup::newWheelPopup),
    };
}

class PopupFrameTest : public PopupTest {};

TEST_F(PopupFrameTest, OpenFlagAndLivePointerLastFromBuildingToTheStartOfClosing) {
    for (const PopupClass& c : allPopups()) {
        SCOPED_TRACE(c.name);
        PopupFrame* popup = open(c.make());
        ASSERT_NE(popup, nullptr);
        // The popup leaves the map at the end of the fade; without this reference the last checks
        // on it would read a destroyed object.
        engine::RefPtr<PopupFrame> held(popup);
        EXPECT_TRUE(settings().getBool(c.flag));
        EXPECT_EQ(c.live(), popup);
        ASSERT_NE(popup->backdropItem, nullptr);
        EXPECT_FALSE(popup->backdropItem->hasPressFeel());

        c.close(popup);
        // Closing has two stages. The flag, the live pointer and the backdrop item change at once,
        // while the node stays on the map until the fade ends, somewhere between 0.25 s and 0.35
        // s.
        EXPECT_FALSE(settings().getBool(c.flag));
        EXPECT_EQ(c.live(), nullptr) << "gone for every caller while it still fades";
        EXPECT_EQ(popup->getParent(), map);
        EXPECT_FALSE(popup->backdropItem->isEnabled());
        stepSeconds(0.25f);
        EXPECT_EQ(popup->getParent(), map);
        stepSeconds(0.1f);
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_FALSE(settings().isDirty()) << "the flag reached the store file";
    }
}

// Closing twice stands for a quick double tap. The look decides the sound: "Button" in the plain
// one, "close" with ghoulTown, so the setting has to be written before the popups are built.
TEST_F(PopupFrameTest, ADoubleClosePlaysOneSoundAndFadesOnce) {
    const struct {
        const char* name;
        bool ghoulTown;
        const char* sound;
    } rows[] = {{"plain look", false, "Button"}, {"ghoulTown look", true, "close"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        for (const PopupClass& c : allPopups()) {
            if (std::string(c.name) == "rewarded boost" || std::string(c.name) == "wheel" ||
                std::string(c.name) == "daily gift" || std::string(c.name) == "rewarded gift")
                continue;  // sounds of their own
            SCOPED_TRACE(c.name);
            PopupFrame* popup = open(c.make());
            clearSounds();
            c.close(popup);
            // Comes before any frame, while the first close is still fading and the pointer is
            // valid.
            c.close(popup);
            EXPECT_EQ(soundsPlayed(row.sound), 1);
            // Runs past the end of the fade, to catch a sound played only when the popup leaves.
            stepSeconds(0.35f);
            EXPECT_EQ(soundsPlayed(row.sound), 1);
        }
    }
}

// Both popups of a class share one flag and one live pointer. The first must give them up when it
// starts to close; if it cleared them again when its fade ends, the second would be on screen but
// count as closed.
TEST_F(PopupFrameTest, ASecondPopupOfTheClassMayOpenDuringTheFade) {
    for (const PopupClass& c : allPopups()) {
        SCOPED_TRACE(c.name);
        PopupFrame* first = open(c.make());
        c.close(first);
        PopupFrame* second = open(c.make());
        ASSERT_NE(second, nullptr);
        // Longer than the fade, so the first popup may be destroyed by now and its pointer is not
        // used again.
        stepSeconds(0.4f);  // the first has gone meanwhile
        EXPECT_EQ(c.live(), second);
        EXPECT_TRUE(settings().getBool(c.flag)) << "the first one's end leaves the second's flag";
        c.close(second);
        stepSeconds(0.4f);
    }
}

// Here no close method is called, so the flag and the live pointer have to be cleared when the
// popup goes down with its scene.
TEST_F(PopupFrameTest, APopupGoneWithItsSceneLeavesNoFlagBehind) {
    for (const PopupClass& c : allPopups()) {
        SCOPED_TRACE(c.name);
        open(c.make());
        ASSERT_TRUE(settings().getBool(c.flag));
        showHub<MapScene>();  // the map under it is replaced, and the popup goes with it
        // The fixture's pointer still names the replaced map. It has to follow the new one before
        // the next round opens a popup.
        map = MapScene::sharedInstance();
        stepFrames(2);
        EXPECT_EQ(c.live(), nullptr);
        EXPECT_FALSE(settings().getBool(c.flag)) << "a later answer would go to a popup that is gone";
    }
}

// A tap beside the picture is swallowed by every popup listed, whether or not it closes it. Only
// the boost shop and the hearts popup close on such a tap; the others need their own way out.
TEST_F(PopupFrameTest, TheBackdropKeepsTouchesFromTheScreenBelow) {
    int touchesBelow = 0;
    auto* below = engine::EventListenerTouchAllAtOnce::create();
    below->onTouchesBegan = [&touchesBelow](const std::vector<engine::Touch*>&, engine::Event*) {
        ++touchesBelow;
    };
    // The listener is tied to the map node, so its turn depends on the map's place in the scene,
    // below the popups.
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(below, map);
    // A control tap: without it, the zero counts further down could also come from a listener that
    // never hears anything.
    tap({5, 5});
    ASSERT_EQ(touchesBelow, 1) << "the map hears a tap with no popup over it";

    const struct {
        const char* name;
        bool closes;
    } rows[] = {{"boost shop", true},         {"hearts", true},      {"gem shop", false},
                {"character shop", false},    {"sale offer", false}, {"wheel", false},
                {"subscription offer", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const PopupClass& c : allPopups()) {
            if (std::string(c.name) != row.name) continue;
            PopupFrame* popup = open(c.make());
            // Set back for every popup, since the control tap and earlier rounds share the
            // counter.
            touchesBelow = 0;
            tap({5, 5});  // a corner, beside every popup's picture
            EXPECT_EQ(touchesBelow, 0);
            EXPECT_EQ(c.live() == nullptr, row.closes);
            // Popups that closed on the tap are skipped. The rest are closed by hand, so that none
            // lies over the next one.
            if (c.live() != nullptr) c.close(popup);
            stepSeconds(0.4f);
        }
    }
}

TEST_F(PopupFrameTest, TheBackKeyClosesTheTopmostPopupFirst) {
    // The gem shop opened from the hearts popup lies above it, whichever comes first in the order
    // of flags; one opened before the hearts popup lies below.
    const struct {
        const char* name;
        // When this is set, shopInsideHearts has no effect, because the shop is already on the map
        // before the hearts popup exists.
        bool shopFirst;
        bool shopInsideHearts;
        const char* firstClosed;
    } rows[] = {{"gem shop over the hearts", false, false, "CoinPopup"},
                {"gem shop inside the hearts popup", false, true, "CoinPopup"},
                {"hearts over the gem shop", true, false, "heartPopup"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        coinPopup* shop = nullptr;
        if (row.shopFirst) shop = open(coinPopup::newCoinPopup());
        heartPopup* hearts = open(heartPopup::newgameHeartPopup());
        if (!row.shopFirst) {
            // Added by hand and not through open(), so that the row can choose the parent: the
            // hearts popup itself or the map.
            shop = coinPopup::newCoinPopup();
            (row.shopInsideHearts ? static_cast<engine::Node*>(hearts) : map)->addChild(shop, 99);
            stepFrames(1);
        }
        ASSERT_TRUE(popupRouting::closeTopmostPopup());
        const bool shopClosed = std::string(row.firstClosed) == "CoinPopup";
        EXPECT_EQ(coinPopup::sharedInstance() == nullptr, shopClosed);
        EXPECT_EQ(heartPopup::sharedInstance() == nullptr, !shopClosed);
        // No frame runs between the two calls, so the popup closed first is still fading. It must
        // not be picked again; the call has to reach the other one.
        ASSERT_TRUE(popupRouting::closeTopmostPopup());
        EXPECT_EQ(coinPopup::sharedInstance(), nullptr);
        EXPECT_EQ(heartPopup::sharedInstance(), nullptr);
        // False already while both are still fading, as closing popups no longer count.
        EXPECT_FALSE(popupRouting::closeTopmostPopup()) << "nothing left: the screen may go";
        stepSeconds(0.4f);
    }
}

TEST_F(PopupFrameTest, TheBackKeyClosesTheBoostShopAndLeavesPopupsItMayNotClose) {
    open(boostPopup::newBoostPopup(1));
    EXPECT_TRUE(popupRouting::closeTopmostPopup());
    EXPECT_EQ(boostPopup::sharedInstance(), nullptr);

    open(eventPopup::newgameEventPopup());
    // False can mean two things: nothing is open, or the open popup refuses the back key. A caller
    // that wants to leave the screen must therefore ask keepsScreen() as well.
    EXPECT_FALSE(popupRouting::closeTopmostPopup());
    EXPECT_NE(eventPopup::sharedInstance(), nullptr);
    EXPECT_TRUE(popupRouting::keepsScreen()) << "the sale offer keeps the map";

    // A flag with no popup behind it closes nothing and keeps nothing.
    eventPopup::sharedInstance()->pushClosePopup(nullptr);
    // Sets the flag by hand with no hearts popup alive. Both functions have to look for the live
    // popup and not rely on the flag, or a leftover flag would block the back key.
    settings().setBool("heartPopup", true);
    EXPECT_FALSE(popupRouting::closeTopmostPopup());
    EXPECT_FALSE(popupRouting::keepsScreen());
}

}  // namespace
