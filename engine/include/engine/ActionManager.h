#pragma once

#include <engine/InlineList.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

class Action;
class Node;

namespace detail {

/// The action manager's record of one node's actions; the node points at it while it has any.
struct ActionEntry {
    Node* target = nullptr;  // null once dropped
    std::uint32_t live = 0;  // slots that are not null
    bool paused = false;
    InlineList<Action*, 2> actions;  // retained; null slots are removed ones
};

}  // namespace detail

/// Runs every action of every node, once a frame. Targets step in the order they first got an
/// action, and a target's actions in the order they were started, so a frame is deterministic.
/// Actions may start, stop or remove nodes while they step. A node's actions live in one manager,
/// the director's. Engine thread only.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    /// Retains and starts the action on `target`; a paused target keeps it waiting.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    /// The same, looking first among the actions of `likelyTarget` (a live node, or null).
    void removeAction(Action* action, const Node* likelyTarget);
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
    using Entry = detail::ActionEntry;

    [[nodiscard]] static Entry* find(const Node* target);
    void removeSlot(Entry& entry, std::size_t index);
    /// The entry no longer belongs to its node; its storage goes at the next compaction.
    void drop(Entry& entry);
    /// Removed slots and dropped entries go, in one pass: once a frame, or sooner when dropped
    /// entries outnumber the live ones.
    void compact();
    void compactIfMostlyDropped();
    void releaseRemoved();
    // Inlined into update() by force: out of line, the compiler finds a call that only
    // prefetches has no effect and drops it.
    [[gnu::always_inline]] inline void prefetchAhead(std::size_t e, std::size_t entryCount) const;

    /// Entries in stepping order. Their storage is pooled: a dropped entry keeps its action list's
    /// room for the next node, so nodes coming and going allocate nothing here.
    std::vector<Entry*> m_entries;
    std::deque<Entry> m_entryPool;
    std::vector<Entry*> m_freeEntries;
    std::size_t m_dropped = 0;
    /// Actions removed while stepping: released once the pass is over, so one that removes
    /// itself (or is removed by another) stays whole until it returns.
    std::vector<Action*> m_removedWhileUpdating;
    int m_updating = 0;
    int m_compactionHolds = 0;
    bool m_needsCompact = false;
};

}  // namespace engine
