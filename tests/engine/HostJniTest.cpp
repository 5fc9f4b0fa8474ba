// The JNI backend against a real Java VM, with a Java stand-in for the host activity.
#include <engine/Host.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <thread>

#include "support/TestJavaVm.h"
#include "support/TestSupport.h"

#ifndef HOST_TEST_CLASS_PATH
#error "HOST_TEST_CLASS_PATH must name the folder with the compiled host stand-in"
#endif

namespace {

const std::string kActivity = "at/qor/pimvale3Plus/SuperAppActivity";

// Set by JavaVmEnvironment before the first test and null again after the last; the tests only
// borrow it.
JavaVM* g_vm = nullptr;

// What the native call-in last received. The count tells a repeated call from values left over by
// an earlier one.
struct Ping {
    std::string text;
    int number = 0;
    int count = 0;
};
Ping g_ping;

// Everything the VM prints comes here, so that a CheckJNI complaint fails the test it happened in.
std::atomic<int> g_jniWarnings{0};

// Installed as the VM's print hook, so it has the signature of vfprintf and returns its result.
// The message is formatted once into a buffer for searching and once to the real stream. The
// buffer cuts long messages at 1023 characters, which affects only the search, not the output.
jint JNICALL vmPrint(FILE* stream, const char* format, va_list args) {
    char text[1024];
    // Formatting uses up a va_list, so the search works on a copy and the original stays good for
    // vfprintf.
    va_list copy;
    va_copy(copy, args);
    std::vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    if (std::string(text).find("WARNING in native method") != std::string::npos) ++g_jniWarnings;
    return std::vfprintf(stream, format, args);
}

}  // namespace

// Found by the VM through its JNI name, as the device finds the game's call-ins.
extern "C" JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeTestPing(JNIEnv* env,
                                                                                           jclass,
                                                                                           jstring text,
                                                                                           jint number) {
    // A null text arrives as "", which the pingNativeWithNull case relies on.
    g_ping.text = engine::hostString(env, text);
    g_ping.number = number;
    ++g_ping.count;
}

// System.loadLibrary("hostjnitest") finds this program's own symbols through this entry.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_hostjnitest(JavaVM* vm, void*) {
    (void)engine::hostJniOnLoad(vm);
    return JNI_VERSION_1_8;  // the least a library linked into the program may answer
}

namespace {

/// Starts the VM once for the program and links the natives like the activity does.
class JavaVmEnvironment final : public ::testing::Environment {
public:
    // The order matters: the VM must exist before the class can be found, and loading the natives
    // through Java is what makes the VM call JNI_OnLoad_hostjnitest, which hands the VM to the
    // engine.
    void SetUp() override {
        JNIEnv* env = nullptr;
        ASSERT_TRUE(testing_support::createTestJavaVm(HOST_TEST_CLASS_PATH, g_vm, env,
                                                      reinterpret_cast<void*>(&vmPrint)));
        jclass activity = env->FindClass(kActivity.c_str());
        ASSERT_NE(activity, nullptr) << "host stand-in not on the class path";
        jmethodID load = env->GetStaticMethodID(activity, "loadNatives", "()V");
        ASSERT_NE(load, nullptr);
        env->CallStaticVoidMethod(activity, load);
        // A failed load is printed and cleared here, not asserted. The fixture notices it later,
        // because engine::javaVM() does not match g_vm then.
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
        }
        env->DeleteLocalRef(activity);
    }

    void TearDown() override {
        // The engine has to let go of the VM before it is destroyed, or it would keep a pointer to
        // a dead one.
        engine::setJavaVM(nullptr);
        if (g_vm != nullptr) g_vm->DestroyJavaVM();
        g_vm = nullptr;
    }
};

// The initializer runs before main, so the environment is registered in time for the test run.
// GoogleTest takes ownership of the object, which is why nothing deletes it.
[[maybe_unused]] const auto* const kVmEnvironment =
    ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

