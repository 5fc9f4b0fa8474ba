#pragma once

#include <engine/EventListenerKeyboard.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Geometry.h>
#include <engine/Ref.h>
#include <engine/Scene.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "map/hubScreens.h"
#include "map/hubTimers.h"

namespace engine {
class Event;
class Label;
class LayerColor;
class Menu;
class MenuItem;
class Node;
class Sprite;
class SpriteBatchNode;
class TMXLayer;
class TMXTiledMap;
class Touch;
}  // namespace engine

/// What a chimney of the map carries in its record: a puff of smoke every `period` ticks of the
/// hub animation.
struct SmokeSourceRecord {
    int ticks = 0;
    int period = 0;
};

/// The world map: the full screen between the main menu and a level. It loads in stages behind a
/// loading screen, builds the world from the tile map "WorldMap.tmx" and the player's progress
/// strings, and becomes the live map once the last stage has run.
class MapScene final : public engine::Scene {
public:
    /// Tap kinds a sprite of the map carries in its record, for the map's tap handler.
    static constexpr float kTapPotCounter = 2.5f;
    static constexpr float kTapFriendFrame = 3.5f;
    static constexpr int kWorlds = 35;
    static constexpr int kFriends = 13;

    /// A new world map (autoreleased), its loading started; null when it cannot be made.
    [[nodiscard]] static engine::Scene* scene();
    /// The live world map: null while a map loads or leaves.
    [[nodiscard]] static MapScene* sharedInstance();
    static void setSharedHelperToNULL();

    /// Popups and the comic open over the map; they observe, the scene graph owns them.
    static inline engine::Node* eventMenu = nullptr;
    static inline engine::Node* giftMenu = nullptr;
    static inline engine::Node* newCharPopup = nullptr;
    static inline engine::Node* storyPop = nullptr;
    /// "ultMedalArray" as the last ghoulTown build read it, for the level popup.
    static inline std::string medalArrayCopy;

    bool init() override;
    ~MapScene() override;
    void update(float dt) override;
    /// The key listener's handler; only the back key does something.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    /// Clears the live pointer, the node fields and the popup pointers.
    void setzeAllesAufNULL();

    // --- map/mapLoading.cpp: the loading screen, the stages and the map music ---------------
    void loadWithProgressBarA();
    void loadWithProgressBarB();
    void loadWithProgressBarC();
    /// The last stage: the map becomes live and, a second later, takes touches and keys.
    void loadWithProgressBarD();
    /// The map's music, two seconds after the build.
    void startMapMusic();

    /// The back button's handler: fades to the main menu when the map is ready and nothing
    /// owns it.
    void pushBack(engine::Ref* sender);

    // --- map/mapProgress.cpp: pots per world, the total and what the total unlocks ----------
    void recountGoldPots();
    /// All pots of world `world`; in ghoulTown mode its first worlds set `levelsPerWorld` to
    /// their own level count first, and the worlds after keep the last one set.
    int fullPotsOfWorld(int world);
    /// World `world`'s entry of "ultPotsPerWorldArray"; above `fullPotsOfWorld` once its bonus
    /// level is spent.
    [[nodiscard]] static int storedPotsOfWorld(int world);
    void createPotsPanel();
    void createSpecialTiles();
    void updateCharacterInfo();
    void unlockTournament();

    // --- map/mapTiles.cpp: the world tile map and its first scan ----------------------------
    /// Loads "WorldMap.tmx" and fetches its layers; false (and one log line) without a map.
    bool loadWorldMap();
    void loadMapSheets();
    void scanPromotionsFogAndStories();
    void scanNodesAndPaths();

    void createMapBatches();

