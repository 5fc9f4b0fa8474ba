#pragma once

#include <string>

namespace runner {

/// The package id the runner's host reports unless told otherwise: edition 3.
inline constexpr const char* kDefaultPackageId = "at.qor.pimvale3Plus";

/// Stands in for the host activity on the native host table: every static method the game may
/// ask for, answering as a quiet device would (online, no video ready, memory class 3, no sibling
/// products installed). "isPKGID" is true for `packageId` only. Every call is logged by the table.
void registerRunnerHost(const std::string& packageId);

}  // namespace runner