/// Raw JNI on the main thread, to look at the Java side without going through the host.
class HostJni : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(g_vm, nullptr);
        ASSERT_EQ(engine::javaVM(), g_vm) << "JNI_OnLoad did not hand over the VM";
        // GetEnv answers JNI_OK only on a thread that is attached to the VM, and the env it gives
        // is valid on that thread alone.
        ASSERT_EQ(g_vm->GetEnv(reinterpret_cast<void**>(&m_env), JNI_VERSION_1_6), JNI_OK);
        m_activity = m_env->FindClass(kActivity.c_str());
        ASSERT_NE(m_activity, nullptr);
        clearJavaLog();
        g_ping = {};
        g_jniWarnings = 0;
    }

    void TearDown() override {
        // DeleteLocalRef is among the few JNI calls allowed while an exception is pending, so it
        // may come before the check.
        if (m_activity != nullptr) m_env->DeleteLocalRef(m_activity);
        EXPECT_FALSE(m_env->ExceptionCheck()) << "left a pending exception";
        EXPECT_EQ(g_jniWarnings.load(), 0) << "CheckJNI found misuse, see above";
    }

    /// The stand-in's `calls` field.
    std::string javaLog() {
        jfieldID field = m_env->GetStaticFieldID(m_activity, "calls", "Ljava/lang/String;");
        auto text = static_cast<jstring>(m_env->GetStaticObjectField(m_activity, field));
        std::string log = engine::hostString(m_env, text);
        // This thread does not return to Java between calls, so its local references are not
        // released by themselves and are deleted by hand here and in the other helpers.
        m_env->DeleteLocalRef(text);
        return log;
    }

    void clearJavaLog() {
        jfieldID field = m_env->GetStaticFieldID(m_activity, "calls", "Ljava/lang/String;");
        jstring empty = m_env->NewStringUTF("");
        m_env->SetStaticObjectField(m_activity, field, empty);
        m_env->DeleteLocalRef(empty);
    }

    std::string javaGreeting() {
        jfieldID field = m_env->GetStaticFieldID(m_activity, "GREETING", "Ljava/lang/String;");
        auto text = static_cast<jstring>(m_env->GetStaticObjectField(m_activity, field));
        std::string greeting = engine::hostString(m_env, text);
        m_env->DeleteLocalRef(text);
        return greeting;
    }

    // Calls a static Java method without arguments that returns a String. If it throws, the word
    // "exception" comes back and the exception stays pending, so TearDown fails the test too.
    std::string callJavaText(const char* name) {
        jmethodID method = m_env->GetStaticMethodID(m_activity, name, "()Ljava/lang/String;");
        auto text = static_cast<jstring>(m_env->CallStaticObjectMethod(m_activity, method));
        if (m_env->ExceptionCheck()) return "exception";
        std::string result = engine::hostString(m_env, text);
        m_env->DeleteLocalRef(text);
        return result;
    }

    // An exception counts as false and stays pending. A test that expects false therefore cannot
    // pass by accident, because TearDown reports the pending exception.
    bool callJavaBool(const char* name) {
        jmethodID method = m_env->GetStaticMethodID(m_activity, name, "()Z");
        const bool result = m_env->CallStaticBooleanMethod(m_activity, method) != JNI_FALSE;
        return !m_env->ExceptionCheck() && result;
    }

    JNIEnv* m_env = nullptr;
    // A local reference, made in SetUp and deleted in TearDown, and usable only on the main
    // thread.
    jclass m_activity = nullptr;
};

TEST_F(HostJni, LoadingTheLibraryChoosesTheJniBackend) {
    EXPECT_EQ(engine::hostBackend(), engine::HostBackend::Jni);
    EXPECT_EQ(engine::hostJniEnv(), m_env);  // the VM's own thread is used as it is
}

