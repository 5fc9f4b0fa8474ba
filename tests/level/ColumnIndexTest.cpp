// The index of a level list by column: what a pass near the view gets from it, against what a
// walk of the whole list would find there.
#include "level/ColumnIndex.h"
#include "level/ObjectList.h"

#include "support/EngineTest.h"

#include <engine/Node.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using ColumnIndexTest = testing_support::EngineTest;

/// A list of nodes along a long level, with its index; node i stands at x = i * 50.
class IndexedList {
public:
    explicit IndexedList(int count) {
        list.setWatcher(&index);
        for (int i = 0; i < count; ++i) {
            engine::Node* node = engine::Node::create();
            node->setContentSize({20, 20});
            node->setPosition(static_cast<float>(i) * 50.0f, 0.0f);
            node->setVisible(false);
            node->setTag(i);
            list.append(node);
        }
    }
    ~IndexedList() { list.clear(); }

    /// The tags of what the index gathers between `left` and `right`.
    std::vector<int> near(float left, float right) {
        std::vector<engine::Node*> nodes;
        index.gather(left, right, nodes);
        return tags(nodes);
    }
    std::vector<int> shown() {
        std::vector<engine::Node*> nodes;
        index.gatherShown(nodes);
        return tags(nodes);
    }
    static std::vector<int> tags(const std::vector<engine::Node*>& nodes) {
        std::vector<int> out;
        for (const engine::Node* node : nodes) out.push_back(node->getTag());
        return out;
    }
    [[nodiscard]] engine::Node* at(int i) const { return list.at(static_cast<std::size_t>(i)); }

    ColumnIndex index;  // outlives the list, which tells it of every change
    ObjectList<engine::Node> list;
};

/// Whether `tags` holds every tag of a node whose box reaches into [left, right].
bool holdsAllNear(const IndexedList& l, const std::vector<int>& tags, float left, float right) {
    for (engine::Node* node : l.list) {
        const float x = node->getPositionX();
        const float w = node->getContentSize().width;
        if (x + w <= left || x - w >= right) continue;
        if (std::find(tags.begin(), tags.end(), node->getTag()) == tags.end()) return false;
    }
    return true;
}

TEST_F(ColumnIndexTest, GathersWhatIsNearInListOrderAndFollowsMovesAndSizes) {
    IndexedList l(400);  // 20,000 units long
    const std::vector<int> gathered = l.near(5000.0f, 5600.0f);
    EXPECT_TRUE(holdsAllNear(l, gathered, 5000.0f, 5600.0f));
    EXPECT_LT(gathered.size(), 30u) << "far nodes are not gathered";
    EXPECT_TRUE(std::is_sorted(gathered.begin(), gathered.end())) << "in list order";

    // A far node walks into the window, one in it walks out, one grows to reach into it.
    l.at(10)->setPositionX(5300.0f);
    l.at(105)->setPosition(15000.0f, 0.0f);
    l.at(140)->setContentSize({1200, 20});  // stands at 7000, reaches back to 5800
    const std::vector<int> after = l.near(5000.0f, 5600.0f);
    EXPECT_TRUE(holdsAllNear(l, after, 5000.0f, 5600.0f));
    EXPECT_NE(std::find(after.begin(), after.end(), 10), after.end());
    EXPECT_EQ(std::find(after.begin(), after.end(), 105), after.end());
    EXPECT_TRUE(std::is_sorted(after.begin(), after.end()));

    // The whole crowd moved at once, each node untold: the index hears of it once.
    for (engine::Node* node : l.list) node->setPositionUntold(node->getPosition() + engine::Vec2{-3000.0f, 0.0f});
    l.index.shiftAll(-3000.0f);
    EXPECT_TRUE(holdsAllNear(l, l.near(2000.0f, 2600.0f), 2000.0f, 2600.0f));
}

/// The tags of the nodes whose bounding box meets the map x range [left, right], as a walk of
/// the whole list testing each box would find them.
std::vector<int> boxesMeeting(const IndexedList& l, float left, float right) {
    const engine::Rect range{left, -1.0e6f, right - left, 2.0e6f};
    std::vector<int> out;
    for (const engine::Node* node : l.list)
        if (node->getBoundingBox().intersectsRect(range)) out.push_back(node->getTag());
    return out;
}

