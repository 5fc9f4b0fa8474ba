/*
 * Runs a prize wheel whose motion is computed frame by frame by one function, advance(). The same
 * function serves the visible wheel in update() and a prediction run at the stop press, so the
 * prize is known, credited and saved before the wheel has come to rest. settle() then shows the
 * paid prize, a second press of the same button collects it, and a reward video can credit it once
 * more. The flags stopped, settled, collected and doubled mark how far this has gone, and the tap
 * handlers refuse whatever does not fit the current stage.
 */
#include "popups/wheelPopup.h"

#include <engine/Actions.h>
#include <engine/Log.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/ObjCppInterface.h"
#include "app/credit.h"
#include "app/gameSupport.h"
#include "popups/popupRouting.h"

namespace {

using objcppwrapper::ObjCppInterface;

constexpr const char* kTag = "wheelPopup";

constexpr float kBackdropScale = 199.0f;
constexpr int kBackdropOpacity = 180;
constexpr float kWideScale = 0.9f;
constexpr float kWideLift = 8.5f;
constexpr float kWheelRise = 14.0f;
constexpr float kStartRotation = 15.0f;

// The spin, in degrees a frame.
constexpr float kStartSpeed = 0.05f;
constexpr double kSpinUp = 1.04;
// From 0.05 the speed passes this after 103 frames, at about 2.84 degrees a frame, and the frame
// after that ends the spin-up.
constexpr float kTopSpeedFrom = 2.75f;
constexpr double kBrake = 0.0079;
// Added to kBrake, so being negative it weakens the brake: 0.0079 - 0.001 = 0.0069 a frame. From
// 2.84 the wheel then needs about 412 frames instead of 360 and turns further.
constexpr float kLongerBrake = -0.001f;
constexpr float kCreep = 0.07f;
constexpr float kTurn = 360.0f;
constexpr float kSector = 45.0f;
constexpr double kPegOffset = 5.5;
constexpr int kPegPush = 9;
constexpr int kPegSnap = 12;
// A braking wheel rests within some 600 frames; a prediction gives up far beyond that.
constexpr int kRestFrameCap = 100000;
// Where the longer brake may start, as whole degrees of R − 22, and how often it does (in 100).
constexpr double kWindowOffset = 22.0;
constexpr int kLongerBrakeDraw = 4;

constexpr float kStopButtonDelay = 2.0f;
constexpr float kButtonFade = 0.5f;
constexpr engine::Color3B kPressedTint{160, 166, 166};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr int kPrizeCount = 8;
constexpr float kWinnerSeconds = 0.9f;
constexpr float kWinnerLarge = 2.65f;
constexpr float kWinnerSmall = 2.4f;

/// Where prize picture i sits on the unturned wheel, and the tag that decides its reward.
struct PrizeSlot {
    float rotation;
    engine::Vec2 offset;
    int tag;
};

// Element i - 1 belongs to picture i. Each tag must match tagAt(): tag t is under the pointer for
// wheel angles from 45 * (t - 1) to 45 * t, so its picture sits at -45 * (t - 0.5). Tag 3 gives
// -112.5, and tag 8 gives -337.5, which is the same as 22.5.
constexpr PrizeSlot kPrizeSlots[kPrizeCount] = {
    {-22.5f, {-27.0f, 64.8f}, 1},   {22.5f, {27.0f, 64.8f}, 8},     {67.5f, {64.8f, 27.0f}, 7},
    {112.5f, {64.8f, -27.0f}, 6},   {-112.5f, {-64.8f, -27.0f}, 3}, {-157.5f, {-27.0f, -64.8f}, 4},
    {157.5f, {27.0f, -64.8f}, 5},   {-67.5f, {-64.8f, 27.0f}, 2},
};

/// What a prize tag is worth.
struct Prize {
    const char* key;
    int amount;
    const char* availableKey;  ///< set true with it, or null
};

// Indexed by tag, so row 0 is a filler for "no prize"; its null key is never used because
// creditPrize refuses tag 0.
constexpr Prize kPrizes[kPrizeCount + 1] = {
    {nullptr, 0, nullptr},
    {"tempGems", 75, nullptr},
    {"BoostD", 1, nullptr},
    {"BoostC", 1, "BoostCavailable"},
    {"tempGems", 6, nullptr},
    {"BoostA", 5, "BoostAavailable"},
    {"BoostB", 1, "BoostBavailable"},
    {"tempGems", 4, nullptr},
    {"BoostA", 1, "BoostAavailable"},
};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// Writes what a prize tag is worth into the store (not saved); false for no prize.
bool creditPrize(engine::SettingsStore& store, int tag) {
    if (tag < 1 || tag > kPrizeCount) return false;
    const Prize& prize = kPrizes[tag];
    store.setInt(prize.key, credit::added(store.getInt(prize.key), prize.amount));
    if (prize.availableKey != nullptr) store.setBool(prize.availableKey, true);
    return true;
}

std::string prizePicture(int picture) {
    // Picture numbers, not tags: pictures 1, 3 and 6 carry tags 1, 7 and 4, the gem rows of
    // kPrizes. A change in one of the tables has to be followed here.
    const bool gems = picture == 1 || picture == 3 || picture == 6;
    return "gift_" + std::to_string(picture) + (gems ? "Gem.png" : ".png");
}

/// Turns for ever: −360° every 4 s (first glow) or +360° every 3 s (second).
engine::Action* glowTurn(int glow) {
    return glow == 1 ? engine::RepeatForever::create(engine::RotateBy::create(4.0f, -360.0f))
                     : engine::RepeatForever::create(engine::RotateBy::create(3.0f, 360.0f));
}

engine::Action* winnerPulse() {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kWinnerSeconds, kWinnerLarge, kWinnerSmall),
                                 engine::ScaleTo::create(kWinnerSeconds, kWinnerSmall, kWinnerLarge)));
}

