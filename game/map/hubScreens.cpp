/*
 * Holds the rules and small calculations both hubs share, apart from their layout. State is kept
 * in the settings store, so buyBoost, settleEloPoints and startNeedsHeart read it afresh on each
 * call. countTowards and scoreAfterToken only compute the next number to show; the caller repeats
 * them, keeps the shown value and draws it. buyBoost is the one that also touches the screen, with
 * icons flying into the slot.
 */
#include "map/hubScreens.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/Node.h>
#include <engine/SettingsStore.h>

#include <engine/Log.h>

#include <algorithm>

#include "app/GameApplication.h"
#include "app/EloScoreCheck.h"
#include "app/ObjCppInterface.h"
#include "app/credit.h"
#include "app/gameSupport.h"
#include "map/levelPopupSide.h"

namespace hubScreens {
namespace {

constexpr int kCountSteps[] = {9000, 900, 90, 9, 1};

/// What a booster slot of the level popup takes: its stock and choice keys and its flying icon.
struct BoostSlotRow {
    const char* stock;
    const char* ghoulTownStock;  ///< null: the same stock in both looks
    // One key serves both looks, so in ghoul town slot 3 takes its stock from BoostE but is still
    // chosen through BoostCSelected.
    const char* selected;
    const char* icon;
    const char* ghoulTownIcon;  ///< null: the same icon
    bool foldedTileCut;         ///< edition 2 shows only the picture's top-left tile
};
constexpr BoostSlotRow kBoostSlots[] = {
    {"BoostA", nullptr, "BoostASelected", "Pilz.png", nullptr, true},
    {"BoostB", nullptr, "BoostBSelected", "Boost2.png", nullptr, false},
    {"BoostC", "BoostE", "BoostCSelected", "Boost3.png", "Boost5.png", false},
};
constexpr int kFlyingBoostZ = 5;
constexpr float kFlyingBoostSeconds = 0.7f;

// Slots count from 1, and a slot outside the table gives null.
const BoostSlotRow* boostSlotRow(int slot) {
    if (slot < 1 || slot > static_cast<int>(std::size(kBoostSlots))) return nullptr;
    return &kBoostSlots[slot - 1];
}

}  // namespace

// Stock and choice are saved before the slot is redrawn and the icons fly, so the purchase holds
// even without a slotItem. With n at 0 only the slot is refreshed.
void buyBoost(engine::Node* screen, int slot, int n, engine::MenuItem* slotItem) {
    (void)screen;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const bool ghoulTown = store.getBool("ghoulTownEnabled");
    const BoostSlotRow* row = boostSlotRow(slot);
    if (row == nullptr) return;
    const char* stock = ghoulTown && row->ghoulTownStock != nullptr ? row->ghoulTownStock : row->stock;
    // Nothing bought (a refresh after a store delivery) grants and chooses nothing.
    if (n > 0) {
        gameSupport::playEffect("Button");
        store.setInt(stock, credit::added(store.getInt(stock), n));
        store.setBool(row->selected, true);
        gameSupport::saveNow("hub", "the boosts bought");
    }
    // refreshSlot counts slots from 0, unlike this function.
    levelPopupSide::refreshSlot(slotItem, slot - 1, ghoulTown);
    if (slotItem == nullptr) return;
    const char* icon = ghoulTown && row->ghoulTownIcon != nullptr ? row->ghoulTownIcon : row->icon;
    const bool folded = store.getInt("QX_Version") == 2;
    const float tile = static_cast<float>(store.getInt("tileSize"));
    const engine::Size size = slotItem->getContentSize();
    const engine::Vec2 centre{size.width / 2.0f, size.height / 2.0f};
    // The icons are children of the slot, so they start around and end at its centre in its own
    // coordinates. Each fades in for 0.35 seconds and out for 0.35, which together match the 0.7
    // of the flight.
    for (int i = 0; i < n; ++i) {
        engine::Sprite* flying = gameSupport::pictureSprite(icon);
        if (flying == nullptr) break;
        // Edition 2's mushroom picture holds more than the icon: its top-left tile is the icon.
        if (folded && row->foldedTileCut && tile > 0.0f) {
            const engine::Rect whole = flying->getTextureRect();
            flying->setTextureRect(engine::Rect{whole.origin.x, whole.origin.y, tile, tile});
        }
        const float wait = static_cast<float>(engine::random() % 30) / 100.0f;
        const float dx = static_cast<float>(engine::random() % 150 - 75);
        const float dy = static_cast<float>(engine::random() % 150 - 75);
        flying->setPosition(centre.x + dx, centre.y + dy);
        flying->setOpacity(0);
        slotItem->addChild(flying, kFlyingBoostZ);
        flying->runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                                   engine::MoveTo::create(kFlyingBoostSeconds, centre)));
        flying->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait), engine::FadeIn::create(kFlyingBoostSeconds / 2.0f),
            engine::FadeOut::create(kFlyingBoostSeconds / 2.0f), engine::RemoveSelf::create()));
    }
}

// Takes the largest step that fits the gap, so it never overshoots. From 0 to 10000 repeated calls
// give 9000, 9900, 9990, 9999 and 10000; counting down works the same way.
int countTowards(int shown, int target) {
    if (shown == target) return shown;
    const bool up = shown < target;
    const int gap = up ? target - shown : shown - target;
    for (int step : kCountSteps)
        if (step <= gap) return up ? shown + step : shown - step;
    return target;
}

// Moves the pending points into the score and reports both ends for the display.
EloSettlement settleEloPoints() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    EloSettlement settled;
    settled.before = store.getInt("pimEloScore");
    settled.delta = store.getInt("newEloPoints");
    // Cleared once read, so a second call settles a delta of 0 instead of adding the same points
    // again.
    store.setInt("newEloPoints", 0);
    // A wide stored delta must not overflow the sum; the score's range caps it anyway.
    const long long sum = static_cast<long long>(settled.before) + settled.delta;
    const int wanted = sum < EloScoreCheck::kLowestScore    ? EloScoreCheck::kLowestScore
                       : sum > EloScoreCheck::kHighestScore ? EloScoreCheck::kHighestScore
                                                            : static_cast<int>(sum);
    // The result of writeScore is reported, not the wanted value, so the display follows what the
    // writer returned.
    settled.after = EloScoreCheck::writeScore(store, wanted);
    return settled;
}

// Call once per landing token. From 100 to 110 with three in flight it gives 101, 102 and then
// 110, as the last token makes up the rest. A target at or below the shown score is taken at once.
int scoreAfterToken(int shown, int target, int& tokensInFlight) {
    if (tokensInFlight > 0) --tokensInFlight;
    if (target > shown) return tokensInFlight == 0 ? target : shown + 1;
    return target;
}

// With 12 as the highest level, 12 is open and 13 locked. Levels from kFirstTutorialLevel on are
// never locked, nor is any level in ghoul town.
bool levelLocked(int level, int highestLevel, bool ghoulTown) {
    return !ghoulTown && level > highestLevel && level < kFirstTutorialLevel;
}

// True when no hearts are left, unless BonusLevel is set to something other than 0.
bool startNeedsHeart() {
    const engine::SettingsStore& store = engine::SettingsStore::shared();
    return store.getInt("iHerzLifes") <= 0 && store.getInt("BonusLevel") == 0;
}

void silenceMusic() {
    // Read once, so that stopping and muting hit the same track; the setting itself is left as it
    // is.
    const int music = engine::SettingsStore::shared().getInt("BackgroundVariable");
    engine::AudioEngine::shared().stop(music);
    engine::AudioEngine::shared().setVolume(music, 0.0f);
}

}  // namespace hubScreens
