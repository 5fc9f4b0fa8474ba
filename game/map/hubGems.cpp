// The gem counter of the world map and the lobby: the gem shop over it, the refresh after a
// popup changed the balance with the celebration of a rise, the event marker on the gem button
// (its days are the sale offer's), the sale offer and the sibling products' store pages.
#include "map/hubScreens.h"

#include <engine/Actions.h>
#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Log.h>
#include <engine/Node.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "app/GameApplication.h"
#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "popups/coinPopup.h"
#include "popups/eventPopup.h"

namespace hubScreens {
namespace {

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

constexpr int kGemShopZ = 99;
// Above kRaisedGemCounterZ, so in this look the shop covers the raised gem counter, while at 99 it
// leaves the counter on top.
constexpr int kGemShopGhoulTownZ = 230;
constexpr float kNarrowRatio = 1.3f;
constexpr float kNarrowShopScale = 0.9f;
/// What stays above a shop or an offer: the gem button's menu, the gem icon (or back) and label.
constexpr int kRaisedGemCounterZ = 100;

constexpr int kEventPopupZ = 90;
constexpr float kEventPopupScale = 1.2f;

// The celebration of a rise: timings in seconds, the dimming's alpha.
constexpr int kCelebrationZ = 150;
constexpr int kFallingGemZ = 200;
constexpr int kDimAlpha = 160;
constexpr float kDimWait = 0.5f;
constexpr float kDimFade = 0.4f;
constexpr float kCelebrationHold = 3.25f;
constexpr float kGainScale = 1.2f;
constexpr engine::Vec2 kGainOffset{25.0f, -32.0f};
constexpr int kFallingGems = 16;
constexpr float kGemFade = 0.1f;
constexpr float kGemShown = 1.05f;
// Equals 0.1 + 1.05 + 0.1, the fading in, showing and fading out of a gem, so a gem has just faded
// when its jump ends. Change the four together.
constexpr float kGemJumpSeconds = 1.25f;
constexpr float kGemJumpHeight = 20.0f;
constexpr float kGemJumpRate = 1.5f;
constexpr float kGemDrop = 22.0f;     ///< below the screen's centre
constexpr float kGemLanding = 25.0f;  ///< below the top edge

constexpr float kRetrySeconds = 0.1f;
// Both the scheduling and the unscheduling in deferUntilReady name the check by this key, so they
// must keep using the same one.
constexpr const char* kRetryKey = "updateCoinsWhenReady";

/// The store pages the promotion handlers open, A to E.
constexpr std::array<const char*, 5> kPromotionPackages{"at.qor.PatienceRow", "at.qorkin.Hopster",
                                                        "at.qor.pimvale2", "at.qor.pimvale3Plus",
                                                        "at.qor.ghoulTownFree"};

// A node without a parent is skipped, since local order only has a meaning among siblings.
void raise(engine::Node* node) {
    if (node != nullptr && node->getParent() != nullptr) node->setLocalZOrder(kRaisedGemCounterZ);
}

/// Dims the hub, shows the gain and lets sixteen gems fall into the counter; the counter holds
/// still until the dimming is up, and the hub takes no taps until it has gone.
void celebrate(const GemCounterView& hub, int old, int gain) {
    // The pointers are copied out because the callbacks run long after this call, when the view
    // passed by reference may be gone. What they point to must live as long as the dimming.
    bool* ready = hub.ready;
    bool* busy = hub.busy;
    int* gemValue = hub.gemValue;
    engine::Node* marker = hub.eventMarker;
    // Read before the counter is set back to the old value below; the callback needs it to bring
    // the new balance in.
    const int risen = *gemValue;
    const float w = hub.screen.width;
    const float h = hub.screen.height;

    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, w, h);
    dim->setPosition(0.0f, 0.0f);
    hub.hub->addChild(dim, kCelebrationZ);
    // The dimming is clear again after 0.5 + 0.4 + 3.25 + 0.4 = 4.55 seconds.
    dim->runAction(engine::Sequence::create(
        engine::DelayTime::create(kDimWait), engine::FadeTo::create(kDimFade, kDimAlpha),
        engine::DelayTime::create(kCelebrationHold), engine::FadeTo::create(kDimFade, 0)));
    auto fadeInAndOut = [] {
        return engine::Sequence::create(engine::DelayTime::create(kDimWait), engine::FadeIn::create(kDimFade),
                                        engine::DelayTime::create(kCelebrationHold),
                                        engine::FadeOut::create(kDimFade));
    };
    if (engine::Sprite* picture = gameSupport::pictureSprite("purchase_successful.png")) {
        const engine::Size size = picture->getContentSize();
        picture->setPosition(w / 2.0f, h / 2.0f);
        picture->setOpacity(0);
        dim->addChild(picture, kCelebrationZ);
        picture->runAction(fadeInAndOut());
        engine::Label* label = engine::Label::createWithBMFont("Jump_GUI_font.fnt", formatted("x%d", gain));
        label->setScale(kGainScale);
        label->setPosition(size.width / 2.0f + kGainOffset.x, size.height / 2.0f + kGainOffset.y);
        label->setOpacity(0);
        picture->addChild(label, kCelebrationZ);
        label->runAction(fadeInAndOut());
    }

