#include <engine/ActionManager.h>

#include <engine/Action.h>
#include <engine/Node.h>

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// How far ahead update() fetches each stage of an entry, in entries.
constexpr std::size_t kPrefetchEntry = 8;
constexpr std::size_t kPrefetchAction = 4;
constexpr std::uintptr_t kCacheLine = 64;
/// Cache lines below an action fetched with it: its parts, made just before it, lie there (a
/// sequence of a few moves inside a repeat takes about six).
constexpr std::uintptr_t kPrefetchPartLines = 6;

/// Keeps entries where they are while a function still holds one: what a stopped or released
/// action does may drop more entries, and compacting then would free the one in hand.
class CompactionHold {
public:
    explicit CompactionHold(int& holds) : m_holds(holds) { ++m_holds; }
    ~CompactionHold() { --m_holds; }
    CompactionHold(const CompactionHold&) = delete;
    CompactionHold& operator=(const CompactionHold&) = delete;

private:
    int& m_holds;
};

}  // namespace

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::find(const Node* target) {
    return target == nullptr ? nullptr : target->m_actionEntry;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) return;
    Entry* entry = find(target);
    if (entry == nullptr) {
        if (m_freeEntries.empty()) {
            entry = &m_entryPool.emplace_back();
        } else {
            entry = m_freeEntries.back();
            m_freeEntries.pop_back();
        }
        entry->target = target;
        entry->paused = paused;
        m_entries.push_back(entry);
        target->m_actionEntry = entry;
    }
    action->retain();
    entry->actions.push_back(action);
    ++entry->live;
    action->startWithTarget(target);
}

void ActionManager::drop(Entry& entry) {
    if (entry.target == nullptr) return;
    entry.target->m_actionEntry = nullptr;
    entry.target = nullptr;
    ++m_dropped;
    m_needsCompact = true;
}

void ActionManager::removeSlot(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index];
    if (action == nullptr) return;
    const CompactionHold hold(m_compactionHolds);
    entry.actions[index] = nullptr;
    --entry.live;
    m_needsCompact = true;
    action->stop();
    // A target whose last action goes outside a frame's pass starts afresh with its next one;
    // within the pass it keeps its place until the pass ends.
    if (entry.live == 0 && m_updating == 0) drop(entry);
    if (m_updating > 0) {
        m_removedWhileUpdating.push_back(action);
    } else {
        action->release();
    }
}

void ActionManager::removeAction(Action* action) { removeAction(action, nullptr); }

void ActionManager::removeAction(Action* action, const Node* likelyTarget) {
    if (action == nullptr) return;
    const auto removeFrom = [&](Entry& entry) {
        const std::size_t at = entry.actions.indexOf(action);
        if (at == entry.actions.size()) return false;
        removeSlot(entry, at);
        return true;
    };
    if (Entry* entry = find(likelyTarget); entry != nullptr && removeFrom(*entry)) return;
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        Entry& entry = *m_entries[e];
        if (entry.target != nullptr && removeFrom(entry)) return;
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeSlot(*entry, i);
            break;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    const CompactionHold hold(m_compactionHolds);
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) removeSlot(*entry, i);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    {
        const CompactionHold hold(m_compactionHolds);
        // A stopping action may start another on the target; that one goes too.
        for (std::size_t i = 0; i < entry->actions.size(); ++i) removeSlot(*entry, i);
        drop(*entry);
    }
    compactIfMostlyDropped();
}

void ActionManager::removeAllActions() {
    {
        const CompactionHold hold(m_compactionHolds);
        for (std::size_t e = 0; e < m_entries.size(); ++e)
            if (Node* target = m_entries[e]->target) removeAllActionsFromTarget(target);
    }
    if (m_updating == 0 && m_compactionHolds == 0) {
        compact();
        releaseRemoved();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (entry == nullptr) return nullptr;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        Action* action = entry->actions[i];
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    return entry == nullptr ? 0 : entry->live;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t total = 0;
    for (const Entry* entry : m_entries)
        if (entry->target != nullptr) total += entry->live;
    return total;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = find(target);
    return entry != nullptr && entry->paused;
}

void ActionManager::prefetchAhead(std::size_t e, std::size_t entryCount) const {
    // An entry leads to its node and its first action; asking for them a few entries ahead lets
    // a frame of many nodes wait on memory once, not at every step. The entry itself is asked
    // for further ahead, so reading it here finds it come.
    if (e + kPrefetchEntry < entryCount) __builtin_prefetch(m_entries[e + kPrefetchEntry]);
    if (e + kPrefetchAction >= entryCount) return;
    const Entry& ahead = *m_entries[e + kPrefetchAction];
    // Prefetching null is harmless; an empty list reads as null.
    __builtin_prefetch(ahead.target);
    const auto action = reinterpret_cast<std::uintptr_t>(ahead.actions.front());
    if (action == 0) return;
    // The action pool lays out what one factory call makes side by side, the parts (its
    // arguments) just before the action itself, so they come with the lines below it. Only a
    // hint: the address is worked out as a number and never read.
    for (std::uintptr_t line = 0; line <= kPrefetchPartLines; ++line)
        __builtin_prefetch(reinterpret_cast<const void*>(action - line * kCacheLine));
}

void ActionManager::update(float dt) {
    ++m_updating;
    // Targets and actions added during this pass start stepping next frame.
    const std::size_t entryCount = m_entries.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        prefetchAhead(e, entryCount);
        Entry& entry = *m_entries[e];
        if (entry.target == nullptr || entry.paused) continue;
        Node* target = entry.target;
        target->retain();  // an action may remove its own target from the scene
        const std::size_t actionCount = entry.actions.size();
        for (std::size_t i = 0; i < actionCount && entry.target != nullptr && !entry.paused; ++i) {
            Action* action = entry.actions[i];
            if (action == nullptr) continue;
            action->step(dt);
            // Removed actions stay allocated until the pass ends, so the slot check is sound.
            if (entry.target != nullptr && entry.actions[i] == action && action->isDone())
                removeSlot(entry, i);
        }
        target->release();
    }
    --m_updating;
    if (m_updating == 0 && m_compactionHolds == 0) {
        compact();
        releaseRemoved();
    }
}

void ActionManager::releaseRemoved() {
    // Releasing may free nodes whose own actions go at once now the pass is over.
    std::vector<Action*> removed;
    removed.swap(m_removedWhileUpdating);
    for (Action* action : removed) action->release();
}

void ActionManager::compactIfMostlyDropped() {
    if (m_updating == 0 && m_compactionHolds == 0 && m_dropped > m_entries.size() / 2) compact();
}

void ActionManager::compact() {
    if (!m_needsCompact) return;
    m_needsCompact = false;
    std::size_t kept = 0;
    for (Entry* entry : m_entries) {
        if (entry->target != nullptr && entry->live == 0) drop(*entry);
        if (entry->target == nullptr) {
            entry->actions.clear();  // keeps its room for the next node
            entry->live = 0;
            entry->paused = false;
            m_freeEntries.push_back(entry);
            continue;
        }
        if (entry->actions.size() != entry->live) entry->actions.removeAll(nullptr);
        m_entries[kept++] = entry;
    }
    m_entries.resize(kept);
    m_dropped = 0;
    m_needsCompact = false;
}

}  // namespace engine
