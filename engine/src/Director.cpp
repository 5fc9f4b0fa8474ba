/*
 * Runs the frame loop and owns the stack of scenes. Scene calls only queue requests; runFrame
 * applies them at the start of the next frame, then ticks the scheduler and actions, follows a
 * running fade and draws. The back of m_stack is the current scene, but while m_transition is set
 * the fade is drawn in its place and further requests wait. Ending clears the stack and sets
 * m_ended, after which step only drains the autorelease pool until restoreDefaults clears the
 * flag.
 */
#include <engine/Director.h>

#include <engine/Log.h>
#include <engine/Scene.h>
#include <engine/TransitionFade.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void enterScene(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

// A scene that is not running, such as one covered by a push, skips the exit calls but can still
// be cleaned up.
void exitScene(Scene* scene, bool cleanup) {
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    if (cleanup) scene->cleanup();
}

}  // namespace

Director::Director() = default;
Director::~Director() = default;

// The listener goes first, so the teardown of the scenes is not reported to it. Scenes exit before
// the caches are purged and the view is dropped, and the pool is drained again afterwards to
// release whatever those steps autoreleased.
void Director::reset() {
    Director& director = getInstance();
    director.m_sceneListener = nullptr;
    director.m_eventDispatcher.reset();
    director.endAllScenes();
    director.m_requests.clear();
    director.m_scheduler.discardPosted();
    director.m_engineThread.store(std::thread::id{});
    AutoreleasePool::current().drain();
    director.purge(PurgeScope::All);
    director.m_actionManager.removeAllActions();
    director.m_scheduler.unscheduleAll();
    director.m_view.reset();
    AutoreleasePool::current().drain();
    director.restoreDefaults();
    director.m_scheduler.restartPosted();
}

void Director::restoreDefaults() {
    m_renderer = nullptr;
    m_headlessRenderer = HeadlessRenderer{};
    m_contentScaleFactor = 1.0f;
    m_projection = Projection::ThreeD;
    m_displayStats = false;
    m_animationInterval = kDefaultAnimationInterval;
    m_contextAttributes = ContextAttributes{};
    m_halfwayReported = false;
    m_paused = false;
    m_animating = true;
    m_endRequested = false;
    m_ended = false;
    m_warnedBadFrameTime = false;
    m_totalFrames = 0;
    m_totalGameTime = 0.0;
}

// --- view and resolution ---------------------------------------------------------------------

void Director::setView(View* view) { m_view.reset(view); }

Size Director::getWinSizeInPixels() const { return m_view ? m_view->getFrameSize() : Size{}; }

Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : Size{}; }

Vec2 Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Vec2{}; }

void Director::setContentScaleFactor(float scale) {
    // ContentScale.h divides by this factor, so zero, negative, infinite and NaN values are
    // refused and the old one stays.
    if (!std::isfinite(scale) || scale <= 0.0f) {
        logWarn("director", "content scale factor %g unusable, keeping %g", static_cast<double>(scale),
                static_cast<double>(m_contentScaleFactor));
        return;
    }
    m_contentScaleFactor = scale;
}

void Director::setAnimationInterval(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        logWarn("director", "animation interval %g s unusable, keeping %g s", seconds, m_animationInterval);
        return;
    }
    m_animationInterval = seconds;
}

// --- scenes ----------------------------------------------------------------------------------

Scene* Director::getRunningScene() const {
    // During a fade the stack already ends in the incoming scene, so the transition is asked which
    // of the two is on show.
    if (m_transition) return m_transition->getShownScene();
    return m_stack.empty() ? nullptr : m_stack.back().get();
}

void Director::runWithScene(Scene* scene) {
    if (!m_stack.empty() || !m_requests.empty() || m_transition) {
        logWarn("director", "runWithScene: a scene already runs, replacing it");
    }
    request(RequestKind::Replace, scene);
}

void Director::replaceScene(Scene* scene) { request(RequestKind::Replace, scene); }

void Director::pushScene(Scene* scene) { request(RequestKind::Push, scene); }

// A pop carries no scene, so it goes straight to the queue: request would refuse the null.
void Director::popScene() { m_requests.push_back({RequestKind::Pop, RefPtr<Scene>()}); }

