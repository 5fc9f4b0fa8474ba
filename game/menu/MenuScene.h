#pragma once

#include "app/LoadingScreen.h"
#include "menu/menuShared.h"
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
class MenuItem;
class MenuItemSprite;
class Node;
class Sprite;
class SpriteBatchNode;
class Touch;
enum class KeyCode : int;
}  // namespace engine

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

    using LoadingStage = menuShared::LoadingStage;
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

    /// A tap on the title starts the menu; in edition 1 taps turn the first-start comic pages.
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    /// The back key, by the menu state: quits from the main screen, closes a panel otherwise.
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    /// The title layout's per-frame step: clouds and the headline's flicker, or the drifting
    /// sprites in the ghoulTown look. Speeds are per frame; `dt` plays no part.
    void update(float dt) override;
    /// Moves the clouds left, a cloud leaving on the left coming back on the right.
    void Wolken();
    /// A few sparkles on the headline.
    void HeadAnimation();
    void animateHead(engine::Node* node);
    /// The headline has landed: the music, its sway, the thud and four fog puffs.
    void HeadTwoEffekt();
    /// One frame of a fog puff; it goes after its last.
    void AnimationFog(engine::Node* puff);
    /// The quit confirmation's answer: quit, or close it and let the menu be touched again.
    void backFromCloseAppPopUp(bool quit);
    void menuCloseCallback(engine::Ref* sender);

    // ---------------------------------------------------------------------------------------
    // menu/menuLeaving.cpp: leaving for the map, the first level or the tutorial
    // ---------------------------------------------------------------------------------------

    /// After Play's departure: the map, or on the first start the first comic.
    void startGameScene();
    /// The story comic over the menu was closed: the first start's gems and level 1, else the map.
    void removeStory();
    /// Edition 1 after the second comic page: the start gems and boosts, then the level.
    void goToTutorial();
    /// The map, with the banner hidden.
    void goToGameScene();

    // ---------------------------------------------------------------------------------------
    // menu/menuButtons.cpp: the main buttons
    // ---------------------------------------------------------------------------------------

    /// Builds and slides in the main buttons once the title is passed (every edition but 1); on
    /// the first start the first comic comes instead. Builds once.
    void startMenu();
    void pushPlay(engine::Ref* sender);
    void pushGameCenter(engine::Ref* sender);
    void pushSound(engine::Ref* sender);
    void pushFacebook(engine::Ref* sender);
    void pushTwitter(engine::Ref* sender);
    void pushPrivacy(engine::Ref* sender);
    void pushHighscore(engine::Ref* sender);
    void pushAchievements(engine::Ref* sender);
    void pushPromoApp(engine::Ref* sender);
    /// Play's departure: the headline, mountains and clouds move away, then startGameScene.
    void pushState();
    /// The subscription offer over the menu.
    void pushVIPAlertView(engine::Ref* sender);
    void enableTouch();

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
    /// Records the consent, starts analytics and goes on to the main buttons.
    void pushAccept(engine::Ref* sender);
    void pushPrivacyGDPR(engine::Ref* sender);
    void pushTerms(engine::Ref* sender);
    /// Taps on the backdrop end here and do nothing.
    void pushClosePopupBig(engine::Ref* sender);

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
    bool interstitialReset = false; ///< set by the consent's accept, taken by startMenu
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

    // --- the title layout's main buttons (startMenu) ---
    engine::MenuItemSprite* multiItem = nullptr;
    engine::MenuItemSprite* optionsItem = nullptr;
    engine::MenuItemSprite* socialItem = nullptr;
    engine::MenuItemSprite* leaderboardItem = nullptr;
    engine::Menu* privacyMenu = nullptr;
    engine::Sprite* singleLabel = nullptr;
    engine::Sprite* multiLabel = nullptr;
    engine::Sprite* followUsPicture = nullptr;

    // --- edition 1's first-start comic pages and the quit confirmation ---
    engine::Sprite* comicPicture = nullptr;
    engine::Node* quitPopup = nullptr;

    // --- clouds or drifting sprites, each retained while listed ---
    std::vector<engine::RefPtr<engine::Sprite>> spriteList;
    engine::Node* driftingContainer = nullptr;

    // --- the consent popup ---
    engine::Sprite* consentPopup = nullptr;  ///< the backdrop; set while the popup is built
    engine::MenuItemSprite* consentSwallower = nullptr;
    engine::Sprite* consentPanel = nullptr;
    engine::MenuItemSprite* acceptItem = nullptr;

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

    // menu/menuTitle.cpp
    void stepHeadlineFrames();
    void driftSprites();
    void addFogPuffs();

    // menu/menuLeaving.cpp
    /// Stops the scene's callbacks and title taps, lets go of the live pointer and fades to `next`.
    void leaveTo(engine::Scene* next, float fadeSeconds = 0.2f);
    void grantFirstStart();

    // menu/menuButtons.cpp
    [[nodiscard]] bool mainMenuLive() const;
    void createMainItems();
    void addLanguageLabels();
    void slideMainItemsIn();
    void departMainItems();
    /// Clears the buttons-enabled flag; the main menu sets it again after `seconds`.
    void lockButtons(float seconds);
    void setSoundPictures(bool on);
    void showFirstComic();
    void showEditionOneComic();

    // menu/menuConsent.cpp
    void addConsentButtons(engine::Node* panel);

    /// Points of a 480 x 320 grid stretched over the visible area.
    [[nodiscard]] float sx(float a) const { return visibleWidth * a / 480.0f; }
    [[nodiscard]] float sy(float b) const { return visibleHeight * b / 320.0f; }

    LoadingStage m_stage = LoadingStage::Created;
};
