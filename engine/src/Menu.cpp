/*
 * Turns one finger at a time into presses of the child items. init connects a touch listener to
 * four handlers that move the menu between Waiting and Tracking; while tracking, m_touch is the
 * finger followed and m_selected the item under it, if there is one. Each handler shows the touch
 * to the process-wide forwarder before acting on it, and as that callback may change the menu,
 * state is checked again afterwards. The listener is registered in onEnter and removed in onExit.
 */
#include <engine/Menu.h>

#include <engine/Director.h>
#include <engine/EventDispatcher.h>

#include <cmath>
#include <utility>

namespace engine {
namespace {

Menu::TouchForwarder& touchForwarder() {
    // Never destroyed: the engine thread may still run frames while the process ends.
    static Menu::TouchForwarder* const forwarder = new Menu::TouchForwarder();
    return *forwarder;
}

void forward(TouchPhase phase, Touch* touch) {
    if (!touchForwarder()) return;
    const Menu::TouchForwarder receiver = touchForwarder();  // it may install another one
    receiver(phase, {touch});
}

// Measures from where the finger first went down, separately per axis, so a move of exactly
// kTapSlop in both x and y still counts as a tap.
bool withinTapSlop(const Touch& touch) {
    const Vec2 moved = touch.getLocation() - touch.getStartLocation();
    return std::fabs(moved.x) <= Menu::kTapSlop && std::fabs(moved.y) <= Menu::kTapSlop;
}

}  // namespace

Menu* Menu::create() { return createAutoreleased<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(items); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = create();
    if (menu == nullptr) return nullptr;
    for (MenuItem* item : items)
        if (item != nullptr) menu->addChild(item);
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setPosition(0.0f, 0.0f);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    m_listener.reset(EventListenerTouchOneByOne::create());
    if (!m_listener) return false;
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
    m_listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
    m_listener->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch); };
    m_listener->onTouchCancelled = [this](Touch* touch, Event*) { touchCancelled(touch); };
    return true;
}

Menu::~Menu() {
    // The listener's callbacks hold a plain pointer to this menu, so it must not stay registered
    // once the menu is gone.
    if (m_listener) Director::getInstance().getEventDispatcher().removeEventListener(m_listener.get());
}

void Menu::setTouchForwarder(TouchForwarder forwarder) { touchForwarder() = std::move(forwarder); }

void Menu::onEnter() {
    Layer::onEnter();
    if (m_listener && !m_listener->isRegistered())
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(m_listener.get(),
                                                                                            this);
}

void Menu::onExit() {
    // A press cut short by leaving the scene leaves no shrunk or grey button behind.
    if (m_selected) m_selected->dropPress();
    stopTracking();
    if (m_listener) Director::getInstance().getEventDispatcher().removeEventListener(m_listener.get());
    Layer::onExit();
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    const std::vector<Node*>& children = getChildren();
    // Searches from the last child to the first, so where items overlap the later one wins. Hidden
    // and disabled items are passed over, and what lies beneath them can be hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item != nullptr && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint))
            return item;
    }
    return nullptr;
}

void Menu::stopTracking() {
    m_state = State::Waiting;
    m_touch.reset();
    m_selected.reset();
}

bool Menu::touchBegan(Touch* touch) {
    // A tracked finger that is no longer down will bring no further end event; without this reset
    // the menu would refuse new touches.
    if (m_state == State::Tracking && m_touch && !m_touch->isDown()) stopTracking();
    // Refusing here leaves a second finger alone while the first is being followed.
    if (m_state != State::Waiting || !m_enabled) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (item == nullptr) return false;
    m_state = State::Tracking;
    m_touch.reset(touch);
    m_selected.reset(item);
    // The forwarder may remove this menu; the reference keeps it alive until the handler returns.
    const RefPtr<Menu> keep(this);
    forward(TouchPhase::Began, touch);
    // If the forwarder made the menu leave the scene, onExit has cleared the selection and the
    // item must not be pressed.
    if (m_selected.get() == item) item->press();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (m_state != State::Tracking || m_touch.get() != touch) return;
    const RefPtr<Menu> keep(this);
    forward(TouchPhase::Moved, touch);
    if (m_state != State::Tracking) return;
    MenuItem* now = itemAt(touch->getLocation());
    // Nothing to do while the finger stays on the same item, or stays off all of them. Tracking
    // goes on without a selection, so sliding back selects an item again.
    if (now == m_selected.get()) return;
    if (m_selected) m_selected->letGo();
    m_selected.reset(now);
    if (now != nullptr) now->slideOnto();
}

void Menu::touchEnded(Touch* touch) {
    if (m_state != State::Tracking || m_touch.get() != touch) return;
    const RefPtr<Menu> keep(this);
    forward(TouchPhase::Ended, touch);
    const RefPtr<MenuItem> item = m_selected;
    // Tracking ends before the item's handler runs, so the handler finds the menu ready for a new
    // touch. The local reference keeps the item alive meanwhile.
    stopTracking();
    if (!item) return;
    item->letGo();
    // The item is released either way, but a finger that travelled beyond the slop activates
    // nothing, even if it ends on an item.
    if (m_enabled && withinTapSlop(*touch)) item->activate();
}

void Menu::touchCancelled(Touch* touch) {
    if (m_state != State::Tracking || m_touch.get() != touch) return;
    const RefPtr<Menu> keep(this);
    forward(TouchPhase::Cancelled, touch);
    const RefPtr<MenuItem> item = m_selected;
    stopTracking();
    if (item) item->letGo();
}

}  // namespace engine
