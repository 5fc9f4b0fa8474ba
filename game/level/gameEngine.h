#pragma once

#include "level/ColumnIndex.h"
#include "level/LevelObjectRecord.h"
#include "level/ObjectList.h"

#include <engine/Geometry.h>
#include <engine/Scene.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class EventListenerTouchAllAtOnce;
class FiniteTimeAction;
class Label;
class LayerColor;
class Node;
class Sprite;
class SpriteBatchNode;
class TMXLayer;
class TMXTiledMap;
class Touch;
class Event;
struct TmxLayer;
}  // namespace engine
class gamePlatform;
struct LoadingScreenNodes;
struct contactBox;

/// One record of the time-back recording: where map and hero stood in one frame.
/// The hero's costumes, as `gameEngine::costumeKind` holds them (1 is the original hero).
namespace costume {
constexpr int kKid = 2;
constexpr int kGirl = 3;
constexpr int kSuper = 4;
constexpr int kRobot = 5;
constexpr int kAngel = 6;
constexpr int kZombie = 7;
constexpr int kPirate = 8;
}  // namespace costume

struct RewindRecord {
    float mapX = 0.0f;
    float mapY = 0.0f;
    float heroX = 0.0f;
    float heroY = 0.0f;
    bool grounded = false;
    float facing = 0.0f;
    float cameraOffset = 0.0f;
    std::int32_t heroState = 0;
    std::int32_t swimming = 0;
};

/// A map cell: column from the left, row from the top, as the tile layers count them.
struct TileCell {
    std::int32_t column = 0;
    std::int32_t row = 0;

    bool operator==(const TileCell&) const = default;
};

/// One camera marker point (camera zone) of the map, in map coordinates.
struct MarkerPoint {
    float x = 0.0f;
    float y = 0.0f;
    std::int16_t kind = 0;     ///< 1: the camera follows the hero up and down; 0: it holds y
    std::uint8_t active = 0;   ///< the slot holds a marker of the map
    std::uint8_t current = 0;  ///< this zone is in force
};

/// The level scene: every piece of a running level's state lives in its fields or in the nodes
/// it owns. One is live at a time; others reach it through sharedInstance(). Created fresh for
/// each level and each level part.
class gameEngine final : public engine::Scene {
public:
    static constexpr std::size_t kRewindCapacity = 25000;
    static constexpr std::size_t kMarkerSlots = 31;

    // ---------------------------------------------------------------------------------------
    // level/gameEngine.cpp: creation, live pointer, teardown, small accessors
    // ---------------------------------------------------------------------------------------

    /// A new level scene (autoreleased) for the caller to fade to; null when it cannot be made.
    [[nodiscard]] static engine::Scene* scene();
    /// The live level scene or null; null from a new level's initialiser until its stage D.
    [[nodiscard]] static gameEngine* sharedInstance();
    static void setSharedHelperToNULL();
    ~gameEngine() override;
    /// Saves the settings as the level leaves the stage: the app may be killed on the next screen.
    void onExit() override;
    /// Makes this scene the live level (loading stage D).
    void goLive();

    /// Clears the live pointers and the pointer fields the loading fills.
    void setzeAllesAufNULL();
    [[nodiscard]] int getLevelType() const { return levelType; }
    /// -2.0: no progress bar; else the map's x (0.0 without a map).
    [[nodiscard]] float getLevelprogress() const;
    void setMapSizeTiles(int tiles) { mapSizeTiles = tiles; }
    [[nodiscard]] int getMapSizeTiles() const { return mapSizeTiles; }
    [[nodiscard]] int getTapToContinueCount() const { return tapToContinueCount; }
    void setTapToContinueCount(int count) { tapToContinueCount = count; }
    /// Asks the bridge for the banner when allowed.
    void adWrapper();

    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;  ///< not owned
    engine::TMXTiledMap* tileMap = nullptr;
    engine::Sprite* loadingPicture = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::Sprite* progressCover = nullptr;
    engine::Sprite* progressBar = nullptr;
    engine::Label* loadingLabel = nullptr;
    engine::LayerColor* loadingBackdrop = nullptr;
    float visibleWidth = 0.0f;   ///< right edge of the screen, design units
    float visibleHeight = 0.0f;  ///< top edge of the screen, design units
    float tileUnit = 0.0f;       ///< design units per map tile
    std::int32_t edition = 0;
    bool ghoulTownEnabled = false;
    bool mergedDailyLevel = false;
    std::int32_t levelType = 0;
    bool tallLevel = false;
    std::int32_t mapSizeTiles = 0;  ///< tiles of the daily pieces joined so far
    std::int32_t tapToContinueCount = 0;
    /// Per joined layer name, the tiles joined so far as three decimal digits each.
    std::map<std::string, std::string> joinedLayers;

    // The items and enemies by map column (play/nearObjects.cpp); before their lists, which
    // tell them of every change until they go.
    ColumnIndex itemsIndex;
    ColumnIndex enemiesIndex;
    ObjectList<engine::Sprite> items;
    ObjectList<engine::Sprite> enemies;
    ObjectList<engine::Node> platforms;
    ObjectList<engine::Sprite> projectiles;
    ObjectList<engine::Sprite> effects;
    ObjectList<engine::Node> waters;
    ObjectList<engine::Node> waterLayers;
    ObjectList<engine::Sprite> ropeRings;
    ObjectList<engine::Sprite> portals;
    ObjectList<engine::Node> decorations;
    ObjectList<engine::Sprite> clouds;

    /// The time-back recording; its use belongs to the rewind.
    std::vector<RewindRecord> rewindRing;
    std::array<MarkerPoint, kMarkerSlots> markerPoints{};

    // ---------------------------------------------------------------------------------------
    // level/loadingScreen.cpp: the initialiser, the loading screen and stages A to C
    // ---------------------------------------------------------------------------------------

    bool init() override;
    void loadWithProgressBarA();
    void loadWithProgressBarB();
    void loadWithProgressBarC();
    void createLoadingScreen(const std::string& text);
    /// The loading nodes as the shared loading screen knows them, and back into the fields.
    [[nodiscard]] LoadingScreenNodes loadingNodes() const;
    void keepLoadingNodes(const LoadingScreenNodes& nodes);
    /// Slides the progress cover right by a share of the bar's width, from where it is now.
    void moveProgressCover(float seconds, float shareOfBar);
    /// Runs `stage` on this scene after `seconds` (a timed action, so it stops with the scene).
    void runStageAfter(float seconds, void (gameEngine::*stage)());

    // ---------------------------------------------------------------------------------------
    // level/loadingStageD.cpp: the last loading stage and the level's start values
    // ---------------------------------------------------------------------------------------

