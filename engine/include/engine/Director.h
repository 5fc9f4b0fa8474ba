#pragma once

#include <engine/ActionManager.h>
#include <engine/Scheduler.h>

namespace engine {

/// The engine's frame loop and its services. One per process; engine thread only unless a
/// function says otherwise.
class Director {
public:
    static Director& getInstance();
    /// Back to a fresh engine: every action, callback and posted task dropped (tests).
    static void reset();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    [[nodiscard]] Scheduler& getScheduler() { return m_scheduler; }
    [[nodiscard]] ActionManager& getActionManager() { return m_actionManager; }

    /// Advances the engine by one frame of `dt` seconds: posted work and callbacks, actions,
    /// then the autorelease pool is drained.
    void step(float dt);

private:
    Director() = default;
    ~Director() = default;

    Scheduler m_scheduler;
    ActionManager m_actionManager;
};

}  // namespace engine
