/*
 * Runs an options panel and its credits view on top of a menu scene, and offers the language,
 * cloud, music and animation helpers it is built from. The panel works on the scene through the
 * pointers in host, which may be null. pushOption builds the buttons off screen on first use and
 * slides them in, and pushBack4 slides them out. pushAbout sends them away again to show the
 * credits, and pushBack3 reverses that. The moves are relative, so each opening must be paired
 * with its closing; the shared buttonsEnabled flag is held false while they run to keep that
 * order.
 */
#include "menu/OptionsPanel.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Ref.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include "app/GameApplication.h"
#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "menu/AboutScene.h"

#include <initializer_list>
#include <utility>

namespace menuOptions {

namespace {

// The scales a breathing button swings between, two percent either side of its full size.
constexpr float kBreatheHigh = 1.02f;
constexpr float kBreatheLow = 0.98f;
constexpr float kSlideEaseRate = 1.5f;
// Also bounds how long the follow-us picture stays in sight after its loop is stopped.
constexpr float kFadeAwaySeconds = 0.7f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

}  // namespace

// The ring is ENG, GER, FRA and back to ENG. Any other stored value, an unset one included, falls
// through to ENG, so a tap leads back to a known key. The sound belongs to the language being
// switched to.
LanguageStep nextLanguage(std::string_view current) {
    if (current == "ENG") return {"FlagButtonDeutsch", "GER"};
    if (current == "GER") return {"FlagButtonFrancais", "FRA"};
    return {"FlagButtonEnglish", "ENG"};
}

// Changes only the stored key. Pictures already on screen keep their old language until the caller
// swaps them.
void cycleLanguage() {
    const LanguageStep step = nextLanguage(settings().getString("Language"));
    gameSupport::playEffect(step.sound);
    settings().setString("Language", step.key);
}

// Joins stem, underscore and the current language name: the stem "Single" gives "Single_" plus
// that name plus ".png".
std::string languagePicture(std::string_view stem) {
    return std::string(stem) + "_" + gameSupport::languageName() + ".png";
}

// Anything but the exact text "false" shows as on, so a setting that was never written does too.
bool cloudShownOn() { return settings().getString("iCloud") != "false"; }

// Returns the new state. Only the exact text "true" switches to off; any other value is written as
// "true".
bool toggleCloud() {
    const bool on = settings().getString("iCloud") != "true";
    settings().setString("iCloud", on ? "true" : "false");
    return on;
}

// Takes the state before the tap and returns the one after it. Turning off sets the track's volume
// to 0 instead of stopping it, so the id kept under "BackgroundVariable" is still the one to turn
// up again.
bool toggleMusic(bool musicOn, float onVolume) {
    const int music = settings().getInt("BackgroundVariable");
    engine::AudioEngine::shared().setVolume(music, musicOn ? 0.0f : onVolume);
    settings().setBool("Music", !musicOn);
    return !musicOn;
}

void breatheButton(engine::Node* node) {
    gameSupport::runOn(node, gameSupport::breathe(kBreatheHigh, kBreatheLow, kBreatheLow, kBreatheHigh));
}

// Clears the flag and lets a timer on the scene set it again. The timer writes through the raw
// pointer, so the flag must live as long as the scene's actions; a field of the scene itself does.
void lockButtons(engine::Node* scene, bool* buttonsEnabled, float seconds) {
    if (buttonsEnabled == nullptr) return;
    *buttonsEnabled = false;
    // Without a scene there is no timer, and the flag stays false until someone else sets it.
    if (scene == nullptr) return;
    scene->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                              engine::CallFunc::create([buttonsEnabled] { *buttonsEnabled = true; })));
}

engine::FiniteTimeAction* after(float delay, engine::FiniteTimeAction* action) {
    return engine::Sequence::create(engine::DelayTime::create(delay), action);
}

// The move is relative to where the node stands when the delay ends, so a slide is undone by one
// of the opposite sign.
engine::FiniteTimeAction* slide(float delay, float seconds, float byX, float byY, bool ease) {
    engine::ActionInterval* move = engine::MoveBy::create(seconds, {byX, byY});
    return after(delay, ease ? static_cast<engine::FiniteTimeAction*>(engine::EaseInOut::create(move, kSlideEaseRate))
                             : move);
}

