/*
 * Runs the title menu's buttons from their slide-in to the scenes they lead to. A test first
 * writes the player's settings, then loads a menu, and then either taps the screen or calls the
 * button handlers directly with a null sender. Results are read from the audio log, the host call
 * log, the settings and the running scene. Handlers share a lock, buttonsEnabled, so the time
 * stepped between two presses decides whether the second one counts. The logs are cleared just
 * before a press where its effects are counted.
 */
#include "menu/MenuScene.h"
#include "menu/MenuTest.h"

#include "app/GameApplication.h"
#include "level/gameEngine.h"
#include "map/MapScene.h"
#include "map/dailyChallengeScene.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <algorithm>
#include <string>

namespace menu_testing {
namespace {

class MenuButtons : public MenuTest {
protected:
    /// A returning player with consent given, in `edition`.
    void launchReturning(int edition = 3, bool ghoulTown = false) {
        // Consent and one point are written before any menu is loaded, so neither the consent
        // popup nor the first comic comes in the way. A test that wants them overwrites these
        // values afterwards.
        launchOn();
        registerQuietHost();
        settings().setInt("QX_Version", edition);
        settings().setBool("ghoulTownEnabled", ghoulTown);
        settings().setString("gdprAccepted", "true");
        settings().setInt("1tempPoints", 1);
    }

    /// A loaded title menu whose title was tapped away and whose buttons have slid in.
    MenuScene& menuWithButtons() {
        MenuScene& menu = loadedMenu();
        tap({240.0f, 160.0f});
        // One second outlasts the slide-in, after which the button lock is open again.
        stepSeconds(1.0f);
        return menu;
    }

    // Counts the Play calls for one effect since the log was last cleared. A play at volume 0
    // counts too.
    [[nodiscard]] static int effectCount(const std::string& name) {
        const auto& calls = engine::AudioEngine::shared().calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& call) {
            return call.op == engine::AudioOp::Play && call.file == name + ".mp3";
        }));
    }
};

TEST_F(MenuButtons, StartMenuBuildsTheButtonsOnce) {
    launchReturning();
    MenuScene& menu = menuWithButtons();
    ASSERT_NE(menu.mainMenu, nullptr);
    const engine::Menu* built = menu.mainMenu;
    const std::size_t children = menu.getChildren().size();
    EXPECT_EQ(menu.mainMenu->getChildren().size(), 6U);
    EXPECT_EQ(menu.options.host.singlePlayerItem, menu.singlePlayerItem) << "the options panel moves the same items";
    // A second call must find the menu it built before: the same pointer and no new children. A
    // second set of items would also part the menu from the options panel, which holds pointers to
    // the first.
    menu.startMenu();
    EXPECT_EQ(menu.mainMenu, built);
    EXPECT_EQ(menu.getChildren().size(), children);
    ASSERT_NE(menu.singlePlayerItem, nullptr);
    EXPECT_FLOAT_EQ(menu.singlePlayerItem->getPositionX(), 240.0f - 130.0f) << "slid in from one screen to the left";
}

// In the ghoulTown look, levels 21 to 749 show the "Commingsoon" picture, while 20 and 750 already
// show the "Unlock" one. Outside that look the level plays no part, as level 100 shows.
TEST_F(MenuButtons, TheMultiPictureFollowsTheLevelReachedInTheGhoulTownLook) {
    const struct {
        bool ghoulTown;
        int level;
        const char* picture;
    } rows[] = {{true, 20, "Multi_Button_Unlock.png"},     {true, 21, "Multi_Button_Commingsoon.png"},
                {true, 749, "Multi_Button_Commingsoon.png"}, {true, 750, "Multi_Button_Unlock.png"},
                {false, 100, "Multi_Button.png"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "ghoulTown " << row.ghoulTown << ", level " << row.level);
        launchReturning(3, row.ghoulTown);
        settings().setInt("1tempLevel", row.level);
        MenuScene& menu = menuWithButtons();
        ASSERT_NE(menu.multiItem, nullptr);
        EXPECT_EQ(pictureOf(menu.multiItem->getNormalImage()), row.picture);
        restart();
    }
}

