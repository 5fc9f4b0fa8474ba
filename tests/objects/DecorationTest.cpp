/*
 * Checks which pictures gameDecoration builds from a type, a level type, the ghoul flag, the play
 * mode and the ground tile, and how its idle effects run over time. Each test goes through make(),
 * which writes the settings, creates the decoration and hangs it in the level; most then find a
 * child sprite by frame name with picture(). Start values are read before time passes, effects
 * after stepSeconds() has moved the clock. The random source stays pinned during a test, so
 * effects can be expected at fixed moments.
 */
#include "objects/LevelObjectsTest.h"

#include "level/gameEngine.h"
#include "objects/gameDecoration.h"

#include <engine/Random.h>
#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using objects_testing::kT;

class Decoration : public objects_testing::LevelObjects {
protected:
    void SetUp() override {
        LevelObjects::SetUp();
        // The size arguments differ for each frame, for example 20 and 40 for Deko_10.png against
        // 21 and 42 for Deko_11.png, so a size taken from the wrong picture fails the checks.
        for (int i = 1; i <= 19; ++i) addFrame("Deko_" + std::to_string(i) + ".png", 10 + i, 20 + 2 * i);
        engine::pinRandom({0});  // effects start at once where the start is random
    }

    void TearDown() override {
        // The pin is set through a free function and does not end with the fixture object, so it
        // is undone here.
        engine::unpinRandom();
        LevelObjects::TearDown();
    }

    // The settings are written before the decoration is created, because the factory gets only the
    // type, level type and ground gid as arguments. Both are written on each call, so a ghoul or
    // play mode 2 decoration does not colour the next call that uses the defaults. A null result
    // is handed on without being added to the level, and the caller has to check for it.
    gameDecoration* make(int type, int levelType, bool ghoul = false, int playMode = 3, int groundGid = 0) {
        settings().setInt("QX_Version", playMode);
        settings().setBool("ghoulTownEnabled", ghoul);
        gameDecoration* d = gameDecoration::createGameDecoration(type, levelType, groundGid);
        if (d != nullptr) m_level->addChild(d, 1);
        return d;
    }

    // Returns the first child sprite that shows the named frame, or nullptr if there is none.
    // Children that are not sprites fail the cast and are skipped. The decoration itself must not
    // be null.
    static engine::Sprite* picture(const gameDecoration* d, const std::string& name) {
        for (engine::Node* child : d->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite != nullptr && shows(sprite, name)) return sprite;
        }
        return nullptr;
    }
};

// Type and level type decide together: 186 stays still at level type 1 and breathes at 8, while
// 181 breathes at 1. Ghoul mode changes the answer again: 181 at level type 3 is still without it
// and breathes with it.
TEST_F(Decoration, PlantsOfTheCommonRuleBreatheOnlyWhereTheirLevelTypeSays) {
    const struct {
        int type;
        int levelType;
        bool ghoul;
        const char* frame;
        bool breathes;
    } rows[] = {
        {181, 1, false, "Deko_10.png", true},  {182, 2, false, "Deko_11.png", true},
        {181, 3, false, "Deko_10.png", false}, {182, 9, false, "Deko_11.png", false},
        {186, 1, false, "Deko_12.png", false}, {186, 8, false, "Deko_12.png", true},
        {182, 8, true, "Deko_11.png", true},   {181, 8, true, "Deko_10.png", false},
        {181, 3, true, "Deko_10.png", true},   {186, 7, true, "Deko_12.png", false},
        {181, 4, false, "Deko_10.png", false},  // armed, but at level type 4 the effect does nothing
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.type << " at level type " << row.levelType
                                        << (row.ghoul ? " in ghoul mode" : ""));
        gameDecoration* d = make(row.type, row.levelType, row.ghoul);
        ASSERT_NE(d, nullptr);
        engine::Sprite* p = picture(d, row.frame);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
        // Despite their names, both fields are expected to hold the full width and height of the
        // picture.
        EXPECT_FLOAT_EQ(d->halfWidth, p->getContentSize().width);
        EXPECT_FLOAT_EQ(d->halfHeight, p->getContentSize().height);
        stepSeconds(3.4f);
        EXPECT_FLOAT_EQ(p->getScaleY(), 1.0f) << "not before 3.5 s";
        // 3.4 s and 1.1 s make 4.5 s, one second past the start of the effect. By then a still
        // plant must have no running action left, not even a wait.
        stepSeconds(1.1f);
        EXPECT_EQ(p->getScaleY() > 1.0f, row.breathes);
        EXPECT_EQ(p->getNumberOfRunningActions(), row.breathes ? 1u : 0u);
        // The decoration leaves the level, so the steps of the next row act on that row's plant
        // alone.
        d->removeFromParent();
    }
}

