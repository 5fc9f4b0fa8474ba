// A return to the app: what it refreshes, pauses and decays, by the time spent away.
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <gtest/gtest.h>

#include "app/EloScoreCheck.h"
#include "app/LaunchedAppTest.h"
#include "hud/gameGUI.h"
#include "map/MapScene.h"
#include "map/dailyChallengeScene.h"
#include "popups/eventPopup.h"
#include "popups/heartPopup.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"

namespace {

using app_testing::LaunchedAppTest;
using testing_support::LogCapture;

// Fixture for coming back after a chosen absence. The clock is pinned, so the time away is exactly
// the distance between the stored "backToMenuDate" and the pinned now.
class ReturnToApp : public LaunchedAppTest {
protected:
    /// 06:00 of the day after kNoon: a Monday, one of the sale offer's days, for twelve hours more.
    static constexpr std::time_t kMonday = kNoon + 86400 - 6 * 3600;

    /// Stamps the last scheduling at `left`, comes back `away` seconds later and runs the posted work.
    void returnAfter(std::time_t away, std::time_t left = kNoon) {
        stampDate("backToMenuDate", left);
        engine::pinTime(left + away);
        // Coming to the foreground only posts the refresh; the frame stepped afterwards carries it
        // out.
        app()->realEnterForeground();
        stepFrames(1);
    }

