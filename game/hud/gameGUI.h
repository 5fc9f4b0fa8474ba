#pragma once

#include <engine/Geometry.h>
#include <engine/Layer.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/LivePointer.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchAllAtOnce;
class Label;
class LayerColor;
class Menu;
class MenuItem;
class Node;
class Ref;
class Sprite;
class SpriteBatchNode;
class Touch;
enum class KeyCode : int;
}  // namespace engine
class gameTutorial;

/// The in-level interface layer over a running level: the head-up display and its counters, the
/// control buttons, the boost buttons, the pause menu's pictures, the progress and boss bars, the
/// letter row and the cover layers. One lives per level scene, as its child; others reach it
/// through sharedInstance() and test it for null.
class gameGUI final : public engine::Layer {
public:
    static constexpr int kLetterCount = 5;

    // ---------------------------------------------------------------------------------------
    // hud/gameGUI.cpp: creation, live pointer, initialiser, teardown
    // ---------------------------------------------------------------------------------------

    /// Creates and initialises the layer (autoreleased); null when it cannot be made.
    [[nodiscard]] static gameGUI* createGameGUI();
    /// The live interface or null when no level runs; it observes and never owns.
    [[nodiscard]] static gameGUI* sharedInstance();
    static void setSharedHelperToNULL();
    /// Clears the live pointer, the comic pointer and the layer's node fields.
    void setzeAllesAufNULL();

    /// The live interface (the live pointer's own storage); set as the initialiser's last step.
    /// The level scene clears it too.
    static inline gameGUI*& newgameGUI = LivePointer<gameGUI>::slot();
    /// The live tutorial picture over the level, cleared by the level scene like newgameGUI.
    static inline gameTutorial* newGameTutorial = nullptr;
    /// The story comic laid over the level, or null.
    static inline engine::Node* storyPopGame = nullptr;

    bool init() override;
    ~gameGUI() override;

    // Settings and level state.
    std::int32_t bonusLevel = 0;
    std::int32_t maxHearts = 0;
    bool boostAAvailable = false;
    bool boostBAvailable = false;
    bool boostCAvailable = false;
    bool dailyPieces = false;
    bool ghoulTownLook = false;
    std::int32_t edition = 0;
    bool alternativeLevel = false;
    bool premiumSub = false;
    std::int32_t endLevelNumber = 0;
    bool helmetItem = false;
    std::int32_t pineconeCap = 0;
    std::int32_t characterNumber = 0;
    std::int32_t checkValue = 0;
    std::int32_t lives = 0;
    std::int32_t heroPower = 0;  ///< hits the hero can take: 1 to 3 shamrocks, 4 with the helmet
    std::int32_t levelCoins = 0;
    std::int32_t totalCoins = 0;
    std::int32_t pineCones = 0;
    std::int32_t shownScore = 0;
    std::int32_t kills = 0;
    std::int32_t levelNumber = 0;  ///< 801 to 805 in the tutorial levels
    std::int32_t stones = 0;
    std::int32_t itemsDestroyed = 0;
    bool potTaken1 = false;
    bool potTaken2 = false;
    bool potTaken3 = false;
    std::int32_t goldPotsTaken = 0;
    std::int32_t tutorialNumber = 0;  ///< 1 to 5 in the tutorial levels, else 0
    std::int32_t timeLeft = 0;        ///< seconds on the level clock
    std::int32_t timeBonusLeft = 0;   ///< seconds still to be added to the clock
    std::int32_t score = 0;           ///< the true score, which shownScore follows
    std::int32_t tutorialState = 0;   ///< -1 first-play hint pending, 10 a level hint pending
    bool soundOn = false;
    bool musicOn = false;
    bool recording = false;
    bool speedLevelFlag = false;
    std::int32_t killsSeen = 0;
    std::int32_t highlightFrames = 0;
    std::int32_t killCooldown = 0;
    float rightEdge = 0.0f;
    float topEdge = 0.0f;
    float tileUnit = 0.0f;
    bool wideScreen = false;
    float wideInsetX = 0.0f;
    float wideInsetY = 0.0f;
    bool keyPadLocked = false;
    engine::Vec2 lastCoinPosition;
    std::int32_t partCount = 0;        ///< parts of a level in parts
    std::int32_t currentPart = 0;      ///< the part being played
    bool checkpointMarkShown = false;  ///< the level restarted at a checkpoint

    // Flags of the boards and the banner rule.
    bool busyFlag = false;          ///< the pause menu or a dialog lies over the level
    bool levelWonFlag = false;      ///< set when the level-won hand-over starts
    bool restartMenuShown = false;  ///< the restart-with-boosts menu is up
    bool boostOfferShown = false;   ///< a boost offer is open
    bool playRunning = true;        ///< false while the pause menu is open

