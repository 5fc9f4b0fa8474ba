#pragma once

#include <engine/ActionInterval.h>
#include <engine/Geometry.h>

namespace engine {

/// Moves the node by `delta` over the duration. Moves add up: each step adds only this move's
/// change since its last step to wherever the node is now, so overlapping moves on one node (and
/// setPosition calls made meanwhile) all take effect. Alone, it ends exactly on start + delta.
class MoveBy : public ActionInterval {
public:
    [[nodiscard]] static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    [[nodiscard]] MoveBy* clone() const override;
    [[nodiscard]] const Vec2& getDelta() const { return m_delta; }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    MoveBy() = default;
    bool init(float duration, const Vec2& delta);
    /// Starts a path from the node's position now: `delta` over the whole move, landing on `end`.
    void beginPath(const Vec2& delta, const Vec2& end);

private:
    Vec2 m_delta;
    Vec2 m_start;
    Vec2 m_pathDelta;
    Vec2 m_end;
    Vec2 m_previous;  // where this move last put the node
    Vec2 m_drift;     // what others moved the node by since the start
};

/// Moves the node to `position`: a MoveBy of (position - position at the start). Alone it ends
/// exactly on `position`; overlapping with other moves, the changes add up like MoveBy's.
class MoveTo final : public MoveBy {
public:
    [[nodiscard]] static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    [[nodiscard]] MoveTo* clone() const override;
    [[nodiscard]] const Vec2& getEndPosition() const { return m_endPosition; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    MoveTo() = default;
    bool init(float duration, const Vec2& position);

    Vec2 m_endPosition;
};

/// Jumps the node by `delta` in `jumps` hops of `height` (a negative height hops downwards). At
/// progress t, with f = fmod(t * jumps, 1), it is at start + (delta.x * t,
/// height * 4 * f * (1 - f) + delta.y * t). Changes add up with other moves as MoveBy's do.
class JumpBy : public ActionInterval {
public:
    /// A negative jump count counts as 0 (a straight move), with a warning.
    [[nodiscard]] static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    [[nodiscard]] JumpBy* clone() const override;
    [[nodiscard]] const Vec2& getDelta() const { return m_delta; }
    [[nodiscard]] float getHeight() const { return m_height; }
    [[nodiscard]] int getJumps() const { return m_jumps; }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    JumpBy() = default;
    bool init(float duration, const Vec2& delta, float height, int jumps);
    /// Starts a path from the node's position now: `delta` over the whole jump, landing on `end`.
    void beginPath(const Vec2& delta, const Vec2& end);

private:
    Vec2 m_delta;
    float m_height = 0.0f;
    int m_jumps = 0;
    Vec2 m_start;
    Vec2 m_pathDelta;
    Vec2 m_end;
    Vec2 m_previous;
    Vec2 m_drift;
};

/// Jumps the node to `position`: a JumpBy of (position - position at the start).
class JumpTo final : public JumpBy {
public:
    [[nodiscard]] static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    [[nodiscard]] JumpTo* clone() const override;
    [[nodiscard]] const Vec2& getEndPosition() const { return m_endPosition; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    JumpTo() = default;
    bool init(float duration, const Vec2& position, float height, int jumps);

    Vec2 m_endPosition;
};

/// Scales the node in a straight line from its scale at the start to the given x and y scales.
class ScaleTo : public ActionInterval {
public:
    [[nodiscard]] static ScaleTo* create(float duration, float scale);
    [[nodiscard]] static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    [[nodiscard]] ScaleTo* clone() const override;
    [[nodiscard]] float getEndScaleX() const { return m_endX; }
    [[nodiscard]] float getEndScaleY() const { return m_endY; }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    ScaleTo() = default;
    bool init(float duration, float scaleX, float scaleY);
    void setEndScale(float scaleX, float scaleY) {
        m_endX = scaleX;
        m_endY = scaleY;
    }

private:
    float m_startX = 1.0f;
    float m_startY = 1.0f;
    float m_endX = 1.0f;
    float m_endY = 1.0f;
};

/// Scales the node to its scale at the start times the factors.
class ScaleBy final : public ScaleTo {
public:
    [[nodiscard]] static ScaleBy* create(float duration, float factor);
    [[nodiscard]] static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    [[nodiscard]] ScaleBy* clone() const override;
    [[nodiscard]] float getFactorX() const { return m_factorX; }
    [[nodiscard]] float getFactorY() const { return m_factorY; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    ScaleBy() = default;
    bool init(float duration, float factorX, float factorY);

    float m_factorX = 1.0f;
    float m_factorY = 1.0f;
};

/// Turns the node by `degrees` (clockwise positive). Turns add up like MoveBy's moves.
class RotateBy final : public ActionInterval {
public:
    [[nodiscard]] static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    [[nodiscard]] RotateBy* clone() const override;
    [[nodiscard]] float getAngle() const { return m_angle; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    RotateBy() = default;
    bool init(float duration, float degrees);

    float m_angle = 0.0f;
    float m_start = 0.0f;
    float m_previous = 0.0f;
    float m_drift = 0.0f;
};

/// Turns the node to `degrees` the short way round: by the difference brought into (-180, 180],
/// so a half turn goes clockwise. It lands exactly on `degrees`; on the way the angle is
/// `degrees - difference * (1 - t)`, which may differ from the starting angle by whole turns
/// (350 turning to 10 reads -10 at the start), the same on screen.
class RotateTo final : public ActionInterval {
public:
    [[nodiscard]] static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    [[nodiscard]] RotateTo* clone() const override;
    [[nodiscard]] float getEndAngle() const { return m_end; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    RotateTo() = default;
    bool init(float duration, float degrees);

    float m_end = 0.0f;
    float m_turn = 0.0f;
};

/// Skews the node in a straight line from its skew at the start to (skewX, skewY) degrees.
class SkewTo : public ActionInterval {
public:
    [[nodiscard]] static SkewTo* create(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    [[nodiscard]] SkewTo* clone() const override;
    [[nodiscard]] float getEndSkewX() const { return m_endX; }
    [[nodiscard]] float getEndSkewY() const { return m_endY; }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    SkewTo() = default;
    bool init(float duration, float skewX, float skewY);
    void setEndSkew(float skewX, float skewY) {
        m_endX = skewX;
        m_endY = skewY;
    }

private:
    float m_startX = 0.0f;
    float m_startY = 0.0f;
    float m_endX = 0.0f;
    float m_endY = 0.0f;
};

/// Skews the node by (deltaX, deltaY) degrees from its skew at the start.
class SkewBy final : public SkewTo {
public:
    [[nodiscard]] static SkewBy* create(float duration, float deltaX, float deltaY);
    void startWithTarget(Node* target) override;
    [[nodiscard]] SkewBy* clone() const override;
    [[nodiscard]] float getDeltaX() const { return m_deltaX; }
    [[nodiscard]] float getDeltaY() const { return m_deltaY; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    SkewBy() = default;
    bool init(float duration, float deltaX, float deltaY);

    float m_deltaX = 0.0f;
    float m_deltaY = 0.0f;
};

}  // namespace engine
