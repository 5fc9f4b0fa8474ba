/*
 * Drives an already pressed plunger frame by frame and checks what the push sets off: the slide,
 * the mini game with its break in the music, hidden blocks and letters coming out, and the
 * unlocking of a colour. A test first sets the level's flags and adds items, then calls pressed()
 * and then pass(), because the first frame already acts on what it finds. Results are read back
 * from object records, the level, the settings, the recorded audio calls and the children of the
 * tile map. The level is shared by the rounds of a loop, so each loop clears the lists it fills.
 */
#include "objects/LevelObjectsTest.h"

#include "level/gameEngine.h"

#include <engine/Audio.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using objects_testing::kT;

constexpr float kPlunger = 26.0f;
constexpr int kMusic = 42;
// In level coordinates, unlike the positions given to item(): with the map at (-40, 10) this point
// is (340, 90) on the map.
constexpr engine::Vec2 kPlungerAt{300.0f, 100.0f};

class Plunger : public objects_testing::LevelObjects {
protected:
    void SetUp() override {
        LevelObjects::SetUp();
        for (const char* name :
             {"SmokePoof0001.png", "SmokePoof0001a.png", "Item_block_Color_A_01.png",
              "Item_block_Color_B_01.png", "Item_block_Color_C_01.png", "Item_block_Color_D_01.png"})
            addFrame(name);
        // The audio helper matches the music by this id, so the setting and calls() must use the
        // same constant.
        settings().setInt("BackgroundVariable", kMusic);
        // Outlines of colours A and B, near and far.
        useMap({"b........a", "..........", "a........b"}, {{'a', 121}, {'b', 122}});
        // Off the origin on purpose of the letter test: code that mixed up level and map
        // coordinates would be 40 points out across and 10 up.
        m_level->tileMap->setPosition(-40.0f, 10.0f);
    }

    /// A pressed plunger (its touch has set it going).
    engine::Sprite* pressed(float rotation = -90.0f, int colour = 0) {
        engine::Sprite* p = addEnemy(kPlunger, kPlungerAt.x, kPlungerAt.y, 0.0f, 1.0f);
        p->setRotation(rotation);
        objectRecord(p).group = colour;
        objectRecord(p).switchB = true;
        return p;
    }

    /// An item of the map at `at` (map coordinates).
    engine::Sprite* item(float kind, engine::Vec2 at, float param = 0.0f, int state = 0, int variant = 0) {
        engine::Sprite* s = engine::Sprite::create();
        s->setPosition(at);
        LevelObjectRecord& r = objectRecord(s);
        r.kind = kind;
        r.param = param;
        r.state = state;
        r.variant = variant;
        // The item goes into the level's list and also under the tile map, which is why its
        // position counts from the map and moves with it.
        m_level->items.append(s);
        m_level->tileMap->addChild(s, 1);
        return s;
    }

    /// Calls of `op` on the music, or with `file`, since the test began.
    [[nodiscard]] static int calls(engine::AudioOp op, const std::string& file = {}) {
        // Without a file the match is by the music's id, so pausing some other sound does not
        // count; with a file the id is ignored.
        const auto& all = engine::AudioEngine::shared().calls();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [op, &file](const auto& c) {
            return c.op == op && (file.empty() ? c.id == kMusic : c.file == file);
        }));
    }

    // Looks at direct children alone. The cast passes over children that are not sprites, so other
    // nodes may hang on the map without upsetting the count.
    [[nodiscard]] int mapChildrenShowing(const std::string& frame) const {
        const auto& children = m_level->tileMap->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [&frame](engine::Node* n) {
            const auto* sprite = dynamic_cast<engine::Sprite*>(n);
            return sprite != nullptr && shows(sprite, frame);
        }));
    }

    // Column first, then row, with row 0 the first string given to useMap: gid(9, 0) is the last
    // letter of the top row, an outline of colour A (121).
    [[nodiscard]] int gid(int x, int y) const {
        return static_cast<int>(
            m_level->itemsLayer->getTileGIDAt({static_cast<float>(x), static_cast<float>(y)}));
    }
};

TEST_F(Plunger, APushSlidesItInOverTenFramesAndStartsTheMiniGameOnce) {
    engine::Sprite* p = pressed();
    pass(1);
    EXPECT_EQ(m_level->itemFadeFrames, 720) << "the clock starts with the push";
    pass(19);
    EXPECT_EQ(calls(engine::AudioOp::Play, "StartMiniGame.mp3"), 1);
    // Twenty frames have passed, yet the counter rests at 11 and the shift at ten steps of kT /
    // 16. Further frames must not push it any deeper.
    EXPECT_FLOAT_EQ(objectRecord(p).param, 11.0f) << "pushed in for good";
    EXPECT_NEAR(p->getPositionX(), kPlungerAt.x + 10.0f * kT / 16.0f, 1e-4);
    EXPECT_EQ(calls(engine::AudioOp::Pause), 1) << "one break in the music";
    EXPECT_EQ(calls(engine::AudioOp::Resume), 0);
    // The return of the music hangs on elapsed time: twenty frames of pass() brought no resume,
    // the three seconds do.
    stepSeconds(3.0f);
    EXPECT_EQ(calls(engine::AudioOp::Resume), 1) << "the music comes back 3 s after the start";
}

