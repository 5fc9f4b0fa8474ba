/*
 * Finds resource files by name, reads them, and chooses the folder the app writes to. A relative
 * name is tried under the search paths and resource roots, and the result, found or not, stays in
 * m_cache until the paths or roots change or the cache is purged. The readers share one path:
 * resolve finds the file under the lock, and the reading follows after the lock is released.
 * m_mutex guards all the settings; search and defaultWritableFolder take no lock and count on
 * their caller to hold it.
 */
#include <engine/FileUtils.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <engine/Log.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTag = "files";
constexpr const char* kDefaultAppName = "app";

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    // With the error_code overload, a path that cannot be examined counts as not found instead of
    // throwing.
    return fs::is_regular_file(path, error);
}

/// An environment variable that names an absolute folder, else empty.
std::string absoluteEnvFolder(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || value[0] != '/') return {};
    return value;
}

template <typename Container>
std::optional<Container> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // The size the file has now in one read (a big map is megabytes), then block reads for
    // whatever is there beyond it (a file still growing, or one that tells no size).
    constexpr std::size_t kBlock = 64 * 1024;
    Container data;
    std::size_t used = 0;
    // The stream was opened at its end, so this position is the file's size.
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size > 0 && in) {
        data.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
        used = static_cast<std::size_t>(in.gcount());
    }
    // Reading exactly the known size does not yet signal the end, so at least one block read
    // follows. A file of 100000 bytes is read whole, then a 65536-byte read gets 0 bytes and stops
    // the loop, and the last resize cuts the data back to 100000.
    while (in) {
        data.resize(used + kBlock);
        in.read(reinterpret_cast<char*>(data.data() + used), static_cast<std::streamsize>(kBlock));
        used += static_cast<std::size_t>(in.gcount());
    }
    // Reaching the end sets the eof and fail bits but not bad, so only a real read error gives up
    // the data.
    if (in.bad()) return std::nullopt;
    data.resize(used);
    return data;
}

std::optional<std::vector<std::uint8_t>> readHead(const std::string& path, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> data(maxBytes);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(maxBytes));
    if (in.bad()) return std::nullopt;
    // A file shorter than maxBytes is not an error; the result is cut to what was read.
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

}  // namespace

FileUtils::FileUtils() { reset(); }

FileUtils& FileUtils::shared() {
    // Never destroyed: the engine thread may still run frames while the process ends.
    static FileUtils* const instance = new FileUtils();
    return *instance;
}

void FileUtils::reset() {
    std::lock_guard lock(m_mutex);
    // The empty entry means directly under a root. With no entry at all, search finds no relative
    // name.
    m_searchPaths = {""};
    m_roots.clear();
    m_writableFolder.clear();
    m_appName = kDefaultAppName;
    m_cache.clear();
    m_warnedNames.clear();
    m_warnedWritable = false;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    std::lock_guard lock(m_mutex);
    m_searchPaths = std::move(paths);
    // Cached answers, misses included, belong to the old paths. The warned names go too, so a name
    // that is still missing is reported once more.
    m_cache.clear();
    m_warnedNames.clear();
}

void FileUtils::addSearchPath(std::string path, bool front) {
    std::lock_guard lock(m_mutex);
    m_searchPaths.insert(front ? m_searchPaths.begin() : m_searchPaths.end(), std::move(path));
    m_cache.clear();
    m_warnedNames.clear();
}

std::vector<std::string> FileUtils::searchPaths() const {
    std::lock_guard lock(m_mutex);
    return m_searchPaths;
}

void FileUtils::addResourceRoot(std::string root) {
    // Resolved now: a full path found under a relative root would be relative to the working
    // folder, and looked up under the roots again by whoever reads it next.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(root, error);
    if (!error && !root.empty()) root = absolute.lexically_normal().string();
    std::lock_guard lock(m_mutex);
    m_roots.push_back(std::move(root));
    m_cache.clear();
    m_warnedNames.clear();
}

std::vector<std::string> FileUtils::resourceRoots() const {
    std::lock_guard lock(m_mutex);
    return m_roots;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard lock(m_mutex);
    // The warned names stay, so a purge does not repeat warnings already given.
    m_cache.clear();
}

std::string FileUtils::search(const std::string& name) const {
    static const std::vector<std::string> kWorkingDirectory = {""};
    const std::vector<std::string>& roots = m_roots.empty() ? kWorkingDirectory : m_roots;
    // The search path outranks the root. For x.png with paths "hd" and "" and roots /a and /b, the
    // order is /a/hd/x.png, /b/hd/x.png, /a/x.png, /b/x.png. An absolute search path is tried
    // once, without the roots.
    for (const std::string& searchPath : m_searchPaths) {
        if (fs::path(searchPath).is_absolute()) {
            const fs::path candidate = fs::path(searchPath) / name;
            if (isRegularFile(candidate)) return candidate.string();
            continue;
        }
        for (const std::string& root : roots) {
            const fs::path candidate = fs::path(root) / searchPath / name;
            if (isRegularFile(candidate)) return candidate.string();
        }
    }
    return {};
}

