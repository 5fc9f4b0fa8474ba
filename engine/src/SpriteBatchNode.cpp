/*
 * Ties a batch node to one texture and a capacity. Both factories lead to initWithTexture, the
 * file route going through the texture cache first.
 */
#include <engine/SpriteBatchNode.h>

#include <engine/Log.h>
#include <engine/TextureCache.h>

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, std::size_t capacity) {
    SpriteBatchNode* batch = createAutoreleased<SpriteBatchNode>();
    // A failed init needs no delete here, since the batch is already autoreleased.
    return batch != nullptr && batch->initWithFile(file, capacity) ? batch : nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity) {
    SpriteBatchNode* batch = createAutoreleased<SpriteBatchNode>();
    return batch != nullptr && batch->initWithTexture(texture, capacity) ? batch : nullptr;
}

bool SpriteBatchNode::initWithFile(const std::string& file, std::size_t capacity) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    // An empty texture counts as a failed load on this route; initWithTexture itself rejects only
    // null.
    if (texture == nullptr || texture->isEmpty()) return false;
    return initWithTexture(texture, capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, std::size_t capacity) {
    if (texture == nullptr) {
        logError("sprite", "sprite batch without a texture");
        return false;
    }
    m_texture.reset(texture);
    m_capacity = capacity;
    return true;
}

// Null is ignored, so the batch keeps the texture it has.
void SpriteBatchNode::setTexture(Texture2D* texture) {
    if (texture != nullptr) m_texture.reset(texture);
}

}  // namespace engine
