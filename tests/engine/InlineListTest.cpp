/*
 * Runs an inline list with room for two entries of its own, so a handful of values already spills
 * to the heap. Order, lookup and reuse after removal are checked by value, while the release of
 * removed entries is checked through shared_ptr use counts.
 */
#include <engine/InlineList.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

template <std::size_t N>
std::vector<int> contents(const engine::InlineList<int, N>& list) {
    std::vector<int> values;
    for (std::size_t i = 0; i < list.size(); ++i) values.push_back(list[i]);
    return values;
}

TEST(InlineList, KeepsOrderAcrossItsOwnRoomAndTheHeap) {
    engine::InlineList<int, 2> list;
    EXPECT_TRUE(list.empty());
    for (int v : {7, 0, 3, 0, 0, 9}) list.push_back(v);
    EXPECT_EQ(contents(list), (std::vector<int>{7, 0, 3, 0, 0, 9}));
    EXPECT_EQ(list.front(), 7);
    EXPECT_EQ(list.back(), 9);
    EXPECT_EQ(list.indexOf(3), 2U);
    // An absent value yields size(), here 6, which is no valid index, so a caller has to compare
    // before using the result.
    EXPECT_EQ(list.indexOf(5), list.size());

    // Removing pulls later entries, from the heap part too, into the freed places.
    list.removeAll(0);
    EXPECT_EQ(contents(list), (std::vector<int>{7, 3, 9}));
    list.push_back(4);
    EXPECT_EQ(contents(list), (std::vector<int>{7, 3, 9, 4}));
    list.removeAll(7);
    list.removeAll(9);
    EXPECT_EQ(contents(list), (std::vector<int>{3, 4}));

    list.clear();
    EXPECT_TRUE(list.empty());
    list.push_back(1);
    EXPECT_EQ(contents(list), (std::vector<int>{1}));
}

TEST(InlineList, RemovedAndClearedEntriesAreLetGo) {
    // Entries that own something (a sequence's parts) must not stay held by a slot left behind.
    const auto gone = std::make_shared<int>(0);
    const auto kept = std::make_shared<int>(1);
    engine::InlineList<std::shared_ptr<int>, 2> list;
    for (const auto& v : {gone, kept, gone, gone}) list.push_back(v);
    // One count is the local and three are the list's copies; the braced list's own copies died
    // with the loop.
    EXPECT_EQ(gone.use_count(), 4);
    list.removeAll(gone);
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0], kept);
    EXPECT_EQ(gone.use_count(), 1);
    list.push_back(gone);
    list.clear();
    EXPECT_EQ(gone.use_count(), 1);
    EXPECT_EQ(kept.use_count(), 1);
}

}  // namespace