    /// The map taking taps with the sale offer's lowest level reached, and an event marker.
    MapScene* showIdleMap() {
        MapScene* map = showHub<MapScene>();
        map->ready = true;
        // Set after showHub(), which has just put the map at its own hand-built level.
        map->highestLevel = 6;
        map->eventMarker = engine::Sprite::create();
        // Hidden at first, so that a visible marker proves the refresh ran.
        map->eventMarker->setVisible(false);
        map->addChild(map->eventMarker);
        return map;
    }
};

// The offer appears for an absence of more than 120 seconds and less than 43200, twelve hours. The
// marker, the hearts and the wheel refresh in all four rows. Even the longest row ends at 18:00 on
// the same Monday, so the weekday is not what hides the offer.
TEST_F(ReturnToApp, MapTimersRefreshAndTheEventOfferGreetsOnlyInItsWindow) {
    const struct {
        std::time_t away;
        bool eventOffer;
    } rows[] = {{120, false}, {121, true}, {43199, true}, {43200, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.away);
        MapScene* map = showIdleMap();
        LogCapture log;
        returnAfter(row.away, kMonday);
        EXPECT_TRUE(map->eventMarker->isVisible()) << "Monday's event marker";
        EXPECT_TRUE(log.contains("calculateHearts"));
        EXPECT_TRUE(log.contains("createWheelButton"));
        EXPECT_EQ(eventPopup::sharedInstance() != nullptr, row.eventOffer);
        if (eventPopup* offer = eventPopup::sharedInstance()) {
            EXPECT_EQ(offer->getParent(), map);
            // Taken away so that the next row does not find this row's offer still registered.
            offer->removeFromParent();
        }
        EXPECT_EQ(app()->notificationsPending, 1);
    }
}

TEST_F(ReturnToApp, LeavesTheTreasureCountdownsRunning) {
    stampDate("schatzDateA", kNoon - 600);
    stampDate("schatzDateB", kNoon - 900);
    returnAfter(500);
    EXPECT_EQ(DateGroup::toTime(settings(), "schatzDateA"), kNoon - 600);
    EXPECT_EQ(DateGroup::toTime(settings(), "schatzDateB"), kNoon - 900);
}

// The stamp lies 600 seconds ahead of the clock. Taken as a distance, 600 falls inside the offer's
// window; a signed -600 would fall below its lower limit and show nothing.
TEST_F(ReturnToApp, ClockSetBackCountsTheDistance) {
    showIdleMap();
    stampDate("backToMenuDate", kMonday);
    engine::pinTime(kMonday - 600);
    app()->realEnterForeground();
    stepFrames(1);
    EXPECT_NE(eventPopup::sharedInstance(), nullptr);
}

// The absence is fourteen days to the second, so the tournament decay is due and happens even in a
// level: 1001 becomes 951. It also ends on a Monday again, so a refreshed map would have shown its
// marker.
TEST_F(ReturnToApp, DuringALevelPausesItAndLeavesTheHubsAlone) {
    MapScene* map = showIdleMap();
    settings().setBool("Tutorial", true);  // no first-play tutorial holds the level
    gameGUI* gui = gameGUI::createGameGUI();
    running()->addChild(gui, 6);
    gui->recording = true;
    settings().setBool("inGame", true);
    // The decay applies in edition 1 only.
    settings().setInt("QX_Version", 1);
    settings().setInt("pimEloScore", 1001);
    // The pause posts the score, which must carry its check value.
    settings().setInt("pimEloScoreCheckVar", EloScoreCheck::checkValueOf(1001));
    returnAfter(1209600, kMonday);
    EXPECT_FALSE(gui->playRunning);
    EXPECT_FALSE(gui->recording) << "the recording stops with the pause";
    EXPECT_FALSE(map->eventMarker->isVisible());
    EXPECT_EQ(eventPopup::sharedInstance(), nullptr);
    EXPECT_EQ(settings().getInt("pimEloScore"), 951);
}

// From 1209600 seconds, fourteen days, a score above 1000 loses 50: 1001 goes to 951 and 1050 to
// 1000, while exactly 1000 stays. One second less changes nothing. The loss is taken once however
// long the absence: 3000000 seconds cover two full periods and still cost 50.
TEST_F(ReturnToApp, TournamentScoreDecaysAfterFourteenDays) {
    const struct {
        std::time_t away;
        int edition;
        int score;
        int expected;
    } rows[] = {
        {1209600, 1, 1001, 951},  {1209600, 1, 1000, 1000}, {1209599, 1, 1500, 1500},
        {1209600, 2, 1500, 1500}, {3000000, 1, 1050, 1000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.away << " s, edition " << row.edition << ", " << row.score);
        settings().setInt("QX_Version", row.edition);
        settings().setInt("pimEloScore", row.score);
        // The check value is stored along with every score, and the decay has to renew it for the
        // lowered score, as the matches() check demands.
        settings().setInt("pimEloScoreCheckVar", EloScoreCheck::checkValueOf(row.score));
        settings().setInt("newEloPoints", 7);
        returnAfter(row.away);
        EXPECT_EQ(settings().getInt("pimEloScore"), row.expected);
        EXPECT_TRUE(EloScoreCheck::matches(settings().getInt("pimEloScore"),
                                           settings().getInt("pimEloScoreCheckVar")));
        // The pending points are cleared only when the score decays; otherwise the 7 stays.
        EXPECT_EQ(settings().getInt("newEloPoints"), row.expected != row.score ? 0 : 7);
    }
}

TEST_F(ReturnToApp, LobbyRefreshesOnlyInEditionOne) {
    for (int edition : {1, 2}) {
        SCOPED_TRACE(edition);
        settings().setInt("QX_Version", edition);
        showHub<dailyChallengeScene>()->highestLevel = 6;
        heartPopup* hearts = openOver(running(), heartPopup::newgameHeartPopup());
        // Keeps the popup alive after it leaves its parent, so that getParent() can still be
        // asked; released at the end of the row.
        hearts->retain();
        settings().setBool("heartPopup", true);
        LogCapture log;
        returnAfter(600, kMonday);
        EXPECT_EQ(log.contains("updateEloAfterTwoWeeks"), edition == 1);
        // The hearts popup's close refreshes the lobby's hearts in every edition.
        EXPECT_EQ(log.count("calculateHearts"), edition == 1 ? 2 : 1);
        EXPECT_EQ(eventPopup::sharedInstance() != nullptr, edition == 1);
        if (eventPopup* offer = eventPopup::sharedInstance()) offer->removeFromParent();
        // The popup gives up its shared pointer right away but stays in the scene while it closes,
        // so its parent is checked only after another 0.35 seconds.
        EXPECT_EQ(heartPopup::sharedInstance(), nullptr);
        stepSeconds(0.35f);
        EXPECT_EQ(hearts->getParent(), nullptr);
        hearts->release();
    }
}

// The hub is withdrawn between the return and the frame that runs the posted work. That work must
// look the hub up when it runs: the day and the 600 seconds would otherwise bring up both marker
// and offer.
TEST_F(ReturnToApp, HubThatGoesBeforeTheNextFrameIsLeftAlone) {
    MapScene* map = showIdleMap();
    stampDate("backToMenuDate", kMonday);
    engine::pinTime(kMonday + 600);
    app()->realEnterForeground();
    MapScene::setSharedHelperToNULL();
    stepFrames(1);
    EXPECT_FALSE(map->eventMarker->isVisible());
    EXPECT_EQ(eventPopup::sharedInstance(), nullptr);
}

TEST_F(ReturnToApp, BackgroundStopsTheLoopAndTheSoundsAndForegroundRestartsThem) {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    const std::string file = state().dir().file("music.mp3");
    ASSERT_TRUE(testing_support::writeFile(file, "ID3"));
    const int music = audio.play(file, true);
    ASSERT_NE(music, engine::kInvalidSoundId);
    // Stores the playing sound's id as the game's background music.
    settings().setInt("BackgroundVariable", music);
    engine::Director& director = engine::Director::getInstance();
    // A deliberately different interval, so that the later check shows the foreground call setting
    // it again.
    director.setAnimationInterval(0.5);
    app()->applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    EXPECT_EQ(audio.state(music), engine::SoundState::Paused);
    app()->applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 0.016666668);
    EXPECT_EQ(audio.state(music), engine::SoundState::Playing);

