#include <engine/SettingsStore.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <engine/Log.h>

#include "FormatSupport.h"

// File format. A store is written as length-prefixed text:
//
//   engine-settings 1\n
//   <type> <key bytes> <value bytes>\n<key><value>\n      one record per key, sorted by key
//   end <record count> <crc32 of everything above, 8 hex digits>\n
//
// Type letters: b bool ("1"/"0"), i int, f float, d double (numbers in shortest round-trip decimal),
// s string (raw bytes). Length prefixes carry any key or value byte for byte (quotes, newlines, NUL,
// text that is not UTF-8), which JSON cannot; each record keeps its type so a float stays a float;
// the count and checksum turn a cut or altered file into a clear "damaged" instead of a half-read
// store. The numbers stay readable text so a store can be inspected by eye.

namespace engine {
namespace {

constexpr const char* kTag = "settings";
constexpr std::string_view kHeader = "engine-settings 1\n";
constexpr std::string_view kTrailer = "end ";
constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kCopySuffix = ".bak";
constexpr const char* kDamagedSuffix = ".damaged-";
/// Set-aside copies tried before giving up on finding a free name.
constexpr int kMaxDamagedCopies = 1000;
/// Longest piece of a key or value quoted in a log line, in bytes.
constexpr std::size_t kMaxLoggedBytes = 48;

enum class Type : char { Bool = 'b', Int = 'i', Float = 'f', Double = 'd', String = 's' };

template <typename T>
std::string numberText(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

/// Parses the whole of `text` as a T, nothing left over.
template <typename T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || text.empty()) return std::nullopt;
    return value;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

/// "true"/"false" in any case.
std::optional<bool> boolWord(std::string_view text) {
    if (equalsNoCase(text, "true")) return true;
    if (equalsNoCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<double> textAsDouble(std::string_view raw) {
    const std::string_view text = format::trim(raw);
    if (const auto word = boolWord(text)) return *word ? 1.0 : 0.0;
    if (!text.empty() && text.front() == '+') return parseWhole<double>(text.substr(1));
    return parseWhole<double>(text);
}

std::optional<int> doubleAsInt(double value) {
    // Truncates toward zero like a C cast, but only where the result fits.
    if (!(value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0))
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> doubleAsFloat(double value) {
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(value);
}

/// A short, single-line form of a key or value for log lines.
std::string printable(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, kMaxLoggedBytes))
        out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (text.size() > kMaxLoggedBytes) out += "...";
    return out;
}

std::string errorText(int error) { return std::generic_category().message(error); }

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void syncDirectoryOf(const std::string& path) {
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    if (dir.empty()) dir = std::filesystem::path(".");
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: makes the rename itself survive a power cut
    ::close(fd);
}

/// Opens `path` to sync it later: the descriptor (negative when it failed) and the open's error.
std::pair<int, int> openForSync(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return {fd, fd < 0 ? errno : 0};
}

/// Syncs and closes what openForSync() gave: 0 once it is on the device, else the error.
int syncOpened(std::pair<int, int> opened) {
    const auto [fd, openError] = opened;
    if (fd < 0) return openError;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

std::uint32_t checksum(std::string_view bytes) {
    return static_cast<std::uint32_t>(
        crc32_z(0L, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

/// Reads one "<number><stop>" from the front of `rest`.
std::optional<std::uint64_t> takeNumber(std::string_view& rest, char stop) {
    const std::size_t end = rest.find(stop);
    if (end == std::string_view::npos) return std::nullopt;
    const auto value = parseWhole<std::uint64_t>(rest.substr(0, end));
    rest.remove_prefix(end + 1);
    return value;
}

using Value = std::variant<bool, int, float, double, std::string>;

Type typeOf(const Value& value) {
    constexpr Type kTypes[] = {Type::Bool, Type::Int, Type::Float, Type::Double, Type::String};
    return kTypes[value.index()];
}

const char* typeName(const Value& value) {
    constexpr const char* kNames[] = {"a bool", "an int", "a float", "a double", "a string"};
    return kNames[value.index()];
}

std::string valueText(const Value& value) {
    struct Visitor {
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int v) const { return numberText(v); }
        std::string operator()(float v) const { return numberText(v); }
        std::string operator()(double v) const { return numberText(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

std::optional<bool> asBool(const Value& value) {
    struct Visitor {
        std::optional<bool> number(double v) const {
            if (std::isnan(v)) return std::nullopt;
            return v != 0.0;
        }
        std::optional<bool> operator()(bool v) const { return v; }
        std::optional<bool> operator()(int v) const { return v != 0; }
        std::optional<bool> operator()(float v) const { return number(static_cast<double>(v)); }
        std::optional<bool> operator()(double v) const { return number(v); }
        std::optional<bool> operator()(const std::string& v) const {
            const auto parsed = textAsDouble(v);
            return parsed ? number(*parsed) : std::nullopt;
        }
    };
    return std::visit(Visitor{}, value);
}

std::optional<int> asInt(const Value& value) {
    struct Visitor {
        std::optional<int> operator()(bool v) const { return v ? 1 : 0; }
        std::optional<int> operator()(int v) const { return v; }
        std::optional<int> operator()(float v) const { return doubleAsInt(static_cast<double>(v)); }
        std::optional<int> operator()(double v) const { return doubleAsInt(v); }
        std::optional<int> operator()(const std::string& v) const {
            // Exact integers first: a double would round values near the int limits.
            const std::string_view text = format::trim(v);
            if (const auto exact = parseWhole<int>(text)) return exact;
            const auto parsed = textAsDouble(text);
            return parsed ? doubleAsInt(*parsed) : std::nullopt;
        }
    };
    return std::visit(Visitor{}, value);
}

std::optional<double> asDouble(const Value& value) {
    struct Visitor {
        std::optional<double> operator()(bool v) const { return v ? 1.0 : 0.0; }
        std::optional<double> operator()(int v) const { return static_cast<double>(v); }
        std::optional<double> operator()(float v) const { return static_cast<double>(v); }
        std::optional<double> operator()(double v) const { return v; }
        std::optional<double> operator()(const std::string& v) const { return textAsDouble(v); }
    };
    return std::visit(Visitor{}, value);
}

std::optional<float> asFloat(const Value& value) {
    if (const float* exact = std::get_if<float>(&value)) return *exact;
    if (const std::string* text = std::get_if<std::string>(&value)) {
        // Parse as float directly so "0.1" gives the nearest float, not a twice-rounded one.
        const std::string_view t = format::trim(*text);
        if (const auto parsed = parseWhole<float>(!t.empty() && t.front() == '+' ? t.substr(1) : t))
            return parsed;
    }
    const auto wide = asDouble(value);
    return wide ? doubleAsFloat(*wide) : std::nullopt;
}

template <typename T>
bool assignParsed(std::string_view text, Value& out) {
    const auto parsed = parseWhole<T>(text);
    if (parsed) out = *parsed;
    return parsed.has_value();
}

std::string encodeValue(const Value& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "1" : "0";
    return valueText(value);
}

/// Reads the text of one record of `type`; false when it is not a value of that type.
bool decodeValue(Type type, std::string_view text, Value& out) {
    switch (type) {
        case Type::Bool:
            if (text != "1" && text != "0") return false;
            out = text == "1";
            return true;
        case Type::Int:
            return assignParsed<int>(text, out);
        case Type::Float:
            return assignParsed<float>(text, out);
        case Type::Double:
            return assignParsed<double>(text, out);
        case Type::String:
            out = std::string(text);
            return true;
    }
    return false;
}

std::string serialize(const std::map<std::string, Value, std::less<>>& values) {
    std::string out(kHeader);
    for (const auto& [key, value] : values) {
        const std::string text = encodeValue(value);
        out += static_cast<char>(typeOf(value));
        out += ' ' + std::to_string(key.size()) + ' ' + std::to_string(text.size()) + '\n';
        out += key;
        out += text;
        out += '\n';
    }
    char trailer[64];
    std::snprintf(trailer, sizeof trailer, "end %zu %08" PRIx32 "\n", values.size(), checksum(out));
    return out + trailer;
}

/// Fills `values` from a whole file; on failure returns what is wrong with it.
std::optional<std::string> parse(std::string_view file, std::map<std::string, Value, std::less<>>& values) {
    if (file.substr(0, kHeader.size()) != kHeader) return "unknown header";
    std::string_view rest = file.substr(kHeader.size());
    while (rest.substr(0, kTrailer.size()) != kTrailer) {
        if (rest.size() < 2 || rest[1] != ' ') return "cut or broken record";
        const auto type = static_cast<Type>(rest[0]);
        rest.remove_prefix(2);
        const auto keySize = takeNumber(rest, ' ');
        const auto valueSize = takeNumber(rest, '\n');
        if (!keySize || !valueSize || *keySize > rest.size() || *valueSize > rest.size() - *keySize)
            return "cut or broken record";
        const std::string_view key = rest.substr(0, *keySize);
        const std::string_view text = rest.substr(*keySize, *valueSize);
        rest.remove_prefix(*keySize + *valueSize);
        if (rest.empty() || rest.front() != '\n') return "cut or broken record";
        rest.remove_prefix(1);
        Value value;
        if (!decodeValue(type, text, value)) return "bad value for \"" + printable(key) + "\"";
        if (!values.emplace(std::string(key), std::move(value)).second)
            return "key \"" + printable(key) + "\" twice";
    }
    const std::size_t bodySize = file.size() - rest.size();
    rest.remove_prefix(kTrailer.size());
    const auto count = takeNumber(rest, ' ');
    const std::size_t hexEnd = rest.find('\n');
    if (!count || hexEnd != 8 || rest.size() != 9) return "cut or broken end line";
    std::uint32_t sum = 0;
    const auto result = std::from_chars(rest.data(), rest.data() + 8, sum, 16);
    if (result.ec != std::errc() || result.ptr != rest.data() + 8) return "cut or broken end line";
    if (*count != values.size()) return "record count does not match";
    if (sum != checksum(file.substr(0, bodySize))) return "checksum does not match";
    return std::nullopt;
}

/// Room for a whole file; false when there is not that much memory.
bool makeRoom(std::string& data, std::uint64_t size) {
    if (size > data.max_size()) return false;
    try {
        data.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

enum class ReadResult { Read, Missing, Refused };

/// Reads the whole store file. Refused, with `error` saying why, for anything at the path that is
/// not a regular file we can read: those are not ours to move or replace. Opened without blocking,
/// so a pipe at the path cannot hang the start-up.
ReadResult readStoreFile(const std::string& path, std::string& data, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        error = errorText(errno);
        return ReadResult::Refused;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
    } else if (!makeRoom(data, static_cast<std::uint64_t>(info.st_size))) {
        error = "no memory for its " + std::to_string(info.st_size) + " bytes";
    } else {
        std::size_t got = 0;
        while (got < data.size()) {
            const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got != data.size()) error = "read failed";
    }
    ::close(fd);
    return error.empty() ? ReadResult::Read : ReadResult::Refused;
}

}  // namespace

SettingsStore::~SettingsStore() {
    std::unique_lock lock(m_mutex);
    saveBeforeLeaving();
    m_stopSyncer = true;
    m_syncsHeld = false;
    m_syncWake.notify_all();
    lock.unlock();
    if (m_syncer.joinable()) m_syncer.join();
}

void SettingsStore::saveBeforeLeaving() {
    if (!m_dirty || m_killed) return;
    if (m_path.empty())
        logWarn(kTag, "dropping %zu values of a store that has no file", m_values.size());
    else if (m_refused)
        logWarn(kTag, "dropping %zu values kept in memory only: \"%s\" is not a store file", m_values.size(),
                m_path.c_str());
    else if (!flushLocked())
        logError(kTag, "lost unsaved settings of \"%s\"", m_path.c_str());
}

void SettingsStore::rebind(const std::string& path, std::unique_lock<std::mutex>& lock) {
    saveBeforeLeaving();
    // The old file's sync belongs to the old file: finished before the store moves on.
    m_syncsHeld = false;
    waitForSyncs(lock);
    m_path = path;
    m_values.clear();
    m_warnedKeys.clear();
    m_dirty = false;
    m_refused = false;
    m_killed = false;
    m_warnedUnbound = false;
    m_warnedFlush = false;
}

bool SettingsStore::load(const std::string& path) {
    std::unique_lock lock(m_mutex);
    rebind(path, lock);
    std::string data;
    std::string error;
    switch (readStoreFile(m_path, data, error)) {
        case ReadResult::Missing:
            return true;
        case ReadResult::Refused:
            refuse(error.c_str());
            return false;
        case ReadResult::Read:
            break;
    }
    if (const auto problem = parse(data, m_values)) {
        m_values.clear();
        // A file that stays where it is would be written over by the copy's values: only a file
        // set aside lets the store start from the copy.
        if (setAside(problem->c_str())) restoreSyncedCopy();
        return false;
    }
    // A temporary file left by a crash mid-flush is older news than the file just read.
    ::unlink((m_path + kTempSuffix).c_str());
    return true;
}

bool SettingsStore::setAside(const char* reason) {
    std::string failure = "no free name";
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string target = m_path + kDamagedSuffix + std::to_string(n);
        struct stat info {};
        if (::lstat(target.c_str(), &info) == 0) continue;
        if (::rename(m_path.c_str(), target.c_str()) != 0) {
            failure = errorText(errno);
            break;
        }
        logError(kTag, "\"%s\" is damaged (%s); set aside as \"%s\"", m_path.c_str(), reason, target.c_str());
        return true;
    }
    logError(kTag, "\"%s\" is damaged (%s) and could not be set aside (%s); starting empty", m_path.c_str(),
             reason, failure.c_str());
    return false;
}

void SettingsStore::refuse(const char* reason) {
    m_refused = true;
    logError(kTag,
             "\"%s\" cannot be the settings file (%s); leaving it as it is, settings are kept in memory only",
             m_path.c_str(), reason);
}

bool SettingsStore::flush() {
    std::lock_guard lock(m_mutex);
    return flushLocked();
}

bool SettingsStore::flushLocked() {
    if (m_killed) return false;
    if (m_path.empty()) {
        if (!m_warnedUnbound)
            logWarn(kTag, "flush of a store that has no file; its values are kept in memory only");
        m_warnedUnbound = true;
        return false;
    }
    if (m_refused) return false;  // logged when refused; whatever is there stays untouched
    if (!m_dirty) return true;

    const std::string data = serialize(m_values);
    const std::string temp = m_path + kTempSuffix;
    const std::filesystem::path parent = std::filesystem::path(m_path).parent_path();
    std::error_code ignored;
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        reportFlushFailure(temp, errno);
        return false;
    }
    if (m_flushCut) {
        writeAll(fd, data.data(), std::min(*m_flushCut, data.size()));
        ::close(fd);
        m_flushCut.reset();
        return false;
    }
    // No sync here: the rename alone makes the new file the one the next process reads, and
    // the sync thread puts it on the device without holding up the caller's frame.
    bool ok = writeAll(fd, data.data(), data.size());
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), m_path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        reportFlushFailure(m_path, error);
        return false;
    }
    m_dirty = false;
    m_warnedFlush = false;
    m_renamedPath = m_path;
    ++m_renamed;
    requestSync();
    return true;
}

bool SettingsStore::sync() {
    std::unique_lock lock(m_mutex);
    const bool flushed = flushLocked();
    waitForSyncs(lock);
    return flushed;
}

void SettingsStore::requestSync() {
    if (!m_syncer.joinable()) {
        try {
            m_syncer = std::thread([this] { syncLoop(); });
        } catch (const std::system_error& error) {
            // No thread to be had: the caller waits for the sync instead.
            if (!m_warnedSync) logWarn(kTag, "no sync thread (%s); syncing in place", error.what());
            m_warnedSync = true;
            if (syncOpened(openForSync(m_renamedPath)) == 0) keepSyncedCopy(m_renamedPath);
            syncDirectoryOf(m_renamedPath);
            m_synced = m_renamed;
            return;
        }
    }
    m_syncWake.notify_one();
}

void SettingsStore::syncLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_syncWake.wait(lock, [this] { return m_stopSyncer || (m_synced < m_renamed && !m_syncsHeld); });
        if (m_synced >= m_renamed) return;  // stopping, nothing left to sync
        const std::uint64_t renamed = m_renamed;
        const std::string path = m_renamedPath;
        // Opened under the lock, so this is the file of flush number `renamed`, not a newer one.
        const std::pair<int, int> opened = openForSync(path);
        lock.unlock();
        const int error = syncOpened(opened);
        lock.lock();
        // Only the file just synced may become the copy: a newer flush may have replaced it since.
        if (error == 0 && renamed == m_renamed && !m_killed) keepSyncedCopy(path);
        lock.unlock();
        syncDirectoryOf(path);
        lock.lock();
        if (error != 0 && !m_warnedSync) {
            m_warnedSync = true;
            logWarn(kTag, "cannot sync \"%s\" (%s); it is saved, but a power cut could still lose it",
                    path.c_str(), errorText(error).c_str());
        }
        m_synced = renamed;
        m_syncDone.notify_all();
    }
}

void SettingsStore::keepSyncedCopy(const std::string& path) {
    // A hard link: no bytes copied, and the next flush's rename leaves this file to the copy.
    const std::string copy = path + kCopySuffix;
    const std::string fresh = copy + kTempSuffix;
    ::unlink(fresh.c_str());
    if (::link(path.c_str(), fresh.c_str()) == 0 && ::rename(fresh.c_str(), copy.c_str()) == 0) return;
    const int error = errno;
    ::unlink(fresh.c_str());
    if (!m_warnedSync)
        logWarn(kTag, "cannot keep a synced copy of \"%s\" (%s)", path.c_str(), errorText(error).c_str());
    m_warnedSync = true;
}

void SettingsStore::waitForSyncs(std::unique_lock<std::mutex>& lock) {
    m_syncDone.wait(lock, [this] { return m_synced >= m_renamed || m_syncsHeld; });
}

void SettingsStore::restoreSyncedCopy() {
    const std::string copy = m_path + kCopySuffix;
    std::string data;
    std::string error;
    if (readStoreFile(copy, data, error) != ReadResult::Read) {
        logError(kTag, "no synced copy of \"%s\" to start from; starting empty", m_path.c_str());
        return;
    }
    if (const auto problem = parse(data, m_values)) {
        m_values.clear();
        logError(kTag, "the synced copy \"%s\" is not whole either (%s); starting empty", copy.c_str(),
                 problem->c_str());
        return;
    }
    logWarn(kTag, "starting from the synced copy \"%s\" (%zu values)", copy.c_str(), m_values.size());
    m_dirty = true;  // the next flush puts a whole file back at the path
}

void SettingsStore::reportFlushFailure(const std::string& file, int error) {
    // Once until a flush succeeds again: the game may retry on every change.
    if (m_warnedFlush) return;
    m_warnedFlush = true;
    logError(kTag, "cannot save \"%s\": %s; keeping the old store and the unsaved values", file.c_str(),
             errorText(error).c_str());
}

void SettingsStore::put(std::string_view key, Value value) {
    std::lock_guard lock(m_mutex);
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
    } else {
        // Same type and bits: nothing to save. Compared as bytes so a NaN rewrite counts as equal.
        const std::string before = encodeValue(found->second);
        if (found->second.index() == value.index() && before == encodeValue(value)) return;
        found->second = std::move(value);
    }
    m_dirty = true;
}

void SettingsStore::setBool(std::string_view key, bool value) { put(key, Value{value}); }
void SettingsStore::setInt(std::string_view key, int value) { put(key, Value{value}); }
void SettingsStore::setFloat(std::string_view key, float value) { put(key, Value{value}); }
void SettingsStore::setDouble(std::string_view key, double value) { put(key, Value{value}); }
void SettingsStore::setString(std::string_view key, std::string_view value) {
    put(key, Value{std::string(value)});
}

const SettingsStore::Value* SettingsStore::find(std::string_view key) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

void SettingsStore::warnUnreadable(std::string_view key, const Value& value, const char* wanted,
                                   const std::string& fallback) const {
    if (!m_warnedKeys.emplace(key).second) return;
    logWarn(kTag, "\"%s\" holds %s \"%s\", not %s; using %s", printable(key).c_str(), typeName(value),
            printable(valueText(value)).c_str(), wanted, printable(fallback).c_str());
}

template <typename T>
T SettingsStore::read(std::string_view key, T fallback, std::optional<T> (*convert)(const Value&),
                      const char* wanted) const {
    std::lock_guard lock(m_mutex);
    const Value* value = find(key);
    if (!value) return fallback;
    if (const std::optional<T> converted = convert(*value)) return *converted;
    warnUnreadable(key, *value, wanted, valueText(Value{fallback}));
    return fallback;
}

bool SettingsStore::getBool(std::string_view key, bool fallback) const {
    return read(key, fallback, asBool, "a bool");
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    return read(key, fallback, asInt, "an int");
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    return read(key, fallback, asFloat, "a float");
}

double SettingsStore::getDouble(std::string_view key, double fallback) const {
    return read(key, fallback, asDouble, "a double");
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(m_mutex);
    const Value* value = find(key);
    return value ? valueText(*value) : std::string(fallback);
}

bool SettingsStore::hasKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    return find(key) != nullptr;
}

void SettingsStore::removeKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    const auto found = m_values.find(key);
    if (found == m_values.end()) return;
    m_values.erase(found);
    m_dirty = true;
}

std::vector<std::string> SettingsStore::keys() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    out.reserve(m_values.size());
    for (const auto& entry : m_values) out.push_back(entry.first);
    return out;
}

bool SettingsStore::isDirty() const {
    std::lock_guard lock(m_mutex);
    return m_dirty;
}

std::string SettingsStore::path() const {
    std::lock_guard lock(m_mutex);
    return m_path;
}

void SettingsStore::cutNextFlushForTests(std::size_t bytes) {
    std::lock_guard lock(m_mutex);
    m_flushCut = bytes;
}

void SettingsStore::simulateKillForTests() {
    std::lock_guard lock(m_mutex);
    m_killed = true;
}

void SettingsStore::holdSyncsForTests(bool held) {
    std::lock_guard lock(m_mutex);
    m_syncsHeld = held;
    m_syncWake.notify_all();
    m_syncDone.notify_all();
}

SettingsStore& SettingsStore::shared() {
    // Never destroyed: a host thread may hold it at any time, up to the end of the process.
    static SettingsStore* const store = new SettingsStore();
    return *store;
}

SettingsStore& SettingsStore::open(const std::string& path) {
    SettingsStore& store = shared();
    store.load(path);
    return store;
}

void SettingsStore::close() {
    SettingsStore& store = shared();
    std::unique_lock lock(store.m_mutex);
    store.rebind({}, lock);
}

}  // namespace engine
