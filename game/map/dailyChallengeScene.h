#pragma once

#include <engine/EventListenerKeyboard.h>
#include <engine/Geometry.h>
#include <engine/Ref.h>
#include <engine/Scene.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "map/hubScreens.h"
#include "map/hubTimers.h"

namespace engine {
class Event;
class Label;
class Menu;
class MenuItem;
class MenuItemSprite;
class Node;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class eventPopup;
class giftPopup;
class characterPopup;

/// Popups laid over the lobby (the event offer, the daily gift, the character shop).
extern eventPopup* eventMenuDC;
extern giftPopup* giftMenuDC;
extern characterPopup* newCharPopupDC;

/// One daily mission as the panel shows it.
struct MissionRow {
    int kind = 0;
    int reward = 0;  ///< two-digit code: tens the reward, units its amount
    int progress = 0;
    int target = 1;
    int counted = 0;  ///< events of this pass still to count up on the row
    bool complete = false;
    bool newlyComplete = false;
};

/// The tournament (daily-challenge) lobby, the second hub beside the world map: the daily level,
/// the tournament score with its medal rank, the four daily missions and the hub services. It is
/// built in one step when it is entered and is its own layer (its scene holds nothing else).
class dailyChallengeScene final : public engine::Scene {
public:
    // ---------------------------------------------------------------------------------------
    // map/dailyChallengeScene.cpp: creation, entry, layout, frame step, leaving
    // ---------------------------------------------------------------------------------------

    /// A new lobby (autoreleased); null when it cannot be made.
    [[nodiscard]] static engine::Scene* scene();
    /// The live lobby or null.
    [[nodiscard]] static dailyChallengeScene* sharedInstance();
    static void setSharedHelperToNULL();
    /// Clears the live pointer, the node fields and the three popup globals.
    void setzeAllesAufNULL();

    bool init() override;
    ~dailyChallengeScene() override;

    /// Publishes the lobby again (what a shell that built it by hand asks of it).
    void loadWithProgressBarD();

    void update(float dt) override;
    /// Moves the four clouds; the end of every frame step.
    void Wolken();
    /// Every 0.1 s: the gem counter counts towards the gem value.
    void Animation(float dt);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void pushBack(engine::Ref* sender);
    void pushLocate(engine::Ref* sender);
    void pushChangeGameMode(engine::Ref* sender);
    void pushChangeGameModeDelay();

    // --- hub services the shell calls on the live lobby (their own hub parts) ---
    void updateCoinEvent();
    /// The hearts from the refill clock, twice a second while the lobby lives.
    void calculateHearts();
    /// The hearts' one-second tick.
    void sekundenTick();
    void createWheelButton();
    /// The wheel day's one-second tick.
    void calculateWheelTime();
    void pushWheel(engine::Ref* sender);
    /// The wheel has closed: the lobby shows its buttons again.
    void updateFromWheel();
    /// The gift button's handler: plays a rewarded video.
    void pushReward(engine::Ref* sender);
    [[nodiscard]] hubTimers::HubFacts timerFacts() const;
    void createDailyGift();
    void removeDailyGift();
    /// The gift popup for a watched video, at z-order 190.
    void dailyGiftReward();
    /// The gem counter after a popup changed the gems.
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
    /// The sale offer has gone: the popup of the level opened since the last visit.
    void updateFromEventPopup();
    /// The sale offer, when nothing owns the lobby and its day and level window allow it: 0 when
    /// it opened, 1 otherwise.
    int showEventPopup();
    void pushHeart(engine::Ref* sender);
    /// The promotion button's store pages: "Patience", then Pimvale 1, 2, 3 and Z.
    void pushPromoA(engine::Ref* sender);
    void pushPromoB(engine::Ref* sender);
    void pushPromoC(engine::Ref* sender);
    void pushPromoD(engine::Ref* sender);
    void pushPromoE(engine::Ref* sender);

    // ---------------------------------------------------------------------------------------
    // map/hubCharacter.cpp: the character button and the shop over the lobby
    // ---------------------------------------------------------------------------------------

    /// The character button and the character picture (and the ghoulTown level popup's frame
    /// button): the character shop.
    void pushRedChar(engine::Ref* sender);
    /// A character was chosen in the shop; the lobby's picture waits for the shop to close.
    void changeCharacterFunc();
    /// The shop over the lobby has closed: the character picture shows the chosen character.
    void newCharPopupToNULL();

    // ---------------------------------------------------------------------------------------
    // map/lobbyScore.cpp: the tournament score and medal rank
    // ---------------------------------------------------------------------------------------

    /// One landed score picture: the shown score steps towards the stored one, and the bar,
    /// rank, medal and label follow. The store already holds the score.
    void calculateEloPoints();
    /// The shown score, rank and mission countdown read again after a return to the app.
    void updateEloAfterTwoWeeks();
    void pushHighscore(engine::Ref* sender);
    void pushInfo(engine::Ref* sender);
    void pushCloseInfo(engine::Ref* sender);

    // ---------------------------------------------------------------------------------------
    // map/lobbyMissions.cpp: the daily missions
    // ---------------------------------------------------------------------------------------

    /// Folds the level's counts, credits the newly completed missions and builds the panel.
    void calculateDailyMissions();
    void pushInfoMission(engine::Ref* sender);
    void pushCloseInfoMission(engine::Ref* sender);
    /// Once a second: the countdown from the clock; a period that has run out draws new missions.
    void missionClock(float dt);

