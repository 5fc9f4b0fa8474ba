/*
 * Follows the map scene through its life: the reset of leftover settings, the timed loading
 * stages, the back key, leaving for the menu and the start of the music. The cases move the clock
 * by hand, so their step lengths decide which stage has been reached. Up to the build stage the
 * settings are untouched, later the shared instance is set, and only after that does the map
 * become ready. Leaving takes the same path backwards: the shared instance is cleared at once, and
 * the menu scene is running a few frames later.
 */
#include "map/MapTest.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/FileUtils.h>
#include <engine/SettingsStore.h>
#include <engine/View.h>

#include <gtest/gtest.h>

#include "popups/coinPopup.h"
#include "popups/heartPopup.h"

namespace {

using map_testing::MapTest;

class MapSceneLoading : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        useRow("1..2..3", "", {{'1', 1}, {'2', 2}, {'3', 3}});
    }
    // Sends the key release through the engine's input, so it reaches the map only if a key
    // listener is registered at that moment.
    static void back() { input().keyReleased(engine::KeyCode::Back); }
};

// Each setting starts with a value other than its reset value, since a key that was already at its
// default would pass without any reset.
TEST_F(MapSceneLoading, EnteringResetsWhatTheLevelAndThePopupsLeftBehind) {
    engine::SettingsStore& store = settings();
    store.setInt("levelPart", 3);
    store.setBool("mergeTileMaps", true);
    store.setInt("1tempPotsInThisParts", 2);
    store.setBool("Bossfight", true);
    store.setInt("BonusLevel", 2);
    store.setBool("alternativeLevel", true);
    store.setFloat("xCheckPointPlayer", 120.0f);
    store.setBool("1tempTopf2", true);
    for (const char* flag : {"charPopup", "inGame", "CoinPopup", "subscriptionPopup", "eventPopup", "heartPopup",
                             "wheelPopup", "giftPopup", "giftPopupReward", "dailyChallengeScene"})
        store.setBool(flag, true);
    store.setInt("availableHearts", 0);

    make();
    // make() runs a single frame, too short for the build stage, so the old value must still be
    // there.
    EXPECT_EQ(store.getInt("levelPart"), 3) << "nothing is reset before the build stage";
    stepThroughBuild();

    EXPECT_EQ(store.getInt("levelPart"), 1);
    EXPECT_FALSE(store.getBool("mergeTileMaps"));
    EXPECT_EQ(store.getInt("1tempPotsInThisParts"), 0);
    EXPECT_FALSE(store.getBool("Bossfight"));
    EXPECT_EQ(store.getInt("BonusLevel"), 0);
    EXPECT_FALSE(store.getBool("alternativeLevel"));
    EXPECT_EQ(store.getFloat("xCheckPointPlayer"), 0.0f);
    EXPECT_FALSE(store.getBool("1tempTopf2"));
    for (const char* flag : {"charPopup", "inGame", "CoinPopup", "subscriptionPopup", "eventPopup", "heartPopup",
                             "wheelPopup", "giftPopup", "giftPopupReward", "dailyChallengeScene"}) {
        SCOPED_TRACE(flag);
        EXPECT_FALSE(store.getBool(flag));
    }
    EXPECT_TRUE(store.getBool("Mapscene"));
    EXPECT_EQ(store.getInt("availableHearts"), 10) << "no hearts at all is taken as a fresh start";
    EXPECT_EQ(m_map->heartsMaximum, 10);
}

// Edition 2 is folded into edition 1 in the scene's own fields only; the stored number stays 2. A
// stored heart count of 4 is kept too, unlike the 0 that is refilled to 10.
TEST_F(MapSceneLoading, StoredHeartsAndTheFoldedEditionAreKept) {
    settings().setInt("availableHearts", 4);
    settings().setInt("QX_Version", 2);
    make();
    stepThroughBuild();
    EXPECT_EQ(settings().getInt("availableHearts"), 4);
    EXPECT_EQ(m_map->heartsMaximum, 10);
    EXPECT_EQ(m_map->edition, 1);
    EXPECT_TRUE(m_map->foldedEdition);
    EXPECT_EQ(settings().getInt("QX_Version"), 2);
}

