#pragma once

#include <jni.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

namespace detail {
class HostTarget;
}

/// One argument of a host call: a text (UTF-8 here, a Java string on the host) or a 32-bit integer.
using HostArg = std::variant<std::string, int>;
using HostArgs = std::vector<HostArg>;

/// Where host calls go: the native table (runner, tests) or a Java VM (the device, the JNI test).
enum class HostBackend { NativeTable, Jni };

/// A static method of a host class, found by findHostMethod. Default-constructed it is missing.
/// Calls run synchronously on the calling thread. The method runs with the result type its
/// signature names, also under callVoid (the answer is dropped); callBool is true when the result
/// is nonzero. A missing method gives false / 0. Arguments that do not fit the signature are not
/// passed and give false / 0, and so does a host exception; both are logged.
class HostMethod {
public:
    HostMethod() = default;
    /// Made by the backends.
    explicit HostMethod(std::shared_ptr<const detail::HostTarget> target);

    [[nodiscard]] bool valid() const { return m_target != nullptr; }

    void callVoid(const HostArgs& args = {}) const;
    [[nodiscard]] bool callBool(const HostArgs& args = {}) const;
    [[nodiscard]] int callInt(const HostArgs& args = {}) const;

private:
    enum class Want { Nothing, Bool, Int };
    int call(const HostArgs& args, Want want) const;

    std::shared_ptr<const detail::HostTarget> m_target;
};

/// Looks up a static method by class path ("a/b/Cls"), name and JNI signature ("(Ljava/lang/String;I)V").
/// Supported: arguments Ljava/lang/String; and I; results V, Z and I. Anything else is reported
/// missing with an error line. A missing method is warned once.
[[nodiscard]] HostMethod findHostMethod(const std::string& classPath, const std::string& name,
                                        const std::string& signature);

/// The native table unless a Java VM has been set.
[[nodiscard]] HostBackend hostBackend();

// --- Java VM ---

/// Sends host calls to this VM; null goes back to the native table. Set it before the first
/// host call, and clear it before the VM is destroyed.
void setJavaVM(JavaVM* vm);
[[nodiscard]] JavaVM* javaVM();

/// For the library's JNI_OnLoad: sets the VM and gives the JNI version to return.
[[nodiscard]] jint hostJniOnLoad(JavaVM* vm);

/// The calling thread's JNI environment, attaching the thread when needed (it is detached again
/// when the thread ends). Null without a VM.
[[nodiscard]] JNIEnv* hostJniEnv();

// --- Call-ins ---

/// A call-in's text argument as UTF-8; null gives "". Releases the Java characters before returning.
[[nodiscard]] std::string hostString(JNIEnv* env, jstring text);

/// A JNI environment for calling the call-ins without a VM (runner, tests). It only knows strings:
/// NewStringUTF, NewString, GetStringLength, GetStringChars, ReleaseStringChars, DeleteLocalRef and
/// the exception checks (never pending). Strings not deleted are freed by resetNativeHost().
[[nodiscard]] JNIEnv* nativeCallInEnv();

// --- Native host table ---

/// A host method written in C++: gets the call's arguments, answers with the method's result
/// (ignored for V, nonzero is true for Z).
using HostFunction = std::function<int(const HostArgs& args)>;

/// A host function that always answers `value`.
[[nodiscard]] HostFunction hostAnswer(int value);

/// Adds or replaces a method of the native table. A malformed or unsupported signature is refused
/// with an error line.
void registerHostMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                        HostFunction function);

/// One call made through the native table, in call order.
struct HostCall {
    std::string classPath;
    std::string method;
    std::string signature;
    HostArgs args;

    bool operator==(const HostCall&) const = default;
};

/// A copy of the calls made so far (thread-safe).
[[nodiscard]] std::vector<HostCall> hostCallLog();
void clearHostCallLog();

/// Readable form for logs and test failures: `postLeaderboard(Ljava/lang/String;I)V "best", 120`.
[[nodiscard]] std::string describeHostCall(const HostCall& call);

/// Forgets every registered method, the call log, the missing-method warnings and the strings of
/// nativeCallInEnv(); tests call it in SetUp.
void resetNativeHost();

}  // namespace engine
