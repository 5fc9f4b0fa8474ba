// The lobby's gem counter, sale offer, promotions and back button.
#include "map/dailyChallengeScene.h"

#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/LayerColor.h>

#include <string>
#include <vector>

#include "app/LaunchedAppTest.h"
#include "popups/eventPopup.h"
#include "support/Fixtures.h"

namespace {

using app_testing::LaunchedAppTest;

// The fixture puts the player on level 6 with a mission period stamped at kNoon. The sale and
// new-level checks below build on these values.
class LobbyHubServices : public LaunchedAppTest {
protected:
    /// 06:00 of the day after kNoon: a Monday, one of the sale's days.
    static constexpr std::time_t kMonday = kNoon + 86400 - 6 * 3600;

    void SetUp() override {
        LaunchedAppTest::SetUp();
        // The icons are written before the purge further down, so a lookup cached as missing
        // during the base SetUp cannot hide them.
        for (const char* name :
             {"button_gem.png", "event_marker.png", "Gem.png", "PopUpMapBig.png", "ButtonXMap.png",
              "Button_Play.png", "BackMap.png", "purchase_successful.png", "GemAniFrame.png"}) {
            const auto bytes = testing_support::makePngHeader(40, 40);
            (void)state().dir().write(std::string("res/Icons/") + name,
                                      std::string(bytes.begin(), bytes.end()));
        }
        engine::FileUtils::shared().addResourceRoot(state().dir().file("res"));
        engine::FileUtils::shared().purgeCachedEntries();
        stampDate("resetTime", kNoon);
        settings().setInt("QX_Version", 1);
        settings().setInt("1tempLevel", 6);
    }

    dailyChallengeScene& enter() {
        auto* lobby = static_cast<dailyChallengeScene*>(dailyChallengeScene::scene());
        engine::Director::getInstance().replaceScene(lobby);
        stepFrames(1);
        lobby->busy = false;  // no score to count in
        return *lobby;
    }

    // Counts only direct children of the lobby. Tests compare the count before and after an
    // action, so layers the lobby already has do not matter.
    static int dimmings(const dailyChallengeScene& lobby) {
        int count = 0;
        for (const engine::Node* child : lobby.getChildren())
            if (dynamic_cast<const engine::LayerColor*>(child) != nullptr) ++count;
        return count;
    }
};

// The stored highest level is 6. With mapLevelAnimation at 5 that level is still new, so closing
// the sale opens its popup; at 6 nothing follows.
TEST_F(LobbyHubServices, TheSaleClosedAfterANewLevelOpensThatLevelsPopup) {
    for (bool newLevel : {false, true}) {
        SCOPED_TRACE(newLevel);
        settings().setInt("mapLevelAnimation", newLevel ? 5 : 6);
        settings().setBool("eventPopupShowAble", true);
        engine::pinTime(kMonday);
        dailyChallengeScene& lobby = enter();
        // The result is 0 when the popup opens and 1 when it is refused, as the Tuesday test
        // shows.
        ASSERT_EQ(lobby.showEventPopup(), 0);
        ASSERT_NE(eventMenuDC, nullptr);
        EXPECT_EQ(eventMenuDC->getParent(), &lobby);
        EXPECT_FALSE(settings().getBool("eventPopupShowAble"));
        // Cleared first, so that a 6 read afterwards can only have come from closing the sale.
        settings().setInt("selectedLevel", 0);
        eventMenuDC->pushClosePopup(eventMenuDC);
        // The global eventMenuDC is expected to be null once the close has run its course, so
        // nothing may be read through it after this step.
        stepSeconds(0.5f);
        EXPECT_EQ(eventMenuDC, nullptr);
        EXPECT_EQ(lobby.levelPopup != nullptr, newLevel);
        EXPECT_EQ(settings().getInt("selectedLevel"), newLevel ? 6 : 0);
    }
}

// A refused offer must leave eventPopupShowAble set, or the next sale day would find it already
// used up.
TEST_F(LobbyHubServices, NoSaleOnATuesday) {
    settings().setBool("eventPopupShowAble", true);
    engine::pinTime(kMonday + 86400);
    dailyChallengeScene& lobby = enter();
    EXPECT_EQ(lobby.showEventPopup(), 1);
    EXPECT_EQ(eventMenuDC, nullptr);
    EXPECT_TRUE(settings().getBool("eventPopupShowAble"));
}

// The label starts at 20 and the store holds 70. The steps add up: 0.85 s is too early, 0.95 s
// shows 70, and the dimming layer goes between 4.5 s and 4.6 s.
TEST_F(LobbyHubServices, ARiseIsCelebratedAndTheCounterCountsAfterNineTenths) {
    dailyChallengeScene& lobby = enter();
    lobby.gems = 20;
    settings().setInt("tempGems", 70);
    const int before = dimmings(lobby);
    lobby.updateCoins();
    EXPECT_EQ(dimmings(lobby), before + 1);
    EXPECT_FALSE(lobby.ready);
    stepSeconds(0.85f);
    EXPECT_EQ(lobby.gems, 20);
    stepSeconds(0.1f);
    EXPECT_EQ(lobby.gems, 70);
    stepSeconds(3.55f);  // 4.5 s
    EXPECT_FALSE(lobby.ready);
    stepSeconds(0.1f);  // 4.6 s
    EXPECT_TRUE(lobby.ready);
    EXPECT_FALSE(lobby.busy);
    EXPECT_EQ(dimmings(lobby), before);
}

// The pages are compared as an ordered list, so each button must make exactly one call, in the
// order pressed.
TEST_F(LobbyHubServices, ThePromotionButtonsOpenTheirStorePages) {
    answer("openMarketURL", "(Ljava/lang/String;)V");
    dailyChallengeScene& lobby = enter();
    lobby.pushPromoA(nullptr);
    lobby.pushPromoB(nullptr);
    lobby.pushPromoC(nullptr);
    lobby.pushPromoD(nullptr);
    lobby.pushPromoE(nullptr);
    std::vector<std::string> pages;
    for (const engine::HostCall& call : callsOf("openMarketURL"))
        pages.push_back(std::get<std::string>(call.args.at(0)));
    EXPECT_EQ(pages, (std::vector<std::string>{"at.qor.PatienceRow", "at.qorkin.Hopster", "at.qor.pimvale2",
                                               "at.qor.pimvale3Plus", "at.qor.ghoulTownFree"}));
}

// A refused press must leave no trace: the same call succeeds as soon as busy is cleared.
TEST_F(LobbyHubServices, LeavingIsRefusedWhileSomethingOwnsTheLobby) {
    dailyChallengeScene& lobby = enter();
    lobby.busy = true;
    lobby.pushBack(nullptr);
    EXPECT_FALSE(lobby.leaving);
    lobby.busy = false;
    lobby.pushBack(nullptr);
    EXPECT_TRUE(lobby.leaving);
}

}  // namespace