TEST_F(HostJni, CallsEachResultTypeWithItsArguments) {
    engine::findHostMethod(kActivity, "hideAds", "()V").callVoid();
    // One lookup serves several calls; the found method is kept and called three times below.
    const engine::HostMethod isPkg = engine::findHostMethod(kActivity, "isPKGID", "(Ljava/lang/String;)Z");
    ASSERT_TRUE(isPkg.valid());
    EXPECT_TRUE(isPkg.callBool({"at.qor.pimvale3Plus"}));
    EXPECT_FALSE(isPkg.callBool({"at.qor.pimvale3"}));
    isPkg.callVoid({"dropped"});  // a boolean method called for its effect only
    EXPECT_EQ(engine::findHostMethod(kActivity, "getTotalRAMSizeJNI", "()I").callInt(), 2048);
    engine::findHostMethod(kActivity, "showLocalNotification", "(Ljava/lang/String;II)V")
        .callVoid({"Come back", 86400, -3});
    engine::findHostMethod(kActivity, "postLeaderboard", "(Ljava/lang/String;I)V").callVoid({"", 0});

    // The list is written by the Java side, so it proves that each call arrived in order with its
    // values intact, including a negative number and an empty text.
    EXPECT_EQ(javaLog(),
              "hideAds()\n"
              "isPKGID(at.qor.pimvale3Plus)\n"
              "isPKGID(at.qor.pimvale3)\n"
              "isPKGID(dropped)\n"
              "getTotalRAMSizeJNI()\n"
              "showLocalNotification(Come back, 86400, -3)\n"
              "postLeaderboard(, 0)\n");
    // The native table keeps its own call log. If it stays empty, the calls really went through
    // JNI.
    EXPECT_TRUE(engine::hostCallLog().empty()) << "the native table was asked instead";
}

TEST_F(HostJni, TextArgumentsAreReleasedAfterTheCall) {
    engine::findHostMethod(kActivity, "postLeaderboard", "(Ljava/lang/String;I)V").callVoid({"weekly", 12});
    // Java can collect the text only when no reference to it is left. A local reference forgotten
    // on this thread would keep it alive, as there is no return to Java that would free it.
    EXPECT_TRUE(callJavaBool("lastBoardCollected")) << "the text is still referenced from native code";
}

TEST_F(HostJni, TextsOutsideTheBasicPlaneCrossBothWays) {
    const std::string greeting = "Grüße € 😀";
    const engine::HostMethod isGreeting =
        engine::findHostMethod(kActivity, "isGreeting", "(Ljava/lang/String;)Z");
    EXPECT_TRUE(isGreeting.callBool({greeting}));
    // Java counts UTF-16 units: five for the first word, one for the euro sign, two for the emoji
    // and two blanks make 10. JNI's own UTF calls use a modified encoding without four-byte
    // sequences, so ordinary UTF-8 needs converting.
    EXPECT_NE(javaLog().find("isGreeting(10 units)"), std::string::npos) << javaLog();
    EXPECT_EQ(javaGreeting(), greeting);
}

