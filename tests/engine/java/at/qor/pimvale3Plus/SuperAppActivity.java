package at.qor.pimvale3Plus;

import java.lang.ref.WeakReference;

/** Stand-in for the host activity: records every static call the native side makes. */
public final class SuperAppActivity {
    /** One line per call, "name(arg, arg)", oldest first; read from native code. */
    static String calls = "";
    /** Read from native code to check texts coming in. */
    static final String GREETING = "Gr\u00fc\u00dfe \u20ac \uD83D\uDE00";

    private static Thread lastCaller;
    private static WeakReference<String> lastBoard = new WeakReference<>(null);

    private SuperAppActivity() {}

    private static synchronized void record(String call) {
        calls += call + "\n";
        lastCaller = Thread.currentThread();
    }

    /** Links the native side, as the activity does when it starts. */
    static void loadNatives() {
        System.loadLibrary("hostjnitest");
    }

    static void hideAds() {
        record("hideAds()");
    }

    static boolean isPKGID(String pkg) {
        record("isPKGID(" + pkg + ")");
        return "at.qor.pimvale3Plus".equals(pkg);
    }

    static int getTotalRAMSizeJNI() {
        record("getTotalRAMSizeJNI()");
        return 2048;
    }

    static void showLocalNotification(String text, int delay, int id) {
        record("showLocalNotification(" + text + ", " + delay + ", " + id + ")");
    }

    static void postLeaderboard(String board, int score) {
        record("postLeaderboard(" + board + ", " + score + ")");
        lastBoard = new WeakReference<>(board);
    }

    /** Whether the last board text is gone after a collection, that is nothing holds it any more. */
    static boolean lastBoardCollected() {
        System.gc();
        return lastBoard.get() == null;
    }

    static boolean isGreeting(String text) {
        record("isGreeting(" + text.length() + " units)");
        return GREETING.equals(text);
    }

    static void failingCall() {
        record("failingCall()");
        throw new IllegalStateException("host refused");
    }

    static boolean failingQuestion() {
        record("failingQuestion()");
        throw new UnsupportedOperationException("no answer");
    }

    static synchronized String lastCallerName() {
        return lastCaller == null ? "" : lastCaller.getName();
    }

    static synchronized boolean lastCallerAlive() {
        return lastCaller != null && lastCaller.isAlive();
    }

    static native void nativeTestPing(String text, int number);

    static void pingNative(String text, int number) {
        record("pingNative(" + text + ", " + number + ")");
        nativeTestPing(text + "!", number * 2);
    }

    static void pingNativeWithNull() {
        nativeTestPing(null, -1);
    }

    // The game library's call-ins, as the host activity declares them.
    static native void nativeSetInches(int inches);
    static native void nativeSendIAPDetails(String p1, String p2, String p3, String p4, String p5, String p6,
            String p7, String p8, String p9, String p10, String p11, String p12, String p13, String p14);
    static native void nativeSendIAPDetailsSpecial(double price);
    static native void nativeCloseWithoutError();
    static native void nativeShowIAPError();
    static native void nativeBuyCoins(String productId);
    static native void nativeSetBillingNotAvailable(boolean flag);
    static native void nativeSetGCLogin(boolean flag);
    static native void nativeSetEventPopupRenew();
    static native boolean nativeGetSettingsSound();
    static native void nativeRewardUser();
    static native void nativeAfterRewardedClosed();
    static native void nativeAfterInterstitialClosed();
    static native void nativeResumeKestrel();
    static native void nativeRealKestrelResume();
    static native void nativeAfterBannerDidLoad();
    static native void nativeCreateRewardedGUI();
    static native void nativeRemoveRewardedGUI();
    static native void nativeAdInitFinished();
    static native void nativeOnActivityResult();
    static native void nativeInitGPG();
    static native void nativeSetAdClose();
    static native void nativeSetFBLoginButton();
    static native void nativeAppInviteDialogSuccess();
    static native void nativefacebookShareSuccess();
    static native void nativeSetFBmeUID();
    static native void nativeOfferwallClosed();
    static native void nativeOfferwallAvailable();
    static native void nativeSetRewardAmount();
    static native void nativeUnlockLevel();
    static native void InitCricket();
    static native void nativeDestroyCricket();
    static native void nativeResumeCricket();
    static native void nativePauseCricket();
    static native void nativeStopCricketAndDestroySounds();
    static native void nativeStartCricketAndPlaySounds();
    static native void nativeRealKestrelPause();
    static native void nativeDestroyKestrel();
    static native void nativeSetInterstitialLock();

