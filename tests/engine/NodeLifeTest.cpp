/*
 * Checks that a node may remove its sibling or its parent from inside a life callback without
 * anyone being told twice, freed twice or freed while running. Each `Probe` writes its callbacks
 * and its destruction to a shared `Life` log and can remove one victim at a chosen moment. The
 * tests build a small tree, let a frame drain the pool so that few references remain, trigger
 * entering or leaving, and then read counts and order from the log. The log must outlive its
 * probes, because their destructors still write to it.
 */
#include <engine/Node.h>

#include <engine/Director.h>
#include <engine/Scene.h>

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Node;

// The callbacks at which a `Probe` can strike. `momentName` gives the same words that the probe
// writes to the log.
enum class Moment { Enter, EnterDone, ExitStart, Exit, Cleanup };

/// What happened to the probes, in order: "<name> <what>".
struct Life {
    std::vector<std::string> lines;
    [[nodiscard]] int count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    [[nodiscard]] bool has(const std::string& line) const { return count(line) > 0; }
    /// Where `line` first appears; the end when it never does.
    [[nodiscard]] std::size_t at(const std::string& line) const {
        // A missing line yields `lines.size()`, which is greater than the index of any line
        // present. A check that something came before "done" therefore also fails when it never
        // happened.
        return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    }
};

/// A node that tells its life to a Life and, at one moment, removes another node once, as popups
/// and menus do from their own exit.
class Probe final : public Node {
public:
    [[nodiscard]] static Probe* create(const std::string& name, Life& life) {
        Probe* probe = engine::createAutoreleased<Probe>();
        probe->setName(name);
        // Must be set before the probe can enter, leave or die, since `note` follows the pointer
        // without a check.
        probe->m_life = &life;
        return probe;
    }
    Probe() = default;
    // Tells the two ways of dying apart, so a probe freed before it left the scene shows up in the
    // log.
    ~Probe() override { note(isRunning() ? "freed while running" : "freed"); }

    /// At `moment`, `victim` leaves its parent (with clean-up).
    void removeAt(Moment moment, Node* victim) {
        m_moment = moment;
        m_victim = victim;
    }

    // In this and the next four overrides the base class runs first, so the engine's own work for
    // that step is done before anything is removed. The note comes before `act`, which keeps the
    // cause ahead of its effects in the log.
    void onEnter() override {
        Node::onEnter();
        note("enter");
        act(Moment::Enter);
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        note("entered");
        act(Moment::EnterDone);
    }
    void onExitTransitionDidStart() override {
        Node::onExitTransitionDidStart();
        note("leaving");
        act(Moment::ExitStart);
    }
    void onExit() override {
        Node::onExit();
        note("exit");
        act(Moment::Exit);
    }
    void cleanup() override {
        Node::cleanup();
        note("cleanup");
        act(Moment::Cleanup);
    }

private:
    void note(const std::string& what) { m_life->lines.push_back(getName() + " " + what); }
    void act(Moment now) {
        if (m_victim == nullptr || now != m_moment) return;
        Node* victim = m_victim;
        // Cleared before the removal, because removing the parent sends this probe through further
        // callbacks and back into `act`. The removal may also free this probe, so no member is
        // touched after it.
        m_victim = nullptr;
        victim->removeFromParent();
    }

    Life* m_life = nullptr;
    Moment m_moment = Moment::Enter;
    Node* m_victim = nullptr;
};

class NodeLife : public testing_support::EngineTest {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        stepFrames(1);
        // Made under a scene that already runs, so a probe added to it enters during `addChild`
        // itself.
        holder = Node::create();
        scene->addChild(holder);
    }

    engine::Scene* scene = nullptr;
    Node* holder = nullptr;
};