TEST_F(Plunger, InGhoulModeTheMiniGameIsShorterAndTheMusicGoesOn) {
    m_level->ghoulTownEnabled = true;
    pressed();
    pass(12);
    EXPECT_EQ(m_level->itemFadeFrames, 540);
    EXPECT_EQ(calls(engine::AudioOp::Pause), 0);
}

TEST_F(Plunger, ItIsPushedTheWayItsRotationSays) {
    const struct {
        const char* what;
        float rotation;
        bool ghoul;
        int colour;
        // Unit direction of the slide, multiplied below by its ten steps. Upright plungers stay
        // put unless a colour and ghoul mode come together, as in the last row, which goes down.
        engine::Vec2 way;
    } rows[] = {
        {"turned -90", -90, false, 0, {1, 0}},
        {"turned 90", 90, false, 0, {-1, 0}},
        {"upright", 0, false, 0, {0, 0}},
        {"upright, plain, in ghoul mode", 0, true, 0, {0, 0}},
        {"upright, coloured, in ghoul mode", 0, true, 3, {0, -1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Takes the last row's plunger out of the list, so that it is not stepped again and its
        // sound cannot blur this row's count.
        m_level->enemies.clear();
        m_level->ghoulTownEnabled = row.ghoul;
        engine::Sprite* p = pressed(row.rotation, row.colour);
        (void)played();
        pass(12);
        EXPECT_NEAR(p->getPositionX(), kPlungerAt.x + row.way.x * 10.0f * kT / 16.0f, 1e-4);
        EXPECT_NEAR(p->getPositionY(), kPlungerAt.y + row.way.y * 10.0f * kT / 16.0f, 1e-4);
        // The sounds were drained just before the twelve frames, so this list holds what the push
        // itself played, including for plungers that do not move.
        const std::vector<std::string> sounds = played();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "StartMiniGame.mp3"), 1) << "it starts still";
    }
}

TEST_F(Plunger, TheFirstFrameShowsTheHiddenBlocksInAPuffOfSmoke) {
    for (const int edition : {3, 1}) {
        SCOPED_TRACE(edition);
        m_level->enemies.clear();
        m_level->items.clear();
        m_level->edition = edition;
        // Both blocks are in state 4; they differ in param. The one with 6 gets variant 1 and a
        // puff, the one with 0 keeps its variant 3 and gets none.
        engine::Sprite* hidden = item(1, {54, 40}, 6.0f, 4);
        engine::Sprite* other = item(1, {81, 40}, 0.0f, 4, 3);
        const char* puff = edition == 1 ? "SmokePoof0001a.png" : "SmokePoof0001.png";
        // A baseline is needed because clearing the item list does not promise a map without
        // sprites from the round before.
        const int before = mapChildrenShowing(puff);
        pressed();
        pass(1);
        EXPECT_EQ(objectRecord(hidden).variant, 1);
        EXPECT_EQ(objectRecord(other).variant, 3);
        EXPECT_EQ(mapChildrenShowing(puff), before + 1);
    }
}