    *ready = false;
    *busy = true;
    *gemValue = old;
    // The marker is hidden for the whole celebration and comes back in the same callback that
    // frees the hub.
    gameSupport::setOpacity(marker, 0);
    // The hub is given back only at the end of this sequence, so the dimming must not be removed
    // early: ready would stay false and busy true. The end comes at riseDelay + 3.25 + 0.4, which
    // for a riseDelay of 0.9 is 4.55 seconds, just as the fade finishes.
    dim->runAction(
        engine::Sequence::create(engine::DelayTime::create(hub.riseDelay),
                                 engine::CallFunc::create([gemValue, risen] { *gemValue = risen; }),
                                 engine::DelayTime::create(kCelebrationHold + kDimFade),
                                 engine::CallFunc::create([ready, busy, marker] {
                                     *ready = true;
                                     *busy = false;
                                     gameSupport::setOpacity(marker, 255);
                                 }),
                                 engine::RemoveSelf::create()));

    // The gems hang on the hub and not on the dimming, at a higher z, so they are drawn over it
    // and remove themselves.
    for (int i = 0; i < kFallingGems; ++i) {
        engine::Sprite* gem = gameSupport::pictureSprite("GemAniFrame.png");
        if (gem == nullptr) break;
        gem->setScale(1.05f + static_cast<float>(engine::random() % 100) / 500.0f);
        gem->setOpacity(0);
        gem->setPosition(w / 2.0f + static_cast<float>(engine::random() % 60), h / 2.0f - kGemDrop);
        hub.hub->addChild(gem, kFallingGemZ);
        // Starts are spread from 0.9 to 1.89 seconds, so the gems fall one after another,
        // beginning when the dimming is up, and the last is gone by 3.14.
        const float wait = 0.9f + static_cast<float>(engine::random() % 100) / 100.0f;
        const engine::Vec2 landing{15.0f + static_cast<float>(engine::random() % 120), h - kGemLanding};
        gem->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait), engine::FadeIn::create(kGemFade),
            engine::DelayTime::create(kGemShown), engine::FadeOut::create(kGemFade)));
        // Runs beside the fading sequence with the same wait, so that moving and fading start
        // together; removal belongs here as the jump is what ends the gem's life.
        gem->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait),
            engine::EaseOut::create(engine::JumpTo::create(kGemJumpSeconds, landing, kGemJumpHeight, 1),
                                    kGemJumpRate),
            engine::RemoveSelf::create()));
    }
}

}  // namespace

// Called after a shop or an offer is added, and works only if the nodes are siblings of that
// popup.
void raiseGemCounter(const GemCounterView& hub) {
    raise(hub.gemMenu);
    raise(hub.gemIcon);
    raise(hub.gemLabel);
}

