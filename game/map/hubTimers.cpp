#include "map/hubTimers.h"

#include <engine/Actions.h>
#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <algorithm>
#include <string>

#include "app/DateGroup.h"
#include "app/HeartRefill.h"
#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "popups/giftPopup.h"
#include "popups/heartPopup.h"
#include "popups/wheelPopup.h"

namespace hubTimers {
namespace {

using objcppwrapper::ObjCppInterface;

constexpr const char* kTag = "hub";

// Hearts.
constexpr int kFreeHeartsUpTo = 4;  ///< the first levels cost no heart outside ghoulTown
constexpr engine::Rect kFullHeart{85.0f, 0.0f, 85.0f, 85.0f};
constexpr int kZHeartsDisplay = 12;
constexpr int kBackOpacity = 150;
constexpr float kBackRight = 53.0f;
constexpr float kBackDrop = 51.0f;
constexpr float kFreeBackScale = 0.4f;
constexpr float kUnlimitedBackScale = 0.8f;
constexpr float kCountingBackScale = 0.6f;
constexpr float kUnlimitedRight = 36.0f;
constexpr float kInfinitySize = 21.0f;
constexpr float kLabelScale = 0.75f;
constexpr int kUnlimitedBadgeHours = 12;
constexpr float kGhoulTownShift = 30.0f;
constexpr float kGhoulTownDrop = 48.0f;
constexpr float kGhoulTownBackScaleX = 0.45f;
constexpr float kGhoulTownBackScaleY = 0.75f;
constexpr float kGhoulTownLabelScale = 0.5625f;
constexpr float kFixedPulseSeconds = 0.75f;
constexpr int kHeartsPopupZ = 99;
constexpr int kHeartsPopupZGhoulTown = 100;
constexpr int kAbovePopupZ = 100;

/// Where the two hubs' heart displays differ.
struct HeartsLook {
    float labelDrop;      ///< of the "∞" and the countdown
    float unlimitedDrop;  ///< of the "∞" beside the 12h badge
    float countdownSize;
    float badgeSize;
    engine::Vec2 badgeAt;
};
constexpr HeartsLook kMapHearts{51.0f, 51.0f, 20.0f, 14.5f, {39.0f, 13.5f}};
constexpr HeartsLook kLobbyHearts{52.0f, 51.5f, 15.6f, 11.31f, {39.0f, 14.5f}};

// The wheel.
constexpr int kDaySeconds = 86400;
constexpr int kUnlockBelowAtBuild = 60;
constexpr int kUnlockBelowInTick = 61;
constexpr int kZWheelMenu = 6;
constexpr int kTagGlowOne = 2;
constexpr int kTagGlowTwo = 3;
constexpr int kTagGoSign = 4;
constexpr int kGlowOpacity = 180;
constexpr float kGlowSmall = 0.72f;
constexpr float kGlowLarge = 1.12f;
constexpr float kGlowOneSeconds = 4.0f;
constexpr float kGlowTwoSeconds = 3.0f;
constexpr int kZPot = 50;
constexpr float kPotDelay = 2.0f;
constexpr float kMapPotSpacing = 0.2f;
constexpr float kLobbyPotSpacing = 0.4f;
constexpr float kPotJumpSeconds = 1.7f;
constexpr float kPotJumpHeight = 110.0f;
constexpr float kPotLift = 7.0f;
constexpr float kPotSideGhoulTown = 1.5f;
constexpr int kZFloatingText = 100;
constexpr int kZWheelPopup = 44;
constexpr engine::Vec2 kWheelPopupAt{40.0f, 0.0f};
constexpr int kFallingGems = 16;
constexpr int kZFallingGem = 200;

// The gift.
constexpr const char* kGiftPicture = "dailyGiftButtonFree.png";
constexpr int kZGiftMapMenu = 6;
constexpr int kZGiftLobbyMenu = 99;
constexpr int kZGiftPopup = 190;
constexpr float kGiftGlowScale = 0.62f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

const HeartsLook& heartsLook(Hub kind) { return kind == Hub::Map ? kMapHearts : kLobbyHearts; }

/// rand() % span for a positive span.
int randomBelow(int span) { return engine::random() % span; }

/// Seconds of one step of a wobble: 0.75 plus a random part of half a second.
float wobbleSeconds() { return 0.75f + static_cast<float>(randomBelow(100)) / 200.0f; }

engine::Action* wobble(float ax, float ay, float bx, float by, float first, float second) {
    return engine::RepeatForever::create(engine::Sequence::create(engine::ScaleTo::create(first, ax, ay),
                                                                  engine::ScaleTo::create(second, bx, by)));
}

void addGlows(engine::Node* parent, const engine::Vec2& at, float scale, int opacity) {
    for (int k = 1; k <= 2; ++k) {
        engine::Sprite* glow = gameSupport::pictureSprite(formatted("preview_effect%d.png", k));
        if (glow == nullptr) continue;
        glow->setScale(scale);
        glow->setOpacity(opacity);
        glow->setPosition(at);
        glow->setTag(k == 1 ? kTagGlowOne : kTagGlowTwo);
        glow->runAction(engine::RepeatForever::create(
            engine::RotateBy::create(k == 1 ? kGlowOneSeconds : kGlowTwoSeconds, k == 1 ? -360.0f : 360.0f)));
        parent->addChild(glow, -1);
    }
}

/// Writes "iHerzLifes" and flushes it when it changed: the lobby recomputes twice a second.
void storeHearts(int hearts) {
    engine::SettingsStore& store = settings();
    if (store.getInt("iHerzLifes") == hearts) return;
    store.setInt("iHerzLifes", hearts);
    gameSupport::saveNow(kTag, "the hearts");
}

void showHeartIcons(const HeartIcons& icons, int hearts) {
    for (int i = 0; i < hubScreens::kHeartIcons; ++i)
        if (hearts > i && icons[static_cast<std::size_t>(i)] != nullptr)
            icons[static_cast<std::size_t>(i)]->setTextureRect(kFullHeart);
}

engine::Sprite* addBack(const HubFacts& facts, float scaleX) {
    engine::Sprite* back = gameSupport::pictureSprite("timeLeftBack.png");
    if (back == nullptr) back = engine::Sprite::create();
    const float off = static_cast<float>(facts.topBarOffset);
    back->setOpacity(kBackOpacity);
    back->setScale(scaleX, 1.0f);
    back->setPosition(facts.right / 2.0f + kBackRight + off, facts.top - kBackDrop + off);
    facts.hub->addChild(back, kZHeartsDisplay);
    return back;
}

void addLabel(const HubFacts& facts, HeartsDisplay& display, engine::Label* label, float drop) {
    const float off = static_cast<float>(facts.topBarOffset);
    label->setScale(kLabelScale);
    label->setPosition(facts.right / 2.0f + kBackRight + off, facts.top - drop + off);
    facts.hub->addChild(label, kZHeartsDisplay);
    display.label = label;
}

std::string heartsCountdown(int left) { return formatted("%02d:%02d", (left / 60) % 60, left % 60); }

HeartsShown showInfinity(const HubFacts& facts, HeartsDisplay& display, bool freeHearts) {
    const HeartsLook& look = heartsLook(facts.kind);
    const float off = static_cast<float>(facts.topBarOffset);
    storeHearts(facts.heartMaximum);
    display.hearts = facts.heartMaximum;
    display.back = addBack(facts, kFreeBackScale);
    addLabel(facts, display, engine::Label::createWithSystemFont("∞", "Roboto-Black", kInfinitySize),
             look.labelDrop);
    if (facts.kind == Hub::Map && facts.busy) {
        display.back->setVisible(false);
        display.label->setVisible(false);
    }
    if (freeHearts) {
        const bool random = facts.kind == Hub::Lobby;
        const float first = random ? wobbleSeconds() : kFixedPulseSeconds;
        const float second = random ? wobbleSeconds() : kFixedPulseSeconds;
        display.label->runAction(wobble(1.04f, 0.96f, 0.96f, 1.04f, first, second));
        return HeartsShown::Free;
    }
    display.back->setScale(kUnlimitedBackScale, 1.0f);
    display.label->setPosition(facts.right / 2.0f + kUnlimitedRight + off, facts.top - look.unlimitedDrop + off);
    engine::Label* badge = engine::Label::createWithTTF(formatted("%dh", kUnlimitedBadgeHours), "baker book.ttf",
                                                        look.badgeSize);
    badge->setPosition(look.badgeAt);
    display.label->addChild(badge, kZHeartsDisplay);
    return HeartsShown::Unlimited;
}

HeartsShown showCountdown(const HubFacts& facts, HeartsDisplay& display, int left) {
    const HeartsLook& look = heartsLook(facts.kind);
    display.back = addBack(facts, kCountingBackScale);
    display.secondsLeft = std::max(left, 1);
    addLabel(facts, display,
             engine::Label::createWithTTF(heartsCountdown(display.secondsLeft), "baker book.ttf", look.countdownSize),
             look.labelDrop);
    if (facts.ghoulTown) {
        const float off = static_cast<float>(facts.topBarOffset);
        const engine::Vec2 at{facts.right / 2.0f + kBackRight + off + kGhoulTownShift, facts.top - kGhoulTownDrop + off};
        display.back->setLocalZOrder(1);
        display.back->setScale(kGhoulTownBackScaleX, kGhoulTownBackScaleY);
        display.back->setPosition(at);
        display.label->setScale(kGhoulTownLabelScale);
        display.label->setPosition(at);
    }
    return HeartsShown::Counting;
}

// --- the wheel's pieces ------------------------------------------------------------------------

const char* wheelPicture(bool available, int spins) {
    if (available) return "luckyWheelButton.png";
    return spins >= 1 ? "luckyWheelEmptyButtonWheel.png" : "luckyWheelEmptyButton.png";
}

engine::Label* buttonLabel(engine::Node* button, const std::string& text, float scale, const engine::Vec2& at) {
    engine::Label* label = engine::Label::createWithBMFont("Jump_GUI_font.fnt", text);
    label->setAnchorPoint({1.0f, 0.5f});
    label->setScale(scale);
    label->setPosition(at);
    button->addChild(label, 0);
    return label;
}

/// Seconds left of the wheel day; a stamp ahead of the clock starts the day now.
int wheelDaySecondsLeft() {
    engine::SettingsStore& store = settings();
    const std::time_t now = engine::currentTime();
    const double elapsed = DateGroup::secondsSince(store, "wheelDayTimer", now);
    // A stamp never written reads as a day long gone.
    if (elapsed >= kDaySeconds) return 0;
    if (elapsed >= 0.0) return kDaySeconds - static_cast<int>(elapsed);
    DateGroup::write(store, "wheelDayTimer", engine::localTime(now));
    gameSupport::saveNow(kTag, "the wheel day");
    return kDaySeconds;
}

void unlockWheel() {
    settings().setBool("WheelAvailable", true);
    gameSupport::saveNow(kTag, "the free spin");
}

/// The pots of the last level: how many fly to the button, and how many of them the counter
/// gains (it stops at ten).
struct NewPots {
    int flights = 0;
    int added = 0;
};

/// The pots of the last level counted in at once.
NewPots takeNewPots(bool available) {
    engine::SettingsStore& store = settings();
    const int stored = store.getInt("WheelGoldPots");
    const int fresh = store.getInt("newWheelGoldPots");
    if (fresh != 0 && stored == 0 && available)
        DateGroup::write(store, "wheelDayTimer", engine::localTime(engine::currentTime()));
    // Pots taken while the wheel is locked count for nothing.
    const int counted = available && fresh > 0 ? std::clamp(stored + fresh, 0, kFullPots) : std::clamp(stored, 0, kFullPots);
    store.setInt("WheelGoldPots", counted);
    store.setInt("newWheelGoldPots", 0);
    if (fresh != 0 || counted != stored) gameSupport::saveNow(kTag, "the wheel's pots");
    if (!available || fresh <= 0) return {};
    return {fresh, std::max(0, counted - std::clamp(stored, 0, kFullPots))};
}

int shownPots(const WheelState& wheel) {
    return std::clamp(settings().getInt("WheelGoldPots") - wheel.potsInFlight, 0, kFullPots);
}

void lightWheel(engine::MenuItem* button, bool full) {
    if (button == nullptr) return;
    for (int tag : {kTagGlowOne, kTagGlowTwo})
        gameSupport::setOpacity(button->getChildByTag(tag), full ? kGlowOpacity : 0);
    gameSupport::setOpacity(button->getChildByTag(kTagGoSign), full ? 255 : 0);
}

void flyPot(const HubFacts& facts, engine::MenuItem* button, int index, WheelState& wheel,
            const std::function<void()>& potArrived) {
    const float side = facts.tileSize * (facts.ghoulTown ? kPotSideGhoulTown : 1.0f);
    engine::Sprite* pot = engine::Sprite::create("GoldKiste.png", engine::Rect{0.0f, 0.0f, side, side});
    if (pot == nullptr) pot = engine::Sprite::create();
    const bool map = facts.kind == Hub::Map;
    pot->setPosition(map ? engine::Vec2{facts.right / 2.0f, facts.top / 2.0f}
                         : engine::Vec2{facts.right / 2.0f + 98.0f, facts.top / 2.0f - 13.0f});
    pot->setOpacity(0);
    facts.hub->addChild(pot, kZPot);
    const float delay = kPotDelay + (map ? kMapPotSpacing : kLobbyPotSpacing) * static_cast<float>(index) +
                        (map ? 0.0f : facts.extraPotDelay);
    const engine::Vec2 target{button->getPositionX(), button->getPositionY() + kPotLift};
    WheelState* state = &wheel;
    pot->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                            engine::JumpTo::create(kPotJumpSeconds, target, kPotJumpHeight, 1)));
    pot->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::FadeIn::create(0.4f), engine::DelayTime::create(1.0f),
        engine::FadeOut::create(0.4f), engine::CallFunc::create([state, potArrived] {
            state->potsInFlight = std::max(0, state->potsInFlight - 1);
            if (potArrived) potArrived();
        }),
        engine::RemoveSelf::create()));
    pot->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0.6f, 1.5f),
                                            engine::DelayTime::create(0.4f), engine::ScaleTo::create(0.6f, 1.0f)));
}

