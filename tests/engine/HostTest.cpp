/*
 * Exercises the host interface without a Java VM, where a table of registered native functions
 * plays the Java side. A test registers functions under class, name and signature, looks them up
 * as HostMethod objects, calls those, and then compares the answers and the call log. The table
 * and the log are shared by the whole process, so the fixture resets them around each test. The
 * last tests cover the JNIEnv that the engine offers for call-ins and its conversion between UTF-8
 * and UTF-16 text.
 */
#include <engine/Host.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/TestSupport.h"

using engine::findHostMethod;
using engine::hostAnswer;
using engine::HostArgs;
using engine::HostCall;
using engine::registerHostMethod;

namespace {

const std::string kActivity = "at/qor/pimvale3Plus/SuperAppActivity";

// Resets before and after each test, so that neither functions nor logged calls leak into the next
// one, whatever order the tests run in.
class NativeHost : public ::testing::Test {
protected:
    void SetUp() override { engine::resetNativeHost(); }
    void TearDown() override { engine::resetNativeHost(); }
};

TEST_F(NativeHost, IsTheBackendWithoutAVm) {
    // Everything below rests on this: once a VM has been handed to the engine, calls go through
    // JNI and the table is not asked.
    ASSERT_EQ(engine::javaVM(), nullptr);
    EXPECT_EQ(engine::hostBackend(), engine::HostBackend::NativeTable);
    EXPECT_EQ(engine::hostJniEnv(), nullptr);
}

TEST_F(NativeHost, LookupMatchesClassNameAndSignatureExactly) {
    registerHostMethod(kActivity, "postLeaderboard", "(Ljava/lang/String;I)V", hostAnswer(0));
    // Each failing row differs from the registered method in one part only. Even the result type
    // and the case of the name count, as they do in a JNI lookup.
    const struct {
        const char* label;
        std::string classPath;
        std::string name;
        std::string signature;
        bool found;
    } rows[] = {
        {"registered", kActivity, "postLeaderboard", "(Ljava/lang/String;I)V", true},
        {"other class", "at/qor/Other", "postLeaderboard", "(Ljava/lang/String;I)V", false},
        {"other name", kActivity, "postAchievement", "(Ljava/lang/String;I)V", false},
        {"other arguments", kActivity, "postLeaderboard", "(I)V", false},
        {"other result", kActivity, "postLeaderboard", "(Ljava/lang/String;I)Z", false},
        {"name case", kActivity, "PostLeaderboard", "(Ljava/lang/String;I)V", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(findHostMethod(row.classPath, row.name, row.signature).valid(), row.found);
    }
}

TEST_F(NativeHost, MissingMethodWarnsOnceAndCallsDoNothing) {
    testing_support::LogCapture log;
    engine::HostMethod missing = findHostMethod(kActivity, "showInterstitial", "()V");
    EXPECT_FALSE(missing.valid());
    (void)findHostMethod(kActivity, "showInterstitial", "()V");
    // Two lookups of the same missing method give one message, so code that asks again and again
    // does not flood the log.
    EXPECT_EQ(log.count("showInterstitial()V missing"), 1);

    missing.callVoid();
    EXPECT_FALSE(missing.callBool());
    EXPECT_EQ(missing.callInt(), 0);
    // A default-made HostMethod acts like one that was not found: it accepts any arguments and
    // answers false.
    EXPECT_FALSE(engine::HostMethod().callBool({"x"}));
    EXPECT_TRUE(engine::hostCallLog().empty());
}

TEST_F(NativeHost, UnsupportedSignaturesAreRefusedAndReportedMissing) {
    // Some of these are malformed, such as a missing bracket, a class name without its semicolon
    // or a second result letter. Others are proper JNI signatures that the host does not carry:
    // double, boolean, array and Object arguments, and a text result.
    const char* signatures[] = {"",
                                "()",
                                "(I",
                                "I)V",
                                "(D)V",
                                "(Z)V",
                                "()Ljava/lang/String;",
                                "(Ljava/lang/String)V",
                                "([I)V",
                                "(Ljava/lang/Object;)V",
                                "()VV"};
    for (const char* signature : signatures) {
        SCOPED_TRACE(signature);
        // A new capture per row, so that a message from an earlier signature cannot satisfy this
        // one.
        testing_support::LogCapture log;
        registerHostMethod(kActivity, "odd", signature, hostAnswer(1));
        EXPECT_TRUE(log.contains("not supported, not registered"));
        // Registering was refused, so the lookup finds nothing. It names the signature as the
        // reason with a message of its own.
        EXPECT_FALSE(findHostMethod(kActivity, "odd", signature).valid());
        EXPECT_TRUE(log.contains("not supported, reported missing"));
    }
}

TEST_F(NativeHost, CallLogKeepsEveryCallWithItsArgumentsInOrder) {
    registerHostMethod(kActivity, "showLocalNotification", "(Ljava/lang/String;II)V", hostAnswer(0));
    registerHostMethod(kActivity, "openDialog", "(I)V", hostAnswer(0));
    registerHostMethod(kActivity, "hideAds", "()V", hostAnswer(0));

    findHostMethod(kActivity, "showLocalNotification", "(Ljava/lang/String;II)V")
        .callVoid({"Grüße € 😀", 3600, -7});
    findHostMethod(kActivity, "hideAds", "()V").callVoid();
    // A found method can be kept and called repeatedly; the numbers 2 and 1 show that the log
    // keeps call order and does not sort.
    const engine::HostMethod dialog = findHostMethod(kActivity, "openDialog", "(I)V");
    dialog.callVoid({2});
    dialog.callVoid({1});

    const std::vector<HostCall> expected = {
        {kActivity, "showLocalNotification", "(Ljava/lang/String;II)V", {"Grüße € 😀", 3600, -7}},
        {kActivity, "hideAds", "()V", {}},
        {kActivity, "openDialog", "(I)V", {2}},
        {kActivity, "openDialog", "(I)V", {1}},
    };
    // Compares whole records: class, name, signature and each argument with its type.
    EXPECT_EQ(engine::hostCallLog(), expected);
    EXPECT_EQ(engine::describeHostCall(engine::hostCallLog().front()),
              "showLocalNotification(Ljava/lang/String;II)V \"Grüße € 😀\", 3600, -7");

    engine::clearHostCallLog();
    EXPECT_TRUE(engine::hostCallLog().empty());
    // Clearing the log leaves the registrations alone, so the method found earlier still works and
    // its call becomes the first entry.
    dialog.callVoid({3});
    ASSERT_EQ(engine::hostCallLog().size(), 1U);
    EXPECT_EQ(engine::hostCallLog().front().args, HostArgs{3});
}

TEST_F(NativeHost, ArgumentsThatDoNotFitAreNotCalled) {
    int runs = 0;
    // The function refers to the local counter and must not be called once this test has ended.
    // TearDown drops it with the rest of the table.
    registerHostMethod(kActivity, "postAchievement", "(Ljava/lang/String;I)V", [&runs](const HostArgs&) {
        ++runs;
        return 0;
    });
    const engine::HostMethod method = findHostMethod(kActivity, "postAchievement", "(Ljava/lang/String;I)V");
    // For a text and a number these are, in order: nothing, too few, swapped, a text in place of
    // the number, and one too many.
    const HostArgs wrong[] = {{}, {"ach"}, {5, "ach"}, {"ach", "5"}, {"ach", 5, 1}};
    testing_support::LogCapture log;
    for (const HostArgs& args : wrong) method.callVoid(args);
    EXPECT_EQ(runs, 0);
    // A refused call leaves no trace in the log, which holds only calls that were carried out.
    EXPECT_TRUE(engine::hostCallLog().empty());
    EXPECT_EQ(log.count("does not take"), 1);  // once per method, not per call

    // The refusals do not spoil the method; a fitting call afterwards still runs the function,
    // once.
    method.callVoid({"ach", 5});
    EXPECT_EQ(runs, 1);
}

TEST_F(NativeHost, ScriptedAnswersFollowTheResultType) {
    registerHostMethod(kActivity, "getTotalRAMSizeJNI", "()I", hostAnswer(3072));
    registerHostMethod(kActivity, "getOnline", "()Z", hostAnswer(2));  // any nonzero is true
    registerHostMethod(kActivity, "isVideoAdReady", "()Z", hostAnswer(0));
    // The function may take argument 0 as a text without checking, because calls that do not fit
    // the signature are turned away before it runs.
    registerHostMethod(kActivity, "isPKGID", "(Ljava/lang/String;)Z", [](const HostArgs& args) {
        return std::get<std::string>(args.at(0)) == "at.qor.pimvale3Plus" ? 1 : 0;
    });

    // An int method passes its number through unchanged, while a boolean method reduces it to 0 or
    // 1, so the scripted 2 reads as 1 even through callInt.
    EXPECT_EQ(findHostMethod(kActivity, "getTotalRAMSizeJNI", "()I").callInt(), 3072);
    EXPECT_TRUE(findHostMethod(kActivity, "getOnline", "()Z").callBool());
    EXPECT_EQ(findHostMethod(kActivity, "getOnline", "()Z").callInt(), 1);  // as a Java boolean would
    EXPECT_FALSE(findHostMethod(kActivity, "isVideoAdReady", "()Z").callBool());
    const engine::HostMethod isPkg = findHostMethod(kActivity, "isPKGID", "(Ljava/lang/String;)Z");
    EXPECT_TRUE(isPkg.callBool({"at.qor.pimvale3Plus"}));
    EXPECT_FALSE(isPkg.callBool({"at.qor.pimvale3"}));

    // A boolean method called as a void call still runs and is logged.
    findHostMethod(kActivity, "getOnline", "()Z").callVoid();
    EXPECT_EQ(engine::hostCallLog().back().method, "getOnline");
}

TEST_F(NativeHost, ReRegisteringReplacesTheAnswerAndResetForgetsIt) {
    registerHostMethod(kActivity, "getTotalRAMSizeJNI", "()I", hostAnswer(1));
    registerHostMethod(kActivity, "getTotalRAMSizeJNI", "()I", hostAnswer(4));
    // The second registration replaces the first under the same key, so 4 is answered and not 1.
    EXPECT_EQ(findHostMethod(kActivity, "getTotalRAMSizeJNI", "()I").callInt(), 4);

    engine::resetNativeHost();
    EXPECT_FALSE(findHostMethod(kActivity, "getTotalRAMSizeJNI", "()I").valid());
    EXPECT_TRUE(engine::hostCallLog().empty());
}

TEST_F(NativeHost, AskingAResultOfAVoidMethodGivesZeroWithAWarning) {
    registerHostMethod(kActivity, "exitApp", "()V", hostAnswer(9));
    testing_support::LogCapture log;
    // The signature promises no result, so the scripted 9 is dropped and 0 returned. The call
    // itself still takes place and is logged.
    EXPECT_EQ(findHostMethod(kActivity, "exitApp", "()V").callInt(), 0);
    EXPECT_TRUE(log.contains("gives no result"));
    EXPECT_EQ(engine::hostCallLog().size(), 1U);
}

TEST_F(NativeHost, HostFunctionMayCallTheHostAgain) {
    // The inner method is looked up only when the outer one runs, so it may be registered
    // afterwards. The host must not hold a plain lock while it runs a function, or this nested
    // call would block forever.
    registerHostMethod(kActivity, "showVideoShop", "()V", [](const HostArgs&) {
        findHostMethod(kActivity, "dismissLoader", "()V").callVoid();
        return 0;
    });
    registerHostMethod(kActivity, "dismissLoader", "()V", hostAnswer(0));
    findHostMethod(kActivity, "showVideoShop", "()V").callVoid();
    const std::vector<HostCall> log = engine::hostCallLog();
    ASSERT_EQ(log.size(), 2U);
    // The outer call comes first because a call is logged before its function runs, not after it
    // returns.
    EXPECT_EQ(log[0].method, "showVideoShop");
    EXPECT_EQ(log[1].method, "dismissLoader");
}

TEST_F(NativeHost, CallsFromSeveralThreadsAreAllLogged) {
    // Registered before any thread starts, so the threads compete only in looking up, calling and
    // logging.
    registerHostMethod(kActivity, "openDialog", "(I)V", hostAnswer(0));
    constexpr int kThreads = 4;
    constexpr int kCallsEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kCallsEach; ++i)
                findHostMethod(kActivity, "openDialog", "(I)V").callVoid({t});
        });
    for (std::thread& thread : threads) thread.join();
    // 4 threads with 50 calls each must leave 200 entries. Their order is not checked, as it
    // changes from run to run.
    EXPECT_EQ(engine::hostCallLog().size(), static_cast<std::size_t>(kThreads * kCallsEach));
}