    // Losing and regaining focus pauses and resumes the sound as well, without a trip to the
    // background.
    app()->applicationWillResignActive();
    EXPECT_EQ(audio.state(music), engine::SoundState::Paused);
    app()->applicationDidBecomeActive();
    EXPECT_EQ(audio.state(music), engine::SoundState::Playing);
    app()->applicationWillTerminate();
    EXPECT_NE(audio.state(music), engine::SoundState::Playing);
}

using KilledInTheBackground = LaunchedAppTest;

// Two rounds with different values show that a later save replaces the earlier one. What must
// survive the kill are the values of round 2, for example a zoom of 1.0 + 0.25 * 2 = 1.5.
TEST_F(KilledInTheBackground, EveryGoToTheBackgroundSavesWhatWasEarned) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        settings().setInt("1tempCoins", 1000 + round);
        settings().setInt("tempGems", 70 + round);
        settings().setString("ultGoldtoepfe", "321" + std::to_string(round));
        settings().setFloat("zoomFaktor", 1.0f + 0.25f * static_cast<float>(round));
        settings().setBool("tutorialFinish", round == 2);
        app()->applicationDidEnterBackground();
        app()->applicationWillEnterForeground();
    }
    // This time no return to the foreground follows, so the process ends while the game is in the
    // background.
    app()->applicationDidEnterBackground();
    testing_support::FreshEngineState::killProcess([this] { shutDown(); });
    EXPECT_EQ(settings().getInt("1tempCoins"), 1002);
    EXPECT_EQ(settings().getInt("tempGems"), 72);
    EXPECT_EQ(settings().getString("ultGoldtoepfe"), "3212");
    EXPECT_FLOAT_EQ(settings().getFloat("zoomFaktor"), 1.5f);
    EXPECT_TRUE(settings().getBool("tutorialFinish"));
}

}  // namespace
