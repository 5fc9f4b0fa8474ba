#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <variant>
#include <vector>

namespace engine {

static_assert(sizeof(int) == 4, "settings ints are 32-bit");

/// The persistent key-value store that keeps all progress and options.
///
/// Values are typed (bool, 32-bit int, float, double, string) but read across types where the
/// text or number means the same thing:
/// - numbers read as text in their shortest exact decimal form (1 -> "1", 0.1f -> "0.1"), bools as
///   "true"/"false";
/// - text reads as a number when it is a decimal number (spaces around allowed) or "true"/"false"
///   in any case (1/0); as an int, "2.5" gives 2;
/// - bools read as 0/1, numbers as bools by being non-zero; floats and doubles read as ints
///   truncated toward zero, ints and doubles as floats rounded.
/// A value that cannot be read as the asked type (no number, out of range) gives the fallback,
/// logged once per key.
///
/// One file per store. flush() writes the whole store to a temporary file beside it and renames it
/// over the old one, so a killed or crashed process leaves either the old or the new store, and
/// what flush() wrote is in the file for the next process however this one ends. Getting it onto
/// the device (against a power cut) takes milliseconds on a phone's flash, so that runs on the
/// store's own thread: it syncs the file and its folder, then keeps a hard link to the synced file
/// as "<file>.bak". A regular file that is not a whole store (what a power cut before a sync can
/// leave) is set aside as "<file>.damaged-<n>" and the store starts from that last synced copy,
/// else empty. Anything else at the path (a folder, a device, a file that cannot be opened or
/// read) is not the store's to move or replace: the store refuses it and keeps its values in
/// memory only until the next load().
///
/// Flushing is the caller's: the game flushes where the process may be killed next (going to the
/// background, after a credit, at a level's end), not at every write.
///
/// Thread safety: every member locks an internal mutex. The game uses the store on the engine
/// thread, but the host's call-ins read and write keys from the host thread, and an uncontended
/// lock costs far less than the file work a store exists for.
class SettingsStore final {
public:
    /// An empty store bound to no file: values live in memory until load() binds it.
    SettingsStore() = default;
    /// Flushes pending writes and waits for their sync; a failure is logged, the writes are then
    /// lost.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Binds the store to `path` and reads it, after flushing pending writes to the previous file
    /// (writes held by a store with no file are dropped, logged). A missing file gives an empty
    /// store. A damaged regular file is set aside (logged) and the store starts empty; anything at
    /// the path that is not a readable regular file is refused (logged, left as it is) and the
    /// store starts empty in memory only. Returns false in these two cases. A file is never
    /// refused or set aside for its size.
    bool load(const std::string& path);

    /// Writes the store if it changed since the last flush. False (logged once until a flush
    /// succeeds, still dirty) when the file could not be replaced, which leaves the old file
    /// untouched, or when the store has no file or refused it.
    bool flush();
    /// flush(), then waits until what is in the file is on the device: for when the device may
    /// lose power next (the app going to the background), not for a frame.
    bool sync();

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setDouble(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);

    /// Reads with the plain fallbacks false, 0, 0.0 and "" for a missing or unreadable key.
    [[nodiscard]] bool getBool(std::string_view key) const { return getBool(key, false); }
    [[nodiscard]] int getInt(std::string_view key) const { return getInt(key, 0); }
    [[nodiscard]] float getFloat(std::string_view key) const { return getFloat(key, 0.0f); }
    [[nodiscard]] double getDouble(std::string_view key) const { return getDouble(key, 0.0); }
    [[nodiscard]] std::string getString(std::string_view key) const { return getString(key, {}); }

    /// Reads with an explicit fallback for a missing or unreadable key.
    [[nodiscard]] bool getBool(std::string_view key, bool fallback) const;
    [[nodiscard]] int getInt(std::string_view key, int fallback) const;
    [[nodiscard]] float getFloat(std::string_view key, float fallback) const;
    [[nodiscard]] double getDouble(std::string_view key, double fallback) const;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback) const;

    [[nodiscard]] bool hasKey(std::string_view key) const;
    void removeKey(std::string_view key);
    /// Every key, sorted by byte value.
    [[nodiscard]] std::vector<std::string> keys() const;
    /// Whether there are writes that flush() has not saved yet.
    [[nodiscard]] bool isDirty() const;
    /// The bound file; empty for a store kept only in memory.
    [[nodiscard]] std::string path() const;

    /// Test hook: the next flush writes only the first `bytes` bytes of its temporary file and then
    /// stops as if the process had died (no sync, no rename, the temporary file is left behind).
    void cutNextFlushForTests(std::size_t bytes);
    /// Test hook: the process is as good as killed. Until the next load() nothing reaches the file
    /// (flushes quietly fail and that load() saves nothing), so the file keeps what was last
    /// flushed while what is left of the process is torn down.
    void simulateKillForTests();
    /// Test hook: while held, flushed files wait for their sync (and their copy) as they would
    /// on a slow device; releasing lets the waiting sync run.
    void holdSyncsForTests(bool held);

    /// The process-wide store the game uses: one object for the whole process, never destroyed,
    /// usable from any thread. Until open() it is kept in memory only (logged once).
    [[nodiscard]] static SettingsStore& shared();
    /// Binds the shared store to `path` as load() does, flushing it to its previous file first.
    static SettingsStore& open(const std::string& path);
    /// Flushes the shared store and unbinds it: it is then empty and kept in memory only.
    static void close();

private:
    using Value = std::variant<bool, int, float, double, std::string>;

    void put(std::string_view key, Value value);
    [[nodiscard]] const Value* find(std::string_view key) const;
    template <typename T>
    [[nodiscard]] T read(std::string_view key, T fallback, std::optional<T> (*convert)(const Value&),
                         const char* wanted) const;
    void warnUnreadable(std::string_view key, const Value& value, const char* wanted,
                        const std::string& fallback) const;
    bool flushLocked();
    /// Wakes the sync thread, starting it the first time, for what flushLocked() just renamed.
    void requestSync();
    void syncLoop();
    /// Until everything flushed so far has had its sync (or the process is as good as killed).
    void waitForSyncs(std::unique_lock<std::mutex>& lock);
    /// The damaged file was set aside: start from the last synced copy, if there is a whole one.
    void restoreSyncedCopy();
    /// Links the synced file at `path` as its copy; logged once when it cannot.
    void keepSyncedCopy(const std::string& path);
    void reportFlushFailure(const std::string& file, int error);
    void saveBeforeLeaving();
    void rebind(const std::string& path, std::unique_lock<std::mutex>& lock);
    /// False (logged) when the damaged file could not be moved away.
    bool setAside(const char* reason);
    void refuse(const char* reason);

    mutable std::mutex m_mutex;
    std::string m_path;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
    /// What is at m_path is not a store file: never written, values live in memory only.
    bool m_refused = false;
    bool m_killed = false;
    bool m_warnedUnbound = false;
    bool m_warnedFlush = false;
    std::optional<std::size_t> m_flushCut;
    // The sync thread's side: files renamed into place by flushes, counted, and how many of them
    // have been synced; the file the last flush renamed.
    std::condition_variable m_syncWake;
    std::condition_variable m_syncDone;
    std::thread m_syncer;
    std::uint64_t m_renamed = 0;
    std::uint64_t m_synced = 0;
    std::string m_renamedPath;
    bool m_stopSyncer = false;
    bool m_syncsHeld = false;
    bool m_warnedSync = false;
    mutable std::unordered_set<std::string> m_warnedKeys;
};

}  // namespace engine
