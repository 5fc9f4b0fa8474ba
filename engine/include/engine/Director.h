#pragma once

#include <engine/ActionManager.h>
#include <engine/EventDispatcher.h>
#include <engine/Geometry.h>
#include <engine/Ref.h>
#include <engine/Renderer.h>
#include <engine/Scheduler.h>
#include <engine/View.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class TransitionFade;

/// The engine's frame loop and its services: the view and design resolution, the running scene
/// and the scene stack, pause and stop of the loop, and the caches' purge hooks. One per process;
/// engine thread only unless a function says otherwise.
///
/// Scene changes (runWithScene, replaceScene, pushScene, popScene) are requests: they take
/// effect, in the order made, at the start of the next frame, after the posted work (so work
/// posted from another thread can change the scene on the very next frame). Until then
/// getRunningScene() still reports the current scene. A request made while a fade transition
/// runs waits until the transition has ended. During a fade the running scene reported is the
/// outgoing scene up to the halfway swap and the incoming scene from then on; the transition
/// itself is never reported, so a popup added to the running scene lands in a scene the game
/// owns.
class Director {
public:
    enum class Projection { TwoD, ThreeD };
    /// What a cache purger should drop: what nothing uses, or everything it can rebuild.
    enum class PurgeScope { UnusedOnly, All };
    using SceneListener = std::function<void(Scene* scene)>;
    using CachePurger = std::function<void(PurgeScope scope)>;

    /// Seconds per frame until the app sets its own.
    static constexpr double kDefaultAnimationInterval = 1.0 / 60.0;

    /// Any thread: the one director, made by the first call. Never destroyed: nodes released
    /// during exit may still ask for it.
    static Director& getInstance() {
        static Director* const director = new Director();
        return *director;
    }
    /// Back to a fresh engine (tests): every listener and finger dropped, every scene ended with
    /// clean-up, the stack, requests, callbacks, actions, posted work, the view and every setting
    /// back to defaults, posted work taken again after a shut-down, the registered caches purged
    /// (they stay registered), the autorelease pool drained.
    static void reset();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    [[nodiscard]] Scheduler& getScheduler() { return m_scheduler; }
    [[nodiscard]] ActionManager& getActionManager() { return m_actionManager; }
    /// Touches and keys go through it; the platform (or a test) feeds it.
    [[nodiscard]] EventDispatcher& getEventDispatcher() { return m_eventDispatcher; }

    // --- view and resolution ---------------------------------------------------------------
    [[nodiscard]] View* getView() const { return m_view.get(); }
    [[nodiscard]] bool hasView() const { return static_cast<bool>(m_view); }
    /// Retains the view; null drops it.
    void setView(View* view);
    /// The view's frame in pixels; zero without a view.
    [[nodiscard]] Size getWinSizeInPixels() const;
    /// Design units the frame shows; zero without a view.
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const;
    /// Picture pixels per design unit the app chose; 1 until set. A non-positive value is
    /// ignored with a warning.
    void setContentScaleFactor(float scale);
    [[nodiscard]] float getContentScaleFactor() const { return m_contentScaleFactor; }
    void setProjection(Projection projection) { m_projection = projection; }
    [[nodiscard]] Projection getProjection() const { return m_projection; }
    void setDisplayStats(bool display) { m_displayStats = display; }
    [[nodiscard]] bool isDisplayStats() const { return m_displayStats; }
    /// Seconds per frame the host paces the loop at; a non-positive value is ignored with a
    /// warning.
    void setAnimationInterval(double seconds);
    [[nodiscard]] double getAnimationInterval() const { return m_animationInterval; }
    void setContextAttributes(const ContextAttributes& attributes) { m_contextAttributes = attributes; }
    [[nodiscard]] const ContextAttributes& getContextAttributes() const { return m_contextAttributes; }

    // --- scenes ----------------------------------------------------------------------------
    /// See the class comment for what is reported during a change or a fade.
    [[nodiscard]] Scene* getRunningScene() const;
    /// Scenes on the stack, the running one included.
    [[nodiscard]] std::size_t getSceneStackSize() const { return m_stack.size(); }
    [[nodiscard]] bool isInTransition() const { return static_cast<bool>(m_transition); }
    /// The first scene. With a scene already running it warns and replaces it.
    void runWithScene(Scene* scene);
    /// The running scene exits and is cleaned up; `scene` may be a TransitionFade.
    void replaceScene(Scene* scene);
    /// The running scene exits without clean-up and waits on the stack under `scene`.
    void pushScene(Scene* scene);
    /// The running scene exits and is cleaned up; the one under it runs again. Popping the last
    /// scene ends the director.
    void popScene();
    /// Called whenever the reported running scene changes (null once none runs), with the
    /// frame still in progress; getTotalFrames() tells which.
    void setSceneListener(SceneListener listener) { m_sceneListener = std::move(listener); }

