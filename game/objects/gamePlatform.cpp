#include "objects/gamePlatform.h"

#include "level/LevelObjectRecord.h"

#include <algorithm>

gamePlatform* gamePlatform::createGamePlatform(int kind, std::span<const engine::Vec2> path) {
    return engine::createAutoreleased<gamePlatform>(kind, path);
}

bool gamePlatform::init(int kind, std::span<const engine::Vec2> path) {
    if (!Sprite::init()) return false;
    m_kind = kind;
    m_pathLength = std::min(path.size(), kMaxPathPoints);
    std::copy_n(path.begin(), m_pathLength, m_path.begin());
    return true;
}

void gamePlatform::setChains(int count, const engine::Vec2& anchor) {
    m_chainCount = std::max(count, 0);
    m_chainAnchor = anchor;
}

void gamePlatform::updatePlatform(bool moveAlong, bool placeChains) {
    (void)placeChains;
    if (!m_started) {
        m_start = getPosition();
        m_started = true;
    }
    if (!moveAlong || m_pathLength == 0) return;
    m_waypoint = (m_waypoint + 1) % static_cast<int>(m_pathLength);
    const engine::Vec2& offset = m_path[static_cast<std::size_t>(m_waypoint)];
    setPosition(m_start.x + offset.x, m_start.y + offset.y);
}

void gamePlatform::setPlatformAufStart() {
    LevelObjectRecord& record = objectRecord(this);
    if (record.kind != 1.0f) return;
    record = LevelObjectRecord{};
    record.kind = 1.0f;
    record.speed = 1.0f;
    record.param = 1.0f;
    m_waypoint = -1;
    if (m_started) setPosition(m_start);
}
