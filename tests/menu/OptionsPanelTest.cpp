/*
 * These tests press the options panel's buttons by calling its handlers, and check positions,
 * shown pictures, settings and sounds. Most of them run the panel against a host built by hand:
 * the fixture creates the main menu's items and lends the panel pointers to its own flags. The
 * last test uses a real main menu instead. Panel presses lock the buttons while things move, so
 * the tests step past an animation before the next press. Which picture is shown is told by its
 * width, as related pictures are made with different ones.
 */
#include "menu/OverlayTest.h"

#include "app/LivePointer.h"
#include "menu/AboutScene.h"
#include "menu/MenuScene.h"
#include "menu/OptionsPanel.h"

#include <engine/Audio.h>
#include <engine/FileUtils.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Scene.h>
#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Each language picture has a width of its own, so the one shown tells the language.
constexpr float kGermanWidth = 50;
constexpr float kEnglishWidth = 51;
constexpr float kFrenchWidth = 52;

// The panel works on the fixture's flags through the pointers in its host, so a test can both set
// them and see what the panel did. A panel that is replaced loses that wiring until buildMenu()
// runs again.
class OptionsPanelTest : public overlay_testing::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // The edition must be stored before buildMenu(), which copies it into the host.
        settings().setInt("QX_Version", 3);
        settings().setBool("Music", true);
        state().dir().write("res/MainMenu.mp3", "music");
        // Makes FileUtils look again, so the music file written just above is found when it is
        // played next.
        engine::FileUtils::shared().purgeCachedEntries();
        // The number play() returns is stored under the key where the music test looks it up to
        // find this sound again.
        settings().setInt("BackgroundVariable", engine::AudioEngine::shared().play("MainMenu.mp3", true));
        for (const char* frame : {"ButtonBackground.png", "Button_Language_Base.png", "Button_SoundOn.png",
                                  "Button_SoundOff.png", "Button_Back.png", "Delete.png"})
            addFrame(frame, 40, 40);
        addFrame("Button_MusicOn.png", 40, 40);
        // Wider than the "on" picture by 4, so a width of 44 means the music shows as off.
        addFrame("Button_MusicOff.png", 44, 40);
        // The five stems belong to the five pictures the language test checks; with three
        // languages each, that makes 15 frames.
        for (const char* stem : {"Button_Language", "Head_About", "followUs", "Single", "Multi"}) {
            addFrame(std::string(stem) + "_German.png", kGermanWidth, 20);
            addFrame(std::string(stem) + "_English.png", kEnglishWidth, 20);
            addFrame(std::string(stem) + "_French.png", kFrenchWidth, 20);
        }
        addFile("cloud_button_on_large.png", 30, 30);
        // A width of 33 means the cloud switch shows as off, 30 that it shows as on.
        addFile("cloud_button_off_large.png", 33, 30);
        addFrame("About_English.png", 100, 400);
        addFrame("About_HeadAll.png", 100, 86);
        buildMenu();
    }

    /// The main menu's own nodes, as its buttons stand before the panel opens.
    void buildMenu() {
        OptionsHost& host = panel.host;
        host.scene = scene();
        // The three flags are passed by address, while the edition and ghoulTown below are copies.
        // A test that changes those settings later has to call buildMenu() again for the panel to
        // know.
        host.buttonsEnabled = &buttonsEnabled;
        host.menuState = &menuState;
        host.soundEnabled = &soundEnabled;
        host.edition = settings().getInt("QX_Version");
        host.ghoulTown = settings().getBool("ghoulTownEnabled");
        host.mainMenu = engine::Menu::create();
        scene()->addChild(host.mainMenu, 1);
        // The list holds the addresses of the host's pointers, so the loop fills in the host
        // itself.
        for (engine::MenuItem** item : {&host.privacyItem, &host.singlePlayerItem, &host.multiItem, &host.optionsItem,
                                        &host.leaderboardItem, &host.socialItem, &host.shareItem}) {
            *item = engine::MenuItem::create();
            (*item)->setContentSize({40, 40});
            host.mainMenu->addChild(*item);
        }
        // The leaderboard item gets no place here; the opening test expects the panel to set it.
        host.privacyItem->setPosition(400, 20);
        host.singlePlayerItem->setPosition(240, 180);
        host.multiItem->setPosition(240, 120);
        host.optionsItem->setPosition(30, 290);
        host.socialItem->setPosition(450, 290);
        host.shareItem->setPosition(410, 290);
        // Created without a picture, so any width they show later was given to them by the panel.
        for (engine::Sprite** picture : {&host.followUsPicture, &host.singleLabel, &host.multiLabel}) {
            *picture = engine::Sprite::create();
            scene()->addChild(*picture);
        }
        // The follow-us picture starts out invisible.
        host.followUsPicture->setOpacity(0);
    }

    /// Presses the menu's options button once the buttons act again.
    void openPanel() {
        // Fails early if an earlier animation still holds the lock, since the press would then be
        // ignored. It ends this helper, not the calling test.
        ASSERT_TRUE(buttonsEnabled);
        panel.pushOption(nullptr);
        // One second outlasts the lock, which ends between 0.75 and 0.85 seconds after the press.
        stepSeconds(1.0f);
    }

    static float widthOf(const engine::Node* node) { return node->getContentSize().width; }
    // Measures the picture in the item's normal state, which changes when a switch is flipped.
    static float shownWidth(engine::MenuItemSprite* item) { return item->getNormalImage()->getContentSize().width; }

    OptionsPanel panel;
    bool buttonsEnabled = true;
    std::int32_t menuState = 0;
    bool soundEnabled = false;
};

