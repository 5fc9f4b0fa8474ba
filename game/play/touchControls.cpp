/*
 * Turns finger positions into hero actions by screen region: a strip along the top pauses, the
 * left half steers, and the right half jumps or shoots. The listener's callbacks lead to the
 * touches methods, which pass touchStarts first and then sort each touch by where it is. Steering
 * goes through pushLeft or pushRight into pushDirection, which works on two signed speeds kept on
 * gameEngine: a positive one is a run in progress, a negative one is what a released or reversed
 * run leaves behind. Releases go by those speeds and by jumpHeld, not by which finger began what.
 */
#include "level/gameEngine.h"

#include "app/ObjCppInterface.h"
#include "hud/gameGUI.h"
#include "level/levelFacts.h"
#include "play/controlSupport.h"
#include "play/heroPhysics.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/Touch.h>

#include <cmath>

namespace {

using levelFacts::kIdleOverlayAfter;
constexpr float kPauseStrip = 60.0f;    // from the top of the screen
constexpr float kShootZoneFromRight = 80.0f;
constexpr float kShootZoneAbove = 100.0f;
constexpr float kMarginShare = 1.5f;
constexpr float kMarginShareEdition1 = 1.0f;
constexpr float kTabletLeftZone = 82.5f;
constexpr float kPhoneLeftZone = 105.0f;
constexpr float kFullRun = 22.0f;
constexpr float kAirTurnDivisor = 10.0f;
constexpr float kGroundTurnDivisor = 5.0f;
constexpr double kGhoulTurnShare = 1.6;

enum class Zone { Left, Right };

/// Which direction button a finger on the left half is on: by the device kind and the screen's
/// margin. A device of another kind has the right button only.
Zone directionZone(const gameEngine& s, float x, bool upToEdge) {
    // Only kind 1 widens its zone with the screen margin: with a margin of 20 the edge is 105 +
    // 1.5 * 20 = 135, or 125 in edition 1. Kind 2 keeps 82.5 whatever the margin.
    const int kind = objcppwrapper::ObjCppInterface::infoTabletOrPhone();
    float edge = 0.0f;
    if (kind == 2) {
        edge = kTabletLeftZone;
    } else if (kind == 1) {
        edge = kPhoneLeftZone + (s.edition == 1 ? kMarginShareEdition1 : kMarginShare) * s.wideScreenMargin;
    } else {
        return Zone::Right;
    }
    // `upToEdge` settles the edge itself: at x = 82.5 on kind 2 a press (false) counts as right, a
    // release (true) as left.
    return (upToEdge ? x <= edge : x < edge) ? Zone::Left : Zone::Right;
}

// With a visible width of 568 and no margin this is the area right of x = 488 and above y = 100;
// the rest of the right half belongs to the jump.
[[nodiscard]] bool inShootZone(const gameEngine& s, const engine::Vec2& at) {
    return at.x > s.visibleWidth - kShootZoneFromRight - kMarginShare * s.wideScreenMargin &&
           at.y > kShootZoneAbove;
}

void steer(gameEngine& s, float x) {
    s.runTargetBase = kFullRun;
    if (directionZone(s, x, false) == Zone::Left) {
        s.pushLeft(true);
    } else {
        s.pushRight(true);
    }
}

void showDirectionButton(gameGUI* gui, bool left, bool pressed) {
    if (gui == nullptr) return;
    if (left) {
        gui->leftButton(pressed);
    } else {
        gui->rightButton(pressed);
    }
}

/// Every touch event first wakes the idle count; false while a tutorial holds the level.
bool touchStarts(gameEngine& s) {
    if (s.edition == 1) {
        // Read before the count is cleared below: only a count that has reached the threshold
        // resumes the sound, while the overlay nodes are hidden on every touch event of edition 1.
        if (s.tapToContinueCount >= kIdleOverlayAfter) {
            engine::AudioEngine::shared().resume(
                engine::SettingsStore::shared().getInt("BackgroundVariable"));
        }
        if (s.tapToContinuePicture != nullptr) s.tapToContinuePicture->setVisible(false);
        if (s.tapToContinueMenu != nullptr) s.tapToContinueMenu->setVisible(false);
    }
    // Cleared under a tutorial too, although the false result then makes the callers drop presses
    // and releases alike.
    s.tapToContinueCount = 0;
    return s.tutorialPause == 0;
}

void releaseRightHalf(gameEngine& s, gameGUI* gui, const engine::Vec2& at) {
    // Lifting in the shoot zone normally ends a shot. The exception is a held jump with no pine
    // cones left: touchesBegan starts a jump there when the count is 0, so the release has to end
    // that jump instead.
    if (gui == nullptr || gui->pineCones != 0 || !s.jumpHeld) {
        if (inShootZone(s, at)) {
            if (!s.rewindActive && !controls::inputBlocked(gui) && gui != nullptr) gui->shootButton(false);
            return;
        }
        if (!s.jumpHeld) return;
    }
    if (controls::inputBlocked(gui) || s.heroFrozen) return;
    s.jumpHeld = false;
    s.jumpSustain = false;
    if (gui != nullptr) gui->jumpButton(false);
    if (s.inBubble) s.jumpAirborne = false;
}

/// A lifted direction finger releases the run it started when it lifts on that run's button;
/// elsewhere it only lets the buttons go.
void releaseLeftHalf(gameEngine& s, gameGUI* gui, float x) {
    s.runTargetBase = kFullRun;
    const int kind = objcppwrapper::ObjCppInterface::infoTabletOrPhone();
    // directionZone answers Right for every x on a device of another kind. This flag keeps that
    // from passing as a match, so such a device always takes the last branch.
    const bool zoned = kind == 1 || kind == 2;
    const Zone zone = directionZone(s, x, true);
    if (s.runSpeedRight > 0.0f && zoned && zone == Zone::Right) {
        s.pushRight(false);
    } else if (s.runSpeedLeft > 0.0f && zoned && zone == Zone::Left) {
        s.pushLeft(false);
    } else {
        // The speeds stay as they are on this path; only the pictures and the held flags change.
        showDirectionButton(gui, false, false);
        showDirectionButton(gui, true, false);
        s.leftHeld = false;
        s.rightHeld = false;
    }
}

/// A direction press or release; `left` picks the button, the other side mirrors it.
void pushDirection(gameEngine& s, bool left, bool pressed) {
    gameGUI* gui = gameGUI::sharedInstance();
    if (gui != nullptr && (controls::inputBlocked(gui) || s.speedLevel)) return;
    // References, so the writes below land in the engine's own fields. For a left push `speed` is
    // runSpeedLeft and `other` is runSpeedRight.
    float& speed = left ? s.runSpeedLeft : s.runSpeedRight;
    float& other = left ? s.runSpeedRight : s.runSpeedLeft;
    (left ? s.leftHeld : s.rightHeld) = pressed;
    // A press takes the hold away from the other side; a release leaves the other flag alone.
    if (pressed) (left ? s.rightHeld : s.leftHeld) = false;
    if (s.steerLockFrames != 0) {
        // The pictures follow the finger; the run waits for the lock to end.
        showDirectionButton(gui, left, pressed);
        if (pressed) showDirectionButton(gui, !left, false);
        return;
    }
    if (left && s.edition == 1 && s.mergedDailyLevel) s.cleanNoLeft = 0;
    if (!pressed) {
        if (speed <= 0.0f) return;
        // Letting go turns the run into a negative remainder, 10 into -20, and clears the other
        // side. In ghoul mode a remainder already on the other side wins: -3 grows to -12 and this
        // run drops to 0. A pending resume leaves both speeds untouched.
        if (s.pendingRunResume == 0.0f) {
            if (s.ghoulTownEnabled && other < 0.0f) {
                speed = 0.0f;
                other *= 4.0f;
            } else {
                other = 0.0f;
                speed *= -2.0f;
            }
        }
        showDirectionButton(gui, left, false);
        return;
    }
    showDirectionButton(gui, left, true);
    showDirectionButton(gui, !left, false);
    // Recorded even when a pending resume ends the press on the next line; the speeds and the
    // sprite's flip then stay as they are.
    s.facingLeft = left;
    if (s.pendingRunResume != 0.0f) return;

    const float d = s.jumpAirborne || s.fallAirborne ? kAirTurnDivisor : kGroundTurnDivisor;
    if (s.ghoulTownEnabled) {
        // A fresh press on the ground with `other` at -8 sets `speed` to 1, flips `other` to 4 and
        // then makes it -(4 / 5 * 1.6) = -1.28; in the air the divisor 10 gives -0.64. Once
        // `speed` is positive and `other` negative, repeated presses change neither.
        if (speed <= 0.0f) {
            speed = 1.0f;
            if (other < 0.0f) other *= -0.5f;
        }
        if (other > 0.0f) {
            other = static_cast<float>(-(static_cast<double>(other) / d * kGhoulTurnShare));
            if (other > 0.0f) other = -other;
        }
    } else {
        // Whole steps only: 22 on the ground gives trunc(4.4) = 4, so `other` becomes -4, and the
        // next press of a sliding finger gives trunc(0.8) = 0. The test below keeps a negative
        // zero out of the field.
        const float braking = std::trunc(std::fabs(other / d));
        other = braking != 0.0f ? -braking : 0.0f;
        if (speed <= 0.0f) speed = 1.0f;
    }

    if (s.heroSprite == nullptr || hero::facesRight(s) != left) return;  // already facing that way
    if (!s.ghoulTownEnabled) hero::playEffect(s, "mibFlip1");
    hero::face(s, !left);
    // Zero stands for unset, so a later flip keeps the first position until the field is reset.
    if (s.turnStartX == 0.0f) s.turnStartX = s.heroSprite->getPositionX();
}

}  // namespace

