/*
 * Carries what happens in a popup down to the screen beneath it, chosen among the running level,
 * the lobby and the map. The choice rests on the stored inGame flag and on which live pointers are
 * set, looked up anew at each call; the order of these tests differs between functions and decides
 * who is told when several screens are live. The same flags and pointers serve the back key, which
 * closes the popup drawn on top, and the touches that menus pass on to a scrolling screen.
 */
#include "popups/popupRouting.h"

#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Menu.h>
#include <engine/SettingsStore.h>

#include <vector>

#include "hud/gameGUI.h"
#include "map/MapScene.h"
#include "map/dailyChallengeScene.h"
#include "popups/boostPopup.h"
#include "popups/characterPopup.h"
#include "popups/coinPopup.h"
#include "popups/heartPopup.h"
#include "popups/wheelPopup.h"

namespace popupRouting {
namespace {

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// A popup the back key may close: its flag, and the popup when live.
struct BackKeyRow {
    const char* flag;
    engine::Node* (*live)();
    // Must be given the node that live() of the same row returned.
    void (*close)(engine::Node* popup);
};

// Returns the base type so that rows for unrelated popup classes can share one function pointer
// type.
template <class Popup>
engine::Node* liveOf() {
    return Popup::sharedInstance();
}

template <class Popup>
void closeOf(engine::Node* popup) {
    // The cast is unchecked; it holds because each table row pairs liveOf and closeOf of the same
    // class.
    auto* open = static_cast<Popup*>(popup);
    open->pushClosePopup(open);
}

// The order of rows matters only when drawing order cannot decide: for popups in different trees
// the earlier row is kept.
constexpr BackKeyRow kBackKeyPopups[] = {
    {"heartPopup", liveOf<heartPopup>, closeOf<heartPopup>},
    {"CoinPopup", liveOf<coinPopup>, closeOf<coinPopup>},
    {"boostPopup", liveOf<boostPopup>, closeOf<boostPopup>},
    {"charPopup", liveOf<characterPopup>, closeOf<characterPopup>},
    {"wheelPopup", liveOf<wheelPopup>, closeOf<wheelPopup>},
};

constexpr const char* kScreenKeepers[] = {"wheelPopup", "giftPopup", "eventPopup"};

/// The node's ancestors from the root down to the node itself.
std::vector<const engine::Node*> pathOf(const engine::Node* node) {
    std::vector<const engine::Node*> path;
    // Inserting at the front turns the walk up the parents into a list from the root down. A null
    // node gives an empty path.
    for (; node != nullptr; node = node->getParent()) path.insert(path.begin(), node);
    return path;
}

/// Whether `a` is drawn after (over) `b`. Nodes in different trees compare false.
bool drawnOver(const engine::Node* a, const engine::Node* b) {
    const std::vector<const engine::Node*> pa = pathOf(a);
    const std::vector<const engine::Node*> pb = pathOf(b);
    if (pa.empty() || pb.empty() || pa.front() != pb.front()) return false;
    // Counts the nodes both paths share from the root. For root, map, wheel against root, map,
    // heart it ends at 2, and the map's children then decide.
    std::size_t depth = 0;
    while (depth < pa.size() && depth < pb.size() && pa[depth] == pb[depth]) ++depth;
    // A node compared with itself also ends here and gives false, as no part of its path is left
    // over.
    if (depth == pb.size()) return depth < pa.size();  // a lies inside b
    if (depth == pa.size()) return false;              // b lies inside a
    // Siblings under the last shared node: the children list is in drawing order.
    for (const engine::Node* child : pa[depth - 1]->getChildren()) {
        // Whichever branch comes first in the list is drawn first and so lies underneath.
        if (child == pa[depth]) return false;
        if (child == pb[depth]) return true;
    }
    return false;
}

/// Calls `call` with the live lobby, else with the live map; with neither nothing happens.
template <class Call>
void lobbyElseMap(Call call) {
    // The passed call must compile for both screen classes, which is why callers hand in lambdas
    // with an auto parameter.
    if (dailyChallengeScene* lobby = dailyChallengeScene::sharedInstance()) {
        call(lobby);
    } else if (MapScene* map = MapScene::sharedInstance()) {
        call(map);
    }
}

/// The touch handling of the first scrolling screen that is live and listening.
engine::EventListenerTouchAllAtOnce* sharingListener() {
    auto listening = [](engine::EventListenerTouchAllAtOnce* listener) {
        return listener != nullptr && listener->isEnabled() ? listener : nullptr;
    };
    // A shop that is live but not listening does not end the search; the next screen is tried.
    if (coinPopup* shop = coinPopup::sharedInstance())
        if (auto* listener = listening(shop->touchListener.get())) return listener;
    if (characterPopup* shop = characterPopup::sharedInstance())
        if (auto* listener = listening(shop->touchListener.get())) return listener;
    if (MapScene* map = MapScene::sharedInstance()) return listening(map->touchListener.get());
    return nullptr;
}

void forwardMenuTouch(engine::TouchPhase phase, const std::vector<engine::Touch*>& touches) {
    engine::EventListenerTouchAllAtOnce* listener = sharingListener();
    if (listener == nullptr) return;
    // A button's lift is the button's: the map only ends its finger count, it taps no node.
    const bool lift = phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled;
    // Applies only when the map's own listener was chosen. A lift over a listening shop goes on to
    // that shop's handler below.
    if (MapScene* map = MapScene::sharedInstance(); lift && map != nullptr && listener == map->touchListener.get()) {
        map->subAFinger();
        return;
    }
    const engine::EventListenerTouchAllAtOnce::Handler* handler = nullptr;
    switch (phase) {
        case engine::TouchPhase::Began:
            handler = &listener->onTouchesBegan;
            break;
        case engine::TouchPhase::Moved:
            handler = &listener->onTouchesMoved;
            break;
        case engine::TouchPhase::Ended:
            handler = &listener->onTouchesEnded;
            break;
        case engine::TouchPhase::Cancelled:
            handler = &listener->onTouchesCancelled;
            break;
    }
    // A listener may leave a phase without a handler, so it is tested before the call. The handler
    // gets no event object, only the touches.
    if (handler != nullptr && *handler) (*handler)(touches, nullptr);
}

}  // namespace

// The inGame flag outranks live hubs: when it is set and no gameGUI is live, nothing is refreshed.
void refreshGemsBelow() {
    if (settings().getBool("inGame")) {
        if (gameGUI* gui = gameGUI::sharedInstance()) gui->updateCoins();
    } else if (dailyChallengeScene* lobby = dailyChallengeScene::sharedInstance()) {
        lobby->updateCoins();
    } else if (MapScene* map = MapScene::sharedInstance()) {
        map->updateCoins();
    }
}

// Differs from refreshGemsBelow when a lobby is live while inGame is set: here the lobby is
// updated, there the level.
void refreshGemsLobbyFirst() {
    if (dailyChallengeScene* lobby = dailyChallengeScene::sharedInstance()) {
        lobby->updateCoins();
    } else if (settings().getBool("inGame")) {
        if (gameGUI* gui = gameGUI::sharedInstance()) gui->updateCoins();
    } else if (MapScene* map = MapScene::sharedInstance()) {
        map->updateCoins();
    }
}

void refreshHeartsBelow() {
    refreshGemsBelow();
    // The level has taken its gem update above; hearts are recalculated only on the hubs.
    if (settings().getBool("inGame")) return;
    if (dailyChallengeScene* lobby = dailyChallengeScene::sharedInstance()) {
        lobby->calculateHearts();
    } else if (MapScene* map = MapScene::sharedInstance()) {
        map->calculateHearts();
    }
}

namespace {

template <class Hub>
void showAfterWheel(Hub* hub) {
    hub->updateCoins();
    hub->updateFromWheel();
    hub->calculateHearts();
}

}  // namespace

// A live lobby is told whatever inGame says; the map is told only while inGame is false.
void handBackFromWheel() {
    if (dailyChallengeScene* lobby = dailyChallengeScene::sharedInstance()) {
        showAfterWheel(lobby);
    } else if (!settings().getBool("inGame")) {
        if (MapScene* map = MapScene::sharedInstance()) showAfterWheel(map);
    }
}

void handBackFromEventPopup() {
    lobbyElseMap([](auto* hub) { hub->updateFromEventPopup(); });
}

void refreshBoostShopBelow() {
    if (settings().getBool("inGame")) {
        if (gameGUI* gui = gameGUI::sharedInstance()) {
            gui->boostOfferShown = false;
            gui->updateCoins();
        }
        // Returns even without a live gameGUI; going on would update the level's coins a second
        // time.
        return;
    }
    refreshGemsBelow();
}

void refreshGiftGems() {
    lobbyElseMap([](auto* hub) { hub->updateCoinsFromWheel(); });
}

void handBackFromGift() {
    if (dailyChallengeScene* lobby = dailyChallengeScene::sharedInstance()) {
        lobby->updateFromGift();
    } else if (!settings().getBool("inGame")) {
        if (MapScene* map = MapScene::sharedInstance()) map->updateFromGift();
    }
}

void openGemShopBelow() {
    if (settings().getBool("inGame")) {
        if (gameGUI* gui = gameGUI::sharedInstance()) gui->pushCoin();
    } else if (dailyChallengeScene* lobby = dailyChallengeScene::sharedInstance()) {
        lobby->pushCoin(nullptr);
    } else if (MapScene* map = MapScene::sharedInstance()) {
        map->pushCoin(nullptr);
    }
}

// The returned function holds a raw pointer to the screen live now, so it may be called only while
// that screen exists. It is empty when no screen can take the boost, and the caller must test for
// that. Boost 4 gives buyBoostD in a level but an empty function on the lobby or map.
std::function<void(int n)> boostReceiver(int boost) {
    if (settings().getBool("inGame")) {
        gameGUI* gui = gameGUI::sharedInstance();
        if (gui == nullptr) return {};
        switch (boost) {
            case 1:
                return [gui](int n) { gui->buyBoostA(n); };
            case 2:
                return [gui](int n) { gui->buyBoostB(n); };
            case 4:
                return [gui](int n) { gui->buyBoostD(n); };
            // Every number other than 1, 2 and 4 ends here, 3 included.
            default:
                return [gui](int n) { gui->buyBoostC(n); };
        }
    }
    if (boost == 4) return {};
    // The return type is spelled out because each lambda returned below has a type of its own, and
    // deduction would fail.
    auto forHub = [boost](auto* hub) -> std::function<void(int n)> {
        switch (boost) {
            case 1:
                return [hub](int n) { hub->buyBoostA(n); };
            case 2:
                return [hub](int n) { hub->buyBoostB(n); };
            default:
                return [hub](int n) { hub->buyBoostC(n); };
        }
    };
    if (dailyChallengeScene* lobby = dailyChallengeScene::sharedInstance()) return forHub(lobby);
    if (MapScene* map = MapScene::sharedInstance()) return forHub(map);
    return {};
}

void refreshCharacterShop() {
    if (!settings().getBool("charPopup")) return;
    if (characterPopup* shop = characterPopup::sharedInstance()) shop->updateCoins();
}

void characterChanged() {
    lobbyElseMap([](auto* hub) { hub->changeCharacterFunc(); });
}

void characterShopClosed() {
    // The hub is told before the gem refresh, and only outside a level.
    if (!settings().getBool("inGame")) lobbyElseMap([](auto* hub) { hub->newCharPopupToNULL(); });
    refreshGemsBelow();
}

bool closeTopmostPopup() {
    const BackKeyRow* topmost = nullptr;
    engine::Node* topmostPopup = nullptr;
    for (const BackKeyRow& row : kBackKeyPopups) {
        if (!settings().getBool(row.flag)) continue;
        engine::Node* popup = row.live();
        if (popup == nullptr) continue;
        // The first candidate is taken as it is; a later one replaces it only when drawn over it.
        // With the heart popup opened above the wheel, the heart popup stays chosen.
        if (topmostPopup == nullptr || drawnOver(popup, topmostPopup)) {
            topmost = &row;
            topmostPopup = popup;
        }
    }
    if (topmost == nullptr) return false;
    topmost->close(topmostPopup);
    // True means that a popup was asked to close, not that it went: the wheel refuses while it
    // brakes.
    return true;
}

// Reads the flags alone; whether the popup is live plays no part.
bool keepsScreen() {
    for (const char* flag : kScreenKeepers)
        if (settings().getBool(flag)) return true;
    return false;
}

// The forwarder keeps no screen pointer and picks its target at each touch, so it need not be set
// again when screens change.
void shareMenuTouches() { engine::Menu::setTouchForwarder(forwardMenuTouch); }

}  // namespace popupRouting
