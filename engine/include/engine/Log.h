#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

/// printf-style log line with a tag; stderr here, the system log on the device.
void log(LogLevel level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

/// Shorthands for the common levels.
void logInfo(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logWarn(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logError(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// Receives every line (level, tag, message) instead of stderr; empty restores stderr.
/// Tests use it to read what was logged. Not thread-safe to change while others log.
using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& message)>;
void setLogSink(LogSink sink);

}  // namespace engine