void addAvailableLook(const HubFacts& facts, engine::MenuItem* button, bool full) {
    const engine::Size size = button->getContentSize();
    const bool small = facts.kind == Hub::Lobby || facts.edition == 1;
    addGlows(button, {size.width / 2.0f, size.height / 2.0f + 6.0f}, small ? kGlowSmall : kGlowLarge,
             full ? kGlowOpacity : 0);
    if (engine::Sprite* go = gameSupport::pictureSprite("luckyWheelButtonGo.png")) {
        go->setTag(kTagGoSign);
        go->setOpacity(full ? 255 : 0);
        go->setPosition(size.width / 2.0f, size.height / 2.0f);
        button->addChild(go, 1);
    }
}

void showDayLeft(WheelState& wheel) {
    if (wheel.hoursLabel != nullptr) wheel.hoursLabel->setString(formatted("%d", wheel.secondsLeft / 3600));
    if (wheel.minutesLabel != nullptr)
        wheel.minutesLabel->setString(formatted("%02d", (wheel.secondsLeft / 60) % 60));
}

void floatText(const HubFacts& facts, const char* picture, std::function<void()> readyAgain) {
    engine::Sprite* text = gameSupport::pictureSprite(picture);
    if (text == nullptr) text = engine::Sprite::create();
    text->setPosition(facts.right - 130.0f, 40.0f);
    text->setOpacity(0);
    facts.hub->addChild(text, kZFloatingText);
    text->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(2.0f, {0.0f, 40.0f}),
                              engine::Sequence::create(engine::FadeIn::create(0.5f), engine::DelayTime::create(1.0f),
                                                       engine::FadeOut::create(0.5f))),
        engine::CallFunc::create([readyAgain] {
            if (readyAgain) readyAgain();
        }),
        engine::RemoveSelf::create()));
}

