#pragma once

#include "app/LoadingScreen.h"
#include "menu/OptionsPanel.h"

#include <engine/Ref.h>
#include <engine/Scene.h>

#include <cstdint>
#include <vector>

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchAllAtOnce;
class LayerColor;
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
class SpriteBatchNode;
class Touch;
enum class KeyCode : int;
}  // namespace engine

/// What a drifting sprite of the menu carries as its user record (zero when the sprite is made):
/// the per-frame step moves it by its speeds and swings it up and down within its limit.
struct MenuSpriteRecord {
    float verticalSpeed = 0.0f;
    float horizontalSpeed = 0.0f;
    float swingLimit = 0.0f;
    bool rising = false;
};

/// The main menu, the first scene of every launch and the one the map and the lobby go back to.
/// It shows a loading screen and builds itself in four timed loading steps: listeners, the run's
/// flags, the background, then edition 1's buttons or the title screen.
class MenuScene final : public engine::Scene {
public:
    /// The main-menu scene for the director to run; autoreleased, null when it cannot be made.
    [[nodiscard]] static engine::Scene* scene();
    /// The live main menu or null.
    [[nodiscard]] static MenuScene* sharedInstance();
    static void setSharedHelperToNULL();
    /// Clears the live pointers (the menu's and the credits screen's), the title touch listener,
    /// the consent popup and the node fields of buttons, pictures, background and badges.
    void setzeAllesAufNULL();
    ~MenuScene() override;

    /// Where the loading has got to; each step runs once, after the one before it.
    enum class LoadingStage { Created, A, B, C, D, Finished };
    [[nodiscard]] LoadingStage loadingStage() const { return m_stage; }

    // ---------------------------------------------------------------------------------------
    // menu/MenuScene.cpp: creation and the staged loading
    // ---------------------------------------------------------------------------------------

    /// The creation step: the loading screen, then step A after a short wait.
    bool init() override;
    /// Registers the title's touch listener (disabled) and the back-key listener.
    void loadWithProgressBarA();
    /// The run's flags, the boost starter pack, the other screens' live pointers, the music and
    /// the menu's own switches. Also reached when the host's ad networks are ready: the loading
    /// then is already on its way and runs no second time.
    void loadWithProgressBarB();
    /// The background.
    void loadWithProgressBarC();

    // ---------------------------------------------------------------------------------------
    // menu/menuLayouts.cpp: step D's layouts and the loading finish
    // ---------------------------------------------------------------------------------------

    /// Edition 1's buttons or the title screen, the drifting sprites, then the consent request
    /// and the loading finish.
    void loadWithProgressBarD();

    // ---------------------------------------------------------------------------------------
    // menu/menuTitle.cpp: title taps, the per-frame step, headline animations, the back key
    // ---------------------------------------------------------------------------------------

    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void update(float dt) override;
    void HeadAnimation();
    void HeadTwoEffekt();
    /// The story comic over the menu was closed (its close button calls this): the comic goes.
    void removeStory();

    // ---------------------------------------------------------------------------------------
    // menu/menuButtons.cpp: the main buttons
    // ---------------------------------------------------------------------------------------

    /// Builds the main buttons after the title (every edition but 1).
    void startMenu();
    void pushSound(engine::Ref* sender);
    void pushFacebook(engine::Ref* sender);
    void pushPlay(engine::Ref* sender);
    void pushGameCenter(engine::Ref* sender);
    void pushPrivacy(engine::Ref* sender);
    /// The subscription offer over the menu.
    void pushVIPAlertView(engine::Ref* sender);

    // ---------------------------------------------------------------------------------------
    // menu/menuOptions.cpp: the options panel, the language and the credits (menu/OptionsPanel)
    // ---------------------------------------------------------------------------------------

    void pushOption(engine::Ref* sender);
    void pushBack4(engine::Ref* sender);
    void pushMusic(engine::Ref* sender);
    void pushLanguage(engine::Ref* sender);
    void pushiCloud(engine::Ref* sender);
    void pushAbout(engine::Ref* sender);
    void pushBack3(engine::Ref* sender);
    void pushBack1(engine::Ref* sender);
    void pushBack2(engine::Ref* sender);
    void effektLanguage(engine::Node* node);
    void removenewAboutScene();
    /// Gives the panel the menu's scene, switches and flags; the main buttons it moves aside are
    /// handed to `options.host` as they are built.
    void attachOptions();

    // ---------------------------------------------------------------------------------------
    // menu/menuConsent.cpp: the privacy-consent popup
    // ---------------------------------------------------------------------------------------

