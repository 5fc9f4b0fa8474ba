/*
 * Checks a record tied to a sprite and a list that holds one counted reference per entry. Where
 * the cases compare reference counts, they keep the nodes in RefPtrs and step a frame first, so
 * that one count per node belongs to the test and anything above it to the list. The later cases
 * remove and append while the list is being walked, when slots have to keep their index until the
 * walk is over.
 */
#include "level/LevelObjectRecord.h"
#include "level/ObjectList.h"

#include "support/EngineTest.h"

#include <engine/Node.h>
#include <engine/Ref.h>
#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using LevelObjectRecordTest = testing_support::EngineTest;

TEST_F(LevelObjectRecordTest, StartsZeroedAndStaysWithItsSprite) {
    engine::RefPtr<engine::Sprite> sprite(engine::Sprite::create());
    EXPECT_EQ(findObjectRecord(sprite.get()), nullptr);
    EXPECT_EQ(findObjectRecord(nullptr), nullptr);

    // This call makes the record; findObjectRecord above only looks one up, and gives null for a
    // bare sprite as well as a null one.
    LevelObjectRecord& record = objectRecord(sprite.get());
    EXPECT_EQ(record.kind, 0.0f);
    EXPECT_EQ(record.speed, 0.0f);
    EXPECT_EQ(record.param, 0.0f);
    EXPECT_EQ(record.state, 0);
    EXPECT_EQ(record.aux, 0);
    EXPECT_EQ(record.variant, 0);
    EXPECT_EQ(record.group, 0);
    EXPECT_EQ(record.startX, 0.0f);
    EXPECT_EQ(record.startY, 0.0f);
    EXPECT_FALSE(record.switchA);
    EXPECT_FALSE(record.switchB);
    EXPECT_FALSE(record.switchC);

    record.kind = 6.0f;
    record.switchB = true;
    EXPECT_EQ(findObjectRecord(sprite.get()), &record);
    EXPECT_EQ(objectRecord(sprite.get()).kind, 6.0f) << "the same record every time";

    engine::RefPtr<engine::Sprite> other(engine::Sprite::create());
    EXPECT_EQ(objectRecord(other.get()).kind, 0.0f) << "each sprite its own";
}

TEST_F(LevelObjectRecordTest, ListHoldsOneReferencePerEntry) {
    std::vector<engine::RefPtr<engine::Node>> nodes;
    for (int i = 0; i < 3; ++i) nodes.emplace_back(engine::Node::create());
    stepFrames(1);  // drains the creations' autoreleases
    {
        ObjectList<engine::Node> list;
        for (const auto& node : nodes) list.append(node.get());
        list.append(nullptr);
        // Appending null adds no slot, so four appends leave three entries.
        ASSERT_EQ(list.size(), 3U);
        EXPECT_EQ(list[0], nodes[0].get()) << "in the order appended";
        EXPECT_EQ(list.at(7), nullptr);
        // One count is held by nodes, the other by the list.
        EXPECT_EQ(nodes[1]->getReferenceCount(), 2U);

        EXPECT_TRUE(list.remove(nodes[1].get()));
        // A second removal finds nothing and must not release again, or the test's own count would
        // go too.
        EXPECT_FALSE(list.remove(nodes[1].get()));
        EXPECT_EQ(nodes[1]->getReferenceCount(), 1U);
        EXPECT_FALSE(list.contains(nodes[1].get()));
        EXPECT_EQ(list[1], nodes[2].get());

        // Index 5 is past the two remaining entries and changes nothing; index 0 then drops
        // nodes[0].
        list.removeAt(5);
        list.removeAt(0);
        EXPECT_EQ(nodes[0]->getReferenceCount(), 1U);
        EXPECT_EQ(list.size(), 1U);
    }
    // The list's destructor has released nodes[2], its last entry.
    for (const auto& node : nodes) EXPECT_EQ(node->getReferenceCount(), 1U);
}

TEST_F(LevelObjectRecordTest, ListKeepsItsEntriesAliveAfterTheirParentDrops) {
    ObjectList<engine::Sprite> list;
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    engine::Sprite* coin = engine::Sprite::create();
    parent->addChild(coin);
    list.append(coin);
    objectRecord(coin).variant = 7;
    stepFrames(1);
    // The parent's reference goes here, so only the list's entry keeps the coin and its record
    // alive.
    coin->removeFromParent();
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(findObjectRecord(list[0])->variant, 7) << "the record goes only with its sprite";
}

TEST_F(LevelObjectRecordTest, RemovalsDuringAWalkWaitForItsEnd) {
    std::vector<engine::RefPtr<engine::Node>> nodes;
    for (int i = 0; i < 4; ++i) nodes.emplace_back(engine::Node::create());
    engine::RefPtr<engine::Node> late(engine::Node::create());
    stepFrames(1);
    ObjectList<engine::Node> list;
    for (const auto& node : nodes) list.append(node.get());
    std::vector<engine::Node*> visited;
    {
        auto walk = list.walk();
        // Fixing the end at 4 keeps the node appended at index 4 out of this walk.
        const std::size_t end = list.size();
        for (std::size_t i = 0; i < end; ++i) {
            engine::Node* node = list[i];
            // Slot 2 was emptied at i == 1 and reads as null here.
            if (node == nullptr) continue;
            visited.push_back(node);
            if (i == 1) {
                list.remove(node);            // itself
                list.remove(nodes[2].get());  // a later sibling
                list.append(late.get());      // seen by the next walk only
                EXPECT_EQ(node->getReferenceCount(), 2U) << "kept alive while walked";
            }
        }
        // Four original slots, two of them now empty, plus the appended one.
        EXPECT_EQ(list.size(), 5U) << "slots stay in place during the walk";
    }
    const std::vector<engine::Node*> expected{nodes[0].get(), nodes[1].get(), nodes[3].get()};
    EXPECT_EQ(visited, expected);
    ASSERT_EQ(list.size(), 3U) << "emptied slots swept after the walk";
    EXPECT_EQ(list[2], late.get());
    EXPECT_EQ(nodes[1]->getReferenceCount(), 1U);
    EXPECT_EQ(nodes[2]->getReferenceCount(), 1U);
}

TEST_F(LevelObjectRecordTest, ForEachSkipsRemovedEntriesLeavesAppendsAndStopsOnFalse) {
    std::vector<engine::RefPtr<engine::Node>> nodes;
    for (int i = 0; i < 4; ++i) nodes.emplace_back(engine::Node::create());
    engine::RefPtr<engine::Node> late(engine::Node::create());
    stepFrames(1);
    ObjectList<engine::Node> list;
    for (const auto& node : nodes) list.append(node.get());
    std::vector<engine::Node*> visited;
    list.forEach([&](engine::Node* node) {
        visited.push_back(node);
        if (node == nodes[0].get()) {
            list.remove(nodes[1].get());
            list.append(late.get());
        }
    });
    std::vector<engine::Node*> expected{nodes[0].get(), nodes[2].get(), nodes[3].get()};
    EXPECT_EQ(visited, expected);
    // Four entries less nodes[1] plus late makes four again.
    EXPECT_EQ(list.size(), 4U) << "the removal swept once the walk ended";

    visited.clear();
    // nodes[2] returns false, so nodes[3] and late are not reached.
    list.forEach([&](engine::Node* node) {
        visited.push_back(node);
        return node != nodes[2].get();
    });
    expected = {nodes[0].get(), nodes[2].get()};
    EXPECT_EQ(visited, expected) << "a visit returning false ends the walk";
}

}  // namespace
