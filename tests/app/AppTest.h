#pragma once

#include <engine/Host.h>

#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace app_testing {

inline constexpr const char* kActivity = "at/qor/pimvale3Plus/SuperAppActivity";

/// A fresh engine with the game's host class at hand, and the game's start-up as the platform
/// glue runs it. The application object made by launch() is destroyed at the end of the test.
class AppTest : public testing_support::EngineTest {
protected:
    void TearDown() override;

    /// "isPKGID" answers true for `packageId` only (edition detection, store variant).
    static void setPackage(const std::string& packageId);
    /// Registers a host method of the game's host class that always answers `value`.
    static void answer(const std::string& name, const std::string& signature, int value = 0);
    /// Every host method the game knows, answering 0 (void methods just log).
    static void registerQuietHost();
    /// The host log restricted to the calls of one method.
    [[nodiscard]] static std::vector<engine::HostCall> callsOf(const std::string& method);

    /// Start-up entry, then the launch as the platform reports it. True when the launch answered true.
    bool launch();
    /// The app goes to the background and the process is killed there, as Android ends an app:
    /// only what the game flushed survives. Then it starts and launches again on the same store file.
    bool relaunch();
    /// Destroys the application object, as the end of the process does.
    void shutDown();
};

}  // namespace app_testing
