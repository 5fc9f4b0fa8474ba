#include "level/gameEngine.h"

#include "play/tickerSupport.h"

#include <engine/Sprite.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr float kLavaSurfaceScaleX = 1.025f;  // the builder widens lava surfaces by this much
constexpr int kCandleStrip = 4;               // edition 1: columns of the candle picture
constexpr int kCandleFrames = 8;
constexpr int kLavaBlockPass = 8;
constexpr int kDoorParam = 6;
constexpr int kDoorOpenFrames = 4;
constexpr int kDoorOpening = 30;  // the door's count runs up to here once opened
constexpr int kShineState = 3;
constexpr int kShineFrames = 4;  // aux 0 .. 3 shine, 4 shows the plain frame again
constexpr int kShineCount = 9;   // aux runs 0 .. 8
constexpr int kShineAdvanceAt = 7;
constexpr int kShineSteps = 7;  // the shine step runs 0 .. 6
constexpr int kBirdState = 3;
constexpr int kBirdColours = 7;
constexpr int kTileFrames = 4;  // an animated tile shows phases 0 .. 4
constexpr int kTileFlipPhase = 7;

/// The pickups' frames by `variant`, and their ghoul-mode forms.
constexpr std::array<const char*, 9> kPickups = {
    "pickup_shamrock_%02d.png",   "pickup_extratime_%02d.png",  "pickup_runfaster_%02d.png",
    "pickup_jumphigher_%02d.png", "pickup_invincible_%02d.png", "pickup_life_%02d.png",
    "pickup_magnet_%02d.png",     "pickup_gravity_%02d.png",    "pickup_key_%02d.png"};
constexpr std::array<const char*, 9> kPickupsA = {
    "pickup_shamrock_%02da.png",   "pickup_extratime_%02da.png",  "pickup_runfaster_%02da.png",
    "pickup_jumphigher_%02da.png", "pickup_invincible_%02da.png", "pickup_life_%02da.png",
    "pickup_magnet_%02da.png",     "pickup_gravity_%02da.png",    "pickup_key_%02da.png"};
constexpr std::array<const char*, 4> kDoorColours = {"Red", "Green", "Blue", "Purpur"};
constexpr std::array<const char, 4> kBlockColours = {'A', 'B', 'C', 'D'};

// A hidden item's clocks wait until it shows; then the ticks it missed run at once. Once they
// have run this long (a door opens in 30 ticks, then stays open), an item's clocks go round in
// a period of its kind (catchUpPeriod), a multiple of the phase's too.
constexpr std::uint64_t kCatchUpWarmUp = 64;

/// Ticks after which an item's clocks and phase stand as they stood.
[[nodiscard]] std::uint64_t catchUpPeriod(int kind) {
    switch (kind) {
        case 5:
            return 168;  // ping-pongs of 8, 12 and 14 ticks
        case 0:
        case 1:
            return 504;  // a shine of 9 ticks in 7 steps
        case 2:
        case 12:
        case 23:
            return 112;  // the coin row flips every 8 ticks; a ghoul bird has 7 colours
        default:
            return 16;  // phases of 8 or 4, a candle's 8 frames, a tile's flip every 8 ticks
    }
}

/// Where a tick's pictures go: onto the item, or, while the ticks a hidden item missed run
/// again, into memory, so that only the last picture asked for is put on at the end.
class Brush {
public:
    explicit Brush(bool paints) : m_paints(paints) {}

    void show(engine::Sprite& sprite, const char* pattern, int number) {
        if (m_paints) {
            ticker::show(sprite, pattern, number);
            return;
        }
        m_last = Last::Frame;
        m_pattern = pattern;
        m_number = number;
    }
    void named(engine::Sprite& sprite, const std::string& frame) {
        if (m_paints) {
            sprite.setSpriteFrame(frame);
            return;
        }
        m_last = Last::Named;
        m_name = frame;
    }
    void strip(engine::Sprite& sprite, float t, int column, float y, float height) {
        const engine::Rect rect{t * static_cast<float>(column), y, t, height};
        if (m_paints) {
            sprite.setTextureRect(rect);
            return;
        }
        m_last = Last::Strip;
        m_rect = rect;
    }
    /// Puts on the last picture remembered, if any. An item's kind always asks for the same
    /// sort of picture (a frame or a strip), so the last one is what all of them would leave.
    void paintLast(engine::Sprite& sprite) const {
        switch (m_last) {
            case Last::None:
                break;
            case Last::Frame:
                ticker::show(sprite, m_pattern, m_number);
                break;
            case Last::Named:
                sprite.setSpriteFrame(m_name);
                break;
            case Last::Strip:
                sprite.setTextureRect(m_rect);
                break;
        }
    }

private:
    enum class Last { None, Frame, Named, Strip };
    bool m_paints;
    Last m_last = Last::None;
    const char* m_pattern = nullptr;
    int m_number = 0;
    std::string m_name;
    engine::Rect m_rect;
};