void fadeAwayUnlessHidden(engine::Node* node) {
    if (node == nullptr) return;
    // Ends followUsLoop first; otherwise its next fade-in would bring the node back.
    node->stopAllActions();
    // A node that is already fully transparent gets no fade.
    if (node->getOpacity() != 0) node->runAction(engine::FadeTo::create(kFadeAwaySeconds, 0));
}

// One round takes 17.5 s: 10 s of waiting, 1.5 s fading in, 4.5 s shown and 1.5 s fading out. It
// never ends by itself; fadeAwayUnlessHidden stops it.
engine::Action* followUsLoop() {
    return engine::RepeatForever::create(engine::Sequence::create(engine::DelayTime::create(10.0f),
                                                                  engine::FadeIn::create(1.5f),
                                                                  engine::DelayTime::create(4.5f),
                                                                  engine::FadeOut::create(1.5f)));
}

// Runs two endless loops side by side, each 3.6 s long. Both steps of a loop cancel out, so the
// node does not drift. A second call on the same node would add two more loops.
void rock(engine::Node* node) {
    if (node == nullptr) return;
    const engine::Director& director = engine::Director::getInstance();
    // Scales with the screen: 3 units at a height of 320, 6 at 640.
    const float rise = (director.getVisibleSize().height + director.getVisibleOrigin().y) * 3.0f / 320.0f;
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateBy::create(1.8f, -10.0f), engine::RotateBy::create(1.8f, 10.0f))));
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(1.8f, {0, rise}), engine::MoveBy::create(1.8f, {0, -rise}))));
}

}  // namespace menuOptions

namespace {

constexpr float kGridWidth = 480.0f;
constexpr float kGridHeight = 320.0f;
constexpr float kMusicVolume = 1.0f;

constexpr float kSlideSeconds = 0.45f;
constexpr float kDropSeconds = 0.6f;
/// The social, share and back items move by this many design units, not scaled.
constexpr float kDrop = 120.0f;
/// The leaderboard's sideways trip while the credits show, the same out and back.
constexpr float kLeaderboardTrip = 480.0f;

// Seconds that taps on the gated buttons are ignored after a change of panel.
constexpr float kLockAfterOpening = 0.8f;
constexpr float kLockAfterPanelClosed = 0.9f;
constexpr float kLockAfterCreditsClosed = 1.0f;
constexpr float kLockAfterBackOne = 0.85f;
// Shorter than the 1 s lock set by pushBack3, so the old credits layer is removed before the
// buttons open for another pushAbout.
constexpr float kRemoveCreditsAfter = 0.9f;

// The credits lie over the panel, and their back button lies over the credits so that it stays in
// view.
constexpr int kZPanel = 2;
constexpr int kZCredits = 4;
constexpr int kZCreditsBack = 5;

// The privacy item's scale while the options panel is not showing; with the panel open it grows to
// 1.
constexpr float kPrivacyRest = 0.65f;

// Far edges of the visible area, origin included, with a 480 x 320 grid stretched over them: with
// w at 960, sx(240) is 480.
struct Screen {
    float w;
    float h;
    [[nodiscard]] float sx(float a) const { return w * a / kGridWidth; }
    [[nodiscard]] float sy(float b) const { return h * b / kGridHeight; }
};

Screen screen() {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    return {visible.width + origin.x, visible.height + origin.y};
}

/// A move by `by` in `seconds` after `delay`, eased in and out when `ease`.
engine::FiniteTimeAction* slide(float delay, float seconds, engine::Vec2 by, bool ease = true) {
    return menuOptions::slide(delay, seconds, by.x, by.y, ease);
}

using menuOptions::after;
using menuOptions::fadeAwayUnlessHidden;


// Accepts null, since the host need not have the item.
void setEnabled(engine::MenuItem* item, bool enabled) {
    if (item != nullptr) item->setEnabled(enabled);
}

using Live = LivePointer<AboutScene>;

}  // namespace

// The host's margin is read at each call, so a later change counts; without one it is 0.
float OptionsPanel::margin() const { return host.marginX != nullptr ? *host.marginX : 0.0f; }

// A host without the flag counts as locked, so the gated pushes then do nothing. pushMusic,
// pushLanguage and pushiCloud do not ask, as they move no buttons.
bool OptionsPanel::buttonsEnabled() const { return host.buttonsEnabled != nullptr && *host.buttonsEnabled; }

void OptionsPanel::setMenuState(std::int32_t state) {
    if (host.menuState != nullptr) *host.menuState = state;
}

