#pragma once

// The loading screen a full screen shows while its loading steps run: a black backdrop, the
// "Loading.png" picture, a progress bar whose yellow fill a black cover hides and that the steps
// uncover bit by bit, and a line of text. The level and the main menus share it.

#include <string>

namespace engine {
class Label;
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

/// The nodes of one loading screen; each is null when its picture is missing. They belong to the
/// scene graph: the fields only observe them.
struct LoadingScreenNodes {
    engine::LayerColor* backdrop = nullptr;
    engine::Sprite* picture = nullptr;
    engine::Sprite* frame = nullptr;  ///< the bar's frame "progressBack.png"
    engine::Sprite* fill = nullptr;   ///< the yellow fill
    engine::Sprite* cover = nullptr;  ///< hides the part of the fill still to come
    engine::Label* label = nullptr;
};

namespace loadingScreen {

/// Builds the loading screen on `parent` over a visible area whose top-right corner is
/// (`width`, `height`), showing `text`; the parts fade in from clear, the backdrop is opaque.
[[nodiscard]] LoadingScreenNodes build(engine::Node* parent, const std::string& text, float width,
                                       float height);
/// Slides the cover right by `shareOfBar` of the frame's width over `seconds`, from where it is
/// now. Earlier slides keep running, so their moves add up.
void uncover(const LoadingScreenNodes& nodes, float seconds, float shareOfBar);
/// The parts fade out after a wait of `waitSeconds`; the cover goes at once.
void fadeOut(const LoadingScreenNodes& nodes, float waitSeconds = 0.4f);
/// Removes every part (with clean-up) and clears the fields.
void remove(LoadingScreenNodes& nodes);

}  // namespace loadingScreen
