#pragma once

#include <engine/ActionInterval.h>

namespace engine {

/// A camera orbiting the node in 3D (a card-like spin). The engine draws in 2D only, so the
/// action changes nothing on the node: it keeps its parameters and the orbit at the current
/// progress readable, and ends on time like any interval action. Angles in degrees.
class OrbitCamera final : public ActionInterval {
public:
    [[nodiscard]] static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                                             float deltaAngleZ, float angleX, float deltaAngleX);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    [[nodiscard]] OrbitCamera* clone() const override;

    [[nodiscard]] float getRadius() const { return m_radius; }
    [[nodiscard]] float getDeltaRadius() const { return m_deltaRadius; }
    [[nodiscard]] float getAngleZ() const { return m_angleZ; }
    [[nodiscard]] float getDeltaAngleZ() const { return m_deltaAngleZ; }
    [[nodiscard]] float getAngleX() const { return m_angleX; }
    [[nodiscard]] float getDeltaAngleX() const { return m_deltaAngleX; }
    /// The orbit at the last update: start + delta * progress.
    [[nodiscard]] float getCurrentRadius() const { return m_currentRadius; }
    [[nodiscard]] float getCurrentAngleZ() const { return m_currentAngleZ; }
    [[nodiscard]] float getCurrentAngleX() const { return m_currentAngleX; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    OrbitCamera() = default;
    bool init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
              float deltaAngleX);

    float m_radius = 0.0f;
    float m_deltaRadius = 0.0f;
    float m_angleZ = 0.0f;
    float m_deltaAngleZ = 0.0f;
    float m_angleX = 0.0f;
    float m_deltaAngleX = 0.0f;
    float m_currentRadius = 0.0f;
    float m_currentAngleZ = 0.0f;
    float m_currentAngleX = 0.0f;
};

}  // namespace engine
