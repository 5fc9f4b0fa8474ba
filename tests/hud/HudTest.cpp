#include "hud/HudTest.h"

#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "level/gameEngine.h"
#include "support/Fixtures.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Random.h>
#include <engine/Scene.h>
#include <engine/SpriteFrame.h>
#include <engine/SpriteFrameCache.h>
#include <engine/Texture2D.h>
#include <engine/View.h>

#include <string_view>
#include <vector>

namespace hud_testing {

namespace {

// With squares of 8, the sheet holds 24 x 24 = 576 frames. The two lists of names together must
// stay within that, since the next square would start at y = 192, below the sheet's last row.
constexpr int kSheetSide = 192;
constexpr int kFrameSide = 8;

// Every frame the layer may show; each gets its own small square of one sheet texture.
constexpr std::string_view kFrames[] = {
    "Pause.png", "MapBlackBack.png", "GUI_buttons_pause.png", "GUI_clock_01.png", "GUI_clock_01a.png",
    "GUI_shamrock_01.png", "GUI_shamrock_01a.png", "pickup_shamrock_01.png", "ArmourPreview.png",
    "GUI_coin_01.png", "GUI_coin_01a.png", "GUI_pinecone_01.png", "GUI_pinecone_01a.png", "GemGui.png",
    "Gem.png", "GUI_goldpot_01a.png", "pickup_potogold_01.png", "GUI_lives.png", "GUI_buttons_right.png",
    "GUI_buttons_left.png", "GUI_buttons_jump.png", "GUI_buttons_pinecone.png",
    "GUI_buttons_pinecone_empty.png", "GUI_buttons_righta.png", "GUI_buttons_lefta.png",
    "GUI_buttons_jumpa.png", "GUI_buttons_pineconea.png", "GUI_buttons_pinecone_emptya.png",
    "GUI_buttons_right_ova.png", "GUI_buttons_left_ova.png", "GUI_buttons_jump_ova.png",
    "GUI_buttons_pinecone_ova.png", "GUI_buttons_right_overa.png", "GUI_buttons_left_overa.png",
    "GUI_buttons_jump_overa.png", "GUI_buttons_pinecone_overa.png", "GUI_buttons_pressed_overlay.png",
    "BoostBackButton.png", "BoostBackButtonDis.png", "Boost1.png", "Boost2.png", "Boost3.png", "Boost4.png",
    "BoostCountBG.png", "BreakButtonResume.png", "BreakButtonResumeA.png", "BreakButtonRetry.png",
    "BreakButtonRetryA.png", "BreakButtonMainMenu.png", "BreakButtonMainMenuA.png", "BreakMenuSoundOn.png",
    "BreakMenuSoundOff.png", "BreakMenuMusicOn.png", "BreakMenuMusicOff.png", "BreakButtonMainNext.png",
    "minusHeart.png", "-15PE.png", "mapFlagPole.png", "progressBack.png", "progressYellow.png",
    "progressRainbow.png", "progressHeadA.png", "progressFlag.png", "progressHeadH.png", "progressHide.png",
    "levelPerPartDot.png", "Balken_Rahmen.png", "Balken_Red.png", "Balken_Green.png", "Balken_RahmenA.png",
    "Balken_RedA.png", "Balken_GreenA.png",
    // the boards
    "GameOverBack.png", "GameOverBackA.png", "TimeOverMenu.png", "LifeOverMenu.png", "GameOverMenu.png",
    "TimeOverMenuA.png", "LifeOverMenuA.png", "GameOverMenuA.png", "CharButtonGreenAll.png",
    "bubbleSpechGem.png", "bubbleSpechVideo.png", "bubbleSpechLife.png", "freeLabel.png",
    "ButtonTimeBack.png", "dailyGiftButtonFree.png", "preview_effect1.png", "preview_effect2.png",
    "Welt_English.png", "Welt_German.png", "Welt_French.png", "Welt_EnglishA.png", "Lock.png",
    "heartFull.png", "heartBrokeLeft.png", "heartBrokeRight.png", "LifeCounterHead_Pirat.png", "finger.png",
    // the time-back offer
    "ButtonPlayOn.png", "ButtonPlayOnDis.png", "ButtonGiveUp.png", "ButtonPlayOnForward.png",
    "fiveSecLeftBG.png", "timeBackHeadline.png", "videoButton.png", "TimeBackBoostA.png",
    "TimeBackBoostB.png", "bubbleSpechFree.png", "-10PE.png",
    // the boost buttons
    "BoostBackButtonQuick.png", "Boost0.png", "BoostX.png", "BoostXDown.png", "EffectRing.png",
    // the intro
    "Intro_GetReady.png", "createLevelScreenA.png", "createLevelScreenB.png", "createLevelScreenC.png",
    "createLevelScreenD.png", "LevelIntroText_oben.png", "LevelIntroText_unten.png", "Tutorial_English.png",
    "Bonus_English.png", "Welt_GermanA.png", "Welt_FrenchA.png", "Life.png", "LifeCounterHead.png",
    "LifeD.png", "Boss02.png", "GuardianPreview_1.png",
    // the won screen
    "CompleteBack.png", "Score_English.png", "Score_German.png", "Score_EnglishA.png", "WonHead_English.png",
    "WonHead_EnglishA.png", "CompleteGold_Dark.png", "CompleteGold_1.png", "CompleteGold_2.png",
    "CompleteGold_3.png", "CompleteGold_DarkA.png", "CompleteGold_1A.png", "CompleteGold.png",
    "pickup_coin_01.png", "pickup_coin_04.png", "pickup_coin_08.png", "pickup_coin_10.png",
    "ButtonNewNext.png", "PP-Gewonnen.png", "newPimElo.png", "sub_vip_button.png", "share_button_small.png",
    "Button_Facebook2.png", "Button_FacebookA.png", "share-Android.png", "startRecord.png", "stopRecord.png",
    "BreakMenuSoundOnA.png", "BreakMenuSoundOffA.png", "BreakMenuMusicOnA.png", "BreakMenuMusicOffA.png",
    // the tutorial pictures and the promotion
    "TutorialText_1_German.png", "TutorialText_1_English.png", "TutorialText_1_French.png",
    "Tutorial_Background.png", "Tutorial_1.png", "Tutorial_2.png", "Tutorial_3.png", "Tutorial_4.png",
    "Tutorial_5.png", "Tutorial_6.png", "QX_1_Promo.png", "QX_Z_Promo.png", "TutorialText_2_German.png",
    "TutorialText_2_English.png", "TutorialText_2_French.png", "TutorialText_3_German.png",
    "TutorialText_3_English.png", "TutorialText_3_French.png",
    // the pause menu
    "BreakMenu.png", "BreakMenuA.png", "Break_German.png", "Break_English.png", "Break_French.png",
    "Break_EnglishA.png", "BreakMenuCornerLeft.png", "BreakMenuCornerLeftA.png", "autoPauseEnabled.png",
    "autoPausedisabled.png", "SoundX_GUI.png", "Tournament_English.png", "BreakButtonResumeChallenge.png",
    "startRecordA.png", "stopRecordA.png",
    // the restart board, the fan and the store's answers
    "PopUpMapBig.png", "ButtonXMap.png", "chooseBoost.png", "BoostBackButtonMap.png",
    "BoostBackButtonMapDis.png", "BoostSelect.png", "BoostAdd.png", "Button_Play.png", "Boost5.png",
    "errorIAP.png",
    // the tutorial bubbles
    "blackFingerBack.png", "skipButton.png", "tutorialBubble.png", "tutorialBubbleA.png",
    "tutorialBubbleB.png", "tutorialBubbleC.png", "tutorialBubbleD.png", "unlockColourTilesText.png"};

// Numbered frames of the HUD icons' animations: name pattern and count.
constexpr struct {
    // Takes one integer, counted from 1 up to and including count: the clock's pattern gives
    // GUI_clock_01.png to GUI_clock_12.png.
    const char* pattern;
    int count;
} kNumberedFrames[] = {{"GUI_coin_%02d.png", 16},
                       {"GUI_coin_%02da.png", 16},
                       {"GUI_clock_%02d.png", 12},
                       {"GUI_pinecone_%02d.png", 5},
                       {"GUI_pinecone_%02da.png", 5}};

// Pictures the layer loads as files of their own.
constexpr std::string_view kFiles[] = {
    "Letter_A_Dark.png",  "Letter_B_Dark.png",       "Letter_C_Dark.png",      "Letter_D_Dark.png",
    "Letter_E_Dark.png",  "Letter_A_Light.png",      "Letter_B_Light.png",     "Letter_C_Light.png",
    "Letter_D_Light.png", "Letter_E_Light.png",      "GoldKiste.png",          "pushLevelMedalDark.png",
    "pushLevelMedal.png", "BreakButtonContinue.png", "BreakButtonResume2.png", "Tutorial_7.png",
    "Tutorial_8.png"};

}  // namespace

// Runs before each test. Frames have to be registered before any layer is made, because the layer
// looks its pictures up by name. Tests override the settings stored here afterwards.
void HudTest::SetUp() {
    usePictureFiles(kFiles);

    // Four bytes a pixel, all 255, so the whole sheet is opaque white. Tests can check positions,
    // scales and opacity, but not what a picture looks like.
    engine::Texture2D* sheet = engine::Texture2D::createWithPixels(
        kSheetSide, kSheetSide, std::vector<std::uint8_t>(kSheetSide * kSheetSide * 4, 255));
    constexpr int perRow = kSheetSide / kFrameSide;
    std::vector<std::string> names(std::begin(kFrames), std::end(kFrames));
    // Some names, such as GUI_coin_01.png, are in kFrames too and so take two squares. Whichever
    // entry the cache keeps, the picture is the same white 8 x 8 square.
    for (const auto& numbered : kNumberedFrames)
        for (int n = 1; n <= numbered.count; ++n) names.push_back(formatted(numbered.pattern, n));
    int index = 0;
    for (const std::string& name : names) {
        // Squares fill the sheet row by row: the remainder gives the column and the integer
        // division the row. Index 49 is column 1 of row 2, so its square starts at 8, 16.
        const engine::Rect rect{{static_cast<float>(index % perRow * kFrameSide),
                                 static_cast<float>(index / perRow * kFrameSide)},
                                {static_cast<float>(kFrameSide), static_cast<float>(kFrameSide)}};
        engine::SpriteFrameCache::getInstance().addSpriteFrame(engine::SpriteFrame::create(sheet, rect),
                                                               name);
        ++index;
    }
    useScreen(480, 320);
    // The animation tick's counters as a new process has them.
    gameGUI::coinFrame = 0;
    // These counters are static and outlive the layer, so without a reset one test's animation
    // ticks would carry over into the next and make results depend on the order of the tests.
    gameGUI::editionFrame = 0;
    gameGUI::clockFrame = 9;
    gameGUI::secondTicks = 6;
    settings().setInt("QX_Version", 3);
    settings().setBool("Tutorial", true);  // no first-play hint unless a test asks for it
    settings().setBool("Sound", true);
}

// Random numbers go back to normal so that a value pinned by one test does not reach the next, and
// the fixture lets go of its layer before it forgets the level.
void HudTest::TearDown() {
    engine::unpinRandom();
    m_gui.reset();
    m_level = nullptr;
}

// Replaces the director's view with one of the given size. Call it before make() so that the layer
// is laid out for the new size, as the wide-screen counter test does.
void HudTest::useScreen(float width, float height) {
    engine::Director::getInstance().setView(engine::View::create("level", {width, height}));
}

// Builds the level on the first call and returns the same one on later calls, so a test can make
// several layers in one level. Call it before make(): it also sets m_scene, and a layer made
// earlier would stay in the plain scene.
gameEngine& HudTest::inLevel() {
    if (m_level == nullptr) {
        // scene() hands back a more general pointer, and the cast is not checked at run time; it
        // relies on the scene being a gameEngine.
        m_level = static_cast<gameEngine*>(gameEngine::scene());
        // The loading stages would build a level of their own; the test stands in for them.
        m_level->stopAllActions();
        // The order matters: the actions are stopped before the first frame can advance them, and
        // the scene is running and has had one frame by the time goLive() is called.
        engine::Director::getInstance().runWithScene(m_level);
        stepFrames(1);
        m_level->goLive();
        m_scene = m_level;
    }
    return *m_level;
}

// Sets the reply for one method of the app's activity class, so tests need not repeat the class
// name. The signature is a JNI descriptor, for example ()V for no arguments and no result.
void HudTest::answer(const std::string& name, const std::string& signature, int value) {
    answerHost(objcppwrapper::AppActivityClassName, name, signature, value);
}

// Counts Play entries whose file name matches exactly; other audio operations on the same file are
// left out.
int HudTest::playsOf(const std::string& file) {
    int plays = 0;
    for (const auto& call : engine::AudioEngine::shared().calls())
        if (call.op == engine::AudioOp::Play && call.file == file) ++plays;
    return plays;
}

// Returns copies in the order the calls were logged, or an empty list if the method was not
// called. Only the method name is compared, so calls with different signatures are returned
// together.
std::vector<engine::HostCall> HudTest::callsOf(const std::string& method) {
    std::vector<engine::HostCall> calls;
    for (const engine::HostCall& call : hostLog())
        if (call.method == method) calls.push_back(call);
    return calls;
}

// Creates the layer under test and adds it to the current scene at z-order 6. Settings that the
// layer reads while being built must be stored before this call. A second call replaces the layer,
// which ends the use of the reference returned before.
gameGUI& HudTest::make() {
    if (m_scene == nullptr) {
        m_scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(m_scene);
        stepFrames(1);
    }
    // The old layer leaves the scene while m_gui still points to it. Once reset() has run, that
    // pointer is gone and the scene could be left with two HUDs.
    if (m_gui.get() != nullptr) m_gui->removeFromParent();
    m_gui.reset(gameGUI::createGameGUI());
    EXPECT_NE(m_gui.get(), nullptr);
    m_scene->addChild(m_gui.get(), 6);
    return *m_gui;
}

// Calls Update() by hand ahead of each frame, so 3 gives three updates, each followed by one
// frame. It needs a layer from make(), as m_gui is used without a check; zero or a negative count
// does nothing.
void HudTest::updateFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_gui->Update();
        stepFrames(1);
    }
}

// Changes settings only, so a layer that already exists is not rebuilt. The version is stored
// again in case the test has changed it since SetUp().
void HudTest::ghoulTownLevel() {
    settings().setBool("ghoulTownEnabled", true);
    settings().setInt("QX_Version", 3);
}

// Stores a player with hearts left and no free time-backs or earlier tries, so a loss starts from
// known numbers. A test that wants the board to offer a heart sets iHerzLifes to 0 instead, as the
// heart package test does.
void HudTest::playerBeforeALoss() {
    settings().setInt("availableHearts", 5);
    settings().setInt("iHerzLifes", 5);
    settings().setInt("1tempLevel", 10);
    settings().setInt("selectedLevel", 7);
    settings().setInt("freeTimeBacks", 0);
    settings().setInt("timeTries", 0);
    settings().setInt("IAPoptimizedAds", 0);
}

}  // namespace hud_testing