// Returns true only when a shop was put up. On each false return busy, the marker and the order of
// the nodes are left untouched, so the caller has nothing to undo.
bool openGemShop(const GemCounterView& hub, bool refused, bool narrowScale) {
    // Tested before anything else, so this version answers a tap with the click even when the
    // opening would be refused.
    if (settings().getInt("chineseVersion") == 1) {
        gameSupport::playEffect("Button");
        return false;
    }
    // An open shop also refuses, which keeps a second tap from stacking another one.
    if (refused || !*hub.ready || coinPopup::sharedInstance() != nullptr) return false;
    const bool ghoulTown = settings().getBool("ghoulTownEnabled");
    gameSupport::playEffect(ghoulTown ? "open" : "Button");
    coinPopup* shop = coinPopup::newCoinPopup();
    if (shop == nullptr) {
        engine::logError("hub", "the gem shop could not be made");
        return false;
    }
    const GameApplication* app = GameApplication::sharedInstance();
    // A ratio of 1.25 shrinks the shop to 0.9 of its own scale; 1.33 leaves it alone.
    if (narrowScale && app != nullptr && app->aspectRatio < kNarrowRatio)
        shop->setScale(shop->getScale() * kNarrowShopScale);
    hub.hub->addChild(shop, ghoulTown ? kGemShopGhoulTownZ : kGemShopZ);
    gameSupport::setOpacity(hub.eventMarker, 0);
    raiseGemCounter(hub);
    *hub.busy = true;
    return true;
}

// True means the caller must stop, as again will be called later; false means the hub is ready and
// the caller goes on at once. This lets a function pass itself as again: the retry finds the hub
// ready and runs through.
bool deferUntilReady(const GemCounterView& hub, std::function<void()> again) {
    if (*hub.ready) {
        // Drops a check still waiting from an earlier call, which would otherwise repeat the work
        // being done now.
        hub.hub->unschedule(kRetryKey);
        return false;
    }
    // Only the flag's address and the node are captured, not the view, which need not outlive this
    // call.
    const bool* ready = hub.ready;
    engine::Node* screen = hub.hub;
    screen->schedule(
        [screen, ready, again = std::move(again)](float) {
            if (!*ready) return;
            const auto retry = again;  // the callback goes with the unschedule
            // Unscheduled before the retry, so that a retry which has to wait again can schedule
            // anew under the same key.
            screen->unschedule(kRetryKey);
            retry();
        },
        kRetryKey, kRetrySeconds);
    return true;
}

// Expects gemValue to hold the new balance already. From 10 to 15 it celebrates a gain of 5; from
// 15 to 10 or unchanged it only brings the marker back, with the falling sound for a real change
// in ghoul town.
void showGemChange(const GemCounterView& hub, int old) {
    // A copy is needed, because celebrate sets the shown value back to old and the tests below
    // would then see no change.
    const int now = *hub.gemValue;
    if (now > old) celebrate(hub, old, now - old);
    if (now != old && settings().getBool("ghoulTownEnabled")) gameSupport::playEffect("diamondsFalling");
    if (now <= old) gameSupport::setOpacity(hub.eventMarker, 255);
}

void updateEventMarker(engine::Node* marker, int highestLevel) {
    // Without a view the marker keeps its last state.
    if (!engine::Director::getInstance().hasView() || marker == nullptr) return;
    marker->setVisible(eventMarkerShown(highestLevel));
}

// The offer appears once for each time eventPopupShowAble is set, and only on days and levels that
// show the marker.
eventPopup* openEventPopup(const GemCounterView& hub, int highestLevel) {
    if (!eventMarkerShown(highestLevel) || !settings().getBool("eventPopupShowAble")) return nullptr;
    eventPopup* popup = eventPopup::newgameEventPopup();
    if (popup == nullptr) {
        engine::logError("hub", "the sale offer could not be made");
        return nullptr;
    }
    popup->setPosition(0.0f, 0.0f);
    hub.hub->addChild(popup, kEventPopupZ);
    popup->setScale(kEventPopupScale);
    // The offer lies at 90 and the counter goes to 100, so the balance stays visible above it.
    raiseGemCounter(hub);
    // Cleared only after the offer is up, so a failed creation leaves the chance for the next
    // call.
    settings().setBool("eventPopupShowAble", false);
    return popup;
}

void openSiblingPage(SiblingPage page) {
    gameSupport::playEffect("Button");
    const auto index = static_cast<std::size_t>(page);
    // A negative page turns into a huge index through the cast, so this one test covers both ends;
    // such a page only makes the click.
    if (index < kPromotionPackages.size())
        objcppwrapper::ObjCppInterface::openCrossApp(kPromotionPackages[index]);
}

}  // namespace hubScreens