TEST_F(Decoration, InPlayModeTwoThePlantsAreSmallerAndBreatheNarrow) {
    gameDecoration* d = make(181, 1, false, 2);
    engine::Sprite* p = picture(d, "Deko_10.png");
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->getScaleX(), 0.75f);
    stepSeconds(5.45f);
    // The two axes go to different scales: the width from 0.75 to about 0.8, the height to about
    // 0.9.
    EXPECT_NEAR(p->getScaleX(), 0.8f, 0.01f);
    EXPECT_NEAR(p->getScaleY(), 0.9f, 0.01f);
}

TEST_F(Decoration, GrassSwaysWithOneEndlessLoop) {
    gameDecoration* d = make(184, 1);
    engine::Sprite* grass = picture(d, "Deko_1.png");
    ASSERT_NE(grass, nullptr);
    EXPECT_FLOAT_EQ(grass->getSkewX(), -4.0f);
    stepSeconds(3.0f);  // past the moment a second loop would have started
    EXPECT_EQ(grass->getNumberOfRunningActions(), 1u);
    EXPECT_GT(grass->getScaleY(), 1.0f);
    // With the 3 s above this makes the full 5 s of the rise.
    stepSeconds(2.0f);
    EXPECT_NEAR(grass->getScaleY(), 1.2f, 1e-3) << "up to 1.2 over 5 s, and no second loop pulling at it";

    // Level type 1 lets grass of type 184 sway outside ghoul mode, but keeps type 185 still inside
    // it.
    const struct {
        int levelType;
        bool ghoul;
        bool sways;
    } rows[] = {{4, false, false}, {6, false, false}, {9, false, false}, {7, true, true}, {1, true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "level type " << row.levelType << (row.ghoul ? " in ghoul mode" : ""));
        engine::Sprite* g = picture(make(185, row.levelType, row.ghoul), "Deko_2.png");
        ASSERT_NE(g, nullptr);
        EXPECT_FLOAT_EQ(g->getSkewX(), row.sways ? -4.0f : 0.0f);
        EXPECT_EQ(g->getNumberOfRunningActions(), row.sways ? 1u : 0u);
    }
}

TEST_F(Decoration, InPlayModeTwoGrassStandsLeftAndSkewsFromSideToSide) {
    engine::Sprite* grass = picture(make(184, 1, false, 2), "Deko_1.png");
    ASSERT_NE(grass, nullptr);
    EXPECT_FLOAT_EQ(grass->getPositionX(), -0.2f * kT);
    stepSeconds(5.05f);
    EXPECT_NEAR(grass->getSkewX(), 8.0f, 0.02f) << "to twice the skew it was given, the other way";
    EXPECT_NEAR(grass->getSkewY(), 1.0f, 0.02f);
}

TEST_F(Decoration, FlowersSkewBothWaysAndAreNoneInGhoulMode) {
    engine::Sprite* flower = picture(make(200, 1), "Deko_6.png");
    ASSERT_NE(flower, nullptr);
    EXPECT_FLOAT_EQ(flower->getSkewX(), -7.5f);
    stepSeconds(2.05f);
    EXPECT_NEAR(flower->getSkewX(), 15.0f, 0.05f);
    // The first step turns the flower by 22.5, from -7.5 to 15; this one by 30, from 15 to -15, in
    // about the same time.
    stepSeconds(2.0f);
    EXPECT_NEAR(flower->getSkewX(), -15.0f, 0.05f);

    engine::Sprite* still = picture(make(199, 7), "Deko_5.png");
    ASSERT_NE(still, nullptr);
    EXPECT_FLOAT_EQ(still->getSkewX(), 0.0f);
    EXPECT_EQ(still->getNumberOfRunningActions(), 0u);

    gameDecoration* none = make(201, 1, true);
    ASSERT_NE(none, nullptr) << "an empty node that still takes part in the culling";
    EXPECT_TRUE(none->getChildren().empty());
    EXPECT_FLOAT_EQ(none->halfWidth, 0.0f);
}

