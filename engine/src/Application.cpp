#include <engine/Application.h>

#include <engine/Log.h>

#include <atomic>
#include <mutex>
#include <utility>

namespace engine {
namespace {

constexpr const char* kTag = "application";
constexpr const char* kDefaultLanguageCode = "en";

// Read by work posted from the host's threads, possibly while the process ends.
std::atomic<Application*> g_instance{nullptr};

// The platform may report the language from its own thread.
std::mutex g_languageMutex;
std::string g_languageCode = kDefaultLanguageCode;

}  // namespace

Application::Application() {
    if (g_instance.exchange(this) != nullptr)
        logWarn(kTag, "a second application object replaces the live one");
}

Application::~Application() {
    Application* self = this;
    g_instance.compare_exchange_strong(self, nullptr);
}

Application* Application::getInstance() { return g_instance.load(); }

bool Application::run() {
    if (m_launched) {
        logWarn(kTag, "the app has launched already; run() ignored");
        return false;
    }
    m_launched = true;
    initContextAttributes();
    return applicationDidFinishLaunching();
}

std::string Application::getCurrentLanguageCode() {
    const std::lock_guard lock(g_languageMutex);
    return g_languageCode;
}

void Application::setCurrentLanguageCode(std::string code) {
    const std::lock_guard lock(g_languageMutex);
    g_languageCode = std::move(code);
}

}  // namespace engine
