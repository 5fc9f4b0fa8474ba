/*
 * Presses the Play button of a level popup and checks what a start writes, blocks and replaces.
 * The fixture opens the popup on a live map and holds on to its buttons; a test then changes
 * settings or the map between opening and pressing, so that the press itself explains the result.
 * Results are read from the shared settings, the popup's state and the running scene. A start
 * marks the popup at once, but the scene changes only after frames are stepped, so the order is
 * open, press, check, step, check again.
 */
#include "map/MapTest.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ObjCppInterface.h"
#include "map/hubScreens.h"
#include "popups/heartPopup.h"

namespace {

using map_testing::MapTest;

class MapLevelStart : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        useRow("1..2..3", "", {{'1', 1}, {'2', 2}, {'3', 3}});
        // Hearts left and no bonus level make an ordinary start possible; with 0 hearts the press
        // would lead to the hearts popup instead.
        settings().setInt("iHerzLifes", 3);
        settings().setInt("BonusLevel", 0);
    }
    /// The live map with the popup of `level` open and shown.
    MapScene& openFor(int level) {
        MapScene& map = enter();
        // The level number is passed directly, so levels without a node in the row, such as 12 or
        // 803, can be opened too.
        map.pushLevel(level, 0.0f);
        stepSeconds(0.4f);
        // A fatal ASSERT needs a void function, so this one, which returns the map, can only
        // record the failure and go on.
        EXPECT_NE(map.popupPlay, nullptr);
        m_play.reset(map.popupPlay);
        m_close.reset(map.popupClose);
        // A plain item fills in when the popup has no first slot, so m_slot is not left null.
        m_slot.reset(map.boosterSlots[0] != nullptr ? map.boosterSlots[0] : engine::MenuItem::create());
        return map;
    }
    /// The popup's Play button pressed.
    void play() { m_play->activate(); }
    [[nodiscard]] static bool heartsPopupOpen(const MapScene& map) {
        // Looks at direct children only; a hearts popup nested deeper would not be found.
        const auto& children = map.getChildren();
        return std::any_of(children.begin(), children.end(),
                           [](const engine::Node* child) { return dynamic_cast<const heartPopup*>(child) != nullptr; });
    }
    [[nodiscard]] static bool askedForInterstitial() {
        for (const std::string& name : hostMethodsCalled())
            if (name == "showInterstitial") return true;
        return false;
    }

    engine::RefPtr<engine::MenuItem> m_play;
    engine::RefPtr<engine::MenuItem> m_close;
    engine::RefPtr<engine::MenuItem> m_slot;
};