void rainGems(const HubFacts& facts) {
    for (int i = 0; i < kFallingGems; ++i) {
        engine::Sprite* gem = gameSupport::pictureSprite("GemAniFrame.png");
        if (gem == nullptr) return;
        gem->setScale(1.05f + static_cast<float>(randomBelow(100)) / 500.0f);
        gem->setRotation(static_cast<float>(randomBelow(160)));
        gem->setPosition(10.0f + static_cast<float>(randomBelow(120)), facts.top - 22.0f);
        gem->setOpacity(0);
        facts.hub->addChild(gem, kZFallingGem);
        const float delay = static_cast<float>(randomBelow(100)) / 200.0f;
        const float dx = static_cast<float>(randomBelow(150) - 75);
        gem->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.2f)));
        gem->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                engine::JumpBy::create(2.5f, {dx, -450.0f}, 220.0f, 1),
                                                engine::RemoveSelf::create()));
    }
}

/// Where the gift button stands on each hub.
engine::Vec2 giftPosition(const HubFacts& facts) {
    const float i = facts.inset;
    const float h = facts.top;
    if (facts.ghoulTown) return {i + 67.0f, h - 97.0f};
    if (facts.kind == Hub::Map) return {i + 33.0f, h - 97.0f};
    if (facts.tablet) return {i + 42.0f, h - 50.0f};
    if (facts.right == 480.0f) return {i + 30.0f, h - 60.0f};
    return {i + 33.0f, h - 74.0f};
}

}  // namespace

