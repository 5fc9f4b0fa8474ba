#pragma once

#include <engine/Node.h>
#include <engine/Ref.h>

#include <cstddef>
#include <new>

namespace engine {

/// Something that changes a node over frames. The action manager retains running actions and
/// steps them once a frame; an action observes its target and never retains it.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = Node::kInvalidTag;

    /// Called once when the action starts running on `target`.
    virtual void startWithTarget(Node* target) {
        m_target = target;
        m_originalTarget = target;
    }
    /// Called once when the action ends or is removed; the target must not be touched after.
    virtual void stop() { m_target = nullptr; }
    /// Advances by `dt` seconds of this frame.
    virtual void step(float dt) = 0;
    /// Applies the state at `progress` in [0, 1] of the action's time.
    virtual void update(float progress) { (void)progress; }
    [[nodiscard]] virtual bool isDone() const { return true; }
    /// A fresh, not yet started copy (autoreleased).
    [[nodiscard]] virtual Action* clone() const = 0;

    // Actions come from a pool of their own: the few objects of a node's action, made together,
    // lie together, apart from the nodes, so the frame's pass over every action reads memory in
    // order.
    [[nodiscard]] static void* operator new(std::size_t size);
    [[nodiscard]] static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block, std::size_t size) noexcept;
    static void operator delete(void* block, const std::nothrow_t&) noexcept;

    [[nodiscard]] Node* getTarget() const { return m_target; }
    [[nodiscard]] Node* getOriginalTarget() const { return m_originalTarget; }
    void setTarget(Node* target) { m_target = target; }
    [[nodiscard]] int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    // The tag first: it fills the room the reference count leaves, so actions take less memory.
    int m_tag = kInvalidTag;
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
};

/// Stops the actions of `node` tagged `tag`, then runs `action` under that tag, so a tagged action
/// replaces the running one (a button's press scale). Returns the action; null for a null node.
inline Action* runTaggedAction(Node* node, Action* action, int tag) {
    if (node == nullptr || action == nullptr) return nullptr;
    node->stopAllActionsByTag(tag);
    action->setTag(tag);
    return node->runAction(action);
}

}  // namespace engine