void gameEngine::registerTouchListener() {
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    if (listener == nullptr) return;
    // The callbacks hold a bare `this`, so the listener must not fire once this object is gone.
    listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        touchesBegan(touches, event);
    };
    listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        touchesMoved(touches, event);
    };
    listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        touchesEnded(touches, event);
    };
    listener->onTouchesCancelled = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        touchesCancelled(touches, event);
    };
    listener->setEnabled(true);
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                                this);
    touchListener = listener;
}

void gameEngine::touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    if (!touchStarts(*this)) return;
    for (const engine::Touch* touch : touches) {
        if (touch == nullptr) continue;
        const engine::Vec2 at = touch->getLocation();
        gameGUI* gui = gameGUI::sharedInstance();
        // Tested first, so the strip wins over both halves. A touch exactly on the middle line
        // steers.
        if (at.y > visibleHeight - kPauseStrip) {
            pushBreak();
        } else if (at.x > visibleWidth * 0.5f) {
            if ((gui == nullptr || gui->pineCones != 0) && inShootZone(*this, at)) {
                pushShoot(true);
            } else {
                pushJump(true);
            }
        } else {
            steer(*this, at.x);
        }
    }
}

void gameEngine::touchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    if (!touchStarts(*this)) return;
    for (const engine::Touch* touch : touches) {
        // A finger sliding over the left half switches direction; the pause strip and the right
        // half keep what the finger started.
        if (touch == nullptr) continue;
        const engine::Vec2 at = touch->getLocation();
        // Each move repeats the press for the button under the finger, so pushDirection has to
        // bear being called again with the same side.
        if (at.x < visibleWidth * 0.5f && at.y <= visibleHeight - kPauseStrip) steer(*this, at.x);
    }
}

