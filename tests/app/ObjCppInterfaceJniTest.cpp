// The bridge over a real Java VM, against the Java stand-in of the host activity.
#include <engine/Host.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "app/ObjCppInterface.h"

#include <engine/Director.h>
#include <engine/SettingsStore.h>

#include "support/FreshEngineState.h"
#include "support/TestJavaVm.h"

#ifndef HOST_TEST_CLASS_PATH
#error "HOST_TEST_CLASS_PATH must name the folder with the compiled host stand-in"
#endif
#ifndef GAME_CALL_INS_HEADER
#error "GAME_CALL_INS_HEADER must name the header that declares the call-ins"
#endif

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

// The stand-in's System.loadLibrary("hostjnitest") finds this program's own call-ins through this entry.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_hostjnitest(JavaVM* vm, void* reserved) {
    (void)JNI_OnLoad(vm, reserved);
    return JNI_VERSION_1_8;  // the least a library linked into the program may answer
}

namespace {

using objcppwrapper::ObjCppInterface;

class BridgeOverJni : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        JNIEnv* env = nullptr;
        ASSERT_TRUE(testing_support::createTestJavaVm(HOST_TEST_CLASS_PATH, s_vm, env));
    }

    static void TearDownTestSuite() {
        engine::setJavaVM(nullptr);
        if (s_vm != nullptr) s_vm->DestroyJavaVM();
        s_vm = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(s_vm, nullptr);
        ASSERT_GE(JNI_OnLoad(s_vm, nullptr), JNI_VERSION_1_6);  // the game library hands the VM over
        ASSERT_EQ(engine::hostBackend(), engine::HostBackend::Jni);
        ASSERT_EQ(s_vm->GetEnv(reinterpret_cast<void**>(&m_env), JNI_VERSION_1_6), JNI_OK);
        m_activity = m_env->FindClass(objcppwrapper::AppActivityClassName);
        ASSERT_NE(m_activity, nullptr);
        jstring empty = m_env->NewStringUTF("");
        m_env->SetStaticObjectField(m_activity, callsField(), empty);
        m_env->DeleteLocalRef(empty);
    }

    void TearDown() override {
        if (m_activity != nullptr) m_env->DeleteLocalRef(m_activity);
        EXPECT_FALSE(m_env->ExceptionCheck());
    }

    jfieldID callsField() { return m_env->GetStaticFieldID(m_activity, "calls", "Ljava/lang/String;"); }

    /// Links the native side as the activity does when it starts.
    void loadNatives() {
        jmethodID load = m_env->GetStaticMethodID(m_activity, "loadNatives", "()V");
        ASSERT_NE(load, nullptr);
        m_env->CallStaticVoidMethod(m_activity, load);
        ASSERT_FALSE(m_env->ExceptionCheck());
    }

    /// The method names of the call-ins the game's header declares.
    static std::set<std::string> declaredCallIns() {
        std::ifstream in(GAME_CALL_INS_HEADER);
        const std::string header((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string prefix = "Java_at_qor_pimvale3Plus_SuperAppActivity_";
        std::set<std::string> names;
        for (std::size_t at = header.find(prefix); at != std::string::npos; at = header.find(prefix, at)) {
            at += prefix.size();
            std::size_t end = at;
            while (end < header.size() && std::isalnum(static_cast<unsigned char>(header[end])) != 0) ++end;
            names.insert(header.substr(at, end - at));
        }
        return names;
    }

    /// What the Java side recorded, one "name(args)" line per call.
    std::string javaCalls() {
        auto text = static_cast<jstring>(m_env->GetStaticObjectField(m_activity, callsField()));
        std::string calls = engine::hostString(m_env, text);
        m_env->DeleteLocalRef(text);
        return calls;
    }

    static inline JavaVM* s_vm = nullptr;
    JNIEnv* m_env = nullptr;
    jclass m_activity = nullptr;
};

TEST_F(BridgeOverJni, CallsReachTheHostWithEachResultType) {
    ObjCppInterface::disableAds();
    EXPECT_TRUE(ObjCppInterface::isAppID("at.qor.pimvale3Plus"));
    EXPECT_FALSE(ObjCppInterface::isAppID("at.qor.pimvale2"));
    EXPECT_EQ(ObjCppInterface::getTotalRAMSize(), 2048);
    ObjCppInterface::showLocalNotification("Hearts are full", 3600, 4);
    ObjCppInterface::reportScore(9100, "board");
    EXPECT_EQ(javaCalls(),
              "hideAds()\n"
              "isPKGID(at.qor.pimvale3Plus)\n"
              "isPKGID(at.qor.pimvale2)\n"
              "getTotalRAMSizeJNI()\n"
              "showLocalNotification(Hearts are full, 3600, 4)\n"
              "postLeaderboard(board, 9100)\n");
}

TEST_F(BridgeOverJni, MethodsTheHostLacksGiveTheirFallbacks) {
    EXPECT_FALSE(ObjCppInterface::rewardVideoReady());
    EXPECT_FALSE(ObjCppInterface::isOnline());
    EXPECT_FALSE(ObjCppInterface::isGameOnDevice("QX1"));
    ObjCppInterface::isOnlineInternetCheck();
    ObjCppInterface::openFacebook();
    EXPECT_EQ(javaCalls(), "");
}

TEST_F(BridgeOverJni, HostReportsPricesThroughTheCallIn) {
    // The call-ins live in the game library; nothing here refers to them, the VM finds them by
    // their JNI names in this program.
    testing_support::FreshEngineState fresh;
    loadNatives();
    jmethodID send = m_env->GetStaticMethodID(m_activity, "sendFirstPrice", "(Ljava/lang/String;)V");
    ASSERT_NE(send, nullptr);
    jstring price = m_env->NewStringUTF("1,99 \u20ac");
    m_env->CallStaticVoidMethod(m_activity, send, price);
    m_env->DeleteLocalRef(price);
    ASSERT_FALSE(m_env->ExceptionCheck());

    engine::SettingsStore& store = engine::SettingsStore::shared();
    EXPECT_EQ(store.getString("InApp_30a_Price"), "");
    engine::Director::getInstance().step(1.0f / 60.0f);
    EXPECT_EQ(store.getString("InApp_30a_Price"), "1,99 \u20ac");
    EXPECT_EQ(store.getString("InApp_30b_Price"), "Buy");
    EXPECT_EQ(store.getString("InApp_34f_Price"), "Buy");
}

// Nothing in this program may refer to the call-ins' own objects, or it would link them whatever
// the game library does.
TEST_F(BridgeOverJni, TheVmFindsEveryCallIn) {
    testing_support::FreshEngineState fresh;
    loadNatives();
    jmethodID callEvery = m_env->GetStaticMethodID(m_activity, "callEveryNative", "()Ljava/lang/String;");
    ASSERT_NE(callEvery, nullptr);
    auto text = static_cast<jstring>(m_env->CallStaticObjectMethod(m_activity, callEvery));
    ASSERT_FALSE(m_env->ExceptionCheck());
    const std::string report = engine::hostString(m_env, text);
    m_env->DeleteLocalRef(text);
    engine::Director::getInstance().step(1.0f / 60.0f);
    objcppwrapper::deviceInches = 0;

    std::set<std::string> called;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find(" missing"), std::string::npos) << line;
        called.insert(line.substr(0, line.find(' ')));
    }
    EXPECT_EQ(called, declaredCallIns());
    // They are the game's: what they post ran on the frame.
    engine::SettingsStore& store = engine::SettingsStore::shared();
    EXPECT_EQ(store.getInt("Inches"), 9);
    EXPECT_TRUE(store.getBool("GCLogin"));
    EXPECT_TRUE(store.getBool("BillingNotAvailable"));
    EXPECT_DOUBLE_EQ(store.getDouble("IAP6PriceDouble"), 4.49);
}

}  // namespace
