/*
 * Tests the second menu layout from its timed loading to its way out into the map or the first
 * level. Most tests launch a consented game, adjust settings, open the layout and then step
 * frames, calling the menu's push methods directly or sending taps through the input. They check
 * the layout's public fields together with stored settings, music volume and logged host calls.
 * Settings have to be in place before the layout opens, since the loading steps act on them at
 * fixed times. Tests that loop over rows with a fresh launch end each pass with restart().
 */
#include "menu/MenuSceneQX2.h"
#include "menu/MenuQX2Test.h"

#include "level/gameEngine.h"
#include "map/MapScene.h"
#include "menu/StoryLayer.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/EventListenerKeyboard.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/Texture2D.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

namespace menu_testing {
namespace {

// The length of one frame at 60 frames a second, used to look at a step just before it is due.
constexpr float kFrameSeconds = 1.0f / 60.0f;

// Adds two ways of reading the layout from outside: the sparkles among its children and the volume
// of the menu music.
class SecondLayout : public MenuQX2Test {
protected:
    /// The sparkles on the scene: sprites cut from the coins sheet, not the batch itself.
    [[nodiscard]] static std::set<engine::Node*> sparkles(const MenuSceneQX2& menu) {
        // A set makes it cheap to ask whether a sparkle was already there before a call. It is
        // ordered by address, so callers must not rely on the order of creation.
        std::set<engine::Node*> found;
        for (engine::Node* child : menu.getChildren()) {
            // The cast gives null for children that are not sprites, and the texture is checked
            // before its file name is read.
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            if (sprite != nullptr && sprite->getTexture() != nullptr &&
                sprite->getTexture()->getFileName().ends_with("Coins.png"))
                found.insert(child);
        }
        return found;
    }