    /// Shows the consent popup while consent is not given.
    void createGDPRPopup();

    // --- read at creation and in step B ---
    std::int32_t edition = 0;       ///< "QX_Version"
    bool ghoulTownEnabled = false;  ///< "ghoulTownEnabled"
    float visibleWidth = 0.0f;      ///< right edge W: visible width plus origin x
    float visibleHeight = 0.0f;     ///< top edge H: visible height plus origin y
    bool wideScreen = false;        ///< W / H of 2 or more
    float marginX = 0.0f;           ///< 25 on a wide screen, else 0
    float marginY = 0.0f;           ///< 10 on a wide screen, else 0
    float tileUnit = 0.0f;          ///< edge of one cell of the sparkle and fog sheets
    std::int32_t levelCount = 0;    ///< "maxLevels"
    std::int32_t goldPots = 0;      ///< edition 1: gold pots collected (the tournament gate)

    // --- the menu's switches ---
    bool soundEnabled = false;
    bool musicEnabled = false;
    bool titleWaiting = false;      ///< the title waits for its tap; startMenu clears it
    bool buttonsEnabled = false;    ///< the main buttons act; set by the loading finish
    bool menuMusicStarted = false;  ///< the title layout has started its music
    std::int32_t comicPage = 0;     ///< edition 1's first-start pages
    std::int32_t menuState = 0;

    // --- input ---
    engine::EventListenerTouchAllAtOnce* titleTouchListener = nullptr;  ///< not owned
    engine::EventListenerKeyboard* backKeyListener = nullptr;           ///< not owned

    // --- the loading screen ---
    LoadingScreenNodes loading;

    // --- the background (step C) ---
    engine::Sprite* background = nullptr;
    engine::Sprite* skyPicture = nullptr;
    engine::Sprite* rightMountains = nullptr;
    engine::Sprite* leftMountains = nullptr;
    engine::Sprite* backMountains = nullptr;
    engine::LayerColor* skyColour = nullptr;
    engine::SpriteBatchNode* backgroundSheet = nullptr;

    // --- the title layout (step D) ---
    engine::Sprite* headlineText = nullptr;
    engine::Sprite* headlineAnimated = nullptr;
    engine::Sprite* tapToStart = nullptr;
    engine::Sprite* bottomBar = nullptr;
    engine::SpriteBatchNode* sparkleSheet = nullptr;

    // --- edition 1's layout (step D) ---
    engine::MenuItemSprite* soundItem = nullptr;
    engine::MenuItemSprite* singlePlayerItem = nullptr;
    engine::MenuItemSprite* tournamentItem = nullptr;
    engine::MenuItemSprite* privacyItem = nullptr;
    engine::MenuItemSprite* shareItem = nullptr;
    engine::Menu* mainMenu = nullptr;
    engine::Sprite* potBadge = nullptr;
    engine::Sprite* scorePanel = nullptr;
    engine::Sprite* tournamentMedal = nullptr;
    engine::LayerColor* loadingShade = nullptr;
    engine::LayerColor* loadingShadeSecond = nullptr;
    engine::Sprite* loadingOverlayPicture = nullptr;

    // --- clouds or drifting sprites, each retained while listed ---
    std::vector<engine::RefPtr<engine::Sprite>> spriteList;
    engine::Node* driftingContainer = nullptr;

    // --- the consent popup ---
    engine::Node* consentPopup = nullptr;
    engine::Node* consentSwallower = nullptr;

    OptionsPanel options;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    MenuScene() = default;

private:

    // menu/MenuScene.cpp
    void runAfter(float seconds, void (MenuScene::*step)());
    void registerListeners();
    void resetRunFlags();
    void startGhoulTownMusic();
    void setSwitches();
    void applySoundSettings();
    void buildGhoulTownBackground(bool reduced, bool phone);
    void buildEditionOneBackground(bool reduced, bool phone);
    void buildMountainBackground();

    // menu/menuLayouts.cpp
    void buildEditionOneLayout();
    void addPotBadge();
    void addScorePanel(int score);
    void addMedal(int score);
    void placeEditionOneButtons();
    void addLoadingOverlay();
    void buildTitleLayout();
    void addHeadline();
    void showTitleWait();
    void addClouds();
    void addDriftingSprites();
    void fadeOutLoadingScreen();
    void finishLoading();

    /// Points of a 480 x 320 grid stretched over the visible area.
    [[nodiscard]] float sx(float a) const { return visibleWidth * a / 480.0f; }
    [[nodiscard]] float sy(float b) const { return visibleHeight * b / 320.0f; }

    LoadingStage m_stage = LoadingStage::Created;
};