void tint(engine::MenuItem* item, const engine::Color3B& colour) {
    if (item == nullptr) return;
    // Items of another kind, or without a normal image, are left as they are.
    if (auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item))
        if (engine::Node* image = sprite->getNormalImage()) image->setColor(colour);
}

// Items here are hidden by opacity 0 rather than removed, so the tap handlers ask this first and
// ignore a tap on a hidden one.
bool shows(const engine::MenuItem* item) { return item != nullptr && item->getOpacity() != 0; }

/// A copy of the sprite's picture.
engine::Sprite* copyOf(const engine::Sprite* sprite) {
    // The copy takes over only the texture and its rectangle; the callers set position, rotation
    // and scale themselves.
    if (sprite == nullptr || sprite->getTexture() == nullptr) return nullptr;
    return engine::Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect());
}

/// The wheel's angle as the arithmetic sees it: whole turns dropped both ways, so the pointer
/// and the prize always agree.
float wrapped(double angle) {
    double r = std::fmod(angle, static_cast<double>(kTurn));
    // fmod keeps the sign, so -0.05 is lifted to 359.95. A tiny negative remainder can round to
    // 360 itself in that addition, and the next step turns it into 0.
    if (r < 0.0) r += kTurn;
    if (r >= kTurn) r = 0.0;
    return static_cast<float>(r);
}

/// What moves the wheel from one frame to the next.
struct WheelMotion {
    float angle;  ///< R, as the wheel sprite stores it
    float speed;  ///< degrees a frame
    bool accelerating;
    // Means that stop was pressed and the brake is on, not that the wheel stands still.
    bool stopped;
    float extraBraking;
};

WheelMotion motionOf(const wheelPopup& popup) {
    // A copy by value, so the prediction can run it on to the end without moving the real wheel.
    return {popup.wheelAngle(), popup.speed, popup.accelerating, popup.stopped, popup.extraBraking};
}

