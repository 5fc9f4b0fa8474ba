/*
 * Takes touches and keys and hands them to the registered listeners: negative fixed priorities
 * first, then node listeners from front to back, then positive priorities. The start of a touch
 * settles who hears the rest of it: those listeners are recorded with the touch in m_touches, and
 * its moves, end or cancel go to them alone. Keys keep no such record and go through the whole
 * order each time. Handlers may add or remove listeners, nodes and touches while they run, so a
 * dispatch works on lists and references it holds itself and checks each listener again before
 * calling it.
 */
#include <engine/EventDispatcher.h>

#include <engine/Director.h>
#include <engine/Event.h>
#include <engine/EventListener.h>
#include <engine/EventListenerKeyboard.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/EventListenerTouchOneByOne.h>
#include <engine/Log.h>
#include <engine/Node.h>
#include <engine/Scene.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr const char* kTag = "input";

bool isTouchListener(const EventListener& listener) {
    return listener.getType() == EventListener::Type::TouchAllAtOnce ||
           listener.getType() == EventListener::Type::TouchOneByOne;
}

/// 0: negative fixed priority, 1: scene graph, 2: positive fixed priority.
int band(const EventListener& listener) {
    if (listener.getFixedPriority() < 0) return 0;
    return listener.getFixedPriority() == 0 ? 1 : 2;
}

}  // namespace

// Listeners may outlive the dispatcher through other references. The reset clears their
// registration and takes them off their nodes' counts.
EventDispatcher::~EventDispatcher() { reset(); }

// --- listeners -------------------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (node == nullptr) {
        logError(kTag, "listener with a null node ignored");
        return;
    }
    // Priority 0 marks a node listener; band and hears rely on it, which is why the fixed variant
    // below refuses 0.
    add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (priority == 0) {
        logError(kTag, "fixed priority 0 is kept for node listeners, listener ignored");
        return;
    }
    add(listener, nullptr, priority);
}

void EventDispatcher::add(EventListener* listener, Node* node, int fixedPriority) {
    if (listener == nullptr) {
        logError(kTag, "null listener ignored");
        return;
    }
    // The node, priority and sequence are stored in the listener itself, so it can hold one
    // registration at a time and must be removed before it is added again.
    if (listener->m_registered) {
        logError(kTag, "listener is already registered, ignored");
        return;
    }
    listener->m_registered = true;
    listener->m_node = node;
    listener->m_fixedPriority = fixedPriority;
    // Breaks ties in listenersInOrder: of two listeners with equal priority, or on the same node,
    // the one added first hears first.
    listener->m_sequence = m_nextSequence++;
    m_listeners.emplace_back(listener);
    // numberInDrawOrder skips a subtree whose count is 0, so each registration must add exactly
    // one here and unregister must take it off again.
    if (node != nullptr) node->countListeners(1);
    // The cached draw order may have skipped this node for want of listeners, so it cannot be used
    // any longer.
    noteSceneGraphChange();
}

// Undoes what add wrote into the listener, but leaves m_listeners to the caller. The count must be
// lowered before m_node is cleared.
void EventDispatcher::unregister(EventListener& listener) {
    if (listener.m_node != nullptr) listener.m_node->countListeners(-1);
    listener.m_registered = false;
    listener.m_node = nullptr;
    listener.m_fixedPriority = 0;
}

void EventDispatcher::detach(EventListener* listener) {
    const auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                                 [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (it == m_listeners.end()) return;
    // Released only after the list is consistent again: its handlers may own nodes whose
    // destruction comes back here.
    const RefPtr<EventListener> keep = std::move(*it);
    m_listeners.erase(it);
    unregister(*keep);
    noteSceneGraphChange();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener != nullptr) detach(listener);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    // Collected first, because detach erases from m_listeners and would invalidate a loop running
    // over it.
    std::vector<RefPtr<EventListener>> matching;
    for (const RefPtr<EventListener>& listener : m_listeners)
        if (listener->m_node == node && node != nullptr) matching.push_back(listener);
    for (const RefPtr<EventListener>& listener : matching) detach(listener.get());
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> all;
    // The swap leaves the member empty before any listener is released, so a destructor that comes
    // back here finds a consistent list. The references go when this function returns.
    all.swap(m_listeners);
    for (const RefPtr<EventListener>& listener : all) unregister(*listener);
    noteSceneGraphChange();
}

void EventDispatcher::reset() {
    removeAllEventListeners();
    // Active touches are dropped without a cancel to their listeners. They too are swapped out
    // first, since releasing them may release listeners and their handlers.
    std::unordered_map<int, ActiveTouch> touches;
    touches.swap(m_touches);
    m_drawOrder.reset();
    m_drawOrderScene = nullptr;
}