void candle(Brush& b, const gameEngine& s, engine::Sprite& item, LevelObjectRecord& r, int phase) {
    const float t = s.tileUnit;
    if (s.edition == 1) {
        b.strip(item, t, r.aux, 0.0f, 3.0f * t);
        r.aux = (r.aux + 1) % kCandleStrip;
    } else if (s.edition == 2) {
        b.show(item, "Candle_%d.png", r.aux <= 3 ? r.aux + 1 : r.aux - 3);
        r.aux = (r.aux + 1) % kCandleFrames;
    } else {
        b.show(item, "QX3_Lvl07_CandleFlame_Frames%02d.png", phase % 4 + 1);
    }
}

void lava(Brush& b, const gameEngine& s, engine::Sprite& item, LevelObjectRecord& r) {
    if (item.getScaleX() == kLavaSurfaceScaleX) {
        if (s.edition == 1) {
            b.show(item, "lava_surface_%02da.png", ticker::pingPong(r, 5, 4));
            return;
        }
        if (!item.isVisible() && s.edition != 2 && !s.ghoulTownEnabled) return;
        const int frame = ticker::pingPong(r, 7, s.ghoulTownEnabled ? 7 : 6);
        b.show(item, s.ghoulTownEnabled ? "lava_surface_%02da.png" : "lava_surface_%02d.png", frame);
        return;
    }
    if (s.edition != 1) return;
    b.strip(item, s.tileUnit, r.aux < 4 ? r.aux : 7 - r.aux, 0.0f, s.tileUnit);
    r.aux = (r.aux + 1) % kLavaBlockPass;
}

void pickup(Brush& b, const gameEngine& s, engine::Sprite& item, const LevelObjectRecord& r, int phase) {
    if (s.edition == 2 || r.variant < 1 || r.variant > static_cast<int>(kPickups.size())) return;
    const int frame = phase <= 3 ? phase + 2 : 1;
    if (frame != 1 && !item.isVisible()) return;
    const bool aForm = s.ghoulTownEnabled || (r.variant == 1 && s.edition == 1);
    const auto index = static_cast<std::size_t>(r.variant - 1);
    b.show(item, aForm ? kPickupsA[index] : kPickups[index], frame);
}

void openDoor(Brush& b, const gameEngine& s, engine::Sprite& item, LevelObjectRecord& r) {
    if (r.variant < 1 || r.variant > kDoorOpening) return;
    if (r.variant <= kDoorOpenFrames) {
        std::string frame;
        if (!s.ghoulTownEnabled) {
            frame = formatted("MiniGame_Door_Open%02d.png", r.variant);
        } else if (r.group >= 1 && r.group <= static_cast<int>(kDoorColours.size())) {
            frame = formatted("MiniGame_Door_Open%02d%s.png", r.variant,
                              kDoorColours[static_cast<std::size_t>(r.group - 1)]);
        } else {
            frame = formatted("MiniGame_Door_Open%02da.png", r.variant);
        }
        b.named(item, frame);
    }
    r.variant += 1;
}

void showShine(Brush& b, const gameEngine& s, engine::Sprite& item, const LevelObjectRecord& r, int frame) {
    const bool ghoul = s.ghoulTownEnabled;
    switch (static_cast<int>(r.param)) {
        case 1:
            return b.show(item, "stone_normal01_%02d.png", frame);
        case 2:
            return b.show(item, "stone_normal02_%02d.png", frame);
        case 3:
            return b.show(item, "stone_normal03_%02d.png", frame);
        case 7:
            return b.show(item, "stone_normal04_%02d.png", frame);
        case 4:
            return b.show(item, ghoul ? "Item_block_Random_%02da.png" : "Item_block_Random_%02d.png", frame);
        case 0:
            if (ghoul && r.variant >= 1 && r.variant <= static_cast<int>(kBlockColours.size())) {
                b.named(item, formatted("Item_block_Color_%c_%02d.png",
                                        kBlockColours[static_cast<std::size_t>(r.variant - 1)], frame));
                return;
            }
            return b.show(item, "Item_block_normal_%02d.png", frame);
        default:
            return b.show(item, ghoul ? "MiniGame_Door_Shine%02da.png" : "MiniGame_Door_Shine%02d.png", frame);
    }
}

/// Stones, item blocks and the mini-game door shine now and then. The crumbling stone and the
/// timed tiles count their own time down in `state`; no shine runs over them.
[[nodiscard]] bool shines(const LevelObjectRecord& r) {
    switch (static_cast<int>(r.param)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case kDoorParam:
        case 7:
            return true;
        default:
            return false;
    }
}