std::string FileUtils::resolve(const std::string& name, bool logMiss) const {
    std::lock_guard lock(m_mutex);
    std::string found;
    // Full paths bypass the cache and are checked on disk at every call.
    if (fs::path(name).is_absolute()) {
        if (isRegularFile(name)) found = name;
    } else if (!name.empty()) {
        const auto cached = m_cache.find(name);
        if (cached != m_cache.end()) {
            found = cached->second;
        } else {
            found = search(name);
            // A miss is stored as an empty string, so a file created later under this name stays
            // unseen until the cache is cleared.
            m_cache.emplace(name, found);
        }
    }
    // insert reports true only for a new name, so each missing name is logged once. isFileExist
    // passes false and does not use up that one warning.
    if (found.empty() && logMiss && m_warnedNames.insert(name).second)
        logWarn(kTag, "\"%s\" not found in the search paths", name.c_str());
    return found;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const { return resolve(name, true); }

bool FileUtils::isFileExist(const std::string& name) const { return !resolve(name, false).empty(); }

std::optional<std::vector<std::uint8_t>> FileUtils::getDataFromFile(const std::string& name) const {
    const std::string path = resolve(name, true);
    if (path.empty()) return std::nullopt;
    auto data = readWhole<std::vector<std::uint8_t>>(path);
    if (!data) logError(kTag, "cannot read \"%s\"", path.c_str());
    return data;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    const std::string path = resolve(name, true);
    if (path.empty()) return std::nullopt;
    auto text = readWhole<std::string>(path);
    if (!text) logError(kTag, "cannot read \"%s\"", path.c_str());
    return text;
}

std::optional<std::vector<std::uint8_t>> FileUtils::getFileHead(const std::string& name,
                                                                std::size_t maxBytes) const {
    const std::string path = resolve(name, true);
    if (path.empty()) return std::nullopt;
    auto data = readHead(path, maxBytes);
    if (!data) logError(kTag, "cannot read \"%s\"", path.c_str());
    return data;
}

#if defined(__ANDROID__)
/// The app's private files folder: the process name is its package (before any ":service" part).
static std::string androidFilesFolder() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string name;
    // The arguments in this file are separated by NUL bytes, so reading up to the first one gives
    // the process name alone.
    std::getline(in, name, '\0');
    name = name.substr(0, name.find(':'));
    // A slash means a program path rather than a package name; the caller then falls back to the
    // environment variables.
    if (name.empty() || name.find('/') != std::string::npos) return {};
    return "/data/data/" + name + "/files";
}
#endif

std::string FileUtils::defaultWritableFolder() const {
#if defined(__ANDROID__)
    if (std::string folder = androidFilesFolder(); !folder.empty()) return folder;
#endif
    std::string base = absoluteEnvFolder("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = absoluteEnvFolder("HOME");
        // With no usable XDG_DATA_HOME, a HOME of /home/u and the default app name give
        // /home/u/.local/share/app. Without HOME as well, the folder lies under the working
        // directory.
        base = home.empty() ? "." : home + "/.local/share";
    }
    return base + "/" + m_appName;
}

std::string FileUtils::writableFolder() const {
    std::lock_guard lock(m_mutex);
    std::string folder = m_writableFolder.empty() ? defaultWritableFolder() : m_writableFolder;
    // back needs a non-empty string: a set folder was just tested, and the default always contains
    // a slash. The closing slash lets callers append a file name directly.
    if (folder.back() != '/') folder += '/';
    std::error_code error;
    // A folder that already exists is no error. If creation fails the path is returned all the
    // same, and the error is logged once until the folder or app name is set again.
    fs::create_directories(folder, error);
    if (error && !m_warnedWritable) {
        logError(kTag, "cannot create the writable folder \"%s\": %s", folder.c_str(),
                 error.message().c_str());
        m_warnedWritable = true;
    }
    return folder;
}

void FileUtils::setWritableFolder(std::string folder) {
    std::lock_guard lock(m_mutex);
    m_writableFolder = std::move(folder);
    m_warnedWritable = false;
}

void FileUtils::setAppName(std::string name) {
    std::lock_guard lock(m_mutex);
    m_appName = std::move(name);
    m_warnedWritable = false;
}

}  // namespace engine