/// One frame of the wheel: spin-up, turn, brake, and the creep a peg gives a wheel halted on it.
/// Returns the peg zone the pointer is then in. Nothing else moves the wheel, so a wheel's future
/// is known from its motion alone.
int advance(WheelMotion& motion) {
    // A press during the spin-up does not end it: with a speed above about 0.2 the gain of 4%
    // outweighs the brake until the top speed is reached.
    if (motion.accelerating) {
        if (motion.speed < kTopSpeedFrom)
            motion.speed = static_cast<float>(static_cast<double>(motion.speed) * kSpinUp);
        else
            motion.accelerating = false;
    }
    // Wrapped both ways: a wheel creeping back past 0 shows and pays the sector under the pointer.
    motion.angle = wrapped(static_cast<double>(motion.angle) + motion.speed);
    // The test for 0 leaves a resting wheel alone. A backward creep does get the brake, falls
    // below zero and is cut to 0 in the next step, so it goes on one frame at a time for as long
    // as the peg check renews it.
    if (motion.stopped && motion.speed != 0.0f)
        motion.speed = static_cast<float>(static_cast<double>(motion.speed) -
                                          (static_cast<double>(motion.extraBraking) + kBrake));
    if (motion.speed < 0.0f) motion.speed = 0.0f;

    // The offset lets a peg zone begin 5.5 degrees before a sector border. 360 is a multiple of
    // 45, so the zones join without a gap where the angle wraps.
    const int peg =
        static_cast<int>(static_cast<double>(motion.angle) + kPegOffset) % static_cast<int>(kSector);
    // Keeps the wheel from resting on a border. Halted at 92, peg is 97 % 45 = 7, so it creeps
    // back below 84.5 and the prize is tag 2, not 3. Halted at 96, peg is 11, so it creeps forward
    // to 97.5 or more and stays on tag 3.
    if (motion.speed == 0.0f) {
        if (peg <= kPegPush)
            motion.speed = -kCreep;
        else if (peg <= kPegSnap)
            motion.speed = kCreep;
    }
    return peg;
}

/// Off the pegs with nothing left to move it.
bool atRest(const WheelMotion& motion) { return motion.speed == 0.0f; }

/// Where a braking wheel comes to rest; none if it still moves after the frame cap.
std::optional<float> restingAngle(WheelMotion motion) {
    // Works on its own copy of the motion and advances before testing, just as the next update()
    // would, so it passes through the same angles as the wheel on screen.
    for (int frame = 0; frame < kRestFrameCap; ++frame) {
        advance(motion);
        if (atRest(motion)) return motion.angle;
    }
    return std::nullopt;
}

/// The prize tag under the pointer.
int tagAt(float angle) { return static_cast<int>(angle) / static_cast<int>(kSector) + 1; }

}  // namespace

wheelPopup* wheelPopup::newWheelPopup() { return engine::createAutoreleased<wheelPopup>(); }

void wheelPopup::setzeAllesAufNULL() {
    // Clears pointers only; the motion values and the flags for a new spin are set in init.
    LivePopup::setzeAllesAufNULL();
    wheel = winner = doubleCopy = pointer = knob = nullptr;
    doubleItem = stopItem = nullptr;
}

bool wheelPopup::init() {
    // The wheel reads the stored edition as it is.
    if (!initFrame({.openFlag = "wheelPopup", .editionTwoIsThree = false})) return false;
    setzeAllesAufNULL();
    clickCount = 0;
    // Exactly twice as wide as high counts as wide.
    if (visibleWidth / visibleHeight >= 2.0f) {
        setScale(kWideScale);
        lift = kWideLift;
    }
    // The motion has to be ready before scheduleUpdate() below, since update() reads these values
    // from its first frame on.
    speed = kStartSpeed;
    accelerating = true;
    stopped = settled = clickArmed = false;

    engine::Sprite* panel =
        addPicture(this, "wheel-icon.png", {visibleWidth * 0.5f, visibleHeight * 0.5f + lift}, 0);
    popupPicture = panel;
    const engine::Size panelSize = panel != nullptr ? panel->getContentSize() : engine::Size{};
    buildWheel(panelSize);
    buildButtons(panelSize);

    // The double button: only in the editions with videos, with a video ready; a buyer gets none.
    doubleOffer = true;
    const engine::SettingsStore& store = settings();
    // The item is built in any case and only made invisible, and pushReward checks visibility as
    // well as opacity. Without doubleOffer, settle() never fades the item in, so its opacity stays
    // 0.
    if (!store.getBool("Lite") || !ObjCppInterface::rewardVideoReady()) gameSupport::setVisible(doubleItem, false);
    if (store.getBool("IAPBuyed")) doubleOffer = false;

    scheduleUpdate();
    playGhoulTownOnly("sfx_luckyWheelSpinNoiseLoop");
    goLive(this);
    return true;
}

