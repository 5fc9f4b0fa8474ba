#include "runner/RunnerHost.h"

#include <engine/Host.h>

#include <string_view>
#include <variant>

namespace runner {
namespace {

constexpr const char* kActivity = "at/qor/pimvale3Plus/SuperAppActivity";
constexpr int kMemoryClass = 3;

struct HostRow {
    std::string_view name;
    std::string_view signature;
    int answer;
};

// Everything but "isPKGID", which depends on the package.
constexpr HostRow kMethods[] = {
    {"hideAds", "()V", 0},
    {"showAds", "()V", 0},
    {"loadNewInterstitial", "()V", 0},
    {"showInterstitial", "()V", 0},
    {"initializeAdMeditation", "()V", 0},
    {"isVideoAdReady", "()Z", 0},
    {"loadNewRewardedManually", "()V", 0},
    {"showVideoShop", "()V", 0},
    {"showVideoSkip", "()V", 0},
    {"androidShare", "(Ljava/lang/String;)V", 0},
    {"gotoFacebookPage", "()V", 0},
    {"openDashboard", "()V", 0},
    {"openAch", "()V", 0},
    {"postLeaderboard", "(Ljava/lang/String;I)V", 0},
    {"postAchievement", "(Ljava/lang/String;I)V", 0},
    {"purchaseInApp", "(Ljava/lang/String;)V", 0},
    {"isOnDevice", "(Ljava/lang/String;)Z", 0},
    {"openMarketURL", "(Ljava/lang/String;)V", 0},
    {"openURL", "(Ljava/lang/String;)V", 0},
    {"getOnline", "()Z", 1},
    {"isOnlineInternetCheck", "()Z", 1},
    {"getTotalRAMSizeJNI", "()I", kMemoryClass},
    {"initFirebase", "()V", 0},
    {"showLocalNotification", "(Ljava/lang/String;II)V", 0},
    {"openDialog", "(I)V", 0},
    {"dismissLoader", "()V", 0},
    {"exitApp", "()V", 0},
};

}  // namespace

void registerRunnerHost(const std::string& packageId) {
    for (const HostRow& row : kMethods)
        engine::registerHostMethod(kActivity, std::string(row.name), std::string(row.signature),
                                   engine::hostAnswer(row.answer));
    engine::registerHostMethod(
        kActivity, "isPKGID", "(Ljava/lang/String;)Z", [packageId](const engine::HostArgs& args) {
            const auto* asked = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
            return asked != nullptr && *asked == packageId ? 1 : 0;
        });
}

}  // namespace runner
