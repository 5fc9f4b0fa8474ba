#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

/// One spelling per file ("a/./b.png" and "/root/a/b.png" alike), so caches keyed by path share
/// a picture however it was reached. "" stays "".
[[nodiscard]] inline std::string normalisedPath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

}  // namespace engine