// Opening moves the panel in from the right and the main buttons out to the left, both by 480
// units. The single-player item goes from 240 to -240, and the sound item ends at 180, 60 left of
// the middle.
TEST_F(OptionsPanelTest, OpeningBuildsThePanelOnceAndSlidesItIn) {
    openPanel();
    ASSERT_NE(panel.optionsMenu, nullptr);
    EXPECT_EQ(menuState, OptionsPanel::kPanelOpen);
    EXPECT_EQ(panel.optionsMenu->getParent(), scene());
    EXPECT_NEAR(panel.soundItem->getPositionX(), 240 - 60, 0.01f);
    EXPECT_NEAR(panel.creditsItem->getPositionY(), 160 - 71, 0.01f);
    // The back button waits below the screen at -88 and rises by 120 to 32; the privacy item rises
    // by the same amount.
    EXPECT_NEAR(panel.backItem->getPositionY(), -88 + 120, 0.01f);
    EXPECT_NEAR(panel.host.singlePlayerItem->getPositionX(), 240 - 480, 0.01f);
    EXPECT_NEAR(panel.host.privacyItem->getPositionY(), 20 + 120, 0.01f);
    EXPECT_NEAR(panel.host.leaderboardItem->getPositionX(), 240 + 60, 0.01f) << "beside the language button";
    EXPECT_FALSE(panel.host.optionsItem->isEnabled());
    EXPECT_FALSE(panel.cloudItem->isVisible());
    EXPECT_FALSE(panel.cloudItem->isEnabled());
    EXPECT_EQ(timesPlayed("GearButton"), 1);

    // Kept to show that a second opening uses the same menu again instead of building another.
    const engine::Menu* built = panel.optionsMenu;
    panel.pushBack4(nullptr);
    EXPECT_EQ(menuState, OptionsPanel::kMainAfterPanel);
    stepSeconds(1.0f);
    // Closed, the sound item stands at 660, which is 480 to the right of its open place.
    EXPECT_NEAR(panel.soundItem->getPositionX(), 720 - 60, 0.01f) << "back off the screen";
    EXPECT_NEAR(panel.host.singlePlayerItem->getPositionX(), 240, 0.01f);
    EXPECT_TRUE(panel.host.optionsItem->isEnabled());
    // Changed while the panel is closed, so the new picture can only come from the next opening.
    settings().setBool("Music", false);
    openPanel();
    EXPECT_EQ(panel.optionsMenu, built);
    int menus = 0;
    // Counts how often the kept menu is among the scene's children; adding it again on reopening
    // would give more than one.
    for (const engine::Node* child : scene()->getChildren()) menus += child == built ? 1 : 0;
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(shownWidth(panel.musicItem), 44) << "the music pictures follow \"Music\" at every opening";
}

