/*
 * Drives a menu through simulated touches and hand-stepped frames, then checks which button is
 * selected, how its pictures, tint and scale change, and whether its callback ran. The fixture
 * puts a counting touch listener at z 0 and the menu at z 10 of a running 480 x 320 scene, so a
 * touch the menu declines shows in `touchesBelow` and a completed tap in `taps`. The tests put a
 * finger down through `input()`, step frames so the press action can advance, then move, lift or
 * cancel it. Selection, tint and callbacks are checked right after the touch, scales only after
 * frames have passed. The menu sits at the origin, so a button's position serves directly as its
 * touch point.
 */
#include <engine/Menu.h>

#include <engine/ActionAppearance.h>
#include <engine/Director.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/FileUtils.h>
#include <engine/MenuItem.h>
#include <engine/Scene.h>
#include <engine/Sprite.h>
#include <engine/View.h>

#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Color3B;
using engine::Menu;
using engine::MenuItem;
using engine::MenuItemSprite;
using engine::Node;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

// Tint of a button pressed in the default style. Both the item's own colour and the displayed
// colour of its picture must equal it, so the tint has to cascade to the picture.
constexpr Color3B kGrey{195, 195, 195};
// Tint expected on the shown picture of a pressed item after `setDarkened(true)`; it is lighter
// than the default press tint.
constexpr Color3B kDarkened{225, 225, 225};
// Margin for scales reached by an action stepped in fractions of a second, where float rounding
// adds up.
constexpr float kTolerance = 1e-3f;

// A plain sized node is enough for a button picture, since the tests read only size, parent,
// visibility and colour. It is autoreleased, so it must be given to an item before the frame ends.
Node* picture(float width, float height) {
    Node* node = Node::create();
    node->setContentSize({width, height});
    return node;
}

/// A running scene with a touch listener behind everything, and a menu at (0, 0) on top of it.
class Menus : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::View* view = engine::View::create("test", {480, 320});
        view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance().setView(view);
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        stepFrames(1);

        // Scene graph priority follows draw order: a listener tied to this node at z 0 hears a
        // touch after the menu at z 10, and only if the menu did not swallow it.
        Node* below = Node::create();
        scene->addChild(below, 0);
        auto* listener = engine::EventListenerTouchAllAtOnce::create();
        // Counts calls, not fingers: one call carrying several touches adds one.
        listener->onTouchesBegan = [this](const std::vector<Touch*>&, engine::Event*) { ++touchesBelow; };
        input().addEventListenerWithSceneGraphPriority(listener, below);

        menu = Menu::create();
        scene->addChild(menu, 10);
    }

    /// A 40 x 20 button centred at `at` with normal, selected and disabled pictures; its taps
    /// are counted in `taps` under its name.
    MenuItemSprite* button(const std::string& name, const Vec2& at) {
        // Three separate nodes are needed because the item takes its pictures as children and a
        // node has one parent. The lambda copies `name`, since the reference parameter is gone by
        // the time a tap calls it.
        MenuItemSprite* item = MenuItemSprite::create(picture(40, 20), picture(40, 20), picture(40, 20),
                                                      [this, name](engine::Ref*) { taps.push_back(name); });
        item->setPosition(at);
        menu->addChild(item);
        return item;
    }

    /// Steps the 0.07 s of the press feel in 10 ms frames.
    static void stepPressFeel() { stepFrames(7, 0.01f); }

    engine::Scene* scene = nullptr;
    // A borrowed pointer. Once a frame has drained the pool only the scene graph keeps the menu
    // alive, so a test that removes the menu must hold its own reference to go on using it.
    Menu* menu = nullptr;
    int touchesBelow = 0;
    // Grows in the order the callbacks ran. A button whose callback a test replaces no longer adds
    // to it.
    std::vector<std::string> taps;
};

