#include <engine/Ref.h>

#include <algorithm>

namespace engine {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    // Never destroyed: the engine thread may still run frames while the process ends.
    static AutoreleasePool* const pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::drain() {
    // Releasing may autorelease more objects; those wait for the next drain.
    std::vector<Ref*> objects;
    objects.swap(m_objects);
    for (Ref* object : objects) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