TEST_F(OptionsPanelTest, PressesDuringTheAnimationsAreIgnored) {
    // With the flag down, a press must build nothing and leave the menu state alone.
    buttonsEnabled = false;
    panel.pushOption(nullptr);
    EXPECT_EQ(panel.optionsMenu, nullptr);
    EXPECT_EQ(menuState, 0);

    buttonsEnabled = true;
    panel.pushOption(nullptr);
    // The press itself takes the lock through the host's pointer, which is why the back button
    // right after it does nothing.
    EXPECT_FALSE(buttonsEnabled);
    panel.pushBack4(nullptr);
    EXPECT_EQ(menuState, OptionsPanel::kPanelOpen) << "the back button waits for the panel";
    // The lock must still hold after 0.75 seconds and be released by 0.85.
    stepSeconds(0.75f);
    EXPECT_FALSE(buttonsEnabled);
    stepSeconds(0.1f);
    EXPECT_TRUE(buttonsEnabled);
}

// The order is English, German, French and back to English. An empty setting or an unknown one
// such as "SPA" leads to English.
TEST_F(OptionsPanelTest, TheLanguageCyclesWithItsFlagSoundAndSwapsThePictures) {
    const struct {
        const char* before;
        const char* after;
        const char* sound;
        float width;
    } rows[] = {{"ENG", "GER", "FlagButtonDeutsch", kGermanWidth},
                {"GER", "FRA", "FlagButtonFrancais", kFrenchWidth},
                {"FRA", "ENG", "FlagButtonEnglish", kEnglishWidth},
                {"", "ENG", "FlagButtonEnglish", kEnglishWidth},
                {"SPA", "ENG", "FlagButtonEnglish", kEnglishWidth}};
    openPanel();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.before);
        // Every row writes its own starting language, so no row depends on the one before.
        settings().setString("Language", row.before);
        // Drops the sounds of opening the panel and of earlier rows, so the list below must hold
        // exactly the one from this press.
        forgetEffects();
        panel.pushLanguage(nullptr);
        EXPECT_EQ(settings().getString("Language"), row.after);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{row.sound});
        // The casts give the list one element type, without which the loop could not deduce it.
        for (const engine::Node* picture : {static_cast<const engine::Node*>(panel.languageLabel),
                                            static_cast<const engine::Node*>(panel.creditsHeading),
                                            static_cast<const engine::Node*>(panel.host.followUsPicture),
                                            static_cast<const engine::Node*>(panel.host.singleLabel),
                                            static_cast<const engine::Node*>(panel.host.multiLabel)})
            EXPECT_EQ(widthOf(picture), row.width);
    }
}

// The key holds text, and empty text shows as on. The first press therefore writes "true" without
// changing the picture, and the second one turns it to "false" and shows the wider picture.
TEST_F(OptionsPanelTest, TheCloudSwitchShowsOnForAnEmptyKeyAndTogglesTheKey) {
    openPanel();
    EXPECT_EQ(shownWidth(panel.cloudItem), 30) << "no \"iCloud\" yet counts as on";
    panel.pushiCloud(nullptr);
    EXPECT_EQ(settings().getString("iCloud"), "true");
    EXPECT_EQ(shownWidth(panel.cloudItem), 30);
    panel.pushiCloud(nullptr);
    EXPECT_EQ(settings().getString("iCloud"), "false");
    EXPECT_EQ(shownWidth(panel.cloudItem), 33);
}

// Switching off sets the volume to 0 but keeps the sound, so the same number still finds it and
// switching on brings the volume back to 1.
TEST_F(OptionsPanelTest, TheMusicSwitchSilencesAndRestoresTheMenuMusic) {
    openPanel();
    const int music = settings().getInt("BackgroundVariable");
    ASSERT_NE(engine::AudioEngine::shared().sound(music), nullptr);
    panel.pushMusic(nullptr);
    // The default is the opposite of what is expected, here and after the second press, so a key
    // that was never written fails the check.
    EXPECT_FALSE(settings().getBool("Music", true));
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().sound(music)->volume, 0.0f);
    EXPECT_EQ(shownWidth(panel.musicItem), 44);
    panel.pushMusic(nullptr);
    EXPECT_TRUE(settings().getBool("Music", false));
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().sound(music)->volume, 1.0f);
    EXPECT_EQ(shownWidth(panel.musicItem), 40);
}

// Adds a snapshot of positions by name, so a place before the credits can be compared with the
// same item's place afterwards.
class OptionsCredits : public OptionsPanelTest {
protected:
    /// Where the panel's items and the main buttons stand.
    std::map<std::string, engine::Vec2> places() const {
        const OptionsHost& host = panel.host;
        return {{"sound", panel.soundItem->getPosition()},       {"music", panel.musicItem->getPosition()},
                {"language", panel.languageItem->getPosition()}, {"credits", panel.creditsItem->getPosition()},
                {"back", panel.backItem->getPosition()},         {"cloud", panel.cloudItem->getPosition()},
                {"leaderboard", host.leaderboardItem->getPosition()}, {"social", host.socialItem->getPosition()},
                {"share", host.shareItem->getPosition()},        {"privacy", host.privacyItem->getPosition()}};
    }
};