// --- who hears what --------------------------------------------------------------------------

void EventDispatcher::numberInDrawOrder(const Node* node, DrawOrder& order, std::size_t& next) {
    // Subtrees without listeners are skipped whole: they change no listener's place.
    if (!node->isVisible() || node->m_listenersInTree == 0) return;
    // Children with a negative z are drawn behind their parent and the others in front; the split
    // relies on the children being sorted by z. If P has children A (-1), B (0) and C (2), each
    // with a listener, the numbers are A 0, P 1, B 2, C 3. A hidden node takes its whole subtree
    // out of the order.
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}

std::shared_ptr<const EventDispatcher::DrawOrder> EventDispatcher::runningSceneDrawOrder() {
    const Scene* scene = Director::getInstance().getRunningScene();
    // The order is reused while the same scene is shown and the graph counter has not moved;
    // otherwise it is numbered again from the root.
    if (m_drawOrder && m_drawOrderScene == scene && m_drawOrderChanges == m_graphChanges) return m_drawOrder;
    // A new map is built rather than the old one refilled, because a dispatch further up the call
    // stack may still be reading the old one.
    auto order = std::make_shared<DrawOrder>();
    std::size_t next = 0;
    // Without a running scene the order stays empty, and only listeners with a fixed priority hear
    // anything.
    if (scene != nullptr) numberInDrawOrder(scene, *order, next);
    m_drawOrder = std::move(order);
    m_drawOrderScene = scene;
    m_drawOrderChanges = m_graphChanges;
    return m_drawOrder;
}

// Asked when the list is built and again right before a call, as an earlier handler may have
// removed or disabled the listener or paused its node. A node missing from the order is outside
// the running scene or hidden, itself or through an ancestor. Fixed-priority listeners depend on
// neither scene nor pause.
bool EventDispatcher::hears(const EventListener& listener, const DrawOrder& order) const {
    if (!listener.m_registered || !listener.isEnabled()) return false;
    if (listener.m_fixedPriority != 0) return true;
    const Node* node = listener.m_node;
    return node != nullptr && order.count(node) != 0 && !node->isPaused();
}

std::vector<RefPtr<EventListener>> EventDispatcher::listenersInOrder(const DrawOrder& order) const {
    std::vector<RefPtr<EventListener>> heard;
    for (const RefPtr<EventListener>& listener : m_listeners)
        if (hears(*listener, order)) heard.push_back(listener);
    // Example: fixed -5, nodes drawn at 3 and 1, and fixed 2 are called as -5, node 3, node 1, 2.
    std::stable_sort(heard.begin(), heard.end(),
                     [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                         const int bandA = band(*a);
                         const int bandB = band(*b);
                         if (bandA != bandB) return bandA < bandB;
                         if (bandA == 1) {
                             // at cannot throw here: hears let a node listener into the list only
                             // if its node is in this order.
                             const std::size_t drawA = order.at(a->m_node);
                             const std::size_t drawB = order.at(b->m_node);
                             if (drawA != drawB) return drawA > drawB;  // front-most first
                         } else if (a->m_fixedPriority != b->m_fixedPriority) {
                             return a->m_fixedPriority < b->m_fixedPriority;
                         }
                         return a->m_sequence < b->m_sequence;
                     });
    return heard;
}

// --- touches ---------------------------------------------------------------------------------

void EventDispatcher::touchDown(int id, const Vec2& location) { touchesBegan({{id, location}}); }

void EventDispatcher::touchMove(int id, const Vec2& location) { touchesMoved({{id, location}}); }

void EventDispatcher::touchUp(int id, const Vec2& location) { touchesEnded({{id, location}}); }

void EventDispatcher::touchUp(int id) {
    const auto it = m_touches.find(id);
    if (it == m_touches.end()) return;
    // Without a location from the caller, the touch ends where it was last seen.
    touchesEnded({{id, it->second.touch->getLocation()}});
}

void EventDispatcher::touchCancel(int id) { touchesCancelled({id}); }

void EventDispatcher::cancelAllTouches() {
    std::vector<int> ids;
    for (const auto& [id, active] : m_touches) ids.push_back(id);
    // The map has no defined order; sorting makes the order of the cancels repeatable.
    std::sort(ids.begin(), ids.end());
    touchesCancelled(ids);
}

