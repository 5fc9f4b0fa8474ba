/*
 * Collects engine log lines for tests to search, and locates the fixtures folder.
 */
#include "support/TestSupport.h"

#include <cstdlib>

namespace testing_support {

LogCapture::LogCapture() {
    // The sink holds `this`, so the destructor must unset it.
    engine::setLogSink([this](engine::LogLevel level, const std::string& tag, const std::string& message) {
        m_lines.push_back({level, tag, message});
    });
}

LogCapture::~LogCapture() { engine::setLogSink({}); }

int LogCapture::count(const std::string& text) const {
    int n = 0;
    // A line whose message and tag both match counts once.
    for (const Line& line : m_lines)
        if (line.message.find(text) != std::string::npos || line.tag.find(text) != std::string::npos) ++n;
    return n;
}

std::string fixturesDir() {
    const char* dir = std::getenv("PROJECT_FIXTURES");
    return dir ? dir : "tests/fixtures";
}

}  // namespace testing_support
