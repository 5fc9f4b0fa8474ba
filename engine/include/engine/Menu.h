#pragma once

#include <engine/EventListenerTouchOneByOne.h>
#include <engine/Layer.h>
#include <engine/MenuItem.h>
#include <engine/Touch.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

/// Holds menu items and runs their buttons. It sits at (0, 0) unless moved, and passes its
/// opacity and colour down to its items.
///
/// A finger that goes down on an enabled, visible item is taken by the menu: no listener behind
/// it hears that touch, and the item is pressed (see MenuItem). Sliding onto another item
/// selects that one instead, without the press feel; sliding off every item selects none. When
/// the finger lifts, the selected item is activated unless the finger ended more than
/// kTapSlop units from where it went down in x or in y, so a drag that starts on a button
/// does not fire it. One finger at a time.
class Menu : public Layer {
public:
    /// Receives every touch a menu takes, as a batch of one, at its start, moves, end or cancel,
    /// so that a screen can still scroll when a drag starts on one of its buttons.
    using TouchForwarder = std::function<void(TouchPhase phase, const std::vector<Touch*>& touches)>;

    static constexpr float kTapSlop = 15.0f;

    /// Autoreleased.
    [[nodiscard]] static Menu* create();
    [[nodiscard]] static Menu* create(std::initializer_list<MenuItem*> items);
    [[nodiscard]] static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    ~Menu() override;

    /// A disabled menu takes no touches and activates nothing.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    /// The item the finger is on now, or null.
    [[nodiscard]] MenuItem* getSelectedItem() const { return m_selected.get(); }

    /// One receiver for the whole game; empty stops forwarding.
    static void setTouchForwarder(TouchForwarder forwarder);

    void onEnter() override;
    void onExit() override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Menu() = default;

private:
    enum class State { Waiting, Tracking };

    [[nodiscard]] MenuItem* itemAt(const Vec2& worldPoint) const;
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);
    void stopTracking();

    RefPtr<EventListenerTouchOneByOne> m_listener;
    State m_state = State::Waiting;
    RefPtr<Touch> m_touch;
    RefPtr<MenuItem> m_selected;
    bool m_enabled = true;
};

}  // namespace engine
