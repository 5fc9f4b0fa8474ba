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

VideoRequest& videoRequest() {
    static VideoRequest* const request = new VideoRequest();
    return *request;
}

}  // namespace

void askedForInterstitial() { g_interstitial.store(true); }

bool takeInterstitial() { return g_interstitial.exchange(false); }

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
    VideoRequest& request = videoRequest();
    std::lock_guard lock(request.mutex);
    request.screen.reset();
}

}  // namespace hostRequests
