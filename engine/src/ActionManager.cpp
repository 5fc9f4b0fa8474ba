#include <engine/ActionManager.h>

#include <engine/Action.h>
#include <engine/Node.h>

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::find(const Node* target) const {
    const auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) return;
    Entry* entry = find(target);
    if (entry == nullptr) {
        auto fresh = std::make_unique<Entry>();
        fresh->target = target;
        fresh->paused = paused;
        entry = fresh.get();
        m_entries.push_back(std::move(fresh));
        m_index.emplace(target, entry);
    }
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index];
    if (action == nullptr) return;
    entry.actions[index] = nullptr;
    m_needsCompact = true;
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    for (const auto& entry : m_entries) {
        if (entry->target == nullptr) continue;
        const auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
        if (it != entry->actions.end()) {
            removeSlot(*entry, static_cast<std::size_t>(it - entry->actions.begin()));
            break;
        }
    }
    if (m_updating == 0) compact();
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
    if (m_updating == 0) compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) removeSlot(*entry, i);
    if (m_updating == 0) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) removeSlot(*entry, i);
    entry->target = nullptr;
    m_index.erase(target);
    m_needsCompact = true;
    if (m_updating == 0) compact();
}

void ActionManager::removeAllActions() {
    while (!m_index.empty()) removeAllActionsFromTarget(m_index.begin()->first);
    if (m_updating == 0) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (entry == nullptr) return nullptr;
    for (Action* action : entry->actions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    if (entry == nullptr) return 0;
    return static_cast<std::size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                  [](const Action* a) { return a != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t total = 0;
    for (const auto& [target, entry] : m_index) total += getNumberOfRunningActionsInTarget(target);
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

void ActionManager::update(float dt) {
    ++m_updating;
    // Targets and actions added during this pass start stepping next frame.
    const std::size_t entryCount = m_entries.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        Entry& entry = *m_entries[e];
        if (entry.target == nullptr || entry.paused) continue;
        Node* target = entry.target;
        target->retain();  // an action may remove its own target from the scene
        const std::size_t actionCount = entry.actions.size();
        for (std::size_t i = 0; i < actionCount && entry.target != nullptr && !entry.paused; ++i) {
            Action* action = entry.actions[i];
            if (action == nullptr) continue;
            action->retain();
            action->step(dt);
            if (entry.target != nullptr && i < entry.actions.size() && entry.actions[i] == action &&
                action->isDone())
                removeSlot(entry, i);
            action->release();
        }
        target->release();
    }
    --m_updating;
    if (m_updating == 0) compact();
}

void ActionManager::compact() {
    if (!m_needsCompact) return;
    m_needsCompact = false;
    for (const auto& entry : m_entries) {
        auto& list = entry->actions;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        if (list.empty() && entry->target != nullptr) {
            m_index.erase(entry->target);
            entry->target = nullptr;
        }
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const std::unique_ptr<Entry>& e) { return e->target == nullptr; }),
                    m_entries.end());
}

}  // namespace engine
