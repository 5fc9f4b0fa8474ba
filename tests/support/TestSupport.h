#pragma once

#include <engine/Log.h>

#include <string>
#include <vector>

namespace testing_support {

/// Collects log lines while alive, so tests can check a fallback was reported.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string tag;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<Line>& lines() const { return m_lines; }
    /// Lines whose message contains `text`.
    [[nodiscard]] int count(const std::string& text) const;
    [[nodiscard]] bool contains(const std::string& text) const { return count(text) > 0; }
    void clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
};

/// Folder with the test fixtures (set by CTest; falls back to the source tree path).
[[nodiscard]] std::string fixturesDir();

}  // namespace testing_support
