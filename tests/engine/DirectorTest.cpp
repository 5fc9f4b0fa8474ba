/*
 * Steps the director frame by frame with a fixed frame time and checks what each frame did to
 * scenes, fades, callbacks and drawing. Scene requests are queued and take effect inside step(),
 * which also runs posted work. Probe scenes write lines such as "2 A exit" into a shared list,
 * with the frame number first, and a listener records each change of the running scene. The
 * director is one process-wide object, so the fixture resets it around each test.
 */
#include <engine/Director.h>

#include <engine/LayerColor.h>
#include <engine/Ref.h>
#include <engine/Scene.h>
#include <engine/TransitionFade.h>
#include <engine/View.h>

#include "support/RecordingRenderer.h"
#include "support/SceneProbe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>

using testing_support::CountingAction;
using testing_support::ProbeScene;
using testing_support::SceneEvents;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Director : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::reset(); }
    // Runs while the fixture's members still exist. That matters because scenes freed by the reset
    // write their last lines into events, and the listener writes into changes.
    void TearDown() override { engine::Director::reset(); }

    void stepFrames(int count) {
        for (int i = 0; i < count; ++i) director.step(kFrame);
    }
    /// Runs `scene` as the first scene and steps its first frame.
    ProbeScene* startWith(const std::string& name) {
        ProbeScene* scene = ProbeScene::create(name, events);
        // This only queues the scene. The step below makes it run, so the caller continues after
        // frame 1 with one update done.
        director.runWithScene(scene);
        director.step(kFrame);
        return scene;
    }
    void recordSceneChanges() {
        director.setSceneListener([this](engine::Scene* scene) {
            // The frame is already counted when the listener is called, so a scene started by the
            // first step is recorded with 1. A null scene means that nothing runs any more.
            changes.emplace_back(director.getTotalFrames(), scene ? scene->getName() : "none");
        });
    }

    // The reference stays usable across reset(), which restores the same object instead of making
    // another.
    engine::Director& director = engine::Director::getInstance();
    SceneEvents events;
    std::vector<std::pair<std::uint64_t, std::string>> changes;
};

using Changes = std::vector<std::pair<std::uint64_t, std::string>>;
using Lines = std::vector<std::string>;

