#pragma once

#include <engine/EventListener.h>

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

/// Hears touches in batches. It gets the moves, end and cancel only of the touches whose start
/// it heard. Any handler may be left empty. With swallowing on, the touches it hears start in
/// front of every listener behind it are kept from those listeners for their whole life.
class EventListenerTouchAllAtOnce final : public EventListener {
public:
    using Handler = std::function<void(const std::vector<Touch*>& touches, Event* event)>;

    /// Autoreleased; register it with the event dispatcher.
    [[nodiscard]] static EventListenerTouchAllAtOnce* create();
    bool init() { return true; }

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return m_swallow; }

    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}

    bool m_swallow = false;
};

}  // namespace engine
