#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

/// Finds resource files by name through an ordered list of search paths.
///
/// A relative search path is looked up under each resource root in turn (the current directory
/// when no root is set); an absolute one is used as it is. A name is tried as given (with its
/// directory part, if any) under each search path, in order, and the first existing file wins;
/// search-path order decides before root order. An absolute name is used as it is.
///
/// Thread safety: every member locks an internal mutex, so loaders may resolve from any thread.
class FileUtils final {
public:
    FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    /// The engine's instance, which sprites, fonts, maps and texts resolve through.
    [[nodiscard]] static FileUtils& shared();

    /// Back to a fresh state: one empty search path, no roots, default writable folder, no cache.
    void reset();

    /// Replaces the search-path list. "" stands for the root itself.
    void setSearchPaths(std::vector<std::string> paths);
    /// Appends one search path, or puts it first when `front` is set.
    void addSearchPath(std::string path, bool front = false);
    [[nodiscard]] std::vector<std::string> searchPaths() const;
    /// Appends a folder that relative search paths are looked up under; a relative folder is
    /// taken from the working folder as it is now.
    void addResourceRoot(std::string root);
    [[nodiscard]] std::vector<std::string> resourceRoots() const;

    /// The path of the first match of `name`, or "" when there is none (logged once per name).
    [[nodiscard]] std::string fullPathForFilename(const std::string& name) const;
    /// Whether fullPathForFilename would find `name`; a miss is not logged.
    [[nodiscard]] bool isFileExist(const std::string& name) const;
    /// The whole file found for `name`; nullopt when missing or unreadable (logged).
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> getDataFromFile(const std::string& name) const;
    [[nodiscard]] std::optional<std::string> getStringFromFile(const std::string& name) const;
    /// At most the first `maxBytes` of the file found for `name` (all of a shorter one), for
    /// readers that need only a header; nullopt when missing or unreadable (logged).
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> getFileHead(const std::string& name,
                                                                       std::size_t maxBytes) const;
    /// Forgets cached lookups, for files that appeared or vanished since they were resolved.
    void purgeCachedEntries();

    /// Folder for files the app writes, with a trailing '/'; created on first use. Defaults to
    /// the app's private files folder on Android, elsewhere $XDG_DATA_HOME/<app>/ or else
    /// ~/.local/share/<app>/.
    [[nodiscard]] std::string writableFolder() const;
    void setWritableFolder(std::string folder);
    /// The <app> part of the default writable folder.
    void setAppName(std::string name);

private:
    [[nodiscard]] std::string resolve(const std::string& name, bool logMiss) const;
    [[nodiscard]] std::string search(const std::string& name) const;
    [[nodiscard]] std::string defaultWritableFolder() const;

    mutable std::mutex m_mutex;
    std::vector<std::string> m_searchPaths;
    std::vector<std::string> m_roots;
    std::string m_writableFolder;
    std::string m_appName;
    mutable std::unordered_map<std::string, std::string> m_cache;  // name -> path, "" for a miss
    mutable std::unordered_set<std::string> m_warnedNames;
    mutable bool m_warnedWritable = false;
};

}  // namespace engine