void OptionsPanel::lock(float seconds) { menuOptions::lockButtons(host.scene, host.buttonsEnabled, seconds); }

// Called once, by the first pushOption. The button callbacks capture this, so the panel must stay
// at its address and outlive the menu.
void OptionsPanel::build() {
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    creditsItem = gameSupport::imageItem("ButtonBackground.png", [this](engine::Ref* sender) { pushAbout(sender); });
    languageItem =
        gameSupport::imageItem("Button_Language_Base.png", [this](engine::Ref* sender) { pushLanguage(sender); });

    const bool sound = settings.getBool("Sound");
    // The stored setting leads; the copies held by the host and the application are brought into
    // line with it here.
    if (host.soundEnabled != nullptr) *host.soundEnabled = sound;
    if (GameApplication* app = GameApplication::sharedInstance()) app->soundOn = sound ? 1 : 0;
    musicOn = settings.getBool("Music");
    const char* cloudPicture = menuOptions::cloudShownOn() ? "cloud_button_on_large.png" : "cloud_button_off_large.png";

    languageLabel = gameSupport::pictureSprite(menuOptions::languagePicture("Button_Language"));
    creditsHeading = gameSupport::pictureSprite(menuOptions::languagePicture("Head_About"));
    // The captions become children of their buttons, so they slide and breathe with them. Half the
    // button's size is its centre in the child's coordinates.
    for (auto [label, item] : {std::pair{languageLabel, languageItem}, std::pair{creditsHeading, creditsItem}}) {
        if (label == nullptr || item == nullptr) continue;
        const engine::Size size = item->getContentSize();
        label->setPosition(size.width / 2, size.height / 2);
        item->addChild(label, 0);
    }

    // Made as a MenuItemImage because pushiCloud later swaps its pictures by file name.
    cloudItem = engine::MenuItemImage::create(cloudPicture, cloudPicture,
                                              [this](engine::Ref* sender) { pushiCloud(sender); });
    soundItem = gameSupport::imageItem(sound ? "Button_SoundOn.png" : "Button_SoundOff.png",
                                       [this](engine::Ref* sender) {
                                           // The sound switch belongs to the host; the panel
                                           // builds the button and passes the tap on if a handler
                                           // is set.
                                           if (host.pushSound) host.pushSound(sender);
                                       });
    musicItem = gameSupport::imageItem(musicOn ? "Button_MusicOn.png" : "Button_MusicOff.png",
                                       [this](engine::Ref* sender) { pushMusic(sender); });
    backItem = gameSupport::imageItem("Button_Back.png", [this](engine::Ref* sender) { pushBack4(sender); });

    optionsMenu = engine::Menu::create();
    for (engine::MenuItemSprite* item : {soundItem, musicItem, creditsItem, languageItem, backItem, cloudItem})
        if (item != nullptr) optionsMenu->addChild(item);
    optionsMenu->setPosition(0, 0);
    // Needs the items and the centred captions to exist, as it also shifts the credits caption
    // from its centre.
    placeAtStart();
    for (engine::MenuItemSprite* item : {cloudItem, soundItem, musicItem, backItem, languageItem, creditsItem})
        menuOptions::breatheButton(item);
    // Must follow placeAtStart, which sets fixed positions and would wipe out this lift. The back
    // button keeps its height, while the host's leaderboard item is raised too.
    if (settings.getBool("Lite")) {
        const float up = screen().sy(14);
        for (engine::Node* node : std::initializer_list<engine::Node*>{soundItem, musicItem, languageItem, cloudItem,
                                                                        creditsItem, host.leaderboardItem})
            if (node != nullptr) node->setPositionY(node->getPositionY() + up);
    }
    if (host.scene != nullptr) host.scene->addChild(optionsMenu, kZPanel);
}

