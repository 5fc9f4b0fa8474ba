#pragma once

#include <engine/Ref.h>
#include <engine/Texture2D.h>

#include <cstddef>
#include <string>
#include <unordered_map>

namespace engine {

/// One texture per picture file, shared by every sprite, batch and frame that shows it. Textures
/// are keyed by the file they were read from, so two names reaching the same file share one.
/// The cache registers with the director: removeUnusedCachedData drops the unused textures,
/// purgeCachedData and Director::reset drop them all (holders keep theirs alive). Engine thread
/// only.
class TextureCache final {
public:
    static TextureCache& getInstance();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of `file`, read (header only) on first use. Never null but on allocation
    /// failure: a missing or damaged picture gives an empty texture, logged once and kept, so
    /// asking again neither logs nor reads again.
    Texture2D* addImage(const std::string& file);
    /// The cached texture for a name given to addImage or a resolved path; null when none.
    /// Never reads a file.
    [[nodiscard]] Texture2D* getTextureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    /// Drops the textures nothing but this cache retains.
    void removeUnusedTextures();
    void removeAllTextures();

    [[nodiscard]] std::size_t getTextureCount() const { return m_textures.size(); }

private:
    TextureCache();
    ~TextureCache() = default;

    [[nodiscard]] const std::string* keyFor(const std::string& nameOrKey) const;
    void dropNamesOf(const std::string& key);

    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;  // path, or the name when missing
    std::unordered_map<std::string, std::string> m_keyForName;      // name as asked -> key above
};

}  // namespace engine