void wheelPopup::buildWheel(const engine::Size& panelSize) {
    engine::Node* panel = popupPicture;
    const engine::Vec2 middle = halfOf(panelSize);
    const engine::Vec2 wheelAt{middle.x, middle.y + kWheelRise};
    addPicture(panel, "luckyWheelBack.png", middle, 2);
    for (int glow = 1; glow <= 2; ++glow) {
        engine::Sprite* sprite = addPicture(panel, ("preview_effect" + std::to_string(glow) + ".png").c_str(), wheelAt, 10);
        if (sprite == nullptr) continue;
        sprite->setScale(2.5f);
        sprite->setOpacity(75);
        sprite->runAction(glowTurn(glow));
    }
    if (engine::Sprite* shadow = addPicture(panel, "wheel_shadow.png", {middle.x + 2.0f, middle.y + 12.0f}, 10))
        shadow->setScale(1.03f);
    // The prizes are children of the wheel and turn with it, while the pointer and the knob hang
    // on the panel and stay in place.
    wheel = addPicture(panel, "wheel.png", wheelAt, 10);
    if (wheel != nullptr) {
        wheel->setRotation(kStartRotation);
        const engine::Vec2 centre = halfOf(wheel->getContentSize());
        for (int picture = 1; picture <= kPrizeCount; ++picture) {
            const PrizeSlot& slot = kPrizeSlots[picture - 1];
            engine::Sprite* prize = addPicture(wheel, prizePicture(picture).c_str(),
                                               {centre.x + slot.offset.x, centre.y + slot.offset.y}, 1);
            if (prize == nullptr) continue;
            prize->setRotation(slot.rotation);
            // settle() finds the pictures again by this tag, both to hide them and to pick the
            // winner.
            prize->setTag(slot.tag);
            if (ghoulTown) prize->setScale(prize->getScale() * 1.02f);
        }
    }
    pointer = addPicture(panel, "chooser.png", {middle.x, middle.y + 129.0f}, 10);
    // Rotation turns about the anchor, so the pointer swings around a point at 71% of its height
    // instead of its middle.
    if (pointer != nullptr) pointer->setAnchorPoint({0.5f, 0.71f});
    knob = addPicture(panel, "knob.png", {middle.x, middle.y + 129.0f}, 10);
    if (knob != nullptr) knob->setScale(0.5f);
}

void wheelPopup::buildButtons(const engine::Size& panelSize) {
    engine::Node* panel = popupPicture;
    const engine::Vec2 middle = halfOf(panelSize);
    addBackdrop(panel, 1, {-middle.x - 15.0f, middle.y}, kBackdropScale, kBackdropOpacity,
                [this](engine::Ref* sender) { pushClosePopupBig(sender); });
    if (engine::MenuItem* close = addCloseItem(panel, 10, {middle.x + 110.0f, middle.y + 125.0f},
                                               [this](engine::Ref* sender) { pushClosePopup(sender); },
                                               "ButtonXMap.png", false)) {
        close->runAction(gameSupport::breathe(1.08f, 1.04f, 1.04f, 1.08f));
        close->setOpacity(255);
    }
    stopItem = addButton(panel, 10, "rotateButton.png", {middle.x, middle.y - 122.0f},
                         [this](engine::Ref* sender) { pushStopWheel(sender); });
    gameSupport::runOn(stopItem, gameSupport::breathe(0.92f, 0.96f, 0.96f, 0.92f));
    // As long as its opacity is 0, pushStopWheel ignores a tap.
    gameSupport::showLater(stopItem, kStopButtonDelay, kButtonFade);
    doubleItem = addButton(panel, 10, "doubleRewardWheel.png", {middle.x - 170.0f, middle.y - 40.0f},
                           [this](engine::Ref* sender) { pushReward(sender); });
    gameSupport::runOn(doubleItem, gameSupport::breathe(0.92f, 0.96f, 0.96f, 0.92f));
    gameSupport::setOpacity(doubleItem, 0);
}

