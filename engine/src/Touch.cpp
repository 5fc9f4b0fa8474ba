/*
 * Keeps a touch's start, previous and current positions; moveTo saves the current one as previous
 * before overwriting it, so their difference is the last step.
 */
#include <engine/Touch.h>

namespace engine {

Touch* Touch::create(int id, const Vec2& location) { return createAutoreleased<Touch>(id, location); }

bool Touch::init(int id, const Vec2& location) {
    m_id = id;
    m_location = location;
    m_start = location;
    m_previous = location;
    m_down = true;
    return true;
}

void Touch::moveTo(const Vec2& location) {
    m_previous = m_location;
    m_location = location;
}

}  // namespace engine