    [[nodiscard]] static float musicVolume() {
        const engine::Sound* music =
            engine::AudioEngine::shared().sound(engine::SettingsStore::shared().getInt("BackgroundVariable"));
        // The volume is -1 when no such sound exists, so missing music can't pass for music that
        // plays silently at 0.
        return music != nullptr ? music->volume : -1.0f;
    }
};

// Checks each loading step on the frame before it is due and on the frame it is due, so a step
// that comes early fails as surely as one that comes late. Afterwards it gives consent and follows
// the title's tap to the buttons.
TEST_F(SecondLayout, LoadingStepsRunAtTheirTimesAndTouchesWaitForConsent) {
    launchConsented(true);
    // Consent is taken back after the launch helper has stored it, which makes the loading end in
    // the consent request.
    settings().removeKey("gdprAccepted");
    // Starts as false so that step B's change to true can be seen.
    settings().setBool("comeFromMain", false);
    MenuSceneQX2& menu = openSecondLayout();
    EXPECT_EQ(MenuSceneQX2::sharedInstance(), &menu);
    EXPECT_NE(menu.loading.backdrop, nullptr);

    // The predicates capture the menu and look at it anew on each call, so the same lambda answers
    // for both frames.
    const struct {
        const char* step;
        float second;  // counted from the frame the menu first ran
        std::function<bool()> done;
    } steps[] = {
        {"A: listeners", 0.05f, [&] { return menu.touchListener != nullptr && menu.keyListener != nullptr; }},
        {"B: flags and splash", 0.15f, [&] { return settings().getBool("comeFromMain") && menu.splashBackground; }},
        {"C: title", 0.25f, [&] { return menu.tapToStart != nullptr; }},
        {"D: headline", 0.55f, [&] { return menu.headline != nullptr && menu.secondTitle != nullptr; }},
        {"consent request", 1.3f, [&] { return menu.consentBackdrop != nullptr; }},
        {"loading finish", 1.55f, [&] { return menu.loading.backdrop == nullptr && menu.buttonsEnabled; }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        // For step A this is 0.05 s less 1/60 s: the listeners must still be missing on frame 2
        // and be there on frame 3.
        stepToMenuSecond(step.second - kFrameSeconds);
        EXPECT_FALSE(step.done());
        stepToMenuSecond(step.second);
        EXPECT_TRUE(step.done());
        // Either state passes, a listener that doesn't exist yet or one that exists but is
        // disabled, because step A creates it while consent is still open.
        EXPECT_FALSE(menu.touchListener != nullptr && menu.touchListener->isEnabled())
            << "nothing takes touches before the player has consented";
    }
    // The default is true, so a key that was never written fails here instead of passing as false.
    EXPECT_FALSE(settings().getBool("realStart", true)) << "the title shows once per launch";

    // Emptied just before the press, so the single initFirebase call counted below belongs to the
    // acceptance and not to the loading.
    engine::clearHostCallLog();
    ASSERT_NE(menu.acceptItem, nullptr);
    menu.acceptItem->activate();
    EXPECT_EQ(settings().getString("gdprAccepted"), "true");
    EXPECT_EQ(settings().getString("gdprPopup"), "false");
    EXPECT_EQ(callsOf("initFirebase").size(), 1U);
    EXPECT_TRUE(menu.touchListener->isEnabled());
    EXPECT_TRUE(menu.buttonsEnabled);
    EXPECT_TRUE(menu.interstitialReset);
    // The backdrop and the panel are looked at a little after the press, by which time both
    // pointers must be null again.
    stepSeconds(0.35f);
    EXPECT_EQ(menu.consentBackdrop, nullptr);
    EXPECT_EQ(menu.consentPanel, nullptr);
    EXPECT_TRUE(menu.titleWaiting);
    // The middle of the 480 x 320 screen. The tap only has an effect because the title is still
    // waiting and touches are now enabled.
    tap({240.0f, 160.0f});
    EXPECT_NE(menu.buttonMenu, nullptr) << "the title's tap builds the buttons once consent is given";
}

// Covers the launch without a title: the buttons come from step C instead of a tap, reach their
// resting places after loading, and Play leads to the map.
TEST_F(SecondLayout, WithoutATitleStepCBuildsTheButtonsWhileLoading) {
    launchConsented(false);
    MenuSceneQX2& menu = openSecondLayout();
    stepToMenuSecond(0.25f);
    ASSERT_NE(menu.buttonMenu, nullptr) << "step C builds the buttons";
    EXPECT_EQ(menu.headline, nullptr) << "before step D's headline";
    EXPECT_EQ(menu.tapToStart, nullptr);
    EXPECT_FALSE(menu.titleWaiting);

    // The positions are compared only after loading has ended, when the buttons are at rest.
    stepToMenuSecond(2.5f);
    const float w = menu.visibleWidth;
    const float h = menu.visibleHeight;
    // On a 480 x 320 screen these give Facebook at x 412, Share at x 450, Leaderboards at (240,
    // 120) and Play at (240, 176). The second cross-promotion lies at y 320 - 1294 = -974, far
    // below the visible area.
    const struct {
        const char* item;
        engine::Node* node;
        engine::Vec2 rest;
    } rows[] = {{"Option", menu.optionItem, {32.0f, 32.0f}},
                {"Facebook", menu.facebookItem, {w - 68.0f, 30.0f}},
                {"Share", menu.shareItem, {w - 30.0f, 30.0f}},
                {"Leaderboards", menu.leaderboardItem, {w / 2.0f, h / 2.0f - 40.0f}},
                {"Play", menu.playItem, {w / 2.0f, h / 2.0f + 16.0f}},
                {"second cross-promotion", menu.crossPromoItem, {362.0f, h - 1294.0f}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        ASSERT_NE(row.node, nullptr);
        EXPECT_NEAR(row.node->getPositionX(), row.rest.x, 0.01f);
        EXPECT_NEAR(row.node->getPositionY(), row.rest.y, 0.01f);
    }
    EXPECT_TRUE(menu.buttonMenu->isEnabled());
    EXPECT_TRUE(menu.touchListener->isEnabled());
    EXPECT_EQ(menu.paidItem, nullptr) << "no paid-version button outside the Lite build";

    engine::clearHostCallLog();
    // No frame is stepped between the press and the next two checks, so the shared instance and
    // the touches must be given up within the call itself.
    menu.pushPlay(nullptr);
    EXPECT_EQ(MenuSceneQX2::sharedInstance(), nullptr) << "the layout lets go before its fade";
    EXPECT_FALSE(menu.touchListener->isEnabled());
    // Long enough for the change of scene, after which the map must be the running scene.
    stepSeconds(0.25f);
    EXPECT_NE(dynamic_cast<MapScene*>(running()), nullptr);
}

// Runs the first start with the title shown, once for the full game and once for Lite. The grant
// must wait for the tap, add to the gems already held, and reach storage together with its marker.
TEST_F(SecondLayout, FirstStartGrantsTheStartGemsAndShowsComicOne) {
    const struct {
        bool lite;
        int gems;
    } rows[] = {{false, 100}, {true, 50}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "Lite " << row.lite);
        launchConsented(true);
        settings().setBool("Lite", row.lite);
        // Removing the marker is what turns this into a first start, since the launch helper
        // stores it as 1.
        settings().removeKey("CoinStart");
        // Seven gems held beforehand show that the grant is added: 7 + 100 = 107 in the full game
        // and 7 + 50 = 57 in Lite.
        settings().setInt("tempGems", 7);
        // The boosts start at 9 and must end at 2, which shows that their stock is set and not
        // added to.
        for (const char* key : {"BoostA", "BoostB", "BoostC", "BoostD"}) settings().setInt(key, 9);
        settings().setBool("BoostASelected", true);
        MenuSceneQX2& menu = loadedSecondLayout();
        EXPECT_EQ(settings().getInt("tempGems"), 7) << "nothing before the title's tap";
        tap({240.0f, 160.0f});

        // The comic is found by its node name among the menu's children, then cast, so a node of
        // another type under that name fails as well.
        auto* story = dynamic_cast<StoryLayer*>(menu.getChildByName(StoryLayer::kNodeName));
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(story->getLocalZOrder(), 25);
        EXPECT_EQ(menu.buttonMenu, nullptr) << "the comic comes instead of the buttons";
        EXPECT_FALSE(menu.touchListener->isEnabled());
        EXPECT_FALSE(menu.buttonsEnabled);
        EXPECT_FALSE(menu.titleWaiting);
        EXPECT_EQ(settings().getInt("tempGems"), 7 + row.gems);
        EXPECT_EQ(settings().getInt("CoinStart"), 1);
        for (const char* key : {"BoostA", "BoostB", "BoostC", "BoostD"}) EXPECT_EQ(settings().getInt(key), 2) << key;
        for (const char* key : {"BoostAavailable", "BoostBavailable", "BoostCavailable", "tutorialFinish"})
            EXPECT_TRUE(settings().getBool(key)) << key;
        // It was switched on above, and the default is true, so only a stored false passes.
        EXPECT_FALSE(settings().getBool("BoostASelected", true));
        for (const char* key : {"1tempLevel", "selectedLevel", "mapLevelAnimation"})
            EXPECT_EQ(settings().getInt(key), 1) << key;
        // Zero is also what an absent number could read as, so the default of -1 tells a stored 0
        // from a missing key.
        EXPECT_EQ(settings().getInt("tutorialVar", -1), 0);

        // The gems were flushed with their marker: a kill now keeps them, and grants nothing twice.
        ASSERT_TRUE(relaunch());
        EXPECT_EQ(settings().getInt("tempGems"), 7 + row.gems);
        EXPECT_EQ(settings().getInt("CoinStart"), 1);
        restart();
    }
}

// The marker may be stored as a number or as text. Both must count as granted, so the gems stay at
// 7, no comic appears and the buttons are built as usual.
TEST_F(SecondLayout, StartGemsMarkedInEitherFormAreNotGrantedAgain) {
    for (const bool asText : {false, true}) {
        SCOPED_TRACE(asText ? "text \"1\"" : "int 1");
        launchConsented(false);
        settings().setInt("tempGems", 7);
        // Clears the number that the launch helper stored, so that each pass has the marker in its
        // own form alone.
        settings().removeKey("CoinStart");
        if (asText) {
            settings().setString("CoinStart", "1");
        } else {
            settings().setInt("CoinStart", 1);
        }
        MenuSceneQX2& menu = loadedSecondLayout();
        EXPECT_NE(menu.buttonMenu, nullptr);
        EXPECT_EQ(menu.getChildByName(StoryLayer::kNodeName), nullptr);
        EXPECT_EQ(settings().getInt("tempGems"), 7);
        restart();
    }
}

// Without a title the first start's comic comes in step C; the loading's end must not open the
// menu under it.
TEST_F(SecondLayout, TheEndOfLoadingLeavesTouchesOffUnderTheFirstComic) {
    // With no title there is no tap to wait for, so at 0.25 s the comic is already on the menu
    // while the loading still has steps to run.
    launchConsented(false);
    settings().removeKey("CoinStart");
    MenuSceneQX2& menu = openSecondLayout();
    stepToMenuSecond(0.25f);
    ASSERT_NE(menu.getChildByName(StoryLayer::kNodeName), nullptr);
    stepToMenuSecond(2.5f);
    // The two switches are separate: the end of loading turns the buttons flag on, yet the touch
    // listener has to stay off while the comic covers the menu.
    EXPECT_TRUE(menu.buttonsEnabled);
    EXPECT_FALSE(menu.touchListener->isEnabled());
    ASSERT_NE(menu.secondTitle, nullptr);
    // The second title's tag changes as its frames are switched, so a different tag 0.15 s later
    // proves that the timer is running.
    const int tag = menu.secondTitle->getTag();
    stepSeconds(0.15f);
    EXPECT_NE(menu.secondTitle->getTag(), tag) << "step D still runs the frame timer";
}

// Closing the first comic must lead straight into a level scene, whether the stored edition is 2
// or 3.
TEST_F(SecondLayout, ClosingComicOneStartsLevelOneInEveryEdition) {
    for (const int edition : {2, 3}) {
        SCOPED_TRACE(edition);
        launchConsented(false);
        // Written after the launch helper, which would otherwise put edition 2 back.
        settings().setInt("QX_Version", edition);
        settings().removeKey("CoinStart");
        MenuSceneQX2& menu = loadedSecondLayout();
        auto* story = dynamic_cast<StoryLayer*>(menu.getChildByName(StoryLayer::kNodeName));
        ASSERT_NE(story, nullptr);
        story->pushBack(nullptr);
        stepSeconds(0.25f);
        EXPECT_NE(dynamic_cast<gameEngine*>(running()), nullptr);
        restart();
    }
}

TEST_F(SecondLayout, BackKeyByMenuState) {
    launchConsented(false);
    // From the main screen the app quits at once, as the main menu does.
    expectBackKeyByMenuState([this]() -> auto& { return loadedSecondLayout(); });
}

// Presses the language button with the credits open, so that the pictures of the main screen, the
// options and the credits all exist and can be compared after each press.
TEST_F(SecondLayout, TheLanguageButtonCyclesEveryPictureWithTheCreditsText) {
    launchConsented(false);
    settings().setString("Language", "FRA");
    MenuSceneQX2& menu = loadedSecondLayout();
    menu.pushOption(nullptr);
    // The waits here and after the credits press give each panel time to finish opening before the
    // next press and the state check.
    stepSeconds(1.0f);
    menu.pushAbout(nullptr);
    stepSeconds(1.5f);
    ASSERT_EQ(menu.menuState, MenuSceneQX2::kCreditsOpen);
    ASSERT_NE(menu.creditsText, nullptr);
    EXPECT_EQ(pictureOf(menu.creditsText), "About_French.png");

    // The cycle runs FRA to ENG, ENG to GER and GER to FRA. An empty or unknown code goes to ENG.
    const struct {
        const char* stored;
        const char* next;
        const char* name;
    } rows[] = {{"FRA", "ENG", "English"}, {"ENG", "GER", "German"}, {"GER", "FRA", "French"}, {"", "ENG", "English"},
                {"xx", "ENG", "English"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        // Stored anew before each press, so no row depends on the language the previous press left
        // behind.
        settings().setString("Language", row.stored);
        menu.pushLanguage(nullptr);
        EXPECT_EQ(settings().getString("Language"), row.next);
        // Each label shares this ending: a stored GER leads to FRA, so the credits text must show
        // About_French.png.
        const std::string suffix = std::string("_") + row.name + ".png";
        EXPECT_EQ(pictureOf(menu.creditsText), "About" + suffix);
        EXPECT_EQ(pictureOf(menu.creditsHead), "Head_About" + suffix);
        EXPECT_EQ(pictureOf(menu.playLabel), "Play" + suffix);
        EXPECT_EQ(pictureOf(menu.followUsLabel), "followUs" + suffix);
        EXPECT_EQ(pictureOf(menu.languageLabel), "Button_Language" + suffix);
        EXPECT_EQ(pictureOf(menu.languageHead), "Head_Language" + suffix);
    }
}

// Follows the credits' height through free drift, a held finger, a drag, the wrap and the closing.
TEST_F(SecondLayout, CreditsDriftUnlessHeldAndWrapAround) {
    launchConsented(false);
    MenuSceneQX2& menu = loadedSecondLayout();
    menu.pushOption(nullptr);
    stepSeconds(1.0f);
    menu.pushAbout(nullptr);
    stepSeconds(1.0f);
    ASSERT_NE(menu.creditsContainer, nullptr);
    const float y = menu.creditsContainer->getPositionY();
    stepFrames(10);
    // Ten frames at 0.3 units each make 3.0 units.
    EXPECT_NEAR(menu.creditsContainer->getPositionY(), y + 3.0f, 0.01f) << "0.3 units a frame";

    input().touchDown(0, {240.0f, 100.0f});
    // Read after the finger is down, so that whatever the touch itself did is not counted as
    // drift.
    const float held = menu.creditsContainer->getPositionY();
    stepFrames(10);
    EXPECT_FLOAT_EQ(menu.creditsContainer->getPositionY(), held) << "a finger held still stops the drift";
    // The finger moves from y 100 to y 140, and the credits must follow by exactly those 40 units
    // before another frame runs.
    input().touchMove(0, {240.0f, 140.0f});
    EXPECT_FLOAT_EQ(menu.creditsContainer->getPositionY(), held + 40.0f);
    input().touchUp(0, {240.0f, 140.0f});
    stepFrames(1);
    // The 40 units of the drag plus one frame's drift of 0.3. A larger distance would mean that
    // the drag carried on after the release.
    EXPECT_NEAR(menu.creditsContainer->getPositionY(), held + 40.3f, 0.01f) << "no momentum, the drift goes on";

    // From this low position one frame must take the credits to the other end: with a visible
    // height of 320 that is 320 + 850 = 1170, with no drift added in the same frame.
    menu.creditsContainer->setPositionY(-265.5f);
    stepFrames(1);
    EXPECT_FLOAT_EQ(menu.creditsContainer->getPositionY(), menu.visibleHeight + 850.0f);

    // Back from the credits returns to the options, and from then on the height may no longer
    // change.
    menu.pushBack3(nullptr);
    EXPECT_EQ(menu.menuState, MenuSceneQX2::kOptionsOpen);
    const float closed = menu.creditsContainer->getPositionY();
    stepFrames(10);
    EXPECT_FLOAT_EQ(menu.creditsContainer->getPositionY(), closed) << "closed credits stand still";
}

// The switch changes the volume of the running music instead of stopping it: 0.3 when on, 0 when
// off. The stored setting and the button's picture must follow along.
TEST_F(SecondLayout, TheMusicSwitchSetsTheMenuMusicVolume) {
    launchConsented(false);
    settings().setBool("Music", true);
    MenuSceneQX2& menu = loadedSecondLayout();
    EXPECT_FLOAT_EQ(musicVolume(), 0.3f);
    menu.pushOption(nullptr);
    ASSERT_NE(menu.musicItem, nullptr);
    EXPECT_TRUE(menu.musicOn);
    const struct {
        bool music;
        float volume;
        const char* picture;
    } presses[] = {{false, 0.0f, "Button_MusicOff.png"}, {true, 0.3f, "Button_MusicOn.png"}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.picture);
        menu.buttonsEnabled = false;  // the switches act during a panel's animation too
        menu.pushMusic(nullptr);
        // The default is the opposite of the expected value, so the check fails if the press
        // stored nothing.
        EXPECT_EQ(settings().getBool("Music", !press.music), press.music);
        EXPECT_FLOAT_EQ(musicVolume(), press.volume);
        EXPECT_EQ(pictureOf(menu.musicItem->getNormalImage()), press.picture);
    }

    // Opening the options again builds nothing twice, and they read the switch as stored.
    stepSeconds(1.0f);
    // The menu's address and its number of items are kept, to be compared after the options have
    // been closed and opened once more.
    engine::Menu* options = menu.optionsMenu;
    const std::size_t items = options->getChildren().size();
    menu.pushBack4(nullptr);
    stepSeconds(1.0f);
    EXPECT_EQ(menu.menuState, MenuSceneQX2::kMainAfterOptions);
    menu.pushOption(nullptr);
    EXPECT_EQ(menu.optionsMenu, options);
    EXPECT_EQ(options->getChildren().size(), items);
}

// The music must still exist when it is switched off, at volume 0; the helper would return -1 if
// it had not been started.
TEST_F(SecondLayout, MusicOffAtLoadingStartsTheMenuMusicSilent) {
    launchConsented(false);
    settings().setBool("Music", false);
    loadedSecondLayout();
    EXPECT_FLOAT_EQ(musicVolume(), 0.0f);
}

// Feeds fixed random numbers to one burst of sparkles and compares the places. Held buttons narrow
// the band from below: its lower edge rises from h - 60 to h - 40, while the upper edge stays at h
// - 11.
TEST_F(SecondLayout, SparklesStartInTheirBandAndANarrowScreenGetsThemToo) {
    launchConsented(false);
    MenuSceneQX2& menu = loadedSecondLayout();
    ASSERT_NE(menu.buttonMenu, nullptr);
    const float h = menu.visibleHeight;
    // A first draw of 1 makes two sparkles and a draw of 0 makes one. With a width of 480 an x
    // draw of 439 gives 20 + 439 = 459, and a y draw of 49 gives h - 60 + 49 = h - 11. With a
    // width of 30 the x draw of 5 changes nothing and the sparkle stays at 20.
    const struct {
        const char* state;
        bool disabled;
        float width;  // the visible width the sparkles see
        std::vector<std::uint32_t> draws;  // count, then x and y and turn of each sparkle
        std::vector<engine::Vec2> places;
    } rows[] = {{"buttons live", false, 480.0f, {1, 0, 0, 0, 439, 49, 0}, {{20.0f, h - 60.0f}, {459.0f, h - 11.0f}}},
                {"buttons held", true, 480.0f, {1, 0, 0, 0, 439, 29, 0}, {{20.0f, h - 40.0f}, {459.0f, h - 11.0f}}},
                {"narrower than its insets", false, 30.0f, {0, 5, 7, 0}, {{20.0f, h - 53.0f}}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state);
        // The state of the button menu is what selects the band, so it is set before the burst.
        menu.buttonMenu->setEnabled(!row.disabled);
        menu.visibleWidth = row.width;
        // Sparkles from earlier bursts may still be on the scene, so only those that were not
        // there before the call are counted.
        const std::set<engine::Node*> before = sparkles(menu);
        // The draws are pinned just around the one call, so other users of random numbers cannot
        // eat into the list.
        engine::pinRandom(row.draws);
        menu.HeadAnimation();
        engine::unpinRandom();
        std::vector<engine::Vec2> made;
        for (engine::Node* sparkle : sparkles(menu))
            if (!before.contains(sparkle)) made.push_back(sparkle->getPosition());
        // The numbers must match first; otherwise an extra sparkle would go unnoticed by the
        // search below.
        ASSERT_EQ(made.size(), row.places.size());
        for (const engine::Vec2& place : row.places) {
            // Searched without regard to order, since the set does not keep the order in which the
            // sparkles were made.
            const bool found = std::any_of(made.begin(), made.end(), [&](const engine::Vec2& at) {
                return std::abs(at.x - place.x) < 0.01f && std::abs(at.y - place.y) < 0.01f;
            });
            EXPECT_TRUE(found) << place.x << ", " << place.y;
        }
    }
}


// Each row changes one thing against the plain game: the Lite flag, the Chinese flag or the shape
// of the window. The margin is the distance by which the side buttons move inwards on a wide
// screen.
TEST_F(SecondLayout, EditionFlagsAndAWideScreenShapeTheButtons) {
    const struct {
        const char* situation;
        engine::Size pixels;
        bool lite;
        int chinese;
        float margin;
    } rows[] = {{"plain", {960.0f, 640.0f}, false, 0, 0.0f},
                {"Lite", {960.0f, 640.0f}, true, 0, 0.0f},
                {"Chinese", {960.0f, 640.0f}, false, 1, 0.0f},
                {"exactly twice as wide", {1280.0f, 640.0f}, false, 0, 25.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.situation);
        // Launches directly and repeats the settings by hand, because the launch helper takes no
        // window size.
        launchOn(row.pixels);
        registerQuietHost();
        settings().setInt("QX_Version", 2);
        settings().setString("gdprAccepted", "true");
        settings().setInt("CoinStart", 1);
        settings().setBool("realStart", true);
        settings().setBool("Lite", row.lite);
        settings().setInt("chineseVersion", row.chinese);
        settings().setString("Language", "GER");
        MenuSceneQX2& menu = loadedSecondLayout();
        const float w = menu.visibleWidth;
        ASSERT_NE(menu.bottomBar, nullptr);
        // On a wide screen with a visible height of 320 the bar sits at 15 + 18.5 = 33.5;
        // otherwise it stays at 15.
        EXPECT_FLOAT_EQ(menu.bottomBar->getPositionY(), 15.0f + menu.visibleHeight * (row.margin > 0 ? 18.5f : 0.0f) / 320.0f);
        // The title is shown in these rows, so this tap is what builds the buttons checked below.
        tap({240.0f, 160.0f});
        stepSeconds(1.0f);
        ASSERT_NE(menu.optionItem, nullptr);
        EXPECT_FLOAT_EQ(menu.optionItem->getPositionX(), 32.0f + row.margin);
        EXPECT_FLOAT_EQ(menu.shareItem->getPositionX(), w - 30.0f - row.margin);
        EXPECT_FLOAT_EQ(menu.followUsLabel->getPositionX(), w - 49.0f - row.margin);
        // Hiding and disabling are separate properties, so both are checked: a hidden button must
        // not react either.
        EXPECT_EQ(menu.facebookItem->isVisible(), row.chinese != 1);
        EXPECT_EQ(menu.facebookItem->isEnabled(), row.chinese != 1);
        EXPECT_EQ(pictureOf(menu.playLabel), "Play_German.png");
        if (row.lite) {
            ASSERT_NE(menu.paidItem, nullptr);
            EXPECT_EQ(pictureOf(menu.paidItem->getNormalImage()), "Button_Appstore_German.png");
            EXPECT_NEAR(menu.paidItem->getPositionY(), 35.0f, 0.01f);
        } else {
            EXPECT_EQ(menu.paidItem, nullptr);
        }
        engine::clearHostCallLog();
        menu.pushCrossPromo(nullptr);
        // The number of calls is asserted first, because the next line reads the first entry.
        ASSERT_EQ(callsOf("openMarketURL").size(), 1U);
        EXPECT_EQ(std::get<std::string>(callsOf("openMarketURL")[0].args.at(0)), "at.qor.PatienceRow");
        restart();
    }
}

}  // namespace
}  // namespace menu_testing
