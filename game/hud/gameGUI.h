#pragma once

#include <engine/Layer.h>

namespace engine {
class Ref;
class Sprite;
}  // namespace engine
class gameTutorial;

/// The in-level interface layer over a running level. For now only what the application shell
/// reads of it: the live pointer and the flags of the banner rule. Its screens, counters and
/// buttons come with the interface subsystem.
class gameGUI final : public engine::Layer {
public:
    /// Creates the interface layer (autoreleased), makes it the live interface and returns it;
    /// null when it cannot be made.
    [[nodiscard]] static gameGUI* createGameGUI();
    /// The live interface or null when no level runs; it observes and never owns.
    [[nodiscard]] static gameGUI* sharedInstance();

    /// The live interface. The level scene clears it itself when it starts and ends.
    static inline gameGUI* newgameGUI = nullptr;
    /// The live tutorial picture over the level, cleared by the level scene like newgameGUI.
    static inline gameTutorial* newGameTutorial = nullptr;

    bool init() override;
    ~gameGUI() override;

    /// Asks the bridge for the banner where the interface's state allows one.
    void updateBannerPosition();

    // --- answers and requests the application shell routes here ---
    /// A video watched inside the level: on the game-over screen the level goes on, else 8 gems.
    void getReward();
    /// A video watched from the gem shop opened inside the level.
    void updateCoinsReward();
    /// The pause menu; nothing while the game-over screen is up.
    void pushBreak(engine::Ref* sender);
    void stopRecordBreak();
    void pushRecord(engine::Ref* sender);
    /// The level's waiting-for-payment state ends.
    void stopPayment();
    void showError();
    void withoutError();
    /// Negative: that many seconds off the clock at once; else a bonus counted up later.
    void addTime(int seconds);
    /// The level-progress bar with one dot per level part.
    void createLevelProgressParts(int partCount, int currentPart);
    /// The speed-level layout: two counters hidden, the speed-level flag set.
    void speedLevel() { speedLevelLayout = true; }

    // Level state the level scene reads and rewrites.
    int levelNumber = 0;     ///< the level chosen on the map, rewritten by the file choice
    int tutorialNumber = 0;  ///< 1 to 5 in the tutorial levels, else 0
    int timeLeft = 0;        ///< seconds on the level clock
    int timeBonusLeft = 0;   ///< seconds still to be added to the clock
    int pineCones = 0;
    int levelPartDots = 0;   ///< dots of the level-progress bar, 0 without one
    int levelPartShown = 0;  ///< the part the bar marks as current
    bool speedLevelLayout = false;
    bool checkpointMarkShown = false;  ///< the level restarted at a checkpoint

    // Flags the banner rule reads.
    bool wonScreenUp = false;           ///< set when the level-won hand-over starts
    bool gameOverScreenUp = false;      ///< set when the game-over screen opens
    bool playRunning = true;            ///< false while the pause menu is open
    bool introRunning = true;           ///< false once the level's music has started
    bool restartBoostMenuOpen = false;  ///< the restart-with-boosts menu is up

    // ---------------------------------------------------------------------------------------
    // What the level's frame step and hero physics use of the interface, with the least bodies
    // until the interface's own counters, buttons and screens come.
    // ---------------------------------------------------------------------------------------

    bool busyFlag = false;           ///< the interface is paused (pause menu, dialogs, tutorials)
    bool gameOverShown = false;      ///< the game-over screen is up
    bool cameraWhilePaused = false;  ///< the level keeps its camera (and hero physics) while paused
    int heroPower = 0;               ///< hits the hero can take; 4 with the helmet
    int score = 0;
    bool tutorialAllowed = true;  ///< tutorial pages may open
    int tutorialMode = 0;
    engine::Sprite* rightButtonSprite = nullptr;  ///< visible while right is held
    engine::Sprite* leftButtonSprite = nullptr;   ///< visible while left is held

    /// The per-frame refresh of the interface.
    void Update();
    /// Keeps the letter row in place (ghoul mode, every frame).
    void UpdateLetters();
    /// The pressed (true) or released picture of an on-screen button.
    void jumpButton(bool pressed);
    void shootButton(bool pressed);
    void rightButton(bool pressed);
    void leftButton(bool pressed);
    void addPunkte(int points);
    /// A tutorial page of a tutorial level.
    void startTutorial(int page);
    /// The game-over screen.
    void gameOver();

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    gameGUI() = default;
};
