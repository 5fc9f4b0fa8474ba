#pragma once

// What both main-menu layouts share: the creation step's loading screen and the timeline of the
// loading steps, the fog puffs beside the headline, the sparkles' life, and the quit
// confirmation's answer.

#include "app/LoadingScreen.h"

#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Geometry.h>

#include <functional>
#include <vector>

namespace engine {
class Event;
class EventListener;
class Menu;
class Node;
class Sprite;
class Touch;
}  // namespace engine

/// What a drifting sprite of the menu carries as its user record (zero when the sprite is made):
/// the per-frame step moves it by its speeds and swings it up and down within its limit. A fog
/// puff keeps its frame counter in `verticalSpeed`.
struct MenuSpriteRecord {
    float verticalSpeed = 0.0f;
    float horizontalSpeed = 0.0f;
    float swingLimit = 0.0f;
    bool rising = false;
};

namespace menuShared {

/// Where a main menu's loading has got to; each step runs once, after the one before it.
enum class LoadingStage { Created, A, B, C, D, Finished };

// The waits between the loading steps: each gives the engine frames to draw the bar.
inline constexpr float kDelayBeforeA = 0.05f;
inline constexpr float kDelayBeforeB = 0.1f;
inline constexpr float kDelayBeforeC = 0.1f;
inline constexpr float kDelayBeforeD = 0.3f;

/// One slide of the loading bar's cover: seconds and the share of the bar it uncovers.
struct CoverSlide {
    float seconds;
    float share;
};
inline constexpr CoverSlide kCreationSlide{1.5f, 0.25f};
inline constexpr CoverSlide kSlideA{10.0f, 1.0f / 3.0f};
inline constexpr CoverSlide kSlideB{1.0f, 1.0f / 3.0f};
inline constexpr CoverSlide kSlideC{0.3f, 0.25f};
void uncover(const LoadingScreenNodes& loading, CoverSlide slide);

/// The creation step of a main menu on `scene`, whose visible area ends at (`w`, `h`): the ad
/// networks start with the player's consent, the device memory goes to the application object,
/// the menu sheet is loaded and the loading screen shows one of its texts, drawn at random.
[[nodiscard]] LoadingScreenNodes beginLoading(engine::Node* scene, float w, float h);

/// A new touch listener (autoreleased) whose beginning, moving and ending touches go to the
/// screen's onTouchesBegan, onTouchesMoved and onTouchesEnded.
template <class Screen>
[[nodiscard]] engine::EventListenerTouchAllAtOnce* touchesTo(Screen* screen) {
    using Touches = const std::vector<engine::Touch*>&;
    engine::EventListenerTouchAllAtOnce* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [screen](Touches touches, engine::Event* event) { screen->onTouchesBegan(touches, event); };
    listener->onTouchesMoved = [screen](Touches touches, engine::Event* event) { screen->onTouchesMoved(touches, event); };
    listener->onTouchesEnded = [screen](Touches touches, engine::Event* event) { screen->onTouchesEnded(touches, event); };
    return listener;
}

/// Stops the node's actions and fades it out quickly; null changes nothing.
void fadeAway(engine::Node* node);
/// The title's tap while it waits: the wait ends and the tap picture and the bottom bar fade out.
/// False when the title was not waiting.
bool passTitle(bool& titleWaiting, engine::Node* tapToStart, engine::Node* bottomBar);

/// Preloads the effects of the menus' buttons and panels.
void preloadEffects();

/// Four fog puffs beside `headline`, cut from "fog.png" in cells of `tile`. Their drift on the
/// 480 x 320 grid is scaled by `driftScale`; after `firstStep` seconds each puff is handed to
/// `step`, the menu's own frame step.
void addFogPuffs(engine::Node* headline, float tile, engine::Vec2 driftScale, float firstStep,
                 const std::function<void(engine::Node*)>& step);
/// One frame of a fog puff: its next cell on its frame counts, then the counter goes up; after
/// its last frame it goes, else `step` runs on it again 1/30 s later. A null puff, or one whose
/// counter is not above 0, is left alone.
void stepFogPuff(engine::Node* puff, float tile, const std::function<void(engine::Node*)>& step);

/// A sparkle cut from the coins sheet's cell 8 (cells of `tile`), added to `parent` at `at`, clear
/// and at scale 0, with its random turn, its flash and its removal running; null when the sheet
/// or the parent is missing.
engine::Sprite* addSparkle(engine::Node* parent, float tile, engine::Vec2 at, int z);

/// What a menu opens again, or closes, on the quit confirmation's answer.
struct QuitAnswerTargets {
    engine::Node** quitPopup = nullptr;  ///< the menu's field; cleared when the popup goes
    engine::EventListener* touchListener = nullptr;
    engine::EventListener* keyListener = nullptr;
    engine::Menu* buttonMenu = nullptr;
};
/// Quit: the listeners go quiet and the host is asked to quit. Stay: the popup goes, touches and
/// buttons come back, and the back key once consent is given.
void answerQuit(bool quit, const QuitAnswerTargets& targets);

}  // namespace menuShared
