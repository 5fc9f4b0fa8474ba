/*
 * Tests how the main menu loads: the times of its steps, what they do to the stored flags, boosts
 * and sound, and where the pictures end up on different windows. A test launches the game, writes
 * the settings the steps will read, opens the menu and steps to a given second. Results are read
 * from the menu's fields, the settings, the audio engine and the host call log. Where the window
 * itself varies, each row launches the game anew and ends with restart().
 */
#include "menu/MenuScene.h"
#include "menu/MenuTest.h"

#include "app/GameApplication.h"
#include "app/callIns.h"
#include "support/TestSupport.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Host.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <functional>
#include <optional>
#include <string>

namespace menu_testing {
namespace {

// The length of one frame at 60 frames a second.
constexpr float kFrameSeconds = 1.0f / 60.0f;

class MenuLoading : public MenuTest {};

// Looks at each step one frame early and again on time, so the order and the moments are both
// fixed. No consent is stored, so the request appears on the way.
TEST_F(MenuLoading, StepsRunOneAfterAnotherAtTheirTimes) {
    launchOn();
    settings().setInt("QX_Version", 3);
    // Set beforehand so that step B has a flag to clear; its predicate also defaults to true, so a
    // missing key would not count as cleared.
    settings().setBool("inGame", true);
    MenuScene& menu = openMenu();
    EXPECT_NE(menu.loading.backdrop, nullptr);
    EXPECT_NE(menu.loading.label, nullptr);

    const struct {
        const char* step;
        float second;  // counted from the frame the menu first ran
        std::function<bool()> done;
    } steps[] = {
        {"A: listeners", 0.05f, [&] { return menu.titleTouchListener != nullptr; }},
        {"B: the run's flags", 0.15f, [&] { return !settings().getBool("inGame", true); }},
        {"C: background", 0.25f, [&] { return menu.skyPicture != nullptr; }},
        {"D: layout", 0.55f, [&] { return menu.headlineText != nullptr; }},
        {"consent request", 1.3f, [&] { return menu.consentPopup != nullptr; }},
        {"loading finish", 1.55f, [&] { return menu.loading.backdrop == nullptr && menu.buttonsEnabled; }},
    };
    // Time only moves forward through the rows, so they must stay sorted by second.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        stepToMenuSecond(step.second - kFrameSeconds);
        EXPECT_FALSE(step.done());
        stepToMenuSecond(step.second);
        EXPECT_TRUE(step.done());
    }
    EXPECT_EQ(menu.loading.picture, nullptr);
    EXPECT_EQ(menu.loading.cover, nullptr);
}

// Draws 2 and 3 share one text, and 4 and 9 share another, so the five upper values tested at 4
// and 9 are a single case.
TEST_F(MenuLoading, LoadingTextFollowsTheRandomDraw) {
    launchOn();
    const struct {
        std::uint32_t draw;
        const char* text;
    } rows[] = {{0, "Wake up Pim . . ."},   {1, "Prepare levels . . ."}, {2, "Starting game . . ."},
                {3, "Starting game . . ."}, {4, "Build world . . ."},    {9, "Build world . . ."}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.draw);
        // Pinned before the menu opens, because the label already has its text when openMenu
        // returns.
        engine::pinRandom({row.draw});
        MenuScene& menu = openMenu();
        ASSERT_NE(menu.loading.label, nullptr);
        EXPECT_EQ(menu.loading.label->getString(), row.text);
    }
}

// The pack sets each of the five stocks to 3 instead of adding: a stock of 7 becomes 3 while
// BoostA is not available, and stays 7 once it is.
TEST_F(MenuLoading, TheBoostStarterPackComesOnlyWhileBoostAIsNotAvailable) {
    launchOn();
    const struct {
        bool available;
        int stockBefore;
        int stockAfter;
    } rows[] = {{false, 0, 3}, {false, 7, 3}, {true, 0, 0}, {true, 7, 7}};
    const char* stocks[] = {"BoostA", "BoostB", "BoostC", "BoostD", "BoostE"};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "available " << row.available << ", stock " << row.stockBefore);
        settings().setBool("BoostAavailable", row.available);
        // Cleared in each row to show whether the pack was given: it must turn true with the pack
        // and stay false without it.
        settings().setBool("BoostBavailable", false);
        for (const char* key : stocks) settings().setInt(key, row.stockBefore);
        openMenu();
        // Just past step B, which the timing test above places at 0.15 s.
        stepToMenuSecond(0.2f);
        EXPECT_TRUE(settings().getBool("BoostAavailable"));
        EXPECT_EQ(settings().getBool("BoostBavailable"), !row.available);
        for (const char* key : stocks) EXPECT_EQ(settings().getInt(key), row.stockAfter) << key;
    }
}