// --- hearts ------------------------------------------------------------------------------------

void removeHeartsDisplay(HeartsDisplay& display) {
    gameSupport::removeNode(display.back);
    gameSupport::removeNode(display.label);
}

HeartsShown calculateHearts(const HubFacts& facts, HeartsDisplay& display, const HeartIcons& icons) {
    engine::SettingsStore& store = settings();
    if (store.getInt("chineseVersion") == 1) {
        for (engine::Node* node : {static_cast<engine::Node*>(display.back), static_cast<engine::Node*>(display.label)}) {
            if (node == nullptr) continue;
            node->setVisible(false);
            node->setPosition(10000.0f, 10000.0f);
        }
        display.hearts = store.getInt("iHerzLifes");
        return HeartsShown::Hidden;
    }
    removeHeartsDisplay(display);
    const bool freeHearts = facts.highestLevel <= kFreeHeartsUpTo && !facts.ghoulTown;
    int hearts = freeHearts ? facts.heartMaximum : store.getInt("iHerzLifes");
    display.hearts = hearts;
    showHeartIcons(icons, hearts);
    if (freeHearts || facts.unlimited) return showInfinity(facts, display, !facts.unlimited);

    if (hearts >= facts.heartMaximum) {
        display.hearts = facts.heartMaximum;
        storeHearts(facts.heartMaximum);
        return HeartsShown::Full;
    }
    // The one refill clock: it credits what came due, moves the reference on and flushes.
    const HeartRefill::State state = HeartRefill::catchUp(store, engine::currentTime());
    hearts = std::min(state.hearts, facts.heartMaximum);
    display.hearts = hearts;
    showHeartIcons(icons, hearts);
    if (hearts >= facts.heartMaximum || state.remaining <= 0) return HeartsShown::Full;
    return showCountdown(facts, display, state.remaining);
}