bool holdsAll(const std::vector<int>& gathered, const std::vector<int>& wanted) {
    return std::all_of(wanted.begin(), wanted.end(), [&gathered](int tag) {
        return std::find(gathered.begin(), gathered.end(), tag) != gathered.end();
    });
}

TEST_F(ColumnIndexTest, AGatherForBoxesFindsEveryBoxThatReachesInHoweverItIsShaped) {
    IndexedList l(400);  // 20 x 20 each, 50 apart
    const auto reaching = [&l](float left, float right) {
        std::vector<engine::Node*> nodes;
        l.index.gatherReaching(left, right, nodes);
        return IndexedList::tags(nodes);
    };
    // Each shaped after joining: its box reaches a window that its x stands far from.
    const struct {
        const char* name;
        int tag;            // stands at tag * 50
        float left, right;  // a window its box reaches into
        void (*shape)(engine::Node&);
    } rows[] = {
        {"scaled", 100, 4500.0f, 4560.0f, [](engine::Node& n) { n.setScaleX(-40.0f); }},
        {"turned", 140, 7500.0f, 7560.0f,
         [](engine::Node& n) {
             n.setContentSize({20.0f, 1000.0f});
             n.setRotation(90.0f);
         }},
        {"skewed", 180, 9400.0f, 9460.0f,
         [](engine::Node& n) {
             n.setContentSize({20.0f, 200.0f});
             n.setSkewX(80.0f);  // the top leans about 1130 to the right
         }},
        {"anchored off the box", 220, 10400.0f, 10460.0f,
         [](engine::Node& n) {
             n.setAnchorPoint({30.0f, 0.0f});
         }},
        {"placed by its corner, pivoting off it", 260, 13500.0f, 13560.0f,
         [](engine::Node& n) {
             n.setIgnoreAnchorPointForPosition(true);
             n.setAnchorPoint({-25.0f, 0.0f});
             n.setScale(2.0f);  // the box lands 500 to the right
         }},
    };
    for (const auto& row : rows) row.shape(*l.at(row.tag));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const engine::Node& node = *l.at(row.tag);
        ASSERT_TRUE(holdsAll(boxesMeeting(l, row.left, row.right), {row.tag})) << "the box reaches in";
        const float x = node.getPositionX();
        ASSERT_GT(std::min(std::abs(x - row.left), std::abs(x - row.right)), 300.0f) << "from far off";
        const std::vector<int> gathered = reaching(row.left, row.right);
        EXPECT_NE(std::find(gathered.begin(), gathered.end(), row.tag), gathered.end());
        EXPECT_TRUE(std::is_sorted(gathered.begin(), gathered.end())) << "in list order";
    }
    // Wherever the window, every box that meets it is there; moves keep their shapes.
    l.at(100)->setPositionX(15000.0f);
    for (float left = -1000.0f; left < 21000.0f; left += 370.0f) {
        SCOPED_TRACE(left);
        EXPECT_TRUE(holdsAll(reaching(left, left + 80.0f), boxesMeeting(l, left, left + 80.0f)));
    }
    // A box that is not a number meets every range, so every column is gathered from then on.
    l.at(390)->setPositionX(std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(holdsAll(boxesMeeting(l, 100.0f, 120.0f), {390}));
    EXPECT_TRUE(holdsAll(reaching(100.0f, 120.0f), {390}));
}

