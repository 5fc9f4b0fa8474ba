/*
 * Holds a picture that comes from a PNG file or from RGBA bytes in memory. For a file only the
 * header is read at first, which gives the size; the full decode waits for the first call of
 * pixels() and is tried once. A picture that cannot be read leaves an empty texture, not a failed
 * init.
 */
#include <engine/Texture2D.h>

#include <engine/FileUtils.h>
#include <engine/Log.h>
#include <engine/PngReader.h>

#include <cstddef>

#include "ContentScale.h"
#include "ResourcePath.h"

namespace engine {
namespace {

constexpr const char* kTag = "texture";

// The signature and the whole header chunk: all readPngSize needs.
constexpr std::size_t kPngHeadBytes = 8 + 8 + 13 + 4;

constexpr std::size_t kBytesPerPixel = 4;

}  // namespace

Texture2D* Texture2D::create(const std::string& file) {
    return createAutoreleased<Texture2D>(file, normalisedPath(FileUtils::shared().fullPathForFilename(file)));
}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    return createAutoreleased<Texture2D>(width, height, std::move(rgba));
}

bool Texture2D::init(const std::string& file, const std::string& path) {
    m_fileName = file;
    m_path = path;
    if (path.empty()) return true;  // the file lookup has said what is missing
    const auto head = FileUtils::shared().getFileHead(path, kPngHeadBytes);
    if (!head) return true;
    const auto size = readPngSize(*head, file);
    if (!size) return true;
    m_width = size->width;
    m_height = size->height;
    return true;
}

bool Texture2D::init(int width, int height, std::vector<std::uint8_t> rgba) {
    // Four bytes per pixel, so 2 x 3 pixels need exactly 24 bytes.
    const bool sized =
        width > 0 && height > 0 &&
        rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel;
    // Set before the size test, so that pixels() does not look for a file even when the bytes are
    // refused.
    m_decodeTried = true;
    m_pixelsLoaded = true;
    if (!sized) {
        logError(kTag, "%d x %d pixels given with %zu bytes, using an empty texture", width, height,
                 rgba.size());
        return true;
    }
    m_width = width;
    m_height = height;
    m_pixels = std::move(rgba);
    return true;
}

bool Texture2D::samePicture(const Texture2D* a, const Texture2D* b) {
    if (a == nullptr || b == nullptr) return false;
    // Two textures without a path match only when they are the same object, since an empty path
    // says nothing about the picture.
    return a == b || (!a->m_path.empty() && a->m_path == b->m_path);
}

Size Texture2D::getContentSizeInPixels() const {
    return {static_cast<float>(m_width), static_cast<float>(m_height)};
}

Size Texture2D::getContentSize() const { return content_scale::toPoints(getContentSizeInPixels()); }

const std::vector<std::uint8_t>& Texture2D::pixels() const {
    if (m_decodeTried || isEmpty()) return m_pixels;
    // Set before the read, so a file that fails is not read and logged again on every call.
    m_decodeTried = true;
    const auto bytes = FileUtils::shared().getDataFromFile(m_path);
    if (!bytes) return m_pixels;
    auto image = decodePng(*bytes, m_fileName);
    if (!image) return m_pixels;
    // The header size has already been handed out, and rows of another length would not fit it, so
    // the pixels stay empty.
    if (image->width != m_width || image->height != m_height) {
        logError(kTag, "%s: decoded %d x %d, header said %d x %d; drawing nothing", m_fileName.c_str(),
                 image->width, image->height, m_width, m_height);
        return m_pixels;
    }
    m_pixels = std::move(image->rgba);
    m_pixelsLoaded = true;
    return m_pixels;
}

}  // namespace engine