    // Node fields: the layer's children (or their children), observed, never owned.
    engine::Label* livesLabel = nullptr;
    engine::Sprite* livesHead = nullptr;
    engine::Sprite* heartIcon1 = nullptr;
    engine::Sprite* heartIcon2 = nullptr;
    engine::Sprite* heartIcon3 = nullptr;
    engine::Sprite* helmetIcon = nullptr;
    engine::Sprite* pineconeIcon = nullptr;
    engine::Label* pineconeLabel = nullptr;
    engine::Sprite* coinIcon = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Sprite* gemIcon = nullptr;
    engine::Label* gemLabel = nullptr;
    engine::Sprite* goldPotIcon1 = nullptr;
    engine::Sprite* goldPotIcon2 = nullptr;
    engine::Sprite* goldPotIcon3 = nullptr;
    engine::SpriteBatchNode* medalBatch = nullptr;
    engine::Sprite* medalIcon = nullptr;
    engine::Sprite* clockIcon = nullptr;
    engine::Label* timeLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Sprite* pauseButton = nullptr;
    engine::Sprite* blackBack = nullptr;
    engine::Sprite* editionPauseButton = nullptr;
    engine::Sprite* rightButtonSprite = nullptr;
    engine::Sprite* leftButtonSprite = nullptr;
    engine::Sprite* jumpButtonSprite = nullptr;
    engine::Sprite* throwButtonSprite = nullptr;
    engine::Sprite* rightButtonOverlay = nullptr;
    engine::Sprite* leftButtonOverlay = nullptr;
    engine::Sprite* jumpButtonOverlay = nullptr;
    engine::Sprite* throwButtonOverlay = nullptr;
    engine::Menu* boostMenu = nullptr;
    engine::MenuItem* boostItemA = nullptr;
    engine::MenuItem* boostItemB = nullptr;
    engine::MenuItem* boostItemC = nullptr;
    engine::MenuItem* boostItemD = nullptr;
    engine::Menu* pauseMenu = nullptr;
    engine::MenuItem* resumeItem = nullptr;
    engine::MenuItem* retryItem = nullptr;
    engine::MenuItem* mainMenuItem = nullptr;
    engine::MenuItem* soundItem = nullptr;
    engine::MenuItem* musicItem = nullptr;
    engine::MenuItem* nextItem = nullptr;
    engine::MenuItem* shareItem = nullptr;
    engine::MenuItem* shareItem2 = nullptr;
    engine::MenuItem* recordItem = nullptr;
    engine::Label* pauseLivesLabel = nullptr;
    engine::Label* pauseWorldLabel = nullptr;
    engine::Label* pauseLevelLabel = nullptr;
    engine::LayerColor* pauseShade = nullptr;
    engine::LayerColor* waitOverlay = nullptr;
    engine::LayerColor* topBand = nullptr;
    engine::LayerColor* bottomBand = nullptr;
    engine::LayerColor* fullCover = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::Sprite* progressFill = nullptr;
    engine::Sprite* progressRainbow = nullptr;
    engine::Sprite* progressHead = nullptr;
    engine::Sprite* progressFlag = nullptr;
    engine::Sprite* flagPole = nullptr;
    engine::Label* levelNameLabel = nullptr;
    engine::Menu* progressMenu = nullptr;
    engine::MenuItem* progressItem = nullptr;
    engine::Sprite* retryPenaltyBadge = nullptr;
    engine::Sprite* leavePenaltyBadge = nullptr;
    engine::Sprite* bossBarBack = nullptr;
    engine::Sprite* bossBarFrame = nullptr;
    engine::Sprite* bossBarFill = nullptr;
    std::array<engine::Sprite*, kLetterCount> letterDark{};
    std::array<engine::Sprite*, kLetterCount> letterLight{};
    engine::Sprite* topShade = nullptr;
    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;
    engine::EventListenerKeyboard* keyListener = nullptr;
    /// The quick boost chooser while it is open; boost hints go to its items then.
    engine::Menu* quickChooseMenu = nullptr;
    engine::Label* speedCountdownLabel = nullptr;
    /// Seconds, the colon and the tenths of a speed level's stopwatch.
    std::array<engine::Label*, 3> stopwatchLabels{};

    // ---------------------------------------------------------------------------------------
    // hud/hudLayout.cpp: the elements the initialiser builds
    // ---------------------------------------------------------------------------------------