// Step B must clear the flags in this list and reset the gold pot count, but leave the gift
// popup's flag alone.
TEST_F(MenuLoading, StepBClosesWhatARunLeftOpen) {
    launchOn();
    const char* flags[] = {"realRestart", "charPopup", "inGame", "CoinPopup", "subscriptionPopup", "eventPopup",
                           "heartPopup", "wheelPopup", "Mapscene", "dailyChallengeScene", "giftPopupReward",
                           "recording"};
    for (const char* flag : flags) settings().setBool(flag, true);
    settings().setBool("giftPopup", true);  // not the menu's to close
    settings().setInt("newWheelGoldPots", 4);
    openMenu();
    stepToMenuSecond(0.2f);
    // The default of true, like the -1 for the pots below, makes an absent value fail.
    for (const char* flag : flags) EXPECT_FALSE(settings().getBool(flag, true)) << flag;
    EXPECT_TRUE(settings().getBool("giftPopup"));
    EXPECT_EQ(settings().getInt("newWheelGoldPots", -1), 0);
}

// Goes through the four combinations of the two switches, to show that sound and music are read
// independently.
TEST_F(MenuLoading, SoundSwitchesFollowTheSettings) {
    launchOn();
    const struct {
        bool sound;
        bool music;
    } rows[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "sound " << row.sound << ", music " << row.music);
        // Must be set before the menu opens, as this look is what starts the music within the time
        // stepped here.
        settings().setBool("ghoulTownEnabled", true);
        settings().setBool("Sound", row.sound);
        settings().setBool("Music", row.music);
        engine::AudioEngine::shared().clearCalls();
        openMenu();
        stepToMenuSecond(0.2f);
        EXPECT_EQ(GameApplication::sharedInstance()->soundOn, row.sound ? 1 : 0);
        EXPECT_TRUE(settings().getBool("comeFromMain"));
        // The ghoulTown look starts its menu music at once; its id is kept for the next screen.
        const engine::Sound* music = engine::AudioEngine::shared().sound(settings().getInt("BackgroundVariable"));
        // Music switched off still has to be started, with volume 0, so the sound must exist in
        // each row.
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->file, "MainMenu.mp3");
        EXPECT_TRUE(music->loop);
        EXPECT_FLOAT_EQ(music->volume, row.music ? 1.0f : 0.0f);
        EXPECT_TRUE(engine::AudioEngine::shared().isPreloaded("GearButton.mp3"));
    }
}

// The ad networks report ready while a menu is live: the loading goes on as it was, once.
TEST_F(MenuLoading, AdNetworksReadyBuildNothingTwice) {
    launchOn();
    settings().setInt("QX_Version", 1);
    const auto childCount = [](MenuScene& menu) { return menu.getChildren().size(); };

    // An undisturbed menu gives the number of children the others are compared with.
    MenuScene& plain = loadedMenu();
    const std::size_t plainChildren = childCount(plain);

    for (float readyAt : {0.02f, 0.2f, 2.0f}) {
        SCOPED_TRACE(readyAt);
        MenuScene& menu = openMenu();
        stepToMenuSecond(readyAt);
        settings().setBool("inGame", true);  // as a later screen might have left it
        // Read before the report, because the flag check at the end is only meaningful for a menu
        // that had already finished loading.
        const bool wasEnabled = menu.buttonsEnabled;
        Java_at_qor_pimvale3Plus_SuperAppActivity_nativeAdInitFinished(engine::nativeCallInEnv(), nullptr);
        stepToMenuSecond(readyAt + 3.0f);
        EXPECT_EQ(childCount(menu), plainChildren);
        EXPECT_TRUE(menu.buttonsEnabled);
        // Step B clears inGame, so a value that is still true shows that the finished menu did not
        // run that step again. A menu still loading is left out of this check.
        if (wasEnabled) {
            EXPECT_TRUE(settings().getBool("inGame"));
        }
    }
}

