/*
 * Declares the native half of the host activity's static methods. The Java runtime looks each one
 * up by a symbol built from package, class and method name, so the functions sit in an extern "C"
 * block that keeps C++ name mangling away, and a rename on one side only ends in an
 * UnsatisfiedLinkError at the first call. The game records a request in hostRequests and asks the
 * host, and the host's answer comes back through one of these functions. The JNIEnv belongs to the
 * calling thread and a jstring argument lives only until the function returns, so work posted to
 * the engine thread has to carry copied values.
 */
#pragma once

// The host activity's way in: exported functions with the JNI names of its static native methods.
// They run on the host's thread, at any time, and copy what they are given. Settings writes and
// everything that reaches a screen are posted to the engine thread, and resuming the engine goes
// through the director's thread-safe request. An answer acts only on a request the game made
// (hostRequests.h), once; a video's reward is in the store file before the call-in returns.

#include <jni.h>

#include <atomic>

namespace callIns {

/// Set by the first return to the foreground; from the second on, the return is handled.
extern std::atomic<bool> resumeArmed;

}  // namespace callIns

extern "C" {

// The size arrives as a 32-bit whole number, so a fractional one such as 6.8 has to be rounded or
// cut on the Java side before the call.
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetInches(JNIEnv* env, jclass host,
                                                                                 jint inches);
// The prices are told apart by position alone. All fourteen have the same type, so swapping two of
// them here or in the Java call still compiles and links, and puts a price on the wrong product.
// Any jstring may be null, which has to be checked before its characters are read. hostText.h caps
// a host text kept in the store at 256 bytes: a three-byte character starting at offset 254 would
// end past the cap, so the text is cut to 254 bytes.
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSendIAPDetails(
    JNIEnv* env, jclass host, jstring price1, jstring price2, jstring price3, jstring price4, jstring price5,
    jstring price6, jstring price7, jstring price8, jstring price9, jstring price10, jstring price11,
    jstring price12, jstring price13, jstring price14);
// Unlike the fourteen texts above, this price is a plain number: there is no null case, but it
// brings no currency sign or local formatting with it. A jdouble is binary, so an amount such as
// 0.99 is only held approximately and should not be compared for equality.
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSendIAPDetailsSpecial(JNIEnv* env,
                                                                                             jclass host,
                                                                                             jdouble price);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeCloseWithoutError(JNIEnv* env,
                                                                                         jclass host);
// No product id comes with the failure, so it can only refer to the one purchase that waits;
// hostRequests::takePurchase() serves this case by taking that request without comparing ids.
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeShowIAPError(JNIEnv* env, jclass host);
/// The store delivered the product `productId` (its store id; null or empty when the host does
/// not say): credited only when it is the purchase the game asked for.
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeBuyCoins(JNIEnv* env, jclass host,
                                                                                jstring productId);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetBillingNotAvailable(JNIEnv* env,
                                                                                              jclass host,
                                                                                              jboolean flag);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetGCLogin(JNIEnv* env, jclass host,
                                                                                  jboolean flag);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetEventPopupRenew(JNIEnv* env,
                                                                                          jclass host);
// This is the one call-in with a result. The host's thread needs the value when the function
// returns, so the answer cannot be left to work posted to the engine thread.
JNIEXPORT jboolean JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeGetSettingsSound(JNIEnv* env,
                                                                                            jclass host);
// The host passes neither a screen nor an amount, so the screen to reward has to come from the
// game's own record. hostRequests::takeVideo() hands that record out once, and a repeated call for
// the same video finds nothing.
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeRewardUser(JNIEnv* env, jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeAfterRewardedClosed(JNIEnv* env,
                                                                                           jclass host);
// The counterpart of hostRequests::askedForInterstitial(), which has to run before the host shows
// the ad. takeInterstitial() clears the flag as it reads it, so a second closing call finds false
// and cannot start the level again.
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeAfterInterstitialClosed(JNIEnv* env,
                                                                                               jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeResumeKestrel(JNIEnv* env,
                                                                                     jclass host);
// It has the same signature as nativeResumeKestrel, so exchanging the two would still compile and
// link; only the exact name decides which Java call lands where.
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeRealKestrelResume(JNIEnv* env,
                                                                                         jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeAfterBannerDidLoad(JNIEnv* env,
                                                                                          jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeCreateRewardedGUI(JNIEnv* env,
                                                                                         jclass host);
// A removal has to travel by the same queue as the creation above. If it ran directly on the
// host's thread, it could overtake a creation still waiting for the engine thread and leave the
// picture standing.
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeRemoveRewardedGUI(JNIEnv* env,
                                                                                         jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeAdInitFinished(JNIEnv* env,
                                                                                      jclass host);

// The host calls these too; there is nothing to do for them here, whatever they pass.
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeOnActivityResult(JNIEnv* env,
                                                                                        jclass host);
// These entries have to stay although they do nothing, because a Java native method without its
// symbol throws when it is called. The short JNI name does not encode the parameter list, so the
// lookup succeeds even where the Java method declares more parameters than are named here.
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeInitGPG(JNIEnv* env, jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetAdClose(JNIEnv* env, jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetFBLoginButton(JNIEnv* env,
                                                                                        jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeAppInviteDialogSuccess(JNIEnv* env,
                                                                                              jclass host);
// The lower-case "f" after "native" is part of the symbol, and the lookup is case-sensitive.
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativefacebookShareSuccess(JNIEnv* env,
                                                                                            jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetFBmeUID(JNIEnv* env, jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeOfferwallClosed(JNIEnv* env,
                                                                                       jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeOfferwallAvailable(JNIEnv* env,
                                                                                          jclass host);
// An amount sent by the host is not read, so the host cannot set the size of a reward through this
// entry.
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetRewardAmount(JNIEnv* env,
                                                                                       jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeUnlockLevel(JNIEnv* env, jclass host);
// The Java method has no "native" prefix, so none may be added here.
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_InitCricket(JNIEnv* env, jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeDestroyCricket(JNIEnv* env,
                                                                                      jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeResumeCricket(JNIEnv* env,
                                                                                     jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativePauseCricket(JNIEnv* env, jclass host);
JNIEXPORT void JNICALL
Java_at_qor_pimvale3Plus_SuperAppActivity_nativeStopCricketAndDestroySounds(JNIEnv* env, jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeStartCricketAndPlaySounds(JNIEnv* env,
                                                                                                 jclass host);
// Pausing through this entry changes nothing, while its resume counterpart is among the call-ins
// that act. The animation and the sounds are stopped in
// GameApplication::applicationDidEnterBackground().
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeRealKestrelPause(JNIEnv* env,
                                                                                        jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeDestroyKestrel(JNIEnv* env,
                                                                                      jclass host);
JNIEXPORT void JNICALL Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetInterstitialLock(JNIEnv* env,
                                                                                           jclass host);

}  // extern "C"