    void readLevelSettings();
    void takeScreenMeasures();
    void preloadSounds();
    void applyAudioOptions();
    void buildHud();
    void buildHudCounters();
    void buildHudTopBar();
    void buildControlButtons();
    void buildBoostButtons();
    void buildPauseMenu();
    void buildProgressBar();
    void buildCovers();
    void buildBossBar();
    void buildLetterRow();
    /// Hearts dimmed by heroPower: the ones the hero has not got at opacity 100.
    void showHeartsByPower();
    void setClockStartValue();
    void offerTutorialBoosts();
    void scheduleTutorialPictures();
    /// The ghoulTown look's moves, then the wide screen's insets.
    void finishLayout();

    // ---------------------------------------------------------------------------------------
    // hud/interfaceCounters.cpp: what the level counts and the interface shows
    // ---------------------------------------------------------------------------------------

    /// subHerz's answer while the game-over screen is up: nothing was taken.
    static constexpr int kHitIgnored = -1;

    void addCoin(engine::Vec2 p);
    void addCoinSilver(engine::Vec2 p);
    void addCoinOldFkt();
    void addZapfen();
    void addAllZapfen();
    void subZapfen();
    void addHerz();
    void addAllHerz();
    /// The hearts left after the hit (0 or less: the hero dies), or kHitIgnored while the
    /// game-over screen is up.
    int subHerz();
    void addLife();
    void addPunkte(int n);
    void addGoldTopf(int k);
    void addMedalGUI();
    void addMedal(int k);
    /// Negative: that many seconds off the clock at once; else a bonus paid out later.
    void addTime(int n);
    void addStone();
    void addItem();
    void addWizardBalken();
    void hitGuardian();
    /// The part dots of a level in parts (ghoulTown look) and the part counts.
    void createLevelProgressParts(int parts, int current);
    /// A gem for 100 coins: credited and saved at once, then shown arriving.
    void earnGem();
    /// Draws the eye to a boost button (`boost` 1 to 4; the chooser's item while it is open).
    void boostHint(engine::MenuItem* button, int boost);

    bool gameOverShown = false;  ///< the game-over screen is up: hits are ignored
    bool introRunning = true;    ///< true until the level's music starts
    bool pointsGained = false;
    bool hundredCoinsReached = false;
    bool heartHintPending = true;
    bool pineconeHintPending = true;
    float bossBarScale = 1.0f;
    std::int32_t lettersCollected = 0;
    std::int32_t letterTimer = 0;

    // ---------------------------------------------------------------------------------------
    // hud/interfaceUpdate.cpp: the per-frame refresh and the animation tick
    // ---------------------------------------------------------------------------------------

    /// The per-frame refresh; the level's step calls it once a frame, the boost buttons at once.
    void Update();
    /// The HUD icons' frames, and a clock second every 11 ticks.
    void animationTick(float dt);
    /// One second of the level clock; at 0 the level is lost for lack of time.
    void TimeFkt();
    /// Keeps the letter row in its arc, or out of sight while the level is paused or over.
    void UpdateLetters();

    /// clockHold while the level's music has not started: the clock stands still.
    static constexpr int kClockHeld = 100;

    // The animation tick's counters: they live as long as the program, from level to level.
    static inline int coinFrame = 0;     ///< 0 to 15
    static inline int editionFrame = 0;  ///< 0 to 7
    static inline int clockFrame = 9;    ///< 0 to 11
    static inline int secondTicks = 6;   ///< 1 to 11; a clock second each time it comes round

    bool timeOver = false;                ///< the clock has run out
    std::int32_t clockHold = kClockHeld;  ///< the level's music clears it
    std::int32_t tutorialBoostStep = 0;   ///< the boost tutorial waits for a button; no clock
    std::int32_t offerCountdown = -1;     ///< frames left on the play-on offer, -1 when none
    engine::Sprite* countdownPicture = nullptr;
    engine::Label* playOnTimeLabel = nullptr;
    std::int32_t speedIntroFrames = 0;  ///< the speed level's start countdown, up to 183
    std::int32_t levelFrames = 0;       ///< frames the speed level has run
    std::int32_t elapsedSeconds = 0;
    bool boostDHintPending = true;
    std::int32_t quickHoldFrames = 0;            ///< frames the quick-boost button has been held
    engine::MenuItem* quickBoostItem = nullptr;  ///< the quick-boost button, when there is one

    // ---------------------------------------------------------------------------------------
    // hud/levelResults.cpp: the carried state between levels
    // ---------------------------------------------------------------------------------------