bool countDownHearts(HeartsDisplay& display) {
    display.secondsLeft -= 1;
    const int left = std::max(display.secondsLeft, 0);
    if (display.label != nullptr)
        display.label->setString(formatted("%02d:%02d", left / 60 - left / 3600 * 60, left % 60));
    return display.secondsLeft <= 0;
}

void raise(std::initializer_list<engine::Node*> nodes, int z) {
    for (engine::Node* node : nodes) {
        if (node == nullptr) continue;
        engine::Node* moved = dynamic_cast<engine::MenuItem*>(node) != nullptr ? node->getParent() : node;
        if (moved != nullptr) moved->setLocalZOrder(z);
    }
}

bool openHeartsPopup(engine::Node* hub, bool ghoulTown, std::initializer_list<engine::Node*> gemCounter) {
    gameSupport::playEffect(ghoulTown ? "open" : "Button");
    heartPopup* popup = heartPopup::newgameHeartPopup();
    if (popup == nullptr) {
        engine::logError(kTag, "the hearts popup could not be made");
        return false;
    }
    hub->addChild(popup, ghoulTown ? kHeartsPopupZGhoulTown : kHeartsPopupZ);
    raise(gemCounter, kAbovePopupZ);
    return true;
}

// --- the wheel ---------------------------------------------------------------------------------

