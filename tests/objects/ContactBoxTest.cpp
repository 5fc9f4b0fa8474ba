/*
 * Pins down the boxes with which the hero and enemies touch, and the rule by which two boxes meet.
 * Most tests are tables: a row sets the level, interface and sprite state that the box depends on,
 * asks heroContactBox() or enemyContactBox() for it, and compares the four numbers through
 * expectBox(). A box is a corner plus a signed width and height, so a negative size reaches left
 * or down from its corner. The closing tests feed such boxes to contactBoxesMeet(), first by hand
 * and then from a real hero and enemy.
 */
#include "objects/LevelObjectsTest.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"
#include "objects/contactBox.h"

#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <ostream>

// Kept outside the unnamed namespace, beside contactBox, so that argument-dependent lookup finds
// it when gtest's message templates stream a box.
std::ostream& operator<<(std::ostream& out, const contactBox& box) {
    return out << "(" << box.x << ", " << box.y << ", " << box.width << ", " << box.height << ")";
}

namespace {

using objects_testing::kT;

class ContactBoxes : public objects_testing::LevelObjects {
protected:
    // The tolerance absorbs float rounding in products such as 0.65 * kT. EXPECT rather than
    // ASSERT lets all four numbers report, and the trace adds both whole boxes to a failure.
    static void expectBox(const contactBox& actual, const contactBox& expected) {
        SCOPED_TRACE(testing::Message() << "box " << actual << ", expected " << expected);
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.width, expected.width, 1e-3f);
        EXPECT_NEAR(actual.height, expected.height, 1e-3f);
    }
};

TEST_F(ContactBoxes, TheHerosBoxByFallingModeWaterAndHearts) {
    // The hero stands at (100, 50) and his box is centred on x: 19 wide while falling (from 90.5),
    // 13 with one heart (from 93.5), otherwise 23 (from 88.5). Falling wins over hearts, and so
    // does water, as the swimming row has one heart and is still 23 wide. Water lifts the bottom
    // from y + 4 to y + 0.65 tile, which is 67.55 here, and shortens the box. Edition 1 keeps a
    // height of 37 and ignores water, even at 5.
    const struct {
        const char* what;
        bool falling;
        int edition;
        int water;
        int hearts;
        contactBox box;
    } rows[] = {
        {"falling, edition 1", true, 1, 0, 1, {90.5f, 54, 19, 37}},
        {"falling", true, 3, 0, 1, {90.5f, 54, 19, 2 * kT}},
        {"falling into water", true, 2, 1, 3, {90.5f, 50 + 0.65f * kT, 19, kT}},
        {"one heart, edition 1", false, 1, 0, 1, {93.5f, 54, 13, 37}},
        {"more hearts, edition 1", false, 1, 5, 3, {88.5f, 54, 23, 37}},
        {"swimming", false, 3, 1, 1, {88.5f, 50 + 0.65f * kT, 23, 1.5f * kT}},
        {"one heart", false, 3, 0, 1, {93.5f, 54, 13, 2 * kT}},
        {"the helmet", false, 2, 0, 4, {88.5f, 54, 23, 2 * kT}},
        {"another edition counts as 3", false, 7, 0, 3, {88.5f, 54, 23, 2 * kT}},
    };
    m_hero->setPosition(100, 50);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // All four inputs are written for every row, so no row depends on what the one before it
        // left behind.
        m_level->fallAirborne = row.falling;
        m_level->edition = row.edition;
        m_level->swimming = row.water;
        m_gui->heroPower = row.hearts;
        expectBox(m_level->heroContactBox(), row.box);
    }
}

TEST_F(ContactBoxes, WithoutHeroOrInterfaceTheHerosBoxStillStands) {
    // A missing hero counts as standing at (0, 0): with one heart the box starts at -13 / 2 = -6.5
    // and y 4.
    m_level->heroSprite = nullptr;
    m_gui->heroPower = 1;
    expectBox(m_level->heroContactBox(), {-6.5f, 4, 13, 2 * kT});
    // Dropped last, because heroPower is written through m_gui above. The heart count was 1, so
    // the width going from 13 to 23 shows that no interface is treated like more than one heart.
    gameGUI::setSharedHelperToNULL();
    expectBox(m_level->heroContactBox(), {-11.5f, 4, 23, 2 * kT});
}