    /// The won hand-off: the next part of a level in parts, or the won screen and the results.
    /// Runs once per level.
    void gewonnenFkt();
    /// Writes the carried state and the unlocking keys, and saves the store.
    void saveToUserDefaults();
    /// Restores the carried state of the level being started.
    void resetAll();

    bool nextPressed = false;  ///< the won screen's next button was pressed

    // ---------------------------------------------------------------------------------------
    // hud/boostButtons.cpp: the in-level boost buttons
    // ---------------------------------------------------------------------------------------

    /// Builds (again) the quick-boost button of the boost used last.
    void createQuickButton();
    /// A boost button: uses one from the stock, ticks it on the restart menu, or opens the shop.
    void pushBoostA(engine::Ref* sender);
    void pushBoostB(engine::Ref* sender);
    void pushBoostC(engine::Ref* sender);
    void pushBoostD(engine::Ref* sender);
    /// The sound and the two rings of a boost button drawing the eye.
    void BoostButtonEffect(engine::MenuItem* item);

    engine::Menu* quickBoostMenu = nullptr;

    // ---------------------------------------------------------------------------------------
    // hud/tutorialPictures.cpp: the first-play hint, the feature pictures, the comic's removal
    // ---------------------------------------------------------------------------------------

    /// Scheduled by the initialiser; each shows its picture once and unschedules itself.
    void Tutorial1(float dt);
    void Tutorial2(float dt);
    /// The comic laid over the won screen closed: it goes and the won screen's buttons work.
    void removeStoryLayer();

    engine::LayerColor* tutorialBoxA = nullptr;
    engine::LayerColor* tutorialBoxB = nullptr;
    engine::Sprite* tutorialText = nullptr;
    engine::LayerColor* tutorialShade = nullptr;
    engine::Sprite* tutorialBack = nullptr;
    engine::Sprite* tutorialPicture = nullptr;

    // ---------------------------------------------------------------------------------------
    // hud/pauseActions.cpp: the pause menu's items, which the won screen and the boards reuse
    // ---------------------------------------------------------------------------------------

    void pushResume(engine::Ref* sender);
    /// The level again (or the restart-with-boosts menu first); the map when no heart is left.
    void pushRestart(engine::Ref* sender);
    void pushMainMenu(engine::Ref* sender);
    /// The level could not start: back to the map (or the lobby) without playing it, nothing
    /// spent.
    void leaveUnstartedLevel();
    void pushSound(engine::Ref* sender);
    void pushMusic(engine::Ref* sender);
    void pushRecord(engine::Ref* sender);
    void pushFacebook(engine::Ref* sender);
    void pushTwitter(engine::Ref* sender);
    void pushPostToFBTimeline(engine::Ref* sender);
    void showScreenRecording(engine::Ref* sender);
    void pushVIP(engine::Ref* sender);
    void pushProgressEnabled(engine::Ref* sender);
    void stopScreenRecording();
    void recreatePauseMenu();

    /// Blinks of the record item while a recording runs.
    std::int32_t recordBlinkCounter = 0;

    // ---------------------------------------------------------------------------------------
    // hud/levelInput.cpp: the control buttons' pictures, the tutorial taps and the back key
    // ---------------------------------------------------------------------------------------

    /// A tap turns the text tutorial one page on, or closes the tutorial picture once it shows.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    /// The back key pauses or resumes; nothing during the intro or while the key pad is locked.
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    /// The speed-level layout; the level builder calls it after the initialiser.
    void speedLevel();
    /// The countdown and the stopwatch of a speed level, built by speedLevel.
    void buildSpeedLevelLabels();
    /// The pressed (true) or released picture of an on-screen button; the level's frame step
    /// reads a held direction from the right and left overlays' visibility.
    void jumpButton(bool pressed);
    void shootButton(bool pressed);
    void rightButton(bool pressed);
    void leftButton(bool pressed);
    /// The back key works again (a second after a pause or a resume).
    void EnableKeyPadAgain();
    /// Locks the back key for a second; a later lock replaces the pending unlock.
    void lockKeyPad();

    bool moveButtonsHidden = false;  ///< the speed level hides the move buttons
    /// The text tutorial's third dark box, made for its third page.
    engine::LayerColor* tutorialBoxC = nullptr;

    // ---------------------------------------------------------------------------------------
    // hud/pauseMenu.cpp: the pause menu's opening, its layout and its end
    // ---------------------------------------------------------------------------------------

