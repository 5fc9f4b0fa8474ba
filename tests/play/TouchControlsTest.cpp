// The touch controls: which screen zone starts which control on each kind of device and screen,
// turning round, the wall jump, the rope hook, and fingers that lift or are taken away.
#include "play/PlayTest.h"

#include "app/ObjCppInterface.h"
#include "hud/gameGUI.h"
#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/FileUtils.h>
#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>
#include <engine/View.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using play_testing::kT;
using play_testing::LevelSetup;

constexpr int kPhoneInches = 5;
constexpr int kTabletInches = 9;

// The ground starts at row 4, the row on which playTouched places the hero, so the two have to
// change together. The width is the runway: tests with long runs need 60 or 80 columns to keep
// ground under the hero.
std::vector<std::string> flatRows(int width) {
    std::vector<std::string> rows(4, std::string(static_cast<std::size_t>(width), '.'));
    rows.insert(rows.end(), 2, std::string(static_cast<std::size_t>(width), '#'));
    return rows;
}

/// A level whose touch listener is registered and whose intro is over, the hero standing on
/// the ground, the interface's direction and action buttons in place.
class TouchControls : public play_testing::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        objcppwrapper::deviceInches = kPhoneInches;
    }
    void TearDown() override {
        objcppwrapper::deviceInches = 0;
        PlayTest::TearDown();
    }

    /// A view `width` design units wide (320 high) for the next level.
    static void useScreen(float width) {
        // The design size equals the size of the view, so a touch at x = 470 means 470 design
        // units with no scaling in between.
        engine::View* view = engine::View::create("play", {width, 320});
        view->setDesignResolutionSize(width, 320, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance().setView(view);
    }

    // The order matters. The level has to exist before its listener and the button pictures can be
    // attached, and introRunning is cleared because a running intro blocks the controls. Two
    // frames let the hero settle on the ground, and the sounds are cleared last so that played()
    // counts only what the test itself causes.
    gameEngine& playTouched(std::vector<std::string> rows, const LevelSetup& setup = {},
                            std::map<char, std::uint32_t> legend = {}) {
        gameEngine& level = play(itemsMap(std::move(rows), std::move(legend)), setup);
        level.registerTouchListener();
        m_gui->introRunning = false;
        // The fixture's RefPtr members hold the pictures, while the interface gets plain pointers.
        // A second call, as in the tests that loop over rows, lets go of the four sprites before.
        for (engine::RefPtr<engine::Sprite>* button : {&m_right, &m_left, &m_jump, &m_shoot})
            button->reset(engine::Sprite::create());
        m_gui->rightButtonOverlay = m_right.get();
        m_gui->leftButtonOverlay = m_left.get();
        m_gui->jumpButtonOverlay = m_jump.get();
        m_gui->throwButtonOverlay = m_shoot.get();
        for (engine::Sprite* button : {m_right.get(), m_left.get(), m_jump.get(), m_shoot.get()})
            button->setVisible(false);
        placeHero(6, 4);
        frames(2);  // standing
        clearSounds();
        return level;
    }

    // Takes the interface's pointers away before the fixture lets go of the sprites behind them.
    // TearDown does not do this, so every test ends with this call, and a looping test makes it
    // once per row.
    void TearDownButtons() {
        m_gui->rightButtonOverlay = m_gui->leftButtonOverlay = nullptr;
        m_gui->jumpButtonOverlay = m_gui->throwButtonOverlay = nullptr;
    }

    engine::RefPtr<engine::Sprite> m_right;
    engine::RefPtr<engine::Sprite> m_left;
    engine::RefPtr<engine::Sprite> m_jump;
    engine::RefPtr<engine::Sprite> m_shoot;
};

enum class Action { Pause, Shoot, Jump, Left, Right };

const char* nameOf(Action action) {
    switch (action) {
        case Action::Pause:
            return "pause";
        case Action::Shoot:
            return "shoot";
        case Action::Jump:
            return "jump";
        case Action::Left:
            return "left";
        case Action::Right:
            return "right";
    }
    return "";
}