TEST_F(Director, DesignResolutionFitsTheFrame) {
    constexpr auto kHeight = engine::ResolutionPolicy::FixedHeight;
    constexpr auto kWidth = engine::ResolutionPolicy::FixedWidth;
    // With a fixed height the scale is frame height / design height, and the visible width follows
    // from it: 720 / 320 = 2.25 and 1280 / 2.25 = 568.89. With a fixed width the roles change:
    // 1280 / 480 = 2.667 and 720 / 2.667 = 270. The visible width can also fall below the design
    // width, as in 720 / 4 = 180.
    const struct {
        const char* name;
        engine::Size frame;
        engine::Size design;
        engine::ResolutionPolicy policy;
        float scale;
        engine::Size visible;
    } rows[] = {
        {"16:9 phone", {1280, 720}, {480, 320}, kHeight, 2.25f, {568.8889f, 320}},
        {"full hd phone", {1920, 1080}, {480, 320}, kHeight, 3.375f, {568.8889f, 320}},
        {"very wide phone", {2400, 1080}, {480, 320}, kHeight, 3.375f, {711.1111f, 320}},
        {"4:3 tablet", {2048, 1536}, {512, 384}, kHeight, 4.0f, {512, 384}},
        {"5:4 screen", {1280, 1024}, {480, 384}, kHeight, 2.6666667f, {480, 384}},
        {"narrower than design", {720, 1280}, {480, 320}, kHeight, 4.0f, {180, 320}},
        {"fixed width", {1280, 720}, {480, 320}, kWidth, 2.6666667f, {480, 270}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        engine::View* view = engine::View::create("test", row.frame);
        view->setDesignResolutionSize(row.design.width, row.design.height, row.policy);
        director.setView(view);
        EXPECT_EQ(director.getWinSizeInPixels(), row.frame);
        EXPECT_FLOAT_EQ(view->getScale(), row.scale);
        EXPECT_FLOAT_EQ(director.getVisibleSize().width, row.visible.width);
        EXPECT_FLOAT_EQ(director.getVisibleSize().height, row.visible.height);
        EXPECT_EQ(director.getVisibleOrigin(), engine::Vec2(0, 0));
        // The visible area's far corner is the frame's far corner.
        const engine::Size visible = director.getVisibleSize();
        const engine::Vec2 corner =
            view->designToFrame(director.getVisibleOrigin() + engine::Vec2(visible.width, visible.height));
        // The mapping multiplies back, as in 568.8889 * 2.25 = 1280, so float rounding needs a
        // small tolerance.
        EXPECT_NEAR(corner.x, row.frame.width, 1e-3f);
        EXPECT_NEAR(corner.y, row.frame.height, 1e-3f);
    }
}

TEST_F(Director, ResolutionFallsBackSafely) {
    testing_support::LogCapture log;
    EXPECT_FALSE(director.hasView());
    EXPECT_EQ(director.getVisibleSize(), engine::Size(0, 0));
    EXPECT_EQ(director.getWinSizeInPixels(), engine::Size(0, 0));

    // A view with no design resolution shows its pixels one to one.
    director.setView(engine::View::createWithTitle("Pimvale v4"));
    ASSERT_TRUE(director.hasView());
    EXPECT_EQ(director.getVisibleSize(), engine::View::kDefaultFrameSize);

    engine::View* view = director.getView();
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::FixedHeight);
    view->setDesignResolutionSize(0, 320, engine::ResolutionPolicy::FixedWidth);
    view->setFrameSize({-5, 100});
    // The zero width and the negative frame size are each refused whole: one log line apiece, and
    // the earlier size and policy stay in force.
    EXPECT_EQ(log.count("unusable"), 2);
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(480, 320));
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
    EXPECT_FLOAT_EQ(director.getVisibleSize().height, 320.0f);

    // create() never fails on a bad size here. It takes the default size and logs a third line.
    EXPECT_EQ(engine::View::create("bad", {0, 0})->getFrameSize(), engine::View::kDefaultFrameSize);
    EXPECT_EQ(log.count("unusable"), 3);
}

TEST_F(Director, SceneChangesAtTheStartOfTheNextFrame) {
    recordSceneChanges();
    ProbeScene* first = ProbeScene::create("A", events);
    director.runWithScene(first);
    // Still null, because a request changes nothing until a step.
    EXPECT_EQ(director.getRunningScene(), nullptr);
    director.step(kFrame);
    EXPECT_EQ(director.getRunningScene(), first);
    EXPECT_EQ(first->updates, 1);  // it updates in the frame it starts

    ProbeScene* second = ProbeScene::create("B", events);
    director.replaceScene(second);
    EXPECT_EQ(director.getRunningScene(), first);
    // Frame 2 swaps the scenes and frame 3 is an ordinary one, so B has two updates. A is freed
    // during frame 2, so first must not be dereferenced from here on.
    stepFrames(2);
    EXPECT_EQ(director.getRunningScene(), second);
    EXPECT_EQ(second->updates, 2);
    EXPECT_EQ(director.getSceneStackSize(), 1U);
    // The old scene is taken down completely, including its release, before the new one enters.
    EXPECT_EQ(events.lines, (Lines{"1 A enter", "1 A entered", "2 A leaving", "2 A exit", "2 A freed",
                                   "2 B enter", "2 B entered"}));
    EXPECT_EQ(changes, (Changes{{1, "A"}, {2, "B"}}));
}

TEST_F(Director, PostedWorkChangesTheSceneInTheSameFrame) {
    startWith("A");
    ProbeScene* next = ProbeScene::create("B", events);
    // The posted function holds a bare pointer, so this reference keeps the scene alive until the
    // test has finished with it.
    next->retain();
    std::thread host([&] { director.getScheduler().post([&] { director.replaceScene(next); }); });
    // Once the thread has joined, the work is certain to be queued before the step. Posted work
    // runs ahead of the scene change within a step, so the replacement it asks for needs no extra
    // frame.
    host.join();
    director.step(kFrame);
    EXPECT_EQ(director.getRunningScene(), next);
    next->release();
}