// The steps add up: about 1.3 seconds to pass the build, 0.5 more until the shared instance is
// set, and 1.1 more until taps are accepted.
TEST_F(MapSceneLoading, TheMapIsLiveOnlyFromItsLastStage) {
    make();
    EXPECT_EQ(MapScene::sharedInstance(), nullptr);
    stepThroughBuild();
    EXPECT_NE(m_map->tileMap, nullptr) << "the world is built";
    EXPECT_EQ(MapScene::sharedInstance(), nullptr) << "but the map is not live while it loads";
    stepSeconds(0.5f);
    EXPECT_EQ(MapScene::sharedInstance(), m_map);
    EXPECT_FALSE(m_map->ready) << "taps wait for the loading screen to go";
    stepSeconds(1.1f);
    EXPECT_TRUE(m_map->ready);
    EXPECT_EQ(m_map->progressCover, nullptr) << "the loading screen is gone";
}

TEST_F(MapSceneLoading, ANewMapIsNotLiveWhileItLoads) {
    MapScene& first = enter();
    EXPECT_EQ(MapScene::sharedInstance(), &first);
    make();
    EXPECT_EQ(MapScene::sharedInstance(), nullptr);
}

// Three seconds are enough for a complete load when a view exists, so an unchanged levelPart shows
// that the build was stopped and not merely late.
TEST_F(MapSceneLoading, WithoutAViewTheLoadingStops) {
    settings().setInt("levelPart", 3);
    make();
    engine::Director::getInstance().setView(nullptr);
    stepSeconds(3.0f);
    EXPECT_EQ(settings().getInt("levelPart"), 3) << "the build never ran";
    EXPECT_EQ(m_map->tileMap, nullptr);
    EXPECT_EQ(MapScene::sharedInstance(), nullptr);
}

TEST_F(MapSceneLoading, TheBackKeyClosesTheOpenPopupFirst) {
    enter();
    // The RefPtr keeps the popup alive after it leaves the map, so its parent can still be read
    // below.
    const engine::RefPtr<heartPopup> hearts(heartPopup::newgameHeartPopup());
    ASSERT_NE(hearts.get(), nullptr);
    m_map->addChild(hearts.get(), 100);
    // The back key looks at this flag as well as at the popup, so the test has to set both by
    // hand.
    settings().setBool("heartPopup", true);

    back();
    EXPECT_FALSE(settings().getBool("heartPopup"));
    stepSeconds(0.4f);
    EXPECT_EQ(hearts->getParent(), nullptr) << "the popup closed";
    EXPECT_EQ(running(), m_map) << "and the map stays";
    EXPECT_FALSE(engine::Director::getInstance().isInTransition());

    back();
    stepSeconds(0.3f);
    EXPECT_NE(running(), m_map);
    EXPECT_EQ(running()->getName(), "MenuScene");
}

// A flag alone must not block the key: with no popup found to close, the same key press goes on to
// leave the map.
TEST_F(MapSceneLoading, AFlagWithoutItsPopupFallsThroughToLeaving) {
    enter();
    settings().setBool("CoinPopup", true);  // left set, its popup long gone
    back();
    // Checked before any frame is stepped, because leaving clears the shared instance within the
    // key press itself.
    EXPECT_EQ(MapScene::sharedInstance(), nullptr);
    EXPECT_TRUE(m_map->leaving);
    stepSeconds(0.3f);
    EXPECT_EQ(running()->getName(), "MenuScene");
}

