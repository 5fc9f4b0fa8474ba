#include "level/ColumnIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kBucketWidth = 108.0f;  // design units: four tiles a bucket
constexpr std::uint32_t kMaxBuckets = 1U << 16;
// A box's corners are sums rounded on their own: a reach is taken this much larger, never smaller.
constexpr float kReachSlack = 1.0f / 1024.0f;
constexpr float kReachMargin = 1.0f;  // design units

/// Takes the entry at `at` out of `bucket`, the bucket's last entry taking its place.
template <class Entries>
void takeFromBucket(std::vector<std::uint32_t>& bucket, std::uint32_t at, Entries& entries) {
    const std::uint32_t last = bucket.back();
    bucket[at] = last;
    entries[last].inBucket = at;
    bucket.pop_back();
}

}  // namespace

std::uint32_t ColumnIndex::bucketOf(float x) {
    const float at = x * (1.0f / kBucketWidth);
    // Far off on either side (or not a number): the first or the last bucket.
    if (at >= static_cast<float>(kMaxBuckets - 1)) return kMaxBuckets - 1;
    return at > 0.0f ? static_cast<std::uint32_t>(at) : 0;
}

ColumnIndex::~ColumnIndex() {
    for (Entry& entry : m_entries)
        if (entry.node != nullptr && entry.watched) entry.node->setWatcher(nullptr);
}

std::uint32_t ColumnIndex::slotOf(const engine::Node* node) const {
    if (node == nullptr) return kNone;
    if (node->getWatcher() == this) {
        const std::uint32_t slot = node->getWatchSlot();
        if (slot < m_entries.size() && m_entries[slot].node == node) return slot;
        return kNone;
    }
    // What no one watches is not here (it would be watched by this index); objects another
    // watcher had first are found the slow way, and there are few, if any.
    if (node->getWatcher() == nullptr || m_unwatched == 0) return kNone;
    for (std::uint32_t slot = 0; slot < m_entries.size(); ++slot)
        if (m_entries[slot].node == node && !m_entries[slot].watched) return slot;
    return kNone;
}

bool ColumnIndex::holds(const engine::Node* node) const { return slotOf(node) != kNone; }

std::uint64_t ColumnIndex::mark(const engine::Node* node) const {
    const std::uint32_t slot = slotOf(node);
    return slot != kNone ? m_entries[slot].mark : 0;
}

void ColumnIndex::setMark(const engine::Node* node, std::uint64_t mark) {
    const std::uint32_t slot = slotOf(node);
    if (slot != kNone) m_entries[slot].mark = mark;
}

void ColumnIndex::setWalked(std::uint32_t slot, bool shown, bool always) {
    Entry& entry = m_entries[slot];
    const bool was = entry.walked();
    entry.shown = shown;
    entry.always = always;
    if (entry.walked() == was) return;
    // The set stays small (what is on screen, and the few walked always): a sorted insert is cheap.
    const std::uint64_t k = key(slot);
    const auto at = std::lower_bound(m_walked.begin(), m_walked.end(), k);
    if (was) {
        m_walked.erase(at);
    } else {
        m_walked.insert(at, k);
    }
}

void ColumnIndex::added(engine::Node* node) {
    if (node == nullptr) return;
    const std::uint32_t known = slotOf(node);
    if (known != kNone) {
        ++m_entries[known].copies;
        return;
    }
    std::uint32_t slot = 0;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_entries.size());
        m_entries.emplace_back();
    }
    Entry& entry = m_entries[slot];
    entry = Entry{};
    entry.node = node;
    entry.order = ++m_order;
    entry.copies = 1;
    entry.watched = node->getWatcher() == nullptr;
    if (entry.watched) {
        node->setWatcher(this, slot);
    } else {
        ++m_unwatched;
    }
    place(slot);
    noteReshaped(slot);
    entry.mark = m_clock != nullptr ? *m_clock : 0;
    if (node->isVisible()) setWalked(slot, true, false);
    m_fresh.push_back(slot);
}

void ColumnIndex::removed(engine::Node* node) {
    const std::uint32_t slot = slotOf(node);
    if (slot == kNone || --m_entries[slot].copies > 0) return;
    drop(slot);
}

void ColumnIndex::drop(std::uint32_t slot) {
    Entry& entry = m_entries[slot];
    if (entry.bucket != kNone) {
        takeFromBucket(m_buckets[entry.bucket], entry.inBucket, m_entries);
        m_bucketOf[slot] = kNone;
    }
    setWalked(slot, false, false);
    if (entry.watched) {
        entry.node->setWatcher(nullptr);
    } else {
        --m_unwatched;
    }
    entry = Entry{};
    m_free.push_back(slot);
}

void ColumnIndex::place(std::uint32_t slot) {
    Entry& entry = m_entries[slot];
    const engine::Node& node = *entry.node;
    if (node.getContentSize().width > m_widest) m_widest = node.getContentSize().width;
    const float x = node.getPositionX() - m_offset;
    if (!std::isfinite(x)) reachEverywhere();
    const std::uint32_t bucket = bucketOf(x);
    if (bucket == entry.bucket) return;
    if (slot >= m_bucketOf.size()) m_bucketOf.resize(m_entries.size(), kNone);
    m_bucketOf[slot] = bucket;
    if (entry.bucket != kNone) takeFromBucket(m_buckets[entry.bucket], entry.inBucket, m_entries);
    if (bucket >= m_buckets.size()) m_buckets.resize(bucket + 1);
    entry.bucket = bucket;
    entry.inBucket = static_cast<std::uint32_t>(m_buckets[bucket].size());
    m_buckets[bucket].push_back(slot);
}

