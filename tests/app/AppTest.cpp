/*
 * Plays the part of the platform for the app tests: it registers answers for host methods, starts
 * the game through its start-up entry and ends it again. launch() starts and runs the application,
 * shutDown() ends it, and relaunch() joins the two around a simulated process kill. TearDown also
 * goes through shutDown(), so an application left running by a test is ended with that test.
 */
#include "app/AppTest.h"

#include <engine/Application.h>
#include <engine/Director.h>

#include <string_view>
#include <variant>

#include "app/GameApplication.h"

namespace app_testing {
namespace {

struct Method {
    std::string_view name;
    std::string_view signature;
};

// In a JNI signature the parentheses hold the parameters and the rest is the result, so
// (Ljava/lang/String;)Z takes a string and answers a boolean.
constexpr Method kHostMethods[] = {
    {"hideAds", "()V"},
    {"showAds", "()V"},
    {"loadNewInterstitial", "()V"},
    {"showInterstitial", "()V"},
    {"initializeAdMeditation", "()V"},
    {"isVideoAdReady", "()Z"},
    {"loadNewRewardedManually", "()V"},
    {"showVideoShop", "()V"},
    {"showVideoSkip", "()V"},
    {"androidShare", "(Ljava/lang/String;)V"},
    {"gotoFacebookPage", "()V"},
    {"openDashboard", "()V"},
    {"openAch", "()V"},
    {"postLeaderboard", "(Ljava/lang/String;I)V"},
    {"postAchievement", "(Ljava/lang/String;I)V"},
    {"isPKGID", "(Ljava/lang/String;)Z"},
    {"purchaseInApp", "(Ljava/lang/String;)V"},
    {"isOnDevice", "(Ljava/lang/String;)Z"},
    {"openMarketURL", "(Ljava/lang/String;)V"},
    {"openURL", "(Ljava/lang/String;)V"},
    {"getOnline", "()Z"},
    {"isOnlineInternetCheck", "()Z"},
    {"getTotalRAMSizeJNI", "()I"},
    {"initFirebase", "()V"},
    {"showLocalNotification", "(Ljava/lang/String;II)V"},
    {"openDialog", "(I)V"},
    {"dismissLoader", "()V"},
    {"exitApp", "()V"},
};

}  // namespace

void AppTest::TearDown() { shutDown(); }

void AppTest::setPackage(const std::string& packageId) {
    engine::registerHostMethod(
        kActivity, "isPKGID", "(Ljava/lang/String;)Z", [packageId](const engine::HostArgs& args) {
            // A call without arguments, or with a first argument that is no string, is answered 0,
            // just like a different package.
            const auto* asked = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
            return asked != nullptr && *asked == packageId ? 1 : 0;
        });
}

void AppTest::answer(const std::string& name, const std::string& signature, int value) {
    answerHost(kActivity, name, signature, value);
}

void AppTest::registerQuietHost() {
    for (const Method& method : kHostMethods) answer(std::string(method.name), std::string(method.signature));
}

std::vector<engine::HostCall> AppTest::callsOf(const std::string& method) {
    std::vector<engine::HostCall> calls;
    for (const engine::HostCall& call : hostLog())
        if (call.method == method) calls.push_back(call);
    return calls;
}

bool AppTest::launch() {
    appStartUp(engine::nativeCallInEnv());
    engine::Application* app = engine::Application::getInstance();
    return app != nullptr && app->run();
}

bool AppTest::relaunch() {
    if (engine::Application* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
    // The application is shut down before the director is reset, and both happen within the kill,
    // so launch() starts with neither left over.
    testing_support::FreshEngineState::killProcess([this] {
        shutDown();
        engine::Director::reset();
    });
    return launch();
}

void AppTest::shutDown() { appShutDown(); }

}  // namespace app_testing