TEST_F(ContactBoxes, EnemyBoxesByKind) {
    // Round numbers keep the offsets readable. For example, the bowl beetle's upright box is 37
    // high, or 57 in ghoul mode. Hanging in ghoul mode with a walking hero, it starts at 85 - 1.75
    // * 27 - 20 = 17.75 and ends at 74.75; with a falling hero both ends lie 20 higher.
    const float ex = 200.0f;
    const float ey = 80.0f;
    // Spans x 189 to 211 and y 85 to 107; the box of several kinds that have no special case.
    const contactBox standing{ex - 11, ey + 5, 22, 22};
    // Used by several kinds while the hero falls: 0.75 * 27 = 20.25 wide, a little narrower than
    // standing, and starting 11 higher at y 96.
    const contactBox fallingDefault{ex - 0.375f * kT, ey + 16, 0.75f * kT, 22};
    // Rows of kind 22 fix the rotation limits. From -45 to just under 45 it is on the floor, 45
    // and 90 give one wall, and 135 and 180 the ceiling, where the height is -22 and the box runs
    // from y 75 down to 53. From -45.1 to -135 it is on the other wall with a width of -22, and at
    // -136 the box shrinks to a point at the sprite's position. Other rows show that switchB and
    // variant count only in ghoul mode, and that edition 1 ignores rotation and ghoul mode.
    const struct {
        const char* what;
        int edition;
        bool ghoul;
        bool falling;
        float kind;
        float rotation;
        int variant;
        bool flagB;
        bool onPlatform;
        contactBox box;
    } rows[] = {
        {"edition 1: the bowl beetle is taller",
         1,
         false,
         false,
         6,
         0,
         0,
         false,
         false,
         {ex - 11, ey + 5, 22, 37}},
        {"edition 1, falling", 1, false, true, 6, 0, 0, false, false, {ex - 8, ey + 5, 16, 37}},
        {"edition 1: any other kind", 1, true, false, 22, 180, 0, false, false, standing},
        {"edition 1, falling: the beetle too",
         1,
         false,
         true,
         2,
         0,
         0,
         false,
         false,
         {ex - 8, ey + 5, 16, 22}},
        {"bowl beetle upright", 3, false, false, 6, 0, 0, false, false, {ex - 11, ey + 5, 22, 37}},
        {"ghoul bowl beetle upright", 3, true, true, 6, 0, 0, false, false, {ex - 11, ey + 5, 22, 57}},
        {"bowl beetle on a wall",
         3,
         false,
         false,
         6,
         90,
         0,
         false,
         false,
         {ex - 11 + 0.4f * kT, ey + 5 - 0.5f * kT, 37, 22}},
        {"ghoul bowl beetle hanging, walking hero",
         3,
         true,
         false,
         6,
         180,
         0,
         false,
         false,
         {ex - 11, ey + 5 - 1.75f * kT - 20, 22, 57}},
        {"ghoul bowl beetle hanging, falling hero",
         3,
         true,
         true,
         6,
         180,
         0,
         false,
         false,
         {ex - 11, ey + 5 - 1.75f * kT, 22, 57}},
        {"bowl beetle at another angle",
         3,
         true,
         false,
         6,
         45,
         0,
         false,
         false,
         {ex - 11 - kT - 20, ey + 5 - 0.5f * kT, 57, 22}},
        {"beetle, falling hero", 3, false, true, 2, 0, 0, false, false, {ex - 0.5f * kT, ey + 5, kT, kT}},
        {"beetle, walking hero", 3, false, false, 2, 0, 0, false, false, standing},
        {"ghoul rocket", 3, true, false, 8, 0, 0, true, false, {ex - 81, ey - 25, 132, 54}},
        {"ghoul wasp over a platform", 3, true, false, 8, 0, 0, false, true, {ex - 11, ey - 5, 22, 14}},
        {"ghoul wasp over a platform, falling",
         3,
         true,
         true,
         8,
         0,
         0,
         false,
         true,
         {ex - 0.375f * kT, ey - 5, 0.75f * kT, 16}},
        {"ghoul wasp", 3, true, false, 8, 0, 0, false, false, {ex - 11, ey - 5, 22, 20}},
        {"ghoul wasp, falling",
         3,
         true,
         true,
         8,
         0,
         0,
         false,
         false,
         {ex - 0.375f * kT, ey - 5, 0.75f * kT, 22}},
        {"a rocket outside ghoul mode is a wasp",
         3,
         false,
         false,
         8,
         0,
         0,
         true,
         false,
         {ex - 11, ey + 10, 22, 22}},
        {"wasp, falling", 2, false, true, 8, 0, 0, false, false, fallingDefault},
        {"bird", 3, false, false, 10, 0, 0, false, false, {ex - 11, ey + 10, 22, 22}},
        {"bumble bee", 3, false, false, 11, 0, 0, false, false, {ex - 11, ey + 10, 22, 22}},
        {"fish, falling", 3, false, true, 12, 0, 0, false, false, fallingDefault},
        {"jellyfish", 3, false, false, 13, 0, 0, false, false, standing},
        {"spike beetle on a ceiling", 3, false, false, 22, 135, 0, false, false, {ex - 11, ey - 5, 22, -22}},
        {"on a ceiling, falling hero", 3, false, true, 22, 180, 0, false, false, {ex - 11, ey - 5, 22, -22}},
        {"on a wall", 3, false, false, 22, 90, 0, false, false, {ex + 5, ey - 11, 22, 22}},
        {"just off the floor", 3, false, false, 22, 45, 0, false, false, {ex + 5, ey - 11, 22, 22}},
        {"on the floor", 3, false, true, 22, 44.9f, 0, false, false, standing},
        {"on the floor, turned back", 3, false, false, 22, -45, 0, false, false, standing},
        {"on the other wall", 3, false, false, 22, -45.1f, 0, false, false, {ex - 5, ey - 11, -22, 22}},
        {"still on it", 3, false, false, 22, -135, 0, false, false, {ex - 5, ey - 11, -22, 22}},
        {"beyond: a point", 3, false, false, 22, -136, 0, false, false, {ex, ey, 0, 0}},
        {"big ghoul rock",
         3,
         true,
         false,
         29,
         0,
         3,
         false,
         false,
         {ex - 2.25f * kT, ey + 13, 4.5f * kT, 110}},
        {"small ghoul rock", 3, true, true, 29, 0, 2, false, false, {ex - 0.45f * kT, ey + 8, 0.9f * kT, 16}},
        {"ghoul rock", 3, true, false, 29, 0, 1, false, false, {ex - 0.85f * kT, ey + 13, 1.7f * kT, 29}},
        {"rock outside ghoul mode", 3, false, true, 29, 0, 3, false, false, fallingDefault},
        {"ghoul dripping plant", 3, true, false, 23, 0, 0, false, false, {ex - 11, ey + 15, 22, 22}},
        {"ghoul dripping plant, falling", 3, true, true, 23, 0, 0, false, false, fallingDefault},
        {"goblin", 3, false, false, 5, 0, 0, false, false, standing},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_level->edition = row.edition;
        m_level->ghoulTownEnabled = row.ghoul;
        m_level->fallAirborne = row.falling;
        m_level->onPlatform = row.onPlatform;
        // A new sprite per row starts with a record of its own, so a variant or flag set for one
        // row does not carry over to the next.
        engine::Sprite* enemy = addEnemy(row.kind, ex, ey);
        enemy->setRotation(row.rotation);
        objectRecord(enemy).variant = row.variant;
        objectRecord(enemy).switchB = row.flagB;
        expectBox(m_level->enemyContactBox(*enemy), row.box);
        // Earlier enemies are hidden rather than removed, so they stay in the scene for the rest
        // of the test.
        enemy->setVisible(false);
    }
}

