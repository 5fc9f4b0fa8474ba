/*
 * Drives the level scene from creation through its timed loading stages into play, and checks what
 * it leaves in its own fields, in the settings and in the audio engine. A case usually prepares
 * settings and resource files first, since loading reads them, then calls startLevel() and
 * runToPlay(), which ends at stage D, where the shared pointer goes live. Delays after that point
 * are measured with stepSeconds. Cases that start a level per row replace it with an empty scene
 * and step two frames, so the old level is gone before the next row begins; settings and files
 * carry over between rows.
 */
#include "level/LevelTest.h"

#include "app/ObjCppInterface.h"
#include "hud/gameGUI.h"
#include "level/gameEngine.h"
#include "level/levelEffects.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Random.h>
#include <engine/Scene.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>
#include <engine/View.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using level_testing::LevelTest;

using LevelScene = LevelTest;

engine::Director& director() { return engine::Director::getInstance(); }

// Gives -1 for a null node or one with another parent, so a single comparison of the result covers
// existence, parent and order together.
std::vector<int> childZOrders(const engine::Node* parent, const std::vector<const engine::Node*>& nodes) {
    std::vector<int> orders;
    for (const engine::Node* node : nodes) {
        orders.push_back(node != nullptr && node->getParent() == parent ? node->getLocalZOrder() : -1);
    }
    return orders;
}

TEST_F(LevelScene, NewSceneStartsEmpty) {
    // The level is itself the scene, which is why the returned pointer can be cast down. It is not
    // handed to the director here, so no loading stage runs and the fields keep their starting
    // values.
    auto* level = static_cast<gameEngine*>(gameEngine::scene());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->rewindRing.size(), 25000U);
    EXPECT_TRUE(std::all_of(level->rewindRing.begin(), level->rewindRing.end(), [](const RewindRecord& r) {
        return r.mapX == 0.0f && r.heroY == 0.0f && r.heroState == 0 && !r.grounded;
    }));
    EXPECT_EQ(level->markerPoints.size(), 31U);
    EXPECT_TRUE(std::all_of(level->markerPoints.begin(), level->markerPoints.end(), [](const MarkerPoint& m) {
        return m.x == 0.0f && m.kind == 0 && m.active == 0;
    }));
    EXPECT_TRUE(level->items.empty());
    EXPECT_TRUE(level->enemies.empty());
    EXPECT_TRUE(level->joinedLayers.empty());
    EXPECT_EQ(level->tileMap, nullptr);
    EXPECT_EQ(level->touchListener, nullptr);
    EXPECT_EQ(level->mapSizeTiles, 0);
    EXPECT_EQ(level->getName(), "gameEngine");
}

TEST_F(LevelScene, LivePointerOnlyFromStageD) {
    gameEngine* level = startLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(gameEngine::sharedInstance(), nullptr);
    // Together with the 0.3 s step below this brackets stage D between 1.6 s and 1.9 s after the
    // start.
    stepSeconds(1.6f);  // stages A to C have run
    EXPECT_EQ(gameEngine::sharedInstance(), nullptr);
    stepSeconds(0.3f);
    EXPECT_EQ(gameEngine::sharedInstance(), level);
    // The callback is looked up by its string name, so renaming it in one place only would fail
    // here.
    EXPECT_TRUE(level->isScheduled("AnimationFkt"));
}

TEST_F(LevelScene, LoadingScreenNodesAndText) {
    const struct {
        std::uint32_t draw;
        const char* text;
    } rows[] = {{0, "Wake up enemies . . ."}, {1, "Build level . . ."}, {2, "Place blocks . . ."},
                {3, "Plant trees . . ."},     {4, "Build level . . ."}, {9, "Build level . . ."}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.draw);
        // Pinned before startLevel, which picks the text. Draws 4 and 9 both give the text of draw
        // 1, so the draw isn't simply taken modulo the four texts: 4 % 4 would give the first one.
        engine::pinRandom({row.draw});
        gameEngine* level = startLevel();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->loadingLabel, nullptr);
        EXPECT_EQ(level->loadingLabel->getString(), row.text);
        // The cover at 9002 lies over the bar at 9001 and under the frame at 9003, which is what
        // lets its movement reveal the bar. The label is on top.
        EXPECT_EQ(childZOrders(level, {level->loadingBackdrop, level->loadingPicture, level->progressBar,
                                       level->progressCover, level->progressBack, level->loadingLabel}),
                  (std::vector<int>{9000, 9001, 9001, 9002, 9003, 9004}));
        // The backdrop is opaque at once, while the picture is given six frames to reach full
        // opacity.
        EXPECT_EQ(level->loadingBackdrop->getOpacity(), 255);
        stepFrames(6);
        EXPECT_EQ(level->loadingPicture->getOpacity(), 255);
        director().replaceScene(engine::Scene::create());
        stepFrames(2);
    }
}