class FadeProbe : public Director {
protected:
    /// A scene with a full-size colour layer, so the frame shows which scene drew.
    ProbeScene* coloured(const std::string& name, engine::Color3B color) {
        // The layer gives one draw command in the scene's colour, which lets a test tell from the
        // renderer alone which scene was drawn and whether a cover lies on top.
        ProbeScene* scene = ProbeScene::create(name, events);
        scene->addChild(engine::LayerColor::create({color.r, color.g, color.b, 255}, 10, 10));
        return scene;
    }
    static constexpr engine::Color3B kRed{255, 0, 0};
    static constexpr engine::Color3B kBlue{0, 0, 255};
};

TEST_F(FadeProbe, ReplaceBehindFadeSwapsAtHalfAndEndsAtFullTime) {
    testing_support::RecordingRenderer renderer;
    director.setRenderer(&renderer);
    recordSceneChanges();
    ProbeScene* oldScene = coloured("A", kRed);
    director.runWithScene(oldScene);
    director.step(kFrame);  // frame 1
    ProbeScene* newScene = coloured("B", kBlue);
    newScene->retain();  // to watch it past the frame
    director.replaceScene(engine::TransitionFade::create(0.2f, newScene));

    // 0.2 s at 60 fps: frames 2..13 are the transition's 12 frames; the swap falls on its 6th.
    int lastCover = -1;
    for (std::uint64_t frame = 2; frame <= 6; ++frame) {
        SCOPED_TRACE(frame);
        director.step(kFrame);
        // The director reports the scene being shown, not the transition that wraps it. The old
        // scene also goes on updating until the swap.
        EXPECT_EQ(director.getRunningScene(), oldScene);
        EXPECT_TRUE(oldScene->isRunning());
        EXPECT_EQ(oldScene->updates, static_cast<int>(frame));
        EXPECT_FALSE(newScene->isRunning());
        ASSERT_EQ(renderer.commands().size(), 2U);  // the old scene's layer, then the cover
        EXPECT_EQ(renderer.commands()[0].color, (engine::Color4B{255, 0, 0, 255}));
        const int cover = renderer.commands()[1].color.a;
        EXPECT_GT(cover, lastCover);
        EXPECT_LT(cover, 255);
        lastCover = cover;
    }
    director.step(kFrame);  // frame 7: the swap
    EXPECT_EQ(director.getRunningScene(), newScene);
    // The old scene missed the update of frame 7, which went to the new one. Reading it is still
    // valid here because the transition holds it until frame 13.
    EXPECT_EQ(oldScene->updates, 6);
    EXPECT_EQ(newScene->updates, 1);
    ASSERT_EQ(renderer.commands().size(), 2U);
    EXPECT_EQ(renderer.commands()[0].color, (engine::Color4B{0, 0, 255, 255}));
    // The cover is opaque on the very frame of the swap, so the change of scene is not visible.
    EXPECT_EQ(renderer.commands()[1].color.a, 255);
    lastCover = 255;
    for (std::uint64_t frame = 8; frame <= 12; ++frame) {
        SCOPED_TRACE(frame);
        director.step(kFrame);
        EXPECT_TRUE(director.isInTransition());
        ASSERT_EQ(renderer.commands().size(), 2U);
        EXPECT_LT(renderer.commands()[1].color.a, lastCover);
        lastCover = renderer.commands()[1].color.a;
    }
    EXPECT_GT(lastCover, 0);
    director.step(kFrame);  // frame 13: the end
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(director.getRunningScene(), newScene);
    // One update on each of the frames 7 to 13.
    EXPECT_EQ(newScene->updates, 7);
    EXPECT_EQ(renderer.commands().size(), 1U);  // no cover any more

    // The fade splits the usual sequence: A leaves when it starts, A exits and B enters at the
    // swap, and B has entered only at the end, when A is freed.
    EXPECT_EQ(events.lines, (Lines{"1 A enter", "1 A entered", "2 A leaving", "7 A exit", "7 B enter",
                                   "13 B entered", "13 A freed"}));
    // The listener hears of the swap on frame 7, not of the fade's start or end.
    EXPECT_EQ(changes, (Changes{{1, "A"}, {7, "B"}}));
    newScene->release();
}

