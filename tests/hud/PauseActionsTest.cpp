/*
 * Calls the pause menu's button handlers on a live gameGUI and checks what they leave behind:
 * stored settings, audio state, item pictures, calls to the Java host and the scene that runs
 * next. The settings store is the shared state, so a test writes its keys first and then calls
 * playing(), which enters the level and builds the interface. Effects that must be there at once
 * are checked right after the press. Slides, fades and scene changes are checked after
 * stepSeconds() has moved time on.
 */
#include "hud/HudTest.h"

#include "app/GameServiceConfig.h"
#include "app/formatted.h"
#include "level/gameEngine.h"
#include "map/MapScene.h"
#include "map/dailyChallengeScene.h"
#include "popups/subscriptionPopup.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using hud_testing::HudTest;

class PauseActions : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Five hearts are the baseline for the heart tests. A test that needs another count
        // overwrites the key before it calls playing().
        settings().setInt("availableHearts", 5);
        settings().setInt("iHerzLifes", 5);
        settings().setInt("1tempLevel", 10);
        settings().setInt("maxLevels", 100);
        settings().setBool("Music", true);
        state().dir().write("res/World_1.mp3", "mp3");
        // The strings are JNI signatures: ()V takes nothing and returns nothing,
        // (Ljava/lang/String;I)V takes a string and an int. TheShareItemsAskTheHost reads the
        // calls back by the same names.
        answer("hideAds", "()V");
        answer("postAchievement", "(Ljava/lang/String;I)V");
        answer("postLeaderboard", "(Ljava/lang/String;I)V");
        answer("gotoFacebookPage", "()V");
        answer("androidShare", "(Ljava/lang/String;)V");
    }
    // The level number is stored before the level and its interface are made, so both are built
    // with it in place. Keys that shape the interface, such as QX_Version or mergeTileMaps,
    // likewise have to be set before this call.
    gameGUI& playing(int level = 7) {
        settings().setInt("selectedLevel", level);
        inLevel();
        return make();
    }
    // An item of another type, or one whose normal image is no sprite, gives false instead of a
    // crash, so the expectation fails with a readable message.
    static bool showsPicture(const engine::MenuItem* item, const char* frame) {
        const auto* sprite = dynamic_cast<const engine::MenuItemSprite*>(item);
        const auto* shown =
            sprite != nullptr ? dynamic_cast<const engine::Sprite*>(sprite->getNormalImage()) : nullptr;
        return shown != nullptr &&
               shown->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
};

TEST_F(PauseActions, TheSoundSwitchIsKept) {
    const struct {
        int edition;
        bool musicFollows;
    } rows[] = {{3, false}, {1, true}};
    // Edition 3 leaves the music alone: after the press Music is still true and the volume 1. In
    // edition 1 the sound switch takes the music along: Music turns false and the volume 0.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edition);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("Sound", true);
        settings().setBool("Music", true);
        gameGUI& gui = playing();
        gui.startBGSound();
        // startBGSound() has to run first, as the id stored here is what finds the playing music
        // in the audio engine.
        const int music = settings().getInt("BackgroundVariable");
        gui.pushSound(gui.soundItem);
        EXPECT_FALSE(settings().getBool("Sound"));
        EXPECT_TRUE(showsPicture(gui.soundItem, "BreakMenuSoundOff.png"));
        EXPECT_EQ(settings().getBool("Music"), !row.musicFollows);
        EXPECT_FLOAT_EQ(engine::AudioEngine::shared().sound(music)->volume, row.musicFollows ? 0.0f : 1.0f);
        // No unsaved change may remain: the handler has to write the store out itself, not just
        // set the key.
        EXPECT_FALSE(settings().isDirty());
        gui.pushSound(gui.soundItem);
        EXPECT_TRUE(settings().getBool("Sound"));
        EXPECT_TRUE(settings().getBool("Music"));
        EXPECT_TRUE(showsPicture(gui.soundItem, "BreakMenuSoundOn.png"));
    }
}