// Many rows come in pairs around a border: on a 480 wide phone x = 104 runs left and 105 right. On
// the 640 wide phone the border is 150, or 135 in edition 1. The pause strip starts above y = 260
// and goes before the other zones, so (470, 261) pauses even with cones in hand. Shooting needs
// cones, y above 100 and x above 400, or above 515 on the 640 wide screen; otherwise the same
// finger jumps.
TEST_F(TouchControls, EachZoneStartsItsControlByDeviceKindAndScreen) {
    const struct {
        const char* screen;
        int inches;
        float width;  // of the view; 640 is twice its height, with a margin of 30
        int edition;
        int pineCones;
        engine::Vec2 at;
        Action action;
    } rows[] = {
        {"phone", kPhoneInches, 480, 3, 0, {104, 150}, Action::Left},
        {"phone", kPhoneInches, 480, 3, 0, {105, 150}, Action::Right},
        {"phone 2:1", kPhoneInches, 640, 3, 0, {149, 150}, Action::Left},
        {"phone 2:1", kPhoneInches, 640, 3, 0, {150, 150}, Action::Right},
        {"phone 2:1, edition 1", kPhoneInches, 640, 1, 0, {134, 150}, Action::Left},
        {"phone 2:1, edition 1", kPhoneInches, 640, 1, 0, {135, 150}, Action::Right},
        {"tablet", kTabletInches, 480, 3, 0, {82, 150}, Action::Left},
        {"tablet", kTabletInches, 480, 3, 0, {83, 150}, Action::Right},
        {"tablet 2:1", kTabletInches, 640, 3, 0, {100, 150}, Action::Right},
        {"top strip, left", kPhoneInches, 480, 3, 0, {50, 261}, Action::Pause},
        {"top strip, right", kPhoneInches, 480, 3, 5, {470, 261}, Action::Pause},
        {"below the strip", kPhoneInches, 480, 3, 0, {470, 260}, Action::Jump},
        {"right edge, no cones", kPhoneInches, 480, 3, 0, {470, 200}, Action::Jump},
        {"right edge, cones", kPhoneInches, 480, 3, 5, {401, 101}, Action::Shoot},
        {"right edge, cones, low", kPhoneInches, 480, 3, 5, {470, 100}, Action::Jump},
        {"right half, cones", kPhoneInches, 480, 3, 5, {400, 200}, Action::Jump},
        {"right edge 2:1, cones", kPhoneInches, 640, 3, 5, {516, 200}, Action::Shoot},
        {"right edge 2:1, cones", kPhoneInches, 640, 3, 5, {515, 200}, Action::Jump},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.screen << " at " << row.at.x << "," << row.at.y << ": " << nameOf(row.action));
        objcppwrapper::deviceInches = row.inches;
        useScreen(row.width);
        LevelSetup setup;
        setup.edition = row.edition;
        gameEngine& level = playTouched(flatRows(40), setup);
        m_gui->pineCones = row.pineCones;
        input().touchDown(1, row.at);
        // The expected values all derive from the row's one action, so a row also fails when a
        // second control starts along with the right one. No frame is stepped after the touch, so
        // a new run still has its starting speed of 1.
        EXPECT_EQ(m_gui->busyFlag, row.action == Action::Pause);
        EXPECT_EQ(level.projectiles.size(), row.action == Action::Shoot ? 1u : 0u);
        EXPECT_EQ(played("Shoot"), row.action == Action::Shoot ? 1 : 0);
        EXPECT_EQ(level.jumpAirborne, row.action == Action::Jump);
        EXPECT_EQ(played("Jump"), row.action == Action::Jump ? 1 : 0);
        EXPECT_EQ(level.leftHeld, row.action == Action::Left);
        EXPECT_EQ(m_left->isVisible(), row.action == Action::Left);
        EXPECT_FLOAT_EQ(level.runSpeedLeft, row.action == Action::Left ? 1.0f : 0.0f);
        EXPECT_EQ(level.rightHeld, row.action == Action::Right);
        EXPECT_EQ(m_right->isVisible(), row.action == Action::Right);
        EXPECT_FLOAT_EQ(level.runSpeedRight, row.action == Action::Right ? 1.0f : 0.0f);
        EXPECT_EQ(m_gui->pineCones, row.action == Action::Shoot ? row.pineCones - 1 : row.pineCones);
        input().touchUp(1);
        TearDownButtons();
    }
}