    // --- the frame loop --------------------------------------------------------------------
    /// Paused: callbacks, actions and game time stand still; posted work, scene changes and
    /// drawing go on.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    [[nodiscard]] bool isPaused() const { return m_paused; }
    /// Stopped: a step only runs the posted work (which may start the loop again).
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    [[nodiscard]] bool isAnimating() const { return m_animating; }
    /// The next frame ends every scene (with clean-up) and the loop for good.
    void end() { m_endRequested = true; }
    [[nodiscard]] bool isEnded() const { return m_ended; }
    /// Any thread: whether the caller is the thread that steps the frames (the last one to call
    /// step() since the last reset), or no frame has been stepped yet.
    [[nodiscard]] bool isEngineThread() const;
    /// Any thread: the next step resumes the director and restarts the loop, stopped or not.
    void requestResume();
    /// Any thread: blocks until work is posted (a resume request included) or `timeout` passes,
    /// so a host that sleeps while the loop is stopped still wakes for it. True when work waits.
    bool waitForWork(std::chrono::milliseconds timeout) { return m_scheduler.waitForPosted(timeout); }

    /// One frame of `dt` seconds: posted work (within its budget, see Scheduler); then, unless
    /// stopped, the requested scene changes, callbacks and actions (unless paused), the end of a
    /// finished fade, drawing of the running scene; last the autorelease pool is drained. Once
    /// ended, a step only drains the pool. A negative or non-finite `dt` counts as 0 with a
    /// warning.
    void step(float dt);
    /// Frames run (stopped steps do not count), the one in progress included.
    [[nodiscard]] std::uint64_t getTotalFrames() const { return m_totalFrames; }
    /// Seconds of frame time callbacks and actions have seen (paused frames do not count).
    [[nodiscard]] double getTotalGameTime() const { return m_totalGameTime; }

    /// Where frames are drawn; observed, not owned. Null restores the built-in headless one.
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    [[nodiscard]] Renderer& getRenderer() { return m_renderer ? *m_renderer : m_headlessRenderer; }

    // --- caches ----------------------------------------------------------------------------
    /// Caches register how to empty themselves; the id unregisters. Any thread, since a cache is
    /// made by whichever thread first asks for it.
    int addCachePurger(CachePurger purger);
    void removeCachePurger(int id);
    /// Every registered cache drops what it can rebuild.
    void purgeCachedData();
    /// Every registered cache drops what nothing uses (textures no node shows, ...).
    void removeUnusedCachedData();

private:
    enum class RequestKind { Replace, Push, Pop };
    struct SceneRequest {
        RequestKind kind = RequestKind::Replace;
        RefPtr<Scene> scene;
    };

    Director();
    ~Director();

    void request(RequestKind kind, Scene* scene);
    void runFrame(float dt);
    void applySceneRequests();
    void applySceneRequest(const SceneRequest& request);
    void startTransition(TransitionFade* transition, Scene* outgoing, bool cleanupOutgoing);
    void followTransition();
    void endAllScenes();
    void applyEnd();
    void draw();
    void notifySceneChange();
    void purge(PurgeScope scope);
    void restoreDefaults();

    Scheduler m_scheduler;
    ActionManager m_actionManager;
    EventDispatcher m_eventDispatcher;
    HeadlessRenderer m_headlessRenderer;
    CommandList m_frameCommands;  // one frame's draws, sorted by global z
    Renderer* m_renderer = nullptr;

    RefPtr<View> m_view;
    float m_contentScaleFactor = 1.0f;
    Projection m_projection = Projection::ThreeD;
    bool m_displayStats = false;
    double m_animationInterval = kDefaultAnimationInterval;
    ContextAttributes m_contextAttributes;

    std::vector<RefPtr<Scene>> m_stack;
    std::deque<SceneRequest> m_requests;
    RefPtr<TransitionFade> m_transition;
    bool m_halfwayReported = false;
    SceneListener m_sceneListener;

    bool m_paused = false;
    bool m_animating = true;
    bool m_endRequested = false;
    bool m_ended = false;
    std::atomic<std::thread::id> m_engineThread{};
    bool m_warnedBadFrameTime = false;
    std::uint64_t m_totalFrames = 0;
    double m_totalGameTime = 0.0;

    std::mutex m_cachePurgersMutex;
    std::vector<std::pair<int, CachePurger>> m_cachePurgers;
    int m_nextPurgerId = 1;
};

}  // namespace engine