    /// The pause menu over the running level; nothing in the states it guards against.
    void pushBreak(engine::Ref* sender);
    /// The last step of a resume: the pause menu is hidden and play goes on.
    void BreakVisibility();
    /// The auto-pause switch of edition 1's pause menu.
    void enableTapToContinue(engine::Ref* sender);
    void stopRecordBreak();
    void startScreenRecording();
    /// With `show`, the picture `file` becomes the (hidden) video frame picture.
    void makeScreenForVideo(bool show, const std::string& file);
    /// Asks the bridge for the banner where the interface's state allows one.
    void updateBannerPosition();
    /// The pause menu's board, title, words and corner slide out with the resume.
    void slidePausePicturesOut();
    /// The wide-screen inset of the pause menu's columns and of its boost-button row; each
    /// layout takes its own, so every pause looks like the first.
    [[nodiscard]] float pauseColumnInset() const;
    [[nodiscard]] float pauseRowInset() const;

    bool pauseMenuOpen = false;  ///< from pushBreak until BreakVisibility
    bool autoPauseOn = false;    ///< edition 1: copy of "tapToContinueEnabled"
    // The first pause's nodes; they stay for the level.
    engine::Sprite* pauseBoard = nullptr;
    engine::Sprite* pauseTitle = nullptr;
    engine::Sprite* pauseWorldWord = nullptr;
    engine::Label* pauseDashLabel = nullptr;
    engine::Sprite* pauseCorner = nullptr;
    engine::Menu* autoPauseMenu = nullptr;
    engine::MenuItem* autoPauseItem = nullptr;
    engine::Sprite* videoFramePicture = nullptr;

    // ---------------------------------------------------------------------------------------
    // hud/restartMenu.cpp: the restart-with-boosts board
    // ---------------------------------------------------------------------------------------

    /// The board that offers boosts for the next try; pushRestart opens it.
    void createRestartBoostMenu();
    void pushRestartMenuClose(engine::Ref* sender);
    /// Restarts on the next level number.
    void buyNext();
    /// The board's level label: "%02d-%02d", an alternative level's "%d - A" or "%d - B".
    [[nodiscard]] std::string restartLevelText() const;

    engine::Sprite* restartBoard = nullptr;

    // ---------------------------------------------------------------------------------------
    // hud/quickBoost.cpp: the quick-boost button's press, the fan, the stock after a purchase
    // ---------------------------------------------------------------------------------------

    /// A press held longer than this (in Update's ticks) opens the fan instead of using a boost.
    static constexpr int kQuickHoldTicks = 60;

    void pushBoostQuick(engine::Ref* sender);
    /// Opens the fan of five boosts by the quick-boost button.
    void createQuickChooseMenu();
    void pushQuickChooseMenu(engine::Ref* sender);
    /// The fan goes, when it is open.
    void closeQuickChooseMenu();
    /// `n` boosts bought (0: only the display refreshed after a store delivery). A boost is
    /// used at once only for a purchase from the shop the level opened.
    void buyBoostA(int n);
    void buyBoostB(int n);
    void buyBoostC(int n);
    void buyBoostD(int n);
    void buyBoostE(int n);
    /// Boost E on the restart board of the ghoulTown look.
    void pushBoostE(engine::Ref* sender);
    /// The checkpoint marker of the progress bar, where the hero marker stands.
    void enableProgressFlag();

    /// The quick-choose fan's items, by tag 4, 3, 2, 1 and 0; null while the fan is closed.
    std::array<engine::MenuItem*, 5> quickChooseItems{};

    // ---------------------------------------------------------------------------------------
    // hud/gemCounter.cpp: the gem counter and the store's answers
    // ---------------------------------------------------------------------------------------

    /// After a shop, a popup or a store delivery changed the gems or the coins.
    void updateCoins();
    /// A video watched from the gem shop opened inside the level: 8 gems.
    void updateCoinsReward();
    /// The level's waiting-for-payment state ends.
    void stopPayment();
    /// A purchase failed: the error panel for a moment.
    void showError();
    /// A purchase ended without a result.
    void withoutError();
    /// The heart package came while the game-over board is up: play goes on by a rewind.
    void extraLifeBuyed();
    /// The gem counter where the interface's state puts it.
    void placeGemCounter();
    /// The gem counter over a shop the level opened, shown.
    void placeGemCounterForShop();
    /// Whether anything holds the level still: a board, a menu, a shop, a tutorial, the intro.
    [[nodiscard]] bool levelHeld() const;

    engine::Sprite* errorPanel = nullptr;  ///< the last error panel, while it shows

    // ---------------------------------------------------------------------------------------
    // hud/tutorialBubbles.cpp: the boost lessons' bubbles and the end of the text tutorial
    // ---------------------------------------------------------------------------------------