void EventDispatcher::touchesBegan(const std::vector<TouchPoint>& points) {
    std::vector<RefPtr<Touch>> fresh;
    for (const TouchPoint& point : points) {
        // The first start stays in force, with its touch object and the listeners recorded for it.
        if (m_touches.count(point.id) != 0) {
            logWarn(kTag, "touch %d is already down, its second start ignored", point.id);
            continue;
        }
        Touch* touch = Touch::create(point.id, point.location);
        if (touch == nullptr) continue;
        // The entry must exist before the dispatch, since record looks the touch up here to add
        // its listeners.
        m_touches[point.id] = ActiveTouch{RefPtr<Touch>(touch), {}};
        fresh.emplace_back(touch);
    }
    if (!fresh.empty()) dispatchBegan(fresh);
}

void EventDispatcher::touchesMoved(const std::vector<TouchPoint>& points) {
    std::vector<int> ids;
    for (const TouchPoint& point : points) {
        const auto it = m_touches.find(point.id);
        // An id that never went down, or has already ended, is skipped without a warning.
        if (it == m_touches.end()) continue;
        it->second.touch->moveTo(point.location);
        ids.push_back(point.id);
    }
    if (!ids.empty()) dispatchFollowUp(TouchPhase::Moved, ids);
}

void EventDispatcher::touchesEnded(const std::vector<TouchPoint>& points) {
    std::vector<int> ids;
    for (const TouchPoint& point : points) {
        const auto it = m_touches.find(point.id);
        if (it == m_touches.end()) continue;
        // An end at the location already known is not counted as another move.
        if (!(it->second.touch->getLocation() == point.location)) it->second.touch->moveTo(point.location);
        ids.push_back(point.id);
    }
    if (!ids.empty()) dispatchFollowUp(TouchPhase::Ended, ids);
}

void EventDispatcher::touchesCancelled(const std::vector<int>& ids) {
    if (!ids.empty()) dispatchFollowUp(TouchPhase::Cancelled, ids);
}

void EventDispatcher::dispatchBegan(const std::vector<RefPtr<Touch>>& touches) {
    // Held for the whole dispatch: what handlers change counts from the next event.
    const std::shared_ptr<const DrawOrder> orderHeld = runningSceneDrawOrder();
    const DrawOrder& order = *orderHeld;
    // A listener added by a handler during this event is not in the list and hears from the next
    // event on.
    const std::vector<RefPtr<EventListener>> listeners = listenersInOrder(order);
    std::vector<Touch*> remaining;
    for (const RefPtr<Touch>& touch : touches) remaining.push_back(touch.get());

    // A handler may end a touch it is told about; only touches still down are recorded.
    const auto record = [this](Touch* touch, EventListener* listener) {
        // The id alone is not enough: a handler may have ended this touch and started another
        // under the same id, and the new one must not inherit this listener.
        const auto it = m_touches.find(touch->getId());
        if (it != m_touches.end() && it->second.touch.get() == touch)
            it->second.listeners.emplace_back(listener);
    };

    Event event(Event::Type::Touch);
    for (const RefPtr<EventListener>& listener : listeners) {
        if (remaining.empty() || event.isStopped()) break;
        if (!isTouchListener(*listener) || !hears(*listener, order)) continue;
        // Keeps the node alive while its handlers run, even if they remove it. For a
        // fixed-priority listener the node, and so the current target, is null.
        const RefPtr<Node> node(listener->m_node);
        event.setCurrentTarget(node.get());
        if (listener->getType() == EventListener::Type::TouchOneByOne) {
            auto& oneByOne = static_cast<EventListenerTouchOneByOne&>(*listener);
            const EventListenerTouchOneByOne::BeganHandler began =
                oneByOne.onTouchBegan;  // may replace itself
            std::vector<Touch*> unclaimed;
            for (Touch* touch : remaining) {
                // Once a handler stops the event, the remaining touches are not offered to this
                // listener either, and the outer loop then breaks.
                const bool claimed = !event.isStopped() && began && began(touch, &event);
                if (claimed) record(touch, listener.get());
                // Only a claim by a swallowing listener takes the touch out. If such a listener
                // claims touch 1 of 1 and 2, later listeners are offered 2 alone; without
                // swallowing they are offered both.
                if (!claimed || !oneByOne.isSwallowTouches()) unclaimed.push_back(touch);
            }
            remaining.swap(unclaimed);
        } else {
            auto& allAtOnce = static_cast<EventListenerTouchAllAtOnce&>(*listener);
            // This kind cannot decline a touch. It is recorded before the call and even without a
            // began handler, so a listener with only a move handler gets its moves, and one that
            // ends the touch from its own handler gets that end.
            for (Touch* touch : remaining) record(touch, listener.get());
            const EventListenerTouchAllAtOnce::Handler began = allAtOnce.onTouchesBegan;
            if (began) began(remaining, &event);
            if (allAtOnce.isSwallowTouches()) remaining.clear();
        }
    }
}