void Director::request(RequestKind kind, Scene* scene) {
    if (scene == nullptr) {
        logError("director", "scene change to a null scene ignored");
        return;
    }
    if (m_ended) {
        logWarn("director", "scene change after the director ended ignored");
        return;
    }
    m_requests.push_back({kind, RefPtr<Scene>(scene)});
}

void Director::applySceneRequests() {
    // Requests made while these apply (an onEnter asking for another scene) wait a frame.
    std::size_t count = m_requests.size();
    // A fade stops the loop. With a faded replace and then a push queued, the replace starts now
    // and the push waits until the fade has completed.
    while (count > 0 && !m_transition && !m_ended) {
        // Taken off the queue before it is applied, because the scene's handlers may queue further
        // requests.
        const SceneRequest request = std::move(m_requests.front());
        m_requests.pop_front();
        --count;
        applySceneRequest(request);
    }
}

void Director::applySceneRequest(const SceneRequest& request) {
    Scene* current = m_stack.empty() ? nullptr : m_stack.back().get();
    if (request.kind == RequestKind::Pop) {
        if (m_stack.empty()) {
            logWarn("director", "popScene with no scene ignored");
            return;
        }
        if (m_stack.size() == 1) {
            // Popping the last scene ends the director rather than leaving it running with an
            // empty stack.
            applyEnd();
            return;
        }
        // The stack's reference keeps the scene alive, so it has to exit before it is popped.
        exitScene(current, true);
        m_stack.pop_back();
        enterScene(m_stack.back().get());
        notifySceneChange();
        return;
    }

    auto* transition = dynamic_cast<TransitionFade*>(request.scene.get());
    // The stack holds the scene inside a transition, not the transition itself, so the duplicate
    // check below looks at that inner scene. It also refuses to replace the current scene with
    // itself.
    Scene* incoming = transition ? transition->getInScene() : request.scene.get();
    const bool alreadyShown = std::any_of(m_stack.begin(), m_stack.end(),
                                          [&](const RefPtr<Scene>& s) { return s.get() == incoming; });
    if (alreadyShown) {
        logWarn("director", "scene change to a scene already on the stack ignored");
        return;
    }
    const bool replace = request.kind == RequestKind::Replace;
    RefPtr<Scene> keep(incoming);
    if (transition) {
        startTransition(transition, current, replace);
    } else if (current) {
        // A replaced scene is cleaned up; a pushed-over one only exits, since a later pop enters
        // it again.
        exitScene(current, replace);
    }
    // A replace on an empty stack falls through to the push, which is how the first scene from
    // runWithScene gets in.
    if (replace && !m_stack.empty()) {
        m_stack.back() = keep;  // the outgoing scene goes unless the transition holds it
    } else {
        m_stack.push_back(keep);
    }
    // With a transition, nothing is reported yet: followTransition notifies the listener halfway
    // through the fade.
    if (!transition) {
        enterScene(incoming);
        notifySceneChange();
    }
}

void Director::startTransition(TransitionFade* transition, Scene* outgoing, bool cleanupOutgoing) {
    m_transition.reset(transition);
    m_halfwayReported = false;
    // The fade needs its outgoing scene before it is entered. That scene is null when the first
    // scene fades in.
    transition->begin(outgoing, cleanupOutgoing);
    transition->onEnter();
}

void Director::followTransition() {
    if (!m_transition) return;
    // The halfway test stays true for the rest of the fade, so the flag limits the report to one
    // per transition. A long frame that jumps past both marks reports first and completes
    // afterwards.
    if (m_transition->isPastHalfway() && !m_halfwayReported) {
        m_halfwayReported = true;
        notifySceneChange();
    }
    if (!m_transition->isFinished()) return;
    // The member is emptied before complete runs, so getRunningScene already answers from the
    // stack; the local reference keeps the transition alive meanwhile.
    const RefPtr<TransitionFade> finished = std::exchange(m_transition, RefPtr<TransitionFade>());
    finished->complete();
}

void Director::endAllScenes() {
    if (m_transition) {
        const RefPtr<TransitionFade> transition = std::exchange(m_transition, RefPtr<TransitionFade>());
        // A scene replaced under a fade has left the stack, so the transition is the only way left
        // to reach it for its exit.
        if (Scene* outgoing = transition->getOutScene()) exitScene(outgoing, true);
        exitScene(transition.get(), true);
    }
    while (!m_stack.empty()) {
        const RefPtr<Scene> scene = std::move(m_stack.back());
        // Popped before it exits, so code run by the exit finds the scene below as the running
        // one. The local reference keeps this scene alive.
        m_stack.pop_back();
        exitScene(scene.get(), true);
    }
}