TEST_F(PauseActions, TheMusicSwitchIsKeptAndTurnsThePlayingMusic) {
    gameGUI& gui = playing();
    gui.startBGSound();
    // The id is read once and used after both presses, so the same sound has to live through them.
    // The switch mutes it by volume and does not stop it.
    const int music = settings().getInt("BackgroundVariable");
    gui.pushMusic(gui.musicItem);
    EXPECT_FALSE(settings().getBool("Music"));
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().sound(music)->volume, 0.0f);
    EXPECT_TRUE(showsPicture(gui.musicItem, "BreakMenuMusicOff.png"));
    EXPECT_FALSE(settings().isDirty());
    gui.pushMusic(gui.musicItem);
    EXPECT_TRUE(settings().getBool("Music"));
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().sound(music)->volume, 1.0f);
}

TEST_F(PauseActions, TheControlsSwitchIsKeptOutsideThePause) {
    settings().setBool("progressBar", false);
    gameGUI& gui = playing();
    gui.pushProgressEnabled(gui.progressItem);
    EXPECT_TRUE(settings().getBool("progressBar"));
    EXPECT_FALSE(settings().isDirty());
    // No time has passed since the press, so switching on has to show at once. Switching off is
    // checked after 0.3 seconds, when the button has faded to 35 and its overlay to 90.
    EXPECT_EQ(gui.jumpButtonSprite->getOpacity(), 240);
    gui.pushProgressEnabled(gui.progressItem);
    EXPECT_FALSE(settings().getBool("progressBar"));
    stepSeconds(0.3f);
    EXPECT_EQ(gui.jumpButtonSprite->getOpacity(), 35);
    EXPECT_EQ(gui.jumpButtonOverlay->getOpacity(), 90);
    // busyFlag marks the pause. The setting is false at this point, so a press that got through
    // would turn it true and be noticed.
    gui.busyFlag = true;
    gui.pushProgressEnabled(gui.progressItem);
    EXPECT_FALSE(settings().getBool("progressBar")) << "not while paused";
}

TEST_F(PauseActions, RestartingAMapLevelOpensTheBoostMenuFirst) {
    gameGUI& gui = playing();
    // The running scene is remembered because the first press may only open the menu. Half a
    // second later the same scene must still run, which rules out a scene change that starts late.
    engine::Scene* level = running();
    gui.pushRestart(gui.retryItem);
    EXPECT_TRUE(gui.restartMenuShown);
    EXPECT_NE(gameEngine::sharedInstance(), nullptr) << "the level goes on under the menu";
    stepSeconds(0.5f);
    EXPECT_EQ(running(), level);
}

TEST_F(PauseActions, ARestartWithoutAHeartLeftGoesToTheMap) {
    const struct {
        const char* name;
        int hearts;
        bool daily;
        int heartsAfter;
        bool map;
        bool lobby;
    } rows[] = {
        {"a heart is left: the level again", 3, false, 2, false, false},
        {"the last heart: the map", 1, false, 0, true, false},
        {"the last heart of a daily level: the lobby", 1, true, 0, false, true},
    };
    // The heart is paid first and what is left picks the target: 3 becomes 2 and the level starts
    // again, 1 becomes 0 and the player lands on the map, or in the lobby if the level was a daily
    // one.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Entering the map in the row before made the hearts unlimited, as every map entry does.
        settings().setBool("UnlimitedHearts", false);
        settings().setInt("iHerzLifes", row.hearts);
        // A player past the tutorial: the lobby's entry keeps the hearts as they are.
        settings().setBool("tutorialFinish", true);
        settings().setBool("mergeTileMaps", row.daily);
        // The row before ended its level, so the fixture's pointers to it are cleared before
        // playing() makes the next one.
        m_level = nullptr;
        m_scene = nullptr;
        gameGUI& gui = playing();
        engine::Scene* level = running();
        // The restart menu's start, after points were scored, from the pause menu.
        gui.restartMenuShown = true;
        // With restartMenuShown set, the press restarts instead of opening the boost menu. These
        // two flags add the conditions under which the restart costs a heart.
        gui.restartCostsHeart = true;
        gui.pointsGained = true;
        gui.pushRestart(gui.retryItem);
        EXPECT_EQ(settings().getInt("iHerzLifes"), row.heartsAfter);
        EXPECT_FALSE(settings().isDirty());
        EXPECT_EQ(gameEngine::sharedInstance(), nullptr) << "the level was let go";
        stepSeconds(1.5f);
        EXPECT_NE(running(), level) << "never a level that stopped";
        EXPECT_EQ(dynamic_cast<MapScene*>(running()) != nullptr, row.map);
        EXPECT_EQ(dynamic_cast<dailyChallengeScene*>(running()) != nullptr, row.lobby);
        // With neither map nor lobby expected, the new scene has to be a level again, and by the
        // check above not the old one.
        EXPECT_EQ(dynamic_cast<gameEngine*>(running()) != nullptr, !row.map && !row.lobby);
    }
}