bool ColumnIndex::walkedAlways(std::uint32_t slot) const {
    const Entry& entry = m_entries[slot];
    return !entry.watched || (m_always && m_always(*entry.node));
}

void ColumnIndex::nodeMoved(engine::Node& node) {
    // Moves come by the thousand when the world scrolls: most stay in their bucket.
    const std::uint32_t slot = node.getWatchSlot();
    if (slot >= m_bucketOf.size()) return;  // only listed nodes have this index for their watcher
    const float x = node.getPositionX() - m_offset;
    if (bucketOf(x) == m_bucketOf[slot] && node.getContentSize().width <= m_widest && std::isfinite(x))
        return;
    place(slot);
}

void ColumnIndex::nodeReshaped(engine::Node& node) {
    const std::uint32_t slot = node.getWatchSlot();
    if (slot < m_entries.size() && m_entries[slot].node == &node) noteReshaped(slot);
}

void ColumnIndex::noteReshaped(std::uint32_t slot) {
    // Reshapes come every frame (the ticker's pictures, the walkers' tilt); only a test against
    // boxes needs the reach, so it is measured then.
    Entry& entry = m_entries[slot];
    if (entry.reshaped) return;
    entry.reshaped = true;
    m_reshaped.push_back(slot);
}

void ColumnIndex::settleReach() {
    for (const std::uint32_t slot : m_reshaped) {
        Entry& entry = m_entries[slot];
        if (entry.node == nullptr || !entry.reshaped) continue;  // gone since
        entry.reshaped = false;
        noteReach(*entry.node);
    }
    m_reshaped.clear();
}

void ColumnIndex::noteReach(const engine::Node& node) {
    // The box's corners lie at tx + a * x + c * y for x across the width and y up the height.
    const engine::AffineTransform& t = node.getNodeToParentTransform();
    const engine::Size& size = node.getContentSize();
    float reach =
        std::abs(t.tx - node.getPositionX()) + std::abs(t.a * size.width) + std::abs(t.c * size.height);
    reach = reach * (1.0f + kReachSlack) + kReachMargin;
    if (!std::isfinite(reach)) reachEverywhere();
    if (reach > m_reach) m_reach = reach;
}

void ColumnIndex::reachEverywhere() {
    // A box that is not a number, or stands nowhere, meets every other: from now on every column
    // is gathered for a test against boxes.
    m_reach = std::numeric_limits<float>::infinity();
}

void ColumnIndex::nodeShowing(engine::Node& node, bool shown) {
    const std::uint32_t slot = slotOf(&node);
    if (slot == kNone) return;
    if (shown && m_showing) m_showing(node);
    // The callback may have taken the object from the list.
    if (m_entries[slot].node != &node) return;
    setWalked(slot, shown, walkedAlways(slot));
}

void ColumnIndex::nodeGone(engine::Node& node) {
    // The list holds what it indexes, so this is an object freed while still listed: forget it.
    const std::uint32_t slot = slotOf(&node);
    if (slot == kNone) return;
    // No watcher to clear on a node that is going.
    m_entries[slot].watched = false;
    ++m_unwatched;
    drop(slot);
}

void ColumnIndex::settleFresh() {
    for (std::uint32_t slot : m_fresh) {
        if (m_entries[slot].node == nullptr) continue;  // gone again
        place(slot);
        setWalked(slot, m_entries[slot].shown, walkedAlways(slot));
    }
    m_fresh.clear();
}

std::uint64_t ColumnIndex::key(std::uint32_t slot) const {
    // Sorting whole numbers is quick: the list order above, the slot below.
    return (m_entries[slot].order << kSlotBits) | slot;
}

void ColumnIndex::gatherShown(std::vector<engine::Node*>& out) {
    settleFresh();
    out.clear();
    for (const std::uint64_t k : m_walked) out.push_back(nodeOf(k));
}

void ColumnIndex::gather(float left, float right, std::vector<engine::Node*>& out) {
    settleFresh();
    gatherWidened(left, right, m_widest, out);
}

void ColumnIndex::gatherReaching(float left, float right, std::vector<engine::Node*>& out) {
    settleFresh();
    settleReach();
    gatherWidened(left, right, m_reach, out);
}

void ColumnIndex::gatherWidened(float left, float right, float widen, std::vector<engine::Node*>& out) {
    m_keys.clear();
    float from = std::floor((left - m_offset - widen) / kBucketWidth);
    float to = std::floor((right - m_offset + widen) / kBucketWidth);
    const auto last = static_cast<float>(m_buckets.size()) - 1.0f;
    // Past either end, or not a number (a range that is not one): from the first to the last.
    if (!(from >= 0.0f)) from = 0.0f;
    if (!(to <= last)) to = last;
    if (from <= to) {
        const auto first = static_cast<std::size_t>(from);
        const auto end = static_cast<std::size_t>(to);
        for (std::size_t b = first; b <= end; ++b) {
            for (std::uint32_t slot : m_buckets[b])
                if (!m_entries[slot].walked()) m_keys.push_back(key(slot));
        }
    }
    // The near, hidden objects are few: sorted, then merged with the walked set, in list order.
    std::sort(m_keys.begin(), m_keys.end());
    out.clear();
    auto walked = m_walked.begin();
    for (const std::uint64_t k : m_keys) {
        for (; walked != m_walked.end() && *walked < k; ++walked) out.push_back(nodeOf(*walked));
        out.push_back(nodeOf(k));
    }
    for (; walked != m_walked.end(); ++walked) out.push_back(nodeOf(*walked));
}