// Turns touches with their listeners into listeners with their touches, so an all-at-once listener
// gets one call per event. If L heard touches 1 and 2 and M heard only 2, the groups are L {1, 2}
// and M {2}, in the order in which the listeners are first met.
void EventDispatcher::dispatchFollowUp(TouchPhase phase, const std::vector<int>& ids) {
    struct Group {
        RefPtr<EventListener> listener;
        std::vector<Touch*> touches;
    };
    // The groups hold plain pointers, and ended touches leave m_touches before any handler runs,
    // so these references are what keeps the touches alive.
    std::vector<RefPtr<Touch>> keep;
    std::vector<Group> groups;
    for (int id : ids) {
        const auto it = m_touches.find(id);
        if (it == m_touches.end()) continue;
        Touch* touch = it->second.touch.get();
        keep.push_back(it->second.touch);
        for (const RefPtr<EventListener>& listener : it->second.listeners) {
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const Group& g) { return g.listener.get() == listener.get(); });
            if (group == groups.end()) group = groups.insert(groups.end(), Group{listener, {}});
            group->touches.push_back(touch);
        }
        if (phase != TouchPhase::Moved) {
            touch->setDown(false);
            m_touches.erase(it);  // the id may go down again from inside a handler
        }
    }

    // Only a move asks who still hears: an end or cancel reaches whoever heard the start.
    static const DrawOrder kNoOrder;
    std::shared_ptr<const DrawOrder> orderHeld;
    if (phase == TouchPhase::Moved) orderHeld = runningSceneDrawOrder();
    const DrawOrder& order = orderHeld ? *orderHeld : kNoOrder;
    Event event(Event::Type::Touch);
    for (const Group& group : groups) {
        if (event.isStopped()) break;
        EventListener& listener = *group.listener;
        // A listener removed or disabled since the start misses even the end or cancel. One whose
        // node was merely hidden or paused misses the moves but still gets the end, so it can
        // finish what it began.
        if (!listener.m_registered || !listener.isEnabled()) continue;
        if (phase == TouchPhase::Moved && !hears(listener, order)) continue;
        const RefPtr<Node> node(listener.m_node);
        event.setCurrentTarget(node.get());
        if (listener.getType() == EventListener::Type::TouchOneByOne) {
            auto& oneByOne = static_cast<EventListenerTouchOneByOne&>(listener);
            const EventListenerTouchOneByOne::Handler& handler =
                phase == TouchPhase::Moved   ? oneByOne.onTouchMoved
                : phase == TouchPhase::Ended ? oneByOne.onTouchEnded
                                             : oneByOne.onTouchCancelled;
            if (!handler) continue;
            const EventListenerTouchOneByOne::Handler call = handler;  // the handler may replace itself
            for (Touch* touch : group.touches) call(touch, &event);
        } else {
            auto& allAtOnce = static_cast<EventListenerTouchAllAtOnce&>(listener);
            const EventListenerTouchAllAtOnce::Handler& handler =
                phase == TouchPhase::Moved   ? allAtOnce.onTouchesMoved
                : phase == TouchPhase::Ended ? allAtOnce.onTouchesEnded
                                             : allAtOnce.onTouchesCancelled;
            if (!handler) continue;
            const EventListenerTouchAllAtOnce::Handler call = handler;
            call(group.touches, &event);
        }
    }
}

// --- keys ------------------------------------------------------------------------------------

void EventDispatcher::keyPressed(KeyCode key) { dispatchKey(key, false); }

void EventDispatcher::keyReleased(KeyCode key) { dispatchKey(key, true); }

void EventDispatcher::dispatchKey(KeyCode key, bool released) {
    const std::shared_ptr<const DrawOrder> orderHeld = runningSceneDrawOrder();
    const DrawOrder& order = *orderHeld;
    Event event(Event::Type::Keyboard);
    // The list lives for the whole loop and keeps listeners alive that a handler removes. A key
    // cannot be claimed or swallowed; stopping the event is what keeps it from later listeners.
    for (const RefPtr<EventListener>& listener : listenersInOrder(order)) {
        if (event.isStopped()) break;
        if (listener->getType() != EventListener::Type::Keyboard || !hears(*listener, order)) continue;
        auto& keyboard = static_cast<EventListenerKeyboard&>(*listener);
        const EventListenerKeyboard::Handler handler =
            released ? keyboard.onKeyReleased : keyboard.onKeyPressed;
        if (!handler) continue;
        const RefPtr<Node> node(listener->m_node);
        event.setCurrentTarget(node.get());
        handler(key, &event);
    }
}

}  // namespace engine
