#pragma once

#include "app/LoadingScreen.h"
#include "menu/menuShared.h"

#include <engine/Geometry.h>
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
class Ref;
class Sprite;
class SpriteBatchNode;
class Touch;
enum class KeyCode : int;
}  // namespace engine

/// The second main-menu layout: the same staged loading as the main menu, then a headline with an
/// animated second title, sparkles and fog, a swinging cross-promotion sign, main buttons that
/// slide in, an optional title that waits for a tap, the options and the credits panel. Play
/// leads to the world map, or on the very first start to comic 1. No screen opens it today.
class MenuSceneQX2 final : public engine::Scene {
public:
    /// The menu states; the back key acts by them.
    static constexpr std::int32_t kMain = 0;
    static constexpr std::int32_t kMainAfterOptions = 1;
    static constexpr std::int32_t kOptionsOpen = 3;
    static constexpr std::int32_t kCreditsOpen = 4;

    /// The scene for the director to run; autoreleased, null when it cannot be made.
    [[nodiscard]] static MenuSceneQX2* scene();
    /// The live second main-menu layout or null.
    [[nodiscard]] static MenuSceneQX2* sharedInstance();
    static void setSharedHelperToNULL();
    /// Clears the live pointer, the touch-listener field and every node field.
    void setzeAllesAufNULL();
    ~MenuSceneQX2() override;

    using LoadingStage = menuShared::LoadingStage;
    [[nodiscard]] LoadingStage loadingStage() const { return m_stage; }

    // ---------------------------------------------------------------------------------------
    // menu/MenuSceneQX2.cpp: creation and the staged loading
    // ---------------------------------------------------------------------------------------

    /// The creation step: the loading screen, then step A after a short wait.
    bool init() override;
    /// The listeners: touches stay off until the loading ends, the back key works at once.
    void loadWithProgressBarA();
    /// The run's flags, the other screens' live pointers, the splash background and the music.
    void loadWithProgressBarB();
    /// The title, or at once the buttons when this launch has shown a title already.
    void loadWithProgressBarC();
    /// The headline, the timers, the consent request and the end of loading.
    void loadWithProgressBarD();

    // ---------------------------------------------------------------------------------------
    // menu/menuQX2Screen.cpp: the title, the buttons' arrival, the headline, touches, leaving
    // ---------------------------------------------------------------------------------------

    /// On the first start the start gems and comic 1; later, once, the buttons slide in.
    void startMenu();
    /// The second title's frames, every 0.07 s.
    void AnimationUpdate();
    /// A few sparkles under the top edge.
    void HeadAnimation();
    void animateHead(engine::Node* node);
    /// The second title has landed: its sway, the thud and four fog puffs.
    void HeadTwoEffekt();
    /// One frame of a fog puff; it goes after its last.
    void AnimationFog(engine::Node* puff);
    /// Play: the world map.
    void startGameScene();
    /// The quit confirmation's answer: quit, or close it and let the menu be touched again.
    void backFromCloseAppPopUp(bool quit);
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    /// The back key, by the menu state: quits from the main screen, closes a panel otherwise.
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    /// While the credits are open: their column drifts up unless a finger holds it.
    void update(float dt) override;

    // ---------------------------------------------------------------------------------------
    // menu/menuQX2Buttons.cpp: the buttons, the consent popup, the options and the credits
    // ---------------------------------------------------------------------------------------

    void pushPlay(engine::Ref* sender);
    void pushGameCenter(engine::Ref* sender);
    void pushCrossPromo(engine::Ref* sender);
    void pushFacebook(engine::Ref* sender);
    void pushTwitter(engine::Ref* sender);
    void pushPaid(engine::Ref* sender);
    void pushOption(engine::Ref* sender);
    void pushBack4(engine::Ref* sender);
    void pushSound(engine::Ref* sender);
    void pushMusic(engine::Ref* sender);
    void pushiCloud(engine::Ref* sender);
    void pushLanguage(engine::Ref* sender);
    void pushAbout(engine::Ref* sender);
    void pushBack3(engine::Ref* sender);
    void pushAccept(engine::Ref* sender);
    void pushPrivacy(engine::Ref* sender);
    void pushTerms(engine::Ref* sender);
    /// Taps on the consent popup's backdrop end here and do nothing.
    void pushClosePopupBig(engine::Ref* sender);
    /// Shows the consent popup while consent is not given.
    void createGDPRPopup();
    void enableTouch();
    /// Rocks the node for ever.
    void effektLanguage(engine::Node* node);

    // --- read at creation and in step B ---
    float visibleWidth = 0.0f;   ///< W: visible width plus origin x
    float visibleHeight = 0.0f;  ///< H: visible height plus origin y
    float marginX = 0.0f;        ///< 25 on a wide screen, else 0
    float marginY = 0.0f;        ///< 18.5 on a wide screen, else 0
    float tileSize = 0.0f;       ///< "tileSize": the edge of a sparkle or fog cell

