#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {
class Node;
}

/// Told of every entry a list takes and drops, an index of the list's objects keeps up with it.
class ObjectListWatcher {
public:
    virtual void added(engine::Node* object) = 0;
    /// When the entry leaves the list, even while a walk keeps it alive a little longer.
    virtual void removed(engine::Node* object) = 0;

protected:
    ~ObjectListWatcher() = default;
};

/// One of the level scene's object lists: an ordered, growable list that holds one counted
/// reference per entry. append() retains, every removal releases once, and the list releases
/// what is left when it goes. Engine thread only.
///
/// Walks go by index over the entries the list held when the walk began (`walkEnd()` taken
/// once), skipping null entries; appends during a walk land past that end and are first seen
/// by the next walk. A removal during a walk (inside a `Walk` scope) only empties the slot: the
/// entry stays alive and in place until the outermost walk ends, when the empty slots are swept.
template <class T>
class ObjectList {
public:
    /// Marks a walk for its lifetime; nests.
    class [[nodiscard]] Walk {
    public:
        explicit Walk(ObjectList& list) : m_list(list) { ++m_list.m_walkDepth; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() {
            if (--m_list.m_walkDepth == 0) m_list.sweep();
        }

    private:
        ObjectList& m_list;
    };

    ObjectList() = default;
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    ~ObjectList() {
        m_walkDepth = 0;
        sweep();
        clear();
    }

    /// `watcher` hears of every append and removal from now on; null stops it. It must outlive
    /// the list or be unset first.
    void setWatcher(ObjectListWatcher* watcher) { m_watcher = watcher; }

    /// A scope during which removals are deferred; walk `[0, size())` as it was at the start.
    [[nodiscard]] Walk walk() { return Walk(*this); }

    /// Walks the entries the list holds now, skipping empty slots, with removals deferred to the
    /// walk's end. A `visit` that returns bool ends the walk by returning false.
    template <class Visit>
    void forEach(Visit&& visit) {
        Walk scope(*this);
        const std::size_t end = m_entries.size();
        for (std::size_t i = 0; i < end; ++i) {
            T* object = m_entries[i];
            if (object == nullptr) continue;
            if constexpr (std::is_void_v<std::invoke_result_t<Visit&, T*>>) {
                visit(object);
            } else if (!visit(object)) {
                return;
            }
        }
    }

    /// Retains `object`; a null object is ignored.
    void append(T* object) {
        if (object == nullptr) return;
        object->retain();
        m_entries.push_back(object);
        if (m_watcher != nullptr) m_watcher->added(object);
    }
    /// Drops the first entry that is `object`; false when it is not in the list.
    bool remove(T* object) {
        if (object == nullptr) return false;
        auto it = std::find(m_entries.begin(), m_entries.end(), object);
        if (it == m_entries.end()) return false;
        drop(static_cast<std::size_t>(it - m_entries.begin()));
        return true;
    }
    /// Drops the entry at `index`; an index past the end or an empty slot is ignored.
    void removeAt(std::size_t index) {
        if (index >= m_entries.size() || m_entries[index] == nullptr) return;
        drop(index);
    }
    /// Releases every entry once, last first. During a walk it only empties the slots.
    void clear() {
        if (m_walkDepth > 0) {
            for (std::size_t i = m_entries.size(); i-- > 0;) removeAt(i);
            return;
        }
        while (!m_entries.empty()) {
            T* dropped = m_entries.back();
            m_entries.pop_back();
            if (dropped == nullptr) continue;
            if (m_watcher != nullptr) m_watcher->removed(dropped);
            dropped->release();
        }
    }

    [[nodiscard]] bool contains(const T* object) const {
        return object != nullptr && std::find(m_entries.begin(), m_entries.end(), object) != m_entries.end();
    }
    /// Entries including the slots emptied during a running walk.
    [[nodiscard]] std::size_t size() const { return m_entries.size(); }
    [[nodiscard]] bool empty() const { return m_entries.empty(); }
    /// The entry at `index`; null for a slot emptied during the running walk.
    [[nodiscard]] T* operator[](std::size_t index) const { return m_entries[index]; }
    [[nodiscard]] T* at(std::size_t index) const {
        return index < m_entries.size() ? m_entries[index] : nullptr;
    }
    [[nodiscard]] auto begin() const { return m_entries.begin(); }
    [[nodiscard]] auto end() const { return m_entries.end(); }

private:
    void drop(std::size_t index) {
        T* dropped = m_entries[index];
        if (m_watcher != nullptr) m_watcher->removed(dropped);
        if (m_walkDepth > 0) {
            // The walker may still be using it: keep it alive until the walk ends.
            m_entries[index] = nullptr;
            m_pendingRelease.push_back(dropped);
            return;
        }
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
        dropped->release();
    }
    void sweep() {
        if (m_pendingRelease.empty()) return;
        std::erase(m_entries, nullptr);
        std::vector<T*> released;
        released.swap(m_pendingRelease);
        for (T* object : released) object->release();
    }

    std::vector<T*> m_entries;
    std::vector<T*> m_pendingRelease;
    int m_walkDepth = 0;
    ObjectListWatcher* m_watcher = nullptr;
};
