/*
 * Formats printf-style messages and hands them to an installed sink or, without one, to the
 * Android log or stderr. The public functions differ only in how they choose the level; each wraps
 * its variable arguments and calls vlog. The sink and the mutex guarding it live in one shared
 * state.
 */
#include <engine/Log.h>

#include <cstdio>
#include <mutex>
#include <utility>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace engine {
namespace {

/// Made on first use and never destroyed: any thread may log, also during static start-up and
/// while the process ends.
struct LogState {
    std::mutex mutex;
    LogSink sink;
};

LogState& logState() {
    static LogState* const state = new LogState();
    return *state;
}

#if !defined(__ANDROID__)
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumeration, as each listed level returns above.
    return "?";
}
#else
int androidPriority(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return ANDROID_LOG_DEBUG;
        case LogLevel::Info:
            return ANDROID_LOG_INFO;
        case LogLevel::Warn:
            return ANDROID_LOG_WARN;
        case LogLevel::Error:
            return ANDROID_LOG_ERROR;
    }
    return ANDROID_LOG_INFO;
}
#endif

// Formats in two passes, first to measure and then to write, so messages have no fixed length
// limit. The measuring pass uses up its argument list, hence the copy; args itself must stay
// untouched for the second pass.
void vlog(LogLevel level, const char* tag, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message(needed > 0 ? static_cast<std::size_t>(needed) : 0U, '\0');
    // The size passed includes the terminator, which lands on the string's own closing zero. "%d
    // items" with 12 needs 8 characters, so the call gets 9. An empty or failed format is still
    // logged, as an empty message.
    if (needed > 0) std::vsnprintf(message.data(), message.size() + 1, format, args);

    LogState& state = logState();
    // Held while the sink runs, so messages arrive one at a time. The mutex is not recursive: a
    // sink must neither log nor call setLogSink.
    std::lock_guard lock(state.mutex);
    if (state.sink) {
        state.sink(level, tag ? tag : "", message);
        return;
    }
#if defined(__ANDROID__)
    __android_log_write(androidPriority(level), tag ? tag : "", message.c_str());
#else
    std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), tag ? tag : "", message.c_str());
#endif
}

}  // namespace

void log(LogLevel level, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vlog(level, tag, format, args);
    va_end(args);
}

void logInfo(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vlog(LogLevel::Info, tag, format, args);
    va_end(args);
}

void logWarn(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vlog(LogLevel::Warn, tag, format, args);
    va_end(args);
}

void logError(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vlog(LogLevel::Error, tag, format, args);
    va_end(args);
}

void setLogSink(LogSink sink) {
    LogState& state = logState();
    LogSink previous;  // may hold captures whose destructors log
    // Declared after previous, so it unlocks before the old sink is destroyed. An empty new sink
    // brings back the platform output.
    std::lock_guard lock(state.mutex);
    previous = std::exchange(state.sink, std::move(sink));
}

}  // namespace engine
