#pragma once

#include <engine/EventListenerKeyboard.h>
#include <engine/Geometry.h>
#include <engine/Ref.h>
#include <engine/Touch.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class EventListener;
class Node;

/// One finger in a batch the platform reports: its id and where it is, in design units.
struct TouchPoint {
    int id = 0;
    Vec2 location;
};

/// Hands touches and keys to the registered listeners. Owned by the director; engine thread only.
///
/// Order: listeners with a negative fixed priority first (lowest first), then the listeners
/// registered with a node, front-most first by the draw order of the running scene (several on
/// one node in the order they were added), then those with a positive fixed priority. A node's
/// listener hears a touch start, a move or a key only while the node is in the running scene,
/// visible with every ancestor, and not paused; the end or cancel of a touch goes to every
/// listener that heard its start and is still registered and enabled, so its bookkeeping always
/// closes. Listeners may be added, removed, enabled and disabled from inside a handler; the
/// change counts from the next listener on.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // --- listeners -------------------------------------------------------------------------
    /// Retains the listener; it follows `node` (see the class comment) and goes with it.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Retains the listener; `priority` must not be 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    [[nodiscard]] std::size_t getListenerCount() const { return m_listeners.size(); }

    // --- input from the platform (and from tests) ------------------------------------------
    /// A finger goes down. An id that is already down is ignored with a warning.
    void touchDown(int id, const Vec2& location);
    /// A finger that is down moves; unknown ids are ignored.
    void touchMove(int id, const Vec2& location);
    /// A finger lifts at `location` (at its last place without one).
    void touchUp(int id, const Vec2& location);
    void touchUp(int id);
    /// The system takes a finger away (a call comes in, the app goes to the background).
    void touchCancel(int id);
    /// Every finger that is down is cancelled.
    void cancelAllTouches();
    /// Batches as the platform reports them; each batch reaches a listener as one call.
    void touchesBegan(const std::vector<TouchPoint>& points);
    void touchesMoved(const std::vector<TouchPoint>& points);
    void touchesEnded(const std::vector<TouchPoint>& points);
    void touchesCancelled(const std::vector<int>& ids);
    [[nodiscard]] std::size_t getTouchesDown() const { return m_touches.size(); }

    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

    /// Every listener and every finger dropped, without telling anyone (engine reset).
    void reset();

    /// Nodes call this when a change can move, hide or show a node with listeners (a node with
    /// listeners at or under it added, removed, reordered, shown or hidden): the draw order the
    /// listeners are heard in is worked out again at the next event.
    void noteSceneGraphChange() { ++m_graphChanges; }

private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListener>> listeners;  // those that heard its start, in order
    };
    using DrawOrder = std::unordered_map<const Node*, std::size_t>;

    void add(EventListener* listener, Node* node, int fixedPriority);
    void detach(EventListener* listener);
    /// Clears a listener's registration, its node's count included.
    static void unregister(EventListener& listener);
    /// The draw order of the nodes with listeners in the running scene, kept until the scene
    /// graph changes where it matters.
    [[nodiscard]] std::shared_ptr<const DrawOrder> runningSceneDrawOrder();
    /// Numbers the visible nodes with listeners at or under them in the order they are drawn;
    /// later numbers are in front.
    static void numberInDrawOrder(const Node* node, DrawOrder& order, std::size_t& next);
    [[nodiscard]] bool hears(const EventListener& listener, const DrawOrder& order) const;
    [[nodiscard]] std::vector<RefPtr<EventListener>> listenersInOrder(const DrawOrder& order) const;
    void dispatchBegan(const std::vector<RefPtr<Touch>>& touches);
    void dispatchFollowUp(TouchPhase phase, const std::vector<int>& ids);
    void dispatchKey(KeyCode key, bool released);

    std::vector<RefPtr<EventListener>> m_listeners;
    std::unordered_map<int, ActiveTouch> m_touches;
    std::uint64_t m_nextSequence = 1;

    std::uint64_t m_graphChanges = 0;
    std::shared_ptr<const DrawOrder> m_drawOrder;  // null until worked out, and after a reset
    const Node* m_drawOrderScene = nullptr;        // the running scene it was worked out for
    std::uint64_t m_drawOrderChanges = 0;          // m_graphChanges then
};

}  // namespace engine
