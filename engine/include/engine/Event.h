#pragma once

namespace engine {

class Node;

/// What a listener is told about while it handles a touch or a key. Made by the event dispatcher
/// for one dispatch; handlers must not keep it. Handlers may also be called with a null event
/// (touches a menu hands on), so they check before use.
class Event final {
public:
    enum class Type { Touch, Keyboard };

    explicit Event(Type type) : m_type(type) {}

    [[nodiscard]] Type getType() const { return m_type; }
    /// Listeners behind the one being called do not get this event.
    void stopPropagation() { m_stopped = true; }
    [[nodiscard]] bool isStopped() const { return m_stopped; }
    /// The node of the listener being called; null for a listener with a fixed priority.
    [[nodiscard]] Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* node) { m_currentTarget = node; }

private:
    Type m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

}  // namespace engine
