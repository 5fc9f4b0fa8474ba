/*
 * Makes a uniquely named folder, resolves relative names inside it for reading and writing, and
 * deletes the tree on destruction. Failing to make the folder fails the test but throws nothing,
 * leaving the path empty.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "engine-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data())) m_path = buffer.data();
    if (m_path.empty()) ADD_FAILURE() << "cannot make a temp folder from " << pattern;
}

TempDir::~TempDir() {
    if (m_path.empty()) return;
    std::error_code error;
    // Entries cannot be deleted from a folder a test made read-only. Only the top folder gets its
    // permissions back, and errors are ignored.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(m_path, error);
}

// An absolute argument replaces the folder: "/a/b" gives "/a/b".
std::string TempDir::file(std::string_view relative) const { return (fs::path(m_path) / relative).string(); }

std::string TempDir::write(std::string_view relative, std::string_view bytes) const {
    const fs::path target = fs::path(m_path) / relative;
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) ADD_FAILURE() << "cannot write " << target;
    return target.string();
}

std::string TempDir::read(std::string_view relative) const {
    std::ifstream in(fs::path(m_path) / relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