// Only the text "true" counts: other letter case, a trailing blank, an empty text and a missing
// key all lead to the consent popup, with touches off and no ad start. The buttons flag turns on
// either way.
TEST_F(MenuLoading, OnlyTheExactTrueCountsAsConsent) {
    launchOn();
    registerQuietHost();
    const struct {
        // An empty optional means the key is removed, which is a different case from a stored
        // empty text.
        std::optional<std::string> stored;
        bool consent;
    } rows[] = {{std::nullopt, false}, {"", false},    {"false", false},
                {"TRUE", false},       {"true ", false}, {"true", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored.value_or("(never written)"));
        if (row.stored) {
            settings().setString("gdprAccepted", *row.stored);
        } else {
            settings().removeKey("gdprAccepted");
        }
        engine::clearHostCallLog();
        MenuScene& menu = loadedMenu();
        EXPECT_EQ(callsOf("initializeAdMeditation").size(), row.consent ? 1U : 0U);
        ASSERT_NE(menu.titleTouchListener, nullptr);
        EXPECT_EQ(menu.titleTouchListener->isEnabled(), row.consent);
        EXPECT_EQ(menu.consentPopup != nullptr, !row.consent);
        EXPECT_TRUE(menu.buttonsEnabled);
    }
}

// 1280 / 640 is exactly 2 and gets the margin, while 1278 / 640 is about 1.997 and does not.
TEST_F(MenuLoading, ARatioOfTwoCountsAsWide) {
    const struct {
        engine::Size window;
        float marginX;
    } rows[] = {{{1280.0f, 640.0f}, 25.0f}, {{1278.0f, 640.0f}, 0.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window.width);
        launchOn(row.window);
        settings().setInt("QX_Version", 1);
        MenuScene& menu = loadedMenu();
        const float h = menu.visibleHeight;
        ASSERT_NE(menu.privacyItem, nullptr);
        ASSERT_NE(menu.shareItem, nullptr);
        // The privacy button sits at x 63 on the wide window and at x 38 on the other.
        EXPECT_FLOAT_EQ(menu.privacyItem->getPosition().x, row.marginX + 38.0f);
        EXPECT_FLOAT_EQ(menu.privacyItem->getPosition().y, h - 38.0f);
        EXPECT_FLOAT_EQ(menu.shareItem->getPosition().x, menu.visibleWidth - 38.0f - row.marginX);
        EXPECT_FLOAT_EQ(menu.marginY, row.marginX > 0.0f ? 10.0f : 0.0f);
        restart();
    }
}

// The limit is 1100 pixels on the longer side, inclusive: 1100 takes the reduced picture at scale
// 2, and 1101 takes the full one at scale 1. The upright window has 1100 as its height and must
// choose like the first.
TEST_F(MenuLoading, TheWindowsLongSideChoosesTheReducedBackground) {
    const struct {
        engine::Size window;
        const char* picture;
        float scale;
    } rows[] = {{{1100.0f, 733.0f}, "MainBGIP_sd.png", 2.0f}, {{1101.0f, 734.0f}, "MainBGIP.png", 1.0f},
                {{733.0f, 1100.0f}, "MainBGIP_sd.png", 2.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.picture);
        launchOn(row.window);
        settings().setInt("QX_Version", 1);
        MenuScene& menu = openMenu();
        stepToMenuSecond(0.3f);
        ASSERT_NE(menu.background, nullptr);
        EXPECT_EQ(pictureOf(menu.background), row.picture);
        EXPECT_FLOAT_EQ(menu.background->getScaleX(), row.scale);
        restart();
    }
}

// Reads the positions twice, as step C has just placed the pictures and again after the slide,
// when they must rest exactly on their places.
TEST_F(MenuLoading, TheMountainsSlideInFromOffScreen) {
    launchOn();
    settings().setInt("QX_Version", 3);
    MenuScene& menu = openMenu();
    stepToMenuSecond(0.25f);
    ASSERT_NE(menu.backMountains, nullptr);
    ASSERT_NE(menu.rightMountains, nullptr);
    ASSERT_NE(menu.skyPicture, nullptr);
    // 480 x 320: the back mountains start half the width (240) below their place.
    EXPECT_NEAR(menu.backMountains->getPosition().y, 40.0f - 240.0f, 1.0f);
    // 162 - 320 = -158, left of the screen. The tolerance of one unit allows for a slide that has
    // already begun on this frame.
    EXPECT_NEAR(menu.rightMountains->getPosition().x, 162.0f - 320.0f, 1.0f);
    // A scale of -1 mirrors the picture, while the sky keeps its normal direction.
    EXPECT_FLOAT_EQ(menu.rightMountains->getScaleX(), -1.0f);
    EXPECT_FLOAT_EQ(menu.skyPicture->getScaleX(), 1.0f);
    stepToMenuSecond(1.3f);
    EXPECT_FLOAT_EQ(menu.backMountains->getPosition().y, 40.0f);
    EXPECT_FLOAT_EQ(menu.rightMountains->getPosition().x, 162.0f);
    EXPECT_FLOAT_EQ(menu.skyPicture->getPosition().y, 160.0f);
}

}  // namespace
}  // namespace menu_testing
