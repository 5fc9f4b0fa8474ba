/*
 * Feeds touches to the map scene and checks how the layer scrolls, zooms, glides and opens level
 * popups. Gestures on the map go straight to the touch handlers through small helpers, while those
 * on a button use the fixture's drag and tap so that the button takes part. Results are read from
 * the layer's position and scale, which together place a node on the screen, or from the open
 * popup. The handlers keep a finger count, a velocity and a glide flag between calls, so fingers
 * left down by one gesture affect the next.
 */
#include "map/MapTest.h"

#include <engine/MenuItem.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>
#include <engine/Touch.h>

#include "level/LevelObjectRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using map_testing::MapTest;

// The border test counts 13.5 units per column and row at zoom 1, so this map is about 1093 by 810
// units against a screen of 480 by 320. That leaves room to scroll both ways.
constexpr int kColumns = 80;
constexpr int kRows = 60;

/// A world larger than the screen, with the nodes of levels 1 and 2 side by side on one row.
class MapNavigation : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        std::vector<std::string> empty(kRows, std::string(kColumns, '.'));
        std::vector<std::string> nodes = empty;
        std::vector<std::string> info = empty;
        std::vector<std::string> path = empty;
        // Both nodes use the same tile; the Information layer tells them apart by the number in
        // the same cell, 1 at column 20 and 2 at column 24.
        nodes[40][20] = nodes[40][24] = 'n';
        info[40][20] = '1';
        info[40][24] = '2';
        path[40][20] = path[40][24] = 'p';
        testing_support::MapText map;
        map.layers = {
            {"Levels", nodes, {{'n', 1}}},
            {"Information", info, {{'1', 1}, {'2', 2}}},
            {"Pfad", path, {{'p', 2}}},
            {"GoldPot", {"."}, {}},
            {"Deko", {"."}, {}},
        };
        useMap(map);
    }

    /// The map live, its start lock over, the layer left in the middle of its borders.
    MapScene& live() {
        enter();
        // Placed only after entry, which sets its own position. Away from the borders, the short
        // drags below move the layer by their full length instead of being clamped.
        m_map->tileMap->setPosition(-300.0f, -200.0f);
        // A glide left over from entry would move the layer between two readings.
        m_map->inertia = false;
        return *m_map;
    }
    [[nodiscard]] engine::Vec2 layer() const { return m_map->tileMap->getPosition(); }
    [[nodiscard]] float zoom() const { return m_map->tileMap->getScale(); }
    /// Where the node of `level` is on the screen now.
    [[nodiscard]] engine::Vec2 onScreen(int level) const {
        // Node positions are in map units, so they are scaled before the layer's offset is added.
        // With the layer at x -300 and zoom 0.5, a node at x 800 is at 100 on the screen.
        return layer() + node(level)->getPosition() * zoom();
    }

    static std::vector<engine::Touch*> one(engine::Touch* touch) { return {touch}; }
    // Calls the handler directly, so menu buttons do not see these touches.
    void down(engine::Touch* touch) { m_map->onTouchesBegan(one(touch), nullptr); }
    void move(engine::Touch* touch, const engine::Vec2& to) {
        // The handler is given only the touch, so the touch must carry its new point before the
        // call.
        touch->moveTo(to);
        m_map->onTouchesMoved(one(touch), nullptr);
    }
    void up(engine::Touch* touch) { m_map->onTouchesEnded(one(touch), nullptr); }
    void tapAt(const engine::Vec2& at) {
        engine::Touch* touch = engine::Touch::create(1, at);
        down(touch);
        up(touch);
    }
    /// Two fingers down at `a` and `b`, then `a` moving away from `b` by `step` in x, `steps` times.
    void pinch(engine::Vec2 a, const engine::Vec2& b, float step, int steps) {
        engine::Touch* first = engine::Touch::create(1, a);
        engine::Touch* second = engine::Touch::create(2, b);
        down(first);
        down(second);
        // The first move puts the first finger into its slot: no zoom yet.
        move(first, a);
        // With `a` left of `b`, a positive step widens the gap and a negative one narrows it: from
        // 100 units apart, three steps of 10 end at 130.
        for (int k = 0; k < steps; ++k) {
            a.x -= step;
            move(first, a);
        }
        // Both fingers are lifted so that the count is back at zero and a test can pinch several
        // times in a row.
        up(first);
        up(second);
    }

    /// The level whose popup is open; 0 with none.
    [[nodiscard]] int popupOpenFor() const { return m_map->levelPopup != nullptr ? m_map->popupLevel : 0; }
};