// Puts the panel's buttons where the first slide expects them. Most stand around 1.5 screen
// widths, so moving left by one width leaves them around the middle: with w at 480, the plain
// sound button starts at 660 and ends at 180, and music goes from 780 to 300. The back button
// waits below the edge, at -88, and rises by 120 to 32.
void OptionsPanel::placeAtStart() {
    const Screen s = screen();
    const float right = 1.5f * s.w;
    const float middle = s.h / 2;
    const bool ghoul = host.ghoulTown;
    const auto place = [](engine::Node* node, engine::Vec2 at) {
        if (node != nullptr) node->setPosition(at);
    };
    // The leaderboard stands beside the language button's plain place in either look.
    const float languageY = middle - 18;
    place(soundItem, ghoul ? engine::Vec2{right - 98, middle - 8} : engine::Vec2{right - 60, middle + 35});
    place(musicItem, ghoul ? engine::Vec2{right, middle - 8} : engine::Vec2{right + 60, middle + 35});
    place(languageItem, ghoul ? engine::Vec2{right - 71, middle - 77} : engine::Vec2{right - 60, languageY});
    // The plain look has no place for the cloud button, so it is parked far outside the screen.
    place(cloudItem, ghoul ? engine::Vec2{right + 98, middle - 8} : engine::Vec2{9999, 9999});
    place(creditsItem, ghoul ? engine::Vec2{right + 71, middle - 77} : engine::Vec2{right, middle - 71});
    place(backItem, ghoul ? engine::Vec2{margin() + 30, -90} : engine::Vec2{margin() + 32, -88});
    place(host.leaderboardItem, ghoul ? engine::Vec2{right + 94, languageY + 11} : engine::Vec2{right + 60, languageY});
    // Hidden and disabled in both looks, yet it still takes part in the slides.
    if (cloudItem != nullptr) {
        cloudItem->setVisible(false);
        cloudItem->setEnabled(false);
    }
    // A shift from the centre set in build, so it must run only once per caption.
    if (ghoul && creditsHeading != nullptr) creditsHeading->setPositionY(creditsHeading->getPositionY() + s.sy(4));
}

void OptionsPanel::showMusicPictures() {
    gameSupport::setItemPicture(musicItem, musicOn ? "Button_MusicOn.png" : "Button_MusicOff.png");
}

void OptionsPanel::pushOption(engine::Ref* sender) {
    (void)sender;
    if (!buttonsEnabled()) return;
    gameSupport::playEffect("GearButton");
    setMenuState(kPanelOpen);
    // Later openings reuse the buttons, which pushBack4 has moved back to their starting places.
    if (optionsMenu == nullptr) build();
    // Read again at each opening, because the setting may have been changed outside the panel
    // since the last one.
    musicOn = engine::SettingsStore::shared().getBool("Music");
    showMusicPictures();
    gameSupport::playEffect("Button");

    const Screen s = screen();
    // In these looks the leaderboard item travels sideways with the panel's buttons; otherwise it
    // moves vertically with the social and share items.
    const bool sideways = host.ghoulTown || host.edition == 3;
    // This pulse and the rise below run at the same time on one node; one changes scale, the other
    // position.
    gameSupport::runOn(host.privacyItem, after(0.05f, engine::Sequence::create(engine::ScaleTo::create(0.7f, 1.1f),
                                                                              engine::ScaleTo::create(0.4f, 1.0f))));
    gameSupport::runOn(host.privacyItem, slide(0.05f, kDropSeconds, {0, s.sy(120)}));
    gameSupport::runOn(host.singlePlayerItem, slide(0.0f, kSlideSeconds, {-s.w, 0}));
    gameSupport::runOn(host.multiItem, slide(0.05f, kSlideSeconds, {-s.w, 0}));
    if (host.optionsItem != nullptr) {
        host.optionsItem->runAction(
            engine::Spawn::create(engine::FadeOut::create(0.5f), engine::RotateBy::create(0.5f, 360.0f)));
        // The faded button stays in its place, so it must be disabled or it could still be tapped
        // unseen.
        host.optionsItem->setEnabled(false);
    }
    gameSupport::runOn(host.leaderboardItem, sideways ? slide(0.1f, kSlideSeconds, {-s.w, 0})
                                                      : slide(0.0f, kDropSeconds, {0, kDrop}));
    gameSupport::runOn(host.socialItem, slide(0.0f, kDropSeconds, {0, kDrop}));
    gameSupport::runOn(host.shareItem, slide(0.0f, kDropSeconds, {0, kDrop}));
    gameSupport::runOn(host.followUsPicture, menuOptions::followUsLoop());
    gameSupport::runOn(soundItem, slide(0.1f, kSlideSeconds, {-s.w, 0}));
    gameSupport::runOn(musicItem, slide(0.1f, kSlideSeconds, {-s.w, 0}));
    gameSupport::runOn(languageItem, slide(0.15f, kSlideSeconds, {-s.w, 0}));
    gameSupport::runOn(creditsItem, slide(host.ghoulTown ? 0.15f : 0.2f, kSlideSeconds, {-s.w, 0}));
    gameSupport::runOn(backItem, slide(0.15f, kDropSeconds, {0, kDrop}));
    gameSupport::runOn(cloudItem, slide(host.ghoulTown ? 0.1f : 0.15f, kSlideSeconds, {-s.w, 0}));
    // The slowest slide, the back button's, ends after 0.15 + 0.6 = 0.75 s, inside the 0.8 s lock.
    // A push in mid-slide would start a second relative move too early.
    lock(kLockAfterOpening);
}