float wheelPopup::wheelAngle() const { return wheel != nullptr ? wheel->getRotation() : 0.0f; }

// The elapsed time is ignored on purpose of the arithmetic: speeds are per frame, so a slow frame
// rate makes the spin last longer but cannot change where it ends.
void wheelPopup::update(float dt) {
    (void)dt;
    if (wheel == nullptr || isClosing()) return;
    WheelMotion motion = motionOf(*this);
    const int peg = advance(motion);
    // The angle is kept nowhere but in the sprite's rotation, and the next frame reads it back
    // from there. The stopped flag and extraBraking need no writing back, as advance() does not
    // change them.
    wheel->setRotation(motion.angle);
    speed = motion.speed;
    accelerating = motion.accelerating;

    if (peg <= kPegPush) {
        // The peg bends the pointer further with each step, down to -54 at peg 9; the snap zone
        // then swings it back through -20 and -4 to 12 before it hangs straight again.
        if (pointer != nullptr) pointer->setRotation(static_cast<float>(-6 * peg));
    } else if (peg <= kPegSnap) {
        if (pointer != nullptr) pointer->setRotation(static_cast<float>(16 * (peg - kPegPush) - 36));
        // Armed in the free zone and used up here, so a peg clicks once although the wheel may
        // stay in this zone for several frames.
        if (clickArmed) {
            clickArmed = false;
            ++clickCount;
            playSound(clickCount == 1 ? "sfx_luckyWheelClick1"
                                      : clickCount == 2 ? "sfx_luckyWheelClick2" : "sfx_luckyWheelClick3");
        }
    } else {
        if (pointer != nullptr) pointer->setRotation(0.0f);
        clickArmed = true;
    }
    // The settled flag makes this happen once, although update() keeps running on the resting
    // wheel.
    if (atRest(motion) && !settled) settle();
}

void wheelPopup::settle() {
    tint(stopItem, kWhite);
    tint(closeItem, kWhite);
    gameSupport::setItemPicture(stopItem, "getItButton.png");
    // Hidden until the prize is collected; pushClosePopup refuses a hidden item, so the popup
    // cannot be closed from it in between.
    gameSupport::setOpacity(closeItem, 0);
    settled = true;
    const float angle = wheelAngle();
    prizeTag = tagAt(angle);
    if (creditedTag != 0 && creditedTag != prizeTag) {
        // Shows what the player was paid, never a prize they were not.
        engine::logError(kTag, "the wheel rests on prize %d but prize %d was paid: showing the paid one",
                         prizeTag, creditedTag);
        prizeTag = creditedTag;
    }
    // Hides all eight prizes first; the winner alone gets its opacity back below.
    for (int tag = 1; tag <= kPrizeCount; ++tag) gameSupport::setOpacity(wheel->getChildByTag(tag), 0);

    const engine::Vec2 centre = halfOf(wheel->getContentSize());
    for (int glow = 1; glow <= 2; ++glow) {
        engine::Sprite* sprite = addPicture(wheel, ("preview_effect" + std::to_string(glow) + ".png").c_str(), centre, 0);
        if (sprite == nullptr) continue;
        sprite->setScale(1.75f);
        sprite->setOpacity(0);
        sprite->runAction(engine::FadeTo::create(kWinnerSeconds, 125));
        sprite->runAction(glowTurn(glow));
    }
    winner = wheel->getChildByTag<engine::Sprite>(prizeTag);
    if (winner != nullptr) {
        wheel->reorderChild(winner, 1);
        winner->setOpacity(255);
        // Turning to the negative wheel angle cancels the wheel's own turn, so the picture ends
        // upright: at a wheel angle of 100 it turns to -100.
        winner->runAction(engine::RotateTo::create(kWinnerSeconds, -angle));
        winner->runAction(engine::JumpTo::create(kWinnerSeconds, centre, 50.0f, 1));
        winner->runAction(winnerPulse());
    }
    if (creditedTag == 0)
        addGewinn();  // no prize was known at the press: credited as it shows
    else
        popupRouting::refreshGiftGems();  // paid at the press, shown below as it shows here
    if (doubleOffer && doubleItem != nullptr) {
        doubleItem->runAction(engine::FadeIn::create(kButtonFade));
        playGhoulTownOnly("sfx_luckyWheelGiftShinyLoop");
    }
    // The stop press had disabled the button; from here on the same button collects the prize.
    if (stopItem != nullptr) stopItem->setEnabled(true);
}