TEST_F(ColumnIndexTest, ShownAndAlwaysWalkedNodesComeWhereverTheyAre) {
    IndexedList l(100);
    l.index.setAlways([](const engine::Node& node) { return node.getTag() % 25 == 0; });
    l.at(70)->setVisible(true);
    l.at(3)->setVisible(true);
    EXPECT_EQ(l.shown(), (std::vector<int>{0, 3, 25, 50, 70, 75}));
    const std::vector<int> near = l.near(1000.0f, 1100.0f);
    EXPECT_TRUE(holdsAllNear(l, near, 1000.0f, 1100.0f));
    EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
    for (int tag : {0, 3, 25, 50, 70, 75}) EXPECT_NE(std::find(near.begin(), near.end(), tag), near.end()) << tag;
    l.at(70)->setVisible(false);
    EXPECT_EQ(l.shown(), (std::vector<int>{0, 3, 25, 50, 75}));

    // Told before it shows, while it is still hidden.
    std::vector<std::string> told;
    l.index.setShowing([&told](engine::Node& node) {
        told.push_back(std::to_string(node.getTag()) + (node.isVisible() ? " shown" : " hidden"));
    });
    l.at(40)->setVisible(true);
    EXPECT_EQ(told, (std::vector<std::string>{"40 hidden"}));
}

TEST_F(ColumnIndexTest, WhatAShownNodeIsWalkedForCountsFromWhenItHides) {
    IndexedList l(100);
    std::vector<int> always;  // what the owner walks wherever it is, changed as the test goes
    l.index.setAlways([&always](const engine::Node& node) {
        return std::find(always.begin(), always.end(), node.getTag()) != always.end();
    });
    always = {20};
    l.at(10)->setVisible(true);
    l.at(20)->setVisible(true);
    always = {10};  // while shown, 10 turns into something walked always and 20 stops being one
    l.at(10)->setVisible(false);
    l.at(20)->setVisible(false);
    EXPECT_EQ(l.shown(), (std::vector<int>{10}));
    const std::vector<int> far = l.near(4000.0f, 4100.0f);
    EXPECT_NE(std::find(far.begin(), far.end(), 10), far.end()) << "walked wherever it is";
    EXPECT_EQ(std::find(far.begin(), far.end(), 20), far.end()) << "hidden and far";
}

TEST_F(ColumnIndexTest, ANodeThatJoinsLateComesInListOrderThoughItTakesAnOldSlot) {
    IndexedList l(40);
    l.at(30)->setVisible(true);  // shown, far from the window
    engine::Node* gone = l.at(5);
    l.list.remove(gone);  // its slot is free for the next to join
    engine::Node* late = engine::Node::create();
    late->setContentSize({20, 20});
    late->setPosition(260.0f, 0.0f);
    late->setVisible(false);
    late->setTag(500);
    l.list.append(late);
    l.at(3)->setVisible(true);
    const std::vector<int> gathered = l.near(200.0f, 320.0f);
    std::vector<int> inListOrder;
    for (engine::Node* node : l.list)
        if (std::find(gathered.begin(), gathered.end(), node->getTag()) != gathered.end())
            inListOrder.push_back(node->getTag());
    EXPECT_EQ(gathered, inListOrder);
    ASSERT_FALSE(gathered.empty());
    EXPECT_EQ(gathered.back(), 500) << "the last to join comes last";
    EXPECT_NE(std::find(gathered.begin(), gathered.end(), 30), gathered.end());
    EXPECT_NE(std::find(gathered.begin(), gathered.end(), 3), gathered.end());
    EXPECT_EQ(l.shown(), (std::vector<int>{3, 30}));
}

TEST_F(ColumnIndexTest, AWalkSkipsWhatLeavesTheListAndAppendsWaitForTheNext) {
    IndexedList l(10);
    for (int i = 0; i < 10; ++i) l.at(i)->setVisible(true);
    std::vector<engine::Node*> shown;
    l.index.gatherShown(shown);
    std::vector<int> walked;
    engine::Node* late = engine::Node::create();
    walkGathered(l.list, l.index, shown, [&](engine::Node* node) {
        walked.push_back(node->getTag());
        if (node->getTag() == 2) l.list.remove(l.at(5));  // stays alive until the walk ends
        if (node->getTag() == 3) l.list.append(late);
        return node->getTag() != 7;
    });
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 2, 3, 4, 6, 7}));
    EXPECT_EQ(l.index.size(), 10u);
    EXPECT_TRUE(l.index.holds(late));
    EXPECT_EQ(late->getWatcher(), &l.index);
    l.list.remove(late);
    EXPECT_EQ(late->getWatcher(), nullptr) << "a node that leaves is no longer watched";
}

}  // namespace
