/*
 * Plays frame animations on a sprite and checks which picture shows after a given number of 60 fps
 * frames. The fixture loads a sheet of numbered frames into the shared frame cache; spin() builds
 * an Animation from them, an Animate plays it, and shown() turns the sprite's current picture back
 * into an index. The tests then cover timing, loops, restoring the first picture, nesting in other
 * actions, and input that leaves nothing to play. Expected indexes come from dividing the elapsed
 * frames by the frames per picture.
 */
#include <engine/Actions.h>
#include <engine/Animation.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpriteFixture.h"
#include "support/TestSupport.h"

namespace {

using engine::Animate;
using engine::Animation;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using testing_support::LogCapture;

// Also the upper limit for spin() and shown(), since the sheet has no frame beyond it.
constexpr int kFrames = 12;

/// A sheet of twelve numbered frames, "spin_00.png" to "spin_11.png", and a sprite showing
/// "idle.png" from it in the running scene.
class Animations : public SpriteFixture {
protected:
    void SetUp() override {
        // Goes first, because the scene used below comes from the base.
        SpriteFixture::SetUp();
        testing_support::SheetSpec spec{.textureFileName = "spin.png"};
        spec.frames.push_back({"idle.png", 30, 30});
        for (int i = 0; i < kFrames; ++i) spec.frames.push_back({name(i), 10 + i, 10});
        putSheet("spin.plist", spec);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // sprite without checking it.
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("spin.plist"));
        sprite = Sprite::createWithSpriteFrameName("idle.png");
        ASSERT_NE(sprite, nullptr);
        scene->addChild(sprite);
    }

    // Used both to build the sheet and to look frames up, so the two spellings cannot drift apart.
    static std::string name(int i) {
        char text[32];
        std::snprintf(text, sizeof text, "spin_%02d.png", i);
        return text;
    }
    static SpriteFrame* frame(const std::string& frameName) {
        return SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    }
    /// The first `count` spin frames, `delay` seconds each.
    static Animation* spin(int count, float delay, unsigned loops = 1) {
        // The count must not exceed kFrames, as later names are not in the sheet.
        std::vector<SpriteFrame*> frames;
        for (int i = 0; i < count; ++i) frames.push_back(frame(name(i)));
        return Animation::createWithSpriteFrames(frames, delay, loops);
    }
    /// Index of the spin frame shown, -1 for none of them.
    [[nodiscard]] int shown() const {
        // Asks the sprite itself, so the result is what is displayed and not what an action has
        // reached. While "idle.png" shows, no candidate matches.
        for (int i = 0; i < kFrames; ++i)
            if (sprite->isFrameDisplayed(frame(name(i)))) return i;
        return -1;
    }

    Sprite* sprite = nullptr;
};

// Each picture lasts 6 frames, and a boundary belongs to the next picture: frame 5 still shows 0,
// frame 6 shows 1.
TEST_F(Animations, ShowsEachFrameFromItsStartTime) {
    sprite->runAction(Animate::create(spin(6, 0.1f)));
    const struct {
        int frame;     // 60 fps frames since the start
        int expected;  // spin frame shown after it
    } rows[] = {{1, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {30, 5}, {35, 5}};
    int at = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.frame);
        stepFrames(row.frame - at);
        at = row.frame;
        EXPECT_EQ(shown(), row.expected);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    }
    stepFrames(1);  // 0.6 s: done, on the last frame
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shown(), 5);
    stepFrames(30);
    EXPECT_EQ(shown(), 5);
}

// Checks the end to the exact frame: 3 pictures of 1/15 s in 3 loops take 0.6 s, so the action
// runs on frame 35 and is gone on frame 36.
TEST_F(Animations, RunsForLoopsTimesFramesTimesDelay) {
    const struct {
        int frames;
        float delay;
        unsigned loops;
        int endFrame;  // 60 fps frame on which it ends
    } rows[] = {{6, 0.05f, 1, 18}, {3, 1.0f / 15.0f, 3, 36}, {4, 0.2f, 2, 96}, {12, 1.0f / 12.0f, 1, 60}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.endFrame);
        Animate* animate = Animate::create(spin(row.frames, row.delay, row.loops));
        ASSERT_NE(animate, nullptr);
        EXPECT_NEAR(animate->getDuration(), row.frames * row.delay * static_cast<float>(row.loops), 1e-6);
        sprite->runAction(animate);
        stepFrames(row.endFrame - 1);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
        stepFrames(1);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(shown(), row.frames - 1);
    }
}

// One loop is 12 frames. Frame 16 is 4 into the second loop and shows 1; frame 35 is 11 into the
// third and shows 2.
TEST_F(Animations, LoopsStartOverFromTheFirstFrame) {
    sprite->runAction(Animate::create(spin(3, 1.0f / 15.0f, 3)));  // 4 frames at 60 fps each
    const struct {
        int frame;
        int expected;
    } rows[] = {{1, 0}, {4, 1}, {8, 2}, {12, 0}, {16, 1}, {24, 0}, {35, 2}};
    int at = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.frame);
        stepFrames(row.frame - at);
        at = row.frame;
        EXPECT_EQ(shown(), row.expected);
    }
}

TEST_F(Animations, RestoresTheOriginalFrameWhenAsked) {
    // Held by a RefPtr because it must outlive the first Animate to be played again.
    engine::RefPtr<Animation> animation(spin(4, 0.1f));  // played twice, frames apart
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation.get()));
    stepFrames(13);
    EXPECT_EQ(shown(), 2);
    stepFrames(11);  // 0.4 s
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame("idle.png")));

    // Stopped early, too.
    sprite->runAction(Animate::create(animation.get()));
    // 7 frames are past the first picture's 6, so the sprite has visibly left "idle.png" before
    // the stop.
    stepFrames(7);
    EXPECT_EQ(shown(), 1);
    sprite->stopAllActions();
    EXPECT_TRUE(sprite->isFrameDisplayed(frame("idle.png")));
}