void wheelPopup::pushStopWheel(engine::Ref* sender) {
    (void)sender;
    // One button with two meanings: the first press brakes the wheel and uses the spin, the press
    // after it has settled collects the prize.
    if (!shows(stopItem) || isClosing()) return;
    if (stopped && !settled) return;  // braking: its motion, and so its prize, were fixed at the press
    tint(stopItem, kPressedTint);
    tint(closeItem, kPressedTint);
    stopItem->setEnabled(false);
    if (settled) {
        // A later press must not start the collect effect again.
        if (collected) return;
        collected = true;
        stopItem->setOpacity(0);
        gameSupport::showLater(closeItem, 1.5f, kButtonFade);
        tint(closeItem, kWhite);
        startWheelCollectEffect();
        playSound("sfx_luckyWheelStop");
        playGhoulTownOnly("sfx_luckyWheelGift");
        if (ghoulTown)
            runAction(engine::Sequence::create(
                engine::DelayTime::create(0.85f),
                engine::CallFunc::create([] { gameSupport::playEffect("sfx_luckyWheelGiftBlink"); }),
                engine::DelayTime::create(0.45f),
                engine::CallFunc::create([] { gameSupport::playEffect("sfx_luckyWheelGiftOut"); })));
    } else {
        playSound("sfx_luckyWheelStop");
    }
    extraBraking = 0.0f;
    // With angles from 0 up to 360 this covers 0 to just under 67 and 202 to just under 247: at
    // 66.9 the value is 44 and inside, at 67 it is 45 and outside.
    const int window = static_cast<int>(static_cast<double>(wheelAngle()) - kWindowOffset);
    if ((window >= -44 && window <= 44) || (window >= 180 && window <= 224)) {
        // A draw of 4 or more takes the longer brake; a lower one keeps the plain brake.
        if (engine::random() % 100 >= kLongerBrakeDraw) extraBraking = kLongerBrake;
    }
    // Already stopped here means that this press collected the prize, which was credited earlier,
    // so only the counters need a refresh.
    if (stopped) {
        popupRouting::refreshGiftGems();
    } else {
        // Both the brake choice and this flag must be set before the spin is used, because the
        // prediction reads them; set later, the wheel would rest somewhere other than predicted.
        stopped = true;
        useSpinForPrize();
    }
    playGhoulTownOnly("sfx_luckyWheelSpinTensionBackgroundLoop");
}

void wheelPopup::useSpinForPrize() {
    engine::SettingsStore& store = settings();
    // Stored spins are used first; only when there are none is the available wheel itself used up.
    if (store.getInt("Spins") > 0) {
        store.setInt("Spins", store.getInt("Spins") - 1);
    } else {
        store.setInt("WheelGoldPots", 0);
        store.setBool("WheelAvailable", false);
    }
    // The screen below shows the spin gone now, and the prize once the wheel rests on it.
    popupRouting::refreshGiftGems();
    creditedTag = predictedPrize();
    // The used spin and its prize go into one save, so an app that ends while the wheel is still
    // braking has kept both. With tag 0 only the spin is written, and settle() credits the prize
    // later.
    const bool won = creditPrize(store, creditedTag);
    gameSupport::saveNow(kTag, won ? "a spin used and its prize" : "a spin used");
}