TEST_F(MapNavigation, ADragMovesTheLayerWithTheFingerAndSuppressesTheTap) {
    live();
    const engine::Vec2 start = layer();
    const engine::Vec2 over = onScreen(1);
    // Two moves of (20, 10) follow, each well past the tap tolerance. The layer must travel the
    // sum, (40, 20), while the velocity keeps the last move alone.
    engine::Touch* touch = engine::Touch::create(1, over + engine::Vec2{-40.0f, -20.0f});
    down(touch);
    move(touch, over + engine::Vec2{-20.0f, -10.0f});
    move(touch, over);
    EXPECT_FLOAT_EQ(layer().x, start.x + 40.0f);
    EXPECT_FLOAT_EQ(layer().y, start.y + 20.0f);
    EXPECT_FLOAT_EQ(m_map->velocity.x, 20.0f) << "the last step is the velocity";
    up(touch);
    EXPECT_EQ(popupOpenFor(), 0) << "lifting a drag over a node does not open it";
    EXPECT_TRUE(m_map->inertia);
    stepFrames(1);
    EXPECT_GT(layer().x, start.x + 40.0f) << "the map glides on";
}

TEST_F(MapNavigation, ATapOrASmallWobbleOnANodeAsksForItsLevelPopup) {
    live();
    const engine::Vec2 start = layer();
    engine::Touch* touch = engine::Touch::create(1, onScreen(2));
    down(touch);
    // The wobble is about 2.8 units long, so it stays within the limit both by length and on each
    // axis.
    move(touch, onScreen(2) + engine::Vec2{2.0f, 2.0f});
    EXPECT_EQ(layer(), start) << "3 units or less is still a tap";
    up(touch);
    EXPECT_EQ(popupOpenFor(), 2);
    // The popup gets time to finish opening before it is closed, and the same again to finish
    // closing; the next check needs a map with no popup.
    stepSeconds(0.4f);
    m_map->pushClosePopupDelay(nullptr);
    stepSeconds(0.4f);
    ASSERT_EQ(popupOpenFor(), 0);

    // This point is next to the layer's own origin, far from the two nodes.
    tapAt(layer() + engine::Vec2{5.0f, 5.0f});
    EXPECT_EQ(popupOpenFor(), 0) << "a tap beside every node opens nothing";
}