    /// A bubble: 2 to 5 for boost A to D, any other step the coloured tiles' notice.
    void startTutorial(int step);
    void pushSkip(engine::Ref* sender);
    /// The text tutorial's end, 0.5 s after its last page: play goes on.
    void finishTutorial();
    /// The bubble's finger, bubble and skip button go.
    void closeTutorialBubble();
    /// From startTutorial until skip or the awaited boost button closes it.
    [[nodiscard]] bool tutorialBubbleOpen() const { return tutorialSkipItem != nullptr; }

    engine::Sprite* tutorialFinger = nullptr;
    engine::Sprite* tutorialBubble = nullptr;
    engine::Menu* tutorialSkipMenu = nullptr;
    engine::MenuItem* tutorialSkipItem = nullptr;
    bool hudHiddenByBubble = false;  ///< the notice slid the HUD out; skip brings it back
    bool cameraWhilePaused = false;  ///< the level keeps its camera (and hero physics) while paused
    bool tutorialAllowed = true;     ///< tutorial bubbles may open
    std::int32_t tutorialMode = 0;

    // ---------------------------------------------------------------------------------------
    // hud/effectCallbacks.cpp: the callbacks at the ends of the interface's animations
    // ---------------------------------------------------------------------------------------

    /// The letters faded out: they go for the rest of the level.
    void lettersGone();
    /// The gem of 100 coins reached the counter.
    void gemArrived();
    /// The game-over board followed the rewind offer: its buttons go.
    void rewindOfferWithdrawn();
    /// The lost heart's counter has come in.
    void heartLostSound();
    /// The broken heart's right half starts to turn.
    void brokenHeartSound();
    /// One step of a revealed pot's shake of the level scene; nothing without a parent.
    void shakeLevel(engine::Vec2 by);
    /// The next picture of a daily level's assembly.
    void showAssemblyPicture(const std::string& picture);
    /// The intro's sound, then the level's music.
    void introSound();

    // ---------------------------------------------------------------------------------------
    // hud/gameOverBoard.cpp: the game-over board and the heart it costs
    // ---------------------------------------------------------------------------------------

    /// Rewinds a daily level allows; elsewhere there is no limit to speak of.
    static constexpr int kRewindTriesDaily = 1;
    static constexpr int kRewindTries = 99999;

    /// The level is lost (clock, hearts or give-up): the time-back offer first, else the board.
    void gameOver();
    /// Play goes on: the board goes and the HUD comes back.
    void removeGameOver();
    /// One heart less where the level costs one; the refill clock starts when the first heart
    /// below the maximum goes. The hearts left, saved.
    int spendHeart();
    /// A boss level of this edition and look: its bar fades with the boards.
    [[nodiscard]] bool bossLevel() const;
    /// The gem reward button of the boards at `place`, shown after `delay` when a video is ready.
    void buildGemReward(engine::Vec2 place, float delay);

    bool timeBackShown = false;  ///< the time-back offer came first this time
    std::int32_t rewindTriesLeft = kRewindTries;
    bool gaveUp = false;
    bool freePlayOn = false;          ///< this offer's play-on is free
    bool heartOfferShown = false;     ///< the extra-heart offer is up
    bool videoPlayOnPending = false;  ///< a rewarded video was chosen to play on
    bool boostUsed = false;
    bool characterOffer = false;  ///< the next item opens the character shop
    bool speedLevelOnce = false;  ///< the level is a speed level (never cleared)
    bool restartCostsHeart = false;
    bool firstDeathFree = false;       ///< the first death ever: the forward play-on is free
    std::int32_t eloPoints = 0;        ///< the level's tournament points (edition 1)
    std::int32_t videoOfferLevel = 3;  ///< from this unlocked level on a video may pay a play-on
    /// The gems the offer on screen asks for a play-on; -1 until an offer shows its price.
    std::int32_t playOnPrice = -1;

    // The board's nodes, observed; null while no board is up.
    engine::Sprite* boardBack = nullptr;
    engine::Sprite* offerBubble = nullptr;
    engine::Label* offerPriceLabel = nullptr;
    engine::Sprite* offerFreeLabel = nullptr;
    engine::Sprite* boardTitle = nullptr;
    engine::Sprite* boardLock = nullptr;
    engine::Sprite* boardMenuPicture = nullptr;  ///< the reason: time over, lives over, game over
    engine::Label* boardWorldLabel = nullptr;
    engine::Label* boardLevelLabel = nullptr;
    engine::Label* boardLivesLabel = nullptr;
    engine::Label* boardHeartsLabel = nullptr;
    engine::Sprite* heartFullPicture = nullptr;
    engine::Sprite* heartLeftHalf = nullptr;
    engine::Sprite* heartRightHalf = nullptr;
    engine::Sprite* boardLifePicture = nullptr;
    engine::Menu* extraHeartMenu = nullptr;
    engine::MenuItem* extraHeartItem = nullptr;
    engine::Sprite* pointingFinger = nullptr;
    engine::Menu* gemRewardMenu = nullptr;
    engine::MenuItem* gemRewardItem = nullptr;
    // The time-back offer's items, made by that offer.
    engine::MenuItem* rewindItem = nullptr;
    engine::MenuItem* giveUpItem = nullptr;
    engine::MenuItem* forwardItem = nullptr;

