#pragma once

// What a purchase the store delivered is worth, and its way into the store file: kept there the
// moment the host reports it, credited once on the engine thread, and kept no longer.

#include <string>
#include <string_view>
#include <vector>

namespace storeDelivery {

/// Store key of the purchases delivered and not credited yet, oldest first.
inline constexpr const char* kKeptKey = "storePurchasesKept";

/// What the product of a store code gives.
struct ProductCredit {
    std::string_view code;
    int gems;
    int hearts;
    bool subscription;  ///< "PremiumSub"
};
/// The product of `code`; null for a code the store does not sell.
[[nodiscard]] const ProductCredit* creditOf(std::string_view code);

/// Any thread: keeps a delivered purchase of `code`; in the store file when it returns.
void keep(const std::string& code);
/// Engine thread: credits every kept purchase and flushes, so each counts once whatever
/// happens to the process; the codes credited, oldest first. The launch runs it too.
std::vector<std::string> creditKept();

}  // namespace storeDelivery
