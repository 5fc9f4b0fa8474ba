#pragma once

#include <engine/Ref.h>

#include <cstdint>

namespace engine {

class Node;

/// Base of the touch and key listeners. The event dispatcher retains a listener while it is
/// registered. A listener registered with a node follows that node: it hears events only while
/// the node is in the running scene, visible (with every ancestor) and not paused, and it is
/// removed when the node is destroyed. Engine thread only.
class EventListener : public Ref {
public:
    enum class Type { TouchAllAtOnce, TouchOneByOne, Keyboard };

    [[nodiscard]] Type getType() const { return m_type; }
    /// A disabled listener hears nothing; it stays registered.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] bool isRegistered() const { return m_registered; }
    /// The node it was registered with; null for a fixed priority or once removed.
    [[nodiscard]] Node* getSceneGraphNode() const { return m_node; }
    /// 0 for a listener registered with a node.
    [[nodiscard]] int getFixedPriority() const { return m_fixedPriority; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;

    Type m_type;
    bool m_enabled = true;
    bool m_registered = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    std::uint64_t m_sequence = 0;  // registration order, breaks ties
};

}  // namespace engine