TEST_F(PauseActions, TheMainMenuCostsAHeartOnceThePlayerScored) {
    const struct {
        const char* name;
        bool points;
        int bonus;
        bool won;
        int hearts;
    } rows[] = {
        {"before any points", false, 0, false, 5},
        {"after points", true, 0, false, 4},
        {"a bonus level", true, 1, false, 5},
        {"a won level", true, 0, true, 5},
    };
    // Leaving costs a heart when points were scored in a level that is neither a bonus level nor
    // already won. Just the second row meets all of this, so it alone goes from 5 to 4.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Refilled for every row, since the second one leaves 4 behind.
        settings().setInt("iHerzLifes", 5);
        settings().setInt("BonusLevel", row.bonus);
        m_level = nullptr;
        m_scene = nullptr;
        gameGUI& gui = playing();
        // These are members of the interface, not settings, so they can be set only after
        // playing() has made it.
        gui.pointsGained = row.points;
        gui.levelWonFlag = row.won;
        gui.pushMainMenu(gui.mainMenuItem);
        EXPECT_EQ(settings().getInt("iHerzLifes"), row.hearts);
        EXPECT_EQ(gameGUI::sharedInstance(), nullptr);
        stepSeconds(0.3f);
        EXPECT_NE(dynamic_cast<MapScene*>(running()), nullptr);
    }
}

TEST_F(PauseActions, LeavingADailyLevelCostsTournamentPoints) {
    settings().setBool("mergeTileMaps", true);
    settings().setInt("pimEloScore", 500);
    gameGUI& gui = playing();
    gui.pushMainMenu(gui.mainMenuItem);
    // The lobby made for the return counts the change into the score at once.
    EXPECT_EQ(settings().getInt("pimEloScore"), 488);
    // The pending change is back at zero once its 12 points have come off the score (500 - 12 =
    // 488), so it can't be counted a second time.
    EXPECT_EQ(settings().getInt("newEloPoints"), 0);
    EXPECT_FALSE(settings().isDirty());
    stepSeconds(1.3f);
    EXPECT_NE(dynamic_cast<dailyChallengeScene*>(running()), nullptr);
}

