#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace objcppwrapper {

/// Longest text from the host the settings store keeps, in bytes. Prices and product texts are
/// a few dozen bytes; a host that sends megabytes would otherwise grow the store without bound.
inline constexpr std::size_t kMaxHostTextBytes = 256;

/// A host text as the store keeps it: unchanged when it fits, else cut to at most
/// kMaxHostTextBytes before the first UTF-8 character that does not fit whole.
[[nodiscard]] std::string storableHostText(std::string_view text);

}  // namespace objcppwrapper