const char* momentName(Moment moment) {
    switch (moment) {
        case Moment::Enter:
            return "enter";
        case Moment::EnterDone:
            return "entered";
        case Moment::ExitStart:
            return "leaving";
        case Moment::Exit:
            return "exit";
        case Moment::Cleanup:
            return "cleanup";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

TEST_F(NodeLife, ChildMayRemoveItsSiblingOrItsParentFromAnyLifeCallback) {
    const Moment moments[] = {Moment::Enter, Moment::EnterDone, Moment::ExitStart, Moment::Exit,
                              Moment::Cleanup};
    const struct {
        const char* name;
        bool parent;
    } victims[] = {{"sibling", false}, {"parent", true}};
    for (const Moment moment : moments) {
        for (const auto& victim : victims) {
            SCOPED_TRACE(std::string(momentName(moment)) + " removes the " + victim.name);
            // A fresh log for each pair of moment and victim, so the counts below belong to one
            // case.
            Life life;
            // parent: remover, sibling, witness. Only the scene graph holds them once the frame's
            // pool has drained, so whatever is removed is freed at once.
            Probe* parent = Probe::create("parent", life);
            Probe* remover = Probe::create("remover", life);
            Probe* sibling = Probe::create("sibling", life);
            Probe* witness = Probe::create("witness", life);
            parent->addChild(remover);
            parent->addChild(sibling);
            parent->addChild(witness);
            remover->removeAt(moment, victim.parent ? static_cast<Node*>(parent) : sibling);
            // The first two moments fire when the parent is added to the running holder, the other
            // three when it is removed. The tree must therefore be off the scene beforehand in one
            // case and on it in the other.
            const bool entering = moment == Moment::Enter || moment == Moment::EnterDone;
            if (entering) {
                parent->retain();  // kept off the scene until it is added
            } else {
                holder->addChild(parent);
            }
            stepFrames(1);

            if (entering) {
                holder->addChild(parent);
                // If the parent was the victim, the holder has already let go of it and this is
                // the last reference, so it is freed here, before "done" is logged.
                parent->release();
            } else {
                holder->removeChild(parent);  // with clean-up
            }
            life.lines.push_back("done");

            const std::string victimName = victim.parent ? "parent" : "sibling";
            EXPECT_LT(life.at(victimName + " freed"), life.at("done"));
            if (victim.parent || !entering) {
                EXPECT_EQ(holder->getChildrenCount(), 0U);
            } else {
                ASSERT_EQ(holder->getChildrenCount(), 1U);
                // `parent` may be read here because the sibling was the victim and the holder
                // still owns the parent. The remover and the witness are left.
                EXPECT_EQ(parent->getChildrenCount(), 2U);
            }
            // Frees what survived, so the loop below can expect exactly one "freed" line from
            // every probe.
            holder->removeAllChildren();
            stepFrames(1);
            for (const char* name : {"parent", "remover", "sibling", "witness"}) {
                SCOPED_TRACE(name);
                const std::string who = name;
                EXPECT_EQ(life.count(who + " freed"), 1);
                EXPECT_FALSE(life.has(who + " freed while running"));
                // Whoever entered left once, and nothing is told twice.
                EXPECT_EQ(life.count(who + " enter"), life.count(who + " exit"));
                for (const char* what : {"enter", "entered", "leaving", "exit", "cleanup"})
                    EXPECT_LE(life.count(who + " " + what), 1) << what;
            }
            // The witness is never told of a scene its parent has already left.
            if (victim.parent && entering) {
                EXPECT_FALSE(life.has("witness entered"));
            }
        }
    }
}

TEST_F(NodeLife, ChildMayRemoveItsParentWhileTheParentRemovesAllChildren) {
    Life life;
    Probe* parent = Probe::create("parent", life);
    Probe* remover = Probe::create("remover", life);
    Probe* later = Probe::create("later", life);
    parent->addChild(remover);
    parent->addChild(later);
    // The remover's exit takes the parent off the holder while the parent is still walking its own
    // children.
    remover->removeAt(Moment::Exit, parent);
    holder->addChild(parent);
    stepFrames(1);

    // Keeps the parent alive through that removal, so the checks can read it until the matching
    // release.
    parent->retain();
    parent->removeAllChildren();
    // The parent left the scene during the walk; the children after the remover still leave it.
    EXPECT_EQ(holder->getChildrenCount(), 0U);
    EXPECT_EQ(parent->getChildrenCount(), 0U);
    EXPECT_FALSE(parent->isRunning());
    // Both the walk and the parent's own exit can reach this child, yet it must be told only once.
    EXPECT_EQ(life.count("later exit"), 1);
    EXPECT_EQ(life.count("later freed"), 1);
    parent->release();
    EXPECT_EQ(life.count("parent freed"), 1);
    EXPECT_FALSE(life.has("later freed while running"));
}

}  // namespace