    void loadWithProgressBarD();
    /// Snapshot of the mission counters and the clean-run flags at the level's start.
    void loadDailyMissionsValues();
    /// Removes the loading nodes and registers the level's touch listener.
    void finishLoadingScreen();
    void fadeOutLoadingScreen();
    void writeScreenFlags();
    void freeSpriteSheets();
    void readLevelStart();
    /// Times the boosts chosen before the level; each lowers its stock only when applied.
    void scheduleChosenBoosts();
    void applyBoost(char boost);
    void loadSounds();
    void loadAssetSheets();
    void createInterface();
    /// 1 to 8 from the Items layer's tile-set picture; 1 without one, 7 for another picture.
    [[nodiscard]] int levelTypeOfMap() const;
    void loadHeroSheets();
    void loadWorldSheet();
    void createProjectileBatches();
    void settleTutorialAndLevelNumber();
    /// A level whose map could not be read (damaged, cut short, missing) is not played: the
    /// player goes back to where the level was chosen, with a log line.
    void leaveUnplayableLevel();
    /// Boss and guardian sheets, backgrounds, clouds and the pictures that ride with the hero.
    void createSceneryAndCompanions();
    void loadBossSheets();
    void createBackgrounds();
    void createClouds();
    void createHero();
    void createHeroCompanions();
    /// The goal, a world node the camera moves; the builder moves it to the goal cell. Until then
    /// it stands at the map's right end, so a map without a goal cell is never won at once.
    void createGoal();
    /// The start sign on the map, in the levels that show one (daily levels of edition 1, ghoul
    /// mode, tall levels); the builder places it above the hero.
    void createStartMarker();
    /// "QX3_Enemies.png", the parent of the creatures drawn from the enemy sheet.
    void createEnemyBatch();
    /// The filled marker slots first, by x (walk order among equals), the empty ones after; the
    /// last slot stays as it is. The zone left of the hero's start comes into force.
    void sortMarkerPoints();
    void createTapToContinue();
    /// Per-frame step, animation ticker and the first visibility pass.
    void startPlay();

    std::int32_t selectedLevel = 0;
    std::int32_t endLevel = 0;
    std::int32_t maxLevels = 0;
    std::int32_t bonusLevel = 0;
    float wideScreenMargin = 0.0f;
    float wideScreenMarginSmall = 0.0f;
    bool wideScreen = false;  ///< visible width at least twice the height
    std::int32_t screenInsetX = 0;
    float enemyCullExtra = 0.0f;  ///< extra culling width for enemies: 20 tablet, 50 at 568 wide, else 30
    std::int32_t heroState = 0;
    std::int32_t jumpPhase = 0;
    std::int32_t projectileTagCounter = 0;
    std::int32_t ropeIndex = 0;
    std::int32_t waspSwarmCounter = 0;
    bool fallAirborne = false;
    float runFrameCount = 0.0f;
    float frameTime = 0.0f;
    float jumpHeightFactor = 0.0f;
    float topLine = 0.0f;
    std::int32_t magnetFrames = 0;
    std::int32_t runFasterFrames = 0;
    std::int32_t jumpHigherFrames = 0;
    std::int32_t potsThisPart = 0;
    bool tapToContinueEnabled = false;
    bool soundEnabled = false;
    std::int32_t costumeKind = 0;
    bool kidCostume = false;
    bool wallClingEnabled = false;
    bool boostESwitch = false;       ///< ghoul mode: the third boost waits for the play code
    bool ghoulCenterCamera = false;  ///< ghoul mode: the view keeps the hero in the middle
    bool boostAUsed = false;
    bool boostBUsed = false;
    bool boostCUsed = false;
    engine::Sprite* heroSprite = nullptr;
    engine::SpriteBatchNode* heroBatch = nullptr;
    engine::SpriteBatchNode* worldBatch = nullptr;
    engine::SpriteBatchNode* pineConeBatch = nullptr;
    engine::SpriteBatchNode* coinBatch = nullptr;
    engine::Sprite* tapToContinuePicture = nullptr;
    engine::LayerColor* tapToContinueShade = nullptr;
    engine::Node* tapToContinueMenu = nullptr;
    engine::Sprite* farBackground = nullptr;
    engine::Sprite* backgroundA = nullptr;  ///< near band, left half
    engine::Sprite* backgroundB = nullptr;  ///< near band, right half
    float backgroundScale = 0.0f;           ///< scale of the near band halves
    engine::Sprite* rainbowSprite = nullptr;
    engine::Sprite* bubbleSprite = nullptr;   ///< shield bubble around the hero
    engine::Sprite* ropeEndSprite = nullptr;  ///< ghoul mode: shown while the hero hangs on the rope
    engine::Sprite* goal = nullptr;
    engine::Sprite* startMarker = nullptr;  ///< null in levels without a start sign
    engine::SpriteBatchNode* enemyBatch = nullptr;
    engine::Sprite* shamrockSpriteA = nullptr;
    engine::Sprite* shamrockSpriteB = nullptr;
    float shamrockScale = 0.0f;   ///< full scale of the clovers
    bool verticalFollow = false;  ///< kind of the camera zone in force
    float cameraFloorY = 0.0f;    ///< y of the camera zone in force
    bool ropeEnabled = false;

    // mission counters and clean-run flags loaded at the start
    std::int32_t cleanNoKill = 0;
    std::int32_t cleanNoShoot = 0;
    std::int32_t cleanNoLeft = 0;
    std::int32_t cleanNoDJump = 0;
    std::int32_t cleanNoBrick = 0;
    std::int32_t clockAtStart = 0;
    std::int32_t missionKilledBeetle = 0;
    std::int32_t missionKilledRedSnail = 0;
    std::int32_t missionKilledBlueSnail = 0;
    std::int32_t missionKilledStachel = 0;
    std::int32_t missionDestroyedBlock = 0;
    std::int32_t missionDestroyedItem = 0;
    std::int32_t missionCollectedCoins = 0;
    std::int32_t missionCollectedPines = 0;
    std::int32_t missionCollectedKlee = 0;
    std::int32_t missionCollectedPots = 0;
    std::int32_t missionWonGameCampaign = 0;
    std::int32_t missionWonGames = 0;
    std::int32_t missionWonWithoutShoot = 0;
    std::int32_t missionWonWithoutKill = 0;
    std::int32_t missionWonWithoutLeft = 0;
    std::int32_t missionWonWithoutBrick = 0;
    std::int32_t missionWonLastSec = 0;
    std::int32_t missionWonWithoutDJump = 0;
    std::int32_t missionWonWithinTime = 0;

    // ---------------------------------------------------------------------------------------
    // level/levelFileChoice.cpp: which map file, daily pieces joined side by side
    // ---------------------------------------------------------------------------------------

