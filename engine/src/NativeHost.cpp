// The native host table and the string-only JNI environment for call-ins without a VM.
#include <engine/Host.h>
#include <engine/Log.h>

#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "HostInternal.h"
#include "Utf16.h"

namespace engine {
namespace {

constexpr const char* kTag = "host";

using MethodKey = std::tuple<std::string, std::string, std::string>;

/// The registered methods and the log of calls. Made on first use and never destroyed, as any
/// thread may call the host at any time.
struct NativeTable {
    // Guards both members below. It is released before any host function runs.
    std::mutex mutex;
    std::map<MethodKey, HostFunction> methods;
    std::vector<HostCall> calls;
};

NativeTable& nativeTable() {
    static NativeTable* const table = new NativeTable();
    return *table;
}

// A callable method holding its own copy of the registered function. Registering another function
// or resetting the table later does not change it.
class NativeTarget final : public detail::HostTarget {
public:
    NativeTarget(std::string classPath, std::string name, std::string signature, HostSignature parsed,
                 HostFunction function)
        : HostTarget(std::move(classPath), std::move(name), std::move(signature), std::move(parsed)),
          m_function(std::move(function)) {}

    // Logs the call first and then runs the function, so a nested call appears after the one that
    // made it. An empty function is logged too and answers 0.
    int invoke(const HostArgs& args) const override {
        {
            NativeTable& table = nativeTable();
            std::lock_guard lock(table.mutex);
            table.calls.push_back({classPath(), name(), signature(), args});
        }
        // Not under the lock: a host function may call the host again.
        return m_function ? m_function(args) : 0;
    }

private:
    HostFunction m_function;
};

// --- Strings of nativeCallInEnv() ---

struct NativeString final : _jstring {
    // UTF-16 units without an added terminator; readers need GetStringLength for the end.
    std::vector<jchar> chars;
};

using StringMap = std::unordered_map<const _jobject*, std::unique_ptr<NativeString>>;

/// Made on first use and never destroyed, like the table.
struct NativeStrings {
    std::mutex mutex;
    StringMap strings;
};

NativeStrings& nativeStrings() {
    static NativeStrings* const strings = new NativeStrings();
    return *strings;
}

// Stores the characters and returns the address of the new object as its handle. The map owns the
// object until DeleteLocalRef or a reset drops it.
jstring newNativeString(std::vector<jchar> chars) {
    auto str = std::make_unique<NativeString>();
    str->chars = std::move(chars);
    // Taken before the pointer is moved into the map, after which str is empty.
    jstring handle = str.get();
    NativeStrings& known = nativeStrings();
    std::lock_guard lock(known.mutex);
    known.strings.emplace(handle, std::move(str));
    return handle;
}

// Uses the handle only as a key and does not read through it, so null, foreign or already deleted
// handles give null. The result is used after the lock is released, so a string must not be
// deleted while another thread reads it.
const NativeString* findNativeString(jobject ref) {
    NativeStrings& known = nativeStrings();
    std::lock_guard lock(known.mutex);
    const auto it = known.strings.find(ref);
    return it == known.strings.end() ? nullptr : it->second.get();
}

jstring JNICALL envNewStringUtf(JNIEnv*, const char* utf) {
    if (utf == nullptr) return nullptr;
    const std::u16string units = utf8ToUtf16(utf);
    return newNativeString(std::vector<jchar>(units.begin(), units.end()));
}

jstring JNICALL envNewString(JNIEnv*, const jchar* chars, jsize length) {
    // Null is accepted with a length of 0, which makes an empty string; a negative length is
    // treated as 0.
    if (chars == nullptr && length > 0) return nullptr;
    return newNativeString(std::vector<jchar>(chars, chars + (length > 0 ? length : 0)));
}

// Counts UTF-16 units, not bytes or characters: a two-byte UTF-8 "é" counts 1, a character outside
// the basic plane 2. Unknown handles count 0.
jsize JNICALL envGetStringLength(JNIEnv*, jstring text) {
    const NativeString* str = findNativeString(text);
    return str ? static_cast<jsize>(str->chars.size()) : 0;
}

const jchar* JNICALL envGetStringChars(JNIEnv*, jstring text, jboolean* isCopy) {
    // The caller gets the string's own storage, which is why ReleaseStringChars has nothing to
    // free. The pointer lasts until the string is deleted.
    if (isCopy) *isCopy = JNI_FALSE;
    const NativeString* str = findNativeString(text);
    if (str == nullptr) return nullptr;
    // Never null for a known string, also when it is empty.
    static const jchar kEmpty = 0;
    return str->chars.empty() ? &kEmpty : str->chars.data();
}

void JNICALL envReleaseStringChars(JNIEnv*, jstring, const jchar*) {}

void JNICALL envDeleteLocalRef(JNIEnv*, jobject ref) {
    // Declared before the lock, so the string is freed after unlocking. Deleting an unknown
    // handle, or the same one twice, does nothing.
    std::unique_ptr<NativeString> doomed;
    NativeStrings& known = nativeStrings();
    std::lock_guard lock(known.mutex);
    const auto it = known.strings.find(ref);
    if (it == known.strings.end()) return;
    doomed = std::move(it->second);
    known.strings.erase(it);
}

// No function in this environment raises a Java exception; failures show as null or 0. The three
// exception entries therefore report none and have nothing to clear.
jboolean JNICALL envExceptionCheck(JNIEnv*) { return JNI_FALSE; }
jthrowable JNICALL envExceptionOccurred(JNIEnv*) { return nullptr; }
void JNICALL envExceptionClear(JNIEnv*) {}

JNINativeInterface_ makeStringTable() {
    // Zero-initialised, so entries not set below are null pointers. Code using this environment
    // may call just the nine functions listed here.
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

// Empties the map under the lock and frees the strings after it is released. Handles given out
// earlier become unknown.
void forgetNativeStrings() {
    StringMap doomed;
    NativeStrings& known = nativeStrings();
    std::lock_guard lock(known.mutex);
    doomed.swap(known.strings);
}

}  // namespace

// Finds a method by exact class path, name and signature, so overloads with different signatures
// are separate entries. Without a match the result is an empty HostMethod.
HostMethod findNativeHostMethod(const std::string& classPath, const std::string& name,
                                const std::string& signature, const HostSignature& parsed) {
    HostFunction function;
    {
        NativeTable& table = nativeTable();
        std::lock_guard lock(table.mutex);
        const auto it = table.methods.find({classPath, name, signature});
        if (it == table.methods.end()) {
            const std::string what = describeHostMethod(classPath, name, signature);
            if (firstWarning("missing " + what)) logWarn(kTag, "%s missing", what.c_str());
            return {};
        }
        // Copied while locked, since another thread may replace or drop the entry as soon as the
        // lock is gone.
        function = it->second;
    }
    return HostMethod(
        std::make_shared<NativeTarget>(classPath, name, signature, parsed, std::move(function)));
}

// Makes a host function that ignores its arguments: hostAnswer(1) answers 1 to each call.
HostFunction hostAnswer(int value) {
    return [value](const HostArgs&) { return value; };
}

void registerHostMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                        HostFunction function) {
    // Refused up front, so the table holds only signatures that can be parsed.
    if (!parseHostSignature(signature)) {
        logError(kTag, "%s: signature not supported, not registered",
                 describeHostMethod(classPath, name, signature).c_str());
        return;
    }
    HostFunction previous;  // destroyed unlocked: its captures may call the host
    NativeTable& table = nativeTable();
    std::lock_guard lock(table.mutex);
    // The index operator adds an empty entry for a new key, so previous stays empty then. For a
    // known key the new function replaces the old one.
    previous = std::exchange(table.methods[{classPath, name, signature}], std::move(function));
}

// Returns a copy made under the lock, so the caller can walk through it while other threads go on
// adding calls.
std::vector<HostCall> hostCallLog() {
    NativeTable& table = nativeTable();
    std::lock_guard lock(table.mutex);
    return table.calls;
}

void clearHostCallLog() {
    NativeTable& table = nativeTable();
    std::lock_guard lock(table.mutex);
    table.calls.clear();
}

// Returns the table, the call log, the warnings and the strings to their empty state. Methods
// looked up before keep their own function and can still be called, which adds to the log again.
void resetNativeHost() {
    std::map<MethodKey, HostFunction> doomed;  // host functions may hold captures; drop them unlocked
    {
        NativeTable& table = nativeTable();
        std::lock_guard lock(table.mutex);
        doomed.swap(table.methods);
        table.calls.clear();
    }
    forgetWarnings();
    forgetNativeStrings();
}

JNIEnv* nativeCallInEnv() {
    // The environment only points to this table, so both are static. Each call returns the same
    // environment, and as its functions ignore their JNIEnv argument and lock the string map,
    // threads can share it.
    static const JNINativeInterface_ stringTable = makeStringTable();
    static JNIEnv env{&stringTable};
    return &env;
}

}  // namespace engine