TEST_F(Decoration, ASlopeUnderThePlantTiltsAndLiftsIt) {
    // The lift is a fraction of kT. Gids 109 and 110 share the turn of 25 but lift by 0.75 and
    // 0.25, so the turn alone does not give the height. Gid 2 leaves the plant upright and
    // unlifted.
    const struct {
        int gid;
        float turn;
        float lift;
    } rows[] = {{97, 45, 0.5f},   {131, -45, 0.5f},  {109, 25, 0.75f}, {112, -25, 0.75f},
                {110, 25, 0.25f}, {111, -25, 0.25f}, {2, 0, 0.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gid);
        engine::Sprite* p = picture(make(181, 1, false, 3, row.gid), "Deko_10.png");
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->getRotation(), row.turn);
        EXPECT_FLOAT_EQ(p->getPositionY(), row.lift * kT);
    }
    // Gid 97 turns a type 181 plant by 45 in the table above, so a rotation of 0 here comes from
    // the type, not from the ground.
    engine::Sprite* grass = picture(make(184, 1, false, 3, 97), "Deko_1.png");
    EXPECT_FLOAT_EQ(grass->getRotation(), 0.0f) << "grass does not tilt";
}

TEST_F(Decoration, TheStackIsBuiltByLevelTypeAndPlayMode) {
    gameDecoration* d = make(183, 1);
    // The four children are the base and the three pieces listed below.
    ASSERT_EQ(d->getChildren().size(), 4u);
    engine::Sprite* base = picture(d, "Deko_15.png");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(base->getScaleX(), 1.3f);
    EXPECT_EQ(base->getNumberOfRunningActions(), 0u) << "the base stands still";
    const struct {
        const char* frame;
        float y;
    } pieces[] = {{"Deko_16.png", 1.9f}, {"Deko_17.png", 3.2f}, {"Deko_18.png", 4.6f}};
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.frame);
        engine::Sprite* p = picture(d, piece.frame);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(p->getPositionY(), piece.y * kT);
        EXPECT_FLOAT_EQ(p->getSkewX(), -2.0f);
        EXPECT_EQ(p->getNumberOfRunningActions(), 1u);
    }
    // The width follows the Deko_18.png piece, while the height is a fixed 320 kT, far above the
    // topmost piece at 4.6 kT.
    EXPECT_FLOAT_EQ(d->halfWidth, picture(d, "Deko_18.png")->getContentSize().width);
    EXPECT_FLOAT_EQ(d->halfHeight, 320.0f * kT);
    stepSeconds(3.05f);
    EXPECT_NEAR(picture(d, "Deko_16.png")->getSkewX(), 4.0f, 0.05f) << "swaying to twice its skew";

    // Level type 3 adds a fifth child and raises the height to 520 kT. Play mode 2 or level type 8
    // leaves one child, and level type 6, or level type 1 in ghoul mode, gives a decoration
    // without pictures.
    gameDecoration* five = make(183, 3);
    EXPECT_EQ(five->getChildren().size(), 5u);
    EXPECT_FLOAT_EQ(picture(five, "Deko_16.png")->getPositionX(), -0.83f * kT);
    EXPECT_FLOAT_EQ(picture(five, "Deko_19.png")->getPositionY(), 4.75f * kT);
    EXPECT_FLOAT_EQ(five->halfHeight, 520.0f * kT);
    EXPECT_EQ(make(183, 3, false, 2)->getChildren().size(), 1u);
    EXPECT_EQ(make(183, 8)->getChildren().size(), 1u);
    EXPECT_FLOAT_EQ(picture(make(183, 8), "Deko_15.png")->getScaleX(), 1.0f);
    EXPECT_TRUE(make(183, 6)->getChildren().empty());
    EXPECT_TRUE(make(183, 1, true)->getChildren().empty());

    gameDecoration* ghoul = make(183, 8, true);
    engine::Sprite* top = picture(ghoul, "Deko_13.png");
    ASSERT_NE(top, nullptr);
    EXPECT_FLOAT_EQ(top->getScaleX(), 0.85f);
    EXPECT_FLOAT_EQ(top->getSkewX(), -1.0f);
    // Twice the content width here, where the plants of the common rule have it once.
    EXPECT_FLOAT_EQ(ghoul->halfWidth, 2.0f * top->getContentSize().width);
}

TEST_F(Decoration, TheLastMadeIsTheSharedOne) {
    gameDecoration* first = make(181, 1);
    gameDecoration* second = make(182, 1);
    EXPECT_EQ(gameDecoration::sharedInstance(), second);
    // Clearing through the newer decoration leaves nullptr; the shared pointer does not fall back
    // to the first one.
    second->setzeAllesAufNULL();
    EXPECT_EQ(gameDecoration::sharedInstance(), nullptr);
    (void)first;
}

}  // namespace