    // ---------------------------------------------------------------------------------------
    // hud/playOnPurchase.cpp: the next item, the play-on purchase, the shop and the rewards
    // ---------------------------------------------------------------------------------------

    /// Gems of a play-on after `tries` bought ones: 18, 26, then 33; nothing in the ghoulTown look.
    [[nodiscard]] int playOnPriceFor(int tries) const;
    /// Whether a rewarded video takes the place of the gems (before a video is known to be ready).
    [[nodiscard]] bool videoPlayOnOffered() const;
    /// Free play-ons left in the store; values outside 0 to 3 count as none.
    [[nodiscard]] static int freeTimeBacksLeft();
    /// The analytics value of a play-on paid with `gems`: "26Gems".
    [[nodiscard]] static std::string playOnEventValue(int gems);

    /// The next item: the character shop, the next level, or the play-on purchase.
    void pushNext(engine::Ref* sender);
    /// Opens the gem shop.
    void pushCoin();
    /// A video watched inside the level: on the game-over board play goes on, else 8 gems.
    void getReward();
    /// The extra heart of the board: a store purchase.
    void pushextraTrialAndHeart(engine::Ref* sender);
    /// The gem reward of the boards: a rewarded video.
    void pushGemsReward(engine::Ref* sender);

    // ---------------------------------------------------------------------------------------
    // hud/levelIntro.cpp: the level's intro, its music and the HUD sliding in and out
    // ---------------------------------------------------------------------------------------

    /// The intro over the frozen start of the level, then the music and the HUD; the level's
    /// last loading stage runs it once.
    void gameStarts();
    /// The HUD comes back to its places (not while a feature picture shows).
    void startEffectIn();
    /// The HUD leaves the screen, each element by its own offset from its place.
    void startEffectOut();
    /// The level's music by its world; the clock and play start with it.
    void startBGSound();
    /// Where a HUD element stands while the HUD is in, for elements put in a new place for good.
    void setSlideHome(engine::Node* node, engine::Vec2 home);
    /// The HUD's places as the layout leaves them.
    void rememberSlideHomes();
    /// The level-progress bar's place in play, by "progressBar".
    [[nodiscard]] engine::Vec2 progressBarPlace() const;

    bool hudOut = false;  ///< the HUD is (sliding) out of the screen
    engine::Sprite* introDailyPicture = nullptr;
    engine::Sprite* introClockIcon = nullptr;
    engine::Label* introClockLabel = nullptr;
    engine::Sprite* introTitle = nullptr;
    engine::Label* introDashLabel = nullptr;
    engine::Label* introWorldLabel = nullptr;
    engine::Label* introLevelLabel = nullptr;
    engine::Label* introHeartsLabel = nullptr;
    engine::Sprite* introCharacter = nullptr;
    engine::Sprite* introBossPreview = nullptr;
    engine::Sprite* introReadyPicture = nullptr;

    // ---------------------------------------------------------------------------------------
    // hud/wonScreen.cpp: the won screen and its time-bonus count-up
    // ---------------------------------------------------------------------------------------

    /// The won screen over the stopped level; it starts the pot reveals and the count-up.
    void buildWonScreen();
    /// The won screen's buttons by look and edition, and edition 1's tournament points.
    void placeWonButtons();
    /// A taken pot is revealed (`sender`, the lit pot): its sound, the shake and a coin burst.
    void GoldtopfSound(engine::Ref* sender);
    /// One tick of the count-up: time and pine cones into points; its end offers the next
    /// steps and saves the carried state.
    void TimePoints();
    /// The won level's results as the count-up will leave them (points, the next level reached,
    /// cones, coins), saved at once: a kill during the count-up keeps the win.
    void saveWonResults();
    /// The count-up turns from the clock to the pine cones.
    void showConeCount();

