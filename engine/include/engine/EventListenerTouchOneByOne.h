#pragma once

#include <engine/EventListener.h>

#include <functional>

namespace engine {

class Event;
class Touch;

/// Hears touches one at a time and claims the ones it wants: only a touch whose start
/// onTouchBegan answered true is followed with its moves, end and cancel. Without onTouchBegan
/// it claims nothing. With swallowing on, a claimed touch is kept from every listener behind it.
class EventListenerTouchOneByOne final : public EventListener {
public:
    using BeganHandler = std::function<bool(Touch* touch, Event* event)>;
    using Handler = std::function<void(Touch* touch, Event* event)>;

    /// Autoreleased; register it with the event dispatcher.
    [[nodiscard]] static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return m_swallow; }

    BeganHandler onTouchBegan;
    Handler onTouchMoved;
    Handler onTouchEnded;
    Handler onTouchCancelled;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    bool m_swallow = false;
};

}  // namespace engine
