#pragma once

#include <engine/FiniteTimeAction.h>
#include <engine/Geometry.h>

#include <functional>

namespace engine {

/// An action of no duration: it does its work on its first step and is done. In a sequence it
/// runs on the frame its turn comes.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) final;
    [[nodiscard]] bool isDone() const override { return m_done; }
    [[nodiscard]] ActionInstant* clone() const override = 0;

protected:
    ActionInstant() = default;

private:
    bool m_done = false;
};

/// Makes the node visible.
class Show final : public ActionInstant {
public:
    [[nodiscard]] static Show* create();
    void update(float progress) override;
    [[nodiscard]] Show* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Show() = default;
    bool init() { return true; }
};

/// Makes the node invisible.
class Hide final : public ActionInstant {
public:
    [[nodiscard]] static Hide* create();
    void update(float progress) override;
    [[nodiscard]] Hide* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Hide() = default;
    bool init() { return true; }
};

/// Flips the node's visibility.
class ToggleVisibility final : public ActionInstant {
public:
    [[nodiscard]] static ToggleVisibility* create();
    void update(float progress) override;
    [[nodiscard]] ToggleVisibility* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    ToggleVisibility() = default;
    bool init() { return true; }
};

/// Puts the node at a position.
class Place final : public ActionInstant {
public:
    [[nodiscard]] static Place* create(const Vec2& position);
    void update(float progress) override;
    [[nodiscard]] Place* clone() const override;
    [[nodiscard]] const Vec2& getPlace() const { return m_position; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Place() = default;
    bool init(const Vec2& position);

    Vec2 m_position;
};

/// Removes the node from its parent, by default with clean-up (its actions and callbacks stop for
/// good). Safe as the last step of a sequence: the node may be freed at the end of the frame.
class RemoveSelf final : public ActionInstant {
public:
    [[nodiscard]] static RemoveSelf* create(bool cleanup = true);
    void update(float progress) override;
    [[nodiscard]] RemoveSelf* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    RemoveSelf() = default;
    bool init(bool cleanup);

    bool m_cleanup = true;
};

/// Calls a function once. The closure may capture any data; it is copied by clone(). It may
/// stop actions or remove the node.
class CallFunc final : public ActionInstant {
public:
    using Function = std::function<void()>;
    /// An empty function makes an action that does nothing.
    [[nodiscard]] static CallFunc* create(Function function);
    void update(float progress) override;
    [[nodiscard]] CallFunc* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    CallFunc() = default;
    bool init(Function function);

    Function m_function;
};

/// Calls a function once with the node the action runs on.
class CallFuncN final : public ActionInstant {
public:
    using Function = std::function<void(Node*)>;
    /// An empty function makes an action that does nothing.
    [[nodiscard]] static CallFuncN* create(Function function);
    void update(float progress) override;
    [[nodiscard]] CallFuncN* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    CallFuncN() = default;
    bool init(Function function);

    Function m_function;
};

}  // namespace engine