TEST_F(TouchControls, NothingStartsWhileTheInterfaceHoldsPlayOrATutorialPausesTheLevel) {
    const struct {
        const char* hold;
        bool busy;
        bool intro;
        bool gameOver;
        int tutorialPause;
    } rows[] = {{"pause menu", true, false, false, 0},
                {"intro", false, true, false, 0},
                {"game over", false, false, true, 0},
                {"tutorial", false, false, false, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hold);
        gameEngine& level = playTouched(flatRows(40));
        // These are written after playTouched, which clears introRunning. All four are set on each
        // row, so no hold carries over from the row before.
        m_gui->busyFlag = row.busy;
        m_gui->introRunning = row.intro;
        m_gui->gameOverShown = row.gameOver;
        level.tutorialPause = row.tutorialPause;
        level.setTapToContinueCount(100);
        input().touchDown(1, {200, 150});
        input().touchDown(2, {470, 150});
        EXPECT_FALSE(level.rightHeld);
        EXPECT_FLOAT_EQ(level.runSpeedRight, 0.0f);
        EXPECT_FALSE(level.jumpAirborne);
        EXPECT_FALSE(level.jumpHeld);
        EXPECT_EQ(level.getTapToContinueCount(), 0) << "every touch counts as the player's";
        input().touchUp(1);
        input().touchUp(2);
        TearDownButtons();
    }
}

TEST_F(TouchControls, ASlideIntoTheLeftZoneTurnsARunRoundThroughABrake) {
    gameEngine& level = playTouched(flatRows(60));
    input().touchDown(1, {200, 150});
    frames(40);
    ASSERT_FLOAT_EQ(level.runSpeedRight, 22.0f) << "full speed";
    const float x = heroMapX();
    // The finger stays down and only moves across the border, so the turn comes from the move
    // alone. For the brake, 22 / 5 = 4.4 is cut to 4 and stored as a negative speed, like a slide.
    input().touchMove(1, {60, 150});
    // A fifth of the run, whole units, is left as a brake; the left run starts from 1.
    EXPECT_FLOAT_EQ(level.runSpeedRight, -4.0f);
    EXPECT_FLOAT_EQ(level.runSpeedLeft, 1.0f);
    EXPECT_TRUE(level.leftHeld);
    EXPECT_FALSE(level.rightHeld);
    EXPECT_TRUE(level.facingLeft);
    EXPECT_LT(level.heroSprite->getScaleX(), 0.0f) << "turned at once";
    EXPECT_EQ(played("mibFlip1"), 1);
    EXPECT_TRUE(m_left->isVisible());
    EXPECT_FALSE(m_right->isVisible());
    // The brake has to run out before the left run can win back the ground, so the position is
    // compared only after 60 frames.
    frames(60);
    EXPECT_LT(heroMapX(), x) << "it runs left";
    // Sliding on within the left zone presses left again without a second turn.
    input().touchMove(1, {50, 150});
    EXPECT_EQ(played("mibFlip1"), 1);
    input().touchUp(1);
    TearDownButtons();
}

TEST_F(TouchControls, SlidesOverTheRightHalfOrThePauseStripChangeNothing) {
    gameEngine& level = playTouched(flatRows(40));
    input().touchDown(1, {200, 150});
    input().touchMove(1, {300, 150});
    input().touchMove(1, {60, 290});  // into the pause strip above the left button
    EXPECT_TRUE(level.rightHeld);
    EXPECT_FALSE(level.leftHeld);
    EXPECT_FLOAT_EQ(level.runSpeedLeft, 0.0f);
    // The finger was last in the pause strip, yet it is lifted over the right button, which ends
    // the run before the next finger's jump is checked.
    input().touchUp(1, {200, 150});
    input().touchDown(2, {400, 150});  // a jump; sliding on the right half does not press again
    frames(1);
    // A new press in the air would start a second jump and write jumpSpeed anew, so an unchanged
    // speed shows that the move was not taken as a press.
    const float jumpSpeed = level.jumpSpeed;
    input().touchMove(2, {300, 150});
    EXPECT_FLOAT_EQ(level.jumpSpeed, jumpSpeed);
    EXPECT_FALSE(level.leftHeld || level.rightHeld);
    input().touchUp(2);
    TearDownButtons();
}