// Selection, tint and picture swap come at once on touch-down, while the scale moves over the
// following frames and ends at 1 / 1.1 of its resting value.
TEST_F(Menus, PressShrinksAndGreysOverSeventyMilliseconds) {
    MenuItemSprite* item = button("play", {100, 100});
    // A resting scale other than 1 shows that the shrink is relative: it must end at 0.85 / 1.1,
    // about 0.773, and not at 1 / 1.1, about 0.909.
    item->setScale(0.85f);
    input().touchDown(1, {100, 100});
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->getColor(), kGrey);
    EXPECT_EQ(item->getSelectedImage()->getDisplayedColor(), kGrey);  // the picture shows the tint
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    ASSERT_NE(item->getActionByTag(MenuItem::kPressActionTag), nullptr);

    // After 3 of the 7 frames the scale must lie strictly between both ends, which rules out a
    // jump to the target.
    stepFrames(3, 0.01f);
    EXPECT_GT(item->getScale(), 0.85f / 1.1f);
    EXPECT_LT(item->getScale(), 0.85f);
    stepFrames(4, 0.01f);
    EXPECT_NEAR(item->getScaleX(), 0.85f / 1.1f, kTolerance);
    EXPECT_NEAR(item->getScaleY(), 0.85f / 1.1f, kTolerance);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(touchesBelow, 0);  // the menu took the touch
}

TEST_F(Menus, ReleaseGrowsBackTurnsWhiteAndActivates) {
    MenuItemSprite* item = button("play", {100, 100});
    engine::Ref* sender = nullptr;
    // Replaces the callback that `button` installed, so this test learns the sender instead of
    // adding to `taps`.
    item->setCallback([&](engine::Ref* s) { sender = s; });
    input().touchDown(1, {100, 100});
    stepPressFeel();
    input().touchUp(1);
    // No frame is stepped between the lift and this check, so the callback has to run inside
    // `touchUp`.
    EXPECT_EQ(sender, item);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(item->getColor(), Color3B::kWhite);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    stepPressFeel();
    EXPECT_NEAR(item->getScale(), 1.0f, kTolerance);
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
}

// Each round interrupts the 70 ms shrink after 20 ms and the growth after another 20 ms. If a
// press took the current scale for the resting one, every round would start from a smaller value,
// and ten rounds would add the error up well past the tolerance.
TEST_F(Menus, QuickTapsNeverMakeAButtonCreep) {
    MenuItemSprite* item = button("play", {100, 100});
    item->setScale(0.9f);
    for (int i = 0; i < 10; ++i) {
        input().touchDown(1, {100, 100});
        stepFrames(2, 0.01f);  // released long before the shrink ends
        input().touchUp(1);
        stepFrames(2, 0.01f);  // and pressed again while it grows back
    }
    EXPECT_LE(item->getNumberOfRunningActions(), 1u);  // one tagged action at a time
    // The last release was followed by 20 ms only, so the growth needs this time to end before the
    // scale can be compared with 0.9.
    stepPressFeel();
    EXPECT_NEAR(item->getScale(), 0.9f, kTolerance);
    EXPECT_EQ(taps.size(), 10u);
}

TEST_F(Menus, CancelledTouchReturnsTheButtonToRestWithoutActivating) {
    // The second scale catches a return to a fixed 1.0, which the first would let pass.
    for (const float scale : {1.0f, 0.85f}) {
        SCOPED_TRACE(scale);
        taps.clear();
        // Drops the button of the previous pass. Both would lie at the same point, and the touch
        // could go to the old one.
        menu->removeAllChildren();
        MenuItemSprite* item = button("play", {100, 100});
        item->setScale(scale);
        input().touchDown(1, {100, 100});
        stepPressFeel();
        input().touchCancel(1);
        EXPECT_EQ(item->getColor(), Color3B::kWhite);
        EXPECT_FALSE(item->isSelected());
        stepPressFeel();
        EXPECT_NEAR(item->getScale(), scale, kTolerance);
        EXPECT_TRUE(taps.empty());
    }
}

// The press feel belongs to the button the finger first lands on. A button reached by sliding is
// selected and shows its pressed picture, but stays white, keeps its scale and gets no tagged
// action, while the one left behind returns to rest.
TEST_F(Menus, SlidingMovesTheSelectionWithoutThePressFeel) {
    MenuItemSprite* first = button("first", {100, 100});
    MenuItemSprite* second = button("second", {200, 100});
    input().touchDown(1, {100, 100});
    stepPressFeel();
    input().touchMove(1, {200, 100});
    EXPECT_FALSE(first->isSelected());
    EXPECT_EQ(first->getColor(), Color3B::kWhite);
    EXPECT_TRUE(second->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), second);
    EXPECT_TRUE(second->getSelectedImage()->isVisible());
    EXPECT_EQ(second->getColor(), Color3B::kWhite);
    EXPECT_EQ(second->getActionByTag(MenuItem::kPressActionTag), nullptr);
    stepPressFeel();
    EXPECT_NEAR(first->getScale(), 1.0f, kTolerance);
    EXPECT_FLOAT_EQ(second->getScale(), 1.0f);

    input().touchMove(1, {300, 300});  // off every button
    EXPECT_FALSE(second->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    // Lifted with no item selected, so there is nothing to activate.
    input().touchUp(1);
    stepPressFeel();
    EXPECT_TRUE(taps.empty());
    EXPECT_FLOAT_EQ(second->getScale(), 1.0f);
}