// Frame 13 is in the third picture, which lasts from 12 to 17. Stopping must neither go on to the
// next picture nor go back to the first.
TEST_F(Animations, StoppedEarlyWithoutRestoreStaysWhereItWas) {
    sprite->runAction(Animate::create(spin(4, 0.1f)));
    stepFrames(13);
    sprite->stopAllActions();
    stepFrames(30);
    EXPECT_EQ(shown(), 2);
}

// A round is 12 pictures of 5 frames, 60 in all. Frame 605 is 5 into the eleventh round and shows
// 1, just as frame 65 does, so timing must not drift over ten rounds.
TEST_F(Animations, PlaysForeverInsideRepeatForever) {
    sprite->runAction(engine::RepeatForever::create(Animate::create(spin(kFrames, 1.0f / 12.0f))));
    const struct {
        int frame;
        int expected;
    } rows[] = {{1, 0}, {5, 1}, {59, 11}, {62, 0}, {65, 1}, {602, 0}, {605, 1}, {659, 11}};
    int at = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.frame);
        stepFrames(row.frame - at);
        at = row.frame;
        EXPECT_EQ(shown(), row.expected);
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(Animations, SequenceGoesOnAfterTheLastFrame) {
    // A value shown() cannot return, so a callback that did not run is told apart from one that
    // saw no spin frame.
    int shownAtCallback = -2;
    int callbackFrame = 0;
    int frameCount = 0;
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                               Animate::create(spin(3, 0.1f)), engine::CallFunc::create([&] {
                                                   shownAtCallback = shown();
                                                   callbackFrame = frameCount;
                                               })));
    // The callback reads frameCount by reference. It is raised before each step, so inside the
    // step it holds the number of the current frame.
    for (frameCount = 1; frameCount <= 60; ++frameCount) stepFrames(1);
    EXPECT_EQ(shownAtCallback, 2);
    EXPECT_EQ(callbackFrame, 48);  // 0.5 s + 3 x 0.1 s
}

// A round is 2 x 0.25 s, or 30 frames. Frame 31 is just inside the second round, and 31 + 59 = 90
// ends the third.
TEST_F(Animations, RepeatPlaysTheFramesAgainAndEndsOnTheLast) {
    sprite->runAction(engine::Repeat::create(Animate::create(spin(2, 0.25f)), 3));
    stepFrames(31);
    EXPECT_EQ(shown(), 0);  // second round
    stepFrames(59);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shown(), 1);
}

// The clone and the original play the same Animation on two sprites at once, so the position in
// the animation must belong to each Animate. After 7 frames both show picture 1.
TEST_F(Animations, CloneAndSharedAnimationPlayAlike) {
    Animation* shared = spin(3, 0.1f);
    Sprite* other = Sprite::createWithSpriteFrameName("idle.png");
    ASSERT_NE(other, nullptr);
    scene->addChild(other);
    Animate* animate = Animate::create(shared);
    sprite->runAction(animate);
    other->runAction(animate->clone());
    stepFrames(7);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(other->isFrameDisplayed(frame(name(1))));
}

TEST_F(Animations, BadInputsChangeNothing) {
    LogCapture log;
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);

    // Frames that were not found are left out.
    Animation* gappy = Animation::createWithSpriteFrames({frame(name(0)), nullptr, frame(name(2))}, 0.1f);
    ASSERT_NE(gappy, nullptr);
    EXPECT_EQ(gappy->getFrames().size(), 2u);

    // No frames, or no loops: done at once, the sprite untouched.
    const engine::RefPtr<Animation> nothings[] = {engine::RefPtr<Animation>(Animation::create()),
                                                  engine::RefPtr<Animation>(spin(3, 0.1f, 0))};
    for (const auto& nothing : nothings) {
        sprite->runAction(Animate::create(nothing.get()));
        stepFrames(1);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(sprite->isFrameDisplayed(frame("idle.png")));
    }

    // A target that is not a sprite is warned about once and left alone.
    log.clear();
    engine::Node* plain = engine::Node::create();
    scene->addChild(plain);
    // Four rounds of 0.1 s take 24 frames, so 30 are enough to end. The count of one log line
    // below shows that later rounds do not repeat the warning.
    plain->runAction(engine::Repeat::create(Animate::create(spin(2, 0.05f)), 4));
    stepFrames(30);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(log.lines().size(), 1u);

    // A negative delay is stored as 0.
    Animation* negative = Animation::create();
    negative->setDelayPerUnit(-1.0f);
    EXPECT_EQ(negative->getDelayPerUnit(), 0.0f);
}

// Pictures loaded from files become frames of their own, and a missing file adds none. Two
// pictures of 3 frames each end on frame 6 with the second one showing; its width of 70 tells it
// from the first, which is 64 wide.
TEST_F(Animations, FramesFromWholePictures) {
    putPng("boss_1.png", 64, 64);
    putPng("boss_2.png", 70, 64);
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile("boss_1.png");
    animation->addSpriteFrameWithFile("missing.png");
    animation->addSpriteFrameWithFile("boss_2.png");
    animation->setDelayPerUnit(0.05f);
    ASSERT_EQ(animation->getFrames().size(), 2u);
    sprite->runAction(Animate::create(animation));
    stepFrames(6);
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{70, 64}));
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 70);
}

}  // namespace