    /** Reports the first price and leaves the others unknown, as a store that is still loading does. */
    static void sendFirstPrice(String price) {
        nativeSendIAPDetails(price, null, null, null, null, null, null, null, null, null, null, null, null, null);
    }

    /**
     * Calls every call-in once with plain arguments. One line per call-in: its name, followed by
     * " missing" when the VM found no native code for it.
     */
    static String callEveryNative() {
        StringBuilder report = new StringBuilder();
        call(report, "nativeSetInches", () -> nativeSetInches(9));
        call(report, "nativeSendIAPDetails", () -> sendFirstPrice("2,49"));
        call(report, "nativeSendIAPDetailsSpecial", () -> nativeSendIAPDetailsSpecial(4.49));
        call(report, "nativeCloseWithoutError", () -> nativeCloseWithoutError());
        call(report, "nativeShowIAPError", () -> nativeShowIAPError());
        call(report, "nativeBuyCoins", () -> nativeBuyCoins("at.qor.pimvale3plus.inapp34a"));
        call(report, "nativeSetBillingNotAvailable", () -> nativeSetBillingNotAvailable(true));
        call(report, "nativeSetGCLogin", () -> nativeSetGCLogin(true));
        call(report, "nativeSetEventPopupRenew", () -> nativeSetEventPopupRenew());
        call(report, "nativeGetSettingsSound", () -> nativeGetSettingsSound());
        call(report, "nativeRewardUser", () -> nativeRewardUser());
        call(report, "nativeAfterRewardedClosed", () -> nativeAfterRewardedClosed());
        call(report, "nativeAfterInterstitialClosed", () -> nativeAfterInterstitialClosed());
        call(report, "nativeResumeKestrel", () -> nativeResumeKestrel());
        call(report, "nativeRealKestrelResume", () -> nativeRealKestrelResume());
        call(report, "nativeAfterBannerDidLoad", () -> nativeAfterBannerDidLoad());
        call(report, "nativeCreateRewardedGUI", () -> nativeCreateRewardedGUI());
        call(report, "nativeRemoveRewardedGUI", () -> nativeRemoveRewardedGUI());
        call(report, "nativeAdInitFinished", () -> nativeAdInitFinished());
        call(report, "nativeOnActivityResult", () -> nativeOnActivityResult());
        call(report, "nativeInitGPG", () -> nativeInitGPG());
        call(report, "nativeSetAdClose", () -> nativeSetAdClose());
        call(report, "nativeSetFBLoginButton", () -> nativeSetFBLoginButton());
        call(report, "nativeAppInviteDialogSuccess", () -> nativeAppInviteDialogSuccess());
        call(report, "nativefacebookShareSuccess", () -> nativefacebookShareSuccess());
        call(report, "nativeSetFBmeUID", () -> nativeSetFBmeUID());
        call(report, "nativeOfferwallClosed", () -> nativeOfferwallClosed());
        call(report, "nativeOfferwallAvailable", () -> nativeOfferwallAvailable());
        call(report, "nativeSetRewardAmount", () -> nativeSetRewardAmount());
        call(report, "nativeUnlockLevel", () -> nativeUnlockLevel());
        call(report, "InitCricket", () -> InitCricket());
        call(report, "nativeDestroyCricket", () -> nativeDestroyCricket());
        call(report, "nativeResumeCricket", () -> nativeResumeCricket());
        call(report, "nativePauseCricket", () -> nativePauseCricket());
        call(report, "nativeStopCricketAndDestroySounds", () -> nativeStopCricketAndDestroySounds());
        call(report, "nativeStartCricketAndPlaySounds", () -> nativeStartCricketAndPlaySounds());
        call(report, "nativeRealKestrelPause", () -> nativeRealKestrelPause());
        call(report, "nativeDestroyKestrel", () -> nativeDestroyKestrel());
        call(report, "nativeSetInterstitialLock", () -> nativeSetInterstitialLock());
        return report.toString();
    }

    private static void call(StringBuilder report, String name, Runnable callIn) {
        try {
            callIn.run();
            report.append(name).append('\n');
        } catch (UnsatisfiedLinkError e) {
            report.append(name).append(" missing\n");
        }
    }
}
