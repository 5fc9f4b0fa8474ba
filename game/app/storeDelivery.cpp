#include "app/storeDelivery.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>

#include <mutex>

#include "app/credit.h"
#include "app/gameSupport.h"

namespace storeDelivery {
namespace {

constexpr const char* kTag = "store";

// How much each product gives: the amounts its store listing and its pictures promise.
constexpr ProductCredit kProducts[] = {
    {"34a", 80, 0, false},   {"34b", 200, 0, false},  {"34c", 450, 0, false}, {"34d", 1000, 0, false},
    {"34e", 2200, 0, false}, {"34f", 5000, 0, false}, {"32", 650, 0, false},  {"31", 0, 5, false},
    {"50", 0, 0, true},      {"51", 0, 0, true},      {"52", 0, 0, true},
};

// Guards the kept list across its read and write: the host's thread adds, the engine thread credits.
std::mutex g_keptMutex;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

void addTo(engine::SettingsStore& store, const char* key, int amount) {
    store.setInt(key, credit::added(store.getInt(key), amount));
}

void credit(engine::SettingsStore& store, const ProductCredit& product) {
    if (product.gems > 0) addTo(store, "tempGems", product.gems);
    if (product.hearts > 0) addTo(store, "iHerzLifes", product.hearts);
    if (product.subscription) store.setBool("PremiumSub", true);
}

}  // namespace

const ProductCredit* creditOf(std::string_view code) {
    for (const ProductCredit& product : kProducts)
        if (product.code == code) return &product;
    return nullptr;
}

void keep(const std::string& code) {
    {
        std::lock_guard lock(g_keptMutex);
        std::vector<std::string> kept = gameSupport::storedList(settings(), kKeptKey);
        kept.push_back(code);
        gameSupport::storeList(settings(), kKeptKey, kept);
    }
    gameSupport::saveNow(kTag, "a delivered purchase");
}

std::vector<std::string> creditKept() {
    std::vector<std::string> credited;
    {
        std::lock_guard lock(g_keptMutex);
        const std::vector<std::string> kept = gameSupport::storedList(settings(), kKeptKey);
        if (kept.empty()) return credited;
        engine::SettingsStore& store = settings();
        for (const std::string& code : kept) {
            const ProductCredit* product = creditOf(code);
            if (product == nullptr) {
                engine::logWarn(kTag, "a kept purchase of unknown product \"%s\" dropped", code.c_str());
                continue;
            }
            credit(store, *product);
            credited.push_back(code);
        }
        // The credit and the end of the kept list reach the file in one write.
        gameSupport::storeList(store, kKeptKey, {});
    }
    gameSupport::saveNow(kTag, "a purchase's credit");
    return credited;
}

}  // namespace storeDelivery
