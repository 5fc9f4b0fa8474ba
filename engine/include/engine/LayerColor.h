#pragma once

#include <engine/Layer.h>

namespace engine {

/// A layer that fills its content box with one colour; the node's colour and opacity are the
/// fill. It ignores its anchor for position like any layer until
/// setIgnoreAnchorPointForPosition(false), after which the anchor places it like a sprite.
class LayerColor : public Layer {
public:
    /// Transparent black of the visible size. Autoreleased.
    [[nodiscard]] static LayerColor* create();
    /// `color` (its alpha is the opacity) of the visible size. Autoreleased.
    [[nodiscard]] static LayerColor* create(const Color4B& color);
    /// `color` over `width` x `height` design units. Autoreleased.
    [[nodiscard]] static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    LayerColor() = default;
};

}  // namespace engine