    /// Sets tileMap from the level kind, number, edition and parts; null when nothing is found.
    void chooseLevelMap();
    /// The joining step of the tile-layer builder: while daily pieces are joined, appends the
    /// pieces before this one on the left of `layer` and remembers the joined tiles.
    void joinDailyLayer(engine::TmxLayer& layer);
    /// A map from `file` with every tile layer through the joining step; null when missing.
    [[nodiscard]] engine::TMXTiledMap* buildTileMap(const std::string& file);
    /// Four random pieces by the tournament score, joined left to right; the last is the map.
    void chooseDailyPieces();
    /// Adds a piece's layers to the joined store without making a map of it.
    void joinPiece(const std::string& file);
    [[nodiscard]] bool isStoredJoinedLayer(const std::string& name) const;
    void chooseBonusMap();
    /// The bonus world's pair in "ultPotsPerWorldArray".
    void markBonusPots();
    /// A world-map level: number swaps, parts and their files, fallbacks to level 1.
    void chooseOrdinaryMap();

    std::int32_t levelPartCount = 0;
    std::int32_t levelPartCurrent = 0;
    std::int32_t eloScore = 0;
    float enemySpeedBonus = 0.0f;
    bool fadeInFirstColumns = false;    ///< daily levels: the first columns fade in
    std::int32_t invincibleFrames = 0;  ///< restored from the part before in ghoul mode

    // ---------------------------------------------------------------------------------------
    // level/makeLevel.cpp: the level built from its tile map
    // ---------------------------------------------------------------------------------------

    void makeLevel();
    /// The map is higher than a tall level's threshold, outside ghoul mode; false without a map.
    [[nodiscard]] bool isTallMap() const;

    engine::TMXLayer* itemsLayer = nullptr;
    engine::TMXLayer* infoLayer = nullptr;
    engine::TMXLayer* waterbridgeLayer = nullptr;
    engine::TMXLayer* bonusLayer = nullptr;
    engine::TMXLayer* secretLayer = nullptr;
    engine::TMXLayer* backCol1Layer = nullptr;
    engine::TMXLayer* backCol2Layer = nullptr;
    engine::TMXLayer* backCol3Layer = nullptr;
    engine::TMXLayer* worldLayer = nullptr;
    engine::SpriteBatchNode* bubbleBatch = nullptr;
    engine::SpriteBatchNode* assetsBatchT = nullptr;
    engine::SpriteBatchNode* assetsBatch = nullptr;
    engine::SpriteBatchNode* waterBatch = nullptr;
    engine::SpriteBatchNode* candleBatch = nullptr;
    float scrollEndX = 0.0f;
    float scrollStartX = 0.0f;
    bool hasSecretLayer = false;
    float mapMaxX = 0.0f;                ///< tiles
    float mapMaxY = 0.0f;                ///< tiles
    std::array<bool, 4> specialTiles{};  ///< colours A to D unlocked
    bool bonusMerged = false;            ///< the Bonus layer joined the level after failed tries
    std::int32_t markerCount = 0;        ///< marker slots filled by the walk
    float levelEndX = 0.0f;              ///< map x past which the level is won
    float infoPointX = 0.0f;             ///< the map's own point (Info 17)
    float infoPointY = 0.0f;
    float heroSpeedRight = 0.0f;               ///< speed levels start the hero running right
    bool checkpointRestart = false;            ///< ghoul mode: the level restarts at its checkpoint
    bool speedLevelPlaced = false;             ///< the speed level's wasps are placed once
    engine::Sprite* checkpointFlag = nullptr;  ///< child of the map, hidden until a restart shows it

    // ---------------------------------------------------------------------------------------
    // play/frameStep.cpp: the per-frame step
    // ---------------------------------------------------------------------------------------

    /// The per-frame step; its time argument is ignored, everything counts frames.
    void update(float dt) override;

    bool rewindActive = false;       ///< a rewind plays
    std::int32_t swimming = 0;       ///< non-zero in water, counting the frames there
    bool levelWon = false;           ///< set by the goal test; the step then stops everything
    std::int32_t tutorialPause = 0;  ///< non-zero while a tutorial pauses the level
    bool onPlatform = false;         ///< the hero stands on a moving platform this frame
    bool onRope = false;             ///< the hero hangs on the rope hook
    bool speedLevel = false;         ///< auto-run level: the hero always runs right
    float pendingRunResume = 0.0f;   ///< non-zero: a held run resumes at full speed on the ground
    bool jumpSustain = false;        ///< the jump is being held
    bool jumpHeld = false;           ///< the jump button is down
    bool rightHeld = false;
    bool leftHeld = false;
    std::int32_t jumpProgress = 0;  ///< frames since the held jump began
    bool invincibleEffect = false;
    std::int32_t gravityFrames = 0;   ///< coin gravity countdown
    std::int32_t itemFadeFrames = 0;  ///< at 1 the mini-game letters fade out
    float superFrames = 0.0f;         ///< super costume countdown
    bool superCostume = false;
    std::int32_t hitCooldownFrames = 0;
    bool boostDRequest = false;           ///< a checkpoint boost waits for valid ground
    engine::Sprite* hatSprite = nullptr;  ///< hat or helmet worn over the hero, if any

    // ---------------------------------------------------------------------------------------
    // play/tileCollision.cpp: tile collision, slopes, the landing test, stopping the hero
    // ---------------------------------------------------------------------------------------

    /// 1 when `gid` is a solid Items tile in this level's list (ghoul, edition 1 or default).
    [[nodiscard]] int gidCollision(int gid) const;
    /// Probes around the hero: off-map death, ghoul hazards, ceilings and blocks, the side push.
    void Collision();
    /// Keeps the hero on slope tiles and bends its run speed there.
    void schraegeTiles();
    /// 1 when the hero lands on a surface at `surfaceY` (within half a tile); the caller moves it.
    int differenz(float surfaceY);
    /// Turns a run into a slide and a rise into a fall; 0 (callers ignore it).
    int stopMovement();

    TileCell probeFootRight;
    TileCell probeFootLeft;
    TileCell probeHeadRight;
    TileCell probeHeadLeft;
    TileCell probeHeadTop;
    TileCell probeSideLeft;
    TileCell probeSideRight;
    std::int32_t gidFootRight = 0;
    std::int32_t gidFootLeft = 0;
    std::int32_t gidHeadRight = 0;
    std::int32_t gidHeadLeft = 0;
    std::int32_t gidHeadTop = 0;
    std::int32_t groundState = 0;  ///< 0 in the air, 1 just landed, 2 stays on the ground
    bool slopeContact = false;     ///< on a 45-degree slope this frame (ghoul mode)

    // ---------------------------------------------------------------------------------------
    // play/heroRun.cpp: running, sliding, the horizontal move and the tiles it reaches
    // ---------------------------------------------------------------------------------------