TEST_F(PauseActions, ResumingBringsTheLevelBack) {
    gameGUI& gui = playing();
    gui.startBGSound();
    stepFrames(1);
    // The home places have to be read before the pause, which moves the boost buttons and the coin
    // icon.
    const engine::Vec2 boostHome = gui.boostItemA->getPosition();
    const engine::Vec2 coinHome = gui.coinIcon->getPosition();
    gui.pushBreak(gui.pauseButton);
    ASSERT_TRUE(gui.busyFlag);
    const int music = settings().getInt("BackgroundVariable");
    EXPECT_EQ(engine::AudioEngine::shared().state(music), engine::SoundState::Paused);
    stepSeconds(0.7f);
    // Clearing the log makes the counts below cover the resume alone.
    engine::AudioEngine::shared().clearCalls();
    gui.pushResume(gui.resumeItem);
    EXPECT_EQ(playsOf("Continue.mp3"), 1);
    EXPECT_EQ(engine::AudioEngine::shared().state(music), engine::SoundState::Playing);
    EXPECT_EQ(gui.gemLabel->getOpacity(), 0);
    gui.pushResume(gui.resumeItem);
    EXPECT_EQ(playsOf("Continue.mp3"), 1) << "one resume at a time";
    // The resume runs in stages: by 0.7 seconds the HUD is back in place, by 0.8 the pause has
    // ended but the key pad is still locked, and by 1.05 the keys work again.
    stepSeconds(0.7f);
    EXPECT_EQ(gui.boostItemA->getPosition(), boostHome) << "the boost buttons dropped back";
    EXPECT_EQ(gui.coinIcon->getPosition(), coinHome);
    stepSeconds(0.1f);
    EXPECT_FALSE(gui.busyFlag);
    EXPECT_FALSE(gui.pauseMenu->isVisible());
    EXPECT_TRUE(gui.keyPadLocked);
    stepSeconds(0.25f);
    EXPECT_FALSE(gui.keyPadLocked);
}

TEST_F(PauseActions, AWonLevelIsNotResumed) {
    gameGUI& gui = playing();
    gui.pushBreak(gui.pauseButton);
    // Set after the pause has opened, because pushBreak() refuses a level that is already won. One
    // second is longer than the 0.8 a normal resume needs to clear busyFlag.
    gui.levelWonFlag = true;
    gui.pushResume(gui.resumeItem);
    stepSeconds(1.0f);
    EXPECT_TRUE(gui.busyFlag);
}

TEST_F(PauseActions, TheShareItemsAskTheHost) {
    gameGUI& gui = playing();
    gui.pushFacebook(gui.shareItem);
    EXPECT_EQ(callsOf("gotoFacebookPage").size(), 1u);
    const auto achievements = callsOf("postAchievement");
    // An assertion, since the next line reads the first element and an empty list must stop the
    // test here.
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_EQ(std::get<std::string>(achievements[0].args.at(0)), GameServiceConfig::achievementId(3, 6));
    gui.pushTwitter(gui.shareItem2);
    gui.pushPostToFBTimeline(gui.shareItem2);
    EXPECT_EQ(callsOf("androidShare").size(), 2u);
    // The count includes the Facebook press: that one gave the first achievement, and the two
    // presses after it add one more between them.
    EXPECT_EQ(callsOf("postAchievement").size(), 2u) << "sharing earns its achievement once a press";
}

TEST_F(PauseActions, TheRecordItemShowsWhetherARecordingRuns) {
    gameGUI& gui = playing();
    gui.introRunning = false;
    gui.pushRecord(gui.recordItem);
    EXPECT_TRUE(gui.recording);
    // The picture names what the next press will do, so a running recording shows the stop frame.
    EXPECT_TRUE(showsPicture(gui.recordItem, "stopRecord.png"));
    // Read without stepping a frame, so 258 is the value the press itself leaves.
    EXPECT_EQ(gui.recordBlinkCounter, 258);
    gui.pushRecord(gui.recordItem);
    EXPECT_FALSE(gui.recording);
    EXPECT_TRUE(showsPicture(gui.recordItem, "startRecord.png"));
}

TEST_F(PauseActions, TheSubscriptionOfferOpensOverTheLevel) {
    gameGUI& gui = playing();
    // The handler has to work without a sender. The popup becomes a child of the interface, so it
    // lies over the level and no other scene replaces it.
    gui.pushVIP(nullptr);
    ASSERT_NE(subscriptionPopup::sharedInstance(), nullptr);
    EXPECT_EQ(subscriptionPopup::sharedInstance()->getParent(), &gui);
    EXPECT_EQ(subscriptionPopup::sharedInstance()->getLocalZOrder(), 100);
}

}  // namespace