TEST_F(TouchControls, AJumpPressOnAWallLeapsAwayFromIt) {
    std::vector<std::string> rows(10, std::string(8, '.'));
    rows[8] = rows[9] = std::string(8, '#');
    // Column 2 becomes a wall from the top down to the ground. Its right side is at 3 * 27 = 81
    // points, and the hero is put 10 points to the right of it, already falling, so that one frame
    // is enough to cling.
    for (int r = 0; r < 8; ++r) rows[static_cast<std::size_t>(r)][2] = 'w';
    gameEngine& level = playTouched(rows, {}, {{'w', 5}});
    level.wallClingEnabled = true;
    level.heroSprite->setPosition(level.tileMap->getPositionX() + 3 * kT + 10.0f, rowTop(2));
    level.fallAirborne = true;
    level.fallSpeed = -2.0f;
    frames(1);
    ASSERT_TRUE(level.wallLeft) << "clings to the wall on its left";
    clearSounds();
    const float x = heroMapX();
    input().touchDown(1, {400, 150});
    EXPECT_EQ(level.jumpPhase, 2);
    EXPECT_TRUE(level.jumpAirborne);
    EXPECT_FALSE(level.fallAirborne);
    EXPECT_FLOAT_EQ(level.jumpSpeed, 8.0f);
    EXPECT_FLOAT_EQ(level.jumpHeightFactor, 75.0f);
    EXPECT_FLOAT_EQ(level.runSpeedRight, -50.0f) << "a push away from the wall";
    EXPECT_FLOAT_EQ(level.runSpeedLeft, 0.0f);
    EXPECT_EQ(level.heroState, 4);
    EXPECT_EQ(frameOf(level.heroSprite), "Pim_Jump_0001.png");
    EXPECT_EQ(played("Jump"), 1);
    frames(10);
    EXPECT_GT(heroMapX(), x + 20.0f) << "away from the wall";
    input().touchUp(1);
    TearDownButtons();
}

// With a ring in reach a press goes to the rope instead of the jump, so the jump sound and
// jumpAirborne stay out of it. Lifting the finger does not let go: onRope is checked after
// touchUp, and it takes a second press to end it.
TEST_F(TouchControls, AJumpPressWithARingInReachShootsTheHookAndTheNextLetsGo) {
    gameEngine& level = playTouched(flatRows(40));
    level.ropeIndex = 0;  // a ring in reach
    const int pose = level.heroState;
    input().touchDown(1, {400, 150});
    input().touchUp(1);
    EXPECT_TRUE(level.onRope);
    EXPECT_EQ(level.jumpPhase, 2);
    EXPECT_FLOAT_EQ(level.hookExtension, 0.0f);
    EXPECT_EQ(played("ShootHook"), 1);
    EXPECT_EQ(played("Jump"), 0) << "no jump";
    EXPECT_FALSE(level.jumpAirborne);
    EXPECT_EQ(level.heroState, pose) << "the pose stays";

    // Letting go while swinging right at 64 points a second: the swing goes on as a slide.
    level.lastStepX = 64.0f;
    // No frame has been stepped since the hook was shot, so the swing is given by hand in
    // lastStepX. Letting go plays the hook's sound again, which makes two.
    input().touchDown(1, {400, 150});
    EXPECT_FALSE(level.onRope);
    EXPECT_FLOAT_EQ(level.runSpeedLeft, -16.0f);
    EXPECT_FLOAT_EQ(level.runSpeedRight, 0.0f);
    EXPECT_EQ(played("ShootHook"), 2);
    EXPECT_EQ(played("Jump"), 0);
    input().touchUp(1);
    TearDownButtons();
}