void stoneOrBlock(Brush& b, const gameEngine& s, engine::Sprite& item, LevelObjectRecord& r) {
    if (static_cast<int>(r.param) == kDoorParam) openDoor(b, s, item, r);
    if (!shines(r)) return;
    if (r.state == kShineState && r.aux <= kShineFrames) {
        const int frame = r.aux == kShineFrames ? 1 : r.aux + 2;
        if (item.isVisible() || frame == 1) showShine(b, s, item, r, frame);
    }
    r.aux = (r.aux + 1) % kShineCount;
    if (r.aux == kShineAdvanceAt && r.state >= 0 && r.state < kShineSteps) {
        r.state = (r.state + 1) % kShineSteps;
    }
}

void coinOrBird(Brush& b, const gameEngine& s, engine::Sprite& item, LevelObjectRecord& r, int kind, int phase) {
    const float t = s.tileUnit;
    if (phase == 0 && (kind == 2 || kind == 23)) r.speed = r.speed == 0.0f ? t : 0.0f;
    if (r.state == kBirdState) {
        if (s.ghoulTownEnabled) {
            r.group = r.group >= kBirdColours ? 1 : r.group + 1;
            b.show(item, "MiniGame_Bird_fly_00%02da.png", r.group);
        } else {
            b.show(item, "MiniGame_Bird_fly_00%02d.png", phase + 1);
        }
        return;
    }
    if (r.switchA || t <= 0.0f) return;
    const int row = static_cast<int>(r.speed / t) * (s.edition == 1 ? 4 : 8);
    const int frame = phase + row + 1;
    if (!s.ghoulTownEnabled) {
        b.show(item, "pickup_coin_%02d.png", frame);
    } else {
        b.show(item, r.switchB ? "pickup_coin_5%02da.png" : "pickup_coin_%02da.png", frame);
    }
}

void animatedTile(Brush& b, const gameEngine& s, engine::Sprite& item, LevelObjectRecord& r, int phase) {
    if (phase <= kTileFrames && r.state != 0) b.strip(item, s.tileUnit, phase, 0.0f, s.tileUnit);
    if (phase == kTileFlipPhase) r.state = r.state != 0 ? 0 : 1;
}

/// One tick of one item: its clocks, and its picture where the brush paints.
void tickItem(Brush& b, const gameEngine& s, engine::Sprite& item, LevelObjectRecord& r, int phase) {
    const int kind = static_cast<int>(r.kind);
    switch (kind) {
        case 6:
            candle(b, s, item, r, phase);
            break;
        case 5:
            lava(b, s, item, r);
            break;
        case 7:
            pickup(b, s, item, r, phase);
            break;
        case 0:
        case 1:
            stoneOrBlock(b, s, item, r);
            break;
        case 2:
        case 12:
        case 23:
            coinOrBird(b, s, item, r, kind, phase);
            break;
        case 3:
        case 13:
            if (!s.ghoulTownEnabled) b.strip(item, s.tileUnit, phase, r.speed, s.tileUnit);
            break;
        // Signs and scenery stay as they are; a pot keeps its number in `state`, so it never
        // takes part in the tile cycle that flips `state`.
        case 4:
        case 8:
        case 14:
        case 15:
            break;
        default:
            animatedTile(b, s, item, r, phase);
            break;
    }
}

}  // namespace

void gameEngine::catchUpItem(engine::Sprite& item) {
    LevelObjectRecord* record = findObjectRecord(&item);
    const std::uint64_t seen = itemsIndex.mark(&item);
    if (record == nullptr || seen >= itemTicks) return;
    // Tick k ran at the phase the ticker stands at now, less the ticks since.
    const auto modulus = static_cast<std::uint64_t>(ticker::modulus(*this));
    const auto now = static_cast<std::uint64_t>(ticker::phase(*this));
    const auto phaseOf = [&](std::uint64_t tick) {
        return static_cast<int>((now + modulus - (itemTicks - tick) % modulus) % modulus);
    };
    const std::uint64_t period = catchUpPeriod(static_cast<int>(record->kind));
    Brush remembering(false);
    for (std::uint64_t tick = seen; tick < itemTicks; ++tick) {
        // Past the warm-up, whole periods change nothing: leave them out, but the last.
        if (tick == seen + kCatchUpWarmUp && itemTicks - tick > 2 * period)
            tick += (itemTicks - tick - period) / period * period;
        tickItem(remembering, *this, item, *record, phaseOf(tick));
    }
    remembering.paintLast(item);
    itemsIndex.setMark(&item, itemTicks);
}

void gameEngine::animateItems() {
    const int phase = ticker::phase(*this);
    // Hidden items wait: they catch up when they show (see catchUpItem).
    std::vector<engine::Node*> shown = takeGathered();
    itemsIndex.gatherShown(shown);
    Brush painting(true);
    for (engine::Node* node : shown) {
        if (!itemsIndex.holds(node)) continue;
        auto* item = static_cast<engine::Sprite*>(node);
        LevelObjectRecord* record = findObjectRecord(item);
        if (record == nullptr) continue;
        catchUpItem(*item);
        tickItem(painting, *this, *item, *record, phase);
        itemsIndex.setMark(item, itemTicks + 1);
    }
    giveBackGathered(std::move(shown));
    ++itemTicks;
}