bool createWheelButton(const HubFacts& facts, engine::MenuItem*& button, WheelState& wheel,
                       std::function<void(engine::Ref*)> press, std::function<void()> potArrived) {
    if (engine::Director::getInstance().getRunningScene() == nullptr) return false;
    if (button != nullptr) {
        engine::Node* menu = button->getParent();
        gameSupport::detach(menu != nullptr ? menu : button);
        button = nullptr;
        wheel.potsLabel = wheel.hoursLabel = wheel.minutesLabel = nullptr;
    }
    engine::SettingsStore& store = settings();
    wheel.available = store.getBool("WheelAvailable");
    if (!wheel.available) {
        wheel.secondsLeft = wheelDaySecondsLeft();
        if (wheel.secondsLeft < kUnlockBelowAtBuild) {
            unlockWheel();
            wheel.available = true;
        }
    }
    const int spins = store.getInt("Spins");
    const NewPots fresh = takeNewPots(wheel.available);
    wheel.potsInFlight += fresh.added;

    engine::MenuItemSprite* item = gameSupport::imageItem(wheelPicture(wheel.available, spins), std::move(press));
    if (item == nullptr) {
        engine::logWarn(kTag, "no wheel button picture, the hub goes without one");
        return false;
    }
    button = item;
    const bool map = facts.kind == Hub::Map;
    if (map || facts.wide) {
        item->setPosition(facts.right - 36.0f - facts.inset, 36.0f);
    } else {
        item->setScale(0.85f);
        item->setPosition(facts.right - 32.0f - facts.inset, 32.0f);
    }
    if (!map) item->setPressStyle(engine::MenuItem::PressStyle::NormalDark);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(0.0f, 0.0f);
    facts.hub->addChild(menu, kZWheelMenu);
    if (map) {
        item->runAction(wobble(1.04f, 0.96f, 0.96f, 1.04f, wobbleSeconds(), wobbleSeconds()));
    } else {
        const float s = item->getScaleX();
        item->runAction(wobble(1.04f * s, s / 1.04f, s / 1.04f, 1.04f * s, wobbleSeconds(), wobbleSeconds()));
    }

    const engine::Size size = item->getContentSize();
    for (int i = 0; i < fresh.flights; ++i) flyPot(facts, item, i, wheel, potArrived);
    const int pots = shownPots(wheel);
    wheel.potsLabel = buttonLabel(item, formatted("%d", pots), 0.83f, {size.width / 2.0f + 3.0f, size.height / 2.0f - 14.5f});
    bool tick = false;
    if (wheel.available) {
        addAvailableLook(facts, item, pots == kFullPots);
    } else {
        wheel.potsLabel->setVisible(false);
        wheel.hoursLabel = buttonLabel(item, "", 0.57f, {size.width / 2.0f - 17.0f, 12.5f});
        wheel.minutesLabel = buttonLabel(item, "", 0.57f, {size.width / 2.0f + 10.0f, 12.5f});
        showDayLeft(wheel);
        tick = true;
    }
    if (spins >= 1) {
        const engine::Vec2 at{size.width / 2.0f - 19.0f, size.height / 2.0f + 28.5f};
        if (engine::Sprite* badge = gameSupport::pictureSprite("freeSpinsBG.png")) {
            badge->setScale(0.9f);
            badge->setPosition(at);
            item->addChild(badge, 0);
        }
        engine::Label* count = engine::Label::createWithBMFont("Jump_GUI_font.fnt", formatted("%d", spins));
        count->setScale(0.83f);
        count->setPosition(at);
        item->addChild(count, 0);
    }
    if (facts.levelPopupOpen) item->setVisible(false);
    return tick;
}

bool countDownWheel(WheelState& wheel) {
    if (wheel.available) return false;
    wheel.secondsLeft -= 1;
    if (wheel.secondsLeft < kUnlockBelowInTick) {
        unlockWheel();
        return true;
    }
    showDayLeft(wheel);
    return false;
}