// jumpPhase sets the limit: the first press makes it 2, the second 3, and at 3 a further press in
// the air is ignored. The second jump starts again at speed 8, whatever was left of the first.
TEST_F(TouchControls, ASecondPressInTheAirJumpsAgainWithFourPuffs) {
    gameEngine& level = playTouched(flatRows(40));
    input().touchDown(1, {400, 150});
    input().touchUp(1);
    EXPECT_EQ(level.jumpPhase, 2);
    frames(5);
    ASSERT_TRUE(level.jumpAirborne);
    const std::size_t before = level.tileMap->getChildrenCount();
    input().touchDown(1, {400, 150});
    EXPECT_EQ(level.jumpPhase, 3);
    EXPECT_FLOAT_EQ(level.jumpSpeed, 8.0f);
    EXPECT_EQ(level.tileMap->getChildrenCount(), before + 4) << "puffs under the feet";
    EXPECT_EQ(played("Jump"), 2);
    input().touchUp(1);
    frames(5);
    // A third press in the air does nothing.
    input().touchDown(1, {400, 150});
    EXPECT_EQ(level.jumpPhase, 3);
    EXPECT_EQ(played("Jump"), 2);
    input().touchUp(1);
    TearDownButtons();
}

// The finger goes down on the right button and may be lifted elsewhere without a move in between.
// Either way the direction is no longer held, but only a lift on its own button turns the run into
// a slide of twice its speed: a run of 20 would become -40.
TEST_F(TouchControls, LiftingADirectionFingerReleasesTheRunOnlyOnItsButton) {
    const struct {
        const char* lift;
        float x;
        bool released;  // the run turns into a slide
    } rows[] = {{"on the right button", 200, true}, {"on the left button", 50, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lift);
        gameEngine& level = playTouched(flatRows(60));
        input().touchDown(1, {200, 150});
        frames(20);
        const float speed = level.runSpeedRight;
        ASSERT_GT(speed, 10.0f);
        input().touchUp(1, {row.x, 150});
        EXPECT_FALSE(level.rightHeld);
        EXPECT_FALSE(m_right->isVisible());
        EXPECT_FLOAT_EQ(level.runSpeedRight, row.released ? -2.0f * speed : speed);
        TearDownButtons();
    }
}

// A cancelled touch has to end what it started, or the hero would go on running with no finger on
// the screen.
TEST_F(TouchControls, AFingerTheSystemTakesAwayReleasesItsRunAndJump) {
    gameEngine& level = playTouched(flatRows(80));
    input().touchDown(1, {200, 150});
    input().touchDown(2, {400, 150});
    frames(20);
    ASSERT_GT(level.runSpeedRight, 10.0f);
    ASSERT_TRUE(level.jumpHeld);
    input().cancelAllTouches();
    EXPECT_FALSE(level.rightHeld);
    EXPECT_FALSE(level.jumpHeld);
    EXPECT_FALSE(level.jumpSustain);
    EXPECT_FALSE(m_right->isVisible());
    EXPECT_FALSE(m_jump->isVisible());
    EXPECT_LT(level.runSpeedRight, 0.0f) << "the run slides out";
    // The slide takes time to die out, so x is read after 120 frames and compared 30 frames later.
    frames(120);
    const float x = heroMapX();
    frames(30);
    EXPECT_FLOAT_EQ(heroMapX(), x) << "and stops";
    EXPECT_FLOAT_EQ(level.runSpeedRight, 0.0f);
    TearDownButtons();
}

// pushLeft is called directly and no frame is stepped, so the lock of 20 frames is in force
// throughout. Picture and run are handled apart: the press shows the button at once but leaves the
// speed of 5 as it was.
TEST_F(TouchControls, DuringASteeringLockTheButtonPicturesFollowTheFinger) {
    gameEngine& level = playTouched(flatRows(40));
    level.steerLockFrames = 20;
    level.runSpeedLeft = 5.0f;
    level.pushLeft(true);
    EXPECT_TRUE(m_left->isVisible());
    EXPECT_FLOAT_EQ(level.runSpeedLeft, 5.0f) << "the run waits for the lock";
    level.pushLeft(false);
    EXPECT_FALSE(m_left->isVisible()) << "a lifted finger shows no held direction";
    EXPECT_FALSE(level.leftHeld);
    TearDownButtons();
}

