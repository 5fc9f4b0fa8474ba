// The bridge's store side: product ids by edition, the price texts the host sends and the shops
// show, purchases, and the text the player shares.
#include "app/ObjCppInterface.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>

#include <string_view>
#include <unordered_set>

#include "app/GameServiceConfig.h"
#include "app/formatted.h"
#include "app/hostCall.h"
#include "app/hostRequests.h"
#include "app/hostText.h"

namespace objcppwrapper {
namespace {

constexpr const char* kTag = "store";

/// Longest price text the shops' labels hold, in bytes.
constexpr std::size_t kMaxPriceBytes = 11;
constexpr const char* kNoPrice = " - ";

/// Codes of the products with an id, in the order their keys are written.
constexpr std::string_view kProductCodes[] = {"31",  "32",  "34a", "34b", "34c", "34d",
                                              "34e", "34f", "50",  "51",  "52"};

constexpr const char* kEditionOnePrefix = "at.qor.pimvale";
constexpr const char* kEditionTwoPrefix = "at.qor.pimvale2";
constexpr const char* kEditionThreePrefix = "at.qor.pimvale3plus";
constexpr const char* kGhoulTownPrefix = "at.qor.ghoultownfree";
/// The full version of edition 1; every other package of that edition is the free one.
constexpr const char* kEditionOnePaidPackage = "at.qorkin.HopsterPlus";
/// The id the host's store knows a product by when nothing else is known of it.
constexpr const char* kFallbackProductPattern = "at.qor.pimvale3plus.inapp";

std::string productKey(std::string_view code) { return "InApp_" + std::string(code); }

/// The edition's package prefix; in edition 1 also tells the store which variant runs.
std::string productPrefix(engine::SettingsStore& store) {
    const int edition = store.getInt("QX_Version");
    if (edition == 1) {
        store.setBool("Lite", !ObjCppInterface::isAppID(kEditionOnePaidPackage));
        return kEditionOnePrefix;
    }
    if (store.getBool("ghoulTownEnabled")) return kGhoulTownPrefix;
    return edition == 2 ? kEditionTwoPrefix : kEditionThreePrefix;
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string storableHostText(std::string_view text) {
    if (text.size() <= kMaxHostTextBytes) return std::string(text);
    std::size_t cut = kMaxHostTextBytes;
    while (cut > 0 && isContinuationByte(text[cut])) --cut;
    return std::string(text.substr(0, cut));
}

void ObjCppInterface::legeIAPan() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const std::string prefix = productPrefix(store);
    for (std::string_view code : kProductCodes)
        store.setString(productKey(code), prefix + ".inapp" + std::string(code));
}

std::string ObjCppInterface::getProductPrice(const std::string& price) {
    if (price.empty() || price.size() > kMaxPriceBytes) return kNoPrice;
    return price;
}

std::string ObjCppInterface::getProductPriceFloat(const std::string& price) { return getProductPrice(price); }

void ObjCppInterface::buyShopIAP(const std::string& code) {
    // The id registered for this edition, so each edition buys its own product.
    std::string productId = engine::SettingsStore::shared().getString(productKey(code));
    if (productId.empty()) {
        static std::unordered_set<std::string> warnedCodes;
        productId = kFallbackProductPattern + code;
        if (warnedCodes.insert(code).second)
            engine::logWarn(kTag, "no product id stored for code \"%s\", asking for %s", code.c_str(),
                            productId.c_str());
    }
    const engine::HostMethod purchase = hostCall::find("purchaseInApp", "(Ljava/lang/String;)V");
    if (!purchase.valid()) return;
    // Asked for before the call: the host may answer from its thread before the call returns.
    hostRequests::askedForPurchase(code, productId);
    purchase.callVoid({productId});
}

std::string ObjCppInterface::makeNumberFormatter(const std::string& text) {
    (void)text;
    return "7.0";
}

void ObjCppInterface::shareScreenToFacebook(int mode, engine::Node* sprite) {
    (void)sprite;
    const engine::SettingsStore& store = engine::SettingsStore::shared();
    const std::string message =
        mode != 0 ? formatted("\nHello!\n\nI have a VX Score by %d. Can you beat that? Try it out!",
                              store.getInt("pimEloScore"))
                  : formatted("\nHello!\n\nI have just completed level %d. Can you beat that? Try it out!",
                              store.getInt("1tempLevel"));
    const bool ghoulTown = store.getBool("ghoulTownEnabled");
    const std::string link(GameServiceConfig::promotionLink(store.getInt("QX_Version"), ghoulTown));
    const std::string text = message + (ghoulTown ? "  \n \n" : " \n \n") + link;
    hostCall::callVoid("androidShare", "(Ljava/lang/String;)V", {text});
}

}  // namespace objcppwrapper
