#pragma once

// The options of the main menus: sound, music, language and credits buttons on a panel that
// slides in over the main buttons, the language cycle that swaps every language picture, the
// hidden cloud-save switch, and the credits laid over the menu. The language, music and cloud
// rules are shared by both menu layouts.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Action;
class FiniteTimeAction;
class Menu;
class MenuItem;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
}  // namespace engine

namespace menuOptions {

/// One press of the language button: ENG becomes GER, GER becomes FRA, anything else ENG.
struct LanguageStep {
    const char* sound;  ///< the flag's effect
    const char* key;    ///< the new "Language"
};
[[nodiscard]] LanguageStep nextLanguage(std::string_view current);
/// Writes the next language and plays its flag sound.
void cycleLanguage();
/// `stem` + "_German.png", "_English.png" or "_French.png" by "Language".
[[nodiscard]] std::string languagePicture(std::string_view stem);

/// Whether the cloud switch shows "on" when the panel is built: "iCloud" is not exactly "false".
[[nodiscard]] bool cloudShownOn();
/// A press of the cloud switch: "iCloud" becomes "true" unless it is exactly "true", then
/// "false". Returns whether it is on now.
bool toggleCloud();
/// A press of the music switch: from on, the menu music goes silent and "Music" false; from off,
/// the music plays at `onVolume` and "Music" true. Returns whether music is on now.
bool toggleMusic(bool musicOn, float onVolume);
/// The idle pulse of the panel's buttons.
void breatheButton(engine::Node* node);
/// Clears the menu's buttons-enabled flag; `scene` sets it again after `seconds`.
void lockButtons(engine::Node* scene, bool* buttonsEnabled, float seconds);
/// `action` after a wait of `delay` seconds.
[[nodiscard]] engine::FiniteTimeAction* after(float delay, engine::FiniteTimeAction* action);
/// A move by (`byX`, `byY`) in `seconds` after `delay`, eased in and out (rate 1.5) when `ease`.
[[nodiscard]] engine::FiniteTimeAction* slide(float delay, float seconds, float byX, float byY, bool ease = true);
/// Stops the node's actions and fades it out, unless it is already clear; null changes nothing.
void fadeAwayUnlessHidden(engine::Node* node);
/// The follow-us label's loop: it shows for a while every 17.5 s.
[[nodiscard]] engine::Action* followUsLoop();
/// Rocks the node for ever, tilting and rising a little; null changes nothing.
void rock(engine::Node* node);

}  // namespace menuOptions

/// What the options panel needs of the main menu that holds it. The menu fills it in as it
/// builds its buttons; a node left null is skipped.
struct OptionsHost {
    engine::Node* scene = nullptr;  ///< the panel, the credits and the delayed unlocks go here
    bool* buttonsEnabled = nullptr;
    std::int32_t* menuState = nullptr;
    bool* soundEnabled = nullptr;  ///< the menu's own sound flag
    const float* marginX = nullptr;  ///< the horizontal margin of a wide screen
    int edition = 0;
    bool ghoulTown = false;
    /// The sound button's action, which is the main buttons' own.
    std::function<void(engine::Ref*)> pushSound;

    engine::Menu* mainMenu = nullptr;
    engine::MenuItem* privacyItem = nullptr;
    engine::MenuItem* singlePlayerItem = nullptr;
    engine::MenuItem* multiItem = nullptr;
    engine::MenuItem* optionsItem = nullptr;
    engine::MenuItem* leaderboardItem = nullptr;
    engine::MenuItem* socialItem = nullptr;
    engine::MenuItem* shareItem = nullptr;
    engine::Sprite* followUsPicture = nullptr;
    engine::Sprite* singleLabel = nullptr;
    engine::Sprite* multiLabel = nullptr;
    engine::Sprite* headlineText = nullptr;
};

/// The main menu's options panel and its credits entry. Built on the first pushOption, then
/// only moved; the credits layer is made anew for every opening. The menu states written are
/// read by the menu's back key.
class OptionsPanel {
public:
    /// The menu states the panel writes.
    static constexpr std::int32_t kMainAfterPanel = 1;
    static constexpr std::int32_t kPanelOpen = 3;
    static constexpr std::int32_t kCreditsOpen = 4;

    OptionsHost host;

    engine::Menu* optionsMenu = nullptr;
    engine::MenuItemSprite* soundItem = nullptr;
    engine::MenuItemSprite* musicItem = nullptr;
    engine::MenuItemSprite* languageItem = nullptr;
    engine::MenuItemSprite* creditsItem = nullptr;
    engine::MenuItemSprite* cloudItem = nullptr;
    engine::MenuItemSprite* backItem = nullptr;
    engine::Sprite* languageLabel = nullptr;
    engine::Sprite* creditsHeading = nullptr;
    engine::Menu* creditsBackMenu = nullptr;
    engine::MenuItemSprite* creditsBackItem = nullptr;
    bool musicOn = false;

    void pushOption(engine::Ref* sender);
    void pushBack4(engine::Ref* sender);
    void pushMusic(engine::Ref* sender);
    void pushLanguage(engine::Ref* sender);
    void pushiCloud(engine::Ref* sender);
    void pushAbout(engine::Ref* sender);
    void pushBack3(engine::Ref* sender);
    void pushBack1(engine::Ref* sender);
    void pushBack2(engine::Ref* sender);
    /// Rocks the node for ever.
    void effektLanguage(engine::Node* node);
    /// Takes the live credits layer away.
    void removenewAboutScene();

private:
    [[nodiscard]] bool buttonsEnabled() const;
    [[nodiscard]] float margin() const;
    void setMenuState(std::int32_t state);
    void lock(float seconds);
    void build();
    void placeAtStart();
    void showMusicPictures();
    void openCredits();
};