void Director::applyEnd() {
    endAllScenes();
    // Cleared after the scenes have exited, so requests queued by their exit handlers are dropped
    // too.
    m_requests.clear();
    m_endRequested = false;
    m_ended = true;
    // Stack and transition are both empty here, so the listener is given null.
    notifySceneChange();
}

void Director::notifySceneChange() {
    if (m_sceneListener) m_sceneListener(getRunningScene());
}

// --- the frame loop --------------------------------------------------------------------------

void Director::requestResume() {
    // step runs posted work before it looks at m_animating, so this gets through even while
    // animation is stopped.
    m_scheduler.post([this] {
        resume();
        startAnimation();
    });
}

bool Director::isEngineThread() const {
    const std::thread::id stepping = m_engineThread.load();
    // Until the first step, and again after reset, no thread is recorded and every caller passes.
    return stepping == std::thread::id{} || stepping == std::this_thread::get_id();
}

void Director::step(float dt) {
    m_engineThread.store(std::this_thread::get_id());
    if (m_ended) {
        AutoreleasePool::current().drain();
        return;
    }
    if (!std::isfinite(dt) || dt < 0.0f) {
        if (!m_warnedBadFrameTime)
            logWarn("director", "frame time %g s unusable, using 0", static_cast<double>(dt));
        m_warnedBadFrameTime = true;
        // An unusable frame time still gives a frame, one in which no time passes.
        dt = 0.0f;
    }
    m_scheduler.runPosted();
    // Tested after the posted work, and ahead of m_animating, so a director whose animation is
    // stopped can still end.
    if (m_endRequested) {
        applyEnd();
    } else if (m_animating) {
        runFrame(dt);
    }
    AutoreleasePool::current().drain();
}

void Director::runFrame(float dt) {
    ++m_totalFrames;
    applySceneRequests();
    // A pop of the last scene may just have ended the director; nothing is left to tick or draw.
    if (m_ended) return;
    // A pause stops the scheduler, the actions and the game time. Scene changes, drawing and the
    // frame count go on.
    if (!m_paused) {
        m_scheduler.tick(dt);
        m_actionManager.update(dt);
        m_totalGameTime += static_cast<double>(dt);
    }
    followTransition();
    draw();
}

void Director::draw() {
    Renderer& renderer = getRenderer();
    renderer.beginFrame();
    // Scenes below the top of the stack are not visited. With no scene at all the renderer still
    // gets its beginFrame and endFrame.
    Scene* root = m_transition ? m_transition.get() : (m_stack.empty() ? nullptr : m_stack.back().get());
    if (root) {
        m_frameCommands.clear();
        root->visit(m_frameCommands, AffineTransform::kIdentity);
        m_frameCommands.sortByGlobalZ();
        renderer.submitAll(m_frameCommands.commands());
    }
    renderer.endFrame();
}

// --- caches ----------------------------------------------------------------------------------

int Director::addCachePurger(CachePurger purger) {
    std::lock_guard lock(m_cachePurgersMutex);
    // Ids only count up, so one that was removed is not handed out again to another purger.
    const int id = m_nextPurgerId++;
    m_cachePurgers.emplace_back(id, std::move(purger));
    return id;
}

void Director::removeCachePurger(int id) {
    std::lock_guard lock(m_cachePurgersMutex);
    m_cachePurgers.erase(std::remove_if(m_cachePurgers.begin(), m_cachePurgers.end(),
                                        [id](const auto& entry) { return entry.first == id; }),
                         m_cachePurgers.end());
}

void Director::purgeCachedData() { purge(PurgeScope::All); }

void Director::removeUnusedCachedData() { purge(PurgeScope::UnusedOnly); }

void Director::purge(PurgeScope scope) {
    // A purger may register or unregister others while it runs.
    std::vector<std::pair<int, CachePurger>> purgers;
    {
        std::lock_guard lock(m_cachePurgersMutex);
        purgers = m_cachePurgers;
    }
    // The calls go through the copy without the lock, so a purger that another one unregisters
    // during this loop is still called this time.
    for (const auto& [id, purger] : purgers)
        if (purger) purger(scope);
}

}  // namespace engine
