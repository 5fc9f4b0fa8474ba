#pragma once

// What every screen of the game shares: pictures by frame or file name with the missing-picture
// rule, effect sounds under the application's sound switch, small node and action helpers, and
// the store flush that credits and progress need before the app can be killed.

#include <engine/Geometry.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SettingsStore;
class Action;
class FiniteTimeAction;
class MenuItem;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
}  // namespace engine

namespace gameSupport {

/// A sprite of the frame `name` when a loaded sheet has it, else of the picture file `name`;
/// null when neither exists (the loader has logged it).
[[nodiscard]] engine::Sprite* pictureSprite(const std::string& name);
/// A sprite of the sheet frame `name`; an empty sprite standing in when the frame is missing (the
/// frame cache has warned once).
[[nodiscard]] engine::Sprite* frameOrBlank(const std::string& name);
/// A sprite of the picture file `file`; an empty sprite standing in when it is missing.
[[nodiscard]] engine::Sprite* fileOrBlank(const std::string& file);
/// Shows the frame or picture `name` on `sprite`; a null sprite or a missing picture changes nothing.
void showPicture(engine::Sprite* sprite, const std::string& name);
/// An item of one picture (normal and selected) whose children follow its opacity; null when the
/// picture is missing.
[[nodiscard]] engine::MenuItemSprite* imageItem(const std::string& picture,
                                                std::function<void(engine::Ref*)> handler);
/// Shows `picture` (a frame, else a file) as the item's normal and selected pictures.
void setItemPicture(engine::MenuItem* item, const std::string& picture);

/// 1 with the application's sound switch on, else 0.
[[nodiscard]] float effectsVolume();
/// Plays "<name>.mp3" once at the effects volume the application's sound switch gives.
void playEffect(const std::string& name);
/// Plays "<name>.mp3" once under a sound switch of the caller's (the level's own): at full volume
/// when `soundOn`, else silently.
void playEffect(std::string_view name, bool soundOn);

/// 0.75 s plus a random part of half a second, drawn anew each call: one step of a wobble.
[[nodiscard]] float pulseSeconds();
/// Scales between `a` and `b` for ever, each way lasting one pulse step drawn when it is built.
[[nodiscard]] engine::Action* pulse(float a, float b);
/// Breathes for ever between the scales (ax, ay) and (bx, by), each way as long as a pulse step.
[[nodiscard]] engine::Action* breathe(float ax, float ay, float bx, float by);

/// Runs the action on the node when the node exists.
void runOn(engine::Node* node, engine::Action* action);
/// Runs the action on the node after stopping the node's own actions, when the node exists.
void restartOn(engine::Node* node, engine::Action* action);
/// Waits `delay` seconds, then fades to `opacity` in `seconds`.
[[nodiscard]] engine::FiniteTimeAction* fadeAfter(float delay, float seconds, int opacity = 255);
/// Starts the node transparent and fades it in after `delay`.
void showLater(engine::Node* node, float delay, float seconds = 0.6f, int opacity = 255);

/// "German", "English" or "French" by "Language" ("GER", "ENG", anything else).
[[nodiscard]] std::string languageName();

void setVisible(engine::Node* node, bool visible);
void setOpacity(engine::Node* node, int opacity);
/// Removes the node from its parent (with clean-up); null changes nothing.
void detach(engine::Node* node);
/// Removes the node of a field from its parent and clears the field.
template <class T>
void removeNode(T*& field) {
    detach(field);
    field = nullptr;
}

/// The entries of a list kept in one string key, comma-separated, oldest first; empty entries skipped.
[[nodiscard]] std::vector<std::string> storedList(const engine::SettingsStore& store, const char* key);
/// Writes the list back; an empty list removes the key.
void storeList(engine::SettingsStore& store, const char* key, const std::vector<std::string>& entries);

/// Flushes the store: progress and credits must outlive a kill. A failure is logged under `who`.
void saveNow(const char* who, const char* what);

}  // namespace gameSupport
