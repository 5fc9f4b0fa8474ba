/*
 * Draws a single flat-coloured rectangle as large as the layer. The shorter init overloads fill in
 * defaults and end in the one taking colour, width and height, which stores everything in the
 * node's own size, colour and opacity. draw reads these back for each command, so later changes to
 * them show up.
 */
#include <engine/LayerColor.h>

#include <engine/Director.h>
#include <engine/Log.h>
#include <engine/Renderer.h>

#include <cmath>

namespace engine {

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) { return createAutoreleased<LayerColor>(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init() { return init(Color4B{0, 0, 0, 0}); }

bool LayerColor::init(const Color4B& color) {
    const Size visible = Director::getInstance().getVisibleSize();
    return init(color, visible.width, visible.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // NaN compares false with zero, so finiteness needs its own test. A size of -5 by 10 becomes 0
    // by 0, and init still succeeds.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0.0f || height < 0.0f) {
        logWarn("layer", "colour layer size %gx%g unusable, using 0x0", static_cast<double>(width),
                static_cast<double>(height));
        width = 0.0f;
        height = 0.0f;
    }
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    // Alpha is kept apart from the colour: {255, 0, 0, 128} becomes red with opacity 128.
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    DrawCommand command;
    command.size = getContentSize();
    command.textureRect = {0.0f, 0.0f, command.size.width, command.size.height};
    command.transform = transform;
    const Color3B& color = getDisplayedColor();
    command.color = {color.r, color.g, color.b, getDisplayedOpacity()};
    renderer.submit(command);
}

}  // namespace engine
