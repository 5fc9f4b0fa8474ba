/*
 * Keeps the open requests to the host: a flag for the interstitial, and one slot each for the
 * purchase and the video, guarded by its own mutex. The asking functions fill a slot and the
 * taking functions empty it in the same locked step, so two answers arriving at once cannot both
 * get the request.
 */
#include "app/hostRequests.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace hostRequests {
namespace {

std::atomic<bool> g_interstitial{false};

/// Made on first use and never destroyed: a call-in may come while the process ends.
struct VideoRequest {
    std::mutex mutex;
    std::optional<std::string> screen;
};

/// Made on first use and never destroyed, as the video request.
struct PurchaseRequest {
    std::mutex mutex;
    std::optional<std::string> code;
    std::string productId;
};

PurchaseRequest& purchaseRequest() {
    static PurchaseRequest* const request = new PurchaseRequest();
    return *request;
}

VideoRequest& videoRequest() {
    static VideoRequest* const request = new VideoRequest();
    return *request;
}

}  // namespace

void askedForInterstitial() { g_interstitial.store(true); }

// Reading and clearing are one atomic step, so only one of two simultaneous callers sees true.
bool takeInterstitial() { return g_interstitial.exchange(false); }

void askedForPurchase(std::string code, std::string productId) {
    PurchaseRequest& request = purchaseRequest();
    std::lock_guard lock(request.mutex);
    request.code = std::move(code);
    request.productId = std::move(productId);
}

bool purchaseWaits() {
    PurchaseRequest& request = purchaseRequest();
    std::lock_guard lock(request.mutex);
    return request.code.has_value();
}

std::optional<std::string> takePurchase() {
    PurchaseRequest& request = purchaseRequest();
    std::lock_guard lock(request.mutex);
    // The exchange leaves the optional empty. Moving the text out alone would leave it engaged,
    // and the request could be answered again.
    return std::exchange(request.code, std::nullopt);
}

std::optional<std::string> takePurchaseOf(std::string_view productId) {
    PurchaseRequest& request = purchaseRequest();
    std::lock_guard lock(request.mutex);
    // With "coins_5" waiting, "coins_9" gets nothing and the request stays; "coins_5" or an empty
    // id takes it.
    if (!request.code || (!productId.empty() && productId != request.productId)) return std::nullopt;
    return std::exchange(request.code, std::nullopt);
}

void askedForVideo(std::string screen) {
    VideoRequest& request = videoRequest();
    std::lock_guard lock(request.mutex);
    request.screen = std::move(screen);
}

std::optional<std::string> takeVideo() {
    VideoRequest& request = videoRequest();
    std::lock_guard lock(request.mutex);
    return std::exchange(request.screen, std::nullopt);
}

void forget() {
    g_interstitial.store(false);
    {
        // The block releases this lock before the video's is taken, so no two locks are ever held
        // together and no lock order is needed.
        PurchaseRequest& purchase = purchaseRequest();
        std::lock_guard lock(purchase.mutex);
        purchase.code.reset();
    }
    VideoRequest& request = videoRequest();
    std::lock_guard lock(request.mutex);
    request.screen.reset();
}

}  // namespace hostRequests