// A shot takes its direction from the sign of the hero's x scale, for speed and rotation alike. In
// water it flies at 0.65 of its speed: 7 * 0.65 = 4.55.
TEST_F(TouchControls, AShotFliesTheWayTheHeroFaces) {
    const struct {
        bool right;
        bool water;
        float speed;
        float rotation;
    } rows[] = {{true, false, 7.0f, 90.0f}, {false, false, -7.0f, -90.0f}, {true, true, 4.55f, 90.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.right ? "right" : "left") << (row.water ? " in water" : ""));
        gameEngine& level = playTouched(flatRows(40));
        m_gui->pineCones = 3;
        level.heroSprite->setScaleX(row.right ? 1.0f : -1.0f);
        if (row.water) level.swimming = 1;
        const int tag = level.projectileTagCounter;
        level.pushShoot(true);
        ASSERT_EQ(level.projectiles.size(), 1u);
        engine::Sprite* shot = level.projectiles[0];
        const LevelObjectRecord& r = *findObjectRecord(shot);
        EXPECT_FLOAT_EQ(r.kind, 1.0f);
        EXPECT_NEAR(r.speed, row.speed, 1e-5);
        EXPECT_FLOAT_EQ(r.param, 1.0f);
        EXPECT_FLOAT_EQ(shot->getRotation(), row.rotation);
        EXPECT_FLOAT_EQ(shot->getScaleX(), 0.75f);
        // The shot is a child of the level and not of the map, so its position compares directly
        // with the hero's, 24 points higher.
        EXPECT_EQ(shot->getParent(), &level);
        // The shot takes the counter's value from before the press and the counter then moves on
        // by 1, so the next shot gets a different tag.
        EXPECT_EQ(shot->getTag(), tag);
        EXPECT_EQ(level.lastProjectileTag, tag);
        EXPECT_EQ(level.projectileTagCounter, tag + 1);
        EXPECT_EQ(shot->getPosition(), hero() + engine::Vec2(0.0f, 24.0f));
        EXPECT_EQ(m_gui->pineCones, 2);
        EXPECT_TRUE(m_shoot->isVisible());
        level.pushShoot(false);
        EXPECT_FALSE(m_shoot->isVisible());
        TearDownButtons();
    }
}

// 540 is the first count at which a touch resumes the music; 539 leaves it paused. Either way the
// touch sets the count back to 0.
TEST_F(TouchControls, InEditionOneTheFirstTouchAfterTheIdleOverlayResumesTheMusic) {
    for (const int idle : {539, 540}) {
        SCOPED_TRACE(idle);
        LevelSetup setup;
        setup.edition = 1;
        gameEngine& level = playTouched(flatRows(40), setup);
        // The test brings its own sound file, and the cached file lookups are dropped so that the
        // new file is found.
        state().dir().write("res/music.mp3", "music");
        engine::FileUtils::shared().purgeCachedEntries();
        auto& audio = engine::AudioEngine::shared();
        const int music = audio.play("music.mp3", true);
        audio.pause(music);
        // The touch can only resume a sound whose id it knows, and this setting passes on the id
        // of the music paused above.
        settings().setInt("BackgroundVariable", music);
        level.setTapToContinueCount(idle);
        input().touchDown(1, {200, 150});
        EXPECT_EQ(audio.state(music), idle >= 540 ? engine::SoundState::Playing : engine::SoundState::Paused);
        EXPECT_EQ(level.getTapToContinueCount(), 0);
        input().touchUp(1);
        audio.stop(music);
        TearDownButtons();
    }
}

TEST_F(TouchControls, TheAutoPauseSwitchFlipsAndIsKept) {
    gameEngine& level = playTouched(flatRows(40));
    level.tapToContinueEnabled = true;
    level.enableTapToContinue();
    EXPECT_FALSE(level.tapToContinueEnabled);
    // The default given here is the opposite of the expected value, so a switch that was not saved
    // fails the check. The read after the second flip does the same.
    EXPECT_FALSE(settings().getBool("tapToContinueEnabled", true));
    EXPECT_EQ(played("Button"), 1);
    level.enableTapToContinue();
    EXPECT_TRUE(settings().getBool("tapToContinueEnabled", false));
    TearDownButtons();
}

}  // namespace
