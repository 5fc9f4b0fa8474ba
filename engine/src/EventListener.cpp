/*
 * Creates the three kinds of listener as autoreleased objects, so one that is neither registered
 * nor held by a reference goes away when the pool drains.
 */
#include <engine/EventListener.h>

#include <engine/EventListenerKeyboard.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/EventListenerTouchOneByOne.h>

namespace engine {

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createAutoreleased<EventListenerTouchAllAtOnce>();
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create() { return createAutoreleased<EventListenerKeyboard>(); }

}  // namespace engine
