/*
 * Makes a node as large as the visible area, with a centred anchor point that positioning ignores.
 */
#include <engine/Layer.h>

#include <engine/Director.h>

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

bool Layer::init() {
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

}  // namespace engine