TEST_F(HostJni, MissingMethodsAndClassesAreReportedMissing) {
    testing_support::LogCapture log;
    // Each row changes one part of a lookup that would otherwise succeed or names a method that
    // does not exist, so name, argument types, result type and class are all seen to matter.
    const struct {
        const char* label;
        std::string classPath;
        const char* name;
        const char* signature;
    } rows[] = {
        {"unknown name", kActivity, "showInterstitial", "()V"},
        {"other signature", kActivity, "isPKGID", "(I)Z"},
        {"other result", kActivity, "hideAds", "()Z"},
        {"unknown class", "at/qor/pimvale3Plus/NoSuchActivity", "hideAds", "()V"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        const engine::HostMethod method = engine::findHostMethod(row.classPath, row.name, row.signature);
        EXPECT_FALSE(method.valid());
        // A failed JNI lookup raises a Java error. It must be cleared inside findHostMethod, since
        // most JNI calls are forbidden while one is pending.
        EXPECT_FALSE(m_env->ExceptionCheck());
        // Calling a method that was not found does nothing, which the empty Java log at the end
        // confirms.
        method.callVoid();
    }
    EXPECT_TRUE(log.contains("SuperAppActivity.showInterstitial()V missing"));
    EXPECT_TRUE(log.contains("class at/qor/pimvale3Plus/NoSuchActivity missing"));
    EXPECT_EQ(javaLog(), "");
}

TEST_F(HostJni, JavaExceptionsAreClearedAndLogged) {
    testing_support::LogCapture log;
    engine::findHostMethod(kActivity, "failingCall", "()V").callVoid();
    EXPECT_FALSE(m_env->ExceptionCheck());
    EXPECT_TRUE(log.contains("failingCall()V threw java.lang.IllegalStateException: host refused"));

    // A question that throws is answered with false, and the exception is cleared and logged like
    // that of a void call.
    EXPECT_FALSE(engine::findHostMethod(kActivity, "failingQuestion", "()Z").callBool());
    EXPECT_FALSE(m_env->ExceptionCheck());
    EXPECT_TRUE(log.contains("java.lang.UnsupportedOperationException: no answer"));

    // The host must stay usable after both failures. The Java log also shows that the failing
    // methods were entered before they threw.
    engine::findHostMethod(kActivity, "hideAds", "()V").callVoid();
    EXPECT_EQ(javaLog(), "failingCall()\nfailingQuestion()\nhideAds()\n");
}

TEST_F(HostJni, AnExceptionLeftPendingByOthersIsClearedFirst) {
    jclass type = m_env->FindClass("java/lang/IllegalArgumentException");
    ASSERT_NE(type, nullptr);
    // ThrowNew only marks the exception as pending on this thread; the native code runs on. The
    // host then finds it before its own first JNI call, where going on would be misuse.
    m_env->ThrowNew(type, "stale");
    m_env->DeleteLocalRef(type);
    testing_support::LogCapture log;
    // The real answer shows that the old exception was removed without giving up the call.
    EXPECT_EQ(engine::findHostMethod(kActivity, "getTotalRAMSizeJNI", "()I").callInt(), 2048);
    EXPECT_TRUE(log.contains("cleared a pending java.lang.IllegalArgumentException: stale"));
    EXPECT_EQ(javaLog(), "getTotalRAMSizeJNI()\n");
}

TEST_F(HostJni, ASecondThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    bool wasDetached = false;
    bool found = false;
    // The results go into two flags and are checked after join, which makes reading them without a
    // lock correct and keeps the assertions on the main thread.
    std::thread caller([&] {
        JNIEnv* env = nullptr;
        // A fresh native thread is unknown to the VM. This check runs before the first host call,
        // because that call attaches the thread.
        wasDetached = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED;
        const engine::HostMethod post =
            engine::findHostMethod(kActivity, "postLeaderboard", "(Ljava/lang/String;I)V");
        found = post.valid();
        post.callVoid({"highscore", 4711});
    });
    caller.join();
    EXPECT_TRUE(wasDetached);
    EXPECT_TRUE(found);
    EXPECT_EQ(javaLog(), "postLeaderboard(highscore, 4711)\n");

    // Java noted its calling thread, so the name shows how the host attached it. That thread
    // object stops being alive once the native thread has detached.
    EXPECT_EQ(callJavaText("lastCallerName"), "engine host caller");
    EXPECT_FALSE(callJavaBool("lastCallerAlive")) << "the thread stayed attached after it ended";
}

TEST_F(HostJni, JavaReachesTheCallInsByTheirJniNames) {
    // A round trip: the host calls Java, and Java calls the native function back with "!" added to
    // the text and the number doubled, 21 to 42.
    engine::findHostMethod(kActivity, "pingNative", "(Ljava/lang/String;I)V").callVoid({"héllo 😀", 21});
    EXPECT_EQ(g_ping.count, 1);
    EXPECT_EQ(g_ping.text, "héllo 😀!");
    EXPECT_EQ(g_ping.number, 42);

    // Count 2 proves that the call-in ran again, so the empty text and -1 are new values and not
    // leftovers.
    engine::findHostMethod(kActivity, "pingNativeWithNull", "()V").callVoid();
    EXPECT_EQ(g_ping.count, 2);
    EXPECT_EQ(g_ping.text, "");
    EXPECT_EQ(g_ping.number, -1);
}

}  // namespace