TEST_F(ContactBoxes, PictureSizedBoxes) {
    engine::Sprite* plunger = addEnemy(26, 200, 80);
    // Kind 26 takes its whole content size, centred on the position: 200 - 10 / 2 = 195 and 80 -
    // 20 / 2 = 70.
    plunger->setContentSize({10, 20});
    expectBox(m_level->enemyContactBox(*plunger), {195, 70, 10, 20});
    // Switched on only now: in ghoul mode kind 22 is measured by its picture instead of the fixed
    // 22 x 22 box in the table above.
    m_level->ghoulTownEnabled = true;
    engine::Sprite* saw = addEnemy(22, 200, 80);
    saw->setContentSize({40, 20});
    // Half the content size is used, 20 x 10 centred on (200, 80). Turning it to 180 shows that
    // rotation no longer matters here; otherwise the downward ceiling box would come back.
    saw->setRotation(180);
    expectBox(m_level->enemyContactBox(*saw), {190, 75, 20, 10});
}

TEST_F(ContactBoxes, TheGuardiansBoxByEditionLevelAndAttack) {
    const float ex = 300.0f;
    const float ey = 100.0f;
    // c is how many tiles the box reaches to the left of the guardian: 2.25 facing right and 1.25
    // facing left, which mirrors the 3.5 tile width about its x. Here l / 80 is both the shift and
    // the growth, so the right edge stays put: at level 16, 239.05 + 94.7 = 333.75, the same as
    // with l at 0.
    const auto wideP = [&](float c, float l) {
        return contactBox{ex - c * kT - l / 80, ey + 5, 3.5f * kT + l / 80, 2 * kT + l / 80};
    };
    // Shifts by l / 80 but grows by only l / 200, so the right edge creeps left as the level
    // rises. At level 20, facing left, x is 300 - 33.75 - 0.25 = 266 and the width 94.6.
    const auto wideN = [&](float c, float l) {
        return contactBox{ex - c * kT - l / 80, ey + 5, 3.5f * kT + l / 200, 2 * kT + l / 200};
    };
    // The ghoul form doubles both terms of wideN: level 30 shifts by 0.75 and grows by 0.3.
    const auto wideG = [&](float c, float l) {
        return contactBox{ex - c * kT - l / 40, ey + 5, 3.5f * kT + l / 100, 2 * kT + l / 100};
    };
    // Centred on the guardian, 48.6 wide and 94.5 high; also the result for a level with no case
    // of its own, such as 77.
    const contactBox narrow{ex - 0.9f * kT, ey + 5, 1.8f * kT, 3.5f * kT};
    const contactBox tall{ex - kT, ey + 5, 2 * kT, 4 * kT};
    // As high as narrow but reaching 3.5 tiles to both sides, 189 in all.
    const contactBox attack{ex - 3.5f * kT, ey + 5, 7 * kT, 3.5f * kT};
    // Differs from attack only in starting at the guardian's own y instead of 5 above it.
    const contactBox attackLow{ex - 3.5f * kT, ey, 7 * kT, 3.5f * kT};
    // Makes the row with level 40 the last level, where a falling hero meets the tall box rather
    // than a wide one.
    m_level->endLevel = 40;
    // The attack box holds while the counter is between 80 and 95, both included; 79 and 96 give
    // narrow. Ghoul mode changes the case for a level rather than just resizing it: level 10 goes
    // from narrow to wide and level 20 from wide to narrow, while levels 60 and 160 lose their
    // attack box even with the counter at 85. In edition 2 only the level and the facing decide,
    // so its falling row still gets the usual wide box.
    const struct {
        const char* what;
        int edition;
        bool ghoul;
        bool falling;
        int level;
        float facing;
        int counter;
        contactBox box;
    } rows[] = {
        {"edition 2, the wizard's level", 2, false, false, 64, 1, 0, tall},
        {"edition 2, facing right", 2, false, true, 16, 1, 0, wideP(2.25f, 16)},
        {"edition 2, facing left", 2, false, false, 16, -1, 0, wideP(1.25f, 16)},
        {"falling onto the last level's guardian", 3, true, true, 40, 1, 0, tall},
        {"falling, ghoul", 3, true, true, 30, 1, 0, wideG(2.25f, 30)},
        {"falling", 3, false, true, 20, -1, 0, wideN(1.25f, 20)},
        {"level 10", 3, false, false, 10, 1, 0, narrow},
        {"level 10, ghoul", 3, true, false, 10, 1, 0, wideG(2.25f, 10)},
        {"level 20", 3, false, false, 20, 1, 0, wideN(2.25f, 20)},
        {"level 20, ghoul", 3, true, false, 20, 1, 0, narrow},
        {"level 30, ghoul, attacking", 3, true, false, 30, 1, 88, attackLow},
        {"level 80, ghoul, resting", 3, true, false, 80, 1, 70, narrow},
        {"level 60, attack begins", 3, false, false, 60, 1, 80, attack},
        {"level 60, attack ends", 3, false, false, 60, 1, 95, attack},
        {"level 60, after the attack", 3, false, false, 60, 1, 96, narrow},
        {"level 60, before it", 3, false, false, 60, 1, 79, narrow},
        {"level 60, ghoul", 3, true, false, 60, 1, 85, wideG(2.25f, 60)},
        {"level 100", 3, false, false, 100, -1, 0, wideN(1.25f, 100)},
        {"level 100, ghoul", 3, true, false, 100, 1, 0, wideG(2.25f, 100)},
        {"level 120", 3, false, false, 120, 1, 0, wideN(2.25f, 120)},
        {"level 200, ghoul", 3, true, false, 200, 1, 0, narrow},
        {"level 160, attacking", 3, false, false, 160, 1, 85, attack},
        {"level 160, ghoul", 3, true, false, 160, 1, 85, narrow},
        {"any other level", 3, false, false, 77, 1, 85, narrow},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_level->edition = row.edition;
        m_level->ghoulTownEnabled = row.ghoul;
        m_level->fallAirborne = row.falling;
        m_gui->levelNumber = row.level;
        engine::Sprite* guardian = addEnemy(14, ex, ey);
        // The sign of the horizontal scale is the facing, which picks the 2.25 or 1.25 tile reach.
        guardian->setScaleX(row.facing);
        // For a guardian, aux is the counter that is compared with the attack range.
        objectRecord(guardian).aux = row.counter;
        expectBox(m_level->enemyContactBox(*guardian), row.box);
        guardian->setVisible(false);
    }
}