TEST_F(Plunger, TheLettersJumpOutOfThePushedInPlungerToTheirPlaces) {
    // The letters stay home in just one combination, a coloured plunger in ghoul mode. Outside
    // ghoul mode the colour makes no difference to them, and in ghoul mode a plain plunger tints
    // them.
    const struct {
        const char* what;
        bool ghoul;
        int colour;
        bool speedLevel;
        bool released;
        bool tinted;
    } rows[] = {
        {"plain", false, 0, false, true, false},
        {"in a speed level, twice as fast", false, 0, true, true, false},
        {"plain, in ghoul mode, tinted", true, 0, false, true, true},
        {"coloured, in ghoul mode", true, 2, false, false, false},
        {"coloured, outside ghoul mode", false, 2, false, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_level->enemies.clear();
        m_level->items.clear();
        m_level->ghoulTownEnabled = row.ghoul;
        m_level->speedLevel = row.speedLevel;
        const engine::Vec2 home{100.0f, 60.0f};
        engine::Sprite* letter = item(2, home, 0.0f, 3);
        engine::Sprite* p = pressed(0.0f, row.colour);
        // Nine frames and then one more pin the release to the tenth frame of the push.
        pass(9);
        EXPECT_EQ(letter->getPosition(), home) << "the letters wait until the push is done";
        pass(1);
        if (!row.released) {
            // A long wait, so that a late release would be noticed as well as one on the usual
            // frame.
            pass(200);
            EXPECT_EQ(letter->getPosition(), home);
            continue;
        }
        // The letter is a child of the map and the plunger is not, so the plunger's place is
        // converted before the two are compared. An upright plunger at (300, 100) gives (340, 90).
        const engine::Vec2 from = p->getPosition() - m_level->tileMap->getPosition();
        // It set out from the plunger a frame ago.
        EXPECT_NEAR(letter->getPositionX(), from.x, 10.0f);
        EXPECT_NEAR(letter->getPositionY(), from.y, 10.0f);
        EXPECT_LT(letter->getScaleX(), 0.0f) << "right of its place: mirrored";
        EXPECT_EQ(letter->getColor() == (engine::Color3B{150, 0, 150}), row.tinted);
        EXPECT_EQ(objectRecord(letter).switchB, row.tinted);
        // Flight time is measured to a point 50 above the letter's home. From (340, 90) to (100,
        // 110) that is about 240.8 points, over 200, so 250 points a second apply: about 0.96 s,
        // or 0.48 s in a speed level.
        const float d = std::hypot(home.x - from.x, home.y + 50.0f - from.y);
        float seconds = d / (d > 200.0f ? 250.0f : 170.0f);
        if (row.speedLevel) seconds /= 2.0f;
        // Stops a tenth of a second short, then goes 0.05 s past the end, so the landing is caught
        // between the two checks. Rotation tells them apart too: 0 in flight, 1 once landed.
        stepSeconds(seconds - 0.1f);
        EXPECT_FALSE(letter->getPosition() == home) << "still flying";
        EXPECT_FLOAT_EQ(letter->getRotation(), 0.0f);
        stepSeconds(0.15f);
        EXPECT_EQ(letter->getPosition(), home);
        EXPECT_FLOAT_EQ(letter->getRotation(), 1.0f);
    }
}

TEST_F(Plunger, AColouredPlungerUnlocksItsColourOncePerPushWithOrWithoutHiddenBlocks) {
    for (const int hiddenBlocks : {0, 3}) {
        SCOPED_TRACE(hiddenBlocks);
        m_level->enemies.clear();
        m_level->items.clear();
        // Rebuilt in each round because the push turns the B outlines into 24. It comes before
        // item(), which adds to the current tile map, and the count of 25 below takes no baseline,
        // so it needs a map free of earlier pieces.
        useMap({"b........a", "..........", "a........b"}, {{'a', 121}, {'b', 122}});
        // The unlocked colour is kept in the settings and in the level. Both are reset, or the
        // second round would pass on what the first one left.
        settings().setBool("specialTileB", false);
        m_level->specialTiles = {};
        m_level->ghoulTownEnabled = true;
        // Variant 2 is colour B and goes with specialTiles[1]; variant 1 is colour A and goes with
        // specialTiles[0].
        engine::Sprite* blockB = item(1, {27, 27}, 0.0f, 4, 2);
        engine::Sprite* blockA = item(1, {54, 27}, 0.0f, 4, 1);
        blockB->setScale(0.001f);
        blockA->setScale(0.001f);
        for (int i = 0; i < hiddenBlocks; ++i) item(1, {81.0f + 27.0f * static_cast<float>(i), 27}, 6.0f, 4);
        pressed(0.0f, 2);
        // Twelve frames cover the whole push, so an unlocking repeated on each frame would leave
        // more than 25 pieces on the map.
        pass(12);
        EXPECT_TRUE(settings().getBool("specialTileB"));
        EXPECT_TRUE(m_level->specialTiles[1]);
        EXPECT_FALSE(m_level->specialTiles[0]);
        EXPECT_FLOAT_EQ(blockB->getScaleX(), 1.0f) << "the blocks of colour B appear";
        EXPECT_FLOAT_EQ(blockA->getScaleX(), 0.001f);
        EXPECT_EQ(gid(0, 0), 24) << "outlines of B turn solid, far ones too";
        EXPECT_EQ(gid(9, 2), 24);
        EXPECT_EQ(gid(9, 0), 121);
        EXPECT_EQ(gid(0, 2), 121);
        EXPECT_EQ(mapChildrenShowing("Item_block_Color_B_01.png"), 25) << "one celebration";
        EXPECT_EQ(m_level->tutorialPause, 0) << "only colour A shows its tutorial";
    }
}

TEST_F(Plunger, UnlockingColourAShowsItsTutorialAndStopsTheHero) {
    m_level->ghoulTownEnabled = true;
    // A run to the right must be under way for the change of sign to show.
    m_level->runSpeedRight = 10.0f;
    pressed(0.0f, 1);
    // One frame is enough: the colour is unlocked as the push begins, not when the slide is done.
    pass(1);
    EXPECT_TRUE(settings().getBool("specialTileA"));
    EXPECT_EQ(m_level->tutorialPause, 1);
    EXPECT_FLOAT_EQ(m_level->runSpeedRight, -20.0f) << "his run turns into a slide";
    EXPECT_EQ(gid(9, 0), 24);
    EXPECT_EQ(gid(0, 0), 122);
}

}  // namespace
