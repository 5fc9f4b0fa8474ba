#pragma once

#include <engine/Node.h>

#include <array>
#include <functional>
#include <initializer_list>

#include "map/hubScreens.h"

namespace engine {
class Label;
class MenuItem;
class Ref;
class Sprite;
}  // namespace engine

class wheelPopup;

// What the world map and the lobby share of their top bar's hearts, their lucky-wheel button with
// its day timer and their free-gift button. Each hub keeps the nodes; these build and count them.
namespace hubTimers {

enum class Hub { Map, Lobby };

using HeartIcons = std::array<engine::Sprite*, hubScreens::kHeartIcons>;

/// What a hub tells its timers of itself each time they run.
struct HubFacts {
    engine::Node* hub = nullptr;
    Hub kind = Hub::Map;
    float right = 0.0f;  ///< visible width plus the visible origin's x
    float top = 0.0f;    ///< visible height plus the visible origin's y
    int topBarOffset = 10;
    float inset = 0.0f;  ///< of the corner buttons: 25 on a wide screen
    bool wide = false;
    bool tablet = false;
    bool ghoulTown = false;
    int edition = 0;
    int highestLevel = 0;
    int heartMaximum = 10;
    bool unlimited = false;
    bool busy = false;
    bool levelPopupOpen = false;
    float tileSize = 27.0f;
    float extraPotDelay = 0.0f;  ///< seconds the pots wait while a score change is still shown
};

// --- hearts ------------------------------------------------------------------------------------

/// The countdown (or "∞") beside a hub's hearts row.
struct HeartsDisplay {
    engine::Sprite* back = nullptr;
    engine::Label* label = nullptr;
    int hearts = 0;       ///< "iHerzLifes" as last computed
    int secondsLeft = 0;  ///< of the running countdown
};

enum class HeartsShown { Hidden, Free, Unlimited, Full, Counting };

/// The hearts from the refill clock, written to the store (and flushed when they changed), and
/// the display built anew. Unlimited and counting displays need the hub's one-second tick.
HeartsShown calculateHearts(const HubFacts& facts, HeartsDisplay& display, const HeartIcons& icons);
[[nodiscard]] constexpr bool needsTick(HeartsShown shown) {
    return shown == HeartsShown::Unlimited || shown == HeartsShown::Counting;
}
/// One second of the shown countdown; true once it has run out, when the hub asks the clock
/// again (a heart the popup already counted is not credited twice).
[[nodiscard]] bool countDownHearts(HeartsDisplay& display);
void removeHeartsDisplay(HeartsDisplay& display);

/// The hearts popup over the hub, the gem counter above it; false when it could not be made.
bool openHeartsPopup(engine::Node* hub, bool ghoulTown, std::initializer_list<engine::Node*> gemCounter);
/// Brings each node (an item: its menu) to `z`, so it shows above a popup.
void raise(std::initializer_list<engine::Node*> nodes, int z);

// --- lucky wheel -------------------------------------------------------------------------------

inline constexpr int kFullPots = 10;

/// The wheel button's labels and its day timer.
struct WheelState {
    engine::Label* potsLabel = nullptr;
    engine::Label* hoursLabel = nullptr;
    engine::Label* minutesLabel = nullptr;
    bool available = false;  ///< "WheelAvailable" at the last build
    int secondsLeft = 0;     ///< of the wheel day while locked
    int potsInFlight = 0;    ///< counted in the store already, not yet landed on the button
};

/// Builds (or rebuilds) the wheel button in `button`. New pots of the last level are counted into
/// "WheelGoldPots" and flushed at once; the flying pots only show them arriving, each calling
/// `potArrived`. True when the locked day needs the hub's one-second tick.
bool createWheelButton(const HubFacts& facts, engine::MenuItem*& button, WheelState& wheel,
                       std::function<void(engine::Ref*)> press, std::function<void()> potArrived);
/// One second of the locked day; true when the wheel has just unlocked and the hub rebuilds.
[[nodiscard]] bool countDownWheel(WheelState& wheel);

/// What a press of the wheel button comes to.
enum class WheelPress { Ignored, Refused, Open };
/// The refusals float up as texts over the hub, and the hub takes taps again (`readyAgain`) once
/// each has gone.
WheelPress pressWheel(const HubFacts& facts, const WheelState& wheel, bool& ready, int tutorialLevel,
                      std::function<void()> readyAgain);
/// The wheel over the hub at z-order 44, the gem counter above it; null when it could not be made.
wheelPopup* openWheel(engine::Node* hub, std::initializer_list<engine::Node*> gemCounter);

/// The pots shown on the button and its glows; `gems` follows "tempGems", and gems rain down the
/// hub when they changed.
void refreshWheelGems(const HubFacts& facts, engine::MenuItem* button, const WheelState& wheel, int& gems);

// --- free gift ---------------------------------------------------------------------------------

/// The gift button (in a menu of its own, named after its picture), replacing one already there,
/// while the tutorial is done, ads are allowed and a video is ready.
void createDailyGift(const HubFacts& facts, engine::MenuItem*& button, std::function<void(engine::Ref*)> press);
void removeDailyGift(engine::MenuItem*& button);
/// The gift popup for a watched video over the hub, at z-order 190.
void openGiftPopup(engine::Node* hub);
/// Whether a hub's gift calls may act: the app has a view and the hub is the live one.
[[nodiscard]] bool giftMayAct(bool live);

// --- the steps both hubs run alike, on the members they share by name -------------------------

inline constexpr float kTickSeconds = 1.0f;

/// The hearts counted and shown again, the tick running where the display needs it.
template <class Hub>
void recountHearts(Hub& hub) {
    hub.unschedule("sekundenTick");
    const HeartsShown shown = calculateHearts(hub.timerFacts(), hub.heartsDisplay, hub.heartSprites);
    if (needsTick(shown)) hub.schedule([&hub](float) { hub.sekundenTick(); }, "sekundenTick", kTickSeconds);
}

/// One second of the hearts: unlimited hearts are shown anew, a countdown run out asks the clock.
template <class Hub>
void tickHearts(Hub& hub) {
    if (hub.unlimitedHearts || countDownHearts(hub.heartsDisplay)) hub.calculateHearts();
}

template <class Hub>
void rebuildWheel(Hub& hub, std::function<void()> potArrived) {
    hub.unschedule("calculateWheelTime");
    const bool tick = createWheelButton(
        hub.timerFacts(), hub.wheelButton, hub.wheel, [&hub](engine::Ref* sender) { hub.pushWheel(sender); },
        std::move(potArrived));
    if (tick) hub.schedule([&hub](float) { hub.calculateWheelTime(); }, "calculateWheelTime", kTickSeconds);
}

template <class Hub>
void tickWheel(Hub& hub) {
    if (!countDownWheel(hub.wheel)) return;
    hub.unschedule("calculateWheelTime");
    hub.createWheelButton();
}

template <class Hub>
void rebuildGift(Hub& hub, bool live) {
    if (!giftMayAct(live)) return;
    createDailyGift(hub.timerFacts(), hub.giftButton, [&hub](engine::Ref* sender) { hub.pushReward(sender); });
}

template <class Hub>
void dropGift(Hub& hub, bool live) {
    if (giftMayAct(live)) removeDailyGift(hub.giftButton);
}

/// The gift popup for a watched video, and the button again only while another video is ready.
template <class Hub>
void giveGift(Hub& hub, bool live) {
    if (!giftMayAct(live)) return;
    openGiftPopup(&hub);
    hub.createDailyGift();
}

}  // namespace hubTimers
