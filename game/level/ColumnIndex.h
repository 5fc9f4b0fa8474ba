#pragma once

#include "level/ObjectList.h"

#include <engine/Node.h>

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

/// The objects of one level list by column (of their x in their parent's space: the map's for
/// items, the scene's for enemies), so that the passes whose work only matters near the view
/// find those objects without walking the rest of a long level. The index follows its list
/// (every append and removal) and its objects (every move, resize, reshape, show and hide,
/// through the nodes' watcher). Besides the columns it keeps, in list order, the objects shown
/// now and those its owner walks wherever they are (`setAlways`), decided when an object joins,
/// is shown or hidden: while shown an object is walked anyway, so what it is walked for counts
/// from the moment it hides, and a far, hidden object keeps what was decided until then. A
/// gather merges that set with the few hidden objects near the view, so its cost follows what it
/// gives back. Engine thread only.
class ColumnIndex final : public engine::NodeWatcher, public ObjectListWatcher {
public:
    using Always = std::function<bool(const engine::Node&)>;
    using Showing = std::function<void(engine::Node&)>;

    ColumnIndex() = default;
    ColumnIndex(const ColumnIndex&) = delete;
    ColumnIndex& operator=(const ColumnIndex&) = delete;
    ~ColumnIndex();

    /// Which objects are walked wherever they are; none without it.
    void setAlways(Always always) { m_always = std::move(always); }
    /// Told of an object about to be shown, before it is.
    void setShowing(Showing showing) { m_showing = std::move(showing); }
    /// Where an object's mark starts when it joins: the owner's count of something (ticks).
    void setClock(const std::uint64_t* clock) { m_clock = clock; }
    /// A number the owner keeps with each listed object; 0 for one not listed.
    [[nodiscard]] std::uint64_t mark(const engine::Node* node) const;
    void setMark(const engine::Node* node, std::uint64_t mark);

    /// The objects were all moved by `dx` together (the world scrolled), each without telling
    /// the index (Node::setPositionUntold). Those left in place must be walked always.
    void shiftAll(float dx) { m_offset += dx; }

    /// In list order: the objects that may stand between map x `left` and `right` (design
    /// units; an object counts by its x, widened by the widest object's width), those shown and
    /// those walked always. Replaces what `out` held.
    void gather(float left, float right, std::vector<engine::Node*>& out);
    /// As gather, for a test against the objects' bounding boxes: widened instead by the furthest
    /// any object's box has reached from its x while listed (its scale, rotation, skew, anchor and
    /// size as they are now or were at an earlier such gather), so no object whose box reaches
    /// into the range is left out.
    void gatherReaching(float left, float right, std::vector<engine::Node*>& out);
    /// In list order: the objects shown and those walked always.
    void gatherShown(std::vector<engine::Node*>& out);
    /// Whether the list still holds `node`.
    [[nodiscard]] bool holds(const engine::Node* node) const;
    [[nodiscard]] std::size_t size() const { return m_entries.size() - m_free.size(); }
    /// How many hidden objects the last gather took from its columns, besides those walked anyway.
    [[nodiscard]] std::size_t lastNearCount() const { return m_keys.size(); }

    void added(engine::Node* node) override;
    void removed(engine::Node* node) override;

    void nodeMoved(engine::Node& node) override;
    void nodeReshaped(engine::Node& node) override;
    void nodeShowing(engine::Node& node, bool shown) override;
    void nodeGone(engine::Node& node) override;

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFU;
    static constexpr int kSlotBits = 24;  // slots below 16 million; the list order above
    static constexpr std::uint64_t kSlotMask = (std::uint64_t{1} << kSlotBits) - 1;
    struct Entry {
        engine::Node* node = nullptr;  // null: a free slot
        std::uint64_t order = 0;       // when it joined the list
        std::uint32_t bucket = kNone;
        std::uint32_t inBucket = kNone;  // its place in the bucket
        std::uint64_t mark = 0;
        int copies = 0;                  // the list may hold it more than once
        bool watched = false;            // another watcher had it first: it is walked always
        bool shown = false;
        bool always = false;
        bool reshaped = false;           // its reach is measured at the next gather for boxes
        [[nodiscard]] bool walked() const { return shown || always; }
    };

    [[nodiscard]] static std::uint32_t bucketOf(float x);
    [[nodiscard]] std::uint32_t slotOf(const engine::Node* node) const;
    void place(std::uint32_t slot);
    [[nodiscard]] bool walkedAlways(std::uint32_t slot) const;
    void drop(std::uint32_t slot);
    /// Sets what `slot` is walked for, keeping m_walked in step.
    void setWalked(std::uint32_t slot, bool shown, bool always);
    void settleFresh();
    /// Keeps m_reach at least as far as `node`'s box reaches from its x.
    void noteReach(const engine::Node& node);
    /// Marks the entry's box as changed since its reach was measured.
    void noteReshaped(std::uint32_t slot);
    /// Measures the reach of every box changed since the last measure.
    void settleReach();
    void reachEverywhere();
    void gatherWidened(float left, float right, float widen, std::vector<engine::Node*>& out);
    [[nodiscard]] std::uint64_t key(std::uint32_t slot) const;
    [[nodiscard]] engine::Node* nodeOf(std::uint64_t key) const { return m_entries[key & kSlotMask].node; }

    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_free;
    std::vector<std::vector<std::uint32_t>> m_buckets;
    std::vector<std::uint32_t> m_bucketOf;  // each slot's bucket, read on every move
    std::vector<std::uint64_t> m_walked;  // the keys of those shown or walked always, sorted
    std::vector<std::uint32_t> m_fresh;   // joined since the last gather: decided then
    std::vector<std::uint32_t> m_reshaped;  // boxes changed since the last gather for boxes
    std::vector<std::uint64_t> m_keys;
    std::uint64_t m_order = 0;
    std::size_t m_unwatched = 0;  // entries another watcher had first
    float m_widest = 0.0f;
    float m_reach = 0.0f;   // the furthest a box has reached from its x: it never shrinks
    float m_offset = 0.0f;  // what shiftAll moved everything by: columns count from there
    Always m_always;
    Showing m_showing;
    const std::uint64_t* m_clock = nullptr;
};

/// Walks the objects of `list` that `gathered` names (from the list's index), in that order and
/// by the list's own walk rules: removals wait for the walk's end, and an object the list no
/// longer holds when its turn comes is skipped. A `visit` that returns bool ends the walk by
/// returning false.
template <class T, class Visit>
void walkGathered(ObjectList<T>& list, const ColumnIndex& index, const std::vector<engine::Node*>& gathered,
                  Visit&& visit) {
    const auto scope = list.walk();
    for (engine::Node* node : gathered) {
        if (!index.holds(node)) continue;
        T* object = static_cast<T*>(node);
        if constexpr (std::is_void_v<std::invoke_result_t<Visit&, T*>>) {
            visit(object);
        } else if (!visit(object)) {
            return;
        }
    }
}