// Mirrors pushOption: the same distances with opposite signs, so each node ends where it stood
// before the opening.
void OptionsPanel::pushBack4(engine::Ref* sender) {
    (void)sender;
    if (!buttonsEnabled()) return;
    gameSupport::playEffect("BackButtonClick");
    setMenuState(kMainAfterPanel);
    if (host.optionsItem != nullptr) {
        host.optionsItem->setEnabled(true);
        // Starts small so that the button can pop up to 1.1 and settle at 1 while it fades back
        // in.
        host.optionsItem->setScale(0.3f);
    }
    const Screen s = screen();
    const bool sideways = host.ghoulTown || host.edition == 3;
    gameSupport::runOn(host.privacyItem, after(0.05f, engine::ScaleTo::create(0.7f, kPrivacyRest)));
    gameSupport::runOn(host.privacyItem, slide(0.05f, kSlideSeconds, {0, s.sy(-120)}));
    gameSupport::runOn(host.singlePlayerItem, slide(0.2f, kSlideSeconds, {s.w, 0}));
    gameSupport::runOn(host.multiItem, slide(0.15f, kSlideSeconds, {s.w, 0}));
    gameSupport::runOn(host.optionsItem, after(0.25f, engine::Sequence::create(engine::ScaleTo::create(0.4f, 1.1f),
                                                                              engine::ScaleTo::create(0.15f, 1.0f))));
    gameSupport::runOn(host.optionsItem, after(0.25f, engine::FadeIn::create(0.5f)));
    gameSupport::runOn(host.leaderboardItem, sideways ? slide(0.05f, kSlideSeconds, {s.w, 0})
                                                      : slide(0.2f, kDropSeconds, {0, -kDrop}));
    gameSupport::runOn(host.socialItem, slide(0.25f, kDropSeconds, {0, -kDrop}));
    gameSupport::runOn(host.shareItem, slide(0.3f, kDropSeconds, {0, -kDrop}));
    fadeAwayUnlessHidden(host.followUsPicture);
    gameSupport::runOn(soundItem, slide(0.0f, kSlideSeconds, {s.w, 0}));
    gameSupport::runOn(musicItem, slide(0.0f, kSlideSeconds, {s.w, 0}));
    gameSupport::runOn(languageItem, slide(0.05f, kSlideSeconds, {s.w, 0}));
    gameSupport::runOn(creditsItem, slide(0.1f, kSlideSeconds, {s.w, 0}));
    gameSupport::runOn(cloudItem, slide(0.05f, kSlideSeconds, {s.w, 0}));
    gameSupport::runOn(backItem, slide(0.05f, kDropSeconds, {0, -kDrop}));
    if (host.mainMenu != nullptr) host.mainMenu->setEnabled(true);
    // The share item arrives last, after 0.3 + 0.6 = 0.9 s, just as the lock ends.
    lock(kLockAfterPanelClosed);
}

void OptionsPanel::pushMusic(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    // Passes the state before the tap and keeps the one that comes back, which the pictures below
    // then show.
    musicOn = menuOptions::toggleMusic(musicOn, kMusicVolume);
    showMusicPictures();
}

void OptionsPanel::pushLanguage(engine::Ref* sender) {
    (void)sender;
    // Has to come first, since the picture names below are made from the current language.
    menuOptions::cycleLanguage();
    if (host.followUsPicture != nullptr)
        gameSupport::showPicture(host.followUsPicture, menuOptions::languagePicture("followUs"));
    if (host.singleLabel != nullptr) {
        gameSupport::showPicture(host.singleLabel, menuOptions::languagePicture("Single"));
        gameSupport::showPicture(host.multiLabel, menuOptions::languagePicture("Multi"));
    }
    if (languageLabel != nullptr) {
        gameSupport::showPicture(languageLabel, menuOptions::languagePicture("Button_Language"));
        gameSupport::showPicture(creditsHeading, menuOptions::languagePicture("Head_About"));
    }
}

