/*
 * Creates autoreleased scenes as large as the director's visible area, with a centred anchor that
 * positioning ignores.
 */
#include <engine/Scene.h>

#include <engine/Director.h>

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

bool Scene::init() {
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

}  // namespace engine
