#pragma once

#include <engine/ActionInterval.h>
#include <engine/Ref.h>
#include <engine/SpriteFrame.h>

#include <string>
#include <vector>

namespace engine {

class Sprite;

/// Frames shown one after another, each for the same delay, a number of times over. Data only:
/// Animate plays it on a sprite. Several Animates may share one.
class Animation final : public Ref {
public:
    /// No frames yet.
    [[nodiscard]] static Animation* create();
    /// Null entries are skipped (whoever looked them up has logged the miss). `delayPerUnit` is
    /// seconds per frame; a negative or non-finite one becomes 0 with a warning.
    [[nodiscard]] static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                                           float delayPerUnit = 0.0f, unsigned loops = 1);

    /// Appends a frame; null is skipped.
    void addSpriteFrame(SpriteFrame* frame);
    /// Appends the whole picture `file` as a frame; a missing picture is skipped (logged by the
    /// loader).
    void addSpriteFrameWithFile(const std::string& file);
    [[nodiscard]] const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }

    void setDelayPerUnit(float seconds);
    [[nodiscard]] float getDelayPerUnit() const { return m_delay; }
    /// Times the frames play; 0 plays none.
    void setLoops(unsigned loops) { m_loops = loops; }
    [[nodiscard]] unsigned getLoops() const { return m_loops; }
    /// When set, the sprite gets back the frame it had before once the animation ends or stops;
    /// otherwise it stays on the last frame shown.
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    [[nodiscard]] bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    /// Seconds of one loop: frames x delay.
    [[nodiscard]] float getDuration() const;

    [[nodiscard]] Animation* clone() const;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Animation() = default;
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delay = 0.0f;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

/// Plays an animation on a sprite over loops x frames x delay seconds: frame i of a loop shows
/// from i x delay on, and the end shows the last frame (or restores the original, if the
/// animation says so). The frames and timing are taken when the action is made; later changes
/// to the animation affect new Animates only. On a target that is not a sprite it does nothing
/// (logged once per action).
class Animate final : public ActionInterval {
public:
    /// Null (logged) for a null animation.
    [[nodiscard]] static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    [[nodiscard]] Animate* clone() const override;

    [[nodiscard]] Animation* getAnimation() const { return m_animation.get(); }
    /// The frame index shown last, -1 before the first.
    [[nodiscard]] int getCurrentFrameIndex() const { return m_shownIndex; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Animate() = default;
    bool init(Animation* animation);

    [[nodiscard]] Sprite* sprite() const;

    RefPtr<Animation> m_animation;
    std::vector<RefPtr<SpriteFrame>> m_frames;
    double m_delay = 0.0;
    unsigned m_loops = 1;
    bool m_restore = false;
    RefPtr<SpriteFrame> m_originalFrame;
    int m_shownIndex = -1;
    bool m_warnedTarget = false;
    mutable Node* m_castTarget = nullptr;  // the target m_sprite was cast from
    mutable Sprite* m_sprite = nullptr;
};

}  // namespace engine
