#pragma once

#include <engine/Geometry.h>
#include <engine/Ref.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A picture sprites draw from. Its size comes from the PNG header alone; the pixels are decoded
/// the first time someone asks for them (a window backend when it draws), so headless runs never
/// decode. A picture that is missing or whose header is damaged gives an empty texture (0 x 0)
/// rather than no texture, so everything that holds one keeps working. Engine thread only.
///
/// Sizes in pixels are the file's; sizes in design units divide them by the director's content
/// scale factor, as sprites place them.
class Texture2D final : public Ref {
public:
    /// The picture `file` through the file search paths, uncached: use TextureCache::addImage to
    /// share one texture per file. Never null but on allocation failure; a missing file or
    /// damaged header gives an empty texture and a log line.
    [[nodiscard]] static Texture2D* create(const std::string& file);
    /// A picture already in memory (rendered text, tests): `rgba` holds width x height pixels of
    /// 4 bytes, rows from the top. A size that does not match the bytes gives an empty texture
    /// and a log line.
    [[nodiscard]] static Texture2D* createWithPixels(int width, int height, std::vector<std::uint8_t> rgba);

    [[nodiscard]] int getPixelsWide() const { return m_width; }
    [[nodiscard]] int getPixelsHigh() const { return m_height; }
    [[nodiscard]] Size getContentSizeInPixels() const;
    /// Design units: pixels over the content scale factor.
    [[nodiscard]] Size getContentSize() const;
    /// True for a missing or unreadable picture: nothing to draw.
    [[nodiscard]] bool isEmpty() const { return m_width <= 0 || m_height <= 0; }

    /// The same object, or both read from one file (a texture the cache dropped and read again
    /// is another object for the same picture). False when either is null.
    [[nodiscard]] static bool samePicture(const Texture2D* a, const Texture2D* b);

    /// The name it was asked for, as given; "" for one made from pixels.
    [[nodiscard]] const std::string& getFileName() const { return m_fileName; }
    /// The file it was read from; "" when it was not found or was made from pixels.
    [[nodiscard]] const std::string& getPath() const { return m_path; }

    /// RGBA bytes, 4 per pixel, rows from the top; decoded from the file on the first call and
    /// kept. Empty when the picture cannot be decoded (logged once for this texture).
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const;
    /// Whether pixels() has already decoded them (or they were given).
    [[nodiscard]] bool arePixelsLoaded() const { return m_pixelsLoaded; }

    /// Smooth (linear) filtering when scaled, the default; alias: nearest pixel, for tiles that
    /// must not bleed into their neighbours.
    void setAntiAliasTexParameters() { m_antiAliased = true; }
    void setAliasTexParameters() { m_antiAliased = false; }
    [[nodiscard]] bool isAntiAliased() const { return m_antiAliased; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    Texture2D() = default;
    /// Reads the header of the file at `path`, already resolved for `file` ("" when not found).
    /// The texture cache makes its textures this way.
    bool init(const std::string& file, const std::string& path);
    bool init(int width, int height, std::vector<std::uint8_t> rgba);

    std::string m_fileName;
    std::string m_path;
    int m_width = 0;
    int m_height = 0;
    bool m_antiAliased = true;
    mutable std::vector<std::uint8_t> m_pixels;
    mutable bool m_pixelsLoaded = false;
    mutable bool m_decodeTried = false;
};

}  // namespace engine
