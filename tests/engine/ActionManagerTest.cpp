#include <engine/ActionManager.h>

#include <engine/Action.h>
#include <engine/Director.h>
#include <engine/Node.h>

#include "ActionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Node;

/// Never ends; writes its target's name into a log each step, and can stop every action of its
/// target from inside its step.
class LoggingAction final : public engine::Action {
public:
    [[nodiscard]] static LoggingAction* create(std::vector<std::string>& log) {
        LoggingAction* action = engine::createAutoreleased<LoggingAction>();
        action->m_log = &log;
        return action;
    }
    bool init() { return true; }
    LoggingAction() = default;

    void step(float dt) override {
        (void)dt;
        if (m_stopsItsTarget) getTarget()->stopAllActions();
        ++steps;  // after being stopped and let go by the manager: still whole until it returns
        if (m_log != nullptr) m_log->push_back(getOriginalTarget()->getName());
    }
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] engine::Action* clone() const override { return create(*m_log); }
    void stopItsTargetNextStep() { m_stopsItsTarget = true; }

    int steps = 0;

private:
    std::vector<std::string>* m_log = nullptr;
    bool m_stopsItsTarget = false;
};

using ActionManagerOrder = ActionFixture;

TEST_F(ActionManagerOrder, TargetsStepInTheOrderTheyGotTheirFirstActionWhileOthersComeAndGo) {
    std::vector<std::string> log;
    std::vector<Node*> nodes;
    for (int i = 0; i < 6; ++i) {
        Node* node = addNode();
        node->setName(std::to_string(i));
        node->runAction(LoggingAction::create(log));
        nodes.push_back(node);
    }
    // Many short-lived nodes with actions come and go between them.
    for (int round = 0; round < 3; ++round) {
        std::vector<Node*> crowd;
        for (int i = 0; i < 500; ++i) {
            Node* extra = addNode();
            extra->setName("extra");
            extra->runAction(LoggingAction::create(log));
            crowd.push_back(extra);
        }
        stepFrames(1);
        for (Node* extra : crowd) extra->removeFromParent();  // freed: only the scene held them
    }
    nodes[1]->removeFromParent();
    nodes[3]->removeFromParent();
    log.clear();
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "2", "4", "5"}));

    // A node whose actions all stopped starts again at the back.
    nodes[2]->stopAllActions();
    nodes[2]->runAction(LoggingAction::create(log));
    EXPECT_EQ(nodes[2]->getNumberOfRunningActions(), 1U);
    EXPECT_EQ(engine::Director::getInstance().getActionManager().getNumberOfRunningActions(), 4U);
    log.clear();
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "4", "5", "2"}));

    // A newcomer starts with only its own action, running.
    Node* late = addNode();
    late->setName("late");
    late->runAction(LoggingAction::create(log));
    EXPECT_EQ(late->getNumberOfRunningActions(), 1U);
    log.clear();
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "4", "5", "2", "late"}));
}

TEST_F(ActionManagerOrder, ActionStoppingItsOwnTargetFinishesItsStep) {
    std::vector<std::string> log;
    Node* node = addNode();
    node->setName("node");
    auto* first = LoggingAction::create(log);
    node->runAction(first);
    node->runAction(LoggingAction::create(log));
    stepFrames(1);  // the frame's pool lets go: only the manager holds the actions now
    first->stopItsTargetNextStep();
    stepFrames(1);
    // The first stopped both; the second never stepped again.
    EXPECT_EQ(log, (std::vector<std::string>{"node", "node", "node"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
}

}  // namespace