    // --- map/mapNodes.cpp: what the second scan builds on one tile --------------------------
    void buildPotCounter(int x, int y);
    void buildLevelNode(int x, int y);
    void showPathByProgress(int x, int y);
    void showBonusPath(int x, int y);
    void showTutorialPath(int x, int y);
    /// What the map's tap handler reads of a sprite it hit: its tap kind (kTapPotCounter,
    /// kTapFriendFrame, else a level node), the level popup's variant and whether the node is an
    /// alternative level's.
    [[nodiscard]] static float tapKindOf(const engine::Node* sprite);
    [[nodiscard]] static float popupVariantOf(const engine::Node* sprite);
    [[nodiscard]] static bool isAlternativeNode(const engine::Node* sprite);
    /// The world of a level (from 1) and its place in that world, by the bonus spacing.
    [[nodiscard]] int worldOf(int level) const;
    [[nodiscard]] int placeInWorld(int level) const;

    // --- map/mapInterface.cpp: bars, buttons, the hero's head and navigation ----------------
    /// The dark bars' batch with the right-hand bar, and the promotion button.
    void createTopBars();
    void createPromotionButton();
    void createTopBar();
    void readLevelsAndFriends();
    /// Puts the hero's head (and where it stands) at `at` on the map.
    void putHeadAt(const engine::Vec2& at);
    void createCounters();
    void createHeroHead();
    void mergeNodeLabels();
    void placeHeadOnFirstVisit();
    void createButtons();
    void startScrollPosition();
    // map/mapHeadWalk.cpp: the head's walk to a newly opened level and what follows it
    /// The walk when a level was opened or a world's pots completed, else the new-mode or event popup.
    void startHeadWalk();
    /// The head jumps to the current-level position; the view follows it.
    void jumpToNewLevel();
    /// What the new level leads to: a story, the map tutorial, the event offer or the level popup.
    void milestoneStep();
    /// The corner buttons breathe; the rating flag and the rating menu.
    void startButtonPulse();
    void storeFriends();
    /// Each friend moves on one level with a chance of 34 %, after a newly opened level.
    void advanceFriends();
    /// Keeps the map layer inside the world after a scroll or zoom.
    void calculateBorders();
    void decorateTile(int x, int y);
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);
    /// A finger that a button took has lifted.
    void subAFinger();
    /// One pinch step: `delta` is the change of the finger distance.
    void calculateZoom(float delta);
    /// The locate button: centres the hero's head, or opens its level when it is centred.
    void pushLocate(engine::Ref* sender);

    // --- map/mapLevelPopup.cpp: the level popup and the bonus levels ------------------------
    /// Opens the popup of `level` (a world's number for its bonus level) when the map is ready
    /// and nothing owns it; the variant of the level's node, when it has one, replaces
    /// `popupVariant`.
    void pushLevel(int level, float popupVariant);
    /// A world's pot counter: its bonus level's popup once the world's pots are complete and its
    /// bonus level unused, else a floating text at `position` on the map layer.
    void pushBonusLevel(int world, engine::Vec2 position);
    /// The close button: a fully shown popup fades out and goes, then the hub comes back.
    void pushClosePopupDelay(engine::Ref* sender);
    /// The hub back after a popup closed.
    void pushClosePopup(engine::Ref* sender);
    void pushRecord(engine::Ref* sender);
    /// The popup of the newest level (or of the world just completed), unless one is open.
    void pushPlaySofort(engine::Ref* sender);
    /// The map tutorial's skip button: the hub's elements back, then the newest level's popup.
    void pushSkipMap(engine::Ref* sender);

    // --- map/mapPopupSide.cpp: the popup's side frame and booster slots -------------------
    /// The side frame and the booster slots of a campaign level's popup, for popup variant
    /// `variant` (3: a hard level in the ghoulTown look).
    void buildPopupSide(int variant);
    void pushBoostA(engine::Ref* sender);
    void pushBoostB(engine::Ref* sender);
    void pushBoostC(engine::Ref* sender);
    /// The frame button outside the ghoulTown look: the platform leaderboard (in that look it
    /// is the character change, pushRedChar).
    void pushHighscore(engine::Ref* sender);

    // --- map/mapLevelStart.cpp: the popup's Play button -------------------------------------
    /// Starts the popup level: refused while it is locked, the hearts popup when no heart is
    /// left, else the hand-over keys are written, the popup freezes and the bridge takes over.
    void pushStartLevel(engine::Ref* sender);

    // --- map/mapHubTimers.cpp: hearts, treasure, the wheel and the gift button --------------
    /// The hearts from the refill clock and the countdown (or "∞") beside the row.
    void calculateHearts();
    /// The hearts' one-second tick.
    void sekundenTick();
    /// The hearts popup over the map (the sender is not used).
    void pushHeart(engine::Ref* sender);
    /// The hearts row and its button, out of sight where hearts are not sold.
    void hideHeartsForChina();
    void sekundenTickSchatz(float dt);
    /// Level 1 was just won: the two bags' countdowns start and the bags jump onto their nodes.
    void startTreasureCountdowns();
    /// The head reached a bag's level (`bag` 0 for bag A, 1 for bag B): its reward follows.
    void grantTreasureBag(int bag);
    /// Seconds left of a treasure countdown of `full` seconds stamped in the date group `prefix`:
    /// 0 once it has run out, the full length when the stamp lies ahead.
    [[nodiscard]] static int treasureSecondsLeft(const char* prefix, int full);
    /// A touch on the map while a granted bag waits or its chest is shown; true when it was the
    /// treasure's.
    bool treasureTap();
    /// The open chest over the map, a second after the opening tap.
    void calculateSchatz();
    void createWheelButton();
    /// The wheel day's one-second tick.
    void calculateWheelTime();
    void pushWheel(engine::Ref* sender);
    /// The wheel has closed: the map takes touches and shows its buttons again.
    void updateFromWheel();
    /// The gift button's handler: plays a rewarded video.
    void pushReward(engine::Ref* sender);
    [[nodiscard]] hubTimers::HubFacts timerFacts() const;
    hubTimers::HeartsDisplay heartsDisplay;
    hubTimers::WheelState wheel;
    engine::MenuItem* giftButton = nullptr;
    engine::Sprite* openChest = nullptr;

    // --- map/mapHubServices.cpp: the gem counter, boosts bought, offers and promotions -------
    /// Once a second: the event marker on the gem button by the week day and the highest level.
    void updateCoinEvent();
    /// The gem counter after a popup changed the gems: the map is handed back (once it is ready)
    /// and a rise is celebrated.
    void updateCoins();
    /// The gem counter after the wheel or a gift credited gems.
    void updateCoinsFromWheel();
    /// The gift popup has gone: the screen takes touches again.
    void updateFromGift();
    /// Opens the gem shop over the screen (the sender is not used).
    void pushCoin(engine::Ref* sender);
    /// `n` boosts bought in the boost shop: the first, second and third booster slot.
    void buyBoostA(int n);
    void buyBoostB(int n);
    void buyBoostC(int n);
    /// The sale offer has gone: the popup of a level opened on this visit, which it held up.
    void updateFromEventPopup();
    /// The sale offer, when nothing owns the map and its day and level window allow it: 0 when
    /// it opened, 1 otherwise.
    int showEventPopup();
    /// The one-time popup that announces the tournament (edition 1 only); its flag is cleared.
    void createNewModePopup();
    void pushShow(engine::Ref* sender);
    void pushLater(engine::Ref* sender);
    /// The new-mode popup's backdrop: it only keeps taps from what lies behind.
    void pushEmpty(engine::Ref* sender);
    /// The sibling products' store pages (signs and the promotion button).
    void pushPromoB(engine::Ref* sender);
    void pushPromoC(engine::Ref* sender);
    void pushPromoD(engine::Ref* sender);
    void pushPromoE(engine::Ref* sender);
    /// The premium button: the subscription offer when nothing owns the map.
    void pushVIP(engine::Ref* sender);
    /// The subscription offer the application asks for; refused while something owns the map.
    void pushVIPAlertView(engine::Ref* sender);
    void createDailyGift();
    void removeDailyGift();
    /// The gift popup for a watched video, at z-order 190.
    void dailyGiftReward();

    // --- map/hubCharacter.cpp: the character button and the shop over the map ---------------
    /// The character button (and the ghoulTown level popup's frame button): the character shop.
    void pushRedChar(engine::Ref* sender);
    /// A character was chosen in the shop: the hero's head shows it.
    void changeCharacterFunc();
    /// The shop over the map has closed; opened from the map tutorial, the tutorial's skip goes
    /// and the subscription is offered.
    void newCharPopupToNULL();

    // --- map/mapStory.cpp: the comics, the map tutorial and the rating button ---------------
    /// A story sign (its tag is its gid), or the milestone step with the story pending: the comic
    /// over the map, which is busy until it closes.
    void pushStory(engine::Ref* sender);
    /// The comic over the map was closed (its close button calls this, in every look).
    void removeStory();
    /// The first visit's tutorial: the finger, its skip button and bubble over a bare map.
    void startTutorial();
    /// The rating button, when the rate flag is set.
    void createRateMenu();
    void pushRate(engine::Ref* sender);
    engine::Node* rateMenu = nullptr;
    engine::Node* skipMenu = nullptr;  ///< the map tutorial's skip button's menu
    engine::Sprite* newModePopup = nullptr;

    // --- map/mapFriendTexts.cpp ---
    /// What a friend of kind `column` on `level` says, ahead of the player or behind.
    [[nodiscard]] std::string getNPCText(int column, int level, bool ahead);

    // --- map/mapTournament.cpp: the tournament button, the switch to the lobby, the hub animation
    void createTournamentButton();
    /// One score token landed on the tournament button: the score it shows counts one on towards
    /// the stored score.
    void calculateEloPoints();
    /// The game-mode button: to the lobby behind a 1.2 s fade once 25 gold pots are collected.
    void pushChangeGameMode(engine::Ref* sender);
    /// Every 0.1 s: chimney smoke in the ghoulTown look, then the gem counter counts on.
    void Animation(float dt);
    engine::Label* gemCountLabel = nullptr;  ///< the map's gem counter, once its interface has one
    int gemTarget = 0;                       ///< what the gem counter counts towards
    /// The tournament change a level left, counted into the score as the map was entered; the
    /// score tokens only show it.
    hubScreens::EloSettlement eloSettled;
    int shownEloScore = 0;  ///< what the tournament button's score labels show
    int eloTokens = 0;      ///< score tokens still flying to the button
    std::array<engine::Label*, 2> eloLabels{};  ///< shadow and text of "PP: %d", when unlocked
    engine::Sprite* tournamentMedal = nullptr;

    // --- the loading screen (mapLoading.cpp) ---
    engine::LayerColor* loadingBackdrop = nullptr;
    engine::Sprite* loadingLogo = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::Sprite* progressCover = nullptr;
    engine::Sprite* progressFill = nullptr;
    engine::Label* loadingLabel = nullptr;

    // --- screen and settings read by the build ---
    float screenHeight = 0.0f;
    float screenWidth = 0.0f;
    float tileUnit = 0.0f;      ///< design units per tile
    float scaleDivisor = 0.0f;  ///< 2 for the whole build
    int edition = 0;            ///< "QX_Version", 2 folded into 1
    bool foldedEdition = false; ///< the edition was 2
    bool comeFromMenu = false;  ///< the menu's music plays on
    bool ghoulTown = false;
    int tutorialLevel = 0;  ///< "tutorialVar"; 0 once the tutorial is over
    int levelsPerWorld = 0;
    int bonusSpacing = 0;
    int highestLevel = 0;
    int maxLevel = 0;
    int selectedLevel = 0;
    int replayedLevel = 0;  ///< a level below the highest being played again, else 0
    bool alternativeWon = false;
    int alternative1B = 0;
    int alternative4B = 0;
    int lastAnimatedLevel = 0;  ///< "mapLevelAnimation" as read at entry
    bool unlimitedHearts = false;
    bool recording = false;
    int heartsMaximum = 0;
    bool wideScreen = false;
    int inset = 0;
    int topBarOffset = 0;

    // --- the interface (mapInterface.cpp) ---
    int lastLives = 0;  ///< "1tempLifes" as the build read it, for the level popup
    int lastState = 0;  ///< "1tempState"
    int hearts = 0;     ///< "iHerzLifes" as the build read it
    bool rateIt = false;  ///< the rating button may show ("1tempLevel" above 8)
    engine::SpriteBatchNode* barBatch = nullptr;
    engine::Sprite* rightBar = nullptr;
    engine::LayerColor* sky = nullptr;
    /// The full hearts of the hearts row (heartsRow), which the hearts' count fills.
    std::array<engine::Sprite*, hubScreens::kHeartIcons> heartSprites{};
    engine::Node* heartMenu = nullptr;
    engine::Sprite* eventMarker = nullptr;
    engine::Node* premiumMenu = nullptr;
    /// The label every node number of the map is drawn in after the merge.
    engine::Label* mergedLabels = nullptr;

    // --- the map's interaction state ---
    bool ready = false;
    bool busy = false;
    bool leaving = false;
    bool autoScroll = false;
    bool inertia = false;
    bool startLock = false;
    bool firstVisit = false;
    /// The head's walk is due or the view still follows its jump: taps on the map wait for its end.
    bool walkPending = false;
    bool storyPending = false;
    int characterChangeLevel = 0;
    bool alternativeRequest = false;
    int treasureState = 0;
    int fingerCount = 0;
    bool pinchStarted = false;  ///< a two-finger gesture began; cleared when a touch begins on a bare map
    std::array<engine::Vec2, 2> pinchPoints{};  ///< (0, 0) marks an empty slot
    engine::Vec2 pinchMidpoint;
    float previousPinchDistance = 0.0f;
    float pinchDistance = 0.0f;
    engine::Vec2 touchBeganPoint;
    engine::Vec2 dragAnchor;
    bool dragged = false;  ///< a drag since the last touch began suppresses the tap
    engine::Vec2 velocity;          ///< design units per frame
    engine::Vec2 autoScrollTarget;  ///< map coordinates

    // --- progress (mapProgress.cpp) ---
    int completedWorld = 0;  ///< the world whose pots were just completed, 0 for none
    int totalGoldPots = 0;
    bool newModeUnlocked = false;
    engine::Sprite* potsPanel = nullptr;
    engine::Label* potsTotalLabel = nullptr;
    engine::Label* potsMaximumLabel = nullptr;

    // --- the tile map (mapTiles.cpp, mapNodes.cpp) ---
    /// The map layer: the tile map, with everything placed on the world as its children. Its
    /// scale is the zoom and its position the scroll.
    engine::TMXTiledMap* tileMap = nullptr;
    engine::TMXLayer* levelsLayer = nullptr;
    engine::TMXLayer* goldPotLayer = nullptr;
    engine::TMXLayer* informationLayer = nullptr;
    engine::TMXLayer* decorationLayer = nullptr;
    engine::TMXLayer* pathLayer = nullptr;
    engine::TMXLayer* bridgeLayer = nullptr;
    engine::TMXLayer* mainLayer = nullptr;
    engine::TMXLayer* backgroundLayer = nullptr;
    engine::TMXLayer* background2Layer = nullptr;
    engine::TMXLayer* waterLayer = nullptr;
    engine::TMXLayer* goldPotLayerB = nullptr;
    engine::TMXLayer* cityLayer = nullptr;
    engine::TMXLayer* fogLayer = nullptr;
    engine::SpriteBatchNode* levelButtons = nullptr;
    engine::SpriteBatchNode* goldChest = nullptr;
    engine::SpriteBatchNode* mapDecoration = nullptr;
    engine::LayerColor* veil = nullptr;
    engine::Sprite* viewCentre = nullptr;
    engine::Sprite* heroHead = nullptr;
    /// Where the hero's head stands on the map; the head follows it once it exists.
    engine::Vec2 headPosition;
    bool headPlaced = false;
    /// Where the head jumps to: the highest level's node, or a just-completed world's counter.
    engine::Vec2 currentLevelPosition;
    /// Label, three pot icons and medal of the newly opened node, revealed by the head's walk.
    std::array<engine::Node*, 5> newNodeParts{};
    engine::Sprite* treasureBagA = nullptr;
    engine::Sprite* treasureBagB = nullptr;
    std::array<engine::Label*, 4> treasureLabels{};  ///< shadow and text of bag A, then of bag B
    int treasureSecondsA = 0;
    int treasureSecondsB = 0;
    std::array<int, kFriends> friendCounters{};
    /// "ultFriendsArray" as this build advanced it, stored at the end of the build.
    std::string friendsString;
    /// Friend frames stacked on a level's node, by level number.
    std::map<int, int> friendsOnLevel;
    /// Set by the first scan's fixed alternative node once it has placed the head (or found none
    /// to place), so other alternative nodes no longer take it.
    bool fixedAlternativeDone = false;

    /// Level nodes, pot counters and friend frames, in scan order: what a tap can hit.
    std::vector<engine::RefPtr<engine::Sprite>> levelNodes;
    /// The friend frames: culled and kept readable at every zoom each frame.
    std::vector<engine::RefPtr<engine::Sprite>> zoomCompensated;
    std::vector<engine::RefPtr<engine::Node>> smokeSources;

    // --- listeners, buttons and popups ---
    /// The map's all-at-once touch listener, once the map has one; switched off before the map
    /// is left for a level.
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> touchListener;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener;
    engine::MenuItem* backButton = nullptr;
    engine::Sprite* levelPopup = nullptr;  ///< non-null while the level popup is open or closing
    engine::Sprite* sideFrame = nullptr;   ///< the popup's side frame, once it has one
    engine::Node* tutorialFinger = nullptr;
    engine::Node* tutorialBubble = nullptr;
    engine::Node* characterInfoBadge = nullptr;
    engine::Node* levelPopupPart = nullptr;
    /// The level the popup offers (a world for a bonus level); hubScreens::kStartedLevel after a start.
    int popupLevel = 0;
    /// What a start freezes: the hub's buttons and the popup's, each null until built.
    engine::MenuItem* promoButton = nullptr;
    engine::MenuItem* gemButton = nullptr;
    engine::MenuItem* heartButton = nullptr;
    engine::MenuItem* recordToggle = nullptr;
    engine::MenuItem* frameButton = nullptr;
    engine::MenuItem* popupClose = nullptr;
    engine::MenuItem* popupPlay = nullptr;
    std::array<engine::MenuItem*, 3> boosterSlots{};
    /// What a level popup hides of the hub and its close shows again; each null until built.
    engine::MenuItem* rateButton = nullptr;
    engine::MenuItem* locateButton = nullptr;
    engine::MenuItem* premiumButton = nullptr;
    engine::MenuItem* wheelButton = nullptr;
    engine::MenuItem* characterButton = nullptr;
    engine::MenuItem* tournamentButton = nullptr;  ///< the game-mode button
    std::array<engine::Node*, 2> bottomBars{};
    /// What the tutorial's skip shows again besides; each null until built.
    engine::MenuItem* skipButton = nullptr;
    engine::Node* heartsRow = nullptr;
    engine::Node* gemIcon = nullptr;
    engine::Node* gemMenu = nullptr;
    engine::Node* promoMenu = nullptr;


protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    MapScene() = default;

private:
    // mapInterface.cpp
    void createPremiumButton();
    /// The promotion button's menu until the other buttons join the scene.
    engine::RefPtr<engine::Node> m_pendingPromoMenu;
    // mapHubServices.cpp
    [[nodiscard]] hubScreens::GemCounterView gemView();
    void openSiblingPage(engine::Ref* sender, hubScreens::SiblingPage page);
    void openPremiumOffer();
    void waitToShowEventPopup();
    // mapStory.cpp
    [[nodiscard]] int comicToOpen(const engine::Ref* sender);

    // mapLoading.cpp
    void createLoadingScreen(const std::string& text);
    void moveProgressCover(float seconds, float shareOfBar);
    void runStageAfter(float seconds, void (MapScene::*stage)());
    void resetHandOverKeys();
    void readEntrySettings();
    void resetPopupFlags();
    void fadeOutLoadingScreen();
    void goInteractive();
    void buildWorld();
    void createTileMapLayer();
    void readScreen();

    // mapDecoration.cpp
    /// How a scenery picture takes a decoration tile's place: breathing (hiding the tile and the
    /// one above), as a tree (hiding a 2 x 2 block and swaying), or across half a tile.
    enum class SceneryPlacement { Breathing, Tree, HalfTile };
    engine::Sprite* placeScenery(int x, int y, const char* frame, SceneryPlacement placement,
                                 const engine::Vec2& quarterTile);
    void decorateScenery(int x, int y, std::uint32_t decoration, const engine::Vec2& quarterTile);

    // mapLevelPopup.cpp
    void addPopupTitleAndPots(int level, bool tutorial);
    void addCastleMark(int place, bool tutorial);
    /// The corner buttons, the pots panel and the bottom bars out of sight under a popup or comic.
    void hideHubUnderPopup();
    /// The rating, locate, premium and character buttons and the pots panel come back only
    /// after the tutorial; the game-mode button follows the character button.
    void showHubAfterPopup();
    void floatText(const char* picture, const engine::Vec2& at);

    // mapNavigation.cpp
    [[nodiscard]] bool navigationBlocked() const;
    [[nodiscard]] bool touchesIgnored() const;
    /// The head's walk has not ended: node taps and the locate button are refused.
    [[nodiscard]] bool walkRuns() const;
    void dragStep(const engine::Vec2& at);
    void pinchStep(const engine::Vec2& at);
    /// Opens what a tap at `at` hit; true when it hit a node (even one it leaves alone).
    bool tapNodeAt(const engine::Vec2& at);

    // mapTiles.cpp
    void forEachTile(void (MapScene::*step)(int, int));
    void scanFirstTile(int x, int y);
    void scanSecondTile(int x, int y);
    [[nodiscard]] int rewriteAlternative(int x, int y, int information);
    void buildPromotionSigns(int x, int y);
    void buildStorySign(int x, int y, std::uint32_t gid);

    // mapNodes.cpp
    [[nodiscard]] int spacing() const;
    [[nodiscard]] engine::Vec2 tileCentre(engine::Sprite* tile) const;
    [[nodiscard]] bool tutorialNodeOpen(int level) const;
    void placeHeadMarks(int x, int y, int level, bool city, const engine::Vec2& centre);
    void buildTreasureBag(int x, int y, int level);
    void buildFriendFrames(int x, int y, int level);
    void buildFriendBubble(engine::Sprite* frame, int x, int level, bool first);
    void labelNode(int x, int y, int level, bool city, engine::Sprite* node);
    void showTutorialBooster(int level, engine::Sprite* node);
    [[nodiscard]] std::array<engine::Sprite*, 4> createNodeIcons(int level, const engine::Vec2& at);
    [[nodiscard]] int alternativeCode(int x, int y, int level) const;
    void dimNodeIcons(int x, int y, int level, bool city, const std::array<engine::Sprite*, 4>& icons);
    void hidePathTile(int x, int y, std::uint32_t decoration, bool withDecoration);
};
