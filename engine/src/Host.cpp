/*
 * Finds host methods by class path, name and JNI-style signature and calls them without the caller
 * knowing which backend holds them. A lookup parses the signature first, then asks the Java VM if
 * one is set and the native table otherwise. The resulting HostMethod checks the arguments against
 * the parsed signature before its target runs. Failures end in a log line and an empty method, 0
 * or an empty text. The set of problems already logged is shared by all threads behind one mutex.
 */
#include <engine/Host.h>
#include <engine/Log.h>

#include <mutex>
#include <string_view>
#include <unordered_set>

#include "HostInternal.h"
#include "Utf16.h"

namespace engine {
namespace {

constexpr const char* kTag = "host";
constexpr std::string_view kStringType = "Ljava/lang/String;";

/// Problems already logged. Made on first use and never destroyed, as host lookups and call-ins
/// may come from any thread at any time.
struct Warnings {
    std::mutex mutex;
    // Keys start with the kind of problem ("args ", "result ", "signature "), so two different
    // problems of one method do not hide each other.
    std::unordered_set<std::string> keys;
};

Warnings& warnings() {
    static Warnings* const instance = new Warnings();
    return *instance;
}

// Reads one parameter at `pos` and moves `pos` past it. `pos` must be inside `params`; the loop in
// parseHostSignature sees to that.
std::optional<HostType> parseParam(std::string_view params, std::size_t& pos) {
    if (params[pos] == 'I') {
        ++pos;
        return HostType::Int;
    }
    if (params.substr(pos, kStringType.size()) == kStringType) {
        pos += kStringType.size();
        return HostType::String;
    }
    return std::nullopt;
}

// Compares the whole remainder, so "VV" fails. Text is not accepted as a result, so
// HostType::String only ever describes a parameter.
std::optional<HostType> parseResult(std::string_view result) {
    if (result == "V") return HostType::Void;
    if (result == "Z") return HostType::Boolean;
    if (result == "I") return HostType::Int;
    return std::nullopt;
}

// parseParam gives only Int and String, so "text or not" is all there is to compare.
bool argsFit(const std::vector<HostType>& params, const HostArgs& args) {
    if (params.size() != args.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool isText = std::holds_alternative<std::string>(args[i]);
        if (isText != (params[i] == HostType::String)) return false;
    }
    return true;
}

std::string argKinds(const HostArgs& args) {
    std::string kinds;
    for (const HostArg& arg : args) {
        if (!kinds.empty()) kinds += ", ";
        kinds += std::holds_alternative<std::string>(arg) ? "text" : "int";
    }
    return kinds;
}

}  // namespace

// "(ILjava/lang/String;)Z" has its ')' at 20, so `params` is 19 characters long: parseParam moves
// `pos` from 0 to 1 to 19, giving Int and String, and "Z" gives Boolean. The shortest valid form
// is "()V".
std::optional<HostSignature> parseHostSignature(std::string_view signature) {
    if (signature.size() < 3 || signature.front() != '(') return std::nullopt;
    const std::size_t close = signature.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    HostSignature parsed;
    const std::string_view params = signature.substr(1, close - 1);
    std::size_t pos = 0;
    while (pos < params.size()) {
        const std::optional<HostType> type = parseParam(params, pos);
        if (!type) return std::nullopt;
        parsed.params.push_back(*type);
    }
    const std::optional<HostType> result = parseResult(signature.substr(close + 1));
    if (!result) return std::nullopt;
    parsed.result = *result;
    return parsed;
}

std::string describeHostMethod(const std::string& classPath, const std::string& name,
                               const std::string& signature) {
    return classPath + "." + name + signature;
}

bool firstWarning(const std::string& key) {
    Warnings& known = warnings();
    // Test and insert share one lock, so of several threads reporting the same key just one gets
    // true.
    std::lock_guard lock(known.mutex);
    return known.keys.insert(key).second;
}

void forgetWarnings() {
    Warnings& known = warnings();
    std::lock_guard lock(known.mutex);
    known.keys.clear();
}

HostMethod::HostMethod(std::shared_ptr<const detail::HostTarget> target) : m_target(std::move(target)) {}

void HostMethod::callVoid(const HostArgs& args) const { call(args, Want::Nothing); }

bool HostMethod::callBool(const HostArgs& args) const { return call(args, Want::Bool) != 0; }

int HostMethod::callInt(const HostArgs& args) const { return call(args, Want::Int); }

int HostMethod::call(const HostArgs& args, Want want) const {
    // An empty method, as a failed lookup returns, does nothing and gives 0.
    if (!m_target) return 0;
    const std::string what = m_target->describe();
    if (!argsFit(m_target->parsed().params, args)) {
        if (firstWarning("args " + what))
            logError(kTag, "%s does not take (%s), not called", what.c_str(), argKinds(args).c_str());
        return 0;
    }
    // firstWarning stands last because asking records the key: asked earlier, a plain callVoid
    // would use up the warning. The method still runs after it.
    if (want != Want::Nothing && m_target->parsed().result == HostType::Void &&
        firstWarning("result " + what))
        logWarn(kTag, "%s gives no result, using 0", what.c_str());
    const int result = m_target->invoke(args);
    switch (m_target->parsed().result) {
        case HostType::Void:
            return 0;
        case HostType::Boolean:
            // A backend may give any nonzero value for true; callInt sees 1 for all of them.
            return result != 0 ? 1 : 0;
        case HostType::Int:
        case HostType::String:
            return result;
    }
    return result;
}

// Decided at each lookup. A HostMethod keeps the target it was found with, so setting a VM later
// does not move it to the other backend.
HostBackend hostBackend() { return javaVM() != nullptr ? HostBackend::Jni : HostBackend::NativeTable; }

HostMethod findHostMethod(const std::string& classPath, const std::string& name,
                          const std::string& signature) {
    const std::optional<HostSignature> parsed = parseHostSignature(signature);
    if (!parsed) {
        const std::string what = describeHostMethod(classPath, name, signature);
        if (firstWarning("signature " + what))
            logError(kTag, "%s: signature not supported, reported missing", what.c_str());
        return {};
    }
    switch (hostBackend()) {
        case HostBackend::Jni:
            return findJniHostMethod(classPath, name, signature, *parsed);
        case HostBackend::NativeTable:
            return findNativeHostMethod(classPath, name, signature, *parsed);
    }
    return {};
}

// Copies UTF-16 units because JNI's own UTF-8 functions give modified UTF-8: U+1F600 is two units
// here and four bytes in real UTF-8, but six bytes in the modified form. The caller keeps its
// reference to `text`.
std::string hostString(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    if (env == nullptr) {
        logError(kTag, "no JNI environment to read a text, using \"\"");
        return {};
    }
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (chars == nullptr) {
        // The failed read may leave an exception pending, which would get in the way of the
        // caller's next JNI call.
        env->ExceptionClear();
        logError(kTag, "could not read a text of %d characters, using \"\"", static_cast<int>(length));
        return {};
    }
    std::u16string units;
    units.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) units += static_cast<char16_t>(chars[i]);
    // `chars` may point into the VM's own storage, so it is not read after this.
    env->ReleaseStringChars(text, chars);
    return utf16ToUtf8(units);
}

// Method "show" with signature "(I)V" and argument 3 gives `show(I)V 3`; further arguments follow
// after ", " and texts stand in quotes, without escaping.
std::string describeHostCall(const HostCall& call) {
    std::string text = call.method + call.signature;
    const char* separator = " ";
    for (const HostArg& arg : call.args) {
        text += separator;
        separator = ", ";
        if (const auto* str = std::get_if<std::string>(&arg))
            text += "\"" + *str + "\"";
        else
            text += std::to_string(std::get<int>(arg));
    }
    return text;
}

}  // namespace engine