TEST_F(OptionsCredits, TheCreditsComeAndGoAndEveryButtonReturnsToItsPlace) {
    for (bool ghoul : {false, true}) {
        SCOPED_TRACE(ghoul ? "ghoulTown" : "plain");
        // Must come before buildMenu(), which copies the setting into the host.
        settings().setBool("ghoulTownEnabled", ghoul);
        useScreen(568, 320);  // the leaderboard's 480-unit trip is not the screen's width
        // The panel of the round before points at nodes that were removed from the scene, so a new
        // one starts here and buildMenu() wires it up again.
        panel = OptionsPanel{};
        buildMenu();
        openPanel();
        // Taken with the panel open and at rest, which is the state that closing the credits has
        // to restore.
        const auto before = places();

        panel.pushAbout(nullptr);
        EXPECT_EQ(menuState, OptionsPanel::kCreditsOpen);
        AboutScene* about = LivePointer<AboutScene>::get();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->getParent(), scene());
        // The main buttons are disabled as a whole while the credits are open, and come back once
        // they are gone.
        EXPECT_FALSE(panel.host.mainMenu->isEnabled());
        stepSeconds(1.2f);
        EXPECT_GT(panel.soundItem->getPositionX(), 568) << "the panel made way";
        ASSERT_NE(panel.creditsBackItem, nullptr);
        EXPECT_NEAR(panel.creditsBackItem->getPositionY(), ghoul ? 28 : 32, 0.01f);

        // Holds the credits alive past their removal from the scene, so their parent can still be
        // asked for afterwards.
        const engine::RefPtr<AboutScene> closing(about);
        panel.pushBack3(nullptr);
        EXPECT_EQ(menuState, OptionsPanel::kPanelOpen);
        // The credits stop being active at once, although they stay in the scene for the closing
        // animation.
        EXPECT_FALSE(closing->active);
        stepSeconds(0.85f);
        // Still in the scene 0.85 seconds after the press and gone by 0.95.
        EXPECT_EQ(closing->getParent(), scene()) << "the closing animation still runs";
        stepSeconds(0.1f);
        EXPECT_EQ(closing->getParent(), nullptr);
        // This test still holds the object, so the live pointer is cleared by the removal and not
        // by the object's end.
        EXPECT_EQ(LivePointer<AboutScene>::get(), nullptr);
        // Gives the panel and the main buttons time to slide back before their places are
        // compared.
        stepSeconds(2.0f);
        for (const auto& [name, place] : places()) {
            SCOPED_TRACE(name);
            EXPECT_NEAR(place.x, before.at(name).x, 0.01f);
            EXPECT_NEAR(place.y, before.at(name).y, 0.01f);
        }
        EXPECT_TRUE(panel.host.mainMenu->isEnabled());
        // Leaves an empty scene for the next round's buttons.
        scene()->removeAllChildren();
    }
}

// Checks the wiring in the real menu: its handlers must reach its own panel, and the panel must
// change the menu's state and add its nodes to the menu.
TEST_F(OptionsCredits, TheMainMenuForwardsToItsPanel) {
    auto* menu = static_cast<MenuScene*>(MenuScene::scene());
    run(menu);
    // Set by hand because this test does not wait for the menu to finish loading.
    menu->buttonsEnabled = true;
    menu->pushOption(nullptr);
    ASSERT_NE(menu->options.optionsMenu, nullptr);
    EXPECT_EQ(menu->options.optionsMenu->getParent(), menu);
    EXPECT_EQ(menu->menuState, OptionsPanel::kPanelOpen);
    stepSeconds(1.0f);
    menu->pushAbout(nullptr);
    EXPECT_EQ(menu->menuState, OptionsPanel::kCreditsOpen);
    ASSERT_NE(LivePointer<AboutScene>::get(), nullptr);
    // Called directly, this removes the credits at once, with no closing animation to wait for.
    menu->removenewAboutScene();
    EXPECT_EQ(LivePointer<AboutScene>::get(), nullptr);
}

}  // namespace
