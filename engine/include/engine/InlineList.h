#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// A list that keeps its first N entries inside itself and only the rest on the heap: for the
/// short lists a frame walks for every node (a node's actions, a sequence's parts), so reading
/// them costs no extra trip through memory. Entries past the end are default values. The heap
/// part is reached through one pointer, so a list that fits its own room costs little more room
/// than its entries.
template <class T, std::size_t N>
class InlineList {
public:
    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] bool empty() const { return m_size == 0; }

    [[nodiscard]] T& operator[](std::size_t i) { return i < N ? m_inline[i] : (*m_more)[i - N]; }
    [[nodiscard]] const T& operator[](std::size_t i) const { return i < N ? m_inline[i] : (*m_more)[i - N]; }
    [[nodiscard]] T& front() { return (*this)[0]; }
    [[nodiscard]] const T& front() const { return (*this)[0]; }
    [[nodiscard]] T& back() { return (*this)[m_size - 1]; }
    [[nodiscard]] const T& back() const { return (*this)[m_size - 1]; }

    void push_back(T value) {
        if (m_size < N) {
            m_inline[m_size] = std::move(value);
        } else {
            more().push_back(std::move(value));
        }
        ++m_size;
    }
    void reserve(std::size_t count) {
        if (count > N) more().reserve(count - N);
    }
    /// Keeps the heap room for later entries.
    void clear() {
        for (std::size_t i = 0; i < m_size && i < N; ++i) m_inline[i] = T{};
        if (m_more) m_more->clear();
        m_size = 0;
    }
    /// Drops the entries equal to `value`, keeping the order of the rest.
    void removeAll(const T& value) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_size; ++i) {
            if ((*this)[i] == value) continue;
            if (kept != i) (*this)[kept] = std::move((*this)[i]);
            ++kept;
        }
        for (std::size_t i = kept; i < m_size && i < N; ++i) m_inline[i] = T{};
        if (m_size > N) m_more->resize(kept > N ? kept - N : 0);
        m_size = static_cast<std::uint32_t>(kept);
    }
    /// The index of the first entry equal to `value`; size() when there is none.
    [[nodiscard]] std::size_t indexOf(const T& value) const {
        for (std::size_t i = 0; i < m_size; ++i)
            if ((*this)[i] == value) return i;
        return m_size;
    }

private:
    std::vector<T>& more() {
        if (!m_more) m_more = std::make_unique<std::vector<T>>();
        return *m_more;
    }

    std::array<T, N> m_inline{};
    std::unique_ptr<std::vector<T>> m_more;
    std::uint32_t m_size = 0;
};

}  // namespace engine