    /// Accelerates a held run towards its target, caps it, sprints; idle cycles of a still hero.
    void Beschleunigen();
    /// Lets a released run slide out; the steering lock; the auto-run of speed levels.
    void Rutschen();
    /// Moves the hero (or scrolls the level past the scroll line) and answers the tiles reached.
    void Bewegen();
    /// Moves the world under the hero by (dx, dy): the map and the free-standing level nodes.
    void shiftWorld(float dx, float dy);
    /// The two halves of the near background band leapfrog each other as the world scrolls.
    void wrapNearBackground();

    float runSpeedRight = 0.0f;  ///< positive: running; negative: a released run sliding out
    float runSpeedLeft = 0.0f;
    float stepX = 0.0f;  ///< horizontal step of this frame, points per second
    float lastStepX = 0.0f;
    float runTargetBase = 0.0f;  ///< 22 while a direction is pressed
    float fullSpeedFrames = 0.0f;
    std::int32_t runFrames = 0;  ///< frames of the ghoul sprint
    bool sprinting = false;
    float prevRunSpeedRight = 0.0f;
    float prevRunSpeedLeft = 0.0f;
    std::int32_t steerLockFrames = 0;
    std::int32_t idleVariant = 0;  ///< 0 undecided, 1 short cycle, 2 long cycle
    float idleFrame = 0.0f;
    std::int32_t pendingLevelTutorial = 0;  ///< tutorial page 2 to 5 the next tutorial tile opens
    std::array<bool, 6> tutorialShown{};    ///< per tutorial tile kind (pictures 1 to 5, 8)
    std::int32_t tutorialColumn = 0;        ///< hero column where the last tile tutorial opened
    std::int32_t airSlideFrames = 0;        ///< a slide in the air decays every third frame

    // ---------------------------------------------------------------------------------------
    // play/heroJump.cpp: jumping, falling, landing, wall cling, crumbling stones
    // ---------------------------------------------------------------------------------------

    void Jump();
    void Fallen();

    float jumpSpeed = 0.0f;       ///< upward speed of the jump, per frame
    float fallSpeed = 0.0f;       ///< negative downwards; 0 on the ground
    float wallSlideSpeed = 0.0f;  ///< ghoul mode: sliding speed down a wall
    float stepY = 0.0f;           ///< vertical step of this frame, points per second
    bool jumpAirborne = false;    ///< the hero rises in a jump
    bool wallLeft = false;        ///< the hero clings to a wall on that side this frame
    bool wallRight = false;
    bool landingDust = false;

    // ---------------------------------------------------------------------------------------
    // play/camera.cpp: the camera, the parallax of backgrounds and clouds, the clover companions
    // ---------------------------------------------------------------------------------------

    /// Scrolls the level by moving the world under a still view; nothing while a rewind plays.
    void Camera();

    float turnStartX = 0.0f;        ///< ghoul mode: the hero's x at its last turn; 0 = none
    float cameraOffsetY = 0.0f;     ///< the world's vertical shift so far
    bool bossTransition = false;    ///< a boss fight has begun
    bool shamrockAFollows = false;  ///< the clover was collected and flies behind the hero
    bool shamrockBFollows = false;
    bool shamrockFar = false;  ///< clover A is more than 50 units from its place

    // ---------------------------------------------------------------------------------------
    // play/visibility.cpp: visibility culling
    // ---------------------------------------------------------------------------------------

    /// Shows the objects near the view and hides the others; hands the waters the map's place.
    void checkVisibility();

    // ---------------------------------------------------------------------------------------
    // play/nearObjects.cpp: the items and enemies by map column
    // ---------------------------------------------------------------------------------------

    /// Ties the indexes to their lists and says which objects are walked wherever they are.
    void indexNearObjects();
    /// A list for one pass to gather objects into, and back when the pass is done.
    [[nodiscard]] std::vector<engine::Node*> takeGathered();
    void giveBackGathered(std::vector<engine::Node*>&& list);
    std::vector<engine::Node*> m_gathered;

    bool bossMusicStarted = false;  ///< ghoul mode: the boss music has started in this level

    // ---------------------------------------------------------------------------------------
    // play/objectAnimation.cpp, play/itemAnimation.cpp, play/enemyAnimation.cpp: the ticker
    // ---------------------------------------------------------------------------------------

    /// One tick of the object animation (every 0.1 s in edition 1, else 1/14 s).
    void AnimationFkt(float dt);
    void animateItems();
    void animateEnemies();
    /// Runs the ticks a hidden item missed, as the ticker would have run them, so it shows what
    /// it would show had it been ticked all along.
    void catchUpItem(engine::Sprite& item);
    std::uint64_t itemTicks = 0;  ///< ticks the item ticker has run in this level

    /// The ticker's phase, shared by every level: 0 to 3 in edition 1, else 0 to 7.
    static inline std::int32_t animationPhase = 0;
    engine::Sprite* goalGem = nullptr;              ///< edition 2: the gem the goal becomes
    engine::Sprite* checkpointFlagCloth = nullptr;  ///< the cloth waving on the checkpoint flag

    // ---------------------------------------------------------------------------------------
    // play/heroAnimation.cpp: the run cycle and the hat
    // ---------------------------------------------------------------------------------------

    void walkAnimation();
    void pimAnimation();

    bool girlCostume = false;
    std::int32_t turnFrames = 0;  ///< ghoul mode: frames with the run speeds of opposite sign
    std::int32_t turnFacing = 0;  ///< ghoul mode: the hero's facing while it turns
    float dustProgress = 0.0f;    ///< run progress since the last dust puff

    // ---------------------------------------------------------------------------------------
    // play/touchControls.cpp, play/touchActions.cpp: touch controls
    // ---------------------------------------------------------------------------------------