void OptionsPanel::pushiCloud(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    const bool on = menuOptions::toggleCloud();
    // The stored pointer has the base type, and only MenuItemImage takes file names. The cast
    // gives null for a missing button, and the setting is still switched.
    if (auto* cloud = dynamic_cast<engine::MenuItemImage*>(cloudItem)) {
        const char* picture = on ? "cloud_button_on_large.png" : "cloud_button_off_large.png";
        cloud->setNormalImageFile(picture);
        cloud->setSelectedImageFile(picture);
    }
    // Only switching on opens the saved games.
    if (on) objcppwrapper::ObjCppInterface::openSavedGames();
}

void OptionsPanel::pushAbout(engine::Ref* sender) {
    (void)sender;
    if (!buttonsEnabled()) return;
    gameSupport::playEffect("Button");
    setMenuState(kCreditsOpen);
    // Keeps the main buttons from taking taps while the credits lie over them; pushBack3 enables
    // them again.
    if (host.mainMenu != nullptr) host.mainMenu->setEnabled(false);
    setEnabled(host.privacyItem, false);

    const Screen s = screen();
    const bool sideways = host.ghoulTown || host.edition == 3;
    // These slides run without easing. They take the panel's buttons back off screen by the
    // distance pushBack3 later reverses.
    gameSupport::runOn(cloudItem, slide(0.05f, kSlideSeconds, {s.w, 0}, false));
    gameSupport::runOn(soundItem, slide(0.0f, kSlideSeconds, {s.w, 0}, false));
    gameSupport::runOn(musicItem, slide(0.0f, kSlideSeconds, {s.w, 0}, false));
    gameSupport::runOn(languageItem, slide(0.05f, kSlideSeconds, {s.w, 0}, false));
    gameSupport::runOn(creditsItem, slide(0.1f, kSlideSeconds, {s.w, 0}, false));
    gameSupport::runOn(backItem, slide(0.05f, kDropSeconds, {0, s.sy(-120)}, false));
    gameSupport::runOn(host.leaderboardItem, sideways ? slide(0.05f, kSlideSeconds, {kLeaderboardTrip, 0}, false)
                                                      : slide(0.1f, kDropSeconds, {0, s.sy(-120)}, false));
    gameSupport::runOn(host.socialItem, slide(0.15f, kDropSeconds, {0, s.sy(-120)}, false));
    gameSupport::runOn(host.shareItem, slide(0.2f, kDropSeconds, {0, s.sy(-120)}, false));
    lock(kLockAfterOpening);
    fadeAwayUnlessHidden(host.followUsPicture);
    // Shrinks and fades together; the item was disabled above, so it takes no taps while unseen.
    gameSupport::runOn(host.privacyItem, engine::ScaleTo::create(0.5f, kPrivacyRest));
    gameSupport::runOn(host.privacyItem, engine::FadeOut::create(0.5f));
    openCredits();
}

// Each opening gets a new credits layer, while the back button and its menu are made once and used
// again.
void OptionsPanel::openCredits() {
    if (host.scene == nullptr) return;
    if (AboutScene* about = AboutScene::newAboutScene()) {
        Live::set(about);
        host.scene->addChild(about, kZCredits);
    }
    if (creditsBackMenu == nullptr) {
        creditsBackItem = gameSupport::imageItem("Button_Back.png", [this](engine::Ref* sender) { pushBack3(sender); });
        creditsBackMenu = engine::Menu::create();
        if (creditsBackItem != nullptr) creditsBackMenu->addChild(creditsBackItem);
        creditsBackMenu->setPosition(0, 0);
        host.scene->addChild(creditsBackMenu, kZCreditsBack);
    }
    if (creditsBackItem == nullptr) return;
    const Screen s = screen();
    const float corner = host.ghoulTown ? 28.0f : 32.0f;
    // Clears the breathing and any move left from an earlier opening, which would otherwise add to
    // the ones started below.
    creditsBackItem->stopAllActions();
    // Starts sy(90) below its resting place. In the plain look with h at 320 that is 32 - 90 =
    // -58, and the delayed move brings it up to 32.
    creditsBackItem->setPosition(corner + s.sx(margin()), corner - s.sy(90));
    // pushBack3 moves the headline up again by the same 100 units.
    if (host.ghoulTown) gameSupport::runOn(host.headlineText, engine::MoveBy::create(1.0f, {0, -100}));
    creditsBackItem->runAction(after(0.4f, engine::MoveBy::create(kSlideSeconds, {0, s.sy(90)})));
    menuOptions::breatheButton(creditsBackItem);
}

