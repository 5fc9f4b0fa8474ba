#include "menu/StoryLayer.h"

StoryLayer* StoryLayer::newStoryLayerWithState(int state) {
    StoryLayer* layer = engine::createAutoreleased<StoryLayer>();
    if (layer != nullptr) layer->comic = state;
    return layer;
}

bool StoryLayer::init() {
    if (!Layer::init()) return false;
    setName("StoryLayer");
    return true;
}