int wheelPopup::predictedPrize() const {
    if (wheel == nullptr) return 0;  // nothing turns, nothing comes to rest
    const std::optional<float> rest = restingAngle(motionOf(*this));
    if (!rest) {
        engine::logError(kTag, "the wheel would not rest within %d frames: its prize is paid when it does",
                         kRestFrameCap);
        // A creditedTag of 0 tells settle() to pay whatever the wheel then shows.
        return 0;
    }
    return tagAt(*rest);
}

void wheelPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    if (!shows(closeItem)) return;
    // Closing is possible before the stop press and again after the collecting, but not while a
    // used spin is still running out.
    if (stopped && !settled) return;  // braking or creeping
    unscheduleUpdate();
    closeFrame({.sound = ghoulTown ? "sfx_luckyWheelStop" : "Button",
                .refreshBelow = popupRouting::handBackFromWheel});
}

void wheelPopup::pushReward(engine::Ref* sender) {
    (void)sender;
    // The item shows only once the wheel has settled. A prize that was already doubled or
    // collected starts no further video.
    if (!shows(doubleItem) || !doubleItem->isVisible() || isClosing() || doubled || collected) return;
    playSound("sfx_luckyWheelStop");
    // Nothing is credited here; the doubling happens in getReward().
    ObjCppInterface::openRewardVideo();
}

void wheelPopup::getReward() {
    if (isClosing()) return;
    settings().setBool("wheelVideoAvailable", false);
    if (doubleItem != nullptr) {
        doubleItem->setVisible(false);
        doubleItem->setEnabled(false);
    }
    if (stopItem != nullptr && !collected) {
        // Brings the collect button back, so the doubled prize can be collected after the video.
        stopItem->setOpacity(255);
        stopItem->setEnabled(true);
    }
    // One video doubles a prize once; before the wheel rests there is nothing to double.
    if (doubled || winner == nullptr) return;
    // Set before the credit, so another call stops at the check above and pays nothing more.
    doubled = true;
    addGewinn();
    // If the prize was collected in the meantime it is still credited a second time, only without
    // a second picture on the wheel.
    if (collected) return;
    doubleCopy = copyOf(winner);
    if (doubleCopy == nullptr) return;
    doubleCopy->setPosition(winner->getPosition());
    // Copy and original are tilted 10 degrees each way and moved 25 apart from the middle each, so
    // both can be seen as a pair.
    doubleCopy->setRotation(winner->getRotation() + 10.0f);
    doubleCopy->setScaleX(winner->getScaleX());
    doubleCopy->setScaleY(winner->getScaleY());
    wheel->addChild(doubleCopy, 1);
    winner->setRotation(winner->getRotation() - 10.0f);
    doubleCopy->setPositionY(doubleCopy->getPositionY() + 25.0f);
    winner->setPositionY(winner->getPositionY() - 25.0f);
    doubleCopy->runAction(winnerPulse());
}

// Credits the prize shown, saves and refreshes below. It runs from settle() when nothing was paid
// at the press, and from getReward() for the doubling; an invalid tag neither saves nor refreshes.
void wheelPopup::addGewinn() {
    if (!creditPrize(settings(), prizeTag)) return;
    gameSupport::saveNow(kTag, "a prize");
    popupRouting::refreshGiftGems();
}

void wheelPopup::startWheelCollectEffect() {
    if (doubleItem != nullptr) {
        doubleItem->setVisible(false);
        doubleItem->setEnabled(false);
    }
    // The second picture exists only after a doubling that was shown, so it decides how many
    // prizes fly.
    const int flights = doubleCopy != nullptr ? 2 : 1;
    gameSupport::setOpacity(doubleCopy, 0);
    for (int flight = 0; flight < flights; ++flight) flyPrize(flight, flights);
    const engine::Vec2 middle = popupPicture != nullptr ? halfOf(popupPicture->getContentSize()) : engine::Vec2{};
    if (engine::Sprite* later = addPicture(popupPicture, "backLaterText.png", {middle.x, middle.y + kWheelRise}, 10)) {
        gameSupport::showLater(later, 2.0f, kButtonFade);
        later->runAction(gameSupport::breathe(1.0f, 0.96f, 0.96f, 1.0f));
    }
}

