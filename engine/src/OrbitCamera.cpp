/*
 * Blends a radius and two angles linearly from their start values by their deltas as an interval
 * action runs, leaving the results in the current-value fields.
 */
#include <engine/OrbitCamera.h>

namespace engine {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    return createAutoreleased<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX,
                                           deltaAngleX);
}

bool OrbitCamera::init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                       float angleX, float deltaAngleX) {
    setDuration(duration);
    m_radius = radius;
    m_deltaRadius = deltaRadius;
    m_angleZ = angleZ;
    m_deltaAngleZ = deltaAngleZ;
    m_angleX = angleX;
    m_deltaAngleX = deltaAngleX;
    m_currentRadius = radius;
    m_currentAngleZ = angleZ;
    m_currentAngleX = angleX;
    return true;
}

// Copies the start values and deltas, not the current ones, so a clone taken halfway through a run
// still begins at the start.
OrbitCamera* OrbitCamera::clone() const {
    return create(getDuration(), m_radius, m_deltaRadius, m_angleZ, m_deltaAngleZ, m_angleX, m_deltaAngleX);
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Puts the current values back to the start ones, which a rerun would otherwise find at the
    // last run's end.
    update(0.0f);
}

// Works from the start values, not the previous step, so rounding does not build up: radius 10
// with delta 4 gives 12 at progress 0.5.
void OrbitCamera::update(float progress) {
    m_currentRadius = m_radius + m_deltaRadius * progress;
    m_currentAngleZ = m_angleZ + m_deltaAngleZ * progress;
    m_currentAngleX = m_angleX + m_deltaAngleX * progress;
}

}  // namespace engine