TEST_F(FadeProbe, SceneChangeDuringFadeWaitsForItsEnd) {
    startWith("A");
    director.replaceScene(engine::TransitionFade::create(0.1f, ProbeScene::create("B", events)));
    stepFrames(2);
    // The fade covers frames 2 to 7 and swaps on frame 4. C is requested after frame 3, yet B
    // still gets its full entry before C replaces it on frame 8.
    director.replaceScene(ProbeScene::create("C", events));  // requested in the fade's first half
    // The fade ends on frame 7, its 6th frame.
    stepFrames(4);
    EXPECT_EQ(director.getRunningScene()->getName(), "B");
    director.step(kFrame);
    EXPECT_EQ(director.getRunningScene()->getName(), "C");
    EXPECT_EQ(events.lines,
              (Lines{"1 A enter", "1 A entered", "2 A leaving", "4 A exit", "4 B enter", "7 B entered",
                     "7 A freed", "8 B leaving", "8 B exit", "8 B freed", "8 C enter", "8 C entered"}));
}

TEST_F(FadeProbe, PausedDirectorHoldsTheFade) {
    startWith("A");
    director.replaceScene(engine::TransitionFade::create(0.2f, ProbeScene::create("B", events)));
    stepFrames(3);
    director.pause();
    // Far more frames than the 12 the fade needs, so it would have ended long ago if paused time
    // counted.
    stepFrames(30);
    EXPECT_EQ(director.getRunningScene()->getName(), "A");
    director.resume();
    // Three fade frames passed before the pause, and these three bring it to the sixth, where the
    // swap falls.
    stepFrames(3);
    EXPECT_EQ(director.getRunningScene()->getName(), "B");
}

TEST_F(Director, PushKeepsTheSceneUnderneathAndPopBringsItBack) {
    recordSceneChanges();
    ProbeScene* base = startWith("A");
    int ticks = 0;
    base->schedule([&](float) { ++ticks; }, "tick");
    director.step(kFrame);
    EXPECT_EQ(ticks, 1);

    director.pushScene(ProbeScene::create("B", events));
    // The push takes effect on frame 3, and the covered scene's callback gets no tick on frames 3
    // to 5.
    stepFrames(3);  // frames 3-5
    EXPECT_EQ(director.getRunningScene()->getName(), "B");
    EXPECT_EQ(director.getSceneStackSize(), 2U);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(base->isScheduled("tick"));  // paused, not cleaned up

    director.popScene();
    // A comes back on frame 6 and ticks in that same frame, so two more frames raise the count
    // from 1 to 3.
    stepFrames(2);  // frames 6-7
    EXPECT_EQ(director.getRunningScene(), base);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(director.getSceneStackSize(), 1U);

    // Popping the last scene leaves nothing to run, which ends the director.
    director.popScene();
    director.step(kFrame);  // frame 8 ends the director
    EXPECT_TRUE(director.isEnded());
    EXPECT_EQ(director.getRunningScene(), nullptr);
    // Steps after the end are not counted as frames, so the total stays at 8.
    stepFrames(5);
    EXPECT_EQ(director.getTotalFrames(), 8U);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(events.lines, (Lines{"1 A enter", "1 A entered", "3 A leaving", "3 A exit", "3 B enter",
                                   "3 B entered", "6 B leaving", "6 B exit", "6 B freed", "6 A enter",
                                   "6 A entered", "8 A leaving", "8 A exit", "8 A freed"}));
    // Both the push and the pop are reported, and the end appears as a change to no scene.
    EXPECT_EQ(changes, (Changes{{1, "A"}, {3, "B"}, {6, "A"}, {8, "none"}}));
}

TEST_F(Director, PauseFreezesCallbacksAndActionsButNotPostedWorkOrDrawing) {
    testing_support::RecordingRenderer renderer;
    director.setRenderer(&renderer);
    ProbeScene* scene = startWith("A");
    // The action starts after frame 1, so by frame 2 it has one step while the scene already has
    // two updates.
    auto* action = static_cast<CountingAction*>(scene->runAction(CountingAction::create()));
    director.step(kFrame);
    ASSERT_EQ(action->steps, 1);

    director.pause();
    int posted = 0;
    director.getScheduler().post([&] { ++posted; });
    stepFrames(3);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(scene->updates, 2);
    EXPECT_EQ(action->steps, 1);
    // Two running frames and three paused ones were all drawn and counted, whereas game time below
    // grew only by the two running ones.
    EXPECT_EQ(renderer.frames(), 5U);
    EXPECT_EQ(director.getTotalFrames(), 5U);
    EXPECT_NEAR(director.getTotalGameTime(), 2.0 * kFrame, 1e-9);

    director.resume();
    director.step(kFrame);
    EXPECT_EQ(scene->updates, 3);
    EXPECT_EQ(action->steps, 2);
}

