#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include <engine/Director.h>
#include <engine/Node.h>

/// A running root node and a frame stepper for action tests.
class ActionFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Director::reset();
        m_root = engine::Node::create();
        m_root->retain();
        m_root->onEnter();
    }

    void TearDown() override {
        m_root->onExit();
        m_root->release();
        engine::Director::reset();
    }

    /// A fresh node in the running scene.
    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        m_root->addChild(node);
        return node;
    }

    static void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance().step(kFrame);
    }

    /// Frames a 60 fps loop needs to cover `seconds`.
    static int framesFor(double seconds) { return static_cast<int>(std::ceil(seconds * 60.0 - 1e-3)); }

    engine::Node* m_root = nullptr;
};