// Uses the same resets, which here also release the strings a test has made through the env and
// not deleted.
class NativeCallInEnv : public NativeHost {};

TEST_F(NativeCallInEnv, TextsRoundTripAsUtf8) {
    JNIEnv* env = engine::nativeCallInEnv();
    // Covers the empty text and sequences of one to four bytes; the emoji needs a surrogate pair
    // on the UTF-16 side.
    const char* texts[] = {"", "Buy", "1,99 €", "Grüße 😀 ok", "日本語"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        jstring str = env->NewStringUTF(text);
        ASSERT_NE(str, nullptr);
        EXPECT_EQ(engine::hostString(env, str), text);
        env->DeleteLocalRef(str);
    }
    EXPECT_EQ(engine::hostString(env, nullptr), "");
}

TEST_F(NativeCallInEnv, Utf16LengthAndMalformedBytes) {
    JNIEnv* env = engine::nativeCallInEnv();
    jstring emoji = env->NewStringUTF("a😀");
    EXPECT_EQ(env->GetStringLength(emoji), 3);  // one unit and a surrogate pair
    // A cut-off sequence and a lone continuation byte each become U+FFFD.
    jstring broken = env->NewStringUTF("x\xE2\x82 \x80y");
    // The two bytes of the cut-off sequence become one replacement character together, not one
    // each, and the blank that interrupts them is kept.
    EXPECT_EQ(engine::hostString(env, broken), "x\xEF\xBF\xBD \xEF\xBF\xBDy");
    // 0xD83D is the first half of a pair, but 'b' follows in place of the second half. Only the
    // half is replaced; the letters around it survive.
    const jchar loneSurrogate[] = {'a', 0xD83D, 'b'};
    jstring lone = env->NewString(loneSurrogate, 3);
    // The literal is split because a hex escape takes in as many hex digits as follow, and "b" is
    // one, so "\xBDb" would be read as a single escape.
    EXPECT_EQ(engine::hostString(env, lone),
              "a\xEF\xBF\xBD"
              "b");
    // Malformed text is repaired without raising an exception that a caller would have to clear.
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(emoji);
    // broken and lone are left to resetNativeHost().
}

}  // namespace