void wheelPopup::flyPrize(int flight, int flights) {
    if (popupPicture == nullptr || winner == nullptr) return;
    const engine::Vec2 middle = halfOf(popupPicture->getContentSize());
    engine::Vec2 start{middle.x, middle.y + kWheelRise};
    float rotation = 0.0f;
    if (flights == 2) {
        start.x += flight == 0 ? -25.0f : 25.0f;
        // The flying copy hangs on the panel, not on the wheel, so the wheel's turn has to be
        // added to the picture's own to make it look the same.
        rotation = wheelAngle() + (flight == 0 ? winner : doubleCopy)->getRotation();
    }
    for (int ring = 0; ring < 2; ++ring) {
        engine::Sprite* sprite = addPicture(popupPicture, "EffectRing.png", start, 10);
        if (sprite == nullptr) continue;
        sprite->setScale(3.25f);
        sprite->setOpacity(0);
        // The rings start after 0.75 s and 0.9375 s, so the second follows the first. Fading in,
        // holding and fading out last 0.4125 s together, exactly as long as the growing.
        const float delay = (1.0f + 0.25f * static_cast<float>(ring)) * 0.75f;
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                   engine::ScaleTo::create(0.4125f, 6.9f)));
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.0375f),
                                                   engine::DelayTime::create(0.1875f),
                                                   engine::FadeOut::create(0.1875f)));
    }
    engine::Sprite* flying = copyOf(winner);
    if (flying == nullptr) return;
    flying->setPosition(start);
    flying->setRotation(rotation);
    flying->setScaleX(winner->getScaleX());
    flying->setScaleY(winner->getScaleY());
    popupPicture->addChild(flying, 10);
    // The copy takes the winner's place, so the original disappears from the wheel.
    winner->setOpacity(0);
    const auto eased = [](engine::ActionInterval* action) { return engine::EaseInOut::create(action, 2.0f); };
    flying->runAction(engine::Sequence::create(
        {eased(engine::ScaleTo::create(0.225f, 2.5f)), engine::DelayTime::create(0.3f),
         engine::DelayTime::create(0.225f), eased(engine::ScaleTo::create(0.09375f, 2.85f)),
         eased(engine::ScaleTo::create(0.09375f, 2.5f)), eased(engine::ScaleTo::create(0.09375f, 2.85f)),
         eased(engine::ScaleTo::create(0.09375f, 2.5f)), engine::DelayTime::create(0.3f),
         eased(engine::ScaleTo::create(0.075f, 2.9f, 1.5f)), eased(engine::ScaleTo::create(0.075f, 0.8f, 4.5f)),
         // Credited when won; the counters below catch up as it lands.
         engine::CallFunc::create([] { popupRouting::refreshGiftGems(); }), engine::FadeOut::create(0.1125f)}));
    // The move by nothing only waits. The climb starts after 1.5375 s, and the scaling sequence
    // has faded the picture out at 1.6875 s, so only the first part of the 480 units is seen.
    flying->runAction(engine::Sequence::create(eased(engine::MoveBy::create(0.525f, {0.0f, 0.0f})),
                                               engine::DelayTime::create(1.0125f),
                                               engine::MoveBy::create(0.4875f, {0.0f, 480.0f})));
}

void wheelPopup::playSound(const char* ghoulTownSound) const {
    // Outside ghoulTown the plain button sound replaces whatever sound was asked for, the wheel's
    // clicks included.
    gameSupport::playEffect(ghoulTown ? ghoulTownSound : "Button");
}

void wheelPopup::playGhoulTownOnly(const char* sound) const {
    if (ghoulTown) gameSupport::playEffect(sound);
}