// Goes back to the open options panel, not to the main menu, and so sets kPanelOpen.
void OptionsPanel::pushBack3(engine::Ref* sender) {
    (void)sender;
    if (!buttonsEnabled()) return;
    gameSupport::playEffect("BackButtonClick");
    setMenuState(kPanelOpen);
    if (host.mainMenu != nullptr) host.mainMenu->setEnabled(true);
    setEnabled(host.privacyItem, true);

    const Screen s = screen();
    const bool sideways = host.ghoulTown || host.edition == 3;
    // The buttons return after a delay of 0.4 s or more, which leaves the credits time to start
    // closing.
    gameSupport::runOn(cloudItem, slide(0.45f, kSlideSeconds, {-s.w, 0}, false));
    gameSupport::runOn(soundItem, slide(0.4f, kSlideSeconds, {-s.w, 0}, false));
    gameSupport::runOn(musicItem, slide(0.4f, kSlideSeconds, {-s.w, 0}, false));
    gameSupport::runOn(languageItem, slide(0.45f, kSlideSeconds, {-s.w, 0}, false));
    gameSupport::runOn(creditsItem, slide(0.5f, kSlideSeconds, {-s.w, 0}, false));
    gameSupport::runOn(backItem, slide(0.45f, kDropSeconds, {0, s.sy(120)}, false));
    gameSupport::runOn(host.leaderboardItem, sideways ? slide(0.45f, kSlideSeconds, {-kLeaderboardTrip, 0}, false)
                                                      : slide(0.4f, kDropSeconds, {0, s.sy(120)}, false));
    gameSupport::runOn(host.socialItem, slide(0.35f, kDropSeconds, {0, s.sy(120)}, false));
    gameSupport::runOn(host.shareItem, slide(0.3f, kDropSeconds, {0, s.sy(120)}, false));
    gameSupport::runOn(host.privacyItem, after(0.8f, engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.1f),
                                                                             engine::ScaleTo::create(0.3f, 1.0f))));
    gameSupport::runOn(host.privacyItem, after(0.8f, engine::FadeIn::create(0.5f)));
    lock(kLockAfterCreditsClosed);
    gameSupport::runOn(creditsBackItem, slide(0.3f, kSlideSeconds, {0, s.sy(-90)}, false));

    if (AboutScene* about = Live::get()) {
        // Tells the layer to close first; it is taken off the scene only 0.9 s later.
        about->pushBack3();
        // The very layer closing now goes, not one a later opening made.
        const engine::RefPtr<AboutScene> closing(about);
        if (host.scene != nullptr) {
            // The timer runs on the scene and not on the layer, so removing the layer does not cut
            // off the action doing it.
            host.scene->runAction(after(kRemoveCreditsAfter, engine::CallFunc::create([closing] {
                                      Live::clearIfMine(closing.get());
                                      closing->removeFromParent();
                                  })));
        }
    }
    if (host.ghoulTown) gameSupport::runOn(host.headlineText, engine::MoveBy::create(1.0f, {0, 100}));
}

// Moves no buttons: it sets the menu state, fades the follow-us picture and locks the buttons for
// a moment.
void OptionsPanel::pushBack1(engine::Ref* sender) {
    (void)sender;
    if (!buttonsEnabled()) return;
    setMenuState(kMainAfterPanel);
    gameSupport::playEffect("BackButtonClick");
    fadeAwayUnlessHidden(host.followUsPicture);
    lock(kLockAfterBackOne);
}

// Moves both items left by one screen width and makes them tappable; the menu state and the lock
// stay as they are.
void OptionsPanel::pushBack2(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    const float w = screen().w;
    for (engine::MenuItem* item : {host.leaderboardItem, host.singlePlayerItem}) {
        if (item == nullptr) continue;
        item->runAction(engine::MoveBy::create(0.5f, {-w, 0}));
        item->setEnabled(true);
    }
}

void OptionsPanel::effektLanguage(engine::Node* node) { menuOptions::rock(node); }

// Takes the credits away at once, with no closing animation or delay. The shared pointer is
// cleared first, so it no longer leads to the layer while that is being removed.
void OptionsPanel::removenewAboutScene() {
    if (AboutScene* about = Live::get()) {
        Live::clear();
        about->removeFromParent();
    }
}
