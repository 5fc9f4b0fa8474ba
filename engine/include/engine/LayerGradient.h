#pragma once

#include <engine/Layer.h>

namespace engine {

/// A layer filled with a linear blend from a start colour to an end colour along a direction:
/// the start colour at the side the direction comes from, the end colour at the side it points
/// to. "Bottom colour first, top colour second, direction up" is create(bottom, top, {0, 1}).
/// The node's own colour and opacity tint the whole blend.
class LayerGradient : public Layer {
public:
    /// Direction of a gradient made without one: start colour at the top.
    static constexpr Vec2 kDefaultDirection{0.0f, -1.0f};

    /// Of the visible size; each colour's alpha is its opacity. Autoreleased.
    [[nodiscard]] static LayerGradient* create(const Color4B& start, const Color4B& end);
    [[nodiscard]] static LayerGradient* create(const Color4B& start, const Color4B& end,
                                               const Vec2& direction);

    using Layer::init;
    bool init(const Color4B& start, const Color4B& end);
    bool init(const Color4B& start, const Color4B& end, const Vec2& direction);

    [[nodiscard]] const Color3B& getStartColor() const { return m_startColor; }
    [[nodiscard]] const Color3B& getEndColor() const { return m_endColor; }
    [[nodiscard]] std::uint8_t getStartOpacity() const { return m_startOpacity; }
    [[nodiscard]] std::uint8_t getEndOpacity() const { return m_endOpacity; }
    void setStartColor(const Color3B& color) { m_startColor = color; }
    void setEndColor(const Color3B& color) { m_endColor = color; }
    void setStartOpacity(std::uint8_t opacity) { m_startOpacity = opacity; }
    void setEndOpacity(std::uint8_t opacity) { m_endOpacity = opacity; }
    /// Normalised.
    [[nodiscard]] const Vec2& getVector() const { return m_direction; }
    /// A zero or non-finite direction is ignored with a warning.
    void setVector(const Vec2& direction);

    /// The blended colour at a point of the content box (local units), before the node's tint.
    [[nodiscard]] Color4B colorAt(const Vec2& localPoint) const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    LayerGradient() = default;

private:
    Color3B m_startColor = Color3B::kBlack;
    Color3B m_endColor = Color3B::kBlack;
    std::uint8_t m_startOpacity = 255;
    std::uint8_t m_endOpacity = 255;
    Vec2 m_direction = kDefaultDirection;
};

}  // namespace engine
