#pragma once

#include <engine/ActionInterval.h>
#include <engine/Ref.h>

namespace engine {

/// Runs an interval action over the same duration with its progress t reshaped by a curve; the
/// curve keeps 0 at 0 and exactly 1 at the end.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float progress) final;
    void stop() override;
    [[nodiscard]] ActionInterval* getInnerAction() const { return m_inner.get(); }
    /// The curve: eased progress at t in [0, 1].
    [[nodiscard]] virtual float ease(float t) const = 0;

protected:
    ActionEase() = default;
    /// False (with an error line) when `action` is null.
    bool initWithAction(ActionInterval* action);

private:
    RefPtr<ActionInterval> m_inner;
};

/// An ease with a rate; a rate that is not positive counts as 1 (no easing), with a warning.
class EaseRateAction : public ActionEase {
public:
    [[nodiscard]] float getRate() const { return m_rate; }

protected:
    EaseRateAction() = default;
    bool initWithRate(ActionInterval* action, float rate);

private:
    float m_rate = 1.0f;
};

/// Starts slowly: t^rate.
class EaseIn final : public EaseRateAction {
public:
    [[nodiscard]] static EaseIn* create(ActionInterval* action, float rate);
    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] EaseIn* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseIn() = default;
    bool init(ActionInterval* action, float rate) { return initWithRate(action, rate); }
};

/// Ends slowly: t^(1/rate).
class EaseOut final : public EaseRateAction {
public:
    [[nodiscard]] static EaseOut* create(ActionInterval* action, float rate);
    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] EaseOut* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseOut() = default;
    bool init(ActionInterval* action, float rate) { return initWithRate(action, rate); }
};

/// Slow at both ends: 0.5 * (2t)^rate below t = 0.5, else 1 - 0.5 * (2(1 - t))^rate.
class EaseInOut final : public EaseRateAction {
public:
    [[nodiscard]] static EaseInOut* create(ActionInterval* action, float rate);
    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] EaseInOut* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseInOut() = default;
    bool init(ActionInterval* action, float rate) { return initWithRate(action, rate); }
};

/// 1 - cos(t * pi / 2).
class EaseSineIn final : public ActionEase {
public:
    [[nodiscard]] static EaseSineIn* create(ActionInterval* action);
    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] EaseSineIn* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseSineIn() = default;
    bool init(ActionInterval* action) { return initWithAction(action); }
};

/// sin(t * pi / 2).
class EaseSineOut final : public ActionEase {
public:
    [[nodiscard]] static EaseSineOut* create(ActionInterval* action);
    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] EaseSineOut* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseSineOut() = default;
    bool init(ActionInterval* action) { return initWithAction(action); }
};

/// (1 - cos(t * pi)) / 2.
class EaseSineInOut final : public ActionEase {
public:
    [[nodiscard]] static EaseSineInOut* create(ActionInterval* action);
    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] EaseSineInOut* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseSineInOut() = default;
    bool init(ActionInterval* action) { return initWithAction(action); }
};

/// Overshoots the end a little and settles back: with u = t - 1 and s = 1.70158,
/// u^2 * ((s + 1) * u + s) + 1 (about 1.1 at its peak).
class EaseBackOut final : public ActionEase {
public:
    [[nodiscard]] static EaseBackOut* create(ActionInterval* action);
    [[nodiscard]] float ease(float t) const override;
    [[nodiscard]] EaseBackOut* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseBackOut() = default;
    bool init(ActionInterval* action) { return initWithAction(action); }
};

}  // namespace engine
