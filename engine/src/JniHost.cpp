// The Java VM backend: thread attachment, class and method lookup, calls and host exceptions.
#include <engine/Host.h>
#include <engine/Log.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "HostInternal.h"
#include "Utf16.h"

namespace engine {
namespace {

constexpr const char* kTag = "host";
constexpr jint kJniVersion = JNI_VERSION_1_6;
// A writable array, since desktop JNI headers declare the name in JavaVMAttachArgs as a plain
// char*.
char kAttachedThreadName[] = "engine host caller";

// Atomic, as any thread may read it through hostJniEnv while setJavaVM stores a new one.
std::atomic<JavaVM*> g_vm{nullptr};

// Classes stay as global references: a thread attached from native code finds classes through the
// system class loader, which on a device does not see the app's own classes. Made on first use
// and never destroyed, as any thread may look up a method at any time.
struct ClassCache {
    std::mutex mutex;
    // Keyed by class path. The map owns the global references; JniTarget only borrows them.
    std::unordered_map<std::string, jclass> classes;
};

ClassCache& classCache() {
    static ClassCache* const cache = new ClassCache();
    return *cache;
}

/// Detaches the thread when it ends, if this code attached it.
struct ThreadAttachment {
    // Stays null on threads that were attached by someone else, which must not be detached from
    // here.
    JavaVM* vm = nullptr;
    ThreadAttachment() = default;
    ThreadAttachment(const ThreadAttachment&) = delete;
    ThreadAttachment& operator=(const ThreadAttachment&) = delete;
    ~ThreadAttachment() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

// Android's headers take the environment as JNIEnv**, the desktop ones as void**.
jint attachThread(JavaVM* vm, JNIEnv** env) {
    JavaVMAttachArgs args{kJniVersion, kAttachedThreadName, nullptr};
#if defined(__ANDROID__)
    return vm->AttachCurrentThread(env, &args);
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), &args);
#endif
}

/// Clears the pending exception and gives its toString() (or a plain word when that fails too).
std::string takeException(JNIEnv* env) {
    // The order matters: the throwable can only be fetched while it is pending, and the calls
    // below are not allowed until it is cleared.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = "an unknown exception";
    if (thrown == nullptr) return text;
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = type ? env->GetMethodID(type, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString != nullptr) {
        auto description = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // toString() is Java code and may throw as well; the plain default text then stays.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (description != nullptr) {
            text = hostString(env, description);
        }
        if (description != nullptr) env->DeleteLocalRef(description);
    } else {
        // A failed GetMethodID leaves an exception of its own.
        env->ExceptionClear();
    }
    if (type != nullptr) env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return text;
}

// An exception left over from earlier code would make the next JNI calls invalid, and the check
// after the call would blame it on `what`.
void clearStaleException(JNIEnv* env, const std::string& what) {
    if (env->ExceptionCheck())
        logWarn(kTag, "cleared a pending %s before %s", takeException(env).c_str(), what.c_str());
}