    // --- the menu's switches ---
    std::int32_t menuState = kMain;
    bool fingerDown = false;
    engine::Vec2 fingerPosition{};
    bool soundOn = false;        ///< the sound switch's copy
    bool musicOn = false;        ///< the music switch's copy
    bool titleWaiting = false;   ///< the title waits for its tap; startMenu clears it
    bool buttonsEnabled = false;
    bool aboutOpen = false;
    bool interstitialReset = false;  ///< set by the consent's accept, taken by the first start
    /// A first start's comic 1 covers the menu: touches stay off until it closes.
    bool firstComicShown = false;

    // --- input ---
    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;  ///< not owned
    engine::EventListenerKeyboard* keyListener = nullptr;          ///< not owned

    // --- the quit confirmation, added by whoever opens it ---
    engine::Node* quitPopup = nullptr;  ///< the CloseAppPopUp laid over this scene

    // --- the loading screen and the splash ---
    LoadingScreenNodes loading;
    engine::Sprite* splashBackground = nullptr;  ///< also carries the sparkle timer

    // --- the consent popup ---
    engine::Sprite* consentBackdrop = nullptr;  ///< while it exists touches are ignored
    engine::Sprite* consentPanel = nullptr;
    engine::MenuItemSprite* acceptItem = nullptr;

    // --- the title, headline and decoration ---
    engine::Sprite* tapToStart = nullptr;
    engine::Sprite* bottomBar = nullptr;
    engine::Sprite* headline = nullptr;
    engine::Sprite* secondTitle = nullptr;  ///< its tag counts the frame timer's ticks
    engine::SpriteBatchNode* coinsBatch = nullptr;
    engine::Sprite* hangingDecoration = nullptr;
    engine::Sprite* followUsLabel = nullptr;
    engine::Sprite* playLabel = nullptr;

    // --- the main buttons (startMenu) ---
    engine::MenuItemSprite* signItem = nullptr;
    engine::Menu* signMenu = nullptr;
    engine::MenuItemSprite* playItem = nullptr;
    engine::MenuItemSprite* optionItem = nullptr;
    engine::MenuItemSprite* leaderboardItem = nullptr;
    engine::MenuItemSprite* facebookItem = nullptr;
    engine::MenuItemSprite* shareItem = nullptr;
    engine::MenuItemSprite* crossPromoItem = nullptr;
    engine::Menu* buttonMenu = nullptr;
    engine::MenuItemSprite* paidItem = nullptr;  ///< the Lite build only
    engine::Menu* paidMenu = nullptr;

    // --- the options panel, built on the first pushOption ---
    engine::Menu* optionsMenu = nullptr;
    engine::MenuItemSprite* soundItem = nullptr;
    engine::MenuItemSprite* musicItem = nullptr;
    engine::MenuItemSprite* cloudItem = nullptr;
    engine::MenuItemSprite* creditsItem = nullptr;
    engine::MenuItemSprite* languageItem = nullptr;
    engine::MenuItemSprite* backItem = nullptr;
    engine::MenuItemSprite* privacyItem = nullptr;
    engine::Sprite* languageLabel = nullptr;
    engine::Sprite* languageHead = nullptr;
    engine::Sprite* creditsItemHead = nullptr;

    // --- the credits panel, built on the first pushAbout ---
    engine::MenuItemSprite* creditsBackItem = nullptr;
    engine::Menu* creditsBackMenu = nullptr;
    engine::LayerColor* topBar = nullptr;
    engine::LayerColor* bottomBarCredits = nullptr;
    engine::LayerColor* dimmer = nullptr;
    engine::Sprite* creditsHead = nullptr;
    engine::LayerColor* creditsContainer = nullptr;  ///< the column that scrolls
    engine::Sprite* creditsHeader = nullptr;
    engine::Sprite* creditsText = nullptr;
    engine::Sprite* heroRunning = nullptr;
    engine::Sprite* heroStanding = nullptr;
    engine::Sprite* beetle = nullptr;
    engine::Sprite* scrollDecoration = nullptr;
    engine::Sprite* engineLogo = nullptr;
    engine::Sprite* studioLogo = nullptr;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    MenuSceneQX2() = default;

private:
    // menu/MenuSceneQX2.cpp
    void runAfter(float seconds, void (MenuSceneQX2::*step)());
    void registerListeners();
    void resetRunFlags();
    void addSplashBackground();
    void startMusic();
    void showTitle();
    void addHeadline();
    void finishLoading();

    // menu/menuQX2Screen.cpp
    void grantFirstStart();
    void showFirstComic();
    void buildButtons();
    void addHangingSign();
    void createMainItems();
    void addPlayLabel();
    void addPaidItem();
    void addFollowUsLabel();
    void slideButtonsIn();
    [[nodiscard]] bool consentPending() const;

    // menu/menuQX2Buttons.cpp
    void lockButtons(float seconds);
    void buildOptions();
    void placeOptions();
    void buildCredits();
    void placeCredits();
    [[nodiscard]] std::vector<engine::Sprite*> creditsPictures() const;
    void showLanguagePictures();

    /// Points of a 480 x 320 grid stretched over the visible area.
    [[nodiscard]] float sx(float a) const { return visibleWidth * a / 480.0f; }
    [[nodiscard]] float sy(float b) const { return visibleHeight * b / 320.0f; }

    LoadingStage m_stage = LoadingStage::Created;
};
