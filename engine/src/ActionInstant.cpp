/*
 * Does its work in a single step: showing, hiding, moving or removing a node, or calling a
 * function. The base class runs update once per start, and the subclasses put their effect there
 * and ignore the progress value. A composite may also call update directly, without step, so the
 * effects don't depend on the done flag.
 */
#include <engine/ActionInstant.h>

#include <engine/Node.h>

#include <utility>

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Cleared on each start, so the same action can run again, for example as the inner action of
    // a repeat.
    m_done = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    if (m_done) return;
    m_done = true;  // before the work: it may stop this action or free the node
    update(1.0f);
}

Show* Show::create() { return createAutoreleased<Show>(); }
Show* Show::clone() const { return create(); }
void Show::update(float progress) {
    (void)progress;
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }
Hide* Hide::clone() const { return create(); }
void Hide::update(float progress) {
    (void)progress;
    if (m_target) m_target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
void ToggleVisibility::update(float progress) {
    (void)progress;
    // Reads the visibility when it runs, so two toggles in a row leave the node as it was.
    if (m_target) m_target->setVisible(!m_target->isVisible());
}

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }
bool Place::init(const Vec2& position) {
    m_position = position;
    return true;
}
Place* Place::clone() const { return create(m_position); }
void Place::update(float progress) {
    (void)progress;
    if (m_target) m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }
bool RemoveSelf::init(bool cleanup) {
    m_cleanup = cleanup;
    return true;
}
RemoveSelf* RemoveSelf::clone() const { return create(m_cleanup); }
void RemoveSelf::update(float progress) {
    (void)progress;
    // With clean-up this stops the action itself; the action manager keeps both alive until the
    // step returns.
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

CallFunc* CallFunc::create(Function function) { return createAutoreleased<CallFunc>(std::move(function)); }
bool CallFunc::init(Function function) {
    m_function = std::move(function);
    return true;
}
// The function is passed by value, so the clone holds its own copy and both actions can call it.
CallFunc* CallFunc::clone() const { return create(m_function); }
void CallFunc::update(float progress) {
    (void)progress;
    // An empty function makes this a step without effect. The function may stop this action, so
    // nothing here touches the members after the call.
    if (m_target && m_function) m_function();
}

CallFuncN* CallFuncN::create(Function function) { return createAutoreleased<CallFuncN>(std::move(function)); }
bool CallFuncN::init(Function function) {
    m_function = std::move(function);
    return true;
}
CallFuncN* CallFuncN::clone() const { return create(m_function); }
void CallFuncN::update(float progress) {
    (void)progress;
    // Hands over the node the action runs on, so one function can serve clones on several nodes.
    if (m_target && m_function) m_function(m_target);
}

}  // namespace engine
