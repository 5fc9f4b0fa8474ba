#pragma once

#include <engine/Node.h>
#include <engine/Ref.h>
#include <engine/Texture2D.h>

#include <cstddef>
#include <string>

namespace engine {

/// A parent for sprites cut from one texture, which it lends: children are made from
/// getTexture() and drawn in the usual child order. It draws nothing itself. The capacity is a
/// hint of how many children to expect; more are accepted.
class SpriteBatchNode : public Node {
public:
    static constexpr std::size_t kDefaultCapacity = 29;

    /// The picture `file` through the texture cache. Null when the picture is missing or
    /// damaged (the loader has logged it).
    [[nodiscard]] static SpriteBatchNode* create(const std::string& file,
                                                 std::size_t capacity = kDefaultCapacity);
    /// Null for a null texture.
    [[nodiscard]] static SpriteBatchNode* createWithTexture(Texture2D* texture,
                                                            std::size_t capacity = kDefaultCapacity);

    bool initWithFile(const std::string& file, std::size_t capacity);
    bool initWithTexture(Texture2D* texture, std::size_t capacity);

    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    /// Lends another texture from now on; sprites already made keep theirs. Null is ignored.
    void setTexture(Texture2D* texture);
    [[nodiscard]] std::size_t getCapacity() const { return m_capacity; }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    SpriteBatchNode() = default;

private:
    RefPtr<Texture2D> m_texture;
    std::size_t m_capacity = kDefaultCapacity;
};

}  // namespace engine
