#pragma once

#include <engine/Layer.h>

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

    bool init() override;
    ~gameGUI() override;

    /// Asks the bridge for the banner where the interface's state allows one.
    void updateBannerPosition();

    // Flags the banner rule reads.
    bool wonScreenUp = false;           ///< set when the level-won hand-over starts
    bool gameOverScreenUp = false;      ///< set when the game-over screen opens
    bool playRunning = true;            ///< false while the pause menu is open
    bool introRunning = true;           ///< false once the level's music has started
    bool restartBoostMenuOpen = false;  ///< the restart-with-boosts menu is up

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    gameGUI() = default;
};
