#include "level/gameEngine.h"

#include "play/tickerSupport.h"

#include <engine/Sprite.h>

#include <array>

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

void cutStrip(engine::Sprite& sprite, float t, int column, float y, float height) {
    sprite.setTextureRect({t * static_cast<float>(column), y, t, height});
}

void candle(const gameEngine& s, engine::Sprite& item, LevelObjectRecord& r, int phase) {
    const float t = s.tileUnit;
    if (s.edition == 1) {
        cutStrip(item, t, r.aux, 0.0f, 3.0f * t);
        r.aux = (r.aux + 1) % kCandleStrip;
    } else if (s.edition == 2) {
        ticker::show(item, "Candle_%d.png", r.aux <= 3 ? r.aux + 1 : r.aux - 3);
        r.aux = (r.aux + 1) % kCandleFrames;
    } else {
        ticker::show(item, "QX3_Lvl07_CandleFlame_Frames%02d.png", phase % 4 + 1);
    }
}

void lava(const gameEngine& s, engine::Sprite& item, LevelObjectRecord& r) {
    if (item.getScaleX() == kLavaSurfaceScaleX) {
        if (s.edition == 1) {
            ticker::show(item, "lava_surface_%02da.png", ticker::pingPong(r, 5, 4));
            return;
        }
        if (!item.isVisible() && s.edition != 2 && !s.ghoulTownEnabled) return;
        const int frame = ticker::pingPong(r, 7, s.ghoulTownEnabled ? 7 : 6);
        ticker::show(item, s.ghoulTownEnabled ? "lava_surface_%02da.png" : "lava_surface_%02d.png", frame);
        return;
    }
    if (s.edition != 1) return;
    cutStrip(item, s.tileUnit, r.aux < 4 ? r.aux : 7 - r.aux, 0.0f, s.tileUnit);
    r.aux = (r.aux + 1) % kLavaBlockPass;
}

void pickup(const gameEngine& s, engine::Sprite& item, const LevelObjectRecord& r, int phase) {
    if (s.edition == 2 || r.variant < 1 || r.variant > static_cast<int>(kPickups.size())) return;
    const int frame = phase <= 3 ? phase + 2 : 1;
    if (frame != 1 && !item.isVisible()) return;
    const bool aForm = s.ghoulTownEnabled || (r.variant == 1 && s.edition == 1);
    const auto index = static_cast<std::size_t>(r.variant - 1);
    ticker::show(item, aForm ? kPickupsA[index] : kPickups[index], frame);
}

void openDoor(const gameEngine& s, engine::Sprite& item, LevelObjectRecord& r) {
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
        item.setSpriteFrame(frame);
    }
    r.variant += 1;
}

void showShine(const gameEngine& s, engine::Sprite& item, const LevelObjectRecord& r, int frame) {
    const bool ghoul = s.ghoulTownEnabled;
    switch (static_cast<int>(r.param)) {
        case 1:
            return ticker::show(item, "stone_normal01_%02d.png", frame);
        case 2:
            return ticker::show(item, "stone_normal02_%02d.png", frame);
        case 3:
            return ticker::show(item, "stone_normal03_%02d.png", frame);
        case 7:
            return ticker::show(item, "stone_normal04_%02d.png", frame);
        case 4:
            return ticker::show(item, ghoul ? "Item_block_Random_%02da.png" : "Item_block_Random_%02d.png", frame);
        case 0:
            if (ghoul && r.variant >= 1 && r.variant <= static_cast<int>(kBlockColours.size())) {
                item.setSpriteFrame(formatted("Item_block_Color_%c_%02d.png",
                                              kBlockColours[static_cast<std::size_t>(r.variant - 1)], frame));
                return;
            }
            return ticker::show(item, "Item_block_normal_%02d.png", frame);
        default:
            return ticker::show(item, ghoul ? "MiniGame_Door_Shine%02da.png" : "MiniGame_Door_Shine%02d.png", frame);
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

void stoneOrBlock(const gameEngine& s, engine::Sprite& item, LevelObjectRecord& r) {
    if (static_cast<int>(r.param) == kDoorParam) openDoor(s, item, r);
    if (!shines(r)) return;
    if (r.state == kShineState && r.aux <= kShineFrames) {
        const int frame = r.aux == kShineFrames ? 1 : r.aux + 2;
        if (item.isVisible() || frame == 1) showShine(s, item, r, frame);
    }
    r.aux = (r.aux + 1) % kShineCount;
    if (r.aux == kShineAdvanceAt && r.state >= 0 && r.state < kShineSteps) {
        r.state = (r.state + 1) % kShineSteps;
    }
}

void coinOrBird(const gameEngine& s, engine::Sprite& item, LevelObjectRecord& r, int kind, int phase) {
    const float t = s.tileUnit;
    if (phase == 0 && (kind == 2 || kind == 23)) r.speed = r.speed == 0.0f ? t : 0.0f;
    if (r.state == kBirdState) {
        if (s.ghoulTownEnabled) {
            r.group = r.group >= kBirdColours ? 1 : r.group + 1;
            ticker::show(item, "MiniGame_Bird_fly_00%02da.png", r.group);
        } else {
            ticker::show(item, "MiniGame_Bird_fly_00%02d.png", phase + 1);
        }
        return;
    }
    if (r.switchA || t <= 0.0f) return;
    const int row = static_cast<int>(r.speed / t) * (s.edition == 1 ? 4 : 8);
    const int frame = phase + row + 1;
    if (!s.ghoulTownEnabled) {
        ticker::show(item, "pickup_coin_%02d.png", frame);
    } else {
        ticker::show(item, r.switchB ? "pickup_coin_5%02da.png" : "pickup_coin_%02da.png", frame);
    }
}

void animatedTile(const gameEngine& s, engine::Sprite& item, LevelObjectRecord& r, int phase) {
    if (phase <= kTileFrames && r.state != 0) cutStrip(item, s.tileUnit, phase, 0.0f, s.tileUnit);
    if (phase == kTileFlipPhase) r.state = r.state != 0 ? 0 : 1;
}

}  // namespace

void gameEngine::animateItems() {
    const int phase = ticker::phase(*this);
    for (engine::Sprite* item : items) {
        LevelObjectRecord* record = findObjectRecord(item);
        if (record == nullptr) continue;
        LevelObjectRecord& r = *record;
        const int kind = static_cast<int>(r.kind);
        switch (kind) {
            case 6:
                candle(*this, *item, r, phase);
                break;
            case 5:
                lava(*this, *item, r);
                break;
            case 7:
                pickup(*this, *item, r, phase);
                break;
            case 0:
            case 1:
                stoneOrBlock(*this, *item, r);
                break;
            case 2:
            case 12:
            case 23:
                coinOrBird(*this, *item, r, kind, phase);
                break;
            case 3:
            case 13:
                if (!ghoulTownEnabled) cutStrip(*item, tileUnit, phase, r.speed, tileUnit);
                break;
            // Signs and scenery stay as they are; a pot keeps its number in `state`, so it never
            // takes part in the tile cycle that flips `state`.
            case 4:
            case 8:
            case 14:
            case 15:
                break;
            default:
                animatedTile(*this, *item, r, phase);
                break;
        }
    }
}