void gameEngine::touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    if (!touchStarts(*this)) return;
    for (const engine::Touch* touch : touches) {
        if (touch == nullptr) continue;
        const engine::Vec2 at = touch->getLocation();
        gameGUI* gui = gameGUI::sharedInstance();
        // The pause strip is not set apart here: a finger lifted inside it still releases by its
        // half.
        if (at.x > visibleWidth * 0.5f) {
            releaseRightHalf(*this, gui, at);
        } else {
            releaseLeftHalf(*this, gui, at.x);
        }
    }
}

void gameEngine::touchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    // Without this a finger the system takes away would leave its run or jump held.
    touchesEnded(touches, event);
}

void gameEngine::pushLeft(bool pressed) { pushDirection(*this, true, pressed); }

void gameEngine::pushRight(bool pressed) { pushDirection(*this, false, pressed); }

void gameEngine::pushBreak() {
    gameGUI* gui = gameGUI::sharedInstance();
    if (gui != nullptr && !controls::inputBlocked(gui)) gui->pushBreak(gui);
}

// While this is not 0, touchStarts turns touch events away; clearing it lets the next one through.
void gameEngine::stopTutPause() { tutorialPause = 0; }

void gameEngine::enableTapToContinue() {
    hero::playEffect(*this, "Button");
    tapToContinueEnabled = !tapToContinueEnabled;
    // Stored before the menu is looked at, so the choice is kept even when there is no menu to
    // redraw.
    engine::SettingsStore::shared().setBool("tapToContinueEnabled", tapToContinueEnabled);
    if (tapToContinueMenu == nullptr) return;
    const char* picture = tapToContinueEnabled ? "autoPauseEnabled.png" : "autoPausedisabled.png";
    for (engine::Node* child : tapToContinueMenu->getChildren()) {
        if (auto* button = dynamic_cast<engine::MenuItemImage*>(child)) {
            button->setNormalImageFile(picture);
            button->setSelectedImageFile(picture);
        }
    }
}