// For these three flags the key neither closes anything nor leaves. Each flag is tried on a newly
// entered map and switched off again before the next.
TEST_F(MapSceneLoading, TheBackKeyStaysWhileTheWheelGiftOrEventOwnTheMap) {
    for (const char* flag : {"wheelPopup", "giftPopup", "eventPopup"}) {
        SCOPED_TRACE(flag);
        enter();
        settings().setBool(flag, true);
        back();
        stepFrames(1);
        EXPECT_EQ(running(), m_map);
        EXPECT_EQ(MapScene::sharedInstance(), m_map);
        settings().setBool(flag, false);
    }
}

TEST_F(MapSceneLoading, LeavingWaitsUntilTheMapIsReady) {
    make();
    back();  // no key listener while the loading screen shows
    // Calls the handler directly, past the absent key listener, to show that it also refuses by
    // itself until the map is ready.
    m_map->pushBack(nullptr);
    stepFrames(1);
    EXPECT_FALSE(m_map->leaving);
    EXPECT_FALSE(engine::Director::getInstance().isInTransition());

    stepSeconds(3.0f);
    m_map->pushBack(nullptr);
    EXPECT_TRUE(m_map->leaving);
    EXPECT_EQ(MapScene::sharedInstance(), nullptr);
    EXPECT_FALSE(m_map->touchListener->isEnabled());
    back();  // leaving already: nothing more
    stepSeconds(0.3f);
    EXPECT_EQ(running()->getName(), "MenuScene");
}

// The volume follows from the edition and the switches: music switched off still starts the track,
// but at volume 0. Coming from the menu starts nothing new, and the id stored by the menu stays
// valid.
TEST_F(MapSceneLoading, MusicStartsTwoSecondsAfterTheBuildUnlessTheMenuPlaysIt) {
    const struct {
        const char* name;
        bool fromMenu;
        int edition;
        bool music;
        int plays;
        float volume;
    } rows[] = {
        {"from a level, edition 3", false, 3, true, 1, 1.0f},
        {"from a level, music off", false, 3, false, 1, 0.0f},
        {"from the menu, edition 3", true, 3, true, 0, 1.0f},
        {"folded edition", false, 2, true, 1, 0.3f},
        {"edition 1 follows the sound switch", false, 1, true, 1, 0.25f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        engine::AudioEngine::shared().end();
        state().dir().write("res/MainMenu.mp3", "mp3");
        // File lookups are cached, so the music file just written would otherwise not be sure to
        // be found.
        engine::FileUtils::shared().purgeCachedEntries();
        const int menuMusic = engine::AudioEngine::shared().play("MainMenu.mp3", true);
        settings().setInt("BackgroundVariable", menuMusic);
        settings().setBool("comeFromMain", row.fromMenu);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("Music", row.music);
        settings().setBool("Sound", true);
        make();
        stepThroughBuild();
        EXPECT_EQ(engine::AudioEngine::shared().isPlaying("MainMenu.mp3"), row.fromMenu)
            << "the menu's music stops unless the map came from the menu";
        EXPECT_FALSE(settings().getBool("comeFromMain"));
        int plays = 0;
        for (const auto& call : engine::AudioEngine::shared().calls())
            if (call.op == engine::AudioOp::Play && call.file == "MainMenu.mp3") ++plays;
        stepSeconds(2.1f);
        // Starts at minus the earlier count, so the loop leaves only the plays of the last 2.1
        // seconds. The play made by this test itself is in both counts and cancels out: 1 before
        // and 2 after give 1.
        int after = -plays;
        for (const auto& call : engine::AudioEngine::shared().calls())
            if (call.op == engine::AudioOp::Play && call.file == "MainMenu.mp3") ++after;
        EXPECT_EQ(after, row.plays);
        const int playing = settings().getInt("BackgroundVariable");
        // A failed ASSERT ends the whole test, not just this row, which keeps the next line from
        // using a null sound.
        ASSERT_NE(engine::AudioEngine::shared().sound(playing), nullptr);
        EXPECT_FLOAT_EQ(engine::AudioEngine::shared().sound(playing)->volume, row.volume);
    }
}

}  // namespace
