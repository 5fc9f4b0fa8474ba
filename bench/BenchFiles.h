#pragma once

// Files the benchmarks write for the engine to read: a scratch folder and picture headers.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>
#include <zlib.h>

namespace bench_files {

/// A fresh folder under the temp directory, named after the benchmark and the process; removed with it.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix)
        : m_path(std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(m_path / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path m_path;
};

/// The signature and header chunk of a width x height picture: all a texture reads until drawn.
inline std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const auto be32 = [](std::string& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFFu));
    };
    std::string chunk = "IHDR";
    be32(chunk, width);
    be32(chunk, height);
    chunk += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    be32(png, 13);
    png += chunk;
    be32(png, static_cast<std::uint32_t>(
                  crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()))));
    return png;
}

}  // namespace bench_files
