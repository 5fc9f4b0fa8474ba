#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

/// One of the level scene's object lists: an ordered, growable list that holds one counted
/// reference per entry. append() retains, every removal releases once, and the list releases
/// what is left when it goes. Engine thread only; never change a list while walking it.
template <class T>
class ObjectList {
public:
    ObjectList() = default;
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    ~ObjectList() { clear(); }

    /// Retains `object`; a null object is ignored.
    void append(T* object) {
        if (object == nullptr) return;
        object->retain();
        m_entries.push_back(object);
    }
    /// Drops the first entry that is `object`; false when it is not in the list.
    bool remove(T* object) {
        auto it = std::find(m_entries.begin(), m_entries.end(), object);
        if (it == m_entries.end()) return false;
        T* dropped = *it;
        m_entries.erase(it);
        dropped->release();
        return true;
    }
    /// Drops the entry at `index`; an index past the end is ignored.
    void removeAt(std::size_t index) {
        if (index >= m_entries.size()) return;
        T* dropped = m_entries[index];
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
        dropped->release();
    }
    /// Releases every entry once, last first.
    void clear() {
        while (!m_entries.empty()) {
            T* dropped = m_entries.back();
            m_entries.pop_back();
            dropped->release();
        }
    }

    [[nodiscard]] bool contains(const T* object) const {
        return std::find(m_entries.begin(), m_entries.end(), object) != m_entries.end();
    }
    [[nodiscard]] std::size_t size() const { return m_entries.size(); }
    [[nodiscard]] bool empty() const { return m_entries.empty(); }
    [[nodiscard]] T* operator[](std::size_t index) const { return m_entries[index]; }
    [[nodiscard]] T* at(std::size_t index) const {
        return index < m_entries.size() ? m_entries[index] : nullptr;
    }
    [[nodiscard]] auto begin() const { return m_entries.begin(); }
    [[nodiscard]] auto end() const { return m_entries.end(); }

private:
    std::vector<T*> m_entries;
};