    void registerTouchListener();
    void touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void touchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    /// A finger taken away by the system counts as lifted where it was last.
    void touchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);
    /// A direction press (true) or release (false).
    void pushLeft(bool pressed);
    void pushRight(bool pressed);
    void pushJump(bool pressed);
    void pushShoot(bool pressed);
    /// The pause strip: the interface's pause menu.
    void pushBreak();
    void stopTutPause();
    /// The auto-pause switch of the pause menu.
    void enableTapToContinue();

    bool facingLeft = false;   ///< the last direction pressed was left
    bool heroFrozen = false;   ///< jump and shoot presses are ignored
    bool bubbleHold = false;   ///< the play-on bubble still bobs by itself
    bool ejectsCases = false;  ///< ghoul mode: a shot throws out a cartridge case
    std::int32_t lastProjectileTag = 0;
    engine::Sprite* hookSprite = nullptr;  ///< the rope hook
    float hookExtension = 0.0f;            ///< how far the hook has flown to the ring, percent
    float swingSpeed = 0.0f;               ///< the rope's angular speed

    // ---------------------------------------------------------------------------------------
    // objects/moveItems.cpp: the level-object pass and its five walks
    // ---------------------------------------------------------------------------------------

    /// Moves and runs every level object but the hero, once per frame: the wasp swarm, then the
    /// platform, enemy, portal and shot walks, in this order.
    void moveItems();
    /// false when a platform broke: the platform walk ends for this frame.
    bool walkPlatforms();
    /// false when the hero was fired from a cannon: the pass ends for this frame.
    bool walkEnemies();
    /// One enemy's frame: the marker and timelines, its kind's motion, the touch test.
    void moveEnemy(engine::Sprite* enemy);
    void walkPortals();
    void walkShots();

    /// Set by enemydead while the enemy walk runs: the walk ends after the current enemy.
    bool enemyDeathStop = false;
    /// Set when a cannon fires the hero: the rest of the pass waits for the next frame.
    bool heroFiredFromCannon = false;

    // ---------------------------------------------------------------------------------------
    // objects/waspSwarm.cpp: the swarm of the ghoulTown levels that have one
    // ---------------------------------------------------------------------------------------

    /// Counts the swarm's frames; every 601st pass four wasps come in from the screen's sides.
    void waspSwarm();
    void spawnSwarmWasp(int index);

    // ---------------------------------------------------------------------------------------
    // objects/platformWalk.cpp: landing on, riding and breaking platforms
    // ---------------------------------------------------------------------------------------

    /// Clears the carry and the platform contact of the last frame before the platforms move.
    void beginPlatformWalk();
    /// One platform's frame; false when it broke.
    bool movePlatform(engine::Node* platform);
    /// Lands the hero on `platform` when his feet meet it; true when he stands on it.
    bool landOnPlatform(gamePlatform& platform);
    /// The rolling rock hurts a hero it meets and turns his rise into a fall.
    void meetRollingRock(gamePlatform& platform);
    /// The tiles under `platform` stop it (solid or carrying ground); sets it on its row then.
    bool platformBlocked(gamePlatform& platform);
    /// The breaking platform falls apart into two tumbling halves and leaves play.
    void breakPlatform(gamePlatform& platform);
    /// A released run sliding out.
    [[nodiscard]] bool heroSliding() const;

    float platformCarryX = 0.0f;  ///< the step the platform under the hero gives him this frame
    float platformCarryY = 0.0f;
    std::int32_t heroPlatformTag = 0;  ///< the falling (or broken) platform the hero stood on
    bool onPlatformLastFrame = false;

    // ---------------------------------------------------------------------------------------
    // objects/enemyTimelines.cpp: the passed marker, knocked-out enemies and snail shells
    // ---------------------------------------------------------------------------------------

    /// A marker hides for good once the hero has passed it.
    void passedMarker(engine::Sprite* enemy);
    /// Steps a kind of 30 to 400: lying squashed, thrown up or falling out, then a pickup.
    void knockOutTimeline(engine::Sprite* enemy);
    /// Steps a kind above 400: a former walker's count, a snail in its shell.
    void shellTimeline(engine::Sprite* enemy);
    /// The coin or pine cone a squashed enemy leaves where it lay.
    void dropPickup(const engine::Sprite* enemy);

    // ---------------------------------------------------------------------------------------
    // objects/toads.cpp: toads and spike toads leaping on their clock
    // ---------------------------------------------------------------------------------------

    /// A toad or spike toad met a wall with its body: it steps back and may turn in mid-air.
    void toadWallContact(engine::Sprite* enemy);
    /// A toad's or spike toad's leap on its clock, given the cells above its head and under its
    /// centre.
    void toadLeap(engine::Sprite* enemy, int headGid, int centreGid);
    /// A toad or spike toad after its leap, with or without ground under a foot.
    void toadSettle(engine::Sprite* enemy, bool groundUnderFoot);

    // ---------------------------------------------------------------------------------------
    // objects/spikeBeetle.cpp: the wall-running spike beetle and the saw
    // ---------------------------------------------------------------------------------------

    /// Runs along floors, walls and ceilings, turning around inside and outside corners.
    void runAlongSurfaces(engine::Sprite* enemy);

    // ---------------------------------------------------------------------------------------
    // objects/enemyWalk.cpp: walking on the tile map (toads and the wall runner included)
    // ---------------------------------------------------------------------------------------

    void walkEnemy(engine::Sprite* enemy);
    /// Kind 28 sets its speed towards the hero.
    void chaseHero(engine::Sprite* enemy);
    /// On a slope tile the walker follows it (and tilts); false when `gid` is no slope.
    bool walkSlope(engine::Sprite* enemy, int gid);
    /// The red snail on level ground: it sinks over a gap, turns at an edge, else settles.
    void redSnailGround(engine::Sprite* enemy, int leftFoot, int rightFoot);
    /// A walker standing on ground: held 0.17 of a tile above the row line.
    void standOnGround(engine::Sprite* enemy);

    // ---------------------------------------------------------------------------------------
    // objects/enemyFlight.cpp, enemySwing.cpp, sharksFireballs.cpp, dripPlantsBowlBeetles.cpp,
    // goblins.cpp, spidersRocks.cpp: the other kinds' own motion
    // ---------------------------------------------------------------------------------------

    /// Wasps, rockets and puffer fish.
    void flyEnemy(engine::Sprite* enemy);
    /// Birds, bumble bees, fish and jellyfish.
    void swingEnemy(engine::Sprite* enemy);
    /// Sharks and lava fireballs.
    void leapEnemy(engine::Sprite* enemy);
    /// The dripping plant lets a drop fall on its clock (in ghoul mode with its animation).
    void dripPlant(engine::Sprite* enemy);
    /// The bowl beetle spins into its bowl, travels small, comes back and spins out.
    void bowlBeetle(engine::Sprite* enemy);
    /// A goblin's body, head or arm: it watches the hero, turns to him and throws at him.
    void goblinPart(engine::Sprite* enemy);
    /// The arm throws a bullet straight at the hero, `dx`, `dy` from the aim's origin to him.
    void throwGoblinBullet(engine::Sprite* arm, float dx, float dy, float aim, bool heroRight);
    /// Spiders and falling rocks up and down their shafts.
    void shaftEnemy(engine::Sprite* enemy);
    /// A spider or rock reached ground: it lands, a rock comes to rest and crushes.
    void landInShaft(engine::Sprite* enemy);
    /// The breakable blocks and stones under a landed rock break; smoke, a flash, a shake.
    void crushUnderRock(engine::Sprite* rock);
    /// Breaks the items of one block (`gid` 6, 42, 125) or stone (24, 60) cell of the Items layer.
    void crushCell(const engine::Vec2& cell, int gid);
    void rockImpact(engine::Sprite* rock, int shake, float smokeScale);

    // ---------------------------------------------------------------------------------------
    // objects/enemyFlight.cpp: wasps, rockets and puffer fish
    // ---------------------------------------------------------------------------------------

    /// The puffer fish's clock: an urchin every 90 frames unless it is far behind the hero.
    void pufferUrchin(engine::Sprite* puffer);

    // ---------------------------------------------------------------------------------------
    // objects/sharksFireballs.cpp: sharks and lava fireballs
    // ---------------------------------------------------------------------------------------

    /// One frame of the leap itself: the parabola, turned along the path or wobbling.
    void leapStep(engine::Sprite* enemy);
    /// A shark between leaps: nose up, fading in after the restart and out under water.
    void sharkUnderWater(engine::Sprite* shark);
    /// The shark leaving or entering the water pushes every surface it crosses.
    void sharkSplash(engine::Sprite* shark);
    /// A fireball's cycle ends: unflipped and back at its start.
    void fireballBack(engine::Sprite* fireball);
    /// In the ghoul world a fireball fades between leaps and shows itself higher up.
    void ghoulFireball(engine::Sprite* fireball);

    // ---------------------------------------------------------------------------------------
    // objects/enemyTouch.cpp: the contact test and what touching an enemy does
    // ---------------------------------------------------------------------------------------

    /// When the hero's box meets the enemy's: a stomp or kill, a hurt, a plunger pressed, a
    /// cannon fired, or nothing, by kind.
    void touchEnemy(engine::Sprite* enemy);
    /// The hero kills `enemy` (of whole kind `kind`) by touching it: points, its new kind, the
    /// sound and the bounce.
    void killByTouch(engine::Sprite* enemy, int kind);
    /// The hero jumps off a stomped enemy as from the ground.
    void bounceOffEnemy();
    void hurtByTouch(engine::Sprite* enemy, int kind);

    // ---------------------------------------------------------------------------------------
    // objects/enemyKills.cpp: what a stomp or a shot makes of an enemy, and the kills counted
    // ---------------------------------------------------------------------------------------

    /// Squashed where it stands (thrown out of the level in ghoul mode).
    void squashBeetle(engine::Sprite* beetle);
    /// A red or blue snail withdraws into its shell.
    void withdrawIntoShell(engine::Sprite* snail);
    /// Every part of the goblin with `tag` falls out of the level.
    void goblinFallsOut(int tag);
    /// 100 points with their label and one kill more.
    void scoreKill();
    /// A kill for the daily missions, by kind: shells by colour, beetles, sting beetles.
    void countMissionKill(int kind, float param);
    /// A sting beetle the boss sends out; it counts among the live ones until it dies.
    void countBossBeetle(const engine::Sprite* beetle);
    /// `beetle` is dying; one live boss beetle fewer when the boss sent it.
    void bossBeetleGone(const engine::Sprite* beetle);

    /// The sting beetles the boss has sent that live, as `stingBeetleCount` counts them (held
    /// by `enemies`).
    std::vector<const engine::Sprite*> bossBeetles;

    // ---------------------------------------------------------------------------------------
    // objects/shotHits.cpp: the hero's shots against the enemies
    // ---------------------------------------------------------------------------------------

    /// An enemy's box for the shot test (scene coordinates).
    [[nodiscard]] engine::Rect enemyShotBox(const engine::Sprite& enemy) const;
    /// The hero's shot against the enemies: the first whose box meets `box` takes it (hidden
    /// shot, `hitResult` 1 or 2).
    void shotAgainstEnemies(engine::Sprite* shot, const engine::Rect& box);
    /// `shot` met `enemy`; false when the enemy lets it fly on.
    bool shotHitsEnemy(engine::Sprite* shot, engine::Sprite* enemy);
    void playShotSound(const engine::Sprite* enemy, int kind);
    /// What the shot makes of the enemy of whole kind `kind`.
    void shotFate(engine::Sprite* enemy, int kind);

    // ---------------------------------------------------------------------------------------
    // objects/enemyDeath.cpp: an enemy's visible death
    // ---------------------------------------------------------------------------------------

    /// Explosions, or a coin and flying body parts, at `position` (scene coordinates);
    /// `direction` 1 right, 2 left, 3 squashed from above, else thrown up. Made by the enemy
    /// walk, it ends that walk after the current enemy.
    void enemydead(engine::Vec2 position, int direction, int kind, float param);
    /// Three explosions (seven for a wasp in level 1) around `position`.
    void explode(engine::Vec2 position, int kind);
    /// The coin (or pine cone, or five-coin) a dead enemy drops at `place` on the map.
    void dropDeathCoin(engine::Vec2 place);

    // ---------------------------------------------------------------------------------------
    // objects/contactBox.cpp: the boxes of the hero and of an enemy for the touch test
    // ---------------------------------------------------------------------------------------

    [[nodiscard]] contactBox heroContactBox() const;
    [[nodiscard]] contactBox enemyContactBox(const engine::Sprite& enemy) const;
    /// The guardian's box in editions 2 and 3, by level, facing and attack phase.
    [[nodiscard]] contactBox guardianContactBox(const engine::Sprite& guardian) const;

    // ---------------------------------------------------------------------------------------
    // objects/heroHit.cpp: the one road by which the hero takes damage
    // ---------------------------------------------------------------------------------------

    /// The hero is hit: a heart less, a short invincibility and a blink, or his death when no
    /// heart is left. Ignored in the bubble, after the win, while invincible, early in a
    /// cannon flight, and on a ghoul boss level once the boss is beaten.
    void GetroffenFunc();
    /// The red flash of a ghoul hit over the whole screen.
    void showHitFlash();

    // ---------------------------------------------------------------------------------------
    // objects/portalWalk.cpp: portals and the transfer through them
    // ---------------------------------------------------------------------------------------

    /// The hero against one portal's mouth; true when he went through it (the walk ends).
    bool movePortal(engine::Sprite* portal);
    /// Out of the partner of `from`, keeping his flight; a far partner shifts the level instead.
    void throughPortal(engine::Sprite* from);
    /// Moves what lives in the level's coordinates by `dx`; the swarm flies on in the screen's.
    void shiftLevelForPortal(float dx);

    /// Set while the hero still stands in a portal's mouth after a transfer: no way back yet.
    bool portalLock = false;
    /// The portal walk of this frame met the hero in a mouth while locked.
    bool portalOverlap = false;

    // ---------------------------------------------------------------------------------------
    // objects/shotWalk.cpp
    // ---------------------------------------------------------------------------------------

    /// One shot's frame: flying (the hero's cone or an enemy projectile) or spinning.
    void moveShot(engine::Sprite* shot);
    /// A flying shot within one visible width of the hero moves; a projectile hurts the hero,
    /// a cone meets the enemies; both then meet the tiles.
    void flyShot(engine::Sprite* shot);
    /// A spinning shot turns as it flies and leaves remains when it disappears.
    void spinShot(engine::Sprite* shot);
    /// The cone's box for the enemy test (scene coordinates).
    [[nodiscard]] engine::Rect shotBox(const engine::Sprite& shot) const;

    /// What the current hero's shot met in the enemy test: 0 nothing, 1 a snail or shell,
    /// 2 another enemy.
    std::int32_t hitResult = 0;

    // ---------------------------------------------------------------------------------------
    // objects/shotTiles.cpp: shots against the tile map
    // ---------------------------------------------------------------------------------------

    /// Stops a shot at solid, edge and slope tiles, breaks walls and stones, opens hidden
    /// blocks, and leaves the remains of a shot that is hidden now.
    void shotAgainstTiles(engine::Sprite* shot);
    [[nodiscard]] bool shotStops(const engine::Sprite& shot, int g1, int g2, int gc) const;
    /// The wall item on either probe cell breaks, or a hidden block opens; true when the shot
    /// passes through an already opened one.
    bool shotHitsWall(const TileCell& low, const TileCell& high, bool hiddenBlock);
    /// The first visible item standing on `first` or `second` (in that order for each item);
    /// `found` receives its cell. Walls stand a little above their cell's middle, the item and
    /// random blocks of stone cells on it.
    engine::Sprite* itemStandingOn(const TileCell& first, const TileCell& second, TileCell* found = nullptr,
                                   bool stoneCell = false);
    /// A hidden shot goes on, or leaves a spent cone, a puff and now and then a bonus cone.
    void shotRemains(engine::Sprite* shot, bool passesThrough);
    void spentCone(engine::Sprite* shot);
    /// The smoke puff, explosion or acid splash of a stopped shot; null without its picture.
    engine::Sprite* shotPuff(const LevelObjectRecord& shot);
    void bonusCone(engine::Sprite* shot);

    /// The tag of the last shot stopped by a tile or an enemy.
    std::int32_t lastStoppedShotTag = 0;

    // ---------------------------------------------------------------------------------------
    // objects/stoneEffect.cpp: breaking blocks
    // ---------------------------------------------------------------------------------------

    /// Bursts a block at `position` (map coordinates) into four pieces: sound, the interface's
    /// count, the daily missions.
    void startStoneeffekt(const engine::Vec2& position, int pieceStyle, int colour, int itemBlock);
    /// Knocks out what stands on the block just broken and pops out what it hid.
    void destroyEnemiethroughWall(engine::Sprite* block);
    void knockOutByWall(engine::Sprite* enemy);
    /// Items of `kind` meeting the block: hidden ones right above an item block pop out.
    void popHiddenPickups(const engine::Sprite& block, float kind);
    void popOut(engine::Sprite* item);
    /// The whole break of a block: points, knock-outs, its tile gone, it hidden, its pieces, and
    /// it moved out of play.
    void breakBlock(engine::Sprite* block, int points);

    std::int32_t lastBrokenColour = 0;  ///< colour of the last block broken

    // ---------------------------------------------------------------------------------------
    // objects/flyingPieces.cpp: the pieces of broken blocks, popped pickups, spent cones
    // ---------------------------------------------------------------------------------------

    /// Moves every flying piece once; the frame step calls it after the hero's physics.
    void calcStoneEffekt();
    void movePiece(engine::Sprite* piece);
    /// A piece in water: slowed, behind the water, and its first contact splashes.
    void pieceInWater(engine::Sprite* piece);
    /// A piece inside a slope tile is pushed along it; false when it is not inside one.
    bool pieceOnSlope(engine::Sprite* piece, int centreGid);
    /// Ceilings, floors and walls around a piece.
    void pieceAgainstTiles(LevelObjectRecord& record, int above, int below, int right, int left);

    // ---------------------------------------------------------------------------------------
    // objects/heroCannon.cpp: the cannon that fires the hero
    // ---------------------------------------------------------------------------------------

    /// The hero touched `cannon`: it fires him as a cannonball by its rotation, and the object
    /// pass ends for this frame.
    void fireHeroCannon(engine::Sprite* cannon);

    bool cannonShot = false;  ///< the hero was fired from a cannon

    // ---------------------------------------------------------------------------------------
    // objects/bossHits.cpp: hero shots on the boss, and the boss where its ground ends
    // ---------------------------------------------------------------------------------------

    /// A hero's shot met the boss (the shot is already used up): a counted hit lowers its
    /// health, gives points and its reaction.
    void shotHitsBoss(engine::Sprite* boss, engine::Sprite* shot);
    /// The boss's health as the interface keeps it, 1 full, 0 without the interface.
    [[nodiscard]] float bossHealth() const;
    void countBossHit();
    void wizardHit(engine::Sprite* wizard);
    void guardianHit(engine::Sprite* guardian, engine::Sprite* shot);
    void bossOneHit(engine::Sprite* boss, engine::Sprite* shot);
    /// The last step of a boss's reaction: the boss goes on.
    [[nodiscard]] engine::FiniteTimeAction* bossGoesOn();
    /// Out, in, out, in, then on.
    void flickerBoss(engine::Sprite* boss);
    /// Two sting beetles, each while no more than three are alive.
    void sendStingBeetles();
    /// The boss where the ground under it ends.
    void bossWithoutGround(engine::Sprite* enemy);

    /// Sting beetles the boss has sent that are alive.
    std::int32_t stingBeetleCount = 0;

    // ---------------------------------------------------------------------------------------
    // objects/miniGamePlunger.cpp: the mini-game plunger and the special tiles
    // ---------------------------------------------------------------------------------------

    /// A pressed plunger slides in over ten frames, starting the mini-game.
    void plungerPush(engine::Sprite* plunger);
    /// Sound, clock, a break in the music, hidden blocks shown, a coloured plunger's colour.
    void startMiniGame(engine::Sprite* plunger);
    void revealHiddenBlock(engine::Sprite* block);
    /// The blocks of `colour` (1 to 4) become solid for good, in this level and every later one.
    void unlockSpecialTiles(engine::Sprite* plunger, int colour);
    /// The letters jump out of the pushed-in plunger to their places.
    void releaseLetters(engine::Sprite* plunger);

    // ---------------------------------------------------------------------------------------
    // play/pickups.cpp, play/pickupShows.cpp: pickups, timed tiles, magnet and gravity, and the
    // shows of what is taken
    // ---------------------------------------------------------------------------------------

    /// Tests the hero against the items once a frame and grants what it touches.
    void checkCoins();
    /// The idle sway (pine cones and pots of gold) and bob of a placed pickup.
    void effektBockerl(engine::Node* node);

    std::int32_t medalCount = 0;             ///< medal birds taken in this level, 0 to 5
    std::int32_t lastCollectedTag = 0;       ///< tag of the last coin, pine cone or pot taken
    engine::Sprite* goalGemShine = nullptr;  ///< the shine beside the edition 2 gem

    // ---------------------------------------------------------------------------------------
    // play/collectEffects.cpp: points labels, collect icons, effect frames, removal callbacks
    // ---------------------------------------------------------------------------------------

    /// Adds `points` to the score; `showLabel` asks for the rising points label.
    void Punkte(int points, bool showLabel);
    /// The collect icon of `kind` at `at` (map coordinates; (0, 0): at the hero), in ghoul mode.
    void startCollectEffekt(int kind, engine::Vec2 at);
    /// One frame of a short-lived effect sprite (sparkle, puff, explosion, splash); it schedules
    /// the next until the effect ends. Null is ignored.
    void AnimationCoinFunc(engine::Node* node);
    /// Removal callback of labels, icons and effects.
    void Loeschen(engine::Node* node);
    /// Removal callback that also takes the node out of `effects` (tag 100) or `enemies` (tag 101).
    void Loeschen2(engine::Node* node);

    // ---------------------------------------------------------------------------------------
    // play/boosts.cpp: boosts
    // ---------------------------------------------------------------------------------------

    /// 1 when the boost was applied, 0 when it does not apply now (the caller keeps the stock).
    int activateBoostA();
    int activateBoostB();
    int activateBoostC();
    int activateBoostD();
    /// The helicopter jump to the level's helicopter sign.
    void activateBoostE();

    std::int32_t checkpointCooldown = 0;  ///< frames until the checkpoint boost may be used again
    engine::Vec2 heliSignPos;             ///< the helicopter sign, in map coordinates

    // ---------------------------------------------------------------------------------------
    // play/levelEnd.cpp: death, the goal test and the won moment
    // ---------------------------------------------------------------------------------------

    /// The hero dies; safe to call again.
    void GameOver();
    /// The goal test, once a frame: the boss fight or the win.
    void GewonnenFkt();
    /// The won moment: the level stops and the interface takes over.
    void WonEnd();

    bool goalRequest = false;  ///< the goal counts as reached (the play-on bubble's ride)

    // ---------------------------------------------------------------------------------------
    // play/missionCounters.cpp: the level's mission counters written back
    // ---------------------------------------------------------------------------------------

    static constexpr std::size_t kMissionCounterCount = 19;

    /// Writes this level's mission events over the counters as they stood at the level's start;
    /// once per level run, and only when the start values were loaded.
    void saveDailyMissionsValues();
    /// An edition-1 level is won: the won counts and the clean-run missions it met.
    void countWonMissions();

    /// The counters as loadDailyMissionsValues read them, in the order of their table.
    std::array<std::int32_t, kMissionCounterCount> missionsAtStart{};
    bool missionsLoaded = false;
    bool missionsSaved = false;

    // ---------------------------------------------------------------------------------------
    // play/rewind.cpp: rewind and play-on
    // ---------------------------------------------------------------------------------------

    /// Records this frame into the rewind ring, or plays one record back while a rewind plays.
    void calculateTimeBackArray();
    /// Starts the rewind the player took on the game-over board.
    void buytimeBack();
    /// Lets the hero go on from where he died, in the protective bubble.
    void calculatePlayOnForward();
    /// The play-on bubble ride, in place of the fall.
    void BubbleControl();
    /// The newest record of the ring; null while it holds none.
    [[nodiscard]] const RewindRecord* newestRewindRecord() const;

    bool inBubble = false;  ///< the hero floats in the play-on bubble
    /// Records held in the ring; once it is full each new record overwrites the oldest.
    std::int32_t rewindCount = 0;
    std::size_t rewindNewest = 0;             ///< slot of the newest record in `rewindRing`
    std::int32_t rewindMinFrames = 0;         ///< frames a rewind plays before it may stop on ground
    std::int32_t rewindFrames = 0;            ///< frames played back since the last recorded frame
    std::int32_t rewindStartColumn = 0;       ///< the hero's column when the rewind was bought
    engine::Sprite* rewindSpriteA = nullptr;  ///< ghoul mode: the two overlays of a rewind
    engine::Sprite* rewindSpriteB = nullptr;
    std::int32_t rewindSoundId = 0;
    /// Ghoul mode plays every other step twice; the count runs on from level to level.
    static inline std::int32_t rewindStepCounter = 0;
    float bubbleRiseSpeed = 0.0f;  ///< the bubble's rise per frame; negative: it sinks
    float landingOffsetX = 0.0f;   ///< where the bubble ride sets the hero down, from its x
    float landingY = 0.0f;

    // ---------------------------------------------------------------------------------------
    // play/sceneryEffects.cpp: clouds, wall fog, the invincibility look and the after-images
    // ---------------------------------------------------------------------------------------

    void Wolken();
    void wallFog();
    void calcGhostEffect();

    /// Frames since the last wall-slide puff; runs on from level to level.
    static inline std::int32_t wallFogCounter = 0;
    std::int32_t ghostColourStep = 0;  ///< phase of the invincibility colour pulse, 0 to 495

    // ---------------------------------------------------------------------------------------
    // play/swimRope.cpp: swimming, the rope hook and the swing
    // ---------------------------------------------------------------------------------------

    void swimAnimation();
    void schwingAnimation();
    /// Picks the ring in reach and lights it; the result is not used.
    int checkRope();
    void calcSeil();
    /// While the hero hangs on the rope: the correction to apply to it.
    engine::Vec2 calcSchwingen();

    /// Calls since the last swim bubble; runs on from level to level.
    static inline std::int32_t swimBubbleCounter = 0;
    /// The links that draw the rope line, children of the scene, made with the hook.
    std::vector<engine::Sprite*> ropeLinks;

    // ---------------------------------------------------------------------------------------
    // play/bossFight.cpp: the boss fight
    // ---------------------------------------------------------------------------------------

    /// Moves the level to the boss arena, behind the fade the goal test starts.
    void StartBossFight();
    /// One animation tick of a boss during its fight, with the ticker's phase.
    void calcEndGegner(engine::Sprite* boss, int phase);
    /// The boss moves again after a reaction: its speed by its facing, then one step; on the
    /// wizard's level also its lift-off and the end of the level.
    void endGegnerHelp(engine::Node* boss);

    // ---------------------------------------------------------------------------------------
    // hud/interfaceUpdate.cpp: what the interface's progress bar reads of the level
    // ---------------------------------------------------------------------------------------

    /// The level's length for the progress bar; 0 while not set.
    float levelLength = 0.0f;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    gameEngine();
};