// Only "GER" and "ENG" are recognised, letter for letter, so "de" ends up French. This differs
// from the quit popup, whose question falls back to English.
TEST_F(MenuButtons, LanguagePicturesFallBackToFrench) {
    const struct {
        const char* language;
        const char* name;
    } rows[] = {{"GER", "German"}, {"ENG", "English"}, {"FRA", "French"}, {"", "French"}, {"de", "French"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        launchReturning();
        settings().setString("Language", row.language);
        MenuScene& menu = menuWithButtons();
        EXPECT_EQ(pictureOf(menu.singleLabel), std::string("Single_") + row.name + ".png");
        EXPECT_EQ(pictureOf(menu.multiLabel), std::string("Multi_") + row.name + ".png");
        EXPECT_EQ(pictureOf(menu.followUsPicture), std::string("followUs_") + row.name + ".png");
        restart();
    }
}

TEST_F(MenuButtons, TheButtonLockKeepsPlayFromRunningTwice) {
    launchReturning();
    MenuScene& menu = loadedMenu();
    tap({240.0f, 160.0f});
    ASSERT_NE(menu.singlePlayerItem, nullptr);
    EXPECT_FALSE(menu.buttonsEnabled) << "locked while the buttons slide in";
    engine::AudioEngine::shared().clearCalls();
    // Calls the handler directly, past the menu item, so it is the handler's own look at the lock
    // that keeps it silent.
    menu.pushPlay(nullptr);
    EXPECT_EQ(effectCount("Button"), 0);
    stepSeconds(0.8f);
    EXPECT_TRUE(menu.buttonsEnabled);

    menu.pushPlay(nullptr);
    menu.pushPlay(nullptr);
    EXPECT_EQ(effectCount("Button"), 1) << "the second press meets the lock";
    EXPECT_FALSE(menu.buttonsEnabled);
    // The map has not replaced the menu after 0.55 seconds but has after 0.85, so the departure
    // animation fits between the two.
    stepSeconds(0.55f);
    EXPECT_EQ(running(), &menu) << "the departure plays first";
    stepSeconds(0.3f);
    EXPECT_NE(dynamic_cast<MapScene*>(running()), nullptr);
}

// In edition 3 the key changes "Sound" alone. In edition 1 it takes "Music" along, off and on
// again.
TEST_F(MenuButtons, TheSoundKeyWritesItsSwitches) {
    const struct {
        int edition;
        bool musicFollows;
    } rows[] = {{3, false}, {1, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edition);
        launchReturning(row.edition);
        settings().setBool("Sound", true);
        settings().setBool("Music", true);
        MenuScene& menu = loadedMenu();
        // The key flips this field, so it is set to a known state and the first press turns the
        // sound off.
        menu.soundEnabled = true;
        engine::AudioEngine::shared().clearCalls();
        menu.pushSound(nullptr);
        // The default is true, so the check passes only if the key has really been written as
        // false.
        EXPECT_FALSE(settings().getBool("Sound", true));
        EXPECT_EQ(settings().getBool("Music"), !row.musicFollows);
        EXPECT_EQ(GameApplication::sharedInstance()->soundOn, 0);
        // This is a reference to the log, not a copy; the second press below adds to the same
        // list.
        const auto& off = engine::AudioEngine::shared().calls();
        ASSERT_FALSE(off.empty());
        EXPECT_EQ(off.back().op, engine::AudioOp::Play);
        EXPECT_FLOAT_EQ(off.back().volume, 0.0f) << "turning sound off is silent";

        menu.pushSound(nullptr);
        EXPECT_TRUE(settings().getBool("Sound"));
        EXPECT_TRUE(settings().getBool("Music"));
        EXPECT_EQ(GameApplication::sharedInstance()->soundOn, 1);
        if (row.musicFollows) {
            const auto& calls = engine::AudioEngine::shared().calls();
            // Searches from the end, because the log also holds what the first press did. The
            // latest volume change has to be the return to 0.25.
            const auto volume = std::find_if(calls.rbegin(), calls.rend(), [](const engine::AudioCall& call) {
                return call.op == engine::AudioOp::SetVolume;
            });
            ASSERT_NE(volume, calls.rend());
            EXPECT_FLOAT_EQ(volume->volume, 0.25f);
            ASSERT_NE(menu.soundItem, nullptr);
            EXPECT_EQ(pictureOf(menu.soundItem->getNormalImage()), "Button_sound_on.png");
        }
        restart();
    }
}

// The gate asks two things in order. With 24 pots only the fail sound plays; with 25 but no
// subscription a dialog opens; with both the lobby comes up within 1.3 seconds.
TEST_F(MenuButtons, EditionOnesTournamentGate) {
    const struct {
        int pots;
        bool premium;
        bool failSound;
        bool dialog;
        bool lobby;
    } rows[] = {{24, false, true, false, false}, {25, false, false, true, false}, {25, true, false, false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.pots << " pots, premium " << row.premium);
        launchReturning(1);
        settings().setString("subscriptionUpdate", "true");
        settings().setBool("PremiumSub", row.premium);
        MenuScene& menu = loadedMenu();
        // Set after loading, since loading counts the pots from the saved levels and would
        // overwrite the number.
        menu.goldPots = row.pots;
        engine::clearHostCallLog();
        engine::AudioEngine::shared().clearCalls();
        menu.pushGameCenter(nullptr);
        EXPECT_EQ(effectCount("purchase_fail"), row.failSound ? 1 : 0);
        EXPECT_EQ(callsOf("openDialog").size(), row.dialog ? 1U : 0U);
        stepSeconds(1.3f);
        EXPECT_EQ(dynamic_cast<dailyChallengeScene*>(running()) != nullptr, row.lobby);
        restart();
    }
}

// Replaces the returning player's point with 0, which makes pressing play open the comic instead
// of the map. Two taps go from page 1 to 2 and then to 0, meaning closed.
TEST_F(MenuButtons, EditionOnesFirstStartPagesLeadToTheTutorialWithItsGems) {
    launchReturning(1);
    settings().setInt("1tempPoints", 0);
    settings().setInt("tempGems", 5);
    MenuScene& menu = loadedMenu();
    menu.pushPlay(nullptr);
    ASSERT_NE(menu.comicPicture, nullptr);
    EXPECT_EQ(pictureOf(menu.comicPicture), "Comic_01.png");
    EXPECT_FALSE(menu.mainMenu->isEnabled());
    tap({240.0f, 160.0f});
    EXPECT_EQ(menu.comicPage, 2);
    EXPECT_EQ(pictureOf(menu.comicPicture), "Comic_02.png");
    tap({240.0f, 160.0f});
    EXPECT_EQ(menu.comicPage, 0);
    // The gifts are written shortly after the second tap and before the tutorial scene comes up: 5
    // + 100 = 105 gems and two of each boost.
    stepSeconds(0.05f);
    EXPECT_EQ(settings().getInt("tempGems"), 105);
    EXPECT_EQ(settings().getInt("1tempPoints"), 1);
    EXPECT_EQ(settings().getInt("1tempLevel"), 1);
    for (const char* boost : {"BoostA", "BoostB", "BoostC", "BoostD"}) EXPECT_EQ(settings().getInt(boost), 2) << boost;
    stepSeconds(0.25f);
    EXPECT_NE(dynamic_cast<gameEngine*>(running()), nullptr);
}

// Without consent the press ends before its click sound, so both the silence and the unchanged
// scene are checked.
TEST_F(MenuButtons, EditionOnesPlayWaitsForConsent) {
    launchReturning(1);
    settings().setString("gdprAccepted", "false");
    MenuScene& menu = loadedMenu();
    engine::AudioEngine::shared().clearCalls();
    menu.pushPlay(nullptr);
    EXPECT_EQ(effectCount("Button"), 0);
    stepSeconds(0.3f);
    EXPECT_EQ(running(), &menu);
}

}  // namespace
}  // namespace menu_testing
