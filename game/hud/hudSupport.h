#pragma once

// Small helpers the interface's files share: pictures by frame or file, effect sounds, and the
// timed actions the counters run again and again.

#include "app/gameSupport.h"

#include <engine/Geometry.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Action;
class FiniteTimeAction;
class Label;
class MenuItem;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
}  // namespace engine
class gameGUI;

namespace hud {

using gameSupport::breathe;
using gameSupport::detach;
using gameSupport::effectsVolume;
using gameSupport::fadeAfter;
using gameSupport::imageItem;
using gameSupport::languageName;
using gameSupport::pictureSprite;
using gameSupport::playEffect;
using gameSupport::pulse;
using gameSupport::pulseSeconds;
using gameSupport::removeNode;
using gameSupport::restartOn;
using gameSupport::runOn;
using gameSupport::setItemPicture;
using gameSupport::setOpacity;
using gameSupport::setVisible;
using gameSupport::showLater;
using gameSupport::showPicture;

/// The tag of the HUD's slide in and out (startEffectIn, startEffectOut).
inline constexpr int kSlideTag = 0x51de;

/// Opacity of the shade behind a board or menu in the ghoulTown look.
inline constexpr int kShadeGhoul = 180;
/// Opacity of the shade behind the waiting spinner of a purchase.
inline constexpr int kSpinnerShade = 150;
/// The number of boost D, the fourth of the boost buttons.
inline constexpr int kBoostD = 4;
/// The last of the numbered tutorial levels.
inline constexpr int kLastTutorial = 5;

/// The children of a boost button: its picture, its count and the badge behind the count.
inline constexpr int kBadgeTag = 1;
inline constexpr int kCountTag = 2;
inline constexpr int kPictureTag = 3;
/// The z-orders of the shop laid over the interface and of a board's gem reward.
inline constexpr int kZShop = 99;
inline constexpr int kZGemReward = 6;
/// The gems a watched video gives.
inline constexpr int kVideoGems = 8;
/// The level progress bar: where the hero's head starts and how far it travels, in points.
inline constexpr float kProgressTravelStart = -74.5f;
inline constexpr float kProgressTravel = 137.0f;
inline constexpr float kProgressHeadLift = 2.92f;

/// Opacity of a heart the hero has not got.
inline constexpr int kDimmedHeart = 100;
inline constexpr float kHeartScale = 0.65f;
/// The ghoulTown look's coin sounds "CoinCollect1" to "CoinCollect6".
inline constexpr int kGhoulCoinSounds = 6;

/// A label in the interface's bitmap font.
[[nodiscard]] engine::Label* counterLabel(const std::string& text);
/// Sets the label's text when the label exists.
void setText(engine::Label* label, const std::string& text);

/// The label bounce of a counted item: scale to 1.0 in 0.2 s, back to 0.8 in 0.2 s.
[[nodiscard]] engine::FiniteTimeAction* bounce();
/// Grows to `peak` in `up` seconds, holds `hold` and comes back to `rest` in `down`.
[[nodiscard]] engine::FiniteTimeAction* pop(float peak, float up, float hold, float rest, float down);
/// Scale to `first` in 0.1 s (then to `second` in 0.1 s when above 0), turns of +10, -20 and
/// +10 degrees in 0.3, 0.6 and 0.3 s, then scale to `rest` in 0.3 s.
[[nodiscard]] engine::FiniteTimeAction* wiggle(float first, float second, float rest);

/// Puts a HUD element at `place` at once, ending a slide it may be in.
void placeNow(engine::Node* node, engine::Vec2 place);

/// `base` + ".png", with `suffix` before ".png" in the ghoulTown look.
[[nodiscard]] std::string looked(std::string_view base, bool ghoul, std::string_view suffix);
/// Flushes the store: progress and credits must outlive a kill; a failure is logged.
void saveNow(const char* what);
/// Whether the level's music is on: "Music", or "Sound" in edition 1, which has no music switch.
[[nodiscard]] bool musicSwitchedOn(int edition);

/// Levels per world on the intro, the pause menu and the boards: 10 in the ghoulTown look, 20 in
/// edition 3, 8 otherwise.
[[nodiscard]] int levelsPerWorld(const gameGUI& gui);
/// A level's world and its place in the world: a tutorial level is world 0 with its tutorial
/// number; otherwise levels count from 1 in worlds of levelsPerWorld.
struct WorldAndLevel {
    int world = 0;
    int inWorld = 0;
};
[[nodiscard]] WorldAndLevel worldAndLevel(const gameGUI& gui);
/// The text tutorial's page (1 to 3) by "Language": German ("GER", English in edition 1),
/// English ("ENG"), else French (English in edition 1 and in the ghoulTown look).
[[nodiscard]] std::string tutorialTextPicture(const gameGUI& gui, int page);
/// The world and the level in it as the counters show them: "%02d" each, a tutorial as world 0,
/// an alternative level as its world ("%d") and "A" or "B".
struct LevelNumbers {
    std::string world;
    std::string inWorld;
};
[[nodiscard]] LevelNumbers levelNumbers(const gameGUI& gui);
/// The world title picture of the ghoulTown look and of editions 2 and 3 (edition 1 has its own).
[[nodiscard]] std::string worldTitlePicture(const gameGUI& gui);

/// The character's head beside the lives, by the first costume unlocked.
struct LifePictureRow {
    std::string_view key;  ///< empty: none of the costumes
    std::string_view editionTwo;
    std::string_view ghoul;
    std::string_view other;
};
[[nodiscard]] const LifePictureRow& lifePictureRow();
/// The row's picture for the edition and look (edition 1's first costume is the caller's matter).
[[nodiscard]] std::string_view lifePicture(const LifePictureRow& row, int edition, bool ghoul);

}  // namespace hud