TEST_F(LevelScene, CoverUncoversTheBarFromTheLeft) {
    gameEngine* level = startLevel();
    ASSERT_NE(level, nullptr);
    const float start = level->progressCover->getPositionX();
    const float bar = level->progressBack->getBoundingBox().size.width;
    stepSeconds(1.0f);
    const float midway = level->progressCover->getPositionX();
    EXPECT_GT(midway, start);
    stepSeconds(0.7f);  // stage C has widened the cover
    EXPECT_NEAR(level->progressCover->getScaleX(), 1.2f, 1e-4f);
    // The four moves add up to 1/4 + 1/3 + 1/3 + 1/4 = 7/6 of the frame's width, so the cover
    // can't get further than that from its start.
    EXPECT_LE(level->progressCover->getPositionX(), start + bar * 7.0f / 6.0f + 0.01f);
}

TEST_F(LevelScene, CoverMovesAddUpWhileTheStagesRun) {
    // Moves of a quarter (at once, 1.5 s), a third (A at 0.05 s, 1 s), a third (B at 0.25 s, 2 s)
    // and a quarter (C at 0.75 s, 4 s) of the frame's width, none waiting for the one before.
    gameEngine* level = startLevel();
    ASSERT_NE(level, nullptr);
    const float start = level->progressCover->getPositionX();
    const float bar = level->progressBack->getBoundingBox().size.width;
    stepSeconds(1.7f);
    // At 1.7 s the first move and A's are complete, B's has run 1.45 of its 2 s and C's 0.95 of
    // its 4 s: 0.25 + 0.333 + 0.242 + 0.059 gives about 0.884 of the width. The 3 % tolerance
    // leaves room for stages starting on whole frames.
    const float expected =
        bar * (0.25f + 1.0f / 3.0f + (1.0f / 3.0f) * (1.45f / 2.0f) + 0.25f * (0.95f / 4.0f));
    EXPECT_NEAR(level->progressCover->getPositionX() - start, expected, bar * 0.03f);
}

TEST_F(LevelScene, CoverWidensMoreInEdition2) {
    settings().setInt("QX_Version", 2);
    gameEngine* level = startLevel();
    ASSERT_NE(level, nullptr);
    // Stage C at 0.75 s has already widened the cover. The tolerance is tight enough to tell 1.21
    // from the 1.2 of the case without this edition setting.
    stepSeconds(1.0f);
    EXPECT_NEAR(level->progressCover->getScaleX(), 1.21f, 1e-4f);
}

TEST_F(LevelScene, LoadingStopsWhenTheViewIsGone) {
    gameEngine* level = startLevel();
    ASSERT_NE(level, nullptr);
    director().setView(nullptr);
    // Stage D would have run by 1.9 s, so 2.5 s shows that loading has stopped and is not just
    // late. The picture stays because its removal follows stage D.
    stepSeconds(2.5f);
    EXPECT_EQ(gameEngine::sharedInstance(), nullptr);
    EXPECT_NE(level->loadingPicture, nullptr);
}

TEST_F(LevelScene, LoadingScreenGoesAndTouchesArriveOneSecondAfterStageD) {
    gameEngine* level = startLevel();
    ASSERT_NE(level, nullptr);
    runToPlay();
    ASSERT_EQ(gameEngine::sharedInstance(), level);
    // Taken at stage D as the baseline, so the difference checked at the end is the touch listener
    // alone.
    const std::size_t listenersAtD = director().getEventDispatcher().getListenerCount();
    EXPECT_EQ(level->touchListener, nullptr);
    EXPECT_EQ(level->progressCover->getOpacity(), 0);
    // 0.9 s and then 0.2 s more put the checks on either side of the one second mark. Before it
    // the loading nodes still exist, though already faded out.
    stepSeconds(0.9f);
    EXPECT_NE(level->loadingPicture, nullptr);
    EXPECT_EQ(level->touchListener, nullptr);
    EXPECT_EQ(level->loadingPicture->getOpacity(), 0) << "faded out after 0.4 s plus 0.4 s";
    stepSeconds(0.2f);
    // The fields have to be cleared along with the nodes, or later code testing them for null
    // would follow dangling pointers.
    EXPECT_EQ(level->loadingPicture, nullptr);
    EXPECT_EQ(level->loadingBackdrop, nullptr);
    EXPECT_EQ(level->progressBack, nullptr);
    EXPECT_EQ(level->progressCover, nullptr);
    EXPECT_EQ(level->progressBar, nullptr);
    EXPECT_EQ(level->loadingLabel, nullptr);
    // Loading nodes sit at 9000 and above, so this also catches one that was dropped from its
    // field but left in the scene.
    for (const engine::Node* child : level->getChildren()) EXPECT_LT(child->getLocalZOrder(), 9000);
    ASSERT_NE(level->touchListener, nullptr);
    EXPECT_TRUE(level->touchListener->isEnabled());
    EXPECT_EQ(director().getEventDispatcher().getListenerCount(), listenersAtD + 1);
}