TEST_F(MapLevelStart, ALockedLevelIsRefusedOutsideTheGhoulTownLook) {
    const struct {
        const char* name;
        int level;
        bool ghoulTown;
        bool starts;
    } rows[] = {
        {"above the highest level", 12, false, false},
        {"the highest level", 5, false, true},
        {"a tutorial level", 803, false, true},
        {"above the highest level, ghoulTown", 12, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MapScene& map = openFor(row.level);
        // Cleared in each row after the popup is open, so a refused start reads as 0 and not as
        // the level an earlier row wrote.
        settings().setInt("selectedLevel", 0);
        // Set after the popup opened, so the press must read the flag at that moment and not when
        // the popup was built.
        map.ghoulTown = row.ghoulTown;
        play();
        EXPECT_EQ(settings().getInt("selectedLevel"), row.starts ? row.level : 0);
        EXPECT_EQ(map.popupLevel, row.starts ? hubScreens::kStartedLevel : row.level);
        EXPECT_EQ(map.ready, !row.starts);
        EXPECT_EQ(m_play->isEnabled(), !row.starts);
        stepSeconds(0.3f);
        EXPECT_EQ(running() != &map, row.starts) << "the level replaces the map only after a start";
    }
}

TEST_F(MapLevelStart, NoHeartsOpensTheHeartsPopupAndWritesNothing) {
    MapScene& map = openFor(4);
    settings().setInt("iHerzLifes", 0);  // the map's own unlimited hearts refilled them at entry
    settings().setInt("selectedLevel", 0);
    play();
    EXPECT_TRUE(heartsPopupOpen(map));
    EXPECT_TRUE(map.busy) << "the popup owns the map";
    EXPECT_EQ(settings().getInt("selectedLevel"), 0);
    EXPECT_EQ(map.popupLevel, 4) << "the level popup stays open under the hearts popup";
    EXPECT_TRUE(m_play->isEnabled());
    stepSeconds(0.3f);
    EXPECT_EQ(running(), &map);
}

TEST_F(MapLevelStart, ABonusLevelStartsWithoutHeartsAndWithoutBoosters) {
    settings().setInt("iHerzLifes", 0);
    // Two digits per world: "00" is world 1, "30" is world 2, and the 66 zeros bring the string to
    // 70 characters, or 35 worlds.
    settings().setString("ultPotsPerWorldArray", "00" + std::string("30") + std::string(66, '0'));
    MapScene& map = enter();
    map.pushBonusLevel(2, {100.0f, 100.0f});
    ASSERT_NE(map.popupPlay, nullptr);
    EXPECT_EQ(settings().getInt("BonusLevel"), 2);
    // Chosen after the popup opened, so the cleared values below can only come from the press.
    for (const char* key : {"BoostASelected", "BoostBSelected", "BoostCSelected"})
        settings().setBool(key, true);
    // Pressed through the map's own pointer, because openFor() was not used and m_play is still
    // empty.
    map.popupPlay->activate();
    EXPECT_FALSE(heartsPopupOpen(map));
    EXPECT_EQ(settings().getInt("selectedLevel"), 2) << "the world whose bonus level is played";
    EXPECT_EQ(settings().getInt("BonusLevel"), 2) << "kept for the level scene";
    for (const char* key : {"BoostASelected", "BoostBSelected", "BoostCSelected"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(settings().getBool(key));
    }
}

TEST_F(MapLevelStart, AStartSilencesTheMusicFreezesThePopupAndHandsOverToTheLevel) {
    state().dir().write("res/MapMusic.mp3", "mp3");
    // Cached lookups are dropped after the write, so the new file is looked up afresh.
    engine::FileUtils::shared().purgeCachedEntries();
    const int music = engine::AudioEngine::shared().play("MapMusic.mp3", true);
    settings().setInt("BackgroundVariable", music);
    settings().setBool("BoostASelected", true);
    settings().setInt("IAPoptimizedAds", 1);
    // "()V" is the JNI signature of a method that takes nothing and returns nothing.
    answerHost("at/qor/pimvale3Plus/SuperAppActivity", "showInterstitial", "()V", 0);
    MapScene& map = openFor(5);

    play();
    EXPECT_FALSE(engine::AudioEngine::shared().isPlaying("MapMusic.mp3"));
    EXPECT_EQ(settings().getInt("selectedLevel"), 5);
    EXPECT_TRUE(settings().getBool("BoostASelected")) << "an ordinary level keeps the chosen boosters";
    for (const engine::MenuItem* item : {m_play.get(), m_close.get(), m_slot.get()}) EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(askedForInterstitial());

    play();  // a second tap while the interstitial shows
    EXPECT_EQ(map.popupLevel, hubScreens::kStartedLevel);

    // The faked host does not report the advert as closed, so the test makes that call itself
    // before stepping on to the level.
    objcppwrapper::ObjCppInterface::afterClosingInterstitial();
    stepSeconds(0.3f);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getName(), "gameEngine");
}

TEST_F(MapLevelStart, APlayTapOnAMapThatIsNotLiveDoesNothing) {
    MapScene& map = openFor(3);
    settings().setInt("selectedLevel", 0);
    // Live means being the shared instance. Clearing it after the popup is open leaves a working
    // button on a map that is no longer the current one.
    MapScene::setSharedHelperToNULL();
    play();
    EXPECT_EQ(map.popupLevel, 3);
    EXPECT_TRUE(m_play->isEnabled());
    EXPECT_EQ(settings().getInt("selectedLevel"), 0);
}

}  // namespace
