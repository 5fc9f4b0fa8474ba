#pragma once

/// The player's privacy consent, as the string key "gdprAccepted" holds it.
namespace privacyConsent {

/// Only the exact "true" the consent popup writes counts as consent: a key never written, empty
/// or holding anything else leaves the ad networks off and the popup due.
[[nodiscard]] bool given();

}  // namespace privacyConsent