TEST_F(LevelScene, StageDWritesTheScreenFlags) {
    const char* closed[] = {"CoinPopup", "subscriptionPopup",   "eventPopup", "heartPopup",     "wheelPopup",
                            "Mapscene",  "dailyChallengeScene", "charPopup",  "giftPopupReward"};
    // Each flag starts as the opposite of what stage D should write, so an untouched one shows up
    // as a failure.
    for (const char* key : closed) settings().setBool(key, true);
    settings().setBool("inGame", false);
    startLevel();
    stepSeconds(1.0f);
    // One second in, stage D has not run yet, so the flag must still be as the test set it.
    EXPECT_FALSE(settings().getBool("inGame"));
    runToPlay();
    EXPECT_TRUE(settings().getBool("inGame"));
    // With true as the fallback, a key that was erased instead of being written as false fails
    // too.
    for (const char* key : closed) EXPECT_FALSE(settings().getBool(key, true)) << key;
}

TEST_F(LevelScene, StageDPreloadsTheEffects) {
    auto& audio = engine::AudioEngine::shared();
    // Drops the calls recorded earlier, so only preloads made by this level count.
    audio.clearCalls();
    startLevel();
    runToPlay();
    std::vector<std::string> preloaded;
    for (const auto& call : audio.calls()) {
        if (call.op == engine::AudioOp::Preload) preloaded.push_back(call.file);
    }
    // Every effect of the level's list reaches the audio engine before play, the ones every level
    // plays from its first jump on among them.
    for (std::string_view effect : levelEffects::kPreloaded) {
        const std::string file = std::string(effect) + ".mp3";
        EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), file), preloaded.end()) << file;
    }
    // The loop above can't notice an effect missing from the list itself, so three names are
    // checked against the list directly.
    for (std::string_view effect : {"Jump", "Land", "Shoot"}) {
        EXPECT_NE(std::find(levelEffects::kPreloaded.begin(), levelEffects::kPreloaded.end(), effect),
                  levelEffects::kPreloaded.end())
            << effect;
    }
}

TEST_F(LevelScene, MusicStopsWhenTheLevelLoads) {
    writeResource("MenuMusic.mp3", "ID3");
    auto& audio = engine::AudioEngine::shared();
    const int music = audio.play("MenuMusic.mp3", true);
    ASSERT_EQ(audio.state(music), engine::SoundState::Playing);
    // The id of the playing music reaches the level through this setting. The state is checked
    // right after startLevel, without stepping, so the stop belongs to the start and not to a
    // later stage.
    settings().setInt("BackgroundVariable", music);
    startLevel();
    EXPECT_EQ(audio.state(music), engine::SoundState::Stopped);
}

TEST_F(LevelScene, StageDStartValues) {
    settings().setBool("IAPMagnetItemEnabled", true);
    settings().setInt("selectedLevel", 7);
    gameEngine* level = startLevel();
    runToPlay();
    ASSERT_EQ(gameEngine::sharedInstance(), level);
    EXPECT_EQ(level->selectedLevel, 7);
    // With the magnet setting on, the level starts with a very large frame count, unlike the
    // run-faster counter, which starts at 0.
    EXPECT_EQ(level->magnetFrames, 9999999);
    EXPECT_EQ(level->runFasterFrames, 0);
    EXPECT_EQ(level->heroState, 1);
    EXPECT_EQ(level->ropeIndex, -1);
    EXPECT_FLOAT_EQ(level->topLine, 999999.0f);
    EXPECT_FLOAT_EQ(level->tileUnit, 27.0f);
    EXPECT_FLOAT_EQ(level->visibleWidth, 480.0f);
    EXPECT_FLOAT_EQ(level->visibleHeight, 320.0f);
    EXPECT_FALSE(level->wideScreen);
    EXPECT_EQ(level->screenInsetX, 0);
    ASSERT_NE(gameGUI::sharedInstance(), nullptr);
    EXPECT_EQ(gameGUI::sharedInstance()->getParent(), level);
    // Order 6 is far below the loading nodes at 9000 and up, so the loading screen covers the GUI
    // until it has faded.
    EXPECT_EQ(gameGUI::sharedInstance()->getLocalZOrder(), 6);
    EXPECT_TRUE(director().getScheduler().hasUpdate(level));
}