// The returned reference belongs to the cache, so callers must not delete it. A missing class
// gives null and is not remembered: the next lookup asks the VM again.
jclass findClass(JNIEnv* env, const std::string& classPath) {
    ClassCache& cache = classCache();
    {
        std::lock_guard lock(cache.mutex);
        const auto it = cache.classes.find(classPath);
        if (it != cache.classes.end()) return it->second;
    }
    // Not under the lock: loading a class may run Java code that calls back in.
    jclass local = env->FindClass(classPath.c_str());
    if (local == nullptr) {
        env->ExceptionClear();
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (global == nullptr) return nullptr;
    std::lock_guard lock(cache.mutex);
    // Between the two locks another thread may have stored the same class. emplace then keeps that
    // entry, so both threads return the same reference.
    const auto [it, added] = cache.classes.emplace(classPath, global);
    if (!added) env->DeleteGlobalRef(global);  // another thread was first
    return it->second;
}

// Must run while g_vm still holds the old VM, as global references can only be deleted through the
// VM that made them. The swap empties the cache under the lock and leaves the JNI work outside it.
void forgetClasses() {
    std::unordered_map<std::string, jclass> doomed;
    {
        ClassCache& cache = classCache();
        std::lock_guard lock(cache.mutex);
        doomed.swap(cache.classes);
    }
    // With nothing to delete, the calling thread is not attached needlessly.
    if (doomed.empty()) return;
    JNIEnv* env = hostJniEnv();
    if (env == nullptr) return;
    for (const auto& entry : doomed) env->DeleteGlobalRef(entry.second);
}

// One static Java method. invoke clears old exceptions, turns the arguments into jvalues, makes
// the call and drops the local references it created.
class JniTarget final : public detail::HostTarget {
public:
    JniTarget(std::string classPath, std::string name, std::string signature, HostSignature parsed,
              jclass type, jmethodID method)
        : HostTarget(std::move(classPath), std::move(name), std::move(signature), std::move(parsed)),
          m_class(type),
          m_method(method) {}

    int invoke(const HostArgs& args) const override {
        JNIEnv* env = hostJniEnv();
        if (env == nullptr) {
            logError(kTag, "no JNI environment, %s not called", describe().c_str());
            return 0;
        }
        clearStaleException(env, describe());
        // At least one slot, so data() points at real storage even when the method takes no
        // arguments.
        std::vector<jvalue> values(std::max<std::size_t>(args.size(), 1));
        std::vector<jobject> strings;
        const bool ready = makeArgs(env, args, values, strings);
        const int result = ready ? callMethod(env, values.data()) : 0;
        // Also runs when makeArgs failed halfway, as the texts made until then are in `strings`. A
        // thread attached from native code has no return to Java that would free local references,
        // so they would pile up.
        for (jobject str : strings) env->DeleteLocalRef(str);
        return result;
    }

private:
    // Relies on HostMethod::call having matched the arguments to the signature, so the jvalue
    // member filled here is the one the Java method reads.
    bool makeArgs(JNIEnv* env, const HostArgs& args, std::vector<jvalue>& values,
                  std::vector<jobject>& strings) const {
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (const int* number = std::get_if<int>(&args[i])) {
                values[i].i = static_cast<jint>(*number);
                continue;
            }
            // UTF-16 rather than NewStringUTF: that wants modified UTF-8, which differs for
            // characters outside the basic plane and for NUL.
            const std::u16string units = utf8ToUtf16(std::get<std::string>(args[i]));
            const std::vector<jchar> chars(units.begin(), units.end());
            jstring str = env->NewString(chars.data(), static_cast<jsize>(chars.size()));
            if (str == nullptr) {
                logError(kTag, "%s: could not make a text argument (%s), not called", describe().c_str(),
                         takeException(env).c_str());
                return false;
            }
            strings.push_back(str);
            values[i].l = str;
        }
        return true;
    }

    int callMethod(JNIEnv* env, const jvalue* values) const {
        int result = 0;
        switch (parsed().result) {
            case HostType::Void:
                env->CallStaticVoidMethodA(m_class, m_method, values);
                break;
            case HostType::Boolean:
                result = env->CallStaticBooleanMethodA(m_class, m_method, values) != JNI_FALSE ? 1 : 0;
                break;
            case HostType::Int:
                result = env->CallStaticIntMethodA(m_class, m_method, values);
                break;
            case HostType::String:
                break;  // never parsed as a result
        }
        // After a throw the returned value means nothing, and the exception must not stay pending
        // for the next JNI call.
        if (env->ExceptionCheck()) {
            logError(kTag, "%s threw %s, using 0", describe().c_str(), takeException(env).c_str());
            return 0;
        }
        return result;
    }

    // Borrowed from the class cache: good until setJavaVM changes the VM, after which the method
    // has to be looked up again.
    jclass m_class;
    // Stays valid while the class is loaded, which the cached global reference ensures.
    jmethodID m_method;
};

}  // namespace

void setJavaVM(JavaVM* vm) {
    // Setting the same VM again keeps the cached classes and the methods that borrow them.
    if (g_vm.load() == vm) return;
    forgetClasses();
    g_vm.store(vm);
}

JavaVM* javaVM() { return g_vm.load(); }

// Meant for JNI_OnLoad, whose return value tells the VM which JNI version the library needs.
jint hostJniOnLoad(JavaVM* vm) {
    setJavaVM(vm);
    return kJniVersion;
}

// Gives the calling thread's environment, attaching the thread if needed; null without a VM or
// when attaching fails. The pointer is valid on this thread only, so fetch it anew rather than
// storing it or handing it over.
JNIEnv* hostJniEnv() {
    JavaVM* vm = g_vm.load();
    if (vm == nullptr) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) {
        // Printed in hex without a prefix: version 1.6 is 0x00010006 and shows as 10006.
        if (firstWarning("jni version")) logError(kTag, "the VM refuses JNI version %x", kJniVersion);
        return nullptr;
    }
    if (attachThread(vm, &env) != JNI_OK || env == nullptr) {
        logError(kTag, "could not attach this thread to the VM");
        return nullptr;
    }
    // Reached only when this call did the attaching, so the detach at thread end is ours to do.
    // Later calls on this thread return early with JNI_OK.
    t_attachment.vm = vm;
    return env;
}

HostMethod findJniHostMethod(const std::string& classPath, const std::string& name,
                             const std::string& signature, const HostSignature& parsed) {
    const std::string what = describeHostMethod(classPath, name, signature);
    JNIEnv* env = hostJniEnv();
    if (env == nullptr) {
        logError(kTag, "no JNI environment, %s reported missing", what.c_str());
        return {};
    }
    clearStaleException(env, "looking up " + what);
    jclass type = findClass(env, classPath);
    if (type == nullptr) {
        if (firstWarning("missing class " + classPath)) logWarn(kTag, "class %s missing", classPath.c_str());
        return {};
    }
    // Finds static methods only; an instance method with the same name and signature counts as
    // missing.
    jmethodID method = env->GetStaticMethodID(type, name.c_str(), signature.c_str());
    if (method == nullptr) {
        // The failed lookup leaves an exception pending, which would disturb the caller's next JNI
        // call.
        env->ExceptionClear();
        if (firstWarning("missing " + what)) logWarn(kTag, "%s missing", what.c_str());
        return {};
    }
    return HostMethod(std::make_shared<JniTarget>(classPath, name, signature, parsed, type, method));
}

}  // namespace engine
