#pragma once

#include <engine/Geometry.h>
#include <engine/Ref.h>

namespace engine {

/// The phases a touch goes through: one Began, any number of Moved, then Ended or Cancelled.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// One finger on the screen, in design units. The event dispatcher makes it when the finger goes
/// down and keeps it until the end or cancel has been dispatched; retain it to keep it longer.
class Touch final : public Ref {
public:
    /// Autoreleased touch that starts at `location`.
    [[nodiscard]] static Touch* create(int id, const Vec2& location);
    bool init(int id, const Vec2& location);

    /// The platform's finger id; unique among the fingers that are down.
    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] const Vec2& getLocation() const { return m_location; }
    /// Where the finger went down.
    [[nodiscard]] const Vec2& getStartLocation() const { return m_start; }
    /// The location before the last move (the start location until it moves).
    [[nodiscard]] const Vec2& getPreviousLocation() const { return m_previous; }
    /// The last move: location minus previous location.
    [[nodiscard]] Vec2 getDelta() const { return m_location - m_previous; }

    /// The finger's new place; the old one becomes the previous location.
    void moveTo(const Vec2& location);
    /// False once its end or cancel has been dispatched.
    [[nodiscard]] bool isDown() const { return m_down; }
    void setDown(bool down) { m_down = down; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Touch() = default;

    int m_id = 0;
    Vec2 m_location;
    Vec2 m_start;
    Vec2 m_previous;
    bool m_down = true;
};

}  // namespace engine