TEST_F(LevelScene, LevelTypeFromTheItemsTileSet) {
    const struct {
        const char* picture;
        int type;
    } rows[] = {{"TileMap_4.png", 4}, {"TileMap_8.png", 8}, {"Grass.png", 7}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.picture);
        // The same map file is rewritten for each row before the level loads it. The type is the
        // number in the tile set's picture name, so TileMap_8.png gives 8; Grass.png has no number
        // and gives 7.
        writeMap("Level1.tmx", 10, 10, 1, row.picture);
        gameEngine* level = startLevel();
        runToPlay();
        ASSERT_EQ(gameEngine::sharedInstance(), level);
        EXPECT_EQ(level->getLevelType(), row.type);
        director().replaceScene(engine::Scene::create());
        stepFrames(2);
    }
}

TEST_F(LevelScene, ChosenBoostsFireInTurnAndSpendTheirStock) {
    settings().setInt("BoostA", 3);
    settings().setInt("BoostB", 1);
    settings().setInt("BoostC", 2);
    for (const char* flag : {"BoostASelected", "BoostBSelected", "BoostCSelected"})
        settings().setBool(flag, true);
    // Ten cones are well below the limit at which the pine cone boost is held back, so BoostB is
    // free to fire.
    settings().setInt("1tempZapfen", 10);
    startLevel();
    runToPlay();
    // Times count from stage D, and each pair of rows brackets one boost: A fires between 2.70 and
    // 2.80 s, B between 3.70 and 3.80 s, C between 4.20 and 4.30 s.
    const struct {
        float atSeconds;
        int a, b, c;
    } checks[] = {{2.70f, 3, 1, 2}, {2.80f, 2, 1, 2}, {3.70f, 2, 1, 2},
                  {3.80f, 2, 0, 2}, {4.20f, 2, 0, 2}, {4.30f, 2, 0, 1}};
    float elapsed = 0.0f;
    for (const auto& check : checks) {
        SCOPED_TRACE(check.atSeconds);
        // The table holds absolute times, so only the difference is stepped: from 2.80 to 3.70
        // that is 0.9 s.
        stepSeconds(check.atSeconds - elapsed);
        elapsed = check.atSeconds;
        EXPECT_EQ(settings().getInt("BoostA"), check.a);
        EXPECT_EQ(settings().getInt("BoostB"), check.b);
        EXPECT_EQ(settings().getInt("BoostC"), check.c);
    }
    // A went from 3 to 2 and C from 2 to 1, so both stay selected for the next level; only B, from
    // 1 to 0, loses its selection.
    EXPECT_TRUE(settings().getBool("BoostASelected"));
    EXPECT_FALSE(settings().getBool("BoostBSelected")) << "its last one was spent";
    EXPECT_TRUE(settings().getBool("BoostCSelected"));
}

TEST_F(LevelScene, PineConeBoostWaitsWhenTheConesAreFull) {
    // Each pair of rows sits on a limit. Normally 49 cones still take the boost and 50 keep it in
    // stock; in ghoul mode 35 take it and 36 keep it.
    const struct {
        int cones;
        bool ghoul;
        int stockAfter;
    } rows[] = {{49, false, 0}, {50, false, 1}, {35, true, 0}, {36, true, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cones);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        // Stock and selection are set again in each row, because a row that spends its only boost
        // leaves both cleared.
        settings().setInt("BoostB", 1);
        settings().setBool("BoostBSelected", true);
        settings().setInt("1tempZapfen", row.cones);
        startLevel();
        runToPlay();
        // Past the 3.8 s by which BoostB has fired, so unspent stock means it was held back.
        stepSeconds(4.0f);
        EXPECT_EQ(settings().getInt("BoostB"), row.stockAfter);
        director().replaceScene(engine::Scene::create());
        stepFrames(2);
    }
}