TEST_F(ContactBoxes, WithoutTheInterfaceTheGuardianLosesItsLevelTerms) {
    // With no interface there is no level number to read, so every l term drops out and no level
    // case applies.
    gameGUI::setSharedHelperToNULL();
    engine::Sprite* guardian = addEnemy(14, 300, 100);
    guardian->setScaleX(1.0f);
    m_level->edition = 2;
    // This is wideP(2.25, 0): x 239.25, width 94.5 and height 54.
    expectBox(m_level->enemyContactBox(*guardian), {300 - 2.25f * kT, 105, 3.5f * kT, 2 * kT});
    m_level->edition = 3;
    // Edition 3 picks the shape by level, so without one it ends at narrow.
    expectBox(m_level->enemyContactBox(*guardian), {300 - 0.9f * kT, 105, 1.8f * kT, 3.5f * kT});
}

TEST_F(ContactBoxes, BoxesMeetByTheInclusiveRule) {
    // The results follow from comparing signed sums: a.x <= b.x + b.width and b.x <= a.x +
    // a.width, and likewise for y. Equal edges therefore meet, and 10.01 against 10 does not. With
    // a height of -22 from y 0 the other box must start at or below -22 and reach 0, so it has to
    // cover the whole band: -30 to 10 does, while -10 to -5 and -5 to 5 do not. A point meets
    // whatever contains it, edges included.
    const struct {
        const char* what;
        contactBox a, b;
        bool meet;
    } rows[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 10, 10}, true},
        {"edges touching", {0, 0, 10, 10}, {10, 10, 5, 5}, true},
        {"just apart", {0, 0, 10, 10}, {10.01f, 0, 5, 5}, false},
        {"above", {0, 0, 10, 10}, {0, 10.5f, 5, 5}, false},
        {"a band below its corner, covered", {0, -30, 10, 40}, {0, 0, 10, -22}, true},
        {"inside the band but not across it", {0, -10, 10, 5}, {0, 0, 10, -22}, false},
        {"reaching only its top", {0, -5, 10, 10}, {0, 0, 10, -22}, false},
        {"a band left of its corner, covered", {-15, 0, 30, 5}, {10, 0, -22, 5}, true},
        {"inside it", {-5, 0, 4, 5}, {10, 0, -22, 5}, false},
        {"a point inside", {0, 0, 10, 10}, {5, 5, 0, 0}, true},
        {"a point on the edge", {5, 0, 1, 5}, {5, 5, 0, 0}, true},
        {"a point outside", {6, 6, 4, 4}, {5, 5, 0, 0}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(contactBoxesMeet(row.a, row.b), row.meet);
        // The rule must be symmetric, so callers may pass the two boxes in either order, negative
        // sizes included.
        EXPECT_EQ(contactBoxesMeet(row.b, row.a), row.meet) << "either way round";
    }
}

TEST_F(ContactBoxes, ASpikeBeetleOnTheCeilingTouchesOnlyAHeroAcrossItsWholeBand) {
    engine::Sprite* beetle = addEnemy(22, 200, 150);
    // At 180 the box has a height of -22 from 150 - 5 = 145, which gives the 123 to 145 band used
    // below.
    beetle->setRotation(180);
    m_level->fallAirborne = false;
    // The standing hero's box runs from his y + 4 to y + 4 + 2 tiles: it covers 123..145 from
    // y 87 up to y 119.
    const struct {
        float heroY;
        bool meet;
    } rows[] = {{87, true}, {119, true}, {86, false}, {120, false}, {100, true}};
    // One step outside either limit fails: at 86 the hero's top is 86 + 4 + 54 = 144, short of
    // 145, and at 120 his bottom is 124, above 123. A box 54 high over a band of 22 leaves 32
    // units of play, from 87 to 119.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.heroY);
        // He shares the beetle's x, so the boxes always overlap sideways and height alone decides.
        m_hero->setPosition(200, row.heroY);
        EXPECT_EQ(contactBoxesMeet(m_level->heroContactBox(), m_level->enemyContactBox(*beetle)), row.meet);
    }
}

}  // namespace
