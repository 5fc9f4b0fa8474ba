/*
 * Pins down the rules of walkObjects() over an ObjectList whose contents change while it is being
 * walked. A walk hands the visitor those objects its filter accepts, and the visitor's WalkStep
 * decides whether it goes on. Appended objects wait for the next walk, and removed ones leave an
 * empty slot and stay referenced until the walk ends. The tests change the lists from inside the
 * visitor and compare the names met.
 */
#include "objects/ObjectWalk.h"

#include "support/EngineTest.h"

#include <engine/Ref.h>
#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Object lists of named sprites, and the names a walk met.
class ObjectWalk : public testing_support::EngineTest {
protected:
    // The returned pointer is borrowed: the list holds a reference, and the sprite's own
    // autorelease lasts until a frame is stepped.
    engine::Sprite* add(ObjectList<engine::Sprite>& list, const std::string& name) {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setName(name);
        list.append(sprite);
        return sprite;
    }
    // Accepts whatever it is given, so that with this filter just the emptied slots are passed
    // over.
    static bool all(const engine::Sprite&) { return true; }
    /// Walks `list`, noting each name met, going on after each.
    std::vector<std::string> namesMet(ObjectList<engine::Sprite>& list) {
        std::vector<std::string> met;
        (void)walkObjects(list, all, [&met](engine::Sprite* s) {
            met.push_back(s->getName());
            return WalkStep::Next;
        });
        return met;
    }

    ObjectList<engine::Sprite> m_list;
    ObjectList<engine::Sprite> m_other;
};

// The walk's end is fixed when it starts. "d" is appended while "a" is visited, yet the walk stops
// after "c".
TEST_F(ObjectWalk, AppendsDuringAWalkAreFirstMetByTheNextWalk) {
    for (const char* name : {"a", "b", "c"}) add(m_list, name);
    std::vector<std::string> met;
    (void)walkObjects(m_list, all, [&](engine::Sprite* s) {
        met.push_back(s->getName());
        if (s->getName() == "a") add(m_list, "d");  // the list's storage may move now
        return WalkStep::Next;
    });
    EXPECT_EQ(met, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(namesMet(m_list), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(ObjectWalk, EmptySlotsAndInactiveObjectsAreSkipped) {
    add(m_list, "a");
    engine::Sprite* b = add(m_list, "b");
    add(m_list, "c")->setVisible(false);
    add(m_list, "d");
    auto outer = m_list.walk();  // a walk further out: removing only empties the slot
    ASSERT_TRUE(m_list.remove(b));
    std::vector<std::string> met;
    (void)walkObjects(
        m_list, [](const engine::Sprite& s) { return s.isVisible(); },
        [&met](engine::Sprite* s) {
            met.push_back(s->getName());
            return WalkStep::Next;
        });
    EXPECT_EQ(met, (std::vector<std::string>{"a", "d"}));
}

TEST_F(ObjectWalk, AnEndedWalkLeavesTheRestForTheNextOne) {
    for (const char* name : {"a", "b", "c"}) add(m_list, name);
    // Both values stop at "b" in the same way. They differ in what the caller reads from the
    // returned step, so the walk has to hand back the very one the visitor gave.
    const struct { WalkStep stop; } rows[] = {{WalkStep::EndWalk}, {WalkStep::EndPass}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.stop));
        std::vector<std::string> met;
        const WalkStep end = walkObjects(m_list, all, [&](engine::Sprite* s) {
            met.push_back(s->getName());
            return s->getName() == "b" ? row.stop : WalkStep::Next;
        });
        EXPECT_EQ(end, row.stop);
        EXPECT_EQ(met, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(namesMet(m_list), (std::vector<std::string>{"a", "b", "c"})) << "all met again next time";
    }
    EXPECT_EQ(walkObjects(m_list, all, [](engine::Sprite*) { return WalkStep::Next; }), WalkStep::Next);
}

TEST_F(ObjectWalk, WhatOneWalkAppendsToAnotherListItsLaterWalkMeets) {
    add(m_list, "enemy");
    add(m_other, "shot");
    (void)walkObjects(m_list, all, [this](engine::Sprite*) {
        add(m_other, "urchin");
        return WalkStep::Next;
    });
    EXPECT_EQ(namesMet(m_other), (std::vector<std::string>{"shot", "urchin"}));
}

TEST_F(ObjectWalk, AnObjectTakenOutDuringItsVisitLivesUntilTheWalkEnds) {
    engine::Sprite* a = add(m_list, "a");
    add(m_list, "b");
    // Three references exist at first: autorelease, list and watch. After the frame step two are
    // left, and once the walk lets go of the list's, the watch alone keeps `a` valid for the last
    // checks.
    engine::RefPtr<engine::Sprite> watch(a);
    stepFrames(1);  // the sprites' own autorelease is done: the list and the watch hold `a`
    std::vector<std::string> met;
    (void)walkObjects(m_list, all, [&](engine::Sprite* s) {
        if (s == a) {
            EXPECT_TRUE(m_list.remove(a));
            EXPECT_EQ(a->getReferenceCount(), 2u) << "the list's reference waits for the walk's end";
        }
        met.push_back(s->getName());
        return WalkStep::Next;
    });
    EXPECT_EQ(met, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(namesMet(m_list), (std::vector<std::string>{"b"}));
}

}  // namespace
