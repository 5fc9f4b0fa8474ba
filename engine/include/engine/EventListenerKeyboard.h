#pragma once

#include <engine/EventListener.h>

#include <functional>

namespace engine {

class Event;

/// Keys the platform reports. The values are fixed: the game compares them with numbers it
/// stores. Any other platform key arrives as its own value.
enum class KeyCode : int {
    None = 0,
    /// The device's back key; Escape on a desktop.
    Back = 6,
};

/// Hears key presses and releases. Every enabled listener hears each key, front-most first,
/// unless one stops the event.
class EventListenerKeyboard final : public EventListener {
public:
    using Handler = std::function<void(KeyCode key, Event* event)>;

    /// Autoreleased; register it with the event dispatcher.
    [[nodiscard]] static EventListenerKeyboard* create();
    bool init() { return true; }

    Handler onKeyPressed;
    Handler onKeyReleased;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