TEST_F(Director, StoppedLoopWakesForAResumeRequestFromAnotherThread) {
    testing_support::RecordingRenderer renderer;
    director.setRenderer(&renderer);
    ProbeScene* scene = startWith("A");
    // The host pauses the engine and stops its loop while a video plays.
    director.pause();
    // Pausing alone would still draw and count frames. With the loop stopped as well, the four
    // steps below do nothing but run posted work.
    director.stopAnimation();
    int posted = 0;
    director.getScheduler().post([&] { ++posted; });
    stepFrames(4);
    EXPECT_EQ(posted, 1);  // posted work still runs
    EXPECT_EQ(director.getTotalFrames(), 1U);
    EXPECT_EQ(renderer.frames(), 1U);
    EXPECT_EQ(scene->updates, 1);

    // The other thread merely leaves a request. The next step on this thread clears both the pause
    // and the stop, and runs a normal frame at once.
    std::thread host([&] { director.requestResume(); });
    host.join();
    EXPECT_FALSE(director.isAnimating());  // only the next step honours it
    director.step(kFrame);
    EXPECT_TRUE(director.isAnimating());
    EXPECT_FALSE(director.isPaused());
    EXPECT_EQ(director.getTotalFrames(), 2U);
    EXPECT_EQ(scene->updates, 2);
}

