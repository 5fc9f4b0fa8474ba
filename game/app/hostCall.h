#pragma once

// How the bridge's source files reach the host activity.

#include <engine/Host.h>

namespace objcppwrapper::hostCall {

/// The host activity's static method, looked up anew; invalid when the host lacks it.
[[nodiscard]] engine::HostMethod find(const char* name, const char* signature);
/// Calls the method for its effect; nothing when it is missing.
void callVoid(const char* name, const char* signature, const engine::HostArgs& args = {});
/// The method's yes/no answer; false when it is missing.
[[nodiscard]] bool askBool(const char* name, const char* signature, const engine::HostArgs& args = {});

}  // namespace objcppwrapper::hostCall
