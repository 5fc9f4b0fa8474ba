#pragma once

#include <engine/Host.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HostType { Void, Boolean, Int, String };

/// A parsed JNI method signature, limited to the kinds host methods use.
struct HostSignature {
    std::vector<HostType> params;
    HostType result = HostType::Void;
};

/// Nullopt for a malformed signature or one with kinds we cannot pass.
[[nodiscard]] std::optional<HostSignature> parseHostSignature(std::string_view signature);

/// "a/b/Cls.name(I)V", the form every host log line uses.
[[nodiscard]] std::string describeHostMethod(const std::string& classPath, const std::string& name,
                                             const std::string& signature);

/// True the first time it is asked for `key`, so a problem is logged once.
[[nodiscard]] bool firstWarning(const std::string& key);
void forgetWarnings();

/// Looked up in the backend's own way; the signature has already been parsed.
[[nodiscard]] HostMethod findNativeHostMethod(const std::string& classPath, const std::string& name,
                                              const std::string& signature, const HostSignature& parsed);
[[nodiscard]] HostMethod findJniHostMethod(const std::string& classPath, const std::string& name,
                                           const std::string& signature, const HostSignature& parsed);

namespace detail {

/// What a HostMethod calls: one method in one backend.
class HostTarget {
public:
    HostTarget(std::string classPath, std::string name, std::string signature, HostSignature parsed)
        : m_classPath(std::move(classPath)),
          m_name(std::move(name)),
          m_signature(std::move(signature)),
          m_parsed(std::move(parsed)) {}
    virtual ~HostTarget() = default;
    HostTarget(const HostTarget&) = delete;
    HostTarget& operator=(const HostTarget&) = delete;

    /// Runs the method with arguments already checked against the signature; gives its result
    /// as an int (0 for void and on failure).
    virtual int invoke(const HostArgs& args) const = 0;

    [[nodiscard]] const std::string& classPath() const { return m_classPath; }
    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] const std::string& signature() const { return m_signature; }
    [[nodiscard]] const HostSignature& parsed() const { return m_parsed; }
    [[nodiscard]] std::string describe() const {
        return describeHostMethod(m_classPath, m_name, m_signature);
    }

private:
    std::string m_classPath;
    std::string m_name;
    std::string m_signature;
    HostSignature m_parsed;
};

}  // namespace detail
}  // namespace engine
