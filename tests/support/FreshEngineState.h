#pragma once

#include <functional>
#include <string>

#include "support/TempDir.h"

namespace testing_support {

/// Gives a test the engine's global services in a known state, and cleans up after it: the
/// director (scenes, callbacks, actions, caches, posted work taken again), the native host table
/// and its log, the shared audio engine, the shared settings store on a new file in a temp
/// folder, the clock, the steady clock and the random source unpinned, file search paths, the
/// current localisation and the system-font mapping reset. Keep one as a fixture member
/// (EngineTest does).
class FreshEngineState {
public:
    FreshEngineState();
    ~FreshEngineState();
    FreshEngineState(const FreshEngineState&) = delete;
    FreshEngineState& operator=(const FreshEngineState&) = delete;

    /// The temp folder the store file lives in; tests may put their own files there.
    [[nodiscard]] const TempDir& dir() const { return m_dir; }
    /// The shared store's file (it exists once the store has been flushed).
    [[nodiscard]] std::string settingsPath() const;

    /// The process is killed, as Android kills an app: no destructor runs and nothing is saved
    /// on the way down, so the store's file keeps only what the game flushed. `tearDown` takes down
    /// what the old process left in memory (application object, scenes) while nothing it does can
    /// reach the file any more. The shared store then reads its file back, as a new process does.
    static void killProcess(const std::function<void()>& tearDown = {});

private:
    TempDir m_dir;
};

}  // namespace testing_support