TEST_F(Menus, ButtonFiresOnlyWhenTheFingerStayedWithinFifteenUnits) {
    MenuItemSprite* item = button("big", {200, 150});
    // The default 40 x 20 box reaches only 10 units up and down, so a vertical move of 15 would
    // leave it and the result would no longer depend on the distance limit alone.
    item->setContentSize({100, 100});  // the finger stays on the button
    // The limit holds for each axis on its own and includes 15. A move of (-15, -15) fires
    // although it is about 21.2 units long, while (15.5, 0) does not.
    const struct {
        Vec2 moved;
        bool fires;
    } rows[] = {
        {{15, 0}, true},    {{16, 0}, false},  {{0, 15}, true},   {{0, 16}, false},
        {{-15, -15}, true}, {{-16, 0}, false}, {{0, -16}, false}, {{15.5f, 0}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.moved.x << ", " << row.moved.y);
        taps.clear();
        drag({200, 150}, Vec2{200, 150} + row.moved, 3);
        EXPECT_EQ(taps.size(), row.fires ? 1u : 0u);
        // Lets the button grow back, so the next row starts from rest.
        stepPressFeel();
    }
}

TEST_F(Menus, DisabledButtonOrMenuTakesNoTouch) {
    MenuItemSprite* item = button("play", {100, 100});
    const struct {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers; that is why the
        // menu and the item are passed in.
        void (*disable)(Menu* menu, MenuItemSprite* item);
    } rows[] = {
        {"item disabled", [](Menu*, MenuItemSprite* i) { i->setEnabled(false); }},
        {"menu disabled", [](Menu* m, MenuItemSprite*) { m->setEnabled(false); }},
        {"item hidden", [](Menu*, MenuItemSprite* i) { i->setVisible(false); }},
        {"menu hidden", [](Menu* m, MenuItemSprite*) { m->setVisible(false); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        touchesBelow = 0;
        row.disable(menu, item);
        tap({100, 100});
        EXPECT_TRUE(taps.empty());
        EXPECT_FALSE(item->isSelected());
        EXPECT_EQ(item->getColor(), Color3B::kWhite);
        EXPECT_EQ(touchesBelow, 1);  // the touch reaches what lies behind
        // Undoes all four switches whichever one the row used, so each row starts from a working
        // button.
        item->setEnabled(true);
        item->setVisible(true);
        menu->setEnabled(true);
        menu->setVisible(true);
    }
    // Disabling swaps the picture at once, with no touch and no frame needed.
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
}

// The menu goes off between touch-down and lift. The lift must not run the callback, and the
// button must already be white again without a frame being stepped.
TEST_F(Menus, MenuDisabledMidPressActivatesNothing) {
    MenuItemSprite* item = button("play", {100, 100});
    input().touchDown(1, {100, 100});
    menu->setEnabled(false);
    input().touchUp(1);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(item->getColor(), Color3B::kWhite);
}

TEST_F(Menus, FullScreenBackdropSwallowsEveryTouchWithoutPressFeel) {
    MenuItemSprite* backdrop = MenuItemSprite::create(picture(4, 4), picture(4, 4),
                                                      [this](engine::Ref*) { taps.push_back("backdrop"); });
    backdrop->setPosition(240, 160);
    // A 4 x 4 picture scaled by 199 measures 796 x 796. Centred at (240, 160) it spans x from -158
    // to 638 and y from -238 to 558, which covers the whole 480 x 320 screen.
    backdrop->setScale(199);
    // This style leaves out the tint and the shrink. The default one would bring the scale down to
    // 199 / 1.1, about 180.9.
    backdrop->setPressStyle(MenuItem::PressStyle::NormalDark);
    menu->addChild(backdrop);

    for (const Vec2 at : {Vec2{0, 0}, Vec2{479, 319}, Vec2{240, 160}, Vec2{10, 300}}) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        input().touchDown(1, at);
        EXPECT_TRUE(backdrop->getSelectedImage()->isVisible());  // only the pressed picture shows
        EXPECT_EQ(backdrop->getColor(), Color3B::kWhite);
        stepPressFeel();
        EXPECT_FLOAT_EQ(backdrop->getScale(), 199.0f);
        input().touchUp(1);
    }
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_EQ(taps.size(), 4u);
}

TEST_F(Menus, DarkenedButtonTintsItsPressedPicture) {
    MenuItemSprite* twoPictures = button("two", {100, 100});
    // With no pressed picture the item goes on showing its normal one while pressed, so the tint
    // has to land on that picture instead.
    MenuItemSprite* onePicture = MenuItemSprite::create(picture(40, 20), nullptr);
    onePicture->setPosition(200, 100);
    menu->addChild(onePicture);
    for (MenuItemSprite* item : {twoPictures, onePicture}) {
        SCOPED_TRACE(item == onePicture ? "normal picture only" : "own pressed picture");
        item->setPressStyle(MenuItem::PressStyle::NormalDark);
        item->setDarkened(true);
        const Vec2 at = item->getPosition();
        input().touchDown(1, at);
        EXPECT_EQ(item->getShownImage()->getDisplayedColor(), kDarkened);
        stepPressFeel();
        EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
        input().touchUp(1);
        // Checks the normal picture by name: for the item with one picture it is the very node
        // that was tinted, and the tint has to come off again.
        EXPECT_EQ(item->getNormalImage()->getDisplayedColor(), Color3B::kWhite);
        EXPECT_TRUE(item->getNormalImage()->isVisible());
    }
}

TEST_F(Menus, PicturesCanBeReplacedAtRunTime) {
    MenuItemSprite* item = button("sound", {100, 100});
    // The reference keeps the old picture alive after the item drops it, so its parent can still
    // be read.
    const engine::RefPtr<Node> old(item->getNormalImage());
    Node* bigger = picture(60, 30);
    item->setNormalImage(bigger);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(bigger->getParent(), item);
    EXPECT_TRUE(bigger->isVisible());
    EXPECT_EQ(item->getContentSize(), (engine::Size{60, 30}));
    // The new box spans x 70 to 130 and y 85 to 115. The old one ended at x 120 and y 110, so this
    // tap hits only if the touch box followed the picture.
    tap({128, 112});  // inside the new, larger box only
    EXPECT_EQ(taps.size(), 1u);

    Node* pressed = picture(60, 30);
    item->setSelectedImage(pressed);
    input().touchDown(1, {100, 100});
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(bigger->isVisible());
    input().touchUp(1);
    // With no picture at all, `create` returns null instead of an empty item, so callers that may
    // lack pictures have to check.
    EXPECT_EQ(MenuItemSprite::create(nullptr, nullptr), nullptr);
}

TEST_F(Menus, OpacityOfTheMenuReachesItsPictures) {
    MenuItemSprite* item = button("play", {100, 100});
    // The opacity has to pass from the menu through the item to the picture, so one action on the
    // menu can fade everything in it.
    menu->setOpacity(100);
    EXPECT_EQ(item->getNormalImage()->getDisplayedOpacity(), 100);
    menu->runAction(engine::FadeTo::create(0.5f, 0));
    stepSeconds(0.5f);
    EXPECT_EQ(item->getNormalImage()->getDisplayedOpacity(), 0);
}

TEST_F(Menus, ForwarderGetsEveryPhaseOfATouchTheMenuTook) {
    button("play", {100, 100});
    std::vector<std::string> forwarded;
    Menu::setTouchForwarder([&](TouchPhase phase, const std::vector<Touch*>& touches) {
        // Indexed by the numeric value of the phase, so the words must stay in the order of
        // `TouchPhase`.
        const char* names[] = {"began", "moved", "ended", "cancelled"};
        // An entry reads phase, number of touches, touch id: "began 1 4" is one touch with id 4
        // going down.
        forwarded.push_back(std::string(names[static_cast<int>(phase)]) + " " +
                            std::to_string(touches.size()) + " " + std::to_string(touches.at(0)->getId()));
    });
    // Two moves with finger 4, which gives the two "moved" entries between "began" and "ended".
    drag({100, 100}, {300, 100}, 2, 4);  // leaves the button: still forwarded
    input().touchDown(5, {100, 100});
    input().touchCancel(5);
    tap({400, 300}, 6);  // not on a button
    EXPECT_EQ(forwarded, (std::vector<std::string>{"began 1 4", "moved 1 4", "moved 1 4", "ended 1 4",
                                                   "began 1 5", "cancelled 1 5"}));
}

TEST_F(Menus, HandlerMayRemoveTheWholeMenu) {
    MenuItemSprite* item = button("close", {100, 100});
    // The menu leaves the scene from inside its own touch handling. As the graph holds the last
    // reference, the menu and the pressed item must not be freed while that code still uses them.
    item->setCallback([this](engine::Ref*) { menu->removeFromParent(); });
    stepFrames(1);  // only the scene graph holds the menu now
    tap({100, 100});
    stepFrames(1);
    // The one child left is the node that carries the listener.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // The first tap went to the menu and did not count below; this one finds no menu, so the total
    // is 1.
    tap({100, 100});
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(Menus, LeavingTheSceneMidPressLeavesTheButtonAtRest) {
    MenuItemSprite* item = button("play", {100, 100});
    // Removal takes away the graph's reference; this one keeps the menu and its button valid for
    // the checks and for adding it again.
    const engine::RefPtr<Menu> keep(menu);
    input().touchDown(1, {100, 100});
    stepFrames(3, 0.01f);
    // Without clean-up the running press action is not thrown away. No frame follows before the
    // checks, so the exit itself must restore scale and colour rather than leave it to a growing
    // action.
    menu->removeFromParentAndCleanup(false);
    input().touchUp(1);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    EXPECT_EQ(item->getColor(), Color3B::kWhite);
    EXPECT_TRUE(taps.empty());

    scene->addChild(menu);  // back again: it takes touches as before
    tap({100, 100});
    EXPECT_EQ(taps.size(), 1u);
}

// While finger 1 holds a button, finger 2 can neither select another nor activate it, even though
// it lifts first.
TEST_F(Menus, OnlyOneFingerPressesAtATime) {
    button("first", {100, 100});
    MenuItemSprite* second = button("second", {200, 100});
    input().touchDown(1, {100, 100});
    input().touchDown(2, {200, 100});  // passes to what lies behind
    EXPECT_FALSE(second->isSelected());
    EXPECT_EQ(touchesBelow, 1);
    input().touchUp(2);
    input().touchUp(1);
    EXPECT_EQ(taps, (std::vector<std::string>{"first"}));
}

TEST_F(Menus, ImageItemsAreMadeFromPictureFiles) {
    // The picture size is what matters here: the item takes its content size, and so its touch
    // box, from the file.
    const auto putPng = [this](const std::string& name, int width, int height) {
        const std::vector<std::uint8_t> bytes = testing_support::makePngHeader(
            static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
        (void)state().dir().write(name, std::string(bytes.begin(), bytes.end()));
    };
    // Has to come before the items are created, since they look their files up by bare name.
    engine::FileUtils::shared().addSearchPath(state().dir().path());
    putPng("ButtonNewNext.png", 80, 40);
    putPng("ButtonNewNextB.png", 80, 40);
    putPng("ButtonBig.png", 120, 60);

    engine::MenuItemImage* item = engine::MenuItemImage::create(
        "ButtonNewNext.png", "ButtonNewNextB.png", [this](engine::Ref*) { taps.push_back("next"); });
    ASSERT_NE(item, nullptr);
    item->setPosition(100, 100);
    menu->addChild(item);
    EXPECT_EQ(item->getContentSize(), (engine::Size{80, 40}));
    EXPECT_NE(dynamic_cast<engine::Sprite*>(item->getSelectedImage()), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    tap({135, 115});
    EXPECT_EQ(taps.size(), 1u);

    item->setNormalImageFile("ButtonBig.png");
    EXPECT_EQ(item->getContentSize(), (engine::Size{120, 60}));
    // A failed load must leave the current picture and size in place rather than empty the button.
    item->setNormalImageFile("Gone.png");  // keeps what it shows
    EXPECT_EQ(item->getContentSize(), (engine::Size{120, 60}));

    // Must exist before the call below, or the message about the missing file would go uncaptured.
    testing_support::LogCapture log;
    engine::MenuItemImage* broken = engine::MenuItemImage::create(
        "Missing.png", "Missing.png", [this](engine::Ref*) { taps.push_back("broken"); });
    ASSERT_NE(broken, nullptr);  // the screen still builds
    EXPECT_TRUE(log.contains("Missing.png"));
    broken->setPosition(300, 300);
    menu->addChild(broken);
    // An item whose picture did not load takes no touch even at its own position, so the tap goes
    // on to the listener and `taps` stays at 1.
    tap({300, 300});
    EXPECT_EQ(taps.size(), 1u);
    EXPECT_EQ(touchesBelow, 1);
}

}  // namespace
