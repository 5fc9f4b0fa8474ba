/*
 * Shares one texture among all requests for the same file. Textures are stored under their
 * normalised path, and a second map leads from each requested name to that key. Both maps must
 * change together: a name whose texture is gone would make at() throw.
 */
#include <engine/TextureCache.h>

#include <engine/Director.h>
#include <engine/FileUtils.h>

#include <vector>

#include "ResourcePath.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    // Never destroyed, like the director it registers with.
    static TextureCache* instance = new TextureCache();
    return *instance;
}

TextureCache::TextureCache() {
    Director::getInstance().addCachePurger([this](Director::PurgeScope scope) {
        if (scope == Director::PurgeScope::UnusedOnly)
            removeUnusedTextures();
        else
            removeAllTextures();
    });
}

// The result points at the argument or into m_keyForName, so it holds only until either changes.
const std::string* TextureCache::keyFor(const std::string& nameOrKey) const {
    if (m_textures.count(nameOrKey) != 0) return &nameOrKey;
    const auto named = m_keyForName.find(nameOrKey);
    return named == m_keyForName.end() ? nullptr : &named->second;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (const std::string* key = keyFor(file)) return m_textures.at(*key).get();
    const std::string path = normalisedPath(FileUtils::shared().fullPathForFilename(file));
    // A file that is not found is cached under its own name, so asking again does not search
    // again.
    const std::string key = path.empty() ? file : path;
    auto found = m_textures.find(key);
    if (found == m_textures.end()) {
        Texture2D* texture = createAutoreleased<Texture2D>(file, path);
        if (texture == nullptr) return nullptr;
        found = m_textures.emplace(key, RefPtr<Texture2D>(texture)).first;
    }
    m_keyForName[file] = key;
    return found->second.get();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    const std::string* cached = keyFor(key);
    return cached ? m_textures.at(*cached).get() : nullptr;
}

void TextureCache::dropNamesOf(const std::string& key) {
    std::erase_if(m_keyForName, [&key](const auto& entry) { return entry.second == key; });
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (texture == nullptr) return;
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second.get() != texture) continue;
        // Copied because the erase destroys the entry that owns the key.
        const std::string key = it->first;
        m_textures.erase(it);
        dropNamesOf(key);
        return;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    const std::string* cached = keyFor(key);
    if (cached == nullptr) return;
    // Copied because `cached` may point into the very name entry that dropNamesOf erases.
    const std::string found = *cached;
    m_textures.erase(found);
    dropNamesOf(found);
}

void TextureCache::removeUnusedTextures() {
    // Keys are collected first, since erasing inside the loop would break its iterator. A count of
    // 1 is the cache's own reference.
    std::vector<std::string> unused;
    for (const auto& [key, texture] : m_textures)
        if (texture->getReferenceCount() == 1) unused.push_back(key);
    for (const std::string& key : unused) {
        m_textures.erase(key);
        dropNamesOf(key);
    }
}

// Textures held elsewhere live on, but the next request for such a file makes a new one.
void TextureCache::removeAllTextures() {
    m_textures.clear();
    m_keyForName.clear();
}

}  // namespace engine
