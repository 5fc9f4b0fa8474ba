// The native host table and the string-only JNI environment for call-ins without a VM.
#include <engine/Host.h>
#include <engine/Log.h>

#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include "HostInternal.h"
#include "Utf16.h"

namespace engine {
namespace {

constexpr const char* kTag = "host";

using MethodKey = std::tuple<std::string, std::string, std::string>;

std::mutex g_tableMutex;
std::map<MethodKey, HostFunction> g_methods;
std::vector<HostCall> g_calls;

class NativeTarget final : public detail::HostTarget {
public:
    NativeTarget(std::string classPath, std::string name, std::string signature, HostSignature parsed,
                 HostFunction function)
        : HostTarget(std::move(classPath), std::move(name), std::move(signature), std::move(parsed)),
          m_function(std::move(function)) {}

    int invoke(const HostArgs& args) const override {
        {
            std::lock_guard lock(g_tableMutex);
            g_calls.push_back({classPath(), name(), signature(), args});
        }
        // Not under the lock: a host function may call the host again.
        return m_function ? m_function(args) : 0;
    }

private:
    HostFunction m_function;
};

// --- Strings of nativeCallInEnv() ---

struct NativeString final : _jstring {
    std::vector<jchar> chars;
};

std::mutex g_stringsMutex;
std::unordered_map<const _jobject*, std::unique_ptr<NativeString>> g_strings;

jstring newNativeString(std::vector<jchar> chars) {
    auto str = std::make_unique<NativeString>();
    str->chars = std::move(chars);
    jstring handle = str.get();
    std::lock_guard lock(g_stringsMutex);
    g_strings.emplace(handle, std::move(str));
    return handle;
}

const NativeString* findNativeString(jobject ref) {
    std::lock_guard lock(g_stringsMutex);
    const auto it = g_strings.find(ref);
    return it == g_strings.end() ? nullptr : it->second.get();
}

jstring JNICALL envNewStringUtf(JNIEnv*, const char* utf) {
    if (utf == nullptr) return nullptr;
    const std::u16string units = utf8ToUtf16(utf);
    return newNativeString(std::vector<jchar>(units.begin(), units.end()));
}

jstring JNICALL envNewString(JNIEnv*, const jchar* chars, jsize length) {
    if (chars == nullptr && length > 0) return nullptr;
    return newNativeString(std::vector<jchar>(chars, chars + (length > 0 ? length : 0)));
}

jsize JNICALL envGetStringLength(JNIEnv*, jstring text) {
    const NativeString* str = findNativeString(text);
    return str ? static_cast<jsize>(str->chars.size()) : 0;
}

const jchar* JNICALL envGetStringChars(JNIEnv*, jstring text, jboolean* isCopy) {
    if (isCopy) *isCopy = JNI_FALSE;
    const NativeString* str = findNativeString(text);
    if (str == nullptr) return nullptr;
    // Never null for a known string, also when it is empty.
    static const jchar kEmpty = 0;
    return str->chars.empty() ? &kEmpty : str->chars.data();
}

void JNICALL envReleaseStringChars(JNIEnv*, jstring, const jchar*) {}

void JNICALL envDeleteLocalRef(JNIEnv*, jobject ref) {
    std::unique_ptr<NativeString> doomed;
    std::lock_guard lock(g_stringsMutex);
    const auto it = g_strings.find(ref);
    if (it == g_strings.end()) return;
    doomed = std::move(it->second);
    g_strings.erase(it);
}

jboolean JNICALL envExceptionCheck(JNIEnv*) { return JNI_FALSE; }
jthrowable JNICALL envExceptionOccurred(JNIEnv*) { return nullptr; }
void JNICALL envExceptionClear(JNIEnv*) {}

JNINativeInterface_ makeStringTable() {
    JNINativeInterface_ table{};
    table.NewStringUTF = envNewStringUtf;
    table.NewString = envNewString;
    table.GetStringLength = envGetStringLength;
    table.GetStringChars = envGetStringChars;
    table.ReleaseStringChars = envReleaseStringChars;
    table.DeleteLocalRef = envDeleteLocalRef;
    table.ExceptionCheck = envExceptionCheck;
    table.ExceptionOccurred = envExceptionOccurred;
    table.ExceptionClear = envExceptionClear;
    return table;
}

void forgetNativeStrings() {
    std::unordered_map<const _jobject*, std::unique_ptr<NativeString>> doomed;
    std::lock_guard lock(g_stringsMutex);
    doomed.swap(g_strings);
}

const JNINativeInterface_ g_stringTable = makeStringTable();
JNIEnv g_nativeEnv{&g_stringTable};

}  // namespace

HostMethod findNativeHostMethod(const std::string& classPath, const std::string& name,
                                const std::string& signature, const HostSignature& parsed) {
    HostFunction function;
    {
        std::lock_guard lock(g_tableMutex);
        const auto it = g_methods.find({classPath, name, signature});
        if (it == g_methods.end()) {
            const std::string what = describeHostMethod(classPath, name, signature);
            if (firstWarning("missing " + what)) logWarn(kTag, "%s missing", what.c_str());
            return {};
        }
        function = it->second;
    }
    return HostMethod(
        std::make_shared<NativeTarget>(classPath, name, signature, parsed, std::move(function)));
}

HostFunction hostAnswer(int value) {
    return [value](const HostArgs&) { return value; };
}

void registerHostMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                        HostFunction function) {
    if (!parseHostSignature(signature)) {
        logError(kTag, "%s: signature not supported, not registered",
                 describeHostMethod(classPath, name, signature).c_str());
        return;
    }
    std::lock_guard lock(g_tableMutex);
    g_methods[{classPath, name, signature}] = std::move(function);
}

std::vector<HostCall> hostCallLog() {
    std::lock_guard lock(g_tableMutex);
    return g_calls;
}

void clearHostCallLog() {
    std::lock_guard lock(g_tableMutex);
    g_calls.clear();
}

void resetNativeHost() {
    std::map<MethodKey, HostFunction> doomed;  // host functions may hold captures; drop them unlocked
    {
        std::lock_guard lock(g_tableMutex);
        doomed.swap(g_methods);
        g_calls.clear();
    }
    forgetWarnings();
    forgetNativeStrings();
}

JNIEnv* nativeCallInEnv() { return &g_nativeEnv; }

}  // namespace engine