    // ---------------------------------------------------------------------------------------
    // map/lobbyPopup.cpp: the tournament level popup
    // ---------------------------------------------------------------------------------------

    void pushLevel(int level, int variant);
    void pushClosePopupDelay(engine::Ref* sender);
    void pushClosePopup(engine::Ref* sender);
    void pushRecord(engine::Ref* sender);
    void pushBoostA(engine::Ref* sender);
    void pushBoostB(engine::Ref* sender);
    void pushBoostC(engine::Ref* sender);
    void pushStartLevel(engine::Ref* sender);

    // --- read at entry ---
    float topEdge = 0.0f;    ///< visible height plus origin y
    float rightEdge = 0.0f;  ///< visible width plus origin x
    float tileUnit = 0.0f;
    float insetX = 0.0f;  ///< 25 on a wide screen
    float insetY = 0.0f;  ///< 20 on a wide screen
    bool wide = false;
    int edition = 0;  ///< "QX_Version", 2 folded into 1
    bool editionFolded = false;
    bool ghoulTown = false;
    bool online = false;
    bool recording = false;
    bool musicKept = false;
    bool rateOffered = false;
    bool tablet = false;
    int highestLevel = 0;
    int lastHearts = 0;
    int lastState = 0;
    int lastAnimatedLevel = 0;
    int gems = 0;  ///< what the gem counter counts towards; the store is credited first
    int hearts = 0;
    int heartMaximum = 10;
    bool unlimitedHearts = false;
    int topBarOffset = 10;

    // --- tournament score ---
    int eloScore = 0;       ///< the score as shown so far
    int eloTarget = 0;      ///< the stored score the shown one counts towards
    int eloPictures = 0;    ///< score pictures still flying
    int shownRank = 0;
    int lastShownScore = 0;

    // --- missions ---
    std::array<MissionRow, 4> missions{};
    std::time_t periodEnd = 0;
    int missionSecondsLeft = 0;
    bool periodJustReset = false;

    // --- hub state ---
    bool busy = false;
    bool ready = false;
    bool leaving = false;
    bool infoKindMission = false;  ///< which information panel is open
    int blinkCounter = 0;
    std::string characterName = "A";
    std::vector<engine::RefPtr<engine::Sprite>> clouds;
    std::vector<engine::RefPtr<engine::Sprite>> spareSprites;

    // --- nodes (observers of the scene graph) ---
    engine::SpriteBatchNode* shadeBatch = nullptr;
    engine::MenuItem* backButton = nullptr;
    engine::MenuItem* playButton = nullptr;
    engine::MenuItem* gameModeButton = nullptr;
    engine::MenuItem* promoButton = nullptr;
    engine::Menu* promoMenu = nullptr;
    engine::Sprite* backShade = nullptr;
    engine::Sprite* playShade = nullptr;
    engine::Sprite* rightShade = nullptr;
    engine::MenuItem* gemButton = nullptr;
    engine::MenuItem* heartButton = nullptr;
    engine::Menu* heartMenu = nullptr;
    engine::MenuItem* characterButton = nullptr;
    engine::Node* characterInfoBadge = nullptr;  ///< on the character button while there is news
    engine::MenuItemSprite* characterPicture = nullptr;
    engine::Sprite* eventMarker = nullptr;
    engine::Sprite* gemIcon = nullptr;
    engine::Label* gemLabel = nullptr;
    engine::SpriteBatchNode* heartsRow = nullptr;
    std::array<engine::Sprite*, 10> heartSprites{};
    engine::MenuItem* wheelButton = nullptr;
    engine::MenuItem* giftButton = nullptr;
    hubTimers::HeartsDisplay heartsDisplay;
    hubTimers::WheelState wheel;
    // score bar
    engine::MenuItem* scoreBar = nullptr;
    engine::Sprite* scoreFill = nullptr;
    engine::Sprite* rankBadge = nullptr;
    engine::Sprite* medal = nullptr;
    engine::Label* scoreLabel = nullptr;
    // information panels
    engine::Sprite* infoPanel = nullptr;
    engine::Menu* infoMenu = nullptr;
    // missions
    engine::Sprite* missionPanel = nullptr;
    engine::Label* countdownLabel = nullptr;
    engine::Label* countdownShadow = nullptr;
    // level popup
    engine::Sprite* levelPopup = nullptr;
    engine::MenuItem* popupClose = nullptr;
    engine::MenuItem* popupPlay = nullptr;
    engine::MenuItem* recordToggle = nullptr;
    engine::Sprite* sideFrame = nullptr;
    engine::MenuItem* frameButton = nullptr;
    std::array<engine::MenuItem*, 3> boosterSlots{};
    int popupLevel = 0;
    int characterChangeLevel = 0;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    dailyChallengeScene() = default;

    // map/lobbyHubServices.cpp
    [[nodiscard]] hubScreens::GemCounterView gemView();

    // entry steps
    void readEntryKeys();
    void buildInterface();
    void buildTopBar();
    void buildBottomRow();
    void buildPromotionButton();
    void buildCharacter();
    void buildBackgrounds();
    void addCloud(float x);
    void registerBackKey();
    [[nodiscard]] engine::Vec2 scoreBarPosition() const;
    // score
    void buildScoreBar();
    void flyScorePictures(int delta);
    void showRank(int rank, bool turn);
    // missions
    void startMissionPeriod();
    void buildMissionRow(int row);
    void renewMissions();
    void showCountdown();
    // popup
    void setHubVisible(bool visible);
    void tapBooster(int slot);

    engine::RefPtr<engine::EventListenerKeyboard> m_keyListener;
};
