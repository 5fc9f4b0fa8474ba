// Host call-ins that arrive all at once before start-up lose none of their work. The engine's
// services are made once a process, so each trial runs in a child process that has made none.
#include <engine/Application.h>
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Host.h>
#include <engine/Log.h>
#include <engine/SettingsStore.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "app/GameApplication.h"
#include "app/callIns.h"
#include "support/TempDir.h"

namespace {

constexpr int kTrials = 20;
constexpr int kHostThreads = 24;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesToDrain = 60;

/// What a host thread sends: a call-in whose key the first frame writes.
struct CallIn {
    void (*send)(JNIEnv* env);
    const char* key;
};

const CallIn kCallIns[] = {
    {[](JNIEnv* env) { Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetGCLogin(env, nullptr, JNI_TRUE); },
     "GCLogin"},
    {[](JNIEnv* env) {
         Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetBillingNotAvailable(env, nullptr, JNI_TRUE);
     },
     "BillingNotAvailable"},
    {[](JNIEnv* env) { Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetEventPopupRenew(env, nullptr); },
     "eventPopupShowAble"},
};

enum Outcome { kAllRan = 0, kWorkLost = 1, kKeyLost = 2, kNoLaunch = 3 };

/// The race, start-up and first frame in a process that has made no engine object yet.
Outcome raceThenStart(const std::string& writableFolder) {
    engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
    std::atomic<bool> go{false};
    std::atomic<int> ran{0};
    std::vector<std::thread> hosts;
    for (int i = 0; i < kHostThreads; ++i) {
        hosts.emplace_back([&go, &ran, i] {
            while (!go.load()) std::this_thread::yield();
            kCallIns[static_cast<std::size_t>(i) % std::size(kCallIns)].send(engine::nativeCallInEnv());
            engine::Director::getInstance().getScheduler().post([&ran] { ran.fetch_add(1); });
        });
    }
    go.store(true);
    for (std::thread& host : hosts) host.join();

    engine::FileUtils::shared().setWritableFolder(writableFolder);
    appStartUp(engine::nativeCallInEnv());
    engine::Application* app = engine::Application::getInstance();
    if (app == nullptr || !app->run()) return kNoLaunch;
    // Posted work runs within a time budget a frame, so a busy machine may spread it over a few.
    for (int frame = 0; frame < kFramesToDrain && ran.load() != kHostThreads; ++frame)
        engine::Director::getInstance().step(kFrame);

    if (ran.load() != kHostThreads) return kWorkLost;
    for (const CallIn& callIn : kCallIns)
        if (!engine::SettingsStore::shared().getBool(callIn.key)) return kKeyLost;
    return kAllRan;
}

TEST(StartupRace, CallInsBeforeStartUpLoseNoWork) {
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        const testing_support::TempDir dir;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // No destructors or leak checks in the child: it stands for a process that goes on.
        if (child == 0) _exit(raceThenStart(dir.file("writable")));
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), kAllRan)
            << "1: posted work lost, 2: a call-in's key lost, 3: no launch";
    }
}

}  // namespace
