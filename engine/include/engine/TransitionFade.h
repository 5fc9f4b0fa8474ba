#pragma once

#include <engine/Geometry.h>
#include <engine/Ref.h>
#include <engine/Scene.h>

#include <cstdint>

namespace engine {

class LayerColor;

/// Hands over from the running scene to a new one behind a cover of one colour. Given to
/// Director::replaceScene or pushScene in place of the new scene. Over `duration` seconds of
/// frame time (d):
/// - the frame it starts: the outgoing scene gets onExitTransitionDidStart and keeps running,
///   updating and drawing under a cover that fades in from transparent;
/// - the frame the clock reaches d/2 (the cover is opaque): first thing in that frame's
///   callbacks, the outgoing scene gets onExit and the incoming one onEnter, so from that frame
///   on only the incoming scene updates and draws, under a cover that fades out;
/// - the frame the clock reaches d, after its callbacks and actions: the incoming scene gets
///   onEnterTransitionDidFinish, the outgoing one is cleaned up (when replaced rather than
///   pushed) and released, and the transition is gone.
/// At 1/60 s a frame, 0.2 s swaps on the transition's 6th frame and ends on its 12th. The clock
/// advances only while the director is not paused.
class TransitionFade final : public Scene {
public:
    /// Autoreleased; null with an error when `scene` is null or itself a transition. A negative
    /// duration counts as 0 (swap and end on the first frame).
    [[nodiscard]] static TransitionFade* create(float duration, Scene* scene,
                                                const Color3B& color = Color3B::kBlack);
    using Scene::init;
    bool init(float duration, Scene* scene, const Color3B& color);
    ~TransitionFade() override;

    [[nodiscard]] Scene* getInScene() const { return m_in.get(); }
    /// Null until the director starts the transition, and after it ends.
    [[nodiscard]] Scene* getOutScene() const { return m_out.get(); }
    [[nodiscard]] float getDuration() const { return m_duration; }
    /// The scene game code sees as running: the outgoing one until the halfway swap, the
    /// incoming one from then on.
    [[nodiscard]] Scene* getShownScene() const;
    [[nodiscard]] bool isPastHalfway() const { return m_phase != Phase::FadingOut; }
    [[nodiscard]] bool isFinished() const { return m_phase == Phase::Finished; }
    [[nodiscard]] std::uint8_t getCoverOpacity() const;

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

private:
    friend class Director;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    enum class Phase { FadingOut, FadingIn, Finished };

    TransitionFade() = default;
    /// Director: the transition takes over from `outgoing` (may be null).
    void begin(Scene* outgoing, bool cleanupOutgoing);
    /// Director: the end of a finished transition.
    void complete();
    void swapScenes();
    void updateCover();

    RefPtr<Scene> m_in;
    RefPtr<Scene> m_out;
    LayerColor* m_cover = nullptr;  // a child
    float m_duration = 0.0f;
    double m_elapsed = 0.0;
    Phase m_phase = Phase::FadingOut;
    bool m_cleanupOut = true;
};

}  // namespace engine