TEST_F(Director, SleepingHostWakesWhenWorkIsPosted) {
    // Nothing is pending and the timeout is zero, so the wait returns false immediately.
    EXPECT_FALSE(director.waitForWork(std::chrono::milliseconds(0)));
    director.stopAnimation();
    std::thread host([&] {
        // Gives the main thread time to enter the wait, so that the request has to wake a sleeper.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        director.requestResume();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(director.waitForWork(std::chrono::seconds(30)));
    // Well below the 30 second timeout, so a wait that merely ran out would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    host.join();
    // Waking does not use up the request. It takes this step to restart the loop.
    director.step(kFrame);
    EXPECT_TRUE(director.isAnimating());
}

TEST_F(Director, EndFinishesEveryScene) {
    recordSceneChanges();
    startWith("A");
    director.pushScene(ProbeScene::create("B", events));
    director.step(kFrame);
    // Like the scene requests, this takes effect in the next step.
    director.end();
    EXPECT_FALSE(director.isEnded());
    director.step(kFrame);
    EXPECT_TRUE(director.isEnded());
    EXPECT_EQ(director.getSceneStackSize(), 0U);

    testing_support::LogCapture log;
    // An ended director refuses new scenes: it logs, C never enters, and it is freed like any
    // scene nobody keeps.
    director.runWithScene(ProbeScene::create("C", events));
    director.step(kFrame);
    EXPECT_TRUE(log.contains("ended"));
    EXPECT_EQ(director.getRunningScene(), nullptr);
    // The stack is emptied from the top. A exited when B covered it, so it is only freed now. The
    // step that ends the director is not counted, so these lines still carry frame 2.
    EXPECT_EQ(events.lines,
              (Lines{"1 A enter", "1 A entered", "2 A leaving", "2 A exit", "2 B enter", "2 B entered",
                     "2 B leaving", "2 B exit", "2 B freed", "2 A freed", "2 C freed"}));
    EXPECT_EQ(changes.back(), (std::pair<std::uint64_t, std::string>{2, "none"}));
}

TEST_F(Director, BadRequestsAreIgnoredWithALogLine) {
    testing_support::LogCapture log;
    ProbeScene* scene = startWith("A");
    director.replaceScene(nullptr);
    director.pushScene(scene);  // already running
    EXPECT_EQ(engine::TransitionFade::create(0.2f, nullptr), nullptr);
    director.setAnimationInterval(0.0);
    director.setContentScaleFactor(-1.0f);
    director.step(-1.0f);
    // NaN needs its own call because it fails ordinary comparisons, including a test for less than
    // zero.
    director.step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(director.getRunningScene(), scene);
    EXPECT_EQ(director.getSceneStackSize(), 1U);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 1.0f);
    // Only the good first step counts. The two bad frame times add nothing.
    EXPECT_NEAR(director.getTotalGameTime(), kFrame, 1e-9);
    // One line comes from replaceScene() and one from the fade's create(), which returns null
    // instead of building a transition without a target.
    EXPECT_EQ(log.count("null scene"), 2);
    EXPECT_EQ(log.count("already on the stack"), 1);
    EXPECT_EQ(log.count("frame time"), 1);  // warned once, not per frame
    EXPECT_EQ(log.count("unusable"), 3);
}

TEST_F(Director, ResetLeavesAFreshEngine) {
    director.setView(engine::View::create("test", {1280, 720}));
    director.getView()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::FixedHeight);
    director.setContentScaleFactor(2.0f);
    director.setAnimationInterval(0.5);
    director.setDisplayStats(true);
    director.setProjection(engine::Director::Projection::TwoD);
    director.setContextAttributes({8, 8, 8, 8, 24, 8, 0});
    ProbeScene* scene = startWith("A");
    scene->runAction(CountingAction::create());
    scene->schedule([](float) {}, "tick", 0.5f);
    director.replaceScene(engine::TransitionFade::create(1.0f, ProbeScene::create("B", events)));
    // The fade has 60 frames, from 2 to 61, and swaps on frame 31. At frame 41 B is shown while
    // the fade still holds A, so the reset has two scenes to free.
    stepFrames(40);  // into the second half of the fade
    ASSERT_TRUE(director.isInTransition());
    int posted = 0;
    director.getScheduler().post([&] { ++posted; });
    director.pause();
    director.stopAnimation();
    (void)engine::Node::create();  // left in the pool

    engine::Director::reset();
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_FALSE(director.hasView());
    EXPECT_EQ(director.getScheduler().count(), 0U);
    EXPECT_EQ(director.getActionManager().getNumberOfRunningActions(), 0U);
    EXPECT_EQ(engine::AutoreleasePool::current().size(), 0U);
    EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 1.0f);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), engine::Director::kDefaultAnimationInterval);
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_EQ(director.getProjection(), engine::Director::Projection::ThreeD);
    EXPECT_EQ(director.getContextAttributes(), engine::ContextAttributes{});
    EXPECT_FALSE(director.isPaused());
    EXPECT_TRUE(director.isAnimating());
    EXPECT_EQ(director.getTotalFrames(), 0U);
    // The lines carry 41 rather than 0, so the scenes are freed before the frame counter is
    // cleared.
    EXPECT_EQ(events.lines.back(), "41 B freed");
    // Exactly one line shows that the fade and the reset did not both release A.
    EXPECT_EQ(std::count(events.lines.begin(), events.lines.end(), "41 A freed"), 1);
    director.step(kFrame);
    // Work queued before the reset is dropped. If it had survived, the step above would have run
    // it.
    EXPECT_EQ(posted, 0);
}

TEST_F(Director, CachePurgersRunOnRequestAndOnReset) {
    std::vector<std::string> calls;
    const auto record = [&](const char* name) {
        return [&calls, name](engine::Director::PurgeScope scope) {
            calls.push_back(std::string(name) +
                            (scope == engine::Director::PurgeScope::All ? " all" : " unused"));
        };
    };
    const int textures = director.addCachePurger(record("textures"));
    const int frames = director.addCachePurger(record("frames"));
    director.removeUnusedCachedData();
    director.purgeCachedData();
    director.removeCachePurger(frames);
    // Only the textures purger is left by now, so this adds one "textures all", and the purge
    // after it adds another.
    engine::Director::reset();  // purges, keeps the registration
    director.purgeCachedData();
    // Registrations outlive a reset, and TearDown resets again after calls is gone. Left
    // registered, this function would then write through a dangling reference.
    director.removeCachePurger(textures);
    director.purgeCachedData();
    EXPECT_EQ(calls, (std::vector<std::string>{"textures unused", "frames unused", "textures all",
                                               "frames all", "textures all", "textures all"}));
}

}  // namespace