    bool countUpFirstTick = true;
    std::int32_t countLoopSound = -1;  ///< the playing id of "winScoreLoop.mp3", -1 when none
    bool countingPinecones = false;    ///< the count-up has turned from the clock to the cones
    engine::Sprite* wonBack = nullptr;
    engine::Sprite* wonCaption = nullptr;
    engine::Sprite* wonHeadline = nullptr;
    std::array<engine::Sprite*, 3> darkPots{};
    std::array<engine::Sprite*, 3> litPots{};
    engine::Sprite* medalDark = nullptr;
    engine::Sprite* medalLit = nullptr;
    engine::Sprite* wonEditionPicture = nullptr;
    engine::Sprite* eloBadge = nullptr;
    engine::Label* eloLabel = nullptr;
    engine::Menu* vipMenu = nullptr;
    engine::Menu* wonShareMenu = nullptr;

    // ---------------------------------------------------------------------------------------
    // hud/timeBackOffer.cpp: the offer to go on after a first death
    // ---------------------------------------------------------------------------------------

    /// The time-back board: rewind (gems, free or video), in the ghoulTown look the forward
    /// play-on, and give-up; the normal look's offer runs out after 15 seconds.
    void timeBackGameOver();
    void pushPlayOn(engine::Ref* sender);
    void pushPlayOnForward(engine::Ref* sender);
    void pushPlayOnVideo(engine::Ref* sender);
    /// Gives the offer up (also when its time runs out): the game-over board follows.
    void pushGiveUp(engine::Ref* sender);
    /// A rewind can be bought: always in the normal look, in the ghoulTown look while the
    /// progress flag shows.
    [[nodiscard]] bool rewindAvailable() const;
    [[nodiscard]] bool progressFlagShows() const;

    engine::Menu* timeBackMenu = nullptr;
    engine::Sprite* timeBackHeadline = nullptr;
    engine::Sprite* videoBadge = nullptr;
    engine::Sprite* boostBadgeA = nullptr;
    engine::Sprite* boostBadgeB = nullptr;

    // ---------------------------------------------------------------------------------------
    // hud/crossPromotion.cpp: the sibling product's button on the game-over board
    // ---------------------------------------------------------------------------------------

    void createCrossPromotionMenu();
    void pushPimvale1(engine::Ref* sender);

    engine::Menu* promoMenu = nullptr;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    gameGUI() = default;

private:
    /// A node the board moved, and where and how big it was before.
    struct BoardPlace {
        engine::Node* node = nullptr;
        engine::Vec2 position;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
    };
    void keepBoardPlace(engine::Node* node);
    void restoreBoardPlaces();
    [[nodiscard]] bool boardHolds(const engine::Node* node) const;
    void buildGameOverBoard(int hearts);
    /// The boards' background, once for the time-back offer and the board after it.
    void buildBoardBackground();
    /// The pause menu's two social items slide down into the top right corner after `after`.
    void slideSocialItemsIn(float after, bool breathing);
    void buildBoardHeadline();
    void buildBoardReason(int hearts);
    void buildBoardCounters();
    void buildBoardHearts();
    void buildPlayOnBubble(int hearts);
    /// The play-on after it is paid: the board goes, the level rewinds, boosts by the tries.
    void playOnBought();
    /// The character shop over the board, with the gem counter above it.
    void openCharacterShop();
    /// The count-up's last tick: the offers, the comic, the gem reward, and the save.
    void endCountUp();
    /// The offer's nodes go with the board (a play-on) or stay hidden under it (given up).
    void removeTimeBackOffer();
    /// The level scene stops and lets go of the screen: touches off, callbacks unscheduled.
    void tearDownLevel();
    /// Leaves for the lobby (daily levels) or the world map.
    void leaveLevel();
    /// Boost 1 to 4 (A to D) pressed.
    void useBoost(int boost);
    /// The boost shop of `boost` over the level; in play it also pauses the level.
    void openBoostShop(int boost, bool pausesLevel);
    /// `n` of boost `boost` (1 to 5) bought; buyBoostA..E forward here.
    void buyBoost(int boost, int n);
    /// A HUD element and where it stands while the HUD is in.
    struct SlideHome {
        engine::Node* node = nullptr;
        engine::Vec2 home;
    };
    /// Where the HUD element stands while the HUD is in (its place now when it has none).
    [[nodiscard]] engine::Vec2 slideHomeOf(engine::Node* node);
    std::vector<BoardPlace> m_boardPlaces;
    std::vector<SlideHome> m_slideHomes;
    bool m_wonHandedOff = false;  ///< the won hand-off ran: a level is won once
    /// The boost (1 to 5) whose shop the level opened, until a purchase of it comes.
    int m_shopBoost = 0;
};