TEST_F(LevelScene, CostumeKindFromTheFirstCharacterKeyOutsideEdition1) {
    // Outside edition 1 the kind is the place of the first enabled key in the list below: Girl is
    // third and Angel sixth, so enabling both gives 3. With no key enabled it is 8. Edition 1
    // keeps kind 0 whatever is enabled, yet its kid flag still follows the kid key.
    const struct {
        int edition;
        std::vector<const char*> keys;
        int kind;
        bool kid;
    } rows[] = {
        {3, {"IAPKidPimEnabled"}, 2, true},      {3, {"IAPAngelPimEnabled", "IAPGirlPimEnabled"}, 3, false},
        {2, {"IAPZombiePimEnabled"}, 7, false},  {3, {}, 8, false},
        {1, {"IAPRoboterPimEnabled"}, 0, false}, {1, {"IAPKidPimEnabled"}, 0, true}};
    const char* all[] = {"IAPOriginalPimEnabled", "IAPKidPimEnabled",     "IAPGirlPimEnabled",
                         "IAPSuperPimEnabled",    "IAPRoboterPimEnabled", "IAPAngelPimEnabled",
                         "IAPZombiePimEnabled",   "IAPPiratPimEnabled"};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edition);
        SCOPED_TRACE(row.kind);
        settings().setInt("QX_Version", row.edition);
        // Settings outlive a row, so a key left on by the previous one could come first in the
        // order and decide the kind.
        for (const char* key : all) settings().setBool(key, false);
        for (const char* key : row.keys) settings().setBool(key, true);
        gameEngine* level = startLevel();
        runToPlay();
        ASSERT_EQ(gameEngine::sharedInstance(), level);
        EXPECT_EQ(level->costumeKind, row.kind);
        EXPECT_EQ(level->kidCostume, row.kid);
        director().replaceScene(engine::Scene::create());
        stepFrames(2);
    }
}

TEST_F(LevelScene, TheSubscriptionCharacterDressesTheHeroOnlyWhileOwned) {
    // Either the subscription or the purchase is enough for kind 8; without both, the hero falls
    // back to kind 1.
    const struct {
        bool subscribed;
        bool bought;
        int kind;
    } rows[] = {{true, false, 8}, {false, true, 8}, {false, false, 1}};
    settings().setInt("QX_Version", 3);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        settings().setBool("PremiumSub", row.subscribed);
        // This key says the character is owned; the one with the Enabled ending, set below, says
        // it is selected. The last row has it selected but not owned.
        settings().setBool("IAPPiratPim", row.bought);
        // Cleared for each row, so finding it true afterwards means that loading switched the
        // selection back to the default.
        settings().setBool("IAPOriginalPimEnabled", false);
        settings().setBool("IAPPiratPimEnabled", true);
        gameEngine* level = startLevel();
        runToPlay();
        ASSERT_EQ(gameEngine::sharedInstance(), level);
        EXPECT_EQ(level->costumeKind, row.kind);
        EXPECT_EQ(settings().getBool("IAPOriginalPimEnabled"), row.kind == 1) << "the default selected instead";
        director().replaceScene(engine::Scene::create());
        stepFrames(2);
    }
}

