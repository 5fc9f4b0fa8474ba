#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

/// Runs every action of every node, once a frame. Targets step in the order they first got an
/// action, and a target's actions in the order they were started, so a frame is deterministic.
/// Actions may start, stop or remove nodes while they step. Engine thread only.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    /// Retains and starts the action on `target`; a paused target keeps it waiting.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    [[nodiscard]] std::size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    [[nodiscard]] bool isTargetPaused(const Node* target) const;

    /// Steps every action of every unpaused target by `dt` seconds.
    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;        // null once removed
        std::vector<Action*> actions;  // retained; null slots are removed ones
        bool paused = false;
    };

    Entry* find(const Node* target) const;
    void removeSlot(Entry& entry, std::size_t index);
    void compact();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<const Node*, Entry*> m_index;
    int m_updating = 0;
    bool m_needsCompact = false;
};

}  // namespace engine