WheelPress pressWheel(const HubFacts& facts, const WheelState& wheel, bool& ready, int tutorialLevel,
                      std::function<void()> readyAgain) {
    if (!ready || facts.busy) return WheelPress::Ignored;
    if (!ObjCppInterface::isOnline()) {
        ready = false;
        floatText(facts, "notInternetText.png", std::move(readyAgain));
        return WheelPress::Refused;
    }
    if (facts.levelPopupOpen) return WheelPress::Ignored;
    gameSupport::playEffect(facts.ghoulTown ? "open" : "Button");
    const char* refusal = nullptr;
    if (tutorialLevel != 0) {
        refusal = "noTutText.png";
    } else if (settings().getInt("Spins") != 0 ||
               (wheel.available && settings().getInt("WheelGoldPots") >= kFullPots)) {
        return WheelPress::Open;
    } else {
        refusal = wheel.available ? "notEnoughText.png" : "notTimeText.png";
    }
    ready = false;
    floatText(facts, refusal, std::move(readyAgain));
    return WheelPress::Refused;
}

wheelPopup* openWheel(engine::Node* hub, std::initializer_list<engine::Node*> gemCounter) {
    wheelPopup* popup = wheelPopup::newWheelPopup();
    if (popup == nullptr) {
        engine::logError(kTag, "the wheel could not be made");
        return nullptr;
    }
    popup->setPosition(kWheelPopupAt);
    hub->addChild(popup, kZWheelPopup);
    raise(gemCounter, kAbovePopupZ);
    return popup;
}

void refreshWheelGems(const HubFacts& facts, engine::MenuItem* button, const WheelState& wheel, int& gems) {
    const int before = gems;
    gems = settings().getInt("tempGems");
    const int pots = shownPots(wheel);
    if (wheel.potsLabel != nullptr) wheel.potsLabel->setString(formatted("%d", pots));
    lightWheel(button, pots == kFullPots);
    if (gems != before) rainGems(facts);
}

// --- the gift ----------------------------------------------------------------------------------

bool giftMayAct(bool live) { return live && engine::Director::getInstance().hasView(); }

void removeDailyGift(engine::MenuItem*& button) {
    if (button == nullptr) return;
    engine::Node* menu = button->getParent();
    gameSupport::detach(menu != nullptr ? menu : button);
    button = nullptr;
}

void createDailyGift(const HubFacts& facts, engine::MenuItem*& button, std::function<void(engine::Ref*)> press) {
    removeDailyGift(button);
    const engine::SettingsStore& store = settings();
    if (!store.getBool("tutorialFinish") || store.getInt("IAPoptimizedAds") == 0) return;
    if (!ObjCppInterface::rewardVideoReady()) return;
    engine::MenuItemSprite* item = gameSupport::imageItem(kGiftPicture, std::move(press));
    if (item == nullptr) return;
    button = item;
    const bool map = facts.kind == Hub::Map;
    item->setPosition(giftPosition(facts));
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(0.0f, 0.0f);
    facts.hub->addChild(menu, map ? kZGiftMapMenu : kZGiftLobbyMenu, kGiftPicture);
    item->runAction(map ? wobble(1.04f, 0.96f, 0.96f, 1.04f, wobbleSeconds(), wobbleSeconds())
                        : wobble(0.92f, 0.96f, 0.96f, 0.92f, wobbleSeconds(), wobbleSeconds()));
    const engine::Size size = item->getContentSize();
    addGlows(item, {size.width / 2.0f, size.height / 2.0f}, kGiftGlowScale, kGlowOpacity);
    if (facts.highestLevel < 1) {
        item->setVisible(false);
        item->setEnabled(false);
    }
    if (facts.levelPopupOpen) item->setVisible(false);
}

void openGiftPopup(engine::Node* hub) {
    giftPopup* popup = giftPopup::newGiftPopup();
    if (popup == nullptr) {
        engine::logError(kTag, "the gift popup could not be made");
        return;
    }
    popup->setPosition(0.0f, 0.0f);
    hub->addChild(popup, kZGiftPopup);
}

}  // namespace hubTimers
