#pragma once

#include <engine/Geometry.h>

#include <functional>
#include <vector>

namespace engine {
class LayerColor;
class MenuItem;
class Node;
class Sprite;
}  // namespace engine

/// The waiting state of a store purchase that the gem shop, the sale offer and the subscription
/// offer share: a dark layer over the popup while the store has the request, the items that may
/// not be pressed meanwhile, and the error panel a failed purchase shows for a few seconds.
struct StoreWait {
    /// How long the error panel shows, and when the popup is usable again.
    struct ErrorTiming {
        float fadeIn = 0.25f;
        float removal = 3.8f;   ///< from the start of the fade-in
        bool failSound = true;  ///< "purchase_fail"
    };

    static constexpr int kShade = 150;

    engine::LayerColor* layer = nullptr;  ///< the waiting layer, clear while idle
    engine::Sprite* errorPanel = nullptr;
    std::vector<engine::MenuItem*> lockedItems;  ///< disabled while waiting

    /// The waiting layer: black and clear, `width` x `height` centred on (0, 0) of `parent`, and
    /// the host's spinner made ready.
    void build(engine::Node* parent, int z, float width, float height);
    /// Whether a request waits (the layer is dark).
    [[nodiscard]] bool waiting() const;
    /// The request went to the store: the layer darkens, the spinner turns, the items lock.
    void start();
    /// The request is over: the layer clears and the items unlock; the spinner is left alone.
    void finish();
    /// The request is over and went through: as finish, and the spinner stops.
    void stop();
    /// The request failed: the layer stays dark and the spinner stops while "errorIAP.png" fades
    /// in on `parent` at `at`; at `timing.removal` the panel goes and `finish` runs, unless
    /// `stillOpen` then says the popup has started closing.
    void showError(engine::Node* parent, const engine::Vec2& at, const ErrorTiming& timing,
                   std::function<bool()> stillOpen);

    /// The store's answers are traced: a purchase that went wrong is looked for in the log.
    static void trace(const char* who, const char* answer);

    /// The items on or off, the layer left as it is.
    void lockItems(bool locked);

private:
    void setShade(int opacity);
};
