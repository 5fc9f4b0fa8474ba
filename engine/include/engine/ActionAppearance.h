#pragma once

#include <engine/ActionInterval.h>
#include <engine/Geometry.h>

#include <cstdint>

namespace engine {

/// Fades the node's own opacity in a straight line from its opacity at the start to `opacity`,
/// rounded to the nearest step; it ends exactly on `opacity`.
class FadeTo : public ActionInterval {
public:
    /// Opacity 0-255; values outside are clamped, with a warning.
    [[nodiscard]] static FadeTo* create(float duration, int opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    [[nodiscard]] FadeTo* clone() const override;
    [[nodiscard]] std::uint8_t getEndOpacity() const { return m_end; }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    FadeTo() = default;
    bool init(float duration, int opacity);

private:
    std::uint8_t m_start = 255;
    std::uint8_t m_end = 255;
};

/// Fades to 255 from the opacity the node has at the start (it does not drop to 0 first).
class FadeIn final : public FadeTo {
public:
    [[nodiscard]] static FadeIn* create(float duration);
    [[nodiscard]] FadeIn* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    FadeIn() = default;
    bool init(float duration) { return FadeTo::init(duration, 255); }
};

/// Fades to 0 from the opacity the node has at the start.
class FadeOut final : public FadeTo {
public:
    [[nodiscard]] static FadeOut* create(float duration);
    [[nodiscard]] FadeOut* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    FadeOut() = default;
    bool init(float duration) { return FadeTo::init(duration, 0); }
};

/// Tints the node's colour channel by channel in a straight line from its colour at the start,
/// rounded to the nearest step; it ends exactly on `color`.
class TintTo : public ActionInterval {
public:
    [[nodiscard]] static TintTo* create(float duration, const Color3B& color);
    /// Channels 0-255; values outside are clamped, with a warning.
    [[nodiscard]] static TintTo* create(float duration, int red, int green, int blue);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    [[nodiscard]] TintTo* clone() const override;
    [[nodiscard]] const Color3B& getEndColor() const { return m_end; }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    TintTo() = default;
    bool init(float duration, const Color3B& color);
    void setEndColor(const Color3B& color) { m_end = color; }

private:
    Color3B m_start;
    Color3B m_end;
};

/// Tints the node by signed channel deltas from its colour at the start; the end colour is
/// clamped to 0-255 and reached in a straight line.
class TintBy final : public TintTo {
public:
    [[nodiscard]] static TintBy* create(float duration, int deltaRed, int deltaGreen, int deltaBlue);
    void startWithTarget(Node* target) override;
    [[nodiscard]] TintBy* clone() const override;
    [[nodiscard]] int getDeltaRed() const { return m_deltaRed; }
    [[nodiscard]] int getDeltaGreen() const { return m_deltaGreen; }
    [[nodiscard]] int getDeltaBlue() const { return m_deltaBlue; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    TintBy() = default;
    bool init(float duration, int deltaRed, int deltaGreen, int deltaBlue);

    int m_deltaRed = 0;
    int m_deltaGreen = 0;
    int m_deltaBlue = 0;
};

/// Blinks the node `times` times: the duration is cut into `times` equal slices, and the node is
/// hidden in the first half of each slice and shown in the second. When the blink ends or is
/// stopped, the node gets back the visibility it had at the start. Zero blinks change nothing.
class Blink final : public ActionInterval {
public:
    /// A negative count counts as 0, with a warning.
    [[nodiscard]] static Blink* create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    [[nodiscard]] Blink* clone() const override;
    [[nodiscard]] int getTimes() const { return m_times; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Blink() = default;
    bool init(float duration, int times);

    int m_times = 0;
    bool m_originalVisible = true;
};

}  // namespace engine
