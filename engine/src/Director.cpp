#include <engine/Director.h>

#include <engine/Ref.h>

namespace engine {
namespace {
Director* g_director = nullptr;
}

Director& Director::getInstance() {
    // Never destroyed: nodes released during exit may still ask for it.
    if (g_director == nullptr) g_director = new Director();
    return *g_director;
}

void Director::reset() {
    Director& director = getInstance();
    director.m_actionManager.removeAllActions();
    director.m_scheduler.unscheduleAll();
    AutoreleasePool::current().drain();
}

void Director::step(float dt) {
    m_scheduler.update(dt);
    m_actionManager.update(dt);
    AutoreleasePool::current().drain();
}

}  // namespace engine
