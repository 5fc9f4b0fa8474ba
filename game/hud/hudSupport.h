#pragma once

// Small helpers the interface's files share: pictures by frame or file, effect sounds, and the
// timed actions the counters run again and again.

#include <string>

namespace engine {
class Action;
class FiniteTimeAction;
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace hud {

/// Opacity of a heart the hero has not got.
inline constexpr int kDimmedHeart = 100;
inline constexpr float kHeartScale = 0.65f;
/// The ghoulTown look's coin sounds "CoinCollect1" to "CoinCollect6".
inline constexpr int kGhoulCoinSounds = 6;

/// A sprite of the frame `name` when a loaded sheet has it, else of the picture file `name`;
/// null when neither exists (the loader has logged it).
[[nodiscard]] engine::Sprite* pictureSprite(const std::string& name);
/// Shows the frame or picture `name` on `sprite`; a null sprite or a missing picture changes nothing.
void showPicture(engine::Sprite* sprite, const std::string& name);
/// A label in the interface's bitmap font.
[[nodiscard]] engine::Label* counterLabel(const std::string& text);
/// Sets the label's text when the label exists.
void setText(engine::Label* label, const std::string& text);

/// Plays "<name>.mp3" once at the effects volume the application's sound switch gives.
void playEffect(const std::string& name);

/// Runs the action on the node when the node exists.
void runOn(engine::Node* node, engine::Action* action);
/// Runs the action on the node after stopping the node's own actions, when the node exists.
void restartOn(engine::Node* node, engine::Action* action);
/// The label bounce of a counted item: scale to 1.0 in 0.2 s, back to 0.8 in 0.2 s.
[[nodiscard]] engine::FiniteTimeAction* bounce();
/// Grows to `peak` in `up` seconds, holds `hold` and comes back to `rest` in `down`.
[[nodiscard]] engine::FiniteTimeAction* pop(float peak, float up, float hold, float rest, float down);
/// Scales between `a` and `b` for ever, each way lasting 0.75 s plus a random part of a second.
[[nodiscard]] engine::Action* pulse(float a, float b);
/// Waits `delay` seconds, then fades to `opacity` in `seconds`.
[[nodiscard]] engine::FiniteTimeAction* fadeAfter(float delay, float seconds, int opacity = 255);
/// Breathes for ever between the scales (ax, ay) and (bx, by), each way as long as a pulse's.
[[nodiscard]] engine::Action* breathe(float ax, float ay, float bx, float by);
/// Scale to `first` in 0.1 s (then to `second` in 0.1 s when above 0), turns of +10, -20 and
/// +10 degrees in 0.3, 0.6 and 0.3 s, then scale to `rest` in 0.3 s.
[[nodiscard]] engine::FiniteTimeAction* wiggle(float first, float second, float rest);

void setVisible(engine::Node* node, bool visible);
void setOpacity(engine::Node* node, int opacity);

}  // namespace hud
