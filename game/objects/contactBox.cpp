/*
 * Works out the touch boxes of the hero and the enemies from sprite position, tile size, edition
 * and mode flags. Nothing is cached, so a box is valid only for the moment it is asked for. The
 * enemy side reads the object's record for its kind and passes a guardian on to a method of its
 * own, which first picks a named shape by level, mode and attack counter and then turns it into
 * numbers. Edition 1 is settled early with simple boxes; the other editions add falling, ghoul
 * mode and rotation.
 */
#include "objects/contactBox.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"
#include "level/objectKinds.h"

#include <engine/Sprite.h>

namespace {

using enemyKinds::kBeetle;
using enemyKinds::kBird;
using enemyKinds::kBowlBeetle;
using enemyKinds::kBumbleBee;
using enemyKinds::kDrippingPlant;
using enemyKinds::kFish;
using enemyKinds::kGuardian;
using enemyKinds::kPlunger;
using enemyKinds::kRock;
using enemyKinds::kWallRunner;
using enemyKinds::kWasp;
constexpr int kOneHeart = 1;
constexpr int kAttackFirst = 80;  // the guardian's attack counts, to the next multiple of 16
constexpr int kGuardianLevelTall = 64;

/// Which rule a play mode follows: 1 and 2 by themselves, every other edition as 3.
[[nodiscard]] int playModeOf(int edition) { return edition == 1 || edition == 2 ? edition : 3; }

// Takes the guardian's double arithmetic and narrows it to float once, at the end.
[[nodiscard]] contactBox rect(double x, double y, double width, double height) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
            static_cast<float>(height)};
}

// Shapes by name, so the level table can choose one before position and tile size are known.
// Attack and AttackLow differ only in their lower edge, 5 units apart.
enum class GuardianBox { WideP, WideN, WideG, Narrow, Tall, Attack, AttackLow };

/// The guardian's box of a level in edition 3 while the hero walks: outside and in ghoul mode.
struct GuardianLevelRow {
    // Matched exactly; each level has one row, so the order of rows does not matter.
    int level;
    GuardianBox plain;
    GuardianBox ghoul;
};

// Attack boxes stand only during the attack counts; otherwise the guardian has its narrow box.
constexpr GuardianLevelRow kGuardianLevels[] = {
    {10, GuardianBox::Narrow, GuardianBox::WideG},     {50, GuardianBox::Narrow, GuardianBox::WideG},
    {20, GuardianBox::WideN, GuardianBox::Narrow},     {30, GuardianBox::Narrow, GuardianBox::AttackLow},
    {80, GuardianBox::Narrow, GuardianBox::AttackLow}, {60, GuardianBox::Attack, GuardianBox::WideG},
    {100, GuardianBox::WideN, GuardianBox::WideG},     {120, GuardianBox::WideN, GuardianBox::Narrow},
    {200, GuardianBox::WideN, GuardianBox::Narrow},    {220, GuardianBox::WideN, GuardianBox::Narrow},
    {160, GuardianBox::Attack, GuardianBox::Narrow},
};

// Returns null for a level without a row, and the caller then uses the narrow box.
[[nodiscard]] const GuardianLevelRow* findGuardianLevel(int level) {
    for (const GuardianLevelRow& row : kGuardianLevels) {
        if (row.level == level) return &row;
    }
    return nullptr;
}

}  // namespace

contactBox gameEngine::heroContactBox() const {
    const float t = tileUnit;
    // Without a hero sprite the box keeps its full size and is placed as if the hero stood at 0,
    // 0.
    const float hx = heroSprite != nullptr ? heroSprite->getPositionX() : 0.0f;
    const float hy = heroSprite != nullptr ? heroSprite->getPositionY() : 0.0f;
    const gameGUI* gui = gameGUI::sharedInstance();
    const bool oneHeart = gui != nullptr && gui->heroPower == kOneHeart;
    const bool modeOne = playModeOf(edition) == 1;
    const float left = hx - t / 2.0f;
    // Being airborne is tested first, so the one-heart width has no effect in the air.
    if (fallAirborne) {
        if (modeOne) return {left + 4.0f, hy + 4.0f, 19.0f, 37.0f};
        if (swimming != 0) return {left + 4.0f, hy + 0.65f * t, 19.0f, t};
        return {left + 4.0f, hy + 4.0f, 19.0f, 2.0f * t};
    }
    // A hero with one heart left is slimmer.
    const float inset = oneHeart ? 7.0f : 2.0f;
    const float width = oneHeart ? 13.0f : 23.0f;
    if (modeOne) return {left + inset, hy + 4.0f, width, 37.0f};
    // Swimming uses the full-power inset and width even with one heart left. Edition 1 has
    // returned by now and has no swimming box.
    if (swimming != 0) return {left + 2.0f, hy + 0.65f * t, 23.0f, 1.5f * t};
    return {left + inset, hy + 4.0f, width, 2.0f * t};
}