TEST_F(MapNavigation, ATapOpensWhatTheNodesKindAsksFor) {
    const struct {
        const char* name;
        float kind;
        bool alternative;
        bool popup;
        int bonusLevel;
    } rows[] = {
        {"a level node", 0.0f, false, true, 0},
        {"an alternative level's node", 0.0f, true, true, 0},
        {"a pot counter", MapScene::kTapPotCounter, false, true, 1},
        {"a friend frame", MapScene::kTapFriendFrame, false, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("BonusLevel", 0);
        // The map is entered anew for each row, so the popup and the changed record of the row
        // before are gone.
        live();
        const engine::Vec2 at = onScreen(1);
        LevelObjectRecord& record = objectRecord(node(1));
        // The same node plays all four kinds by having its record rewritten. As a pot counter, its
        // number 1 is taken as world 1, hence the bonus level 1 in the table.
        record.kind = row.kind;
        record.switchA = row.alternative;
        tapAt(at);
        EXPECT_EQ(m_map->levelPopup != nullptr, row.popup);
        EXPECT_EQ(settings().getInt("BonusLevel"), row.bonusLevel);
        // This setting is not reset between rows, so the pot counter's row also proves that the
        // value true from the row before does not linger.
        EXPECT_EQ(settings().getBool("alternativeLevel"), row.alternative) << "the request is raised for the popup";
        EXPECT_FALSE(m_map->alternativeRequest) << "and only while it opens";
    }
}

TEST_F(MapNavigation, ACancelledTouchOnANodeCountsAsALift) {
    live();
    engine::Touch* touch = engine::Touch::create(1, onScreen(2));
    down(touch);
    m_map->onTouchesCancelled(one(touch), nullptr);
    EXPECT_EQ(m_map->fingerCount, 0);
    EXPECT_EQ(popupOpenFor(), 2);
}

TEST_F(MapNavigation, ADragThatStartsOnAButtonScrollsTheMapAndATapThereIsTheButtons) {
    live();
    ASSERT_NE(m_map->locateButton, nullptr);
    const engine::Vec2 button = m_map->locateButton->getPosition();
    const engine::Vec2 start = layer();
    // Six steps of 10 units, and the layer must follow by all 60, so nothing is lost while the
    // touch is still the button's.
    drag(button, button + engine::Vec2{60.0f, 0.0f}, 6);
    EXPECT_FLOAT_EQ(layer().x, start.x + 60.0f) << "the map scrolls under the button";
    EXPECT_EQ(m_map->fingerCount, 0);
    EXPECT_FALSE(m_map->inertia) << "a drag begun on a button does not glide on";
    EXPECT_EQ(layer(), start + engine::Vec2(60.0f, 0.0f)) << "nor did the button fire";

    // A node right under the button: lifting the finger there is the button's press alone.
    m_map->tileMap->setPosition(button - node(1)->getPosition() * zoom());
    // Read after the node was moved under the button, so a difference below comes from the press.
    const engine::Vec2 under = layer();
    tap(button);
    EXPECT_EQ(popupOpenFor(), 0) << "the node under the button stays shut";
    EXPECT_NE(layer(), under) << "the locate button centred the head";
}

TEST_F(MapNavigation, APinchInSmallStepsZoomsWithinItsClamps) {
    live();
    const float before = zoom();
    // 11 steps of 10 units: 110 units further apart raise the zoom by 1.
    pinch({200.0f, 160.0f}, {300.0f, 160.0f}, 10.0f, 11);
    // The zoom is built up in float steps and needs a tolerance, while the limits below are hit
    // exactly.
    EXPECT_NEAR(zoom(), before + 1.0f, 1e-4f);

    // The gap grows by 200 units, far more than is needed to reach the upper limit from here.
    pinch({150.0f, 160.0f}, {300.0f, 160.0f}, 20.0f, 10);
    EXPECT_FLOAT_EQ(zoom(), 2.2f);
    // The gap shrinks from 300 to 20 units, enough to run from 2.2 into the lower limit without
    // the fingers crossing.
    pinch({100.0f, 160.0f}, {400.0f, 160.0f}, -20.0f, 14);
    EXPECT_FLOAT_EQ(zoom(), 0.4f);

    const float now = zoom();
    // The jump widens the gap while the zoom is at its lower limit, so an accepted step would show
    // and not be hidden by the clamp.
    pinch({200.0f, 160.0f}, {300.0f, 160.0f}, 40.0f, 1);
    EXPECT_FLOAT_EQ(zoom(), now) << "a jump of 35 units or more is no zoom";
}

TEST_F(MapNavigation, ThePinchKeepsTheMapPointUnderTheFingers) {
    live();
    m_map->tileMap->setPosition(-400.0f, -300.0f);
    pinch({200.0f, 160.0f}, {300.0f, 160.0f}, 5.0f, 4);
    // The map point the fingers zoomed around is still under their midpoint.
    const engine::Vec2 lastMid = m_map->pinchMidpoint;
    // The reverse of onScreen(): take off the layer's offset, then divide by the zoom. The result
    // is in map units, as is viewCentre.
    const engine::Vec2 mapPointAfter = (lastMid - layer()) * (1.0f / zoom());
    EXPECT_NEAR(mapPointAfter.x, m_map->viewCentre->getPositionX(), 1.0f);
    EXPECT_NEAR(mapPointAfter.y, m_map->viewCentre->getPositionY(), 1.0f);
}

TEST_F(MapNavigation, TheGhoulTownNarrowsTheZoomAndTheTutorialHoldsIt) {
    settings().setBool("ghoulTownEnabled", true);
    live();
    pinch({150.0f, 160.0f}, {300.0f, 160.0f}, 20.0f, 10);
    EXPECT_FLOAT_EQ(zoom(), 1.5f);
    pinch({100.0f, 160.0f}, {400.0f, 160.0f}, -20.0f, 14);
    EXPECT_FLOAT_EQ(zoom(), 0.45f);

    m_map->tutorialLevel = 3;
    // Starts at the lower limit and widens, so an unwanted zoom could not be masked by the clamp.
    pinch({150.0f, 160.0f}, {300.0f, 160.0f}, 20.0f, 10);
    EXPECT_FLOAT_EQ(zoom(), 0.45f) << "no zoom during the map tutorial";
}

TEST_F(MapNavigation, AfterAPinchTheRemainingFingerDoesNotDrag) {
    live();
    engine::Touch* first = engine::Touch::create(1, {200.0f, 160.0f});
    engine::Touch* second = engine::Touch::create(2, {300.0f, 160.0f});
    down(first);
    down(second);
    up(second);
    const engine::Vec2 start = layer();
    // Two moves, so that the second would drag even if the first merely recorded the finger's
    // place.
    move(first, {100.0f, 100.0f});
    move(first, {50.0f, 50.0f});
    EXPECT_EQ(layer(), start);
    up(first);
    EXPECT_FALSE(m_map->inertia) << "a pinch does not glide";
}

TEST_F(MapNavigation, TheFingerCountNeverFallsBelowZero) {
    live();
    engine::Touch* touch = engine::Touch::create(1, {200.0f, 160.0f});
    down(touch);
    // Two touches end although one was counted; plain subtraction would give 1 - 2 = -1, and the
    // next finger down would then count as none.
    m_map->onTouchesEnded({touch, engine::Touch::create(2, {10.0f, 10.0f})}, nullptr);
    EXPECT_EQ(m_map->fingerCount, 0);
    m_map->onTouchesCancelled(one(touch), nullptr);
    EXPECT_EQ(m_map->fingerCount, 0);

    // One finger is one finger again: it drags.
    const engine::Vec2 start = layer();
    engine::Touch* next = engine::Touch::create(3, {200.0f, 160.0f});
    down(next);
    move(next, {230.0f, 160.0f});
    EXPECT_FLOAT_EQ(layer().x, start.x + 30.0f);

    // A finger a button took ends the count and the glide.
    m_map->subAFinger();
    EXPECT_EQ(m_map->fingerCount, 0);
    EXPECT_FALSE(m_map->inertia);
}

TEST_F(MapNavigation, TouchesAreIgnoredWhileLockedOrOwned) {
    // Built by hand because live() returns only after the start lock is over.
    make();
    stepThroughBuild();
    ASSERT_TRUE(m_map->startLock);
    const engine::Vec2 start = layer();
    engine::Touch* touch = engine::Touch::create(1, {200.0f, 160.0f});
    down(touch);
    move(touch, {250.0f, 180.0f});
    EXPECT_EQ(layer(), start) << "the start lock holds the map";
    EXPECT_EQ(m_map->fingerCount, 0);

    stepSeconds(2.0f);
    ASSERT_FALSE(m_map->startLock);
    MapScene::eventMenu = engine::Node::create();
    const engine::Vec2 held = layer();
    // The frames stepped have let the first touch go.
    touch = engine::Touch::create(2, {200.0f, 160.0f});
    down(touch);
    move(touch, {300.0f, 200.0f});
    EXPECT_EQ(layer(), held) << "the sale offer owns the map";
    // The member is static and would go on holding the map in later tests, so it is cleared here,
    // before the next frame is stepped.
    MapScene::eventMenu = nullptr;
    up(touch);

    m_map->busy = true;
    tapAt(onScreen(1));
    EXPECT_EQ(popupOpenFor(), 0);
    m_map->busy = false;
}

TEST_F(MapNavigation, TheBordersFollowTheMapAndTheTutorial) {
    live();
    const float tile = 27.0f;
    engine::Touch* touch = engine::Touch::create(1, {100.0f, 100.0f});
    down(touch);
    // A move far past the border shows the clamp. At zoom 1 the right-hand limit is 165 + 13.5 =
    // 178.5, rounded to 179, and the left-hand one is 480 - 1093.5 - 165 = -778.5, rounded to
    // -779.
    move(touch, {2100.0f, 2100.0f});
    EXPECT_FLOAT_EQ(layer().x, std::round(165.0f + tile * zoom() / 2.0f));
    EXPECT_FLOAT_EQ(layer().y, 165.0f);
    move(touch, {-4000.0f, -4000.0f});
    EXPECT_FLOAT_EQ(layer().x, std::round(480.0f - tile * zoom() * (kColumns + 1) / 2.0f - 165.0f));
    EXPECT_FLOAT_EQ(layer().y, std::round(320.0f - tile * zoom() * kRows / 2.0f - 165.0f));
    up(touch);

    m_map->tutorialLevel = 2;
    // Beyond the tutorial's limits on both axes, so x has to come down to 135 and y up to -65.
    m_map->tileMap->setPosition(500.0f, -500.0f);
    m_map->calculateBorders();
    EXPECT_EQ(layer(), (engine::Vec2{135.0f, -65.0f}));
    m_map->tutorialLevel = 0;
}

TEST_F(MapNavigation, AMapWithoutScaleNeitherZoomsNorClamps) {
    live();
    m_map->scaleDivisor = 0.0f;
    // Far outside the normal borders, so the unchanged position shows that the clamp was skipped.
    m_map->tileMap->setPosition(5000.0f, 5000.0f);
    m_map->calculateBorders();
    EXPECT_EQ(layer(), (engine::Vec2{5000.0f, 5000.0f}));

    // Dividing by a zero scale gives infinity, or NaN for 0 / 0, and either would spread into
    // every position worked out from it.
    m_map->tileMap->setScale(0.0f);
    pinch({200.0f, 160.0f}, {300.0f, 160.0f}, 10.0f, 5);
    EXPECT_EQ(zoom(), 0.0f);
    EXPECT_FALSE(std::isnan(layer().x));
    EXPECT_FALSE(std::isnan(m_map->viewCentre->getPositionX()));
    // Switched on so that the per-frame update has a glide to handle at zero scale.
    m_map->inertia = true;
    stepFrames(2);
    EXPECT_TRUE(std::isfinite(m_map->viewCentre->getPositionX())) << "the frame's update places nothing";
    EXPECT_TRUE(std::isfinite(layer().x));
}

TEST_F(MapNavigation, LocateCentresTheHeadThenOpensItsLevel) {
    settings().setInt("1tempLevel", 2);
    // Equal to the highest level, so no walk to a newly opened node is pending and the head stays
    // where it is.
    settings().setInt("mapLevelAnimation", 2);
    settings().setInt("selectedLevel", 1);
    live();
    m_map->pushLocate(nullptr);
    const engine::Vec2 head =
        m_map->heroHead != nullptr ? m_map->heroHead->getPosition() : m_map->headPosition;
    // (240, 160) is the middle of the screen. A head at map x 300 and zoom 1 needs the layer at
    // 240 - 300 = -60.
    EXPECT_NEAR(layer().x, 240.0f - head.x * zoom(), 1.0f);
    EXPECT_NEAR(layer().y, 160.0f - head.y * zoom(), 1.0f);
    EXPECT_EQ(popupOpenFor(), 0);

    // The head is centred by now, so this press opens the popup: for selectedLevel, 1, and not for
    // the highest level, 2.
    m_map->pushLocate(nullptr);
    EXPECT_EQ(popupOpenFor(), 1) << "the replayed level";
}

}  // namespace