TEST_F(LevelScene, EnemyCullingWidthByDevice) {
    // The first two rows share a width and the last two a screen size, which shows that the extra
    // depends on both: 10 inches gives 20 at the width where 5 inches gives 50, and the narrower 5
    // inch view gives 30.
    const struct {
        int inches;
        float width;
        float extra;
    } rows[] = {{10, 568.0f, 20.0f}, {5, 568.0f, 50.0f}, {5, 480.0f, 30.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        objcppwrapper::deviceInches = row.inches;
        // Set before startLevel, since visibleWidth is expected to follow the frame size of the
        // view the level loads with.
        director().getView()->setFrameSize({row.width, 320});
        gameEngine* level = startLevel();
        runToPlay();
        ASSERT_EQ(gameEngine::sharedInstance(), level);
        EXPECT_FLOAT_EQ(level->visibleWidth, row.width);
        EXPECT_FLOAT_EQ(level->enemyCullExtra, row.extra);
        director().replaceScene(engine::Scene::create());
        stepFrames(2);
    }
    // A global outside the settings, put back so that later tests don't inherit the last row's
    // size.
    objcppwrapper::deviceInches = 0;
}

TEST_F(LevelScene, InvincibilityBoostInGhoulModeWaitsAndCentresTheView) {
    settings().setBool("ghoulTownEnabled", true);
    settings().setInt("BoostE", 2);
    settings().setInt("BoostC", 2);
    settings().setBool("BoostCSelected", true);
    settings().setInt("selectedLevel", 12);
    gameEngine* level = startLevel();
    runToPlay();
    ASSERT_EQ(gameEngine::sharedInstance(), level);
    EXPECT_TRUE(level->boostESwitch);
    EXPECT_TRUE(level->ghoulCenterCamera);
    // Without ghoul mode BoostC is spent by 4.3 s after stage D, so stock still untouched at 5 s
    // was withheld and not just waiting its turn.
    stepSeconds(5.0f);
    EXPECT_EQ(settings().getInt("BoostC"), 2) << "not applied by loading in ghoul mode";
    EXPECT_EQ(settings().getInt("BoostE"), 2);
}

TEST_F(LevelScene, BackgroundsBehindTheMapWithTheNearBandSideBySide) {
    writePicture("Background_2.png", 100, 100);
    writePicture("Background_1_1a.png", 300, 120);
    writePicture("Background_1_1b.png", 300, 120);
    const struct {
        bool worldSky;
        float width;
    } rows[] = {{false, 100.0f}, {true, 600.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.worldSky);
        // The file stays for later rows, so the row without it has to come first. Once present it
        // is used in place of Background_2.png, and the content width of 600 instead of 100 tells
        // the two apart.
        if (row.worldSky) writePicture("Background_2_1.png", 600, 400);
        gameEngine* level = startLevel();
        runToPlay();
        ASSERT_EQ(gameEngine::sharedInstance(), level);
        ASSERT_NE(level->farBackground, nullptr);
        EXPECT_FLOAT_EQ(level->farBackground->getContentSize().width, row.width);
        // The 100 wide picture is narrower than the view, so it passes only if it has been scaled
        // up.
        EXPECT_GE(level->farBackground->getBoundingBox().size.width, level->visibleWidth)
            << "covers the view";
        ASSERT_NE(level->backgroundA, nullptr);
        ASSERT_NE(level->backgroundB, nullptr);
        const float w = 300.0f * level->backgroundScale;
        // The two pictures, overlapping by up to one unit, must span the view, or a gap would show
        // as they scroll.
        EXPECT_GE(2.0f * w - 1.0f, level->visibleWidth);
        // Side by side; the camera settling on the start may have leapfrogged one over the other.
        const float apart =
            std::fabs(level->backgroundB->getPositionX() - level->backgroundA->getPositionX());
        // The distance may fall short of one picture width by that overlap plus some rounding. A
        // clearly larger distance would leave a gap between the two.
        EXPECT_GE(apart, w - 1.5f);
        EXPECT_LE(apart, w + 0.5f);
        ASSERT_NE(level->tileMap, nullptr);
        const int mapZ = level->tileMap->getLocalZOrder();
        EXPECT_LT(level->farBackground->getLocalZOrder(), level->backgroundA->getLocalZOrder());
        EXPECT_LT(level->backgroundB->getLocalZOrder(), mapZ);
        EXPECT_EQ(level->backgroundA->getParent(), level);
        director().replaceScene(engine::Scene::create());
        stepFrames(2);
    }
}

TEST_F(LevelScene, CloudsJoinTheirListAndGoWithTheScene) {
    // Cloud_3.png is deliberately not written, so loading meets a missing picture between existing
    // ones.
    for (const char* cloud : {"Cloud_1.png", "Cloud_2.png", "Cloud_4.png"}) writePicture(cloud, 60, 30);
    gameEngine* level = startLevel();
    runToPlay();
    ASSERT_EQ(gameEngine::sharedInstance(), level);
    ASSERT_EQ(level->clouds.size(), 3U) << "a missing cloud picture is left out";
    for (engine::Sprite* cloud : level->clouds) {
        EXPECT_EQ(cloud->getParent(), level);
        EXPECT_GT(cloud->getPositionY(), level->visibleHeight * 0.5f) << "in the sky";
        EXPECT_LT(cloud->getLocalZOrder(), level->tileMap->getLocalZOrder());
    }
    // Held from before the scene change, so a final count of 1 shows that both the list and the
    // scene have released the cloud.
    engine::RefPtr<engine::Sprite> kept(level->clouds[0]);
    director().replaceScene(engine::Scene::create());
    stepFrames(2);
    EXPECT_EQ(kept->getReferenceCount(), 1U);
}

TEST_F(LevelScene, HeroPictureByEdition) {
    writePicture("Player.png", 400, 300);
    testing_support::SheetSpec sheet;
    // The sheet carries the hero frame and the shamrock frame together, so the same content can
    // serve under all three plist names.
    sheet.frames = {{"Pim_Idle_0001.png", 40, 50}, {"pickup_shamrock_01a.png", 20, 20}};
    sheet.textureFileName = "pimSheet.png";
    writePicture("pimSheet.png", 128, 64);
    writeResource("Pim_Pirat.plist", testing_support::buildPlist(sheet));
    writeResource("Pim.plist", testing_support::buildPlist(sheet));  // edition 1 turns the original on
    writeResource("QX3_Enemies1.plist", testing_support::buildPlist(sheet));
    // The size tells where the picture came from: 40 by 50 is the sheet's idle frame, while
    // edition 1 gets 37 by 53, which is neither that frame nor the whole 400 by 300 Player.png.
    const struct {
        int edition;
        bool ghoul;
        float width;
        float height;
    } rows[] = {{1, false, 37.0f, 53.0f}, {3, false, 40.0f, 50.0f}, {3, true, 40.0f, 50.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edition);
        SCOPED_TRACE(row.ghoul);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        gameEngine* level = startLevel();
        runToPlay();
        ASSERT_EQ(gameEngine::sharedInstance(), level);
        ASSERT_NE(level->heroSprite, nullptr);
        EXPECT_EQ(level->heroSprite->getParent(), level) << "a sibling of the map";
        EXPECT_FLOAT_EQ(level->heroSprite->getContentSize().width, row.width);
        EXPECT_FLOAT_EQ(level->heroSprite->getContentSize().height, row.height);
        EXPECT_EQ(level->ropeEnabled, row.edition != 1);
        if (row.ghoul) {
            ASSERT_NE(level->shamrockSpriteA, nullptr);
            ASSERT_NE(level->shamrockSpriteB, nullptr);
            EXPECT_FALSE(level->shamrockSpriteA->isVisible()) << "shown by the camera from the heart count";
            EXPECT_GT(level->shamrockScale, 0.0f);
        } else {
            EXPECT_EQ(level->shamrockSpriteA, nullptr);
            EXPECT_EQ(level->shamrockSpriteB, nullptr);
        }
        director().replaceScene(engine::Scene::create());
        stepFrames(2);
    }
}

TEST_F(LevelScene, SelectionWithoutStockIsCleared) {
    settings().setInt("BoostA", 0);
    settings().setBool("BoostASelected", true);
    startLevel();
    runToPlay();
    // BoostA would fire by 2.8 s. With nothing in stock the selection is dropped, and the stock
    // must stay at 0 and not go to -1.
    stepSeconds(3.0f);
    EXPECT_FALSE(settings().getBool("BoostASelected"));
    EXPECT_EQ(settings().getInt("BoostA"), 0);
}

TEST_F(LevelScene, LevelProgressValue) {
    gameEngine* level = startLevel();
    EXPECT_FLOAT_EQ(level->getLevelprogress(), 0.0f) << "no map yet";
    // A tall level gives -2 even while there is no map, so this flag has to be tested before the
    // map is used.
    level->tallLevel = true;
    EXPECT_FLOAT_EQ(level->getLevelprogress(), -2.0f);
    level->tallLevel = false;

    // In ghoul mode 51 rows of tiles give -2 while 50 still report progress; outside it 51 rows
    // report progress as well.
    const struct {
        int height;
        bool ghoul;
        bool noBar;
    } rows[] = {{51, true, true}, {50, true, false}, {51, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.height);
        testing_support::MapText text;
        // One single-character row per unit of height makes a map one tile wide and as tall as the
        // row asks.
        text.layers.push_back(
            {"Items", std::vector<std::string>(static_cast<std::size_t>(row.height), "x"), {{'x', 1}}});
        engine::TMXTiledMap* map = engine::TMXTiledMap::createWithMap(testing_support::buildMap(text));
        ASSERT_NE(map, nullptr);
        // Progress is the map's own x position, so a level that isn't tall should hand back
        // exactly this value.
        map->setPositionX(-135.0f);
        level->tileMap = map;
        level->ghoulTownEnabled = row.ghoul;
        EXPECT_FLOAT_EQ(level->getLevelprogress(), row.noBar ? -2.0f : -135.0f);
    }
    // The maps were assigned without being added to the level, so the pointer is cleared before
    // the level is torn down.
    level->tileMap = nullptr;
}

TEST_F(LevelScene, TeardownReleasesEveryListEntry) {
    gameEngine* level = startLevel();
    std::vector<engine::RefPtr<engine::Sprite>> held;
    for (int i = 0; i < 3; ++i) {
        held.emplace_back(engine::Sprite::create());
        // The same sprite goes into two lists, each taking its own reference: with the one in held
        // that makes 3. The platform is in three lists, hence 4.
        level->items.append(held.back().get());
        level->enemies.append(held.back().get());
    }
    engine::RefPtr<engine::Node> platform(engine::Node::create());
    level->platforms.append(platform.get());
    level->decorations.append(platform.get());
    level->waterLayers.append(platform.get());
    stepFrames(1);  // the new nodes' autoreleases are drained
    EXPECT_EQ(held[0]->getReferenceCount(), 3U);
    EXPECT_EQ(platform->getReferenceCount(), 4U);

    director().replaceScene(engine::Scene::create());
    stepFrames(2);
    for (const auto& sprite : held) EXPECT_EQ(sprite->getReferenceCount(), 1U);
    EXPECT_EQ(platform->getReferenceCount(), 1U);
}

TEST_F(LevelScene, ReplacedSceneKeepsThePointerClearUntilStageD) {
    gameEngine* first = startLevel();
    runToPlay();
    ASSERT_EQ(gameEngine::sharedInstance(), first);
    // Merely creating a second level clears the pointer, although the first is still on stage.
    // From here until the second reaches stage D, code asking for the shared level has to cope
    // with null.
    gameEngine* second = static_cast<gameEngine*>(gameEngine::scene());
    EXPECT_EQ(gameEngine::sharedInstance(), nullptr) << "the new scene's initialiser clears it";
    director().replaceScene(second);
    stepFrames(2);
    EXPECT_EQ(gameEngine::sharedInstance(), nullptr);
    EXPECT_EQ(gameGUI::sharedInstance(), nullptr);
    runToPlay();
    EXPECT_EQ(gameEngine::sharedInstance(), second);
}

TEST_F(LevelScene, OldSceneReleasedLateLeavesTheNewLevelLive) {
    gameEngine* first = startLevel();
    runToPlay();
    // This reference lets the first level outlive the scene change, so its destructor runs only at
    // the reset below, when the second is already live.
    engine::RefPtr<gameEngine> keptOld(first);  // e.g. a pending callback still holds it
    gameEngine* second = static_cast<gameEngine*>(gameEngine::scene());
    director().replaceScene(second);
    stepFrames(2);
    runToPlay();
    ASSERT_EQ(gameEngine::sharedInstance(), second);
    gameGUI* secondGui = gameGUI::sharedInstance();
    ASSERT_NE(secondGui, nullptr);
    // The old level's teardown may clear the shared pointers only if they still refer to its own
    // objects; clearing them regardless would cut off the running level and its GUI.
    keptOld.reset();
    EXPECT_EQ(gameEngine::sharedInstance(), second);
    EXPECT_EQ(gameGUI::sharedInstance(), secondGui);
}

TEST_F(LevelScene, MarkersSortedByXWithTheLastSlotKept) {
    gameEngine* level = startLevel();
    for (std::size_t i = 0; i < gameEngine::kMarkerSlots; ++i) {
        // Slots 0 to 30 get x from 100 down to 70, the exact reverse of the sorted order.
        level->markerPoints[i].x = static_cast<float>(100 - static_cast<int>(i));
        level->markerPoints[i].active = 1;
    }
    level->markerPoints[5].kind = 1;
    level->sortMarkerPoints();
    // Only the first 30 slots take part. Slot 30 holds 70, the smallest x of all, and would move
    // to the front if it were sorted too.
    for (std::size_t i = 1; i < 30; ++i) EXPECT_LE(level->markerPoints[i - 1].x, level->markerPoints[i].x);
    EXPECT_FLOAT_EQ(level->markerPoints[30].x, 70.0f);
    // Slot 5 held x = 95. The sorted part runs from 71 to 100, so 95 lands at index 24, and its
    // kind must have travelled with it.
    EXPECT_EQ(level->markerPoints[29 - 5].kind, 1) << "the slot moves as a whole";
}

}  // namespace
