#pragma once

#include <string>
#include <string_view>

namespace testing_support {

/// A fresh folder under the system temp folder, removed with everything in it when destroyed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder, without a trailing '/'.
    [[nodiscard]] const std::string& path() const { return m_path; }
    /// `relative` joined to the folder.
    [[nodiscard]] std::string file(std::string_view relative) const;
    /// Writes `bytes` to `relative`, making folders on the way; returns the full path.
    std::string write(std::string_view relative, std::string_view bytes) const;
    /// The whole file at `relative`, or "" when it cannot be read.
    [[nodiscard]] std::string read(std::string_view relative) const;

private:
    std::string m_path;
};

}  // namespace testing_support
