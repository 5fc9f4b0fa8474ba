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

    static native void nativeSendIAPDetails(String p1, String p2, String p3, String p4, String p5, String p6,
            String p7, String p8, String p9, String p10, String p11, String p12, String p13, String p14);

    /** Reports the first price and leaves the others unknown, as a store that is still loading does. */
    static void sendFirstPrice(String price) {
        nativeSendIAPDetails(price, null, null, null, null, null, null, null, null, null, null, null, null, null);
    }
}