contactBox gameEngine::enemyContactBox(const engine::Sprite& enemy) const {
    const LevelObjectRecord* record = findObjectRecord(&enemy);
    // Without a record the kind is 0. The wasp and rock cases read the record unchecked, so their
    // kind numbers must stay different from 0.
    const int kind = record != nullptr ? static_cast<int>(record->kind) : 0;
    const float t = tileUnit;
    const float ex = enemy.getPositionX();
    const float ey = enemy.getPositionY();
    const bool falling = fallAirborne;

    // Edition 1 ignores rotation, ghoul mode and the guardian's shapes; only the bowl beetle's
    // height differs.
    if (playModeOf(edition) == 1) {
        const float height = kind == kBowlBeetle ? 37.0f : 22.0f;
        return falling ? contactBox{ex - 8.0f, ey + 5.0f, 16.0f, height}
                       : contactBox{ex - 11.0f, ey + 5.0f, 22.0f, height};
    }

    const contactBox standing{ex - 11.0f, ey + 5.0f, 22.0f, 22.0f};
    // With a tile of 32 this runs from ex - 12 to ex + 12, one unit wider on each side than the
    // standing box, and starts 11 units higher.
    const contactBox fallingDefault{ex - 0.375f * t, ey + 16.0f, 0.75f * t, 22.0f};
    const contactBox byDefault = falling ? fallingDefault : standing;
    // Extra length of the bowl beetle in ghoul mode.
    const float g = ghoulTownEnabled ? 20.0f : 0.0f;
    const float rotation = enemy.getRotation();

    switch (kind) {
        case kPlunger: {
            const engine::Rect box = enemy.getBoundingBox();
            return {box.origin.x, box.origin.y, box.size.width, box.size.height};
        }
        case kBowlBeetle:
            // Rotation is compared exactly, so any angle other than 0, 90 and 180 takes the last
            // return. At a quarter turn width and height change places.
            if (rotation == 0.0f) return {ex - 11.0f, ey + 5.0f, 22.0f, 37.0f + g};
            if (rotation == 90.0f) return {ex - 11.0f + 0.4f * t, ey + 5.0f - 0.5f * t, 37.0f + g, 22.0f};
            if (rotation == 180.0f) {
                // Hanging upside down the box reaches lower for a walking hero in ghoul mode.
                const float drop = falling ? 0.0f : g;
                // Walking, the extra length goes downward and the top stays put: with a tile of 32
                // it is ey - 14 with or without g. Falling, the bottom stays and the top rises.
                return {ex - 11.0f, ey + 5.0f - 1.75f * t - drop, 22.0f, 37.0f + g};
            }
            // Moving left by g and widening by g keeps the right edge at ex + 26 - t.
            return {ex - 11.0f - t - g, ey + 5.0f - 0.5f * t, 37.0f + g, 22.0f};
        case kBeetle:
            return falling ? contactBox{ex - t / 2.0f, ey + 5.0f, t, t} : standing;
        case kGuardian:
            return guardianContactBox(enemy);
        case kWasp:
            if (!ghoulTownEnabled)
                return falling ? fallingDefault : contactBox{ex - 11.0f, ey + 10.0f, 22.0f, 22.0f};
            // Spans ex - 81 to ex + 51, whether the hero falls, walks or stands on a platform.
            if (record->switchB) return {ex - 81.0f, ey - 25.0f, 132.0f, 54.0f};  // the rocket
            // On a platform the box loses 6 units at the top; its lower edge is unchanged.
            if (onPlatform) {
                return falling ? contactBox{ex - 0.375f * t, ey - 5.0f, 0.75f * t, 16.0f}
                               : contactBox{ex - 11.0f, ey - 5.0f, 22.0f, 14.0f};
            }
            return falling ? contactBox{ex - 0.375f * t, ey - 5.0f, 0.75f * t, 22.0f}
                           : contactBox{ex - 11.0f, ey - 5.0f, 22.0f, 20.0f};
        case kBird:
        case kBumbleBee:
        case kFish:
            return falling ? fallingDefault : contactBox{ex - 11.0f, ey + 10.0f, 22.0f, 22.0f};
        case kWallRunner: {
            // In ghoul mode the box is half the picture's size around the position, whatever the
            // rotation: a picture of 80 by 60 gives 40 by 30 from ex - 20, ey - 15.
            if (ghoulTownEnabled) {
                const engine::Size picture = enemy.getContentSize();
                return {ex - picture.width / 4.0f, ey - picture.height / 4.0f, picture.width / 2.0f,
                        picture.height / 2.0f};
            }
            // By the surface it runs on: a ceiling or a wall hangs the box below or beside it.
            if (rotation >= 135.0f) return {ex - 11.0f, ey - 5.0f, 22.0f, -22.0f};
            if (rotation >= 45.0f) return {ex + 5.0f, ey - 11.0f, 22.0f, 22.0f};
            if (rotation >= -45.0f) return standing;
            // With ex = 100 the negative width gives a band from 73 to 95, and contactBoxesMeet
            // needs the other box to cover all of it.
            if (rotation >= -135.0f) return {ex - 5.0f, ey - 11.0f, -22.0f, 22.0f};
            // Below -135 degrees a single point remains, which can still be touched.
            return {ex, ey, 0.0f, 0.0f};
        }
        case kRock:
            if (!ghoulTownEnabled) return byDefault;
            // The variant counts only in ghoul mode, and these boxes are the same for a falling
            // and a walking hero. With a tile of 32 the widths are 144, 28.8 and 54.4.
            if (record->variant == 3) return {ex - 2.25f * t, ey + 13.0f, 4.5f * t, 110.0f};
            if (record->variant == 2) return {ex - 0.45f * t, ey + 8.0f, 0.9f * t, 16.0f};
            return {ex - 0.85f * t, ey + 13.0f, 1.7f * t, 29.0f};
        case kDrippingPlant:
            if (ghoulTownEnabled && !falling) return {ex - 11.0f, ey + 15.0f, 22.0f, 22.0f};
            return byDefault;
        default:
            return byDefault;
    }
}

