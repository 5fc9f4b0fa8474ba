#pragma once

#include <string>
#include <string_view>

namespace engine {

/// UTF-8 to UTF-16; each malformed byte sequence becomes U+FFFD.
[[nodiscard]] std::u16string utf8ToUtf16(std::string_view text);

/// UTF-8 to code points; each malformed byte sequence becomes U+FFFD.
[[nodiscard]] std::u32string utf8ToUtf32(std::string_view text);

/// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
[[nodiscard]] std::string utf16ToUtf8(std::u16string_view text);

}  // namespace engine
