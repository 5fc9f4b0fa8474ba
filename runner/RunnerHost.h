#pragma once

#include "runner/Runner.h"

#include <string>

namespace runner {

/// The package id the runner's host reports unless told otherwise: edition 3.
inline constexpr const char* kDefaultPackageId = "at.qor.pimvale3Plus";

/// Stands in for the host activity on the native host table: every static method the game may
/// ask for, answering as a quiet device would (online, no video ready, memory class 3, no sibling
/// products installed). "isPKGID" is true for `packageId` only. Every call is logged by the table.
void registerRunnerHost(const std::string& packageId);

/// What the host does, as the account tells it ("the app goes to the background").
[[nodiscard]] const char* hostEventText(HostEvent::Kind kind);

/// The host's answer of `kind` (a reward, a purchase result, a closed video or interstitial):
/// the call-in is made from a host thread of its own, as the activity makes it, and returns
/// before the engine has seen it. Not for the app's own comings and goings.
void callInFromHost(HostEvent::Kind kind);

}  // namespace runner