contactBox gameEngine::guardianContactBox(const engine::Sprite& guardian) const {
    const gameGUI* gui = gameGUI::sharedInstance();
    const int level = gui != nullptr ? gui->levelNumber : 0;
    const LevelObjectRecord* record = findObjectRecord(&guardian);
    // Without a record the counter is 0, which is outside the attack counts.
    const int counter = record != nullptr ? record->aux : 0;
    const double t = tileUnit;
    const double l = level;
    const double ex = guardian.getPositionX();
    const double ey = guardian.getPositionY();
    // The two values mirror the 3.5-tile box: 2.25 tiles left and 1.25 right, or the reverse. Any
    // scale other than exactly 1 counts as mirrored.
    const double c = guardian.getScaleX() == 1.0f ? 2.25 : 1.25;  // facing right reaches further back

    const auto make = [&](GuardianBox box) {
        switch (box) {
            case GuardianBox::WideP:
                // The level widens the box to the left only: at level 80 the left edge moves by 1
                // and the width grows by 1, so the right edge stays.
                return rect(ex - c * t - l / 80.0, ey + 5.0, 3.5 * t + l / 80.0, 2.0 * t + l / 80.0);
            case GuardianBox::WideN:
                // Here the shift exceeds the growth: at level 200 the left edge moves by 2.5 and
                // the width grows by 1, so the right edge comes in by 1.5.
                return rect(ex - c * t - l / 80.0, ey + 5.0, 3.5 * t + l / 200.0, 2.0 * t + l / 200.0);
            case GuardianBox::WideG:
                return rect(ex - c * t - l / 40.0, ey + 5.0, 3.5 * t + l / 100.0, 2.0 * t + l / 100.0);
            case GuardianBox::Narrow:
                return rect(ex - 0.9 * t, ey + 5.0, 1.8 * t, 3.5 * t);
            case GuardianBox::Tall:
                return rect(ex - t, ey + 5.0, 2.0 * t, 4.0 * t);
            case GuardianBox::Attack:
                return rect(ex - 3.5 * t, ey + 5.0, 7.0 * t, 3.5 * t);
            case GuardianBox::AttackLow:
                return rect(ex - 3.5 * t, ey, 7.0 * t, 3.5 * t);
        }
        return rect(ex - 0.9 * t, ey + 5.0, 1.8 * t, 3.5 * t);
    };

    if (playModeOf(edition) == 2)
        return make(level == kGuardianLevelTall ? GuardianBox::Tall : GuardianBox::WideP);
    // In the air neither the level table nor the attack counter is consulted.
    if (fallAirborne) {
        if (level == endLevel) return make(GuardianBox::Tall);
        return make(ghoulTownEnabled ? GuardianBox::WideG : GuardianBox::WideN);
    }
    const GuardianLevelRow* row = findGuardianLevel(level);
    if (row == nullptr) return make(GuardianBox::Narrow);
    GuardianBox box = ghoulTownEnabled ? row->ghoul : row->plain;
    // Clearing the low four bits accepts 80 to 95: 87 becomes 80, while 96 stays 96.
    const bool attacking = (counter & ~0xF) == kAttackFirst;
    // Only the two attack shapes fall back. At level 60 outside ghoul mode, counter 85 gives a box
    // 7 tiles wide and counter 96 one of 1.8 tiles.
    if ((box == GuardianBox::Attack || box == GuardianBox::AttackLow) && !attacking)
        box = GuardianBox::Narrow;
    return make(box);
}
